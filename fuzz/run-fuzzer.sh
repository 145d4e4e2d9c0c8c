#!/usr/bin/env bash
# Runs one libFuzzer target for a while on its seed corpus (CTest calls this for every target).
#   run-fuzzer.sh <binary> <name> <seconds> <seed-dir> <work-dir> [<dict>]
# New inputs and any crashing input go to <work-dir>, never to the seeds. TESSEL_FUZZ_SECONDS
# overrides <seconds>. The last line says how many inputs ran; <work-dir>/runs.txt keeps it.
set -euo pipefail
binary=$1 name=$2 seconds=${TESSEL_FUZZ_SECONDS:-$3} seeds=$4 work=$5 dict=${6:-}

mkdir -p "$work/corpus" "$work/artifacts"
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/artifacts/")
[ -n "$dict" ] && args+=(-dict="$dict")
corpora=("$work/corpus")
[ -d "$seeds" ] && corpora+=("$seeds")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
"$binary" "${args[@]}" "${corpora[@]}" >"$work/log.txt" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log.txt" | tail -n 1)
echo "${runs:-0}" >"$work/runs.txt"
if [ "$status" -ne 0 ]; then
  tail -n 80 "$work/log.txt"
  echo "fuzz $name: FAILED (exit $status); inputs that failed: $work/artifacts/" >&2
  exit 1
fi
echo "fuzz $name: ${runs:-0} inputs in ${seconds} s, nothing found"
