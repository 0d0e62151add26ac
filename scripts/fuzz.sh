#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang into build/fuzz (or
# $ORLAVO_BUILD_DIR/fuzz) and runs them all at once, each for the given
# number of seconds (default 10):
#
#     scripts/fuzz.sh            # the short run the test command makes
#     scripts/fuzz.sh 3600       # an hour each
#
# The seed corpora in fuzz/corpus are only read; inputs found on the way go
# to build/fuzz/corpus/<target>, or under $ORLAVO_FUZZ_CORPUS to keep them.
# A finding stops its target, leaves its input as build/fuzz/findings/<target>/crash-*
# (rerun it with: build/fuzz/fuzz_<target> <that file>), and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORLAVO_BUILD_DIR:-$root/build}/fuzz
seconds=${1:-10}
cxx=${ORLAVO_FUZZ_CXX:-clang++-14}
targets=(speech_tags help_outline internet_shortcut stored_values snapshot bookmarks)

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${#targets[@]}" >/dev/null

pids=()
for t in "${targets[@]}"; do
  corpus=${ORLAVO_FUZZ_CORPUS:-$build/corpus}/$t
  mkdir -p "$corpus" "$build/findings/$t"
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$t/" "$corpus" "$root/fuzz/corpus/$t" \
      >"$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  corpus=${ORLAVO_FUZZ_CORPUS:-$build/corpus}/$t
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz_$t.log")
    echo "fuzz_$t: ${runs:-?} runs in ${seconds} s, corpus $(find "$corpus" -type f | wc -l) files, no finding"
  else
    echo "fuzz_$t: FOUND A FAULT, see $build/fuzz_$t.log and $build/findings/$t/" >&2
    tail -n 30 "$build/fuzz_$t.log" >&2
    status=1
  fi
done
exit $status
