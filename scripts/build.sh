#!/usr/bin/env bash
# Builds targets of a configured preset. Only a terminal is shown the progress.
# Usage: scripts/build.sh PRESET TARGET...
set -euo pipefail
cd "$(dirname "$0")/.."

options=(-j "${JOBS:-$(nproc)}")
[[ -t 1 ]] || options+=(--quiet)

echo "$1: building ${*:2}"
cmake --build "build/$1" --target "${@:2}" -- "${options[@]}"
