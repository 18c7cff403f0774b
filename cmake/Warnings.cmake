add_library(glyphcast_warnings INTERFACE)
target_compile_options(glyphcast_warnings INTERFACE -Wall -Wextra -Wpedantic)
