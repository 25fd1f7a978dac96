#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package from cpack: its control fields, its dependencies on the libraries the
# program really links, its file list (the same as an install's, under /usr, owned by root),
# and the game run from the package unpacked into a temporary root.
#   debian_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
SRC=$1 BUILD=$2
source "$SRC/tests/install/lib.sh"
cpack=${TOV_CPACK:-cpack}
tov_need "$cpack" dpkg-deb dpkg-shlibdeps gzip od
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$BUILD/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  tov_fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  tov_fail "cpack made no single .deb: $(ls "$work/out")"
fi
deb=${debs[0]}
version=$("$BUILD/tovermill" --version | awk '{ print $2 }')
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tovermill-exit_${version}_${arch}.deb" ] ||
  tov_fail "the package is named $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tovermill-exit ] || tov_fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || tov_fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || tov_fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || tov_fail "Section: $(field Section)"
# Every shared library the program needs comes from a package it depends on, and the font it
# draws with by name is there too.
depends=$(field Depends)
dep_names=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | LC_ALL=C sort -u)
for need in libc6 libstdc++6 libcairo2 libsdl2-2.0-0 fonts-dejavu-core; do
  grep -qx "$need" <<<"$dep_names" || tov_fail "Depends lacks $need: $depends"
done
grep -q 'libsdl2-2.0-0 (>= ' <<<"$depends" || tov_fail "libsdl2 has no minimum version: $depends"

# The files: exactly an install's, under /usr, owned by root, the program executable.
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sed 's|^\./usr/||' | LC_ALL=C sort)
want=$(tov_expected_files)
[ "$files" = "$want" ] || tov_fail "package files differ from the expected list:
$(diff <(echo "$want") <(echo "$files"))"
awk '$2 != "root/root" { bad = 1; print } END { exit bad }' <<<"$listing" >&2 ||
  tov_fail "files not owned by root"
grep -q '^-rwxr-xr-x .* \./usr/games/tovermill$' <<<"$listing" || tov_fail "games/tovermill is not 0755"

# Debian's own checker finds no error and no warning, pedantic ones included, when it is
# installed. Informational tags are shown: the ones the released package gives are listed with
# the reason in packaging/lintian-info.txt; this build folder's optimisation may add a
# "spelling error" lintian reads across two strings the compiler laid end to end.
if command -v lintian >/dev/null; then
  lint=$(lintian --pedantic --display-info --tag-display-limit 0 --suppress-tags-from-file \
    "$SRC/packaging/lintian-info.txt" "$deb" 2>&1) || true
  grep -E '^I: ' <<<"$lint" || true
  if grep -E '^[EWPX]: ' <<<"$lint" >&2; then tov_fail "lintian has something to say (above)"; fi
else
  echo "lintian not run: it is not installed"
fi

# Unpacked into a temporary root, the packaged game finds its pages and runs.
dpkg-deb -x "$deb" "$work/root"
tov_check_tree "$work/root/usr"
mkdir -p "$work/run"
tov_run_headless "$work/root/usr" "$work/run"
echo "debian package ok: $depends"
