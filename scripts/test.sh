#!/usr/bin/env bash
# Runs the built tests of a preset. A terminal is shown the progress, and a log only the tests that did not pass.
# Usage: scripts/test.sh PRESET
set -euo pipefail
cd "$(dirname "$0")/../build/$1"

ctest=(ctest --parallel "${JOBS:-$(nproc)}" --output-on-failure --no-tests=error)

echo "$1: testing"
if [[ -t 1 ]]; then
    "${ctest[@]}" --progress
else
    "${ctest[@]}" | sed -uE '/^(Test project .*| *Start +[0-9]+: .*|.* Test +#[0-9]+: .* Passed +[0-9.]+ sec|)$/d'
fi
