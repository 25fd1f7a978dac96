#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game in release mode and makes its Debian package with cpack:
# build/package/tovermill-exit_VERSION_ARCH.deb. Install it with
#   sudo apt install ./build/package/tovermill-exit_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
tov_need_packages "${TOV_BUILD_PACKAGES[@]}" dpkg-dev
# The same build tools/play.sh makes, so a played tree packages without building again.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOV_TESTS=OFF -DTOV_BENCH=OFF \
  >/dev/null
ninja -C build/release tovermill tov_man
cpack --config build/release/CPackConfig.cmake -B build/package
rm -rf build/package/_CPack_Packages
ls -l build/package/*.deb
