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

echo "build-web-deps: SDL2 (beside the others: its configure is long and mostly on one core)"
# Only what the game uses of it: the canvas and its events, GL, timers, threads (sound is OpenAL's).
cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON \
  -DSDL_PTHREADS=ON -DSDL_AUDIO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF &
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
