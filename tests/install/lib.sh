# SPDX-License-Identifier: MIT
# Checks shared by the install tests: what an installed tree must hold and that the game runs
# from it. Sourced with SRC (the source tree) set.

tov_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# tov_need TOOL...: skips the test (status 77) when a tool is missing.
tov_need() {
  local t
  for t in "$@"; do
    command -v "$t" >/dev/null || { echo "SKIP: $t is not installed (tools/deps.sh)"; exit 77; }
  done
}

# The bundled pages as "SOURCE<tab>NAME" lines: pages/* as they are, and each room's walkthrough
# page rooms/room<n>/walkthrough.html as walkthrough-<n>.html.
tov_pages() {
  local p n
  for p in "$SRC"/pages/*; do printf '%s\t%s\n' "$p" "$(basename "$p")"; done
  for p in "$SRC"/rooms/room*/walkthrough.html; do
    n=$(basename "$(dirname "$p")")
    printf '%s\twalkthrough-%s.html\n' "$p" "${n#room}"
  done
}

# The files an install holds, relative to its prefix, sorted.
tov_expected_files() {
  local n p
  {
    echo games/tovermill
    echo share/applications/org.tovermill.exit.desktop
    echo share/doc/tovermill-exit/README
    echo share/doc/tovermill-exit/changelog.gz
    echo share/doc/tovermill-exit/copyright
    for n in 16 22 24 32 48 64 128 256 512; do
      echo "share/icons/hicolor/${n}x${n}/apps/org.tovermill.exit.png"
    done
    echo share/icons/hicolor/scalable/apps/org.tovermill.exit.svg
    echo share/man/man6/tovermill.6.gz
    echo share/metainfo/org.tovermill.exit.metainfo.xml
    tov_pages | while IFS=$'\t' read -r _ name; do echo "share/tovermill-exit/pages/$name"; done
  } | LC_ALL=C sort
}

# tov_png_size FILE: "W H" from the PNG header.
tov_png_size() {
  local sig
  sig=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
  [ "$sig" = 89504e470d0a1a0a ] || { echo "not a PNG"; return 0; }
  od -An -tu4 --endian=big -j16 -N8 "$1" | awk '{ print $1, $2 }'
}

# tov_check_tree PREFIX: the files, their modes and their contents hang together.
tov_check_tree() {
  local root=$1 f n size got want
  got=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
  want=$(tov_expected_files)
  [ "$got" = "$want" ] || tov_fail "installed files differ from the expected list:
$(diff <(echo "$want") <(echo "$got"))"
  [ -x "$root/games/tovermill" ] || tov_fail "games/tovermill is not executable"
  for n in 16 22 24 32 48 64 128 256 512; do
    f="$root/share/icons/hicolor/${n}x${n}/apps/org.tovermill.exit.png"
    size=$(tov_png_size "$f")
    [ "$size" = "$n $n" ] || tov_fail "$f is $size, not $n x $n"
  done
  grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/org.tovermill.exit.svg" ||
    tov_fail "the scalable icon is not an SVG"
  while IFS=$'\t' read -r f name; do
    cmp -s "$f" "$root/share/tovermill-exit/pages/$name" ||
      tov_fail "installed page $name differs from the source"
  done < <(tov_pages)
  # The menu entry starts the installed program by name and shows the installed icon.
  local desktop="$root/share/applications/org.tovermill.exit.desktop"
  [ -x "$root/games/$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")" ] ||
    tov_fail "Exec= of the menu entry is not the installed program"
  [ "$(sed -n 's/^Icon=//p' "$desktop")" = org.tovermill.exit ] || tov_fail "Icon= is not the icon"
  grep -q '<launchable type="desktop-id">org.tovermill.exit.desktop</launchable>' \
    "$root/share/metainfo/org.tovermill.exit.metainfo.xml" ||
    tov_fail "the metadata does not launch the menu entry"
  # The licence travels with the game: Debian's machine-readable copyright, and the metadata's.
  local copyright="$root/share/doc/tovermill-exit/copyright"
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$copyright" && grep -q '^License: Expat' "$copyright" ||
    tov_fail "the copyright file is not a machine-readable MIT one"
  grep -q '<project_license>MIT</project_license>' \
    "$root/share/metainfo/org.tovermill.exit.metainfo.xml" || tov_fail "the metadata has no licence"
  gzip -dc "$root/share/doc/tovermill-exit/changelog.gz" | head -n1 |
    grep -q "^tovermill-exit ($("$root/games/tovermill" --version | awk '{ print $2 }'))" ||
    tov_fail "the changelog's first entry is not this version"
  # Nothing of the folder the game was built in is written into the program (a sanitizer build
  # names its source files for its reports, so it is not asked).
  if grep -aqF __asan_init "$root/games/tovermill"; then
    echo "source path not checked: a sanitizer build"
  elif grep -aqF "$SRC" "$root/games/tovermill"; then
    tov_fail "the program holds the build's source path $SRC"
  fi
  # The man page decompresses and carries this build's version.
  local version
  version=$("$root/games/tovermill" --version | awk '{ print $2 }')
  local man
  man=$(gzip -dc "$root/share/man/man6/tovermill.6.gz") || tov_fail "the man page does not decompress"
  grep -q "^\.TH TOVERMILL 6 .*Tovermill Exit $version" <<<"$man" ||
    tov_fail "the man page is not for version $version"
}

# tov_validate PREFIX: the menu entry and the metadata pass the desktop's own validators.
tov_validate() {
  desktop-file-validate "$1/share/applications/org.tovermill.exit.desktop" ||
    tov_fail "desktop-file-validate rejected the menu entry"
  local out
  out=$(appstreamcli validate --no-net --pedantic \
    "$1/share/metainfo/org.tovermill.exit.metainfo.xml" 2>&1) ||
    tov_fail "appstreamcli rejected the metadata: $out"
  appstreamcli validate-tree --no-net "$1" >/dev/null 2>&1 || {
    appstreamcli validate-tree --no-net "$1" >&2
    tov_fail "appstreamcli rejected the installed tree"
  }
}

# tov_run_headless PREFIX WORK: the installed program walks to the level select and draws it.
tov_run_headless() {
  local root=$1 work=$2
  cat >"$work/walk.script" <<SCRIPT
waitfor root label a2 20000
tap play_btn
waitfor root label a3
tap next_btns
waitfor root label a4
expect L1 visible
SCRIPT
  (cd "$work" && HOME="$work/home" XDG_DATA_HOME= XDG_CONFIG_HOME= \
    "$root/games/tovermill" --headless --script walk.script --ads none \
    --screenshot "$work/select.png") >"$work/run.log" 2>&1 ||
    tov_fail "the installed game failed its script: $(cat "$work/run.log")"
  grep -q '^script passed: 6 commands' "$work/run.log" || tov_fail "no pass line: $(cat "$work/run.log")"
  [ "$(tov_png_size "$work/select.png")" = "800 480" ] || tov_fail "no 800x480 screenshot"
  # Saves go to the player's data folder, never into the installed tree.
  [ -z "$(cd "$root" && find . -newer "$work/walk.script" -type f)" ] ||
    tov_fail "running the game wrote into its install folder"
}
