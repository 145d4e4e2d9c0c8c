#!/usr/bin/env bash
# Builds the native libraries of the WebAssembly build (zlib, libspng, FreeType, SDL2) with
# emscripten from Debian's own source packages, into DIR/prefix (include/, lib/). Emscripten's
# ports would download at build time; these build offline from the archive apt already uses.
#   scripts/build-web-deps.sh DIR [--bench]
# --bench builds Google Benchmark too (Debian's source of it), for the benchmarks in wasm.
# Everything is compiled with -pthread (the game's threaded build needs every object so). A
# second run with the same versions (and the same script) returns at once: the stamp in
# DIR/prefix says what was built. What was built is kept in the user's cache as well
# (TESSEL_WEB_DEPS_CACHE, default ~/.cache/tessel/web-deps; empty: none), so that another clone
# of the project on the machine copies it instead of building it again.
# Needs emscripten, dpkg-dev and a deb-src entry (scripts/install-deps.sh web).
set -euo pipefail

dir=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${TESSEL_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
flags="-O2 -pthread"
packages=(zlib libspng freetype libsdl2)
[ "${2:-}" = "--bench" ] && packages+=(benchmark)

# The version of each source package that apt offers and the archive still serves, newest first.
source_versions() {
  apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -rVu
}

# What was built depends on this script, the compiler and the source versions.
key="$(sha256sum "$0" | cut -c1-16) $(emcc --version | sed -n 1p) ${2:-}"
for p in "${packages[@]}"; do key+=" $p=$(source_versions "$p" | tr '\n' ',')"; done
prefix=$dir/prefix
if [ -f "$prefix/stamp" ] && [ "$(cat "$prefix/stamp")" = "$key" ]; then
  exit 0
fi
cache_root=${TESSEL_WEB_DEPS_CACHE-${XDG_CACHE_HOME:-$HOME/.cache}/tessel/web-deps}
cached=""
[ -n "$cache_root" ] && cached=$cache_root/$(printf '%s' "$key" | sha256sum | cut -c1-16)
if [ -n "$cached" ] && [ -f "$cached/prefix/stamp" ] && [ "$(cat "$cached/prefix/stamp")" = "$key" ]; then
  rm -rf "$prefix"
  cp -a "$cached/prefix" "$prefix"
  echo "build-web-deps: copied from $cached"
  exit 0
fi
if [ -z "$(source_versions zlib)" ]; then
  echo "build-web-deps: apt knows no source packages (run scripts/install-deps.sh web)" >&2
  exit 1
fi

rm -rf "$dir/src" "$dir/obj" "$prefix"
mkdir -p "$dir/src" "$prefix/include" "$prefix/lib"

# Fetches and unpacks one source package, trying the versions on offer until one downloads
# (a security update's sources can vanish from the archive before the index drops them).
fetch() {
  local v
  for v in $(source_versions "$1"); do
    if (cd "$dir/src" && apt-get source -qq "$1=$v" >/dev/null 2>&1); then return 0; fi
  done
  echo "build-web-deps: could not fetch the sources of $1" >&2
  return 1
}

for p in "${packages[@]}"; do fetch "$p"; done
src() { find "$dir/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | sed -n 1p; }

echo "build-web-deps: zlib"
# Its CMake file wants a Windows resource that Debian's tarball leaves out: the sources directly.
zlib=$(src zlib)
mkdir -p "$dir/obj/zlib"
printf '%s\n' adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil |
  xargs -P "$jobs" -I{} emcc $flags -DHAVE_UNISTD_H -c "$zlib/{}.c" -o "$dir/obj/zlib/{}.o"
emar rcs "$prefix/lib/libz.a" "$dir"/obj/zlib/*.o
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"

echo "build-web-deps: libspng"
spng=$(src libspng)
mkdir -p "$dir/obj/spng"
emcc $flags -DSPNG_STATIC -I"$prefix/include" -c "$spng/spng/spng.c" -o "$dir/obj/spng/spng.o"
emar rcs "$prefix/lib/libspng.a" "$dir/obj/spng/spng.o"
cp "$spng/spng/spng.h" "$prefix/include/"

# The configure checks link a test program each; linked without binaryen's passes (-O0) they take
# half the time. The libraries themselves are archives, compiled with $flags.
cmake_lib() {
  local name=$1 source=$2
  shift 2
  emcmake cmake -S "$source" -B "$dir/obj/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS=-O0 \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" "$@" >"$dir/obj/$name.log" 2>&1 ||
    { cat "$dir/obj/$name.log" >&2; return 1; }
  cmake --build "$dir/obj/$name" -j "$jobs" >>"$dir/obj/$name.log" 2>&1 &&
    cmake --install "$dir/obj/$name" >>"$dir/obj/$name.log" 2>&1 ||
    { tail -40 "$dir/obj/$name.log" >&2; return 1; }
}

# SDL2 from its list of sources with its own settings for emscripten (SDL_config_emscripten.h),
# less what the game does not use: its configure would link ~170 test programs one at a time.
# The game uses the canvas and its events, GL, timers and threads (sound is OpenAL's); the other
# subsystems are off and get SDL's stand-ins, as its CMake build gives them.
sdl2_lib() {
  local sdl=$1 obj=$dir/obj/sdl2 include=$prefix/include/SDL2
  mkdir -p "$obj" "$include"
  cp "$sdl"/include/*.h "$include/"
  {
    echo '#ifndef SDL_config_h_'
    echo '#define SDL_config_h_'
    echo '#include "SDL_config_emscripten.h"'
    # What its configure finds in emscripten's C library beyond the header's list.
    for m in HAVE_LIBC HAVE_FLOAT_H HAVE_STDDEF_H HAVE_FOPEN64 HAVE_GETAUXVAL HAVE_INDEX HAVE_RINDEX \
             HAVE_O_CLOEXEC HAVE_POLL HAVE_SEM_TIMEDWAIT HAVE_STRCASESTR HAVE__EXIT; do
      echo "#define $m 1"
    done
    for m in SDL_AUDIO_DRIVER_DISK SDL_AUDIO_DRIVER_EMSCRIPTEN SDL_JOYSTICK_EMSCRIPTEN SDL_SENSOR_DUMMY \
             SDL_LOADSO_DLOPEN SDL_POWER_EMSCRIPTEN; do
      echo "#undef $m"
    done
    for m in SDL_ATOMIC SDL_AUDIO SDL_CPUINFO SDL_JOYSTICK SDL_HAPTIC SDL_HIDAPI SDL_SENSOR SDL_LOADSO \
             SDL_POWER SDL_LOCALE SDL_MISC SDL_RENDER; do
      echo "#define ${m}_DISABLED 1"
    done
    for m in SDL_AUDIO_DRIVER_DUMMY SDL_JOYSTICK_DUMMY SDL_HAPTIC_DUMMY SDL_SENSOR_DUMMY SDL_LOADSO_DUMMY \
             SDL_LOCALE_DUMMY SDL_MISC_DUMMY SDL_VIDEO_DRIVER_DUMMY SDL_VIDEO_DRIVER_OFFSCREEN; do
      echo "#define $m 1"
    done
    echo '#endif'
  } >"$include/SDL_config.h"
  local folders=(. atomic audio cpuinfo dynapi events file joystick haptic hidapi libm locale misc power
                 render 'render/*' sensor stdlib thread timer video video/yuv2rgb
                 video/emscripten video/dummy video/offscreen filesystem/emscripten timer/unix thread/pthread
                 audio/dummy joystick/dummy haptic/dummy sensor/dummy loadso/dummy locale/dummy misc/dummy)
  local f sources=()
  for f in "${folders[@]}"; do
    # shellcheck disable=SC2206 # render/* is a pattern
    sources+=("$sdl"/src/$f/*.c)
  done
  # Each object named after its path below src/ (several folders hold a file of the same name).
  for f in "${sources[@]}"; do
    f=${f#"$sdl"/src/}
    f=${f#./}
    printf '%s %s\n' "$f" "$(echo "${f%.c}" | tr / _)"
  done | (cd "$sdl/src" && obj=$obj include=$include flags=$flags xargs -P "$jobs" -L 1 sh -c \
             'exec emcc $flags -O3 -DNDEBUG -fno-strict-aliasing -fvisibility=hidden -D_REENTRANT -DUSING_GENERATED_CONFIG_H \
                  -DSDL_STATIC_LIB -I"$include" -idirafter video/khronos -c "$1" -o "$obj/$2.o"' sh) >"$obj.log" 2>&1 ||
    { tail -40 "$obj.log" >&2; return 1; }
  emar rcs "$prefix/lib/libSDL2.a" "$obj"/*.o
}

echo "build-web-deps: SDL2 (beside FreeType)"
sdl2_lib "$(src libsdl2)" &
sdl2=$!

echo "build-web-deps: FreeType"
# With our zlib: its own copy of zlib's inflate clashes with it at link time.
cmake_lib freetype "$(src freetype)" -DBUILD_SHARED_LIBS=OFF \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

if [ "${2:-}" = "--bench" ]; then
  echo "build-web-deps: Google Benchmark"
  # Debian's copy has no git history to take its version from.
  cmake_lib benchmark "$(src benchmark)" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DGIT_VERSION="$(src benchmark | sed 's/.*benchmark-//')"
fi

wait "$sdl2"

echo "$key" >"$prefix/stamp"
if [ -n "$cached" ]; then
  # Into place in one move, so that a clone reading the cache meanwhile sees all of it or none.
  mkdir -p "$cache_root" && new=$(mktemp -d "$cache_root/.new-XXXXXX") && cp -a "$prefix" "$new/prefix" &&
    rm -rf "$cached" && mv "$new" "$cached" || echo "build-web-deps: could not keep a copy in $cache_root" >&2
  rm -rf "${new:-}"
fi
echo "build-web-deps: done ($prefix)"
