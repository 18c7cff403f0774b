# The WebAssembly build (the `web` preset, Debian's emscripten). The C libraries come from
# scripts/web-deps.sh, built once from Debian's sources into a cache outside the clone; the
# header-only libraries are the host's own. Tests run under Node with the real file system.
if(NOT GLYPHCAST_WEB_DEPS)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-deps.sh
                  OUTPUT_VARIABLE _deps_out RESULT_VARIABLE _deps_rc)
  if(NOT _deps_rc EQUAL 0)
    message(FATAL_ERROR "scripts/web-deps.sh could not build the web libraries")
  endif()
  string(STRIP "${_deps_out}" _deps_out)
  string(REGEX REPLACE ".*\n" "" _deps_out "${_deps_out}")
  set(GLYPHCAST_WEB_DEPS ${_deps_out} CACHE PATH "Prefix of the web build's C libraries")
endif()
set(_deps ${GLYPHCAST_WEB_DEPS})

# emcmake's emulator passes a flag Node 20 rejects; Node's fetch cannot read the .wasm file.
find_program(GLYPHCAST_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GLYPHCAST_NODE};--no-experimental-fetch;--stack-size=8192 CACHE STRING "" FORCE)

# C++20 pieces emscripten's libc++ lacks.
set(_compat ${PROJECT_SOURCE_DIR}/web/compat)
# The experimental coroutine support it wraps warns at every co_await; it is what this
# compiler has.
add_compile_options(-fexceptions "SHELL:-include ${_compat}/WebCompat.h" -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${_compat})
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# Header-only libraries from the host, seen through a folder of their own so no other host
# header can reach the wasm compile.
set(_host ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_host})
foreach(_lib glm nlohmann stb)
  file(CREATE_LINK /usr/include/${_lib} ${_host}/${_lib} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${_host})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_host})
set(GLYPHCAST_STB_INCLUDE ${_host}/stb CACHE PATH "" FORCE)

set(SQLite3_INCLUDE_DIR ${_deps}/include CACHE PATH "" FORCE)
set(SQLite3_LIBRARY ${_deps}/lib/libsqlite3.a CACHE FILEPATH "" FORCE)

add_library(PkgConfig::GLYPHCAST_SDL INTERFACE IMPORTED)
target_include_directories(PkgConfig::GLYPHCAST_SDL INTERFACE ${_deps}/include/SDL2 ${_deps}/include)
target_link_libraries(PkgConfig::GLYPHCAST_SDL INTERFACE
  ${_deps}/lib/libSDL2_mixer.a ${_deps}/lib/libSDL2_ttf.a ${_deps}/lib/libfreetype.a ${_deps}/lib/libSDL2.a)

# Under Node there are no other processes to start and no window to open: the tests that
# run the built game or runner as programs, or crash them, and the front end's tests (which
# open a window; the browser play test covers the front end) are left out. So is the check of
# foreign log and journal files beside a desktop profile, which the browser's profile (one
# file with a rollback journal, kept in IndexedDB) does not have.
set(GLYPHCAST_TESTS_LEFT_OUT
    "/tests/app/|/tests/reliability/(DamagedContent|DamagedProfile|ForeignSideFile|GameCrash|ProfileCrash|Restart|SaveFailure|TwoGames)Test\\.cpp$")

# Google Test from the sources Debian ships, compiled for wasm.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Tests and the runner use the real file system; tests name their temporary folders by
# process id, so each Node process reports its own (emscripten's is always 42).
target_link_options(gtest PUBLIC -sNODERAWFS=1 -sEXIT_RUNTIME=1)
target_sources(gtest INTERFACE ${_compat}/NodeProcessId.cpp)
