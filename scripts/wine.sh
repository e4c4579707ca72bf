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

# The virtual display has no window manager, and Wine would wait two seconds for one whenever a window closes.
doWithoutWindowManager() {
    {
        echo REGEDIT4
        for program in "$root"/build/windows/*-tests.exe; do
            echo "[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\${program##*/}\\X11 Driver]"
            echo '"Managed"="N"'
        done
    } >"$WINEPREFIX/drive_c/unmanaged.reg"
    wine reg import 'C:\unmanaged.reg' >/dev/null 2>&1
}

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
    doWithoutWindowManager
    # Tests move the pointer only where this is set.
    export KELVANOR_VIRTUAL_DISPLAY=1
    "${@:2}"
    ;;
*)
    exec wine "$@"
    ;;
esac
