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

# lld links the many test programs in a fraction of the time of the system's linker (where the
# compiler can use it; scripts/install-deps.sh installs it).
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TESSEL_HAVE_LLD)
  if(TESSEL_HAVE_LLD)
    target_link_options(tessel_options INTERFACE -fuse-ld=lld)
  endif()
endif()

# Targets whose files are written to be compiled together (no two define the same file-local name)
# compile a batch of them at a time, reading the heavy headers (fmt, nlohmann-json, GoogleTest, the
# standard library's) once per batch. TESSEL_UNITY_BUILD=OFF compiles every file on its own.
option(TESSEL_UNITY_BUILD "Compile the files of the targets that allow it a batch at a time" ON)
function(tessel_unity_build)
  if(TESSEL_UNITY_BUILD)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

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

# Includes are written from the repository root ("engine/render/Material.h"), but no target sees the
# whole root: each sees its own folders and those of the targets it links. For that, every target
# gets an include root in the build tree that holds links to its folders only:
#   build/include/<target>/engine/render -> <source>/engine/render
# so "engine/ui/Canvas.h" is simply not found from a target that does not link engine_ui.
function(tessel_expose_folders target scope)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# Adds a layer library from the source files of its folders (paths from the repository root; by
# default the folder of the calling CMakeLists.txt).
#   tessel_add_layer(<name> [FOLDERS <folder>...] [PUBLIC <targets>...] [PRIVATE <targets>...])
# A layer made of headers only becomes an INTERFACE library.
function(tessel_add_layer name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;PUBLIC;PRIVATE" ${ARGN})
  if(NOT ARG_FOLDERS)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(ARG_FOLDERS ${folder})
  endif()
  set(sources "")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  # A file named Web* is the browser's side of an interface; its desktop side is named in
  # TESSEL_DESKTOP_ONLY (cmake/WebDependencies.cmake), and each build compiles one of them.
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "${TESSEL_DESKTOP_ONLY}")
  else()
    list(FILTER sources EXCLUDE REGEX "/Web[A-Z][^/]*\\.cpp$")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC tessel_options ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    tessel_expose_folders(${name} PUBLIC ${ARG_FOLDERS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE tessel_options ${ARG_PUBLIC})
    tessel_expose_folders(${name} INTERFACE ${ARG_FOLDERS})
  endif()
endfunction()
