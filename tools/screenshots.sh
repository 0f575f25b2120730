#!/usr/bin/env bash
# Renders every scene of the build list at the phone sizes we check by eye, into out/screens,
# then plays a visit of the decoration scene for each of the six products (made at its
# station, decorated, a sticker, a photo, three bites), with a shot at each stage.
#   tools/screenshots.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
root=$(pwd)
out=out/screens
mkdir -p "$out"
scenes=$(python3 -c 'import json; print(" ".join(json.load(open("assets/scenes/build.json"))["scenes"]))')
for scene in $scenes; do
  for size in 1080x1920 1080x2400 1536x2048; do
    "$build/plimbo" --headless --scene "$scene" --size "$size" --seconds 1.5 \
      --data-dir "$out/data" --screenshot "$out/${scene}_${size}.png" 2>/dev/null
  done
done
# Decoration visits: Decoration_pN_SIZE_{plain,grid,toppings,sticker,eat}.png; the photos
# they take land under out/screens/data/Pictures/Tovari.
for n in 1 2 3 4 5 6; do
  for size in 1080x1920 1080x2400 1536x2048; do
    visit="$out/visit_p${n}_${size}.replay"
    python3 tools/screens/decoration_visit.py "$n" "$size" "$root/$out/Decoration_p${n}_${size}" > "$visit"
    "$build/plimbo" --headless --assets "$root/assets" --scene Selction --size "$size" --data-dir "$out/data" \
      --replay "$visit" >/dev/null 2>&1 || { echo "visit of product $n at $size failed: $visit"; exit 1; }
  done
done
echo "screenshots in $out"
