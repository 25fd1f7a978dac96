#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the README gallery of the three rooms from the game itself: plays each room's walkthrough
# headless and takes screenshots at chosen moments into docs/screens/ (1600 x 960): every wall at
# the start and at the end, each close-up shape before and after, and every clue.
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
out=${GALLERY_OUT:-$root/docs/screens}  # GALLERY_OUT=DIR writes elsewhere, for a look first
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
L=StartGameMc.MainGameMc1

# play_with_shots ROOM RULES: room ROOM's walkthrough with its rules' actions after the lines
# they match, played headless at 1600 x 960.
play_with_shots() {
  awk -v rules="$2" -v out="$out" '
  BEGIN {
    n = split(rules, r, "\n")
    for (i = 1; i <= n; i++) { split(r[i], f, "|"); st[i] = f[1]; pat[i] = f[2]; act[i] = f[3] }
    step = 0
  }
  /^# [0-9]+\./ { step = substr($2, 1, length($2) - 1) + 0 }
  {
    print
    for (i = 1; i <= n; i++) {
      if (done[i] || (st[i] != "*" && st[i] != step) || $0 !~ pat[i]) continue
      if ($0 ~ /^#/ && pat[i] !~ /^\^#/) continue
      m = split(act[i], a, ";")
      for (j = 1; j <= m; j++) {
        c = a[j]; sub(/^ +/, "", c)
        if (c ~ /^shot /) print "screenshot " out "/" substr(c, 6) ".png"; else print c
      }
      done[i] = 1
    }
  }
' "$root/rooms/room$1/walkthrough.script" > "$work/gallery$1.script"
  "$bin" --headless --script "$work/gallery$1.script" --data-dir "$work/data$1" --ads none \
    --size 1600x960 >/dev/null
}

# Each rule: step number ("*" for any), the pattern of the line after which to act, and what to
# do there (commands separated by ";", "shot NAME" takes a screenshot). Each rule acts once, on
# the first line it matches in its step; a pattern that starts with "^#" may match the step's
# comment line.
rules="0|root label a3\$|shot shell-instructions
0|MainGameMc1 label PLAYPAGE|shot level-start
0|MainGameMc1 label a1\$|shot room1-wall1-start;tap $L.HOME_BTN;shot level-home-menu;tap $L.HomeMc.hmeNoBtn;expect $L.HomeMc hidden;key space down;shot room1-wall1-reveal;key space up;tap $L.Clip1.m1;tap $L.Clip1.m1.m1_1.clickmc;tap $L.Clip1.m1.m1_1.c1;wait 150;shot room1-not-yet;wait 1200;tap $L.DownBtn;tap $L.DownBtn
1|RightBtn\$|shot room1-wall2-start
1|MainGameMc1 label a3\$|shot room1-wall3-start
8|IN_WIN_PAN label a2\$|shot room1-window2-before
8|in_2 label a3|shot room1-window2-after
11|IN_WIN_PAN label a3\$|shot room1-window3
31|m34 label a4|wait 200;shot room1-wall2-lamp-lit
36|IN_WIN_PAN label a1\$|shot room1-window1
37|DownBtn\$|wait 300;shot room1-wall2-end;tap $L.RightBtn;shot room1-wall3-end;tap $L.LeftBtn
38|MainGameMc1 label a1\$|shot room1-wall1-end
38|expect $L label FinalPage|shot level-complete"
# Every close-up: as it opens, its puzzle view (when it has an opener), and its last rest.
for n in $(seq 1 33); do
  rules+="
*|\\.m$n label a2\$|shot room1-m$n-before
*|\\.m${n}_1 label a2\$|shot room1-m$n-puzzle"
  [ "$n" = 24 ] || rules+="
*|\\.m${n}_1 label a[34]|shot room1-m$n-after"
done
# After the lock's own picture: the door opening on its wall.
rules+="
38|m13_1 label a3|wait 450;shot room1-door-opening"

play_with_shots 1 "$rules"

# Room 3. Each rule: step number, pattern, picture name, and which match within the step (1 when
# left out).
rules3='0|MainGameMc3 label a1$|room3-wall1-start
1|m2 label a2$|room3-clue-plaque
1|MainGameMc3 label a2$|room3-wall2-start
1|m7 label a2$|room3-clue-note
1|m1_1 label a2$|room3-switches-before
1|m1_1 label a4|room3-switches-after
2|MainGameMc3 label a3$|room3-wall3-start
2|m17_1.clue visible|room3-clue-turns
3|m11_1.clickmc$|room3-turn-before
3|m11_1 label a4|room3-turn-after
5|m10_1 label a5|room3-item-chain
6|in_1 label a3|room3-window-press
7|MainGameMc3 label a4$|room3-wall4-start
8|ColourMc frame 2|room3-clue-colour-board
9|m9_1 label a2$|room3-colour-switches
10|IN_WIN_PAN label a2|room3-clue-window-catalogue
11|m23_1 label a3|room3-clue-glow
12|MainGameMc3 label a3$|room3-fan-before
12|m18_1.clickmc$|room3-glow-before
12|m18_1.c3$|room3-glow-answer
12|FanMc label a3|room3-fan-after
13|m15_1 label a3|room3-clue-fuse-box
13|m16_1 label a3|room3-clue-urn
13|DownBtn$|room3-wall4-end|2
13|DownBtn$|room3-wall3-end|4
14|m6_1 label a3|room3-clue-cage
14|obj21_0 hidden|room3-wall1-end
15|MainGameMc3 label a2$|room3-wall2-end
15|door label a3|room3-door-after'

awk -v rules="$rules3" -v out="$out" '
  BEGIN { n = split(rules, r, "\n"); for (i = 1; i <= n; i++) { k = split(r[i], f, "|"); st[i] = f[1]; pat[i] = f[2]; name[i] = f[3]; nth[i] = k > 3 ? f[4] : 1; } step = 0 }
  /^# [0-9]+\./ { step = substr($2, 1, length($2) - 1) + 0 }
  { print; for (i = 1; i <= n; i++) if (!done[i] && st[i] == step && $0 ~ pat[i] && $0 !~ /^#/ && ++seen[i] == nth[i]) { print "screenshot " out "/" name[i] ".png"; done[i] = 1
      if (name[i] == "room3-wall1-start") { print "key space down"; print "screenshot " out "/room3-wall1-reveal.png"; print "key space up" } } }
' "$root/rooms/room3/walkthrough.script" > "$work/gallery3.script"

"$bin" --headless --script "$work/gallery3.script" --data-dir "$work/data3" --ads none \
  --size 1600x960 >/dev/null

# Room 2 the same way: the three walls at the start and the end, every close-up as it opens, in
# its puzzle view and at its last rest, every clue, the tile swap, the wheel and the door.
L2=StartGameMc.MainGameMc2
rules2="0|MainGameMc2 label a1\$|shot room2-wall1-start;key space down;shot room2-wall1-reveal;key space up
4|MainGameMc2 label a2\$|shot room2-wall2-start
5|m22 label a3|shot room2-passage-open
6|MainGameMc2 label a3\$|shot room2-wall3-start
16|in_3 label a3|shot room2-window3
22|IN_WIN_PAN label a5\$|shot room2-window5
30|in_2 label a3|shot room2-window2
32|DownBtn\$|wait 300;shot room2-wall2-end
35|in_1 label a3|shot room2-window1
37|DownBtn\$|wait 300;shot room2-wall1-end
38|in_4 label a3|shot room2-window4
39|MainGameMc2 label a3\$|shot room2-wall3-end
39|m33_1.a1 frame|shot room2-wheel-turning
40|door label a3|shot room2-door-open"
for n in $(seq 1 33); do
  rules2+="
*|\\.m$n label a2\$|shot room2-m$n-before
*|\\.m${n}_1 label a2\$|shot room2-m$n-puzzle
*|\\.m${n}_1 label a[345]|shot room2-m$n-after"
done
# The two-stage scenes: between their stages, and at their end.
for n in 7 17; do
  rules2+="
*|\\.m${n}_1 label a3|shot room2-m$n-between
*|\\.m${n}_1 label a5|shot room2-m$n-after"
done
play_with_shots 2 "$rules2"
# The hint's page opened at a player's step, as the browser shows it (where Chromium is installed).
if command -v chromium >/dev/null; then
  pages=$(cd "$(dirname "$bin")" && pwd)/pages
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=800,960 \
    --screenshot="$out/walkthrough-at-step.png" "file://$pages/walkthrough-2.html#step-14" \
    >/dev/null 2>&1 || echo "no screenshot of the walkthrough page" >&2
fi
echo "gallery written to $out/"
