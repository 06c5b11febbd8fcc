#!/usr/bin/env bash
# End-to-end sweep: a session with one frequency-response sweep of the
# benchmark horn (a = 2.4 in, R = 24 in) from 12 GHz, run through the built
# programs with standard input from a file, the console to a file and the
# report to a file.  Each program runs a 1,000-row and a 1,000,000-row sweep
# three times; for each it prints the median wall time, the time per row and
# the largest peak resident set size of the three runs, then the time per
# row of the long sweep less the short one, which leaves out the start and
# the design table, and its ratio to the response-row benchmark of the same
# build, run right after the sweeps.
#
# The million rows step by 2^-20 GHz; the thousand rows by 1000 * 2^-20 GHz
# over the same band, the band that the response-row benchmark samples.
#
# Usage: benchmarks/sweep.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=3

# Stop values of the two sweeps: 12 + 999 * 1000 * 2^-20 and 12 + 999999 * 2^-20.
declare -A stop=([1000]=12.95272064208984375 [1000000]=12.95367336273193359375)
declare -A step=([1000]=0.00095367431640625 [1000000]=0.00000095367431640625)

session() {
  printf '%s\n' report.txt 2 12,20 10 1 0.1,0.1,0.1 2.4,24 \
    "12,${stop[$1]},${step[$1]}" 0,0,0 0,0 0,0,0 0,0
}

echo "cores: $(nproc)"
cd "$work"
for program in qeldor qeldor-single; do
  declare -A median=()
  for rows in 1000 1000000; do
    session "$rows" > input.txt
    times=() peak=0
    for ((run = 0; run < runs; ++run)); do
      start=$(date +%s%N)
      /usr/bin/time -f '%M' -o rss.txt "$build/$program" < input.txt > console.txt
      end=$(date +%s%N)
      times+=($((end - start)))
      read -r kib < rss.txt
      ((kib > peak)) && peak=$kib
      # Rows of the response table: the report lines that begin with a frequency.
      got=$(grep -c '^ *1[0-9]\.[0-9]\{4\}  ' report.txt || true)
      if [ "$got" -ne "$rows" ]; then
        echo "$program: $got rows in the report, not $rows" >&2
        exit 1
      fi
    done
    median[$rows]=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$((runs / 2 + 1))p")
    printf '%-14s %8d rows  %8.3f s  %8.2f us/row  peak RSS %6d KiB\n' "$program" "$rows" \
      "$(echo "${median[$rows]} / 10^9" | bc -l)" "$(echo "${median[$rows]} / 1000 / $rows" | bc -l)" \
      "$peak"
  done
  marginal=$(echo "(${median[1000000]} - ${median[1000]}) / 1000 / 999000" | bc -l)
  bench=$build/benchmarks/benchmarks${program#qeldor}
  row=$("$bench" --benchmark_filter='^BM_ResponseRow/product$' --benchmark_repetitions=5 \
          --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '/_median/ { print $3 / 1000 }')
  printf '%-14s marginal %.2f us/row; response-row benchmark %.2f us; ratio %.2f\n' \
    "$program" "$marginal" "$row" "$(echo "$marginal / $row" | bc -l)"
done
