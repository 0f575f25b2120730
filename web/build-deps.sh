#!/bin/sh
# Builds the libraries of the browser build from Debian's own source packages:
#   web/build-deps.sh OUT [JOBS]
# fetches libsdl2, libsdl2-image, libsdl2-mixer, libsdl2-ttf and freetype with apt-get
# source into OUT/src (the install step enables the deb-src lines), builds each one static
# for WebAssembly with Debian's emscripten and installs them into OUT/prefix. The game runs
# its picture making on threads in the browser too: every library is built for them
# (-pthread: shared memory and atomics; objects built without it cannot be linked into a
# program with threads), SDL2 with its own threads, locks and atomics on. OUT/prefix/.done
# marks a finished set; the Makefile runs this again only when it is missing or older than
# this script.
set -eu
out=$(realpath -m "$1")
jobs=${2:-2}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"

src=$out/src
prefix=$out/prefix
work=$out/build
rm -rf "$prefix" "$work"
mkdir -p "$src" "$prefix/include" "$work"

# The sources, once.
cd "$src"
for pkg in libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype; do
  if ! ls -d "$src/$pkg"-[0-9]* >/dev/null 2>&1; then
    apt-get source -qq "$pkg" >"$src/$pkg.log" 2>&1 || { cat "$src/$pkg.log"; exit 1; }
  fi
done
dir() { ls -d "$src/$1"-[0-9]* | head -n 1; }

step() {  # step NAME SOURCE [cmake options...]; $cflags: more C flags for this one
  name=$1; source=$2; shift 2
  t0=$(date +%s)
  emcmake cmake -G Ninja -S "$source" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-pthread ${cflags:-}" -DCMAKE_CXX_FLAGS=-pthread \
    -DCMAKE_EXE_LINKER_FLAGS=-pthread "$@" >"$work/$name.log" 2>&1 || { tail -n 30 "$work/$name.log"; exit 1; }
  ninja -C "$work/$name" -j "$jobs" install >>"$work/$name.log" 2>&1 || { tail -n 30 "$work/$name.log"; exit 1; }
  echo "web dependency $name built in $(( $(date +%s) - t0 )) s"
}

# SDL2's configure runs some 160 compile checks one after another; their results for this
# emscripten are kept in sdl2-checks.cmake (made by web/sdl2-checks.sh), so it takes a second.
step sdl2 "$(dir libsdl2)" -C "$here/sdl2-checks.cmake" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=ON -DSDL_PTHREADS=ON -DSDL_ATOMIC=ON
# FreeType with only the modules a TrueType font needs (web/freetype/plimbo-ftmodule.h).
cflags="-include $here/freetype/modules.h -I$here/freetype"
step freetype "$(dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cflags=
sdl="-DSDL2_DIR=$prefix/lib/cmake/SDL2"
step sdl2-image "$(dir libsdl2-image)" $sdl -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
step sdl2-mixer "$(dir libsdl2-mixer)" $sdl -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
step sdl2-ttf "$(dir libsdl2-ttf)" $sdl -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# nlohmann::json is headers only: the system's copy, without the rest of /usr/include.
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
touch "$prefix/.done"
