#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game;
# `./run.sh --rules` (like `tessel --rules`) prints the worked examples of the placement rules.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh >&2

cmake --preset release >/dev/null
if [ "${1:-}" = "--rules" ]; then
  cmake --build --preset release -j "$(nproc)" --target rules_demo >&2
  exec ./build/release/tools/rules_demo/rules_demo
fi
cmake --build --preset release -j "$(nproc)" --target tessel >&2
exec ./build/release/app/tessel "$@"
