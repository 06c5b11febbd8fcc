#!/usr/bin/env bash
# Wall and CPU time of qeldor-fullwave with its runs side by side: the
# default check of the 2 in by 10 in horn at 10 GHz on one pinned core
# (--jobs 1) and on four (--jobs 4); one designed row of a one-wavelength
# horn (30 degrees at 3 dB in the E plane, S = 0.2) and of a two-wavelength
# one (15 degrees, S = 0.2) on four cores, beside the CPU time of three
# default checks of the horn designed; a 5-row S sweep on four cores.
# Usage: benchmarks/fullwave_design.sh [BUILD_DIR]; CORE=N picks the single
# core (default 0), CORES=A-B the four (default 0-3).  CPU time includes the
# runs' processes.  A design's runs share one pool of --jobs processes.
# Measured with CORE=4 CORES=0-3 while other checks ran on the other cores,
# at a load average of 4 to 9 (wall, CPU s): check 34.3, 34.1 and on 4
# cores 11.0, 41.4; the 1-wavelength row 4.4, 13.7 (its check 11.3 on one
# core); the 2-wavelength row 17.9, 56.9 (its check 49.2); five rows 42.2,
# 163.5.
set -euo pipefail
build=${1:-build}
program="$build/qeldor-fullwave"
[ -x "$program" ] || { echo "fullwave_design.sh: $program not built" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
one=${CORE:-0}
four=${CORES:-0-3}

# Runs "$@" pinned to the cores $1; prints wall and CPU seconds.
timed() {
  local cores=$1
  shift
  /usr/bin/time -f '%e %U %S' -o "$out/time" taskset -c "$cores" "$program" "$@" > "$out/stdout" 2> /dev/null
  read -r wall user sys < "$out/time"
  awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN { printf "%8.1f %8.1f", w, u + s }'
}

printf '%-44s %8s %8s\n' "" "wall s" "CPU s"
printf '%-44s %s\n' "default check, 2 x 10 in, 1 core, --jobs 1" \
  "$(timed "$one" --freq 10 --aperture 2 --slant 10 --unit in --jobs 1)"
printf '%-44s %s\n' "default check, 2 x 10 in, 4 cores, --jobs 4" \
  "$(timed "$four" --freq 10 --aperture 2 --slant 10 --unit in --jobs 4)"

for target in "30 1-wavelength" "15 2-wavelength"; do
  read -r beamwidth name <<< "$target"
  printf '%-44s %s\n' "designed row, $name, 4 cores" \
    "$(timed "$four" design --freq 10 --beamwidth "$beamwidth" --level 3 --plane e --s 0.2 --unit in --jobs 4 \
      --format json)"
  read -r a r < <(python3 -c '
import json, sys
row = json.load(open(sys.argv[1]))["rows"][0]
print(row["aperture_radius_in"], row["slant_radius_in"])' "$out/stdout")
  printf '%-44s %s\n' "  its default check, 1 core (x 3 = budget)" \
    "$(timed "$one" --freq 10 --aperture "$a" --slant "$r" --unit in --jobs 1)"
done

printf '%-44s %s\n' "5-row S sweep 0.1 to 0.5, 4 cores" \
  "$(timed "$four" design --freq 10 --beamwidth 30 --level 3 --plane e --s 0.1:0.5:0.1 --unit in --jobs 4)"
