#!/usr/bin/env bash
# Peak resident size of both programs on hostile inputs, against a plain
# design session: one input line of 100 MB (as the report name, and as
# blanks and as values around an answer), and a frequency sweep of
# 1,000,000 rows.  Memory must stay flat: the reader keeps no line and the
# tables are written row by row.  Not a test: it prints the figures, from
# GNU time (Debian package `time`).
#
# Usage: benchmarks/memory.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
if [ ! -x /usr/bin/time ]; then
  echo "memory: /usr/bin/time is missing (apt-get install time)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

MB100=100000000
design='10,30\n3\n1\n0.1,0.3,0.1\n2,10\n8,12,1\n0,0\n0,0,0\n0,0\n'

printf "r.txt\n2\n$design" > plain
{ head -c $MB100 /dev/zero | tr '\0' n; printf "\n2\n$design"; } > long-name
{ printf 'r.txt\n'; head -c $MB100 /dev/zero | tr '\0' ' '; printf "2\n$design"; } > long-blanks
{ printf 'r.txt\n2'; (yes ',2' || true) | head -n $((MB100 / 2)) | tr -d '\n'; printf "\n$design"; } > long-values
# 8 to 12 GHz by 4e-6 GHz: (12 - 8) / 4e-6 + 1.4 gives 1,000,001 rows.
printf 'r.txt\n2\n10,30\n3\n1\n0.2,0.2,1\n2,10\n8,12,0.000004\n0,0\n0,0,0\n0,0\n' > sweep

printf '%-14s %-44s %10s %9s %7s\n' program input "peak KiB" seconds status
for program in qeldor qeldor-single; do
  for input in plain long-name long-blanks long-values sweep; do
    case $input in
      plain) what="a design session" ;;
      long-name) what="a 100 MB line as the report name" ;;
      long-blanks) what="100 MB of blanks before an answer" ;;
      long-values) what="a 100 MB line of 50,000,000 values" ;;
      sweep) what="a frequency sweep of 1,000,001 rows" ;;
    esac
    status=0
    /usr/bin/time -f '%M %e' -o measured "$build/$program" < "$input" > console 2> errors || status=$?
    read -r kib seconds < <(tail -n 1 measured)
    printf '%-14s %-44s %10s %9s %7s\n' "$program" "$what" "$kib" "$seconds" "$status"
    rm -f r.txt nnnn*
  done
done
