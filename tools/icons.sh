#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the game's icon (packaging/icons/org.tovermill.exit.svg) into the PNGs that are kept
# in the tree: the desktop sizes of the icon theme, the window icon, and the browser build's
# home-screen icons (a maskable one with the door inside the safe circle). Run it after editing
# the SVG and commit the PNGs with it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
tov_need_packages librsvg2-bin
svg=packaging/icons/org.tovermill.exit.svg
site=hosts/web/site
render() { rsvg-convert --width "$2" --height "$2" "$1" --output "$3"; }

for n in 16 22 24 32 48 64 128 256 512; do
  render "$svg" "$n" "packaging/icons/org.tovermill.exit-$n.png"
done
cp "$svg" "$site/icon.svg"
render "$svg" 192 "$site/icon-192.png"
render "$svg" 512 "$site/icon-512.png"
# Maskable: no rounded tile, and the door drawn at 80% so any launcher mask keeps all of it.
maskable=$(mktemp --suffix=.svg)
trap 'rm -f "$maskable"' EXIT
sed -e 's| clip-path="url(#tile)"||' \
  -e 's|<g id="figure">|<g id="figure" transform="translate(51.2 51.2) scale(0.8)">|' "$svg" >"$maskable"
grep -q 'scale(0.8)' "$maskable" || { echo "icons.sh: no figure group in $svg" >&2; exit 1; }
render "$maskable" 512 "$site/icon-maskable-512.png"
