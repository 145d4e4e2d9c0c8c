#!/usr/bin/env bash
# Compiles the code that has processor-specific paths (board/, engine/core/) for 64-bit ARM,
# syntax only, so the portable branches of `#if defined(__SSE2__)` / `__x86_64__` (what phones
# run) are compiled on every run even though the tests run on x86. Needs g++-aarch64-linux-gnu;
# a full ARM build with tests under qemu covers more and may replace this check.
set -euo pipefail
cd "$(dirname "$0")/.."

cxx=${TESSEL_ARM_CXX:-aarch64-linux-gnu-g++}
if ! command -v "$cxx" >/dev/null; then
  echo "check-portable: $cxx is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
# Header-only libraries (glm, fmt, nlohmann) come from the host, after the cross compiler's own headers.
files=(board/*.cpp engine/core/*.cpp)
printf '%s\n' "${files[@]}" |
  xargs -P "${TESSEL_JOBS:-$(nproc)}" -I{} "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror \
    -ffp-contract=off -I. -idirafter /usr/include {}
echo "check-portable: ${#files[@]} files compile for aarch64."
