#!/usr/bin/env bash
# qeldor-pattern before and after, in one run on one machine: builds
# qeldor-pattern of an earlier commit in a temporary folder beside the
# present build, then times the same two commands with both, each the
# median wall time of three runs:
#
#   analyse of a horn of 20 wavelengths (10 GHz, a = 23.6057 in, R = 300 in);
#   design of 10 values of S, 0.05 to 0.5, for 2.65 degrees at 10 dB in the
#   E plane, horns of about 20 wavelengths.
#
# The present program runs with --phase quadratic, the only phase of the
# earlier one, and the script compares the numbers of both: the analysed
# horn's beamwidths and the design's table-horn beamwidths to 0.001 degree
# and exact-horn apertures to 0.0001 in.
#
# Usage: benchmarks/pattern_speed.sh [COMMIT] [BUILD_DIR]   (defaults: 69e37b3, build)
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-69e37b3}
build=$(cd "${2:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=3

git archive "$commit" | tar -x -C "$work"
cmake -S "$work" -B "$work/build" > /dev/null
cmake --build "$work/build" -j "$(nproc)" --target qeldor-pattern > /dev/null
cmake --build "$build" -j "$(nproc)" --target qeldor-pattern > /dev/null
before=$work/build/qeldor-pattern
after=$build/qeldor-pattern

analyse=(analyse --freq 10 --aperture 23.6057 --slant 300 --format csv)
design=(design --freq 10 --beamwidth 2.65 --level 10 --plane E --s 0.05:0.5:0.05)

# Median wall time in seconds of $runs runs of "$@", output to $work/out.
median() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$@" > "$work/out"
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

ta_before=$(median "$before" "${analyse[@]}"); cp "$work/out" "$work/analyse.before"
ta_after=$(median "$after" "${analyse[@]}" --phase quadratic); cp "$work/out" "$work/analyse.after"
td_before=$(median "$before" "${design[@]}"); cp "$work/out" "$work/design.before"
td_after=$(median "$after" "${design[@]}" --phase quadratic --format csv); cp "$work/out" "$work/design.after"

printf '%-44s %10s %10s %8s\n' "command (median of $runs runs)" "before s" "after s" "speed-up"
printf '%-44s %10.3f %10.3f %7.1fx\n' "analyse, a = 20 wavelengths" "$ta_before" "$ta_after" \
  "$(echo "$ta_before / $ta_after" | bc -l)"
printf '%-44s %10.3f %10.3f %7.1fx\n' "design, 10 values of S, a about 20 wavelengths" "$td_before" "$td_after" \
  "$(echo "$td_before / $td_after" | bc -l)"

python3 - "$work" <<'PY'
import csv, sys
work = sys.argv[1]
def rows(path):
    with open(path) as f:
        return list(csv.DictReader(f))
worst = 0.0
before, after = rows(f"{work}/analyse.before")[0], rows(f"{work}/analyse.after")[0]
for name in ("bw_e_3db_pattern_deg", "bw_h_3db_pattern_deg", "bw_e_10db_pattern_deg", "bw_h_10db_pattern_deg"):
    worst = max(worst, abs(float(before[name]) - float(after[name])))
# The earlier design table: the table horns' beamwidths ("true E", "true H")
# in its first part, the exact horns' apertures in its second.
lines = open(f"{work}/design.before").read().split("\n")
table, exact, part = [], [], None
for line in lines:
    if line.startswith("Table model horn"):
        part = table
    elif line.startswith("Exact horn"):
        part = exact
    elif part is not None and line.strip() and line.split()[0][0].isdigit():
        part.append(line.split())
aperture = 0.0
for old, new, horn in zip(table, rows(f"{work}/design.after"), exact):
    worst = max(worst, abs(float(old[6]) - float(new["qeldor_bw_e_deg"])),
                abs(float(old[7]) - float(new["qeldor_bw_h_deg"])))
    aperture = max(aperture, abs(float(horn[1]) - float(new["exact_a_in"])))
print(f"largest beamwidth difference {worst:.4f} deg, largest exact-aperture difference {aperture:.4f} in")
sys.exit(0 if worst <= 0.001 and aperture <= 0.0001 else 1)
PY
