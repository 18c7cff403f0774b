# One library per source folder. Sources are globbed so a new file needs no CMake edit.
function(glyphcast_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE _hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(glyphcast_${name} STATIC ${_srcs} ${_hdrs})
  target_include_directories(glyphcast_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(glyphcast_${name} PUBLIC ${L_DEPS} PRIVATE glyphcast_warnings)
endfunction()

# One test executable per test folder; a subfolder's name becomes a CTest label beside the
# layer's own (tests/platform/store -> test_platform_store, labels platform and store).
function(glyphcast_test_dir exe dir labels deps)
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(GLYPHCAST_TESTS_LEFT_OUT)  # a build that cannot run some tests (the web build's)
    list(FILTER _srcs EXCLUDE REGEX "${GLYPHCAST_TESTS_LEFT_OUT}")
  endif()
  # A folder may name further labels for its tests in labels.txt (one per line).
  if(EXISTS ${dir}/labels.txt)
    file(STRINGS ${dir}/labels.txt _extra)
    list(APPEND labels ${_extra})
  endif()
  if(_srcs)
    add_executable(${exe} ${_srcs})
    target_link_libraries(${exe} PRIVATE ${deps} glyphcast_testsupport GTest::gtest_main GTest::gmock glyphcast_warnings)
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    # Labels are set by a file CTest reads after the discovered tests: a list handed to
    # gtest_discover_tests' PROPERTIES keeps only its first item.
    set(_label_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_labels.cmake)
    file(WRITE ${_label_file}
         "if(${exe}_TESTS)\n  set_tests_properties(\${${exe}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_label_file})
  endif()
  file(GLOB _children LIST_DIRECTORIES true ${dir}/*)
  foreach(_c ${_children})
    if(IS_DIRECTORY ${_c})
      get_filename_component(_n ${_c} NAME)
      glyphcast_test_dir(${exe}_${_n} ${_c} "${labels};${_n}" "${deps}")
    endif()
  endforeach()
endfunction()

function(glyphcast_tests layer)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  glyphcast_test_dir(test_${layer} ${CMAKE_CURRENT_SOURCE_DIR} "${layer}" "${T_DEPS}")
endfunction()
