#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's stderr with house adverts: started plainly it reaches the play page, past the
# loader's interstitial, without a word of the adverts; started with --verbose the same way it
# prints the game's advert trace lines. Leaves quiet.log, verbose.log and their exit statuses
# in OUT for tests/hosts/desktop_test.cpp.
#   verbose_session.sh BINARY OUT
set -euo pipefail
bin=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
mkdir -p "$out"
work=$(mktemp -d)
trap 'tov_stop_display; rm -rf "$work"' EXIT
tov_start_display

# run NAME ARGS...: the game until it shows the play page, then closed as a player would.
run() {
  local name=$1
  shift
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy TOV_REPORT_SCREENS=1 \
    "$bin" --ads house --network online --settings "$work/settings.json" \
    --data-dir "$work/$name-data" "$@" 2>"$out/$name.log" &
  TOV_GAME_PID=$!
  tov_wait_line "$out/$name.log" "^screen a2$" 60
  kill "$TOV_GAME_PID"
  local status=0
  wait "$TOV_GAME_PID" || status=$?
  echo "$status" >"$out/${name}_status"
  TOV_GAME_PID=
}
run quiet
run verbose --verbose
