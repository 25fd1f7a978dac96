#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test. Options:
#   --sanitize   build and run under AddressSanitizer and UndefinedBehaviorSanitizer (build/asan)
#   --fuzz SECS  build the fuzz targets with clang and run each for SECS seconds on its corpus
# The plain run also builds the browser version and tests it in Chromium (tools/web.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
mode=plain fuzz_secs=0
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) mode=asan ;;
    --fuzz) mode=fuzz; fuzz_secs="${2:?--fuzz needs seconds}"; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
tov_need_packages "${TOV_BUILD_PACKAGES[@]}" "${TOV_TEST_PACKAGES[@]}"
jobs=$(nproc)

case "$mode" in
  plain)
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    ninja -C build/test
    ctest --test-dir build/test --output-on-failure -j "$jobs"
    # The browser build in Chromium (screenshots land in build/web/screenshots).
    tools/web.sh test
    ;;
  asan)
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOV_SANITIZE=ON -DTOV_BENCH=OFF >/dev/null
    ninja -C build/asan
    export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build/asan --output-on-failure -j "$jobs"
    ;;
  fuzz)
    tov_need_packages clang libclang-rt-14-dev
    CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOV_FUZZ=ON \
      -DTOV_TESTS=OFF -DTOV_BENCH=OFF -DTOV_DESKTOP=OFF >/dev/null
    ninja -C build/fuzz fuzz_targets
    status=0
    for f in build/fuzz/tests/fuzz/*_fuzz; do
      name=$(basename "$f" _fuzz)
      corpus=tests/fuzz/corpus/$name
      work=$(mktemp -d)
      [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
      echo "fuzzing $name for ${fuzz_secs}s"
      if ! "$f" -max_total_time="$fuzz_secs" -print_final_stats=0 "$work" >"$work.log" 2>&1; then
        echo "fuzz target $name found a crash:" >&2
        tail -40 "$work.log" >&2
        status=1
      fi
      rm -rf "$work" "$work.log"
    done
    exit $status
    ;;
esac
