#!/usr/bin/env bash
# Time and peak memory of qeldor-fullwave per horn and resolution, one run at
# a time on one core (the solver is single-threaded): wall seconds of the
# whole program, of the FDTD run alone, the grid, and the peak resident size
# from /usr/bin/time.  Usage: benchmarks/fullwave.sh [BUILD_DIR] [RESOLUTIONS]
# (CORE=N picks the core, default 0); then the default check of each horn.
set -euo pipefail
build=${1:-build}
resolutions=${2:-"18 24 36 48"}
program="$build/qeldor-fullwave"
[ -x "$program" ] || { echo "fullwave.sh: $program not built" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# name, frequency, aperture radius, slant radius (inches)
horns=(
  "small-1-wavelength 10 1.18 3.54"
  "readme-2-in-by-10-in 10 2 10"
  "2-wavelengths-S-0.2 10 2.36 11.8"
  "large-2.5-wavelengths 10 2.95 14.75"
)

printf '%-24s %6s %14s %10s %10s %10s\n' horn cells/λ grid "total s" "FDTD s" "peak MB"
for h in "${horns[@]}"; do
  read -r name f a r <<< "$h"
  for n in $resolutions; do
    /usr/bin/time -f '%e %M' -o "$out/time" taskset -c "${CORE:-0}" \
      "$program" --freq "$f" --aperture "$a" --slant "$r" --resolution "$n" --shifts 1 --format json \
      > "$out/json" 2> /dev/null
    read -r wall kb < "$out/time"
    python3 - "$out/json" "$name" "$wall" "$kb" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
r = j["runs"][0][0]  # the first horn's first run
print(f'{sys.argv[2]:<24} {r["cells_per_wavelength"]:6.1f} {r["cells_r"]:>6} x {r["cells_z"]:<5} '
      f'{float(sys.argv[3]):10.1f} {r["seconds"]:10.1f} {int(sys.argv[4]) / 1024:10.1f}')
PY
  done
done

# The default check of each horn (every resolution and shift of the program's
# defaults): wall seconds and peak resident size of the whole program.
printf '\n%-24s %10s %10s\n' "horn, default check" "total s" "peak MB"
for h in "${horns[@]}"; do
  read -r name f a r <<< "$h"
  /usr/bin/time -f '%e %M' -o "$out/time" taskset -c "${CORE:-0}" "$program" --freq "$f" --aperture "$a" --slant "$r" \
    > /dev/null 2> /dev/null
  read -r wall kb < "$out/time"
  printf '%-24s %10.1f %10.1f\n' "$name" "$wall" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')"
done
