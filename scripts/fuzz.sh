#!/usr/bin/env bash
# Runs the fuzzers in build/fuzz side by side: the named ones, or all. Each keeps its log, the inputs that it
# has learnt and those that made it fail in build/fuzz/runs/NAME. An input worth keeping goes into
# tests/fuzz/corpus/NAME, which `make test` replays.
# Usage: scripts/fuzz.sh SECONDS [NAME]...
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=$1
names=("${@:2}")
((${#names[@]})) || mapfile -t names < <(ls tests/fuzz/corpus)

ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-16)
export ASAN_SYMBOLIZER_PATH UBSAN_OPTIONS=print_stacktrace=1

fuzz() {
    local name=$1 run=build/fuzz/runs/$1
    mkdir -p "$run/corpus" "$run/findings"
    # The headless system layer keeps its registry in XDG_CONFIG_HOME. New inputs go to the first folder named.
    if XDG_CONFIG_HOME=$PWD/$run/config "build/fuzz/$name-fuzzer" -max_total_time="$seconds" -timeout=20 \
        -artifact_prefix="$run/findings/" "$run/corpus" "tests/fuzz/corpus/$name" >"$run/log" 2>&1; then
        echo "$name: clean. $(tail -n 1 "$run/log")"
    else
        grep -av '^#[0-9]' "$run/log" | tail -n 60
        echo "$name: FAILED, see $run"
        return 1
    fi
}

echo "Fuzzing ${names[*]} for $seconds s"
runs=()
for name in "${names[@]}"; do
    fuzz "$name" &
    runs+=($!)
done

status=0
for run in "${runs[@]}"; do
    wait "$run" || status=1
done
exit $status
