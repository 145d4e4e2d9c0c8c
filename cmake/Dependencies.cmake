# Third-party libraries, all from Debian packages (scripts/install-deps.sh installs them); the web
# build has its own (cmake/WebDependencies.cmake).
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(Threads REQUIRED)
# Portable SIMD with run-time dispatch (engine/core/CpuFeatures.h).
find_package(hwy CONFIG REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)

# stb ships headers only; its PNG writer is compiled once inside the engine.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)

# The tests and benchmarks are left out of a build on a machine that has only the game's packages
# (./run.sh installs no test tools); ./test.sh installs them first.
if(TESSEL_BUILD_TESTS)
  find_package(GTest CONFIG)
  if(GTest_FOUND)
    include(GoogleTest)
  else()
    message(STATUS "GoogleTest is not installed: the tests are left out (scripts/install-deps.sh test)")
    set(TESSEL_BUILD_TESTS OFF)
  endif()
endif()
if(TESSEL_BUILD_BENCH)
  find_package(benchmark CONFIG)
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark is not installed: the benchmarks are left out (scripts/install-deps.sh test)")
    set(TESSEL_BUILD_BENCH OFF)
  endif()
endif()
