#!/usr/bin/env bash
# Renders the README gallery of room 1 from the game itself: plays the walkthrough headless and
# takes screenshots at chosen moments into docs/screens/ (800 x 480).
#   tools/gallery.sh [BINARY]    (default: builds build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-}
if [ -z "$bin" ]; then
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOV_TESTS=OFF \
    -DTOV_BENCH=OFF >/dev/null
  ninja -C "$root/build/release" tovermill >/dev/null
  bin=$root/build/release/tovermill
fi
out=$root/docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each rule: step number, the pattern of the line after which to shoot, the picture's name.
# Only the first line matching within the step is used.
rules='0|label a1$|room1-wall1-start
1|RightBtn$|room1-wall2-start
1|label a3$|room1-wall3-start
2|m17 label a2$|room1-item-scene-before
2|m17_1 label a3|room1-item-scene-after
3|m6_1 label a3|room1-clue-scene6
4|m22_1 label a2$|room1-puzzle-opener-dials
8|in_2 label a3|room1-clue-window2
30|m30_1 label a2$|room1-switches
37|m23_1 label a2$|room1-keypad
38|label a1$|room1-wall1-end
38|m13 label a2$|room1-door-before
38|door label a3|room1-door-after
38|expect StartGameMc.MainGameMc1 label FinalPage|level-complete'

awk -v rules="$rules" -v out="$out" '
  BEGIN { n = split(rules, r, "\n"); for (i = 1; i <= n; i++) { split(r[i], f, "|"); st[i] = f[1]; pat[i] = f[2]; name[i] = f[3]; } step = 0 }
  /^# [0-9]+\./ { step = substr($2, 1, length($2) - 1) + 0 }
  { print; for (i = 1; i <= n; i++) if (!done[i] && st[i] == step && $0 ~ pat[i] && $0 !~ /^#/) { print "screenshot " out "/" name[i] ".png"; done[i] = 1 } }
' "$root/tests/scripts/level1/walkthrough.script" > "$work/gallery.script"

"$bin" --headless --script "$work/gallery.script" --data-dir "$work/data" --ads none >/dev/null
echo "gallery written to docs/screens/"
