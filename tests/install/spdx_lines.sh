#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the tree says its licence in an SPDX line near its top (in the first
# three lines, so a script's #! line and an HTML page's doctype come first): the C++ code and
# headers, the shell scripts, the browser's JavaScript and pages, and the CMake files. Lists
# every file without one.
#   spdx_lines.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files --cached --others --exclude-standard)
else
  files=$(find . -path ./build -prune -o -path '*/node_modules' -prune -o -type f -print |
    sed 's|^\./||')
fi
missing=0
while IFS= read -r f; do
  case "$f" in
    build/* | */node_modules/*) continue ;;
    *.cpp | *.h | *.sh | *.mjs | *.js | *.html | *.css | CMakeLists.txt | */CMakeLists.txt | \
      *.cmake | .ci/run) ;;
    *) continue ;;
  esac
  [ -f "$f" ] || continue
  if ! head -n3 "$f" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "no SPDX line: $f"
    missing=$((missing + 1))
  fi
done <<<"$files"
[ "$missing" -eq 0 ] || { echo "$missing source files lack 'SPDX-License-Identifier: MIT'"; exit 1; }
echo "every source file has its SPDX line"
