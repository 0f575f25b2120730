#!/bin/sh
# Checks the eating view's and the photo's frame limits from the benchmark's medians:
#   the frame with 10000 bites costs at most twice the untouched one;
#   the frame that captures a photo costs at most twice a normal frame.
# The shipped decoration scene's eating view is checked too when the scene has one.
# Usage: bench/decoration_limits.sh [BUILD_DIR]   (run by hand, like `make bench`)
set -eu
build=${1:-build}
out=$("$build/plimbo_bench" --benchmark_filter='EatingFrame|PhotoFrame' --benchmark_format=csv 2>/dev/null || true)
median() { printf '%s\n' "$out" | awk -F, -v n="\"$1_median\"" '$1 == n { print $3 }'; }
for name in EatingFrame/0/repeats:5 EatingFrame/10000/repeats:5 ShippedEatingFrame/0/repeats:5 ShippedEatingFrame/10000/repeats:5 PhotoFrame/0/iterations:30/repeats:5 PhotoFrame/1/iterations:30/repeats:5; do
  printf '%s\n' "$out" | awk -F, -v p="\"$name" 'index($1, p) == 1 && ($1 ~ /_min"$/ || $1 ~ /_median"$/ || $1 ~ /_max"$/) { printf "%-50s %8.2f ms\n", $1, $3 }'
done
check() {
  awk -v a="$1" -v b="$2" -v what="$3" 'BEGIN { r = a / b; printf "%s: %.2f times (limit 2)\n", what, r; exit !(r <= 2) }'
}
ok=0
check "$(median EatingFrame/10000/repeats:5)" "$(median EatingFrame/0/repeats:5)" "10000 bites against none" || ok=1
shipped=$(median ShippedEatingFrame/10000/repeats:5)
if [ -n "$shipped" ]; then
  check "$shipped" "$(median ShippedEatingFrame/0/repeats:5)" "shipped scene, 10000 bites against none" || ok=1
fi
check "$(median PhotoFrame/1/iterations:30/repeats:5)" "$(median PhotoFrame/0/iterations:30/repeats:5)" "photo frame against a normal one" || ok=1
exit $ok
