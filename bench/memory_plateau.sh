#!/bin/sh
# Resident memory of the game over a long monkey play: after 1, 5 and 15 minutes (and every
# minute on the way) of play by the game's clock. A bounded program levels off.
#   bench/memory_plateau.sh [BUILD] [MINUTES]     (default: build, 15)
set -e
build=${1:-build}
minutes=${2:-15}
PLIMBO_MONKEY_MINUTES=$minutes SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$build/plimbo_bench" --benchmark_filter='^MonkeyMemoryOverTime/' --benchmark_counters_tabular=true
