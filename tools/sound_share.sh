#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The sounds' share of the browser download. The game makes its sounds at start-up, so what it
# downloads for them is code: the synthesis and the mute switch compiled for the browser (their
# object files, an upper bound of what they add to tovermill.wasm) and the page's audio script.
# Sizes are gzip -9, file by file, as a web server would send them.
#   tools/sound_share.sh [BUILD_DIR]    (default build/web; tools/web.sh measure runs it)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/web}"
site="$build/site"
[ -f "$site/tovermill.wasm" ] || { echo "no browser build in $build: run tools/web.sh build" >&2; exit 1; }
gz() { gzip -9c "$1" | wc -c; }

total=0
# Each file once: not its pre-compressed copies.
while IFS= read -r -d '' f; do total=$((total + $(gz "$f"))); done \
  < <(find "$site" -type f ! -name '*.gz' ! -name '*.br' -print0)
code=0
for o in game_sounds sound_switch; do
  obj=$(find "$build" -name "$o.cpp.o" | head -n 1)
  [ -n "$obj" ] || { echo "no $o object under $build" >&2; exit 1; }
  code=$((code + $(gz "$obj")))
done
script=$(sed -n '/^  \/\/ --- sound:/,/^  \/\/ --- app:/p' "$site/app.js" | gzip -9c | wc -c)
sounds=$((code + script))
awk -v t="$total" -v c="$code" -v s="$script" -v a="$sounds" 'BEGIN {
  printf "browser site, every file compressed: %d bytes (%.0f KB; aim under 600 KB)\n", t, t / 1024
  printf "sounds: %d bytes compressed, %.1f%% of it (synthesis code at most %d, page audio script %d; no sound files)\n", a, 100 * a / t, c, s
}'
