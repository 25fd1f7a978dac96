#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds tov_bench in Release and runs it: one runtime tick of a busy tree, a full redraw of a
# room-like screen at 800x480 and 1920x1080 beside the fill floor, an idle frame, and the real
# screens at both sizes (room 1: a frame of a drag over the wall, the wall and an open close-up
# drawn whole, a screen's first frame; room 2: a frame of a tile sliding and of the wheel
# turning), each beside the fill floor of its size and its goal. Each benchmark runs five times; the summary at the end takes the best run of each (the least
# disturbed by other work on the machine). Extra arguments go to tov_bench
# (e.g. --benchmark_filter=Redraw).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
tov_need_packages "${TOV_BUILD_PACKAGES[@]}" libbenchmark-dev libgtest-dev
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOV_TESTS=OFF -DTOV_DESKTOP=OFF \
  -DTOV_BENCH=ON >/dev/null
ninja -C build/bench -j "${TOV_JOBS:-4}" tov_bench
build/bench/bench/tov_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_counters_tabular=true "$@"
