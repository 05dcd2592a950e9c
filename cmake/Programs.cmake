# What the test and benchmark programs share: one executable per program, linked with the
# libraries it drives and the project's warnings, told where the sources and the build lie; and
# one sub-folder per subsystem.
include_guard(GLOBAL)

# lumora_add_program(name SOURCES ... LIBS ...)
function(lumora_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} lumora::warnings_conversion)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})  # tests/support/, bench helpers
  target_compile_definitions(${name} PRIVATE
    LUMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LUMORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt.
function(lumora_add_subfolders)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
