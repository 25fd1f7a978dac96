#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build. Usage:
#   tools/web.sh build     build the page into build/web/site (WebAssembly, page, fonts, pages)
#   tools/web.sh serve     build, then serve it on http://localhost:8080 (Ctrl+C stops)
#   tools/web.sh measure [WHAT...]
#                          build, then print sizes (and the sounds' share of the download), first
#                          frame, drag frame intervals (4x slowed processor too), idle cost, room
#                          2's tile slide and turning wheel (1x and 4x), the first visit with the
#                          offline worker and over a slow link; WHAT picks some: size, drag, slide,
#                          wheel, visit, link. The wheel's door is reached from a save the headless
#                          game writes (build/release, as tools/measure_desktop.sh builds it).
#   tools/web.sh test      build, then run the browser tests (Playwright driving Chromium)
# build/web/site is a plain static site: copy it to any static web server. Every file has a
# gzip copy beside it (name.gz): a server that sends those to browsers that accept gzip (nginx
# "gzip_static on;", Apache mod_rewrite with "Content-Encoding: gzip") cuts the download to
# about a third. The .wasm file must go out as application/wasm.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
cmd="${1:-build}"
tov_need_packages emscripten nlohmann-json3-dev fonts-dejavu-core fonttools python3-brotli brotli cmake \
  ninja-build

build() {
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOV_TESTS=OFF -DTOV_BENCH=OFF >/dev/null
  ninja -C build/web tovermill
  local fonts=build/web/site/fonts
  mkdir -p "$fonts"
  for f in DejaVuSans DejaVuSans-Bold; do
    local src=/usr/share/fonts/truetype/dejavu/$f.ttf
    if [ ! -s "$fonts/$f.woff2" ] || [ "$src" -nt "$fonts/$f.woff2" ]; then
      # Only the characters the game can show, as WOFF2: keeps the download small. Every text
      # the game draws is plain ASCII (the sources hold no other letter); the few marks below
      # are the punctuation and arrows a text may use.
      pyftsubset "$src" --unicodes="U+0020-007E,U+00A0,U+2013-2014,U+2018-201D,U+2022,U+2026,U+2190-2193,U+2713,U+2715" \
        --flavor=woff2 --output-file="$fonts/$f.woff2" 2>/dev/null \
        || { echo "pyftsubset could not make $fonts/$f.woff2" >&2; return 1; }
    fi
  done
  # The page's own files, also when only they changed (the linker step copies them otherwise).
  cp -r hosts/web/site/. build/web/site/
  # The offline cache is named after the build's contents, so each build installs afresh.
  local version
  version=$(cd build/web/site && cat index.html app.js tovermill.js tovermill.wasm manifest.webmanifest \
    icon.svg fonts/*.woff2 | sha256sum | cut -c1-12)
  sed -i "s/^const VERSION = \".*\";/const VERSION = \"$version\";/" build/web/site/sw.js
  # Pre-compressed copies beside every file that is not compressed already, for servers that
  # send them as they are.
  rm -f build/web/site/fonts/*.ttf* build/web/site/fonts/*.woff2.* build/web/site/*.png.*
  local plain=(build/web/site -type f ! -name '*.gz' ! -name '*.br' ! -name '*.woff2' ! -name '*.png')
  find "${plain[@]}" -print0 | xargs -0 -r gzip -9 -k -f
  find "${plain[@]}" -print0 | xargs -0 -r brotli -q 11 -k -f
}

# Room 2 played by the headless game up to its exit wheel and saved there: the room's store, as
# the browser keeps it too. Prints the file's name.
wheel_save() {
  local out=build/web/measure
  mkdir -p "$out"
  if [ -z "${TOV_BIN:-}" ]; then
    tov_need_packages "${TOV_BUILD_PACKAGES[@]}"
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOV_TESTS=OFF -DTOV_BENCH=OFF >/dev/null
    ninja -C build/release tovermill >/dev/null
  fi
  local bin=${TOV_BIN:-build/release/tovermill}
  rm -rf "$out/data"
  { sed '/Clip3\.m33/,$d' rooms/room2/walkthrough.script; echo deactivate; } >"$out/to-wheel.script"
  "$bin" --headless --ads none --data-dir "$out/data" --script "$out/to-wheel.script" >"$out/to-wheel.log" \
    || { echo "the walkthrough up to room 2's wheel failed: $(tail -n1 "$out/to-wheel.log")" >&2; return 1; }
  echo "$out/data/Tovermill_Exit-02.json"
}

web_test_deps() {
  tov_need_packages chromium nodejs
  if [ ! -d tests/web/node_modules/playwright-core ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

case "$cmd" in
  build) build ;;
  serve) build; echo "serving on http://localhost:8080"; exec python3 -m http.server 8080 -d build/web/site ;;
  measure)
    build
    shift
    if [ $# -eq 0 ]; then tools/sound_share.sh build/web; fi
    web_test_deps
    save=
    if [ $# -eq 0 ] || [[ " $* " == *" wheel "* ]]; then save=$(wheel_save); fi
    TOV_WHEEL_SAVE=$save node tests/web/measure.mjs build/web/site "$@" ;;
  test) build; web_test_deps; node --test tests/web/ ;;
  *) echo "usage: tools/web.sh build|serve|measure [WHAT...]|test" >&2; exit 2 ;;
esac
