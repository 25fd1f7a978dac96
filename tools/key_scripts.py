#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes each room's walkthrough played by keys alone (rooms/roomN/keys.script): every tap and
drag of its walkthrough.script becomes the key presses that do the same (Tab or Shift+Tab to
it, Enter; the arrows by Left, Right and Down; an item carried from the bar with Enter and put
on its drop area with Enter). The keys are found by playing the walkthrough with "keys tap" and
"keys drag", which act by keys and print the keys they used.

    tools/key_scripts.py [BUILD_DIR]     # default build/test; needs its tovermill

tests/rooms/walkthrough_test.cpp plays every keys.script to the level-complete page; run this
again after a walkthrough or a room's art changes."""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARK = "print root"


def convert(binary, level):
    folder = os.path.join(ROOT, "rooms", "room%d" % level)
    src = open(os.path.join(folder, "walkthrough.script")).read().split("\n")
    probe, acts = [], []
    for line in src:
        m = re.match(r"(tap|drag) (.*)$", line)
        if m:
            probe.append(MARK)
            probe.append("keys " + line)
            acts.append(len(probe) - 1)
        else:
            probe.append(line)
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "k.script")
        with open(script, "w") as f:
            f.write("\n".join(probe) + "\n")
        args = [binary, "--headless", "--script", script, "--data-dir", tmp]
        m = re.search(r"^# args: (.*)$", "\n".join(src), re.M)
        args += m.group(1).split() if m else []
        out = subprocess.run(args, capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit("room %d: the walkthrough by keys failed:\n%s%s" %
                     (level, out.stdout[-3000:], out.stderr))
    groups, cur = [], None
    for line in out.stdout.split("\n"):
        if line.startswith("root frame="):
            cur = []
            groups.append(cur)
        elif (line.startswith("key ") or line.startswith("# key:")) and cur is not None:
            cur.append(line)
    if len(groups) != len(acts):
        sys.exit("room %d: %d key groups for %d taps and drags" % (level, len(groups), len(acts)))
    keys, g = [], iter(groups)
    for line in src:
        if re.match(r"(tap|drag) ", line):
            keys.extend(next(g))
        elif line.startswith("# args:") or line.startswith("# variant"):
            continue  # by keys it runs once, without adverts
        else:
            keys.append(line)
    head = ("# args: --ads none\n"
            "# Made by tools/key_scripts.py from walkthrough.script: the same walkthrough played by\n"
            "# keys alone (Tab, Shift+Tab, Enter, Left, Right, Down), to the level-complete page.\n")
    path = os.path.join(folder, "keys.script")
    with open(path, "w") as f:
        f.write(head + "\n".join(keys).rstrip("\n") + "\n")
    print("%s: %d taps and drags by keys" % (os.path.relpath(path, ROOT), len(acts)))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "test")
    for level in (1, 2, 3):
        convert(os.path.join(build, "tovermill"), level)


if __name__ == "__main__":
    main()
