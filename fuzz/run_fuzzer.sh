#!/usr/bin/env bash
# Runs one fuzz target for a bounded time from a fresh copy of its seed
# corpus, so that the repository's corpus is never rewritten:
#   run_fuzzer.sh FUZZER SEED_CORPUS WORK_FOLDER SECONDS [INPUT_SECONDS]
# libFuzzer's own status fails the run on a crash, a sanitizer report, a
# leak, an input slower than INPUT_SECONDS (10 unless given) or one that
# takes more than 512 MB; the input that did it is left in
# WORK_FOLDER/artifacts/.  The target runs in WORK_FOLDER/files/, where any
# file it writes lands.
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 seconds=$4 input_seconds=${5:-10}

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts" "$work/files"
cp "$seeds"/* "$work/corpus/"
fuzzer=$(realpath "$fuzzer") work=$(realpath "$work")
cd "$work/files"
exec "$fuzzer" -max_total_time="$seconds" -timeout="$input_seconds" -rss_limit_mb=512 -detect_leaks=1 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus"
