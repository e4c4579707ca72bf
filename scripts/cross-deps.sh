#!/usr/bin/env bash
# Builds the libraries that Debian does not package for MinGW-w64, from Debian's sources, into build/deps.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$root/build/deps
work=$prefix/work
quietly=$root/scripts/quietly.sh

cmp --silent "$0" "$prefix/recipe" && exit 0
echo "windows: building libpng, libsndfile, RtAudio and GoogleTest"
rm -rf "$prefix"
mkdir -p "$work"/apt/{sources,lists/partial,cache} "$prefix"/{include,share/cmake,licences/libsndfile-source}
cd "$work"

# apt gets a private deb-src copy of the machine's sources; the system's own stay as they are.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources}; do
    grep -qs debian "$list" || continue
    sed -E 's/^deb /deb-src /; s/^Types:.*/Types: deb-src/' "$list" >"apt/sources/${list##*/}"
done
apt=(apt-get -o "Dir::Etc::sourceparts=$work/apt/sources" -o Dir::Etc::sourcelist=/dev/null
    -o "Dir::State::lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
"$quietly" "${apt[@]}" update
"$quietly" "${apt[@]}" source "libpng1.6/$release" libsndfile rtaudio

# build NAME SOURCE [CMAKE OPTION]...
build() {
    "$quietly" cmake -S "$2" -B "$1-build" -G Ninja --toolchain "$root/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DBUILD_TESTING=OFF "${@:3}"
    "$quietly" cmake --build "$1-build" --target install
}

# Side by side, since configuring takes longer than compiling, and only one core.
builds=()
build png libpng1.6-*/ -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF &
builds+=($!)
build sndfile libsndfile-*/ -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DENABLE_EXTERNAL_LIBS=OFF \
    -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF &
builds+=($!)
build rtaudio rtaudio-*/ -DRTAUDIO_BUILD_STATIC_LIBS=ON -DRTAUDIO_BUILD_TESTING=OFF -DRTAUDIO_API_WASAPI=ON \
    -DRTAUDIO_API_JACK=OFF -DRTAUDIO_API_PULSE=OFF &
builds+=($!)
build gtest /usr/src/googletest -DBUILD_GMOCK=OFF &
builds+=($!)

status=0
for job in "${builds[@]}"; do
    wait "$job" || status=1
done
((status == 0))

# CLI11 is headers alone, but the cross compiler must not see the rest of /usr/include.
cp -r /usr/include/CLI "$prefix/include/"
cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"

cp libpng1.6-*/LICENSE "$prefix/licences/libpng.txt"
cp libsndfile-*/debian/copyright "$prefix/licences/libsndfile.txt"
cp rtaudio-*/LICENSE "$prefix/licences/RtAudio.txt"
# Its licence wants its source to go wherever the host goes.
cp libsndfile_* "$prefix/licences/libsndfile-source/"

cd "$root"
rm -rf "$work"
cp "$root/scripts/cross-deps.sh" "$prefix/recipe"
