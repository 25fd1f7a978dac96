#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` staged with DESTDIR under a prefix the tree does not live at, then moved
# somewhere else again: every time the game must find its own pages and run. Checks the file
# list, validates the menu entry and the metadata, runs the installed game headless, and, when a
# virtual X server is at hand, looks at the installed window's icon and class.
#   install_tree.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
SRC=$1 BUILD=$2
source "$SRC/tests/install/lib.sh"
cmake=${TOV_CMAKE:-cmake}
tov_need "$cmake" desktop-file-validate appstreamcli gzip od
work=$(mktemp -d)
cleanup() {
  if [ "$(type -t tov_stop_display)" = function ]; then
    tov_stop_display
    # Done writing its saves before they are removed.
    if [ -n "${TOV_GAME_PID:-}" ]; then wait "$TOV_GAME_PID" 2>/dev/null || true; fi
  fi
  rm -rf "$work" || true
}
trap cleanup EXIT

DESTDIR="$work/stage" "$cmake" --install "$BUILD" --prefix /opt/tovermill >"$work/install.log" 2>&1 ||
  tov_fail "cmake --install failed: $(cat "$work/install.log")"
staged="$work/stage/opt/tovermill"
tov_check_tree "$staged"
tov_validate "$staged"
mkdir -p "$work/run1" "$work/run2"
tov_run_headless "$staged" "$work/run1"

# The player (or a package manager) moves the whole prefix.
mv "$staged" "$work/moved prefix"
moved="$work/moved prefix"
tov_run_headless "$moved" "$work/run2"

# The window: its icon is the game's, and its class is the menu entry's StartupWMClass, so the
# desktop matches the window to the entry.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null; then
  source "$SRC/tests/desktop/lib.sh"
  # Where the play button and the privacy link are, from the same walk headless.
  printf '%s\n' "waitfor root label a2 20000" "print play_btn" "tap play_btn" \
    "waitfor root label a3" "print PrivacyClip" >"$work/positions.script"
  HOME="$work/home" "$moved/games/tovermill" --headless --script "$work/positions.script" \
    --ads none --settings "$work/settings.json" --data-dir "$work/ref-data" >"$work/positions.txt" ||
    tov_fail "no positions: $(cat "$work/positions.txt")"
  mkdir -p "$work/opener"
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$work/opened.txt" >"$work/opener/xdg-open"
  chmod +x "$work/opener/xdg-open"
  tov_start_display
  trap cleanup EXIT  # the display helper sets its own; ours stops the display too
  PATH="$work/opener:$PATH" HOME="$work/home" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    TOV_REPORT_FIRST_FRAME=1 TOV_REPORT_SCREENS=1 \
    "$moved/games/tovermill" --ads none --network online --data-dir "$work/data" \
    --settings "$work/settings.json" 2>"$work/game.log" &
  TOV_GAME_PID=$!
  tov_wait_line "$work/game.log" "^first frame shown" 60 || tov_fail "no window: $(cat "$work/game.log")"
  wid=$(tov_window "$TOV_GAME_PID")
  # Read whole before matching: grep -q leaving early would fail the pipe.
  icon=$(xprop -len 100000000 -id "$wid" _NET_WM_ICON)
  for n in 16 24 32 48 64 128 256; do
    grep -q "Icon ($n x $n)" <<<"$icon" ||
      tov_fail "the window has no $n x $n icon: $(grep -o 'Icon ([0-9]* x [0-9]*)' <<<"$icon")"
  done
  wmclass=$(sed -n 's/^StartupWMClass=//p' "$moved/share/applications/org.tovermill.exit.desktop")
  class=$(xprop -id "$wid" WM_CLASS)
  grep -q "\"$wmclass\"" <<<"$class" || tov_fail "$class does not name $wmclass"
  # The privacy link on the instructions names the moved install's own page, not the source
  # tree's: the desktop's opener (a stand-in on PATH) is handed that file.
  tov_wait_line "$work/game.log" "^screen a2$" 60
  tov_click "$wid" "$work/positions.txt" play_btn
  tov_wait_line "$work/game.log" "^screen a3$" 30
  tov_click "$wid" "$work/positions.txt" PrivacyClip
  tov_wait_line "$work/opened.txt" "." 30 || tov_fail "the privacy link was not opened"
  want="file://${moved// /%20}/share/tovermill-exit/pages/privacy.html"
  [ "$(cat "$work/opened.txt")" = "$want" ] ||
    tov_fail "the privacy link is $(cat "$work/opened.txt"), not $want"
else
  echo "window not checked: Xvfb, xdotool or xprop is not installed"
fi
echo "install tree ok"
