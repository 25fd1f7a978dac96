#!/bin/sh
# SPDX-License-Identifier: MIT
# How much faster than real time the headless game plays each room: builds the game
# (Release), runs each room's walkthrough script without adverts a few times, and prints the game
# time played divided by the wall time of the fastest run.
#
#   tools/measure_walkthrough.sh            # builds build/release, as measure_desktop.sh does
#   BUILD_DIR=/tmp/b RUNS=10 tools/measure_walkthrough.sh
#   ROOM=3 tools/measure_walkthrough.sh     # one room only
#
# Game time played is read from the score the level's clock adds (7 points a second of play,
# from the state line the script prints as the exit door opens), so the loader and the break are
# left out: the ratio is a lower bound.
set -eu

src=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$src/build/release}
runs=${RUNS:-5}
room=${ROOM:-1}
script=$src/rooms/room$room/walkthrough.script

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" tovermill >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

best=""
score=""
i=0
while [ "$i" -lt "$runs" ]; do
  i=$((i + 1))
  rm -rf "$work/data" && mkdir -p "$work/data" "$work/config"
  start=$(date +%s%N)
  if ! XDG_CONFIG_HOME="$work/config" "$build/tovermill" --headless --script "$script" \
      --data-dir "$work/data" --ads none >"$work/out.txt" 2>&1; then
    echo "the walkthrough failed:" >&2
    tail -n 5 "$work/out.txt" >&2
    exit 1
  fi
  end=$(date +%s%N)
  ns=$((end - start))
  if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
  score=$(grep -o '"Score":[0-9]*' "$work/out.txt" | head -n 1 | cut -d: -f2)
done

if [ -z "$score" ]; then
  echo "no state line with a score in the walkthrough's output" >&2
  exit 1
fi
awk -v score="$score" -v ns="$best" -v runs="$runs" -v room="$room" 'BEGIN {
  game = score / 7; wall = ns / 1e9;
  printf "room %d walkthrough, headless (Release), fastest of %d runs\n", room, runs;
  printf "game time played: %.0f s   wall time: %.3f s   %.0f times faster than real time\n",
         game, wall, game / wall;
}'
# Rooms 2 and 3 after room 1, unless one room was asked for.
if [ -z "${ROOM:-}" ]; then ROOM=2 "$0" && ROOM=3 "$0"; fi
