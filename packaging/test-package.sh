#!/bin/sh
# The desktop package, as a user gets it:
#   test-package.sh BUILD
# installs the build under a temporary prefix outside the source tree and starts it there
# headless (it must find its installed assets and draw the first scene), then builds the
# Debian package and checks that it holds exactly what the install puts there, names the
# runtime libraries as dependencies, and that the program unpacked from it starts too.
set -eu
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/plimbo-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Starts PROGRAM headless from an empty folder; its first frame must show the main menu, with
# adverts off.
starts() {
  mkdir -p "$work/run" && cd "$work/run"
  "$1" --headless --frames 20 --screenshot "$work/first.png" --data-dir "$work/data" 2>"$work/stderr" ||
    { cat "$work/stderr"; fail "$1 did not run"; }
  grep -q 'scene "Main_Page" loaded' "$work/stderr" || { cat "$work/stderr"; fail "$1 did not load the main menu"; }
  # The desktop edition shows no adverts: nothing is asked about them, no network starts.
  grep -q 'adverts are off in this edition' "$work/stderr" || { cat "$work/stderr"; fail "$1 starts with adverts on"; }
  if grep -q 'network' "$work/stderr"; then grep 'network' "$work/stderr"; fail "$1 contacted an ad network"; fi
  colours=$(python3 "$here/png-colours.py" "$work/first.png")
  [ "$colours" -gt 50 ] || fail "$1 drew a blank first frame ($colours colours)"
  echo "ok: $1 starts and draws the main menu ($colours colours)"
  cd - >/dev/null
}

# 1. make install under a prefix.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/plimbo share/plimbo/assets/scenes/build.json share/plimbo/assets/settings.json \
         share/applications/org.plimbo.icecream.desktop share/metainfo/org.plimbo.icecream.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.plimbo.icecream.svg; do
  [ -f "$work/prefix/$f" ] || fail "make install put no $f"
done
for s in 16 24 32 48 64 128 256 512; do
  icon=$work/prefix/share/icons/hicolor/${s}x${s}/apps/org.plimbo.icecream.png
  file "$icon" | grep -q "PNG image data, $s x $s," || fail "no $s px icon: $(file "$icon")"
done
if find "$work/prefix/share/plimbo" -name '*.md' | grep -q .; then fail "notes beside the art were installed"; fi
starts "$work/prefix/bin/plimbo"

# 2. The Debian package holds what an install into /usr puts there.
DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/dest" && find . -type f | sed 's|^\./|/|' | sort) >"$work/installed.txt"
(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/cpack/*.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./|/|' | sort >"$work/packaged.txt"
diff -u "$work/installed.txt" "$work/packaged.txt" || fail "the package's files differ from the install's"
echo "ok: the package holds the $(wc -l <"$work/packaged.txt") files of the install"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libstdc++6 fonts-comfortaa; do
  echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib: $depends"
done
echo "ok: the package depends on $depends"
dpkg-deb -x "$deb" "$work/unpacked"
starts "$work/unpacked/usr/bin/plimbo"
echo "package test passed"
