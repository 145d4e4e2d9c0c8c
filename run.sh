#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game;
# `./run.sh --rules` (like `tessel --rules`) prints the worked examples of the placement rules.
# `./run.sh --web [port]` builds the web version instead and serves it on 127.0.0.1 (default port
# 8080), printing the address to open. TESSEL_JOBS=N caps the parallel build jobs (default: every
# core). The game runs in the folder you called this from, so `--replay mine.json` and
# `--screenshot shot.png` name files there.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
repo=$PWD

jobs=${TESSEL_JOBS:-$(nproc)}

if [ "${1:-}" = "--web" ]; then
  ./scripts/install-deps.sh game web >&2
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs" --target tessel >&2
  exec node web/serve.mjs build/web/site "${2:-8080}"
fi

./scripts/install-deps.sh game >&2

cmake --preset release >/dev/null
if [ "${1:-}" = "--rules" ]; then
  cmake --build --preset release -j "$jobs" --target rules_demo >&2
  exec "$repo/build/release/tools/rules_demo/rules_demo"
fi
cmake --build --preset release -j "$jobs" --target tessel >&2
cd "$caller"
exec "$repo/build/release/app/tessel" "$@"
