# The board library and its tests alone, with nothing but the compiler's own libraries: the build
# for other processors (the ARM cross build, run under qemu by ./test.sh). Header-only use of fmt,
# glm and Highway (static dispatch: the target of the compiler flags, NEON on ARM); GoogleTest
# from Debian's sources in /usr/src/googletest.
#
# Only what the board needs of the engine is compiled: the core, and of the render module the
# textures with the headless device.
include(cmake/ProjectOptions.cmake)

# Each kernel is compiled for the one target it runs on, which keeps the build short.
target_compile_definitions(tessel_options INTERFACE FMT_HEADER_ONLY TESSEL_SIMD_STATIC HWY_COMPILE_ONLY_STATIC)
# The whole tree from its root; the include check of the native build keeps the layers honest.
target_include_directories(tessel_options INTERFACE ${PROJECT_SOURCE_DIR})

file(GLOB core_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/core/*.cpp)
add_library(engine_core STATIC ${core_sources})
target_link_libraries(engine_core PUBLIC tessel_options)

set(render_sources Texture.cpp GraphicsDevice.cpp HeadlessDevice.cpp Mesh.cpp ShaderSource.cpp ShaderUniform.cpp)
list(TRANSFORM render_sources PREPEND ${PROJECT_SOURCE_DIR}/engine/render/)
add_library(engine_render STATIC ${render_sources})
target_link_libraries(engine_render PUBLIC engine_core)

file(GLOB board_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/board/*.cpp)
# The GPU back end and its selection need GL compute, which this build does not have.
list(FILTER board_sources EXCLUDE REGEX "/board/(DefaultBoard|AnalysisSelection)[^/]*\\.cpp$")
add_library(board STATIC ${board_sources})
target_link_libraries(board PUBLIC engine_render)

if(TESSEL_BUILD_TESTS)
  enable_testing()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/board/*.cpp)
  # Compiled once, linked with each build of the board below.
  add_library(board_test_objects OBJECT ${test_sources})
  target_link_libraries(board_test_objects PRIVATE engine_render GTest::gtest)
  add_executable(board_tests $<TARGET_OBJECTS:board_test_objects>)
  target_link_libraries(board_tests PRIVATE board GTest::gtest GTest::gtest_main)
  # One static program: the emulator needs no target libraries beside it.
  target_link_options(board_tests PRIVATE -static)
  add_test(NAME board_tests COMMAND board_tests)

  # On 64-bit ARM the same tests once more with the board's kernels on SVE (scalable vectors),
  # which the emulator provides.
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    add_library(board_sve STATIC ${board_sources})
    target_link_libraries(board_sve PUBLIC engine_render)
    target_compile_options(board_sve PRIVATE -march=armv8.2-a+sve)
    add_executable(board_tests_sve $<TARGET_OBJECTS:board_test_objects>)
    target_link_libraries(board_tests_sve PRIVATE board_sve GTest::gtest GTest::gtest_main)
    target_link_options(board_tests_sve PRIVATE -static)
    add_test(NAME board_tests_sve COMMAND board_tests_sve)
  endif()
endif()
