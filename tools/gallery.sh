#!/usr/bin/env bash
# Renders the README gallery of rooms 1 and 2 from the game itself: plays the walkthrough headless and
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

# Room 2: the three walls at the start and the end, one close-up of each shape before and after,
# every clue, the tile swap at its start and solved, the wheel, the door.
rules2='0|label a1$|room2-wall1-start
3|m6 label a2$|room2-tiles-start
3|m6_1 label a3|room2-tiles-solved
4|label a2$|room2-wall2-start
2|m2 label a2$|room2-clue-scene2
5|m22 label a2$|room2-shutter-before
5|m22 label a3|room2-passage-open
6|label a3$|room2-wall3-start
6|m29 label a2$|room2-item-scene-before
6|m29_1 label a3|room2-item-scene-after
11|m32_1 label a3|room2-clue-scene32
19|m20_1 label a3|room2-clue-scene20
22|IN_WIN_PAN label a5|room2-clue-window5
28|m15_1 label a5|room2-clue-scene15
30|in_2 label a3|room2-clue-window2
31|m11_1 label a3|room2-clue-scene11
33|m30_1 label a5|room2-clue-scene30
35|in_1 label a3|room2-clue-window1
36|m26_1 label a3|room2-clue-scene26
7|m31_1 label a2$|room2-opener-dials-before
7|m31_1 label a4|room2-opener-dials-after
8|m4_1 label a5|room2-clue-scene4
12|m14_1 label a2$|room2-order-buttons
16|in_3 label a3|room2-window3
17|m7_1 label a5|room2-clue-scene7
24|m17_1 label a3|room2-item-then-dials
24|m17_1 label a5|room2-clue-scene17
29|m5 label a2$|room2-open-order-before
29|m5_1 label a3|room2-open-order-after
34|m3_1 label a2$|room2-sixteen-buttons
38|in_4 label a3|room2-window4-wheel-order
32|DownBtn$|room2-wall2-end
37|DownBtn$|room2-wall1-end
39|label a3$|room2-wall3-end
39|m33_1 label a2$|room2-wheel
40|door label a3|room2-door-open'
awk -v rules="$rules2" -v out="$out" '
  BEGIN { n = split(rules, r, "\n"); for (i = 1; i <= n; i++) { split(r[i], f, "|"); st[i] = f[1]; pat[i] = f[2]; name[i] = f[3]; } step = 0 }
  /^# [0-9]+\./ { step = substr($2, 1, length($2) - 1) + 0 }
  { print; for (i = 1; i <= n; i++) if (!done[i] && st[i] == step && $0 ~ pat[i] && $0 !~ /^#/) { print "wait 50"; print "screenshot " out "/" name[i] ".png"; done[i] = 1 } }
  /^waitfor .*m33_1.a1 frame/ && !wheel { print "screenshot " out "/room2-wheel-turning.png"; wheel = 1 }
' "$root/tests/scripts/level2/walkthrough_no_ads.script" > "$work/gallery2.script"
"$bin" --headless --script "$work/gallery2.script" --data-dir "$work/data2" --ads none >/dev/null
echo "gallery written to docs/screens/"
