#!/usr/bin/env bash
# Wall and CPU time of the default check of the 2 in by 10 in horn at 10 GHz
# on four cores under mpirun (the MPI build): the runs in the groups of
# processes the program plans from their estimates (the default), and every
# run split over all four processes in turn (--jobs 1); then the same check
# of the serial build with its runs forked side by side (--jobs 4), and
# whether the two builds give the same numbers.  Each line twice.
# Usage: benchmarks/fullwave_mpi.sh MPI_BUILD_DIR [BUILD_DIR], Open MPI
# unpacked by scripts/setup --mpi and run through scripts/mpirun (README);
# CORES=A-B picks the four cores (default 0-3).  CPU time counts every
# process; an MPI process waiting for the others spins, so it is about four
# times the wall time.
set -euo pipefail
mpi_program="${1:?usage: fullwave_mpi.sh MPI_BUILD_DIR [BUILD_DIR]}/qeldor-fullwave"
program="${2:-build}/qeldor-fullwave"
for p in "$mpi_program" "$program"; do
  [ -x "$p" ] || { echo "fullwave_mpi.sh: $p not built" >&2; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
four=${CORES:-0-3}
horn=(--freq 10 --aperture 2 --slant 10 --unit in --format json)

# Runs "$@" pinned to the four cores, its JSON to $out/$1.json; prints wall
# and CPU seconds.
timed() {
  local name=$1
  shift
  /usr/bin/time -f '%e %U %S' -o "$out/time" taskset -c "$four" "$@" > "$out/$name.json" 2> /dev/null
  read -r wall user sys < "$out/time"
  awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN { printf "%8.1f %8.1f", w, u + s }'
}
mpi=("$(dirname "$0")/../scripts/mpirun" -np 4 "$mpi_program" "${horn[@]}")
serial=("$program" "${horn[@]}")

printf '%-52s %8s %8s\n' "default check, 2 x 10 in, 4 cores" "wall s" "CPU s"
for k in 1 2; do
  printf '%-52s %s\n' "mpirun -np 4, groups planned" "$(timed groups "${mpi[@]}")"
done
for k in 1 2; do
  printf '%-52s %s\n' "mpirun -np 4, --jobs 1 (each run on all four)" "$(timed split "${mpi[@]}" --jobs 1)"
done
for k in 1 2; do
  printf '%-52s %s\n' "serial build, forked, --jobs 4" "$(timed forked "${serial[@]}" --jobs 4)"
done
python3 - "$out" <<'PY'
import json, sys
def numbers(name):
    j = json.load(open(f"{sys.argv[1]}/{name}.json"))
    return j["rows"]
same = numbers("groups") == numbers("split") == numbers("forked")
print("the rows of the three checks are", "the same" if same else "NOT the same")
PY
