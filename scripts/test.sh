#!/usr/bin/env bash
# The test command: installs what is missing, builds everything and runs every test.
#   0. every source formatted as .clang-format says;
#   1. core tests again under AddressSanitizer and UndefinedBehaviorSanitizer (build/sanitize), and
#      the flow and GUI tests under both too (build/sanitize-qt);
#   2. every fuzz target for 20 seconds, built with clang (build/fuzz);
#   3. the product build, its Debian package and a check of what the package holds (build);
#   4. all tests of the product build through CTest (build).
# Every build turns compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

echo "== formatting"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKELVO_BUILD_GUI=OFF -DKELVO_BUILD_BENCH=OFF -DKELVO_SANITIZE=ON -DKELVO_WERROR=ON >/dev/null
cmake --build build/sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize -L core --output-on-failure -j"$jobs" --timeout 300

echo "== flow and GUI tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# Our flows and widget code are instrumented; the web engine and Qt are not.
cmake -S . -B build/sanitize-qt -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKELVO_BUILD_BENCH=OFF -DKELVO_SANITIZE=ON -DKELVO_WERROR=ON >/dev/null
cmake --build build/sanitize-qt --target flow_tests gui_tests
# Under the sanitizers the simulator takes about a minute to compress its gzip bomb, longer than a
# flow test waits for a run to end; the core's download test meets the bomb under them instead.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize-qt -L flow -E '^DemoMarketFaults/.*/gzipbomb$' \
  --output-on-failure -j"$jobs" --timeout 300
# Leaks are not looked for here: the web engine keeps what it allocated until the process ends.
# Nor are sized deletes: the engine's own code frees some objects with a size of a base class
# (uninstrumented, it still goes through the sanitizer's allocator); the core and flow stages keep
# that check for our code.
ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize-qt -L gui --output-on-failure -j"$jobs" --timeout 600

echo "== fuzz targets, 20 seconds each"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVO_BUILD_GUI=OFF -DKELVO_BUILD_BENCH=OFF -DKELVO_FUZZ=ON -DKELVO_WERROR=ON >/dev/null
fuzzers=$(ninja -C build/fuzz -t targets all | sed -n 's/^\(fuzz_[a-z_]*\): .*/\1/p' | sort -u)
cmake --build build/fuzz --target $fuzzers
for fuzzer in build/fuzz/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  corpus="build/fuzz/corpus/$(basename "$fuzzer")"
  mkdir -p "$corpus"
  "$fuzzer" -max_total_time=20 -print_final_stats=0 "$corpus" 2>&1 | tail -n 2
done

echo "== product build and its Debian package"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_WERROR=ON >/dev/null
bash scripts/build.sh
bash scripts/package.sh

echo "== all tests"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600
