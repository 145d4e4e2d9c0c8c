# Compiler settings shared by every target of the project.
#
# The rules' 32-bit float results (overlap test, Gaussian stamps, roundings) must come out exactly,
# so contraction into fused multiply-adds and fast-math are off everywhere.
option(TESSEL_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ON)

add_library(tessel_options INTERFACE)
target_compile_options(tessel_options INTERFACE
  -Wall -Wextra -Wpedantic
  -ffp-contract=off -fno-fast-math
  $<$<BOOL:${TESSEL_WARNINGS_AS_ERRORS}>:-Werror>)
target_include_directories(tessel_options INTERFACE ${PROJECT_SOURCE_DIR})

set(TESSEL_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")
if(TESSEL_SANITIZE)
  target_compile_options(tessel_options INTERFACE -fsanitize=${TESSEL_SANITIZE} -fno-omit-frame-pointer
                         -fno-sanitize-recover=all)
  target_link_options(tessel_options INTERFACE -fsanitize=${TESSEL_SANITIZE})
endif()

# The fuzz build (clang only) instruments every library for libFuzzer's coverage; the fuzz
# targets themselves link libFuzzer's main (fuzz/CMakeLists.txt).
option(TESSEL_FUZZ "Build the libFuzzer targets of fuzz/ (needs clang)" OFF)
if(TESSEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TESSEL_FUZZ needs clang (the fuzz preset sets it)")
  endif()
  target_compile_options(tessel_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Adds a layer library from every source file below its folder (one folder per layer).
function(tessel_add_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC tessel_options)
endfunction()
