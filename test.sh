#!/usr/bin/env bash
# Installs what is missing, checks the include graph against docs/layers.md, builds, and runs
# every test through CTest; then builds everything again under the address and
# undefined-behaviour sanitizers and runs every test there too (GL and end-to-end included), the
# board's tests built for 64-bit ARM under qemu, the web build (its unit tests under node, the
# game played in headless Chromium), and every fuzz target for a while.
# TESSEL_SKIP_ASAN=1 skips the sanitizer pass, TESSEL_SKIP_ARM=1 the ARM build, TESSEL_SKIP_WEB=1
# the web stage and TESSEL_SKIP_FUZZ=1 the fuzz run (quicker local runs); TESSEL_JOBS=N caps the
# parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"

groups=(game test)
[ "${TESSEL_SKIP_WEB:-0}" = "1" ] || groups+=(web)
./scripts/install-deps.sh "${groups[@]}"
./scripts/check-layers.sh

jobs=${TESSEL_JOBS:-$(nproc)}
if [ "${TESSEL_SKIP_WEB:-0}" != "1" ]; then
  # The web build's libraries build meanwhile: their configure checks run mostly on one core. The
  # web preset's configure below finds them built (or waits for them here first).
  mkdir -p build/web
  TESSEL_JOBS=$jobs ./scripts/build-web-deps.sh build/web/third_party >build/web/third_party.log 2>&1 &
  web_deps=$!
  trap 'kill "$web_deps" 2>/dev/null || true' EXIT
fi
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

if [ "${TESSEL_SKIP_ASAN:-0}" != "1" ]; then
  echo "== sanitizer pass (address, undefined) =="
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"
fi

if [ "${TESSEL_SKIP_ARM:-0}" != "1" ]; then
  # The board on ARM (NEON), its results checked against the digest recorded on x86.
  echo "== ARM pass (aarch64 cross build of the board, tests under qemu-user) =="
  cmake --preset arm64 >/dev/null
  cmake --build --preset arm64 -j "$jobs"
  ctest --preset arm64 -j "$jobs"
fi

if [ "${TESSEL_SKIP_WEB:-0}" != "1" ]; then
  # The web build's libraries from Debian's sources (build/web/third_party), started above.
  echo "== web pass (WebAssembly: unit tests under node, the game in headless Chromium) =="
  if ! wait "$web_deps"; then
    cat build/web/third_party.log >&2
    exit 1
  fi
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
  # puppeteer-core for the browser test, as tests/web/package-lock.json pins it.
  if ! cmp -s tests/web/package-lock.json build/web/npm/installed-lock.json; then
    rm -rf build/web/npm && mkdir -p build/web/npm
    cp tests/web/package.json tests/web/package-lock.json build/web/npm/
    (cd build/web/npm && npm ci --no-audit --no-fund --loglevel=error)
    cp tests/web/package-lock.json build/web/npm/installed-lock.json
  fi
  ctest --preset web -j "$jobs"
  # The rules' worked examples come out the same, byte for byte, in wasm as on the desktop.
  cmake --build --preset release --target rules_demo >/dev/null
  if ! cmp <(./build/release/tools/rules_demo/rules_demo) \
           <(node --no-experimental-fetch build/web/tools/rules_demo/rules_demo.js); then
    echo "the web build's --rules output differs from the desktop's" >&2
    exit 1
  fi
  echo "web: --rules output identical to the desktop's"
fi

if [ "${TESSEL_SKIP_FUZZ:-0}" != "1" ]; then
  echo "== fuzz run (libFuzzer, address, undefined) =="
  ./scripts/fuzz.sh
fi
