#!/usr/bin/env bash
# Runs a Windows program in the project's own Wine prefix, build/wine, or in $KELVANOR_WINEPREFIX.
# Usage: scripts/wine.sh PROGRAM [ARGUMENT]...
#        scripts/wine.sh --session COMMAND [ARGUMENT]...
# The second form runs a command of this machine, such as ctest, on a virtual display of its own, and keeps
# Wine running meanwhile, since all programs of one prefix share one desktop.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${KELVANOR_WINEPREFIX:-$root/build/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
# Wine takes the encoding of file names from the locale.
export LC_ALL=C.UTF-8

if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    DISPLAY='' "$root/scripts/quietly.sh" wineboot --init
    wineserver --wait
fi

case $1 in
--session)
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$0" --in-session "${@:2}"
    ;;
--in-session)
    wineserver --kill && wineserver --wait
    wineserver --persistent
    trap 'wineserver --kill' EXIT
    # Wine's services start now, so that they do not inherit a test's output and hold it open.
    wineboot >/dev/null 2>&1
    "${@:2}"
    ;;
*)
    exec wine "$@"
    ;;
esac
