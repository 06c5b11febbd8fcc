#!/usr/bin/env bash
# The full-wave tolerance table's time against its horn's check: the default
# check of a horn, then the same with --tolerance (every dimension, 1 + 2 x 4
# checks), each on one core and on JOBS cores side by side; the ratio is the
# table's cost in checks, at most 2 x (1 + 4) by its design.  The aperture
# model's table is timed by pattern_benchmarks (BM_ToleranceTableOfTheFeed).
# Usage: benchmarks/fullwave_tolerance.sh [BUILD_DIR] [JOBS]
set -euo pipefail
build=${1:-build}
jobs=${2:-4}
program="$build/qeldor-fullwave"
[ -x "$program" ] || { echo "fullwave_tolerance.sh: $program not built" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# name, then the horn's options
horns=(
  "20-GHz-feed|--freq 20 --aperture 7.5471 --slant 18.9992 --feed-radius 5.020 --wall 1.499 --unit mm --f-over-d 0.4"
  "small-1-wavelength|--freq 10 --aperture 1.18 --slant 3.54 --unit in"
)

seconds() {
  /usr/bin/time -f '%e' -o "$out/time" "$@" > /dev/null 2> /dev/null
  cat "$out/time"
}

printf '%-20s %6s %10s %12s %8s\n' horn jobs "check s" "table s" checks
for h in "${horns[@]}"; do
  name=${h%%|*}
  read -r -a options <<< "${h#*|}"
  for j in 1 "$jobs"; do
    check=$(seconds "$program" "${options[@]}" --jobs "$j")
    table=$(seconds "$program" "${options[@]}" --jobs "$j" --tolerance 0.01)
    printf '%-20s %6s %10.1f %12.1f %8.1f\n' "$name" "$j" "$check" "$table" \
      "$(awk -v a="$table" -v b="$check" 'BEGIN { print a / b }')"
  done
done
