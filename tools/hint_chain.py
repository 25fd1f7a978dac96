#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes each room's hint chain (rooms/roomN/hint_chain.cpp): the flags every step of its
walkthrough page sets, found by playing the room's walkthrough.script (one section "# N." per
step of the page) and reading the live record before and after each section.

    tools/hint_chain.py [BUILD_DIR]     # default build/test; needs its tovermill

The hint button opens the walkthrough page at the first step whose flags are not all set yet;
tests/engine/hint_step_test.cpp checks the chains against the walkthroughs at every cut, so run
this again after a walkthrough or a room's flags change."""
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def records(binary, level):
    """The flags set by the start of each section of the walkthrough, and by its end."""
    src = open(os.path.join(ROOT, "rooms", "room%d" % level, "walkthrough.script")).read()
    lines = []
    section = 0
    for line in src.split("\n"):
        if re.match(r"(state|store)\b", line):
            continue  # the script's own prints would be taken for a section's record
        m = re.match(r"# (\d+)\.", line)
        if m:
            section = int(m.group(1))
        lines.append(line)
        if section and line.strip() and not line.startswith("#"):
            lines.append("print root")  # marks the record after it as this section's
            lines.append("state")
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "w.script")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        args = [binary, "--headless", "--script", script, "--data-dir", tmp]
        m = re.search(r"^# args: (.*)$", src, re.M)
        args += m.group(1).split() if m else []
        out = subprocess.run(args, capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit("room %d: walkthrough failed:\n%s%s" % (level, out.stdout, out.stderr))
    # Each "print root" line is followed by its record; pair them with the sections in order.
    recs = [json.loads(l) for l in out.stdout.split("\n") if l.startswith("{")]
    marks = []
    section = 0
    for line in lines:
        m = re.match(r"# (\d+)\.", line)
        if m:
            section = int(m.group(1))
        if line == "state":
            marks.append(section)
    # Flags only go from 0 to 1 in play, but the level resets its tables on the level-complete
    # page: a section's flags are all those seen during it.
    seen = {}
    for sec, rec in zip(marks, recs):
        seen.setdefault(sec, set()).update(flags(rec))
    states = [set()]
    for sec in range(1, max(marks) + 1):
        states.append(states[-1] | seen.get(sec, set()))
    return states


def flags(rec):
    out = set()
    for n, v in enumerate(rec.get("HIT_ID_ARR", [])[1:], 1):
        if v == 1:
            out.add(("h", n, 0))
    for k, row in enumerate(rec.get("OBJECTTAKE_ARR", [])[1:], 1):
        for p, v in enumerate(row[1:], 1):
            if v == 1:
                out.add(("t", k, p))
    return out


def write(level, states):
    steps = []
    for before, after in zip(states, states[1:]):
        new = sorted(after - before)
        steps.append(new)
    body = []
    for i, new in enumerate(steps, 1):
        refs = ", ".join("{'%s', %d, %d}" % f for f in new)
        body.append("      /* %2d */ {%s}," % (i, refs))
    path = os.path.join(ROOT, "rooms", "room%d" % level, "hint_chain.cpp")
    with open(path, "w") as f:
        f.write("""// SPDX-License-Identifier: MIT
// Made by tools/hint_chain.py from walkthrough.script: the flags each step of the room's
// walkthrough page sets ('h' hit flag n, 't' take flag of item n, piece p), step by step. A step
// with none only walks. The hint opens the page at the first step not done.
#include "rooms/hint_chains.h"

namespace tov::level%d {

const HintChain& hint_chain() {
  static const HintChain chain = {
%s
  };
  return chain;
}

}  // namespace tov::level%d
""" % (level, "\n".join(body), level))
    print("%s: %d steps" % (os.path.relpath(path, ROOT), len(steps)))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "test")
    binary = os.path.join(build, "tovermill")
    for level in (1, 2, 3):
        write(level, records(binary, level))


if __name__ == "__main__":
    main()
