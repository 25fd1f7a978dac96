#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures what reading saves costs the headless game on the release build, as peak resident
# memory (/usr/bin/time -v): the game taken to room 1's start page with no save, with a room-1
# save as play writes it, and with a 4 MiB save of two million values (refused before it is
# built, and moved aside).
# Usage: tools/measure_saves.sh [BINARY]   (default: builds build/release and uses it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/deps.sh"
tov_need_packages "${TOV_BUILD_PACKAGES[@]}" time
bin=${1:-$(tov_release_binary)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
level=StartGameMc.MainGameMc1
cat >"$work/start.script" <<SCRIPT
waitfor root label a2 20000
tap play_btn
waitfor root label a3
tap next_btns
waitfor root label a4
tap L1
waitfor root label a5
waitfor Loadpan_mc frame 1 1 5000
waitfor $level label PLAYPAGE 10000
SCRIPT
{ cat "$work/start.script"; printf 'tap %s.Play_level\nwait 2000\ndeactivate\n' "$level"; } \
  >"$work/play.script"
run() {  # run NAME DATA_DIR: the peak resident memory of one run to the start page, in MB
  /usr/bin/time -v "$bin" --headless --ads none --network online --settings "$work/none.json" \
    --data-dir "$2" --script "$work/start.script" >/dev/null 2>"$work/$1.time"
  awk -F: '/Maximum resident set size/ { printf "%.1f MB\n", $2 / 1024 }' "$work/$1.time"
}
mkdir -p "$work/none" "$work/room" "$work/big"
"$bin" --headless --ads none --network online --settings "$work/none.json" --data-dir "$work/room" \
  --script "$work/play.script" >/dev/null
python3 - "$work/big/Tovermill_Exit-01.json" <<'PY'
import sys
# Just under the 4 MiB limit: two million small values in one list.
body = ",".join(["0"] * 2_000_000)
with open(sys.argv[1], "w") as f:
    f.write('{"SameCount": [' + body + "]}\n")
PY
printf 'no save                           %s\n' "$(run none "$work/none")"
printf 'a room-1 save                     %s\n' "$(run room "$work/room")"
printf 'a 4 MiB save of 2,000,000 values %s\n' "$(run big "$work/big")"
