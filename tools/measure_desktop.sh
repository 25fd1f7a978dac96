#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the desktop window under a virtual X server, with real sound: a PulseAudio server of
# its own playing into a null sink (nothing is heard, but SDL's audio thread, the mixer and the
# server connection all run as on a player's desktop). Prints:
#   idle cost   processor time the game uses over 20 s, as a share of one core, on
#               - the level select, silent (target: under 0.5 %)
#               - room 1 with its tone playing (the mixer at work)
#               - room 1 muted with M (target: under 0.5 %)
#               and whether the game held an audio stream open in each
#   start-up    from process start to the first frame on screen, the median of 5 starts
#               (target: under 150 ms)
# Usage: tools/measure_desktop.sh [BINARY]   (default: builds build/release and uses it)
# Without PulseAudio (apt-get install pulseaudio pulseaudio-utils) it says so and uses SDL's
# silent dummy audio driver.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/deps.sh"
source "$root/tests/desktop/lib.sh"
tov_need_packages "${TOV_BUILD_PACKAGES[@]}" xvfb xdotool pulseaudio pulseaudio-utils
bin=${1:-}
if [ -z "$bin" ]; then
  # The same build as tools/play.sh, so the numbers are those of the game players start.
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOV_TESTS=OFF \
    -DTOV_BENCH=OFF >/dev/null
  ninja -C "$root/build/release" -j "${TOV_JOBS:-4}" tovermill >/dev/null
  bin=$root/build/release/tovermill
fi
work=$(mktemp -d)
pulse_pid=
cleanup() {
  tov_stop_display
  if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
tov_start_display
trap cleanup EXIT  # the display helper sets its own; ours stops the sound server too
export SDL_VIDEODRIVER=x11

# --- a sound server of our own, into a null sink ---------------------------------------------
audio="dummy driver, silent"
streams() { echo "-"; }
if command -v pulseaudio >/dev/null && command -v pactl >/dev/null; then
  mkdir -p "$work/pulse-home" "$work/pulse-run"
  XDG_RUNTIME_DIR="$work/pulse-run" HOME="$work/pulse-home" pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -L "module-null-sink sink_name=tov_null" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse.sock" \
    >"$work/pulse.log" 2>&1 &
  pulse_pid=$!
  export PULSE_SERVER="unix:$work/pulse.sock"
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  if pactl info >/dev/null 2>&1; then
    export SDL_AUDIODRIVER=pulseaudio
    audio="PulseAudio, null sink"
    # How many audio streams the game has open on the server right now.
    streams() { pactl list short sink-inputs | wc -l; }
  else
    echo "PulseAudio did not start; measuring with the dummy driver: $(tail -n3 "$work/pulse.log")"
    kill "$pulse_pid" 2>/dev/null || true
    pulse_pid=
    unset PULSE_SERVER
  fi
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
common=(--ads none --network online --settings "$work/settings.json")
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# --- start-up -----------------------------------------------------------------------------
times=()
for i in 1 2 3 4 5; do
  start=$(date +%s%3N)
  TOV_REPORT_FIRST_FRAME=1 "$bin" --data-dir "$work/d$i" "${common[@]}" 2>"$work/start$i.log" &
  TOV_GAME_PID=$!
  tov_wait_line "$work/start$i.log" "^first frame shown" 20
  shown=$(sed -n 's/^first frame shown: unix_ms=\([0-9]*\).*/\1/p' "$work/start$i.log")
  times+=($((shown - start)))
  kill "$TOV_GAME_PID"
  wait "$TOV_GAME_PID" 2>/dev/null || true
  TOV_GAME_PID=
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | sed -n 3p)

# --- idle cost: level select, room 1 with its tone, room 1 muted ----------------------------
# measure NAME: the game's processor share over 20 s (the kernel counts in 10 ms steps), with the
# number of audio streams it held half-way.
measure() {
  local before after t0 t1 held
  before=$(cpu_ticks "$TOV_GAME_PID")
  t0=$(date +%s%N)
  sleep 10
  held=$(streams)
  sleep 10
  after=$(cpu_ticks "$TOV_GAME_PID")
  t1=$(date +%s%N)
  awk -v c=$((after - before)) -v hz="$ticks" -v ns=$((t1 - t0)) -v what="$1" -v held="$held" \
    'BEGIN { printf "idle cost, %-32s %5.2f %% of one core (%.2f s over %.2f s; audio streams open: %s)\n",
             what ":", 100 * (c / hz) / (ns / 1e9), c / hz, ns / 1e9, held }'
}

tov_room1_walk >"$work/where.script"
"$bin" --headless --script "$work/where.script" --data-dir "$work/w" "${common[@]}" >"$work/pos.txt"
TOV_REPORT_SCREENS=1 TOV_REPORT_FIRST_FRAME=1 "$bin" --data-dir "$work/idle" "${common[@]}" \
  2>"$work/idle.log" &
TOV_GAME_PID=$!
tov_wait_line "$work/idle.log" "^first frame shown" 20
wid=$(tov_window "$TOV_GAME_PID")
tov_to_level_select "$wid" "$work/idle.log" "$work/pos.txt"
xdotool mousemove --window "$wid" 790 470  # rest the pointer off every button
sleep 3                                     # let the screen settle and the button's sound end
measure "level select (silent)"

tov_click "$wid" "$work/pos.txt" L1
tov_wait_line "$work/idle.log" "^screen a5$" 10
sleep 3  # the loading overlay, then the room's start page
tov_click "$wid" "$work/pos.txt" StartGameMc.MainGameMc1.Play_level
xdotool mousemove --window "$wid" 350 470
sleep 2
measure "room 1, its tone playing"

xdotool key m  # the pointer rests on the window, which has the keyboard
sleep 3        # the fade, then the device's grace time
measure "room 1, muted"
kill "$TOV_GAME_PID"
wait "$TOV_GAME_PID" 2>/dev/null || true
TOV_GAME_PID=

echo "sound: $audio"
echo "start-up: ${median} ms to the first frame (median of 5; all: ${times[*]} ms)"
