#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes sure the Debian packages a command needs are installed. Sourced by play.sh and test.sh.
# As root it installs what is missing; otherwise it prints the exact apt-get line and stops.
tov_need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null \
      || { echo "apt-get install failed for: ${missing[*]}" >&2; return 1; }
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

TOV_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config libcairo2-dev libsdl2-dev
  nlohmann-json3-dev fonts-dejavu-core)
TOV_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils)
# The install tests: the menu entry's and the metadata's validators, and the Debian package
# tools and checker.
TOV_TEST_PACKAGES+=(desktop-file-utils appstream dpkg-dev lintian)

# The release build of the game that players start (as tools/play.sh builds it); prints its path.
tov_release_binary() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOV_TESTS=OFF \
    -DTOV_BENCH=OFF >/dev/null
  ninja -C "$root/build/release" tovermill >/dev/null
  echo "$root/build/release/tovermill"
}
