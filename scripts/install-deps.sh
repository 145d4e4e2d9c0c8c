#!/usr/bin/env bash
# Installs the Debian packages that the build, the game and the tests need.
# Skips what is already present, so it is quick and safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++
  libsdl2-dev libepoxy-dev libegl-dev libgl-dev libopengl-dev libgles-dev
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libfreetype-dev fonts-wqy-microhei
  libopenal-dev
  nlohmann-json3-dev libfmt-dev libstb-dev libglm-dev libspng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libhwy-dev
  g++-aarch64-linux-gnu qemu-user googletest
  clang libclang-rt-14-dev
  xvfb xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages are present."
  exit 0
fi

echo "install-deps: installing ${#missing[@]} missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
echo "install-deps: done."
