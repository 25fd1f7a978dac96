#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build's icons: the same picture as the desktop's, and every PNG the manifest
# lists exists at the size the manifest says, with the sizes phones ask for (192 and 512,
# and a maskable one for round and squircle home-screen masks).
#   web_icons.sh SOURCE_DIR
set -euo pipefail
SRC=$1
source "$SRC/tests/install/lib.sh"
site="$SRC/hosts/web/site"
cmp -s "$SRC/packaging/icons/org.tovermill.exit.svg" "$site/icon.svg" ||
  tov_fail "hosts/web/site/icon.svg is not the game's icon (run tools/icons.sh)"
seen=""
while IFS= read -r line; do
  src=$(sed -n 's/.*"src": *"\([^"]*\)".*/\1/p' <<<"$line")
  sizes=$(sed -n 's/.*"sizes": *"\([0-9]*\)x\([0-9]*\)".*/\1 \2/p' <<<"$line")
  purpose=$(sed -n 's/.*"purpose": *"\([^"]*\)".*/\1/p' <<<"$line")
  [ -n "$src" ] && [ -n "$sizes" ] || tov_fail "cannot read the icon entry: $line"
  [ -f "$site/$src" ] || tov_fail "the manifest lists $src, which is not in the site"
  got=$(tov_png_size "$site/$src")
  [ "$got" = "$sizes" ] || tov_fail "$src is $got, the manifest says $sizes"
  seen+="${sizes%% *}:${purpose:-any} "
done < <(grep '"image/png"' "$site/manifest.webmanifest")
for want in 192:any 512:any 512:maskable; do
  [[ " $seen" == *" $want "* ]] || tov_fail "the manifest has no ${want%%:*} px ${want#*:} PNG ($seen)"
done
grep -q '"src": *"icon.svg"' "$site/manifest.webmanifest" || tov_fail "the manifest lost the SVG"
echo "web icons ok: $seen"
