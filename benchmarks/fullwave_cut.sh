#!/usr/bin/env bash
# What the cut file adds to a full-wave check: the wall seconds of the same
# check without and with --cut (the default cuts, 0:90:45 every degree, and
# a fine 0.1-degree step), one core, each the best of REPEAT runs (default
# 3).  Usage: benchmarks/fullwave_cut.sh [BUILD_DIR]; CORE=N picks the core.
set -euo pipefail
build=${1:-build}
program="$build/qeldor-fullwave"
[ -x "$program" ] || { echo "fullwave_cut.sh: $program not built" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# name, band, aperture radius, slant radius (inches), resolutions
checks=(
  "small-1-wavelength 10 1.18 3.54 18,24,30"
  "small-band-201 9.5:10.5:0.005 1.18 3.54 18,24,30"
  "readme-2-in-by-10-in 10 2 10 18,24,30"
  "readme-band-21 9.5:10.5:0.05 2 10 18,24,30"
)

best() {  # the least wall time of REPEAT runs of the command
  local least=""
  for _ in $(seq "${REPEAT:-3}"); do
    /usr/bin/time -f '%e' -o "$out/time" taskset -c "${CORE:-0}" "$@" --jobs 1 --format csv > /dev/null 2>&1
    local t
    t=$(cat "$out/time")
    if [ -z "$least" ] || awk "BEGIN { exit !($t < $least) }"; then least=$t; fi
  done
  echo "$least"
}

printf '%-24s %10s %10s %8s %12s %8s\n' check "plain s" "--cut s" "added" "step 0.1 s" "added"
for c in "${checks[@]}"; do
  read -r name f a r res <<< "$c"
  cmd=("$program" --freq "$f" --aperture "$a" --slant "$r" --resolution "$res" --unit in)
  plain=$(best "${cmd[@]}")
  cut=$(best "${cmd[@]}" --cut "$out/feed.cut")
  fine=$(best "${cmd[@]}" --cut "$out/feed.cut" --cut-theta-step 0.1)
  awk -v n="$name" -v p="$plain" -v c="$cut" -v f="$fine" \
    'BEGIN { printf "%-24s %10.2f %10.2f %7.1f%% %12.2f %7.1f%%\n", n, p, c, 100 * (c - p) / p, f, 100 * (f - p) / p }'
done
