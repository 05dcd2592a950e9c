# Project-wide warnings as an interface target that every target links.
add_library(lumora_warnings INTERFACE)
add_library(lumora::warnings ALIAS lumora_warnings)
target_compile_options(lumora_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
