#!/usr/bin/env bash
# qeldor-fullwave of the MPI build under mpirun against the serial build:
# the same rows to the last digit (jq reads both documents; the run times,
# the version and the command line, which names the other program, left
# out), the plan of the runs and every run's progress
# said for the processes given, and an end within TIMEOUT seconds, so that a
# run that hangs fails instead of stalling.
# Usage: mpi_test.sh CASE PROCESSES SERIAL_PROGRAM MPI_PROGRAM MPIRUN
#   groups  four runs of a check in groups of the processes
#   split   one run split over all of them
#   jobs1   four runs one after another, each split over all (--jobs 1,
#           where processes that held no part of a monitor once hung)
#   design  a designed row, its checks' runs in the groups
set -euo pipefail
case_name=$1 processes=$2 serial=$3 mpi=$4 mpirun=$5
TIMEOUT=${TIMEOUT:-120}
horn=(--freq 10 --aperture 1.18 --slant 3.54 --unit in --format json)
case "$case_name" in
  groups) args=("${horn[@]}" --resolution 12,16 --shifts 2) runs=4
          plan="fullwave: 4 runs in [0-9]+ groups of MPI processes \([0-9, ]+\), the last to end in about [0-9]+ s" ;;
  split) args=("${horn[@]}" --resolution 16 --shifts 1) runs=1
         plan="fullwave: 1 run split over all $processes MPI processes, to end in about [0-9]+ s" ;;
  jobs1) args=("${horn[@]}" --resolution 12,16 --shifts 2 --jobs 1) runs=4
         plan="fullwave: 4 runs one after another, each split over all $processes MPI processes,"
         plan+=" the last to end in about [0-9]+ s" ;;
  design) args=(design --freq 10 --beamwidth 30 --level 3 --plane e --s 0.2 --resolution 12,16 --unit in
                --format json) runs=0 plan="" ;;
  *) echo "mpi_test.sh: unknown case $case_name" >&2; exit 2 ;;
esac
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$serial" "${args[@]}" > "$out/serial.json" 2> "$out/serial.err"
start=$(date +%s%N)
if ! timeout -k 5 "$TIMEOUT" "$mpirun" -np "$processes" "$mpi" "${args[@]}" > "$out/mpi.json" 2> "$out/mpi.err"; then
  echo "mpi_test.sh: $case_name on $processes processes failed or took more than $TIMEOUT s:" >&2
  cat "$out/mpi.err" >&2
  exit 1
fi
echo "$case_name on $processes processes: $((($(date +%s%N) - start) / 1000000)) ms"

numbers() { jq -S 'del(.. | .seconds?) | del(.version, .command_line)' "$1"; }
if ! diff <(numbers "$out/serial.json") <(numbers "$out/mpi.json") > "$out/diff"; then
  echo "mpi_test.sh: the numbers differ from the serial build's:" >&2
  head -40 "$out/diff" >&2
  exit 1
fi
fail=0
if [ "$case_name" != design ]; then
  grep -Eq "on one core, about [0-9]+ s on the $processes MPI processes$" "$out/mpi.err" ||
    { echo "mpi_test.sh: no estimate for the $processes processes" >&2; fail=1; }
  grep -Eqx "$plan" "$out/mpi.err" || { echo "mpi_test.sh: no plan line like: $plan" >&2; fail=1; }
  done_lines=$(grep -Ec "^fullwave: [0-9]+ cells per wavelength, shift [-+][0-9.]+ cell done" "$out/mpi.err" || true)
  [ "$done_lines" -eq "$runs" ] ||
    { echo "mpi_test.sh: $done_lines of the $runs runs said they were done" >&2; fail=1; }
else
  grep -q "^fullwave design: [0-9]* runs, .* MPI processes* in " "$out/mpi.err" ||
    { echo "mpi_test.sh: no line on the design's runs" >&2; fail=1; }
fi
[ "$fail" -eq 0 ] || { cat "$out/mpi.err" >&2; exit 1; }
