#!/usr/bin/env bash
# Runs one fuzz target for a while: fuzz/run.sh BUILD_DIR TARGET SECONDS [libFuzzer options]
# TARGET is scene, settings, prefs, replay, strips (the SVG strip planner) or cache (the
# picture cache folder's reader). The seeds are the game's own files of that kind
# (and fuzz/corpus/TARGET); new inputs gather in BUILD_DIR/fuzz/TARGET/corpus and whatever
# fails is saved in BUILD_DIR/fuzz/TARGET/crashes, to be run again with
#   BUILD_DIR/TARGET_fuzz FILE
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$1 target=$2 seconds=$3
shift 3
base=$build/fuzz/$target
rm -rf "$base/seeds"
# FUZZ_FRESH=1 (the short runs of the test suite): start from the seeds alone, every time alike.
if [ "${FUZZ_FRESH:-}" = 1 ]; then rm -rf "$base/corpus"; fi
mkdir -p "$base/seeds" "$base/corpus" "$base/crashes"
case $target in
  scene) cp "$src"/assets/scenes/*.json "$src"/tests/fixtures/assets/scenes/*.json "$base/seeds/" 2>/dev/null || true ;;
  settings) cp "$src/assets/settings.json" "$base/seeds/" ;;
  replay) cp "$src"/tests/replays/*.replay "$base/seeds/" ;;
  prefs | cache) ;;
  strips)
    # Each shipped picture, after the two bytes that choose the size it is asked at.
    for f in "$src"/assets/sprites/*.svg; do { printf '\x80\xff'; cat "$f"; } > "$base/seeds/$(basename "$f")"; done ;;
  *) echo "run.sh: no fuzz target \"$target\"" >&2; exit 2 ;;
esac
if [ -d "$src/fuzz/corpus/$target" ]; then cp "$src/fuzz/corpus/$target"/* "$base/seeds/"; fi
# A dictionary: the words of this kind of file (for scenes and settings, every quoted word of
# the shipped files, so new fields and components are in it), and numbers at the edges.
dict=$base/words.dict
{
  for n in 0 -1 1e400 -1e400 1e38 99999999999 2147483648 -2147483649 0.000001 1e-400 inf nan NaN; do echo "\"$n\""; done
  case $target in
    scene) grep -ho '"[A-Za-z_0-9 ./-]*"' "$src"/assets/scenes/*.json | sort -u | sed 's/"/\\"/g; s/.*/"&"/' ;;
    settings) grep -ho '"[A-Za-z_0-9 ./:-]*"' "$src/assets/settings.json" | sort -u | sed 's/"/\\"/g; s/.*/"&"/' ;;
    prefs) printf '"{"\n"}"\n":"\n","\n"\\""\n' ;;
    strips) for w in '<svg ' '</svg>' '<g ' '</g>' '<path ' '<rect ' '<circle ' '<ellipse ' '<line ' '<polygon ' '<polyline ' \
                   'width=' 'height=' 'viewBox=' 'transform=' 'matrix(' 'translate(' 'scale(' 'rotate(' 'skewX(' 'd=' 'points=' \
                   'stroke-width=' 'style=' 'fill=' '/>' '<!--' '-->'; do printf '"%s"\n' "$(printf '%s' "$w" | sed 's/"/\\"/g')"; done ;;
    replay) for w in wait tap press move release drag to over shot quit expect scene shown hidden log '#'; do echo "\"$w \""; done ;;
  esac
} > "$dict"
cd "$src"
exec "$build/${target}_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -dict="$dict" -artifact_prefix="$base/crashes/" "$@" "$base/corpus" "$base/seeds"
