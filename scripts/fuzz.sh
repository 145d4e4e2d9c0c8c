#!/usr/bin/env bash
# Builds the `fuzz` preset (clang, libFuzzer, ASan, UBSan) and runs every fuzz target for its
# seconds, or only the named ones; fails when any of them finds something.
#   scripts/fuzz.sh [NAME...]            e.g. TESSEL_FUZZ_SECONDS=600 scripts/fuzz.sh png
# TESSEL_JOBS=N caps the build jobs and the targets run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${TESSEL_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

filter=()
if [ $# -gt 0 ]; then
  pattern=$(printf '|%s' "$@")
  filter=(-R "^fuzz\\.(${pattern:1})\$")
fi
rm -f build/fuzz/fuzz-runs/*/runs.txt
status=0
ctest --preset fuzz -j "$jobs" "${filter[@]}" || status=$?

echo "== inputs run per fuzz target =="
for f in build/fuzz/fuzz-runs/*/runs.txt; do
  [ -e "$f" ] && printf '  %-20s %s\n' "$(basename "$(dirname "$f")")" "$(cat "$f")"
done
exit "$status"
