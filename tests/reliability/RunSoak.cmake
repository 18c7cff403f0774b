# A long run of the runner built with the sanitizers: DUELS duels on a new SQLite profile at
# PROFILE. Fails on a non-zero exit (a sanitizer error or a leak report at exit ends the program
# with one), on any sanitizer report in the output, or when fewer duels were played.
#   cmake -DSIM=<glyphcast-sim> -DPROFILE=<file> -DDUELS=<n> -P RunSoak.cmake
get_filename_component(_folder ${PROFILE} DIRECTORY)
file(REMOVE_RECURSE ${_folder})
file(MAKE_DIRECTORY ${_folder})

string(TIMESTAMP _start "%s")
execute_process(COMMAND ${SIM} --duels ${DUELS} --seed 7 --skill 0.7 --profile ${PROFILE}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
string(TIMESTAMP _end "%s")
math(EXPR _seconds "${_end} - ${_start}")

string(REGEX MATCH "summary: [^\n]*" _summary "${_out}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the sanitized runner ended with ${_rc} after ${_seconds} s:\n${_err}")
endif()
if(_err MATCHES "(AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:)")
  message(FATAL_ERROR "the sanitized runner reported an error:\n${_err}")
endif()
if(NOT _summary MATCHES "duels ${DUELS},")
  message(FATAL_ERROR "the runner did not play ${DUELS} duels: ${_summary}")
endif()
message(STATUS "${_summary}; ${_seconds} s wall time")
