#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Record and replay: plays a short session in the real window with --record (through the
# shell into room 1, a new game, a turn to the next wall), closes the window, then replays the
# recorded script headless. Leaves in OUT what tests/hosts/desktop_test.cpp compares: the window's
# last screen (window_end.png) and the replay's (replay_end.png), the state the window
# recorded at the end (in session.script) and the replay's `state` line (replay.out).
#   record_session.sh BINARY OUT
set -euo pipefail
bin=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
mkdir -p "$out"
work=$(mktemp -d)
trap 'tov_stop_display; rm -rf "$work"' EXIT
common=(--ads none --network online --settings "$work/settings.json")
level=StartGameMc.MainGameMc1

# Where the buttons are, from a headless walk along the same way.
tov_room1_walk >"$work/where.script"
"$bin" --headless --script "$work/where.script" --data-dir "$work/where-data" "${common[@]}" \
  >"$out/positions.txt"

tov_start_display
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy TOV_REPORT_SCREENS=1 TOV_REPORT_FIRST_FRAME=1 \
  TOV_SCREENSHOT_FILE="$work/shot.png" TOV_EXIT_SCREENSHOT="$out/window_end.png" \
  "$bin" --record "$out/session.script" --data-dir "$work/data" "${common[@]}" \
  2>"$out/game.log" &
TOV_GAME_PID=$!
# SDL may make its window again for the renderer: look for it once a frame is shown.
tov_wait_line "$out/game.log" "^first frame shown" 60
wid=$(tov_window "$TOV_GAME_PID")
tov_to_level_select "$wid" "$out/game.log" "$out/positions.txt"
tov_click "$wid" "$out/positions.txt" L1
tov_wait_line "$out/game.log" "^screen a5$" 30
# The level's start page comes after the loading overlay: wait until the window settles.
tov_stable_shot "$work/shot.png" "$work/start_page.png"
tov_click "$wid" "$out/positions.txt" "$level.Play_level"
sleep 0.5
tov_click "$wid" "$out/positions.txt" "$level.RightBtn"
sleep 1
# Closing the window ends the session (SDL turns the signal into a quit).
kill -TERM "$TOV_GAME_PID"
set +e
wait "$TOV_GAME_PID"
echo $? >"$out/exit_status"
set -e
TOV_GAME_PID=

cp "$out/session.script" "$work/replay.script"
printf 'state\nscreenshot %s\n' "$out/replay_end.png" >>"$work/replay.script"
"$bin" --headless --script "$work/replay.script" --data-dir "$work/replay-data" "${common[@]}" \
  >"$out/replay.out"
