#!/usr/bin/env bash
# What the cut file adds to a full-wave check: the CPU seconds (user and
# system, one process: --jobs 1) of the same check without --cut, with the
# default cuts (0:90:45 every degree, which the finest run takes from its
# pattern's own grid) and with a 0.3-degree step (off that grid: the far
# field computed again at every angle), each the least of REPEAT runs
# (default 3), the three taken in turn.  Usage:
# benchmarks/fullwave_cut.sh [BUILD_DIR]; CORE=N picks the core.
set -euo pipefail
build=${1:-build}
program="$build/qeldor-fullwave"
[ -x "$program" ] || { echo "fullwave_cut.sh: $program not built" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# name, frequencies, aperture radius, slant radius (inches): default runs
checks=(
  "small-1-wavelength 10 1.18 3.54"
  "small-band-201 9.5:10.5:0.005 1.18 3.54"
  "readme-2-in-by-10-in 10 2 10"
  "readme-band-21 9.5:10.5:0.05 2 10"
)

seconds() {  # CPU seconds of one run of the command
  /usr/bin/time -f '%U %S' -o "$out/time" taskset -c "${CORE:-0}" "$@" --jobs 1 --format csv > /dev/null 2>&1
  awk '{ print $1 + $2 }' "$out/time"
}

least() { printf '%s\n' "$@" | sort -g | head -1; }

printf '%-24s %10s %10s %8s %12s %8s\n' check "plain s" "--cut s" "added" "step 0.3 s" "added"
for c in "${checks[@]}"; do
  read -r name f a r <<< "$c"
  cmd=("$program" --freq "$f" --aperture "$a" --slant "$r" --unit in)
  plain=() cut=() fine=()
  for _ in $(seq "${REPEAT:-3}"); do
    plain+=("$(seconds "${cmd[@]}")")
    cut+=("$(seconds "${cmd[@]}" --cut "$out/feed.cut")")
    fine+=("$(seconds "${cmd[@]}" --cut "$out/feed.cut" --cut-theta-step 0.3)")
  done
  awk -v n="$name" -v p="$(least "${plain[@]}")" -v c="$(least "${cut[@]}")" -v f="$(least "${fine[@]}")" \
    'BEGIN { printf "%-24s %10.2f %10.2f %7.1f%% %12.2f %7.1f%%\n", n, p, c, 100 * (c - p) / p, f, 100 * (f - p) / p }'
done
