#!/usr/bin/env bash
# What the dish adds to a full-wave check: the wall time of one check on one
# core with a paraboloid (the feed figures) and with the same paraboloid as a
# dish (the dish figures of every run and the aperture model's), then with the
# dish plot as well, which samples the finest run's far field.
# Usage: benchmarks/fullwave_dish.sh [BUILD_DIR] [RESOLUTIONS] (CORE=N picks the core, default 0;
# REPEAT=N the runs of each, default 3).
set -euo pipefail
build=${1:-build}
resolutions=${2:-"18,24,30"}
program="$build/qeldor-fullwave"
[ -x "$program" ] || { echo "fullwave_dish.sh: $program not built" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# name, frequency, aperture radius, slant radius, dish diameter (inches)
horns=(
  "small-1-wavelength 10 1.18 3.54 24"
  "readme-2-in-by-10-in 10 2 10 48"
  "large-2.5-wavelengths 10 2.95 14.75 60"
)

# The least wall time of REPEAT runs (default 3), against the load of a shared machine.
seconds() {
  local best=""
  for _ in $(seq "${REPEAT:-3}"); do
    /usr/bin/time -f '%e' -o "$out/time" taskset -c "${CORE:-0}" "$program" "$@" --resolution "$resolutions" \
      --jobs 1 --format json > /dev/null 2> /dev/null
    best=$(python3 -c "import sys; print(min(float(x) for x in sys.argv[1:] if x))" $best "$(cat "$out/time")")
  done
  echo "$best"
}

printf '%-24s %12s %12s %10s %14s %10s\n' horn "feed s" "dish s" "added" "dish+plot s" "added"
for h in "${horns[@]}"; do
  read -r name f a r d <<< "$h"
  base=(--freq "$f" --aperture "$a" --slant "$r" --f-over-d 0.4)
  feed=$(seconds "${base[@]}")
  dish=$(seconds "${base[@]}" --dish-diameter "$d" --receiver-temperature 50)
  plot=$(seconds "${base[@]}" --dish-diameter "$d" --receiver-temperature 50 --dish-svg "$out/dish.svg")
  python3 -c "import sys; f,d,p=map(float,sys.argv[2:]); print(f'{sys.argv[1]:<24} {f:12.1f} {d:12.1f} '
f'{100*(d/f-1):9.1f}% {p:14.1f} {100*(p/f-1):9.1f}%')" "$name" "$feed" "$dish" "$plot"
done
