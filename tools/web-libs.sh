#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf with
# FreeType, SQLite, libpng, zlib, pugixml) for wasm from Debian's source packages, into
# build-web/work/libs/prefix. Emscripten's own ports would be downloaded; nothing here is.
#
# The result is keyed by the source versions, the compiler's version and this script: a
# second run with the same key does nothing, and a finished prefix is kept under
# ~/.cache/curavel-web (CURAVEL_WEB_CACHE) so that a fresh clone reuses it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export NODE_PATH=/usr/share/nodejs

out=$root/build-web/work/libs
prefix=$out/prefix
cache=${CURAVEL_WEB_CACHE:-$HOME/.cache/curavel-web}
jobs=$(nproc 2>/dev/null || echo 2)

sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype sqlite3 libpng1.6 zlib pugixml)
versions=()
for s in "${sources[@]}"; do
  v=$(apt-cache showsrc --only-source "$s" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
  [ -n "$v" ] || { echo "web-libs: no source package $s (are the deb-src lines in place?)" >&2; exit 1; }
  versions+=("$s=$v")
done
key=$( { printf '%s\n' "${versions[@]}"; emcc --version 2>/dev/null | sed -n 1p; cat "$0"; } | sha256sum | cut -c1-16)

if [ -f "$prefix/.key" ] && [ "$(cat "$prefix/.key")" = "$key" ]; then
  exit 0
fi
if [ -f "$cache/libs-$key/.key" ]; then
  echo "web-libs: reusing $cache/libs-$key"
  rm -rf "$prefix" && mkdir -p "$out" && cp -a "$cache/libs-$key" "$prefix"
  exit 0
fi

started=$(date +%s)
mkdir -p "$out/src" "$out/build" "$out/done" "$prefix"
cd "$out/src"
# Unpacked with Debian's patches applied; as root apt warns about its sandbox user only.
for s in "${sources[@]}"; do
  [ -f "$out/src/$s.unpacked" ] && continue
  apt-get source -qq "$s" >/dev/null 2>"$out/src/$s.log" || { cat "$out/src/$s.log" >&2; exit 1; }
  touch "$out/src/$s.unpacked"
done
dir() { find "$out/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }

# Each library once for the same source and flags (a change to one rebuilds only it).
fresh() {  # name what-it-is-built-from...
  local name=$1 stamp
  shift
  stamp=$(printf '%s\n' "$@" "$(emcc --version 2>/dev/null | sed -n 1p)" | sed "s|$out|OUT|g" |
          sha256sum | cut -c1-16)
  [ "$(cat "$out/done/$name" 2>/dev/null)" = "$stamp" ] && return 1
  echo "$stamp" >"$out/done/$name.want"
  return 0
}
finished() { mv "$out/done/$1.want" "$out/done/$1"; }

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
        -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2")
build() {  # name source-dir cmake-args...
  local name=$1 src=$2
  shift 2
  fresh "$name" "$src" "$@" "${common[@]}" || return 0
  echo "web-libs: $name"
  rm -rf "$out/build/$name"
  emcmake cmake -S "$src" -B "$out/build/$name" "${common[@]}" "$@" >"$out/build/$name.log" 2>&1 ||
    { tail -30 "$out/build/$name.log" >&2; exit 1; }
  cmake --build "$out/build/$name" -j "$jobs" >>"$out/build/$name.log" 2>&1 &&
    cmake --install "$out/build/$name" >>"$out/build/$name.log" 2>&1 ||
    { tail -30 "$out/build/$name.log" >&2; exit 1; }
  finished "$name"
}

# zlib's CMake file wants Windows resources Debian's tarball leaves out: its few files directly.
z=$(dir 'zlib-*')
if fresh zlib "$z" 2; then
  echo "web-libs: zlib"
  mkdir -p "$out/build/zlib" "$prefix/lib" "$prefix/include"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
           uncompr zutil; do
    emcc -O2 -DZ_HAVE_UNISTD_H -c "$z/$c.c" -o "$out/build/zlib/$c.o"
  done
  emar rcs "$prefix/lib/libz.a" "$out/build/zlib"/*.o
  cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
  finished zlib
fi
# The game reads no other format, and libpng's own tools are not needed.
build libpng "$(dir 'libpng1.6-*')" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_ROOT="$prefix"
build sdl2 "$(dir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# On the one zlib: FreeType's own copy would clash with it at link time.
build freetype "$(dir 'freetype-*')" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_image "$(dir 'libsdl2-image-*')" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON
# Sounds come as Ogg Vorbis through the decoder built into the mixer.
build sdl2_mixer "$(dir 'libsdl2-mixer-*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
build sdl2_ttf "$(dir 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
build pugixml "$(dir 'pugixml-*')" -DPUGIXML_BUILD_TESTS=OFF

# SQLite's source tree makes its one-file amalgamation with host tools first. No WAL: it
# needs shared memory, and the page keeps one file to copy to its storage.
sq=$(dir 'sqlite3-*')
sqflags=(-O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
         -DSQLITE_OMIT_WAL)
if fresh sqlite "$sq" "${sqflags[@]}"; then
  echo "web-libs: sqlite"
  mkdir -p "$out/build/sqlite" && cd "$out/build/sqlite"
  if [ ! -f sqlite3.c ]; then
    { "$sq/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null; } >"$out/build/sqlite.log" 2>&1 ||
      { tail -30 "$out/build/sqlite.log" >&2; exit 1; }
  fi
  emcc "${sqflags[@]}" -c sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
  finished sqlite
fi

# Header-only: the same JSON library as the desktop build.
cp -r /usr/include/nlohmann "$prefix/include/"

echo "$key" >"$prefix/.key"
mkdir -p "$cache" && rm -rf "$cache/libs-$key.tmp" && cp -a "$prefix" "$cache/libs-$key.tmp" &&
  mv "$cache/libs-$key.tmp" "$cache/libs-$key" || echo "web-libs: could not keep a copy in $cache" >&2
echo "web-libs: built in $(( $(date +%s) - started )) s"
