#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop window end to end: starts the real binary under a virtual X server, clicks
# through the loader, the play page and the instructions to the level select, screenshots it,
# presses Escape, screenshots the exit dialog and clicks Yes. Leaves in OUT what
# tests/hosts/desktop_test.cpp checks: the screenshots, the same screens rendered headless as
# references (ref_*.png), the positions of the buttons, the sound played (audio.raw, mono
# 32-bit floats) and the exit status.
#   window_session.sh BINARY OUT
set -euo pipefail
bin=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
mkdir -p "$out"
work=$(mktemp -d)
trap 'tov_stop_display; rm -rf "$work"' EXIT
common=(--ads none --network online --settings "$work/settings.json")

# The reference: the same walk headless, with the positions of everything clicked.
cat >"$work/ref.script" <<SCRIPT
waitfor root label a2 20000
print play_btn
tap play_btn
waitfor root label a3
print next_btns
tap next_btns
waitfor root label a4
wait 300
print L1
print L2
print L3
screenshot $out/ref_level_select.png
key back
wait 300
expect ext_level visible
print ext_level.exYes
print ext_level.exNo
screenshot $out/ref_exit_dialog.png
SCRIPT
"$bin" --headless --script "$work/ref.script" --data-dir "$work/ref-data" "${common[@]}" \
  >"$out/positions.txt"

tov_start_display
# Sound goes to a file (SDL's disk driver), so the test can hear the buttons.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/audio.raw" \
  TOV_REPORT_SCREENS=1 TOV_REPORT_FIRST_FRAME=1 TOV_SCREENSHOT_FILE="$work/shot.png" \
  "$bin" --data-dir "$work/data" "${common[@]}" 2>"$out/game.log" &
TOV_GAME_PID=$!
# SDL may make its window again for the renderer: look for it once a frame is shown.
tov_wait_line "$out/game.log" "^first frame shown" 60
wid=$(tov_window "$TOV_GAME_PID")

tov_to_level_select "$wid" "$out/game.log" "$out/positions.txt"
tov_stable_shot "$work/shot.png" "$out/level_select.png"

xdotool windowfocus --sync "$wid" key Escape
tov_stable_shot "$work/shot.png" "$out/exit_dialog.png" "$out/level_select.png"

tov_click "$wid" "$out/positions.txt" ext_level.exYes
status=none
for _ in $(seq 600); do
  if ! kill -0 "$TOV_GAME_PID" 2>/dev/null; then
    set +e
    wait "$TOV_GAME_PID"
    status=$?
    set -e
    break
  fi
  sleep 0.05
done
TOV_GAME_PID=
echo "$status" >"$out/exit_status"
