#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh >&2

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tessel >&2
exec ./build/release/app/tessel "$@"
