# WebAssembly through Debian's emscripten (the `web` preset).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch CACHE STRING "Runs emscripten's output")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# Debian's emcc finds its JavaScript tools (acorn) only through NODE_PATH.
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
# Threads (the computer players search on their own) need every object built with them, the
# third-party ones too; C++ exceptions the JavaScript way.
set(CMAKE_C_FLAGS_INIT "-pthread")
set(CMAKE_CXX_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread -fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB -sDEFAULT_PTHREAD_STACK_SIZE=2MB -Wno-pthreads-mem-growth")
