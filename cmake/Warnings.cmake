# Project-wide warnings as an interface target that every target links. The debug and asan presets
# (the ones CI builds) turn them into errors; a local build of another kind keeps them warnings.
option(LUMORA_WERROR "Treat the project's warnings as errors" OFF)

add_library(lumora_warnings INTERFACE)
add_library(lumora::warnings ALIAS lumora_warnings)
target_compile_options(lumora_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(LUMORA_WERROR)
  target_compile_options(lumora_warnings INTERFACE -Werror)
endif()
