# Project-wide warnings as interface targets; every target links one of the three. The debug and
# asan presets (the ones CI builds) turn them into errors; a local build of another kind keeps
# them warnings.
#   lumora::warnings             the UI folders (app/, content/, reading/, spelling/, progress/,
#                                grownup/): they compute with the app's int fields over float canvas
#                                geometry and index the book's tables with them, so the conversion
#                                warnings would ask for a cast in nearly every rectangle
#   lumora::warnings_conversion  and -Wconversion: the bookmaker, the tests and the benchmarks;
#                                they walk the same int-indexed tables, so no -Wsign-conversion
#   lumora::warnings_strict      and -Wsign-conversion: the platform and the host (main/), which
#                                compute sizes, offsets and pixels
option(LUMORA_WERROR "Treat the project's warnings as errors" OFF)

add_library(lumora_warnings INTERFACE)
add_library(lumora::warnings ALIAS lumora_warnings)
target_compile_options(lumora_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(LUMORA_WERROR)
  target_compile_options(lumora_warnings INTERFACE -Werror)
endif()

add_library(lumora_warnings_conversion INTERFACE)
add_library(lumora::warnings_conversion ALIAS lumora_warnings_conversion)
target_link_libraries(lumora_warnings_conversion INTERFACE lumora_warnings)
target_compile_options(lumora_warnings_conversion INTERFACE -Wconversion)

add_library(lumora_warnings_strict INTERFACE)
add_library(lumora::warnings_strict ALIAS lumora_warnings_strict)
target_link_libraries(lumora_warnings_strict INTERFACE lumora_warnings_conversion)
target_compile_options(lumora_warnings_strict INTERFACE -Wsign-conversion)
