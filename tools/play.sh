#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game and opens its window. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
tov_need_packages "${TOV_BUILD_PACKAGES[@]}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOV_TESTS=OFF -DTOV_BENCH=OFF >/dev/null
ninja -C build/release tovermill >/dev/null
exec build/release/tovermill "$@"
