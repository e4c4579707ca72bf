#!/usr/bin/env bash
# Packs the Windows build into build/dist/Kelvanor-VERSION.zip, then tries that zip in a fresh Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."

root=$PWD
built=$root/build/windows
dist=$root/build/dist
name=Kelvanor-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$built/CMakeCache.txt")
package=$dist/$name
tools=x86_64-w64-mingw32
quietly=$root/scripts/quietly.sh

# The trial's prefix holds none of the project's files, and no settings.
export KELVANOR_WINEPREFIX=$dist/wine
unpacked="$KELVANOR_WINEPREFIX/drive_c/Program Files/$name"

# The Debian packages whose copyright files cover what cross-deps.sh does not build.
declare -A noticeOf=(
    [zlib]=libz-mingw-w64-dev [CLI11]=libcli11-dev [MinGW-w64]=mingw-w64-x86-64-dev
    [GCC]=gcc-mingw-w64-base [Inter]=fonts-inter [Liberation]=fonts-liberation2
)

fail() {
    echo "$name.zip does not work: $1" >&2
    exit 1
}

gatherProduct() {
    mkdir -p "$package"
    for program in Kelvanor.aaxplugin kelvanor-host.exe; do
        $tools-strip -o "$package/$program" "$built/$program"
    done
    cp -r "$built/PageTable.xml" examples manual "$package/"
}

gatherLicences() {
    cp scripts/dist-notices.txt "$package/NOTICES.txt"
    cp -r build/deps/licences "$package/"
    for work in "${!noticeOf[@]}"; do
        cp "/usr/share/doc/${noticeOf[$work]}/copyright" "$package/licences/$work.txt"
    done
    for licence in Apache-2.0 GPL-3 LGPL-2.1; do
        cp "/usr/share/common-licenses/$licence" "$package/licences/$licence.txt"
    done
}

# All that the host is linked from but libsndfile, in one archive, and the command that links it again.
gatherRelinkKit() (
    kit=$package/licences/libsndfile-relink
    mkdir "$kit"
    cd "$built"
    link=$(ninja -t commands kelvanor-host.exe | tail -n 1)
    {
        echo "CREATE kelvanor-host-objects.a"
        xargs -n 1 <<<"$link" | sed -En '/libsndfile|^-/d; s/.*\.obj$/ADDMOD &/p; s/.*\.a$/ADDLIB &/p' | sort -u
        echo SAVE
    } | $tools-ar -M
    mv kelvanor-host-objects.a "$kit/"
    $tools-strip --strip-debug "$kit/kelvanor-host-objects.a"
    cat >"$kit/relink.sh" <<END
#!/bin/sh
# Usage: sh relink.sh LIBSNDFILE.a [LIBRARY THAT IT NEEDS]...
$tools-g++-posix -static -s -o kelvanor-host.exe "\$(dirname "\$0")/kelvanor-host-objects.a" "\$@" \\
    $(xargs -n 1 <<<"$link" | grep '^-l' | awk '!seen[$0]++' | xargs)
END
)

tryPackage() {
    (cd "$(dirname "$unpacked")" && cmake -E tar xf "$dist/$name.zip")
    cd "$unpacked"
    wine "$built/kelvanor-demo-music.exe" before.wav

    [[ $(wine kelvanor-host.exe describe) == *"Master Bypass"* ]] || fail "it lists no parameters"

    wine kelvanor-host.exe render before.wav after.wav --bank examples/demo.kvb
    [[ $(stat -c %s after.wav) == $(stat -c %s before.wav) ]] || fail "the render has another length"
    ! cmp --silent before.wav after.wav || fail "the render is not equalised"

    xdotool mousemove 1200 1000 # Off the editor, where it would light a band.
    wine kelvanor-host.exe edit --bank examples/demo.kvb --screenshot editor.png
    cp editor.png "$dist/"

    sh licences/libsndfile-relink/relink.sh "$root/build/deps/lib/libsndfile.a"
    wine kelvanor-host.exe render before.wav relinked.wav --bank examples/demo.kvb
    cmp --silent after.wav relinked.wav || fail "the relinked host renders differently"
}

if [[ ${1-} == --try ]]; then
    tryPackage
    exit
fi

rm -rf "$dist"
gatherProduct
gatherLicences
gatherRelinkKit
(cd "$dist" && cmake -E tar cf "$name.zip" --format=zip "$name")

echo "Trying $name.zip in a fresh Wine prefix"
if ! "$quietly" scripts/wine.sh --session scripts/dist.sh --try; then
    rm "$dist/$name.zip"
    exit 1
fi
WINEPREFIX=$KELVANOR_WINEPREFIX wineserver --wait
rm -rf "$package" "$KELVANOR_WINEPREFIX"
cat <<END
Unpacked there, it described itself, rendered the example and showed its editor:
  the package  build/dist/$name.zip
  the editor   build/dist/editor.png
END
