#!/usr/bin/env python3
"""The demo's folder against docs/demo.md: every file the demo writes is listed there, and every
file the table's first column names is written; no session left a leave's mark behind.

Usage: demofiles_check.py DEMO_MD DEMO_FOLDER

A name in backticks lists a file (relative to the folder: `plan.png`, `施工图/detail.T`); a name
ending in "/" lists a folder and all under it (`raft/`); "(with `.dxf`)" in a row lists the .dxf
beside each .png the row names. Exit status 0 when both hold, 1 with the differences named.
"""
import os
import re
import sys

TOKEN = re.compile(r"`([^`]+)`")


def listed(markdown):
    """The names the page lists, and those its table's first column names."""
    names, first_column = set(), set()
    for line in markdown.splitlines():
        tokens = TOKEN.findall(line)
        if "(with `.dxf`)" in line:
            tokens += [t[:-4] + ".dxf" for t in tokens if t.endswith(".png")]
        names.update(tokens)
        if line.startswith("| ") and not line.startswith("| File"):
            cell = line.split("|")[1]
            first_column.update(t for t in TOKEN.findall(cell) if t != ".dxf")
            if "(with `.dxf`)" in cell:
                first_column.update(
                    t[:-4] + ".dxf" for t in TOKEN.findall(cell) if t.endswith(".png"))
    return names, first_column


def written(folder):
    out = set()
    for root, _, files in os.walk(folder):
        for f in files:
            out.add(os.path.relpath(os.path.join(root, f), folder))
    return out


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as page:
        names, first_column = listed(page.read())
    folder = sys.argv[2]
    if not os.path.isdir(folder):
        print(f"demofiles_check: no demo folder {folder} (run the demo first)", file=sys.stderr)
        return 1
    files = written(folder)
    folders = tuple(n for n in names if n.endswith("/"))
    unlisted = sorted(f for f in files if f not in names and not f.startswith(folders))
    missing = sorted(n for n in first_column
                     if not n.endswith("/") and n not in files)
    missing += sorted(n for n in first_column
                      if n.endswith("/") and not os.path.isdir(os.path.join(folder, n)))
    # Every session of the demo leaves as it should: no leave's mark stays behind.
    marks = sorted(f for f in files if os.path.basename(f) == "FBEAM_LEAVE.STA")
    for f in marks:
        print(f"a leave's mark left in the demo's folder: {f}")
    for f in unlisted:
        print(f"written by the demo, not listed in {sys.argv[1]}: {f}")
    for n in missing:
        print(f"listed in {sys.argv[1]}, not written by the demo: {n}")
    return 1 if unlisted or missing or marks else 0


if __name__ == "__main__":
    sys.exit(main())
