#!/usr/bin/env python3
"""Runs clang-tidy over the translation units of a compile database, skipping each unit that
passed before with the same key: the clang-tidy and clang versions, every .clang-tidy of the tree,
the unit's compile command and its preprocessed text (every header it reads, as clang-tidy reads
it). Paths inside the clone are written relative to it in the key, so two clones of one commit
share their results; anything else that differs is a new key and the unit is checked again.

usage: tidy-cached.py [--cache DIR] [--jobs N] DATABASE_DIR ROOT [PATTERN...]
Exit status 0 when every unit is clean, 1 on any finding (printed), 2 on a usage error.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys


def tool_identity(root):
    """The part of every key that does not depend on the unit."""
    h = hashlib.sha256()
    for tool in ("clang-tidy", "clang++"):
        h.update(subprocess.run([tool, "--version"], capture_output=True, check=True).stdout)
    configs = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "*.clang-tidy", ".clang-tidy"],
                             capture_output=True, check=True).stdout.split(b"\0")
    for name in sorted(c for c in configs if c):
        h.update(name)
        with open(os.path.join(root, name.decode()), "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def arguments_of(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def preprocess_command(args):
    """The unit's compile command made into clang's preprocessing of it to standard output."""
    out = ["clang++"]
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c" or a.startswith("-o"):
            continue
        out.append(a)
    return out + ["-E", "-o", "-"]


def unit_key(identity, root, entry):
    args = arguments_of(entry)
    pre = subprocess.run(preprocess_command(args), cwd=entry["directory"], capture_output=True)
    if pre.returncode != 0:
        return None  # clang-tidy will report why
    rootb = root.encode()
    h = hashlib.sha256()
    h.update(identity.encode())
    h.update(os.path.relpath(entry["file"], root).encode())
    h.update("\0".join(args).replace(root, "@ROOT@").encode())
    h.update(pre.stdout.replace(rootb, b"@ROOT@"))
    return h.hexdigest()


FINDING = re.compile(r"(error|warning): ")
ESCAPE = re.compile(r"\x1b\[[0-9;]*m")


def tidy(db_dir, entry):
    run = subprocess.run(["clang-tidy", "-p", db_dir, "--quiet", entry["file"]],
                         cwd=entry["directory"], capture_output=True, text=True, errors="replace")
    text = ESCAPE.sub("", run.stdout + run.stderr)
    findings = [line for line in text.splitlines() if FINDING.search(line)]
    return run.returncode == 0, findings, text


def main():
    p = argparse.ArgumentParser()
    p.add_argument("db_dir")
    p.add_argument("root")
    p.add_argument("--cache", default=None)
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    p.add_argument("patterns", nargs="*")
    o = p.parse_args()
    root = os.path.realpath(o.root)
    o.db_dir = os.path.abspath(o.db_dir)
    with open(os.path.join(o.db_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    if o.patterns:
        entries = [e for e in entries if any(re.search(pat, e["file"]) for pat in o.patterns)]
    # A unit compiled by several targets is checked once per distinct command.
    seen, units = set(), []
    for e in entries:
        k = (e["file"], tuple(arguments_of(e)))
        if k not in seen:
            seen.add(k)
            units.append(e)

    identity = tool_identity(root)
    if o.cache:
        os.makedirs(o.cache, exist_ok=True)
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=max(1, o.jobs))
    keys = list(pool.map(lambda e: unit_key(identity, root, e) if o.cache else None, units))
    todo = [(e, k) for e, k in zip(units, keys)
            if not (k and os.path.exists(os.path.join(o.cache, k)))]
    print(f"clang-tidy: {len(units)} units, {len(units) - len(todo)} unchanged since a clean run, "
          f"{len(todo)} to check", flush=True)

    failed = []
    log_path = os.path.join(o.db_dir, "findings.txt")
    with open(log_path, "w") as log:
        for (e, k), (clean, findings, text) in zip(
                todo, pool.map(lambda ek: tidy(o.db_dir, ek[0]), todo)):
            log.write(f"== {e['file']}\n{text}\n")
            if clean:
                if k:
                    # Written whole under a temporary name, so a killed run leaves no false pass.
                    tmp = os.path.join(o.cache, f".{k}.{os.getpid()}")
                    with open(tmp, "w") as stamp:
                        stamp.write(os.path.relpath(e["file"], root) + "\n")
                    os.replace(tmp, os.path.join(o.cache, k))
            else:
                failed.append(e["file"])
                for line in findings:
                    print(line)
    if failed:
        print(f"clang-tidy: findings in {len(failed)} units (full output {log_path})")
        return 1
    print("clang-tidy: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
