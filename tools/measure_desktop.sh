#!/usr/bin/env bash
# Measures the desktop window under a virtual X server and prints two numbers:
#   idle cost   processor time the game uses over 10 s on a static screen (the level select),
#               as a share of one core (target: under 2 %)
#   start-up    from process start to the first frame on screen, the median of 5 starts
#               (target: under 150 ms)
# Usage: tools/measure_desktop.sh [BINARY]   (default: builds build/release and uses it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/deps.sh"
source "$root/tests/desktop/lib.sh"
tov_need_packages "${TOV_BUILD_PACKAGES[@]}" xvfb xdotool
bin=${1:-}
if [ -z "$bin" ]; then
  # The same build as tools/play.sh, so the numbers are those of the game players start.
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOV_TESTS=OFF \
    -DTOV_BENCH=OFF >/dev/null
  ninja -C "$root/build/release" tovermill >/dev/null
  bin=$root/build/release/tovermill
fi
work=$(mktemp -d)
trap 'tov_stop_display; rm -rf "$work"' EXIT
tov_start_display
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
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

# --- idle cost on the level select ------------------------------------------------------------
cat >"$work/where.script" <<'SCRIPT'
waitfor root label a2 20000
print play_btn
tap play_btn
waitfor root label a3
print next_btns
SCRIPT
"$bin" --headless --script "$work/where.script" --data-dir "$work/w" "${common[@]}" >"$work/pos.txt"
TOV_REPORT_SCREENS=1 TOV_REPORT_FIRST_FRAME=1 "$bin" --data-dir "$work/idle" "${common[@]}" \
  2>"$work/idle.log" &
TOV_GAME_PID=$!
tov_wait_line "$work/idle.log" "^first frame shown" 20
wid=$(tov_window "$TOV_GAME_PID")
tov_wait_line "$work/idle.log" "^screen a2$" 20
tov_click "$wid" "$work/pos.txt" play_btn
tov_wait_line "$work/idle.log" "^screen a3$" 10
tov_click "$wid" "$work/pos.txt" next_btns
tov_wait_line "$work/idle.log" "^screen a4$" 10
xdotool mousemove --window "$wid" 790 470  # rest the pointer off every button
sleep 2                                     # let the screen settle
before=$(cpu_ticks "$TOV_GAME_PID")
t0=$(date +%s%N)
sleep 10
after=$(cpu_ticks "$TOV_GAME_PID")
t1=$(date +%s%N)
kill "$TOV_GAME_PID"
wait "$TOV_GAME_PID" 2>/dev/null || true
TOV_GAME_PID=

awk -v c=$((after - before)) -v hz="$ticks" -v ns=$((t1 - t0)) 'BEGIN {
  printf "idle cost: %.2f %% of one core (%.2f s of processor time over %.2f s, level select)\n",
         100 * (c / hz) / (ns / 1e9), c / hz, ns / 1e9 }'
echo "start-up: ${median} ms to the first frame (median of 5; all: ${times[*]} ms)"
