#!/usr/bin/env bash
# Builds the C libraries the web build links (SDL2, freetype, SDL2_ttf, SDL2_mixer, SQLite)
# with Debian's emscripten, from Debian's own source packages: emscripten's ports download
# at build time, so they cannot be used. The result is cached outside the clone, keyed by the
# compiler's and the sources' versions, and reused by every later build.
# Prints the prefix the libraries are installed in (the last line of output).
set -euo pipefail

"$(dirname "$0")/install-deps.sh" --web >&2
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-mixer sqlite3)

# apt-get source needs source entries; add them once, mirroring the binary entries.
source_version() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'; }
if [ -z "$(source_version libsdl2)" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    list=/etc/apt/sources.list.d/glyphcast-sources.sources
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$list" >/dev/null
  else
    list=/etc/apt/sources.list.d/glyphcast-sources.list
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $SUDO tee "$list" >/dev/null
  fi
  echo "Added Debian source entries ($list)" >&2
  $SUDO apt-get update -qq
fi

versions="emscripten=$(dpkg-query -W -f='${Version}' emscripten)"
for s in "${SOURCES[@]}"; do
  v=$(source_version "$s")
  [ -n "$v" ] || { echo "web-deps: no Debian source package $s" >&2; exit 1; }
  versions+=" $s=$v"
done
key=$(echo "$versions" | sha256sum | cut -c1-16)
PREFIX="${GLYPHCAST_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/glyphcast/web-deps}/$key"
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

echo "Building the web libraries once into $PREFIX ($versions)" >&2
# Debian's acorn is where emcc looks for it only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
JOBS=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$PREFIX"
mkdir -p "$PREFIX"
cd "$work"
for s in "${SOURCES[@]}"; do
  apt-get source -qq "$s=$(source_version "$s")" >/dev/null 2>&1 || apt-get source "$s=$(source_version "$s")"
done
src() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
log() { echo "  $1" >&2; }
quiet() { "$@" >"$work/last.log" 2>&1 || { cat "$work/last.log" >&2; exit 1; }; }

FLAGS="-O2"
CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
              -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$FLAGS")

log "SDL2"
quiet emcmake cmake -S "$(src libsdl2)" -B "$work/b-sdl2" "${CMAKE_COMMON[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
quiet cmake --build "$work/b-sdl2" -j "$JOBS"
quiet cmake --install "$work/b-sdl2"

log "freetype"
quiet emcmake cmake -S "$(src freetype)" -B "$work/b-ft" "${CMAKE_COMMON[@]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
quiet cmake --build "$work/b-ft" -j "$JOBS"
quiet cmake --install "$work/b-ft"

log "SDL2_ttf"
quiet emcmake cmake -S "$(src libsdl2-ttf)" -B "$work/b-ttf" "${CMAKE_COMMON[@]}" -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON
quiet cmake --build "$work/b-ttf" -j "$JOBS"
quiet cmake --install "$work/b-ttf"

log "SDL2_mixer"
quiet emcmake cmake -S "$(src libsdl2-mixer)" -B "$work/b-mix" "${CMAKE_COMMON[@]}" -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_INSTALL=ON
quiet cmake --build "$work/b-mix" -j "$JOBS"
quiet cmake --install "$work/b-mix"

log "SQLite"
mkdir -p "$work/b-sqlite"
(cd "$work/b-sqlite" && quiet "$(src sqlite3)/configure" --disable-tcl --disable-readline && quiet make sqlite3.c)
mkdir -p "$PREFIX/include" "$PREFIX/lib"
quiet emcc -O2 -c "$work/b-sqlite/sqlite3.c" -o "$work/b-sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
quiet emar rcs "$PREFIX/lib/libsqlite3.a" "$work/b-sqlite/sqlite3.o"
cp "$work/b-sqlite/sqlite3.h" "$work/b-sqlite/sqlite3ext.h" "$PREFIX/include/"

echo "$versions" >"$PREFIX/.complete"
echo "$PREFIX"
