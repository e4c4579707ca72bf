#!/usr/bin/env bash
# Checks the format of all C++ files, and runs clang-tidy over the product's as build/native compiles them.
# Usage: scripts/lint.sh [FOLDER]...
set -euo pipefail
cd "$(dirname "$0")/.."

listed() { git ls-files --cached --others --exclude-standard -- "$@"; }

listed "$@" | grep -E '\.(h|cpp)$' | xargs clang-format-14 --dry-run --Werror

listed "$@" | grep -E '^(src|host)/.*\.cpp$' | while read -r file; do
    if grep -qF "/$file\"" build/native/compile_commands.json; then echo "$file"; fi
done | xargs --no-run-if-empty --max-procs="$(nproc)" --max-args=1 \
    scripts/quietly.sh clang-tidy-16 -p build/native --quiet || {
    echo "lint: clang-tidy found faults" >&2
    exit 1
}
echo "lint: clean"
