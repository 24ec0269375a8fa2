# Compiler flags shared by every target of the project.
add_library(brimlowe_flags INTERFACE)
target_compile_options(brimlowe_flags INTERFACE -Wall -Wextra -Wpedantic)
if(BRIMLOWE_WERROR)
  target_compile_options(brimlowe_flags INTERFACE -Werror)
endif()
if(BRIMLOWE_SANITIZE)
  target_compile_options(brimlowe_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(brimlowe_flags INTERFACE -fsanitize=address,undefined)
endif()
if(BRIMLOWE_FUZZ)
  # Fuzzers link libFuzzer themselves; everything they link is instrumented for coverage and sanitized.
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BRIMLOWE_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Pointer arithmetic on null stays recoverable only so that fuzz/ubsan.supp can pass the one case inside
  # the system's RapidJSON; scripts/fuzz.sh halts on every other report.
  target_compile_options(brimlowe_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined -fsanitize-recover=pointer-overflow)
  target_link_options(brimlowe_flags INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(brimlowe_flags INTERFACE ${PROJECT_SOURCE_DIR})

# Adds the sources of one layer folder, so that a new file needs no CMake edit.
function(brimlowe_glob_sources out_var dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out_var} ${_srcs} PARENT_SCOPE)
endfunction()
