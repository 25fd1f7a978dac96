#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop window with a fitted stage (--scale fit) in a 1200 x 480 window: the stage stands
# in the middle 800 pixels. Clicks where the play page's and the instructions' buttons are drawn
# (the second one just inside its left edge, which a stretched reading would miss), then
# screenshots the level select into OUT/select.png.
#   fit_session.sh BINARY OUT
set -euo pipefail
bin=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
mkdir -p "$out"
work=$(mktemp -d)
trap 'tov_stop_display; rm -rf "$work"' EXIT
common=(--ads none --network online --settings "$work/settings.json")

cat >"$work/ref.script" <<SCRIPT
waitfor root label a2 20000
print play_btn
tap play_btn
waitfor root label a3
print next_btns
SCRIPT
"$bin" --headless --script "$work/ref.script" --data-dir "$work/ref-data" "${common[@]}" \
  >"$work/positions.txt"
# Stage x maps to window x + 200 (scale 1); y is the same.
point() {
  awk -v p="$1" -v dx="$2" '$1 == p {
      for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
      printf "%d %d\n", 200 + v["x"] + dx, v["y"] + v["h"] / 2 }' "$work/positions.txt"
}

tov_start_display
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy TOV_REPORT_SCREENS=1 TOV_REPORT_FIRST_FRAME=1 \
  TOV_SCREENSHOT_FILE="$work/shot.png" \
  "$bin" --data-dir "$work/data" "${common[@]}" --size 1200x480 --scale fit 2>"$out/game.log" &
TOV_GAME_PID=$!
tov_wait_line "$out/game.log" "^first frame shown" 60
wid=$(tov_window "$TOV_GAME_PID")
tov_wait_line "$out/game.log" "^screen a2$" 60
# shellcheck disable=SC2046
xdotool mousemove --window "$wid" $(point play_btn 110) click 1
tov_wait_line "$out/game.log" "^screen a3$" 30
# shellcheck disable=SC2046
xdotool mousemove --window "$wid" $(point next_btns 10) click 1
tov_wait_line "$out/game.log" "^screen a4$" 30
tov_stable_shot "$work/shot.png" "$out/select.png"
