#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy with the project's check list (.clang-tidy) over the game's sources; prints
# every finding and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
tov_need_packages "${TOV_BUILD_PACKAGES[@]}" clang-tidy
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
out=$(run-clang-tidy -p build/test -quiet "$PWD/(runtime|render|packages|art|hosts/(common|headless|desktop))/" 2>/dev/null || true)
if grep -E "(warning|error):" <<<"$out"; then exit 1; fi
echo "clang-tidy: clean"
