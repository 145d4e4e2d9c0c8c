#!/usr/bin/env bash
# Installs the Debian packages (Debian 12) that a part of the project needs, in groups:
#   game  building and playing the game (what ./run.sh needs)
#   test  the tests, benchmarks, the ARM cross build under qemu, the fuzz run (./test.sh)
#   web   the WebAssembly build and its browser test (./run.sh --web, the web stage of ./test.sh):
#         emscripten, node, Chromium, and Debian's source packages of the libraries it builds
#         (scripts/build-web-deps.sh), for which it adds a deb-src entry of the same archive.
# With no group it installs `game`. Skips what is already present, so it is quick and safe to
# run again.
set -euo pipefail

game=(
  cmake ninja-build pkg-config g++ lld
  libsdl2-dev libepoxy-dev libegl-dev libgl-dev libopengl-dev libgles-dev
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libfreetype-dev fonts-wqy-microhei
  libopenal-dev
  nlohmann-json3-dev libfmt-dev libstb-dev libglm-dev libspng-dev
  libhwy-dev
)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  g++-aarch64-linux-gnu qemu-user
  clang libclang-rt-14-dev
  xvfb xdotool imagemagick
)
web=(emscripten chromium dpkg-dev fonttools)
# node and npm run emscripten's output and the browser test; the machine's own are kept.
command -v node >/dev/null || web+=(nodejs)
command -v npm >/dev/null || web+=(npm)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(game)
packages=()
for g in "${groups[@]}"; do
  case "$g" in
    game) packages+=("${game[@]}") ;;
    test) packages+=("${test[@]}") ;;
    web) packages+=("${web[@]}") ;;
    *) echo "install-deps: unknown group '$g' (game, test, web)" >&2; exit 2 ;;
  esac
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
updated=0

# The web build compiles SDL2, FreeType, zlib and libspng from Debian's own sources, which
# `apt-get source` fetches only with a deb-src entry.
src_list=/etc/apt/sources.list.d/tessel-debian-src.sources
if [[ " ${groups[*]} " == *" web "* ]] && ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "install-deps: adding a deb-src entry ($src_list)"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "${src_list%.sources}.list" >/dev/null
  fi
  $sudo apt-get update -qq
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps (${groups[*]}): all ${#packages[@]} packages are present."
  exit 0
fi

echo "install-deps (${groups[*]}): installing ${#missing[@]} missing packages: ${missing[*]}"
[ "$updated" = 1 ] || $sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
echo "install-deps: done."
