# Third-party libraries of the WebAssembly build (the `web` preset), under the same target names
# as the desktop's packages so that the layers link them alike:
# - zlib, libspng, FreeType and SDL2 compiled with emscripten from Debian's source packages by
#   scripts/build-web-deps.sh, cached in the build tree (a second configure takes no time);
# - fmt, glm, nlohmann-json and Highway as headers only, from a folder of links to their Debian
#   include folders (never all of /usr/include); Highway statically on WASM SIMD128;
# - GL through emscripten's WebGL 2 headers behind a libepoxy stand-in, OpenAL as emscripten's
#   Web Audio one; compatibility headers for the standard library (cmake/web/include).
# Layers that register themselves at start-up link whole (CMake knows no such flag for emscripten).
foreach(lang C CXX)
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endforeach()

set(web_deps ${PROJECT_BINARY_DIR}/third_party)
set(bench_flag "")
if(TESSEL_BUILD_BENCH)
  set(bench_flag --bench)
endif()
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-web-deps.sh ${web_deps} ${bench_flag} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "The web build's libraries did not build (scripts/build-web-deps.sh ${web_deps}).")
endif()
set(web_prefix ${web_deps}/prefix)

# Threads and exceptions are the toolchain's (cmake/toolchains/emscripten.cmake); the board's
# kernels on WASM SIMD128. Clang warns of what the standard library's stand-ins use.
target_compile_options(tessel_options INTERFACE -msimd128 -Wno-deprecated-experimental-coroutine
                       -Wno-inconsistent-missing-override)
target_compile_definitions(tessel_options INTERFACE FMT_HEADER_ONLY TESSEL_SIMD_STATIC HWY_COMPILE_ONLY_STATIC)
target_include_directories(tessel_options SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web/include)

set(headers ${PROJECT_BINARY_DIR}/third_party/headers)
foreach(folder fmt glm nlohmann hwy)
  file(MAKE_DIRECTORY ${headers})
  if(NOT EXISTS ${headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${headers}/${folder} SYMBOLIC)
  endif()
endforeach()

function(tessel_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS} ${ARG_LINK})
endfunction()

tessel_web_library(fmt::fmt INCLUDES ${headers})
tessel_web_library(glm::glm INCLUDES ${headers})
tessel_web_library(nlohmann_json::nlohmann_json INCLUDES ${headers})
tessel_web_library(hwy::hwy INCLUDES ${headers})
tessel_web_library(Threads::Threads)
tessel_web_library(PkgConfig::EPOXY)
tessel_web_library(PkgConfig::EGL)
tessel_web_library(PkgConfig::OPENAL LINK -lopenal)
tessel_web_library(PkgConfig::SPNG INCLUDES ${web_prefix}/include LIBS ${web_prefix}/lib/libspng.a ${web_prefix}/lib/libz.a)
tessel_web_library(PkgConfig::FREETYPE INCLUDES ${web_prefix}/include/freetype2
                   LIBS ${web_prefix}/lib/libfreetype.a ${web_prefix}/lib/libz.a)
tessel_web_library(PkgConfig::SDL2 INCLUDES ${web_prefix}/include/SDL2 LIBS ${web_prefix}/lib/libSDL2.a)
set(STB_INCLUDE_DIR ${PROJECT_BINARY_DIR}/third_party/stb)
if(NOT EXISTS ${STB_INCLUDE_DIR})
  file(CREATE_LINK /usr/include/stb ${STB_INCLUDE_DIR} SYMBOLIC)
endif()

if(TESSEL_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED PATHS ${web_prefix} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endif()
if(TESSEL_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(GoogleTest)
endif()

# Desktop sides of interfaces whose browser side is a Web* file.
set(TESSEL_DESKTOP_ONLY "/engine/gl/EglOffscreenContext\\.cpp$")
