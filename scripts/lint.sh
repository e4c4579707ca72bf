#!/usr/bin/env bash
# Checks the format of all C++ files, and runs clang-tidy over the product's as the native preset compiles them,
# or else as the Windows one does.
# Usage: scripts/lint.sh [FOLDER]...
set -euo pipefail
cd "$(dirname "$0")/.."

listed() { git ls-files --cached --others --exclude-standard -- "$@"; }

fail() {
    echo "lint: $1" >&2
    exit 1
}

echo "lint: checking the format"
listed "$@" | grep -E '\.(h|cpp)$' | xargs clang-format-14 --dry-run --Werror || fail "run 'make format'"

# In folders of its own, so that it can run beside a build.
for preset in native windows; do
    scripts/quietly.sh cmake --preset $preset -B build/lint/$preset
done

compiles() { grep -qF "/$2\"" "build/lint/$1/compile_commands.json"; }

# The arguments for checking one file, on one line; nothing if neither build has it.
tidyArguments() {
    if compiles native "$1"; then
        echo "-p build/lint/native $1"
    elif compiles windows "$1"; then
        echo "-p $windows $1"
    fi
}

# Clang refuses one of the cross-compiler's options, and does not find its C++ library.
windows=build/lint/windows/clang
library=$(x86_64-w64-mingw32-g++-posix -print-file-name=include/c++)
mkdir -p $windows
sed "s|-fno-keep-inline-dllexport|-isystem $library -isystem $library/x86_64-w64-mingw32|" \
    build/lint/windows/compile_commands.json >$windows/compile_commands.json

# A terminal is shown which file has been reached.
tidy() {
    [[ ! -t 1 ]] || printf '\r\e[K%s' "${*: -1}"
    scripts/quietly.sh clang-tidy-16 --quiet "$@"
}
export -f tidy

echo "lint: running clang-tidy"
listed "$@" | grep -E '^(src|host)/.*\.cpp$' | while read -r file; do
    tidyArguments "$file"
done | xargs --no-run-if-empty --max-procs="$(nproc)" --max-lines=1 bash -c 'tidy "$@"' tidy ||
    fail "clang-tidy found faults"
[[ ! -t 1 ]] || printf '\r\e[K'
echo "lint: clean"
