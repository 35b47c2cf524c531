#!/usr/bin/env bash
# Long fuzz runs: each fuzz target (or only those named as arguments, e.g. fuzz_sale_properties)
# for 1,000,000 runs or one hour, whichever ends first, with a 512 MB memory limit and 5 seconds
# per input. Built with clang in build/fuzz as the test command builds them; corpora are kept in
# build/fuzz/corpus. Prints each target's runs, time and findings; exits non-zero on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${FUZZ_RUNS:-1000000}
seconds=${FUZZ_SECONDS:-3600}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVO_BUILD_GUI=OFF -DKELVO_BUILD_BENCH=OFF -DKELVO_FUZZ=ON >/dev/null
fuzzers=${*:-$(ninja -C build/fuzz -t targets all | sed -n 's/^\(fuzz_[a-z_]*\): .*/\1/p' | sort -u)}
cmake --build build/fuzz --target $fuzzers

status=0
for name in $fuzzers; do
  fuzzer="build/fuzz/bin/$name"
  corpus="build/fuzz/corpus/$name"
  findings="build/fuzz/findings/$name"
  mkdir -p "$corpus" "$findings"
  log="build/fuzz/$name.log"
  start=$(date +%s)
  result=0
  "$fuzzer" -runs="$runs" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=5 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || result=$?
  elapsed=$(( $(date +%s) - start ))
  done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  found=$(find "$findings" -type f | wc -l)
  echo "$name: ${done_runs:-?} runs in ${elapsed} s, exit $result, findings $found"
  if [ "$result" -ne 0 ] || [ "$found" -ne 0 ]; then
    tail -n 20 "$log"
    status=1
  fi
done
exit $status
