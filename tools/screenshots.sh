#!/usr/bin/env bash
# Renders every scene of the build list at the phone and tablet sizes and the window shapes we
# check by eye, into out/screens, then plays each product at its station (base choice, the
# station as it opens, left alone and finished) and a visit of the decoration scene for each of the
# six products (made at its station, decorated, a sticker, a photo, three bites), with a shot
# at each stage.
#   tools/screenshots.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
root=$(pwd)
out=out/screens
mkdir -p "$out"
scenes=$(python3 -c 'import json; print(" ".join(json.load(open("assets/scenes/build.json"))["scenes"]))')
for scene in $scenes; do
  for size in 1080x1920 1080x2400 1536x2048 960x540 800x800 1200x300 360x1000; do
    "$build/plimbo" --headless --scene "$scene" --size "$size" --seconds 1.5 \
      --data-dir "$out/data" --screenshot "$out/${scene}_${size}.png" 2>/dev/null
  done
done
# Station visits: Station_pN_SIZE_{base,start,idle,done}.png, the base choice with a card
# chosen, the station as it opens, left alone (the hand) and finished (its Next).
for n in 1 2 3 4 5 6; do
  for size in 1080x1920 1080x2400 1536x2048 960x540; do
    data="$out/station-data"
    rm -rf "$data" && mkdir -p "$data" && printf '{"agreedprivacy": 1, "SlushProduct6": 1}\n' > "$data/prefs.json"
    visit="$out/station_p${n}_${size}.replay"
    python3 tools/screens/station_visit.py "$n" "$root/$out/Station_p${n}_${size}" > "$visit"
    "$build/plimbo" --headless --assets "$root/assets" --scene Selction --size "$size" --data-dir "$data" \
      --replay "$visit" >/dev/null 2>&1 || echo "station visit of product $n at $size stopped early: $visit"
  done
done
# Decoration visits at every shape: Decoration_pN_SIZE_{plain,grid,locked,toppings,stickers,
# sticker,flash,eat}.png; the photos they take land under out/screens/visit-N-SIZE/Pictures/Tovari
# (each the picture area alone). The slush card opens after a video: its unlock is stored first.
for n in 1 2 3 4 5 6; do
  for size in 1080x1920 1080x2400 1536x2048 960x540 800x800 1200x300 360x1000; do
    visit="$out/visit_p${n}_${size}.replay"
    data="$out/visit-$n-$size"
    rm -rf "$data" && mkdir -p "$data" && echo '{"SlushProduct6": 1}' > "$data/prefs.json"
    python3 tools/screens/decoration_visit.py "$n" "$size" "$root/$out/Decoration_p${n}_${size}" > "$visit"
    PLIMBO_ADS=pending "$build/plimbo" --headless --assets "$root/assets" --scene Selction --size "$size" \
      --data-dir "$data" --replay "$visit" >/dev/null 2>&1 || echo "visit of product $n at $size stopped early: $visit"
  done
done
# The main menu's panels: the grown-ups' question at a first start, the rating panel with
# three stars, and the locked slush card.
for size in 1080x1920 1536x2048; do
  rm -rf "$out/panels-data"
  printf '%s\n' "wait 0.2" "shot $out/Consent_${size}.png" "tap Canvas/PrivacyMenu/Panel/Agree" "wait 0.5" \
    "tap Canvas/Rate" "tap Canvas/rateus/Panel/Stars/3" "wait 0.5" "shot $out/Rating_${size}.png" \
    "tap Canvas/rateus/Panel/NotNow" "tap Canvas/Play" "wait 1.5" "shot $out/Locked_${size}.png" > "$out/panels.replay"
  PLIMBO_ADS=pending "$build/plimbo" --headless --size "$size" --data-dir "$out/panels-data" \
    --replay "$out/panels.replay" 2>/dev/null
done
echo "screenshots in $out"
# The adverts over the menu and a station, an interstitial and a rewarded video, at both sizes.
PLIMBO_AD_SHOTS="$out" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$build/plimbo_tests" --gtest_filter='AdScreen.TheShippedAdverts*' >/dev/null && echo "adverts in $out"
