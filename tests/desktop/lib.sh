# SPDX-License-Identifier: MIT
# Shell helpers for driving the real window under a virtual X server: sourced by the desktop
# sessions and tools/measure_desktop.sh. Every wait is bounded, so a broken game fails the test
# instead of hanging it.

# Starts Xvfb on a free display when there is no display, and stops it when the shell exits.
tov_start_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed (apt-get install xvfb)" >&2
    return 1
  fi
  local numfile
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numfile" 2>/dev/null &
  TOV_XVFB_PID=$!
  trap 'tov_stop_display' EXIT
  local i
  for i in $(seq 100); do
    [ -s "$numfile" ] && break
    sleep 0.05
  done
  if [ ! -s "$numfile" ]; then
    echo "Xvfb did not start" >&2
    rm -f "$numfile"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$numfile" | tr -d '[:space:]')"
  rm -f "$numfile"
}

# The headless walk from the loader into a new game of room 1, on its first wall, printing
# where each button it taps stands (and the first wall's right arrow): the sessions click the
# same places in the window.
tov_room1_walk() {
  local level=StartGameMc.MainGameMc1
  cat <<SCRIPT
waitfor root label a2 20000
print play_btn
tap play_btn
waitfor root label a3
print next_btns
tap next_btns
waitfor root label a4
print L1
tap L1
waitfor root label a5
wait 100
waitfor Loadpan_mc frame 1 1 5000
waitfor $level label PLAYPAGE 10000
print $level.Play_level
tap $level.Play_level
expect $level label a1
print $level.RightBtn
SCRIPT
}

tov_stop_display() {
  if [ -n "${TOV_GAME_PID:-}" ] && kill -0 "$TOV_GAME_PID" 2>/dev/null; then
    kill "$TOV_GAME_PID" 2>/dev/null || true
  fi
  if [ -n "${TOV_XVFB_PID:-}" ]; then
    kill "$TOV_XVFB_PID" 2>/dev/null || true
    wait "$TOV_XVFB_PID" 2>/dev/null || true
    TOV_XVFB_PID=
  fi
}

# tov_wait_line FILE PATTERN SECONDS: waits until a line of FILE matches the grep pattern.
tov_wait_line() {
  local i
  for i in $(seq $(($3 * 20))); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    if [ -n "${TOV_GAME_PID:-}" ] && ! kill -0 "$TOV_GAME_PID" 2>/dev/null; then break; fi
    sleep 0.05
  done
  echo "timed out waiting for \"$2\" in $1" >&2
  return 1
}

# tov_shot FILE: asks the running game (TOV_GAME_PID, started with TOV_SCREENSHOT_FILE=FILE)
# for a screenshot and waits until it is written.
tov_shot() {
  rm -f "$1"
  kill -USR1 "$TOV_GAME_PID"
  local i
  for i in $(seq 300); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  echo "no screenshot arrived at $1" >&2
  return 1
}

# tov_stable_shot FILE OUT [DIFFERENT_FROM]: screenshots until two in a row are the same (and
# differ from DIFFERENT_FROM when given), then keeps that one as OUT.
tov_stable_shot() {
  local prev="" i
  for i in $(seq 60); do
    tov_shot "$1" || return 1
    if [ -n "$prev" ] && cmp -s "$1" "$prev" && { [ -z "${3:-}" ] || ! cmp -s "$1" "$3"; }; then
      cp "$1" "$2"
      rm -f "$prev"
      return 0
    fi
    prev="$1.prev"
    cp "$1" "$prev"
    sleep 0.1
  done
  echo "the window did not settle for $2" >&2
  return 1
}

# tov_window PID: the id of the game's window.
tov_window() {
  local i wid
  for i in $(seq 300); do
    wid=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.05
  done
  echo "no window for process $1" >&2
  return 1
}

# tov_centre FILE PATH: "X Y", the centre of PATH's bounds from a headless `print PATH` line.
tov_centre() {
  awk -v p="$2" '$1 == p {
      for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
      printf "%d %d\n", v["x"] + v["w"] / 2, v["y"] + v["h"] / 2; found = 1; exit }
    END { if (!found) exit 1 }' "$1"
}

# tov_click WID FILE PATH: clicks the centre of PATH (window and stage are both 800 x 480).
tov_click() {
  local xy
  xy=$(tov_centre "$2" "$3") || { echo "no position for $3" >&2; return 1; }
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" $xy click 1
}

# Clicks from the loader through the play page and the instructions to the level select.
#   tov_to_level_select WINDOW_ID GAME_LOG POSITIONS_FILE
tov_to_level_select() {
  tov_wait_line "$2" "^screen a2$" 60
  tov_click "$1" "$3" play_btn
  tov_wait_line "$2" "^screen a3$" 30
  tov_click "$1" "$3" next_btns
  tov_wait_line "$2" "^screen a4$" 30
}
