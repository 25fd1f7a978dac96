#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How the desktop game can end without its own quit: it plays into room 1 in the real window
# (a new game, a turn to the next wall), then gets a hang-up signal (and in later runs SIGQUIT,
# SIGUSR2, SIGALRM, and SIGPIPE followed by SIGTERM), and last the X server itself goes away;
# during the first, a second game starts on the same data folder. Leaves in OUT what
# tests/hosts/desktop_test.cpp checks: each run's exit
# status (hup_status, display_status, second_status), log and data folder (hup-data,
# display-data), the second game's window title (second_title), and the room-1 record a
# headless walk along the same way saves (ref.out).
#   ending_session.sh BINARY OUT
set -euo pipefail
bin=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
mkdir -p "$out"
work=$(mktemp -d)
trap 'tov_stop_display; rm -rf "$work"' EXIT
common=(--ads none --network online --settings "$work/settings.json")
level=StartGameMc.MainGameMc1

# Where the buttons are, and what a deactivation saves after the same taps.
{ tov_room1_walk; cat <<SCRIPT; } >"$work/where.script"
tap $level.RightBtn
wait 1000
deactivate
store Tovermill_Exit-01
SCRIPT
"$bin" --headless --script "$work/where.script" --data-dir "$work/where-data" "${common[@]}" \
  >"$work/where.out"
grep -v '^{' "$work/where.out" >"$out/positions.txt"
grep '^{' "$work/where.out" >"$out/ref.out"

# The X server is this session's own, so that it can be ended.
unset DISPLAY
tov_start_display

# play_room_one NAME: starts the game on OUT/NAME-data and plays into room 1's second wall.
play_room_one() {
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy TOV_REPORT_SCREENS=1 TOV_REPORT_FIRST_FRAME=1 \
    TOV_SCREENSHOT_FILE="$work/shot.png" \
    "$bin" --data-dir "$out/$1-data" "${common[@]}" 2>"$out/$1.log" &
  TOV_GAME_PID=$!
  tov_wait_line "$out/$1.log" "^first frame shown" 60
  local wid
  wid=$(tov_window "$TOV_GAME_PID")
  tov_to_level_select "$wid" "$out/$1.log" "$out/positions.txt"
  tov_click "$wid" "$out/positions.txt" L1
  tov_wait_line "$out/$1.log" "^screen a5$" 30
  tov_stable_shot "$work/shot.png" "$work/start_page.png"
  tov_click "$wid" "$out/positions.txt" "$level.Play_level"
  sleep 0.5
  tov_click "$wid" "$out/positions.txt" "$level.RightBtn"
  sleep 1
}

# wait_game FILE: waits for the game to end and writes its exit status to FILE.
wait_game() {
  set +e
  wait "$TOV_GAME_PID"
  echo $? >"$1"
  set -e
  TOV_GAME_PID=
}

play_room_one hup
# A second game on the same folder meanwhile: it says the folder is in use, on stderr and in
# its window's title, and is ended again.
first=$TOV_GAME_PID
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy TOV_REPORT_FIRST_FRAME=1 \
  "$bin" --data-dir "$out/hup-data" "${common[@]}" 2>"$out/second.log" &
TOV_GAME_PID=$!
tov_wait_line "$out/second.log" "^first frame shown" 60
xdotool getwindowname "$(tov_window "$TOV_GAME_PID")" >"$out/second_title"
kill -TERM "$TOV_GAME_PID"
wait_game "$out/second_status"
TOV_GAME_PID=$first
kill -HUP "$TOV_GAME_PID"
wait_game "$out/hup_status"

# The other signals that end a game end it the same way; a broken pipe does not end it at all.
for sig in QUIT USR2 ALRM PIPE; do
  play_room_one "${sig,,}"
  kill -"$sig" "$TOV_GAME_PID"
  if [ "$sig" = PIPE ]; then
    sleep 1
    if kill -0 "$TOV_GAME_PID" 2>/dev/null; then echo alive >"$out/pipe_alive"; fi
    kill -TERM "$TOV_GAME_PID"
  fi
  wait_game "$out/${sig,,}_status"
done

play_room_one display
kill "$TOV_XVFB_PID"
wait "$TOV_XVFB_PID" 2>/dev/null || true
TOV_XVFB_PID=
wait_game "$out/display_status"
