#!/usr/bin/env bash
# Installs the Debian packages that the named jobs need and this machine lacks.
# Usage: scripts/setup.sh JOB...
set -euo pipefail

declare -A packages=(
    [native]="g++ cmake ninja-build zlib1g-dev libpng-dev libsndfile1-dev librtaudio-dev libcli11-dev
              libgtest-dev libbenchmark-dev locales"
    [windows]="cmake ninja-build g++-mingw-w64-x86-64-posix libz-mingw-w64-dev libcli11-dev googletest dpkg-dev"
    [wine]="wine wine64 xvfb xauth xdotool fonts-liberation2"
    [lint]="clang-format-14 clang-tidy-16"
    [fuzz]="clang-16 libclang-rt-16-dev llvm-16"
    [dist]="fonts-inter fonts-liberation2"
    [art]="python3-cairo fonts-inter fonts-liberation2"
)

missing=()
for job in "$@"; do
    for package in ${packages[$job]}; do
        [[ $(dpkg-query -Wf '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] && continue
        [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
    done
done
((${#missing[@]})) || exit 0

echo "setup: installing ${missing[*]}" | fold --spaces --width=120
asRoot=()
((EUID == 0)) || asRoot=(sudo)
quietly="$(dirname "$0")/quietly.sh"
# One unreachable source need not matter: the installation fails if it does.
"$quietly" "${asRoot[@]}" apt-get update || true
"$quietly" "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install --yes --no-install-recommends "${missing[@]}"
