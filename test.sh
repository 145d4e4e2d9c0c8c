#!/usr/bin/env bash
# Installs what is missing, checks the include graph against docs/layers.md, compiles the portable
# (non-x86) paths for ARM, builds, and runs every test through CTest; then builds everything again
# under the address and undefined-behaviour sanitizers and runs every test there too (GL and
# end-to-end included), and every fuzz target for a while.
# TESSEL_SKIP_ASAN=1 skips the sanitizer pass and TESSEL_SKIP_FUZZ=1 the fuzz run (quicker local
# runs); TESSEL_JOBS=N caps the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/check-layers.sh
./scripts/check-portable.sh

jobs=${TESSEL_JOBS:-$(nproc)}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

if [ "${TESSEL_SKIP_ASAN:-0}" != "1" ]; then
  echo "== sanitizer pass (address, undefined) =="
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"
fi

if [ "${TESSEL_SKIP_FUZZ:-0}" != "1" ]; then
  echo "== fuzz run (libFuzzer, address, undefined) =="
  ./scripts/fuzz.sh
fi
