#!/usr/bin/env bash
# Shows the Windows build at work on the example bank: its editor with sound playing, or, where there is no
# display, a rendered example and a picture of the editor.
set -euo pipefail
cd "$(dirname "$0")/.."

host=build/windows/kelvanor-host.exe
bank=examples/demo.kvb
demo=build/demo

# The tests reset the settings in their prefix, so the user has another.
export KELVANOR_WINEPREFIX=${KELVANOR_WINEPREFIX:-$PWD/build/wine-user}

# Without a sound card, Wine's audio driver lists every device that it fails to open.
windows() { scripts/wine.sh "$@" 2> >(grep --line-buffered -v '^ALSA lib' >&2); }

if [[ ${1-} == --unseen ]]; then
    windows build/windows/kelvanor-demo-music.exe $demo/before.wav
    windows $host render $demo/before.wav $demo/after.wav --bank $bank >/dev/null
    xdotool mousemove 1200 1000 # Off the editor, where it would light a band.
    windows $host edit --bank $bank --screenshot $demo/editor.png >/dev/null
elif xdotool getdisplaygeometry >/dev/null 2>&1; then
    windows $host edit --bank $bank
else
    mkdir -p $demo
    scripts/wine.sh --session scripts/run.sh --unseen
    cat <<END
There is no display, so Kelvanor ran unseen on $bank:
  the music            $demo/before.wav
  the same, equalised  $demo/after.wav
  the editor           $demo/editor.png
END
fi
