#!/usr/bin/env bash
# Renders every scene of the build list at the phone and tablet sizes and the window shapes we
# check by eye, into out/screens.
#   tools/screenshots.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
out=out/screens
mkdir -p "$out"
scenes=$(python3 -c 'import json; print(" ".join(json.load(open("assets/scenes/build.json"))["scenes"]))')
for scene in $scenes; do
  for size in 1080x1920 1080x2400 1536x2048 960x540 800x800 1200x300 360x1000; do
    "$build/plimbo" --headless --scene "$scene" --size "$size" --seconds 1.5 \
      --data-dir "$out/data" --screenshot "$out/${scene}_${size}.png" 2>/dev/null
  done
done
echo "screenshots in $out"
