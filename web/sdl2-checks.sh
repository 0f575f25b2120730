#!/bin/sh
# Makes sdl2-checks.cmake from the CMakeCache.txt of a finished SDL2 configure for the web
# (one run without -C): the results of SDL2's compile checks, as a preload file for
# cmake -C. Run it again when Debian's SDL2 or emscripten changes:
#   web/sdl2-checks.sh build/web-deps/build/sdl2/CMakeCache.txt > web/sdl2-checks.cmake
set -eu
echo "# Results of SDL2's configure checks for Debian's emscripten (made by web/sdl2-checks.sh)."
grep -E '^(HAVE_[A-Z0-9_]+|LIBC_IS_GLIBC|STDC_HEADERS|CMAKE_HAVE_[A-Z0-9_]+):INTERNAL=' "$1" |
  sed -E 's/^([^:]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/' | sort
