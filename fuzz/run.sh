#!/usr/bin/env bash
# Runs one fuzz target for a while: fuzz/run.sh BUILD_DIR TARGET SECONDS [libFuzzer options]
# TARGET is scene, settings, prefs or replay. The seeds are the game's own files of that kind
# (and fuzz/corpus/TARGET); new inputs gather in BUILD_DIR/fuzz/TARGET/corpus and whatever
# fails is saved in BUILD_DIR/fuzz/TARGET/crashes, to be run again with
#   BUILD_DIR/TARGET_fuzz FILE
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$1 target=$2 seconds=$3
shift 3
base=$build/fuzz/$target
rm -rf "$base/seeds"
mkdir -p "$base/seeds" "$base/corpus" "$base/crashes"
case $target in
  scene) cp "$src"/assets/scenes/*.json "$src"/tests/fixtures/assets/scenes/*.json "$base/seeds/" 2>/dev/null || true ;;
  settings) cp "$src/assets/settings.json" "$base/seeds/" ;;
  replay) cp "$src"/tests/replays/*.replay "$base/seeds/" ;;
  prefs) ;;
  *) echo "run.sh: no fuzz target \"$target\"" >&2; exit 2 ;;
esac
if [ -d "$src/fuzz/corpus/$target" ]; then cp "$src/fuzz/corpus/$target"/* "$base/seeds/"; fi
cd "$src"
exec "$build/${target}_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$base/crashes/" "$@" "$base/corpus" "$base/seeds"
