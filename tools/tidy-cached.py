#!/usr/bin/env python3
"""Runs clang-tidy over the translation units of a compile database, skipping each unit that
passed before with the same key: the clang-tidy and clang versions, every .clang-tidy of the tree,
the unit's compile command and its preprocessed text (every header it reads, as clang-tidy reads
it). Paths inside the clone are written relative to it in the key, so two clones of one commit
share their results; anything else that differs is a new key and the unit is checked again.

Preprocessing every unit for its key costs more than checking the few that changed, so a unit
that passed is also recorded under a second key, taken from the build instead: the same tools
(and the build's compiler), command and the content of every file the build's compiler read for
the unit (ninja's dependency log, --build). A unit whose second key passed before is not
preprocessed; one without a dependency record, or whose second key is new, is preprocessed and
looked up by its first key as above. A unit written here (below) is keyed by its members' second
keys where the build has a record of each, and by its preprocessed text only where it has not.

The module's and the host's sources, and the tests' units, are checked several to a unit (--group
N, --group-under): most of a unit's clang-tidy time is parsing and matching the headers every
source reads, so the sources of one folder with one compile command are included by a unit of their
own, up to N to a unit, written under DATABASE_DIR/units. Two sources of one folder may define the
same file-local name; a unit that does not compile is split in halves until each part does (a
source alone is checked as itself), so a clash costs a parse, never a finding; the split is
remembered with the results.

usage: tidy-cached.py [--cache DIR] [--build DIR] [--jobs N] [--group N] [--group-under FOLDER...]
                      DATABASE_DIR ROOT [PATTERN...]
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
    for tool in ("clang-tidy", "clang++", "g++"):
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


def preprocess_command(args, action=("-E", "-o", "-")):
    """The unit's compile command made into clang's preprocessing of it to standard output (or
    another action of clang's on it)."""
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
    return out + list(action)


def key_start(kind, identity, root, entry):
    """A key's hash begun with its kind, the tools' identity, the unit's path and its command,
    the clone's path written out of both."""
    h = hashlib.sha256()
    h.update(kind + identity.encode())
    h.update(os.path.relpath(entry["file"], root).encode())
    h.update("\0".join(arguments_of(entry)).replace(root, "@ROOT@").encode())
    return h


def unit_key(identity, root, entry):
    args = arguments_of(entry)
    pre = subprocess.run(preprocess_command(args), cwd=entry["directory"], capture_output=True)
    if pre.returncode != 0:
        return None  # clang-tidy will report why
    h = key_start(b"", identity, root, entry)
    h.update(pre.stdout.replace(root.encode(), b"@ROOT@"))
    return h.hexdigest()


def ninja_deps(build_dir):
    """Every object's dependency list from ninja's log: {object path: [file paths]}."""
    run = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True, text=True,
                         errors="replace")
    deps, current = {}, None
    for line in run.stdout.splitlines():
        if not line.startswith(" ") and line.endswith("(VALID)"):
            current = os.path.normpath(os.path.join(build_dir, line.split(":", 1)[0]))
            deps[current] = []
        elif line.startswith("    ") and current:
            deps[current].append(os.path.normpath(os.path.join(build_dir, line.strip())))
        else:
            current = None
    return deps


def object_of(entry):
    args = arguments_of(entry)
    for i, a in enumerate(args):
        if a == "-o" and i + 1 < len(args):
            return os.path.normpath(os.path.join(entry["directory"], args[i + 1]))
        if a.startswith("-o") and len(a) > 2:
            return os.path.normpath(os.path.join(entry["directory"], a[2:]))
    return None


def dependency_key(identity, root, entry, deps, digests):
    """The unit's key from the files its build read, or None where the build has no record."""
    files = deps.get(object_of(entry) or "")
    if not files:
        return None
    rootb = root.encode()
    h = key_start(b"deps\0", identity, root, entry)
    for path in files:
        if path not in digests:
            try:
                with open(path, "rb") as f:
                    digests[path] = hashlib.sha256(f.read().replace(rootb, b"@ROOT@")).hexdigest()
            except OSError:
                digests[path] = None
        if digests[path] is None:
            return None
        h.update(path.replace(root, "@ROOT@").encode() + b"\0" + digests[path].encode())
    return h.hexdigest()


def group_dependency_key(identity, root, entry, deps, digests):
    """A written unit's key from the files the build read for each of its members, or None where
    the build has no record of one."""
    h = key_start(b"group\0", identity, root, entry)
    for member in entry["members"]:
        key = dependency_key(identity, root, member, deps, digests)
        if key is None:
            return None
        h.update(key.encode())
    return h.hexdigest()


def command_without_file(entry):
    """The unit's command with its source and object left out: sources with the same one can
    share a unit."""
    args, out, skip = arguments_of(entry), [], False
    for a in args:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a != entry["file"] and not a.startswith("-o"):
            out.append(a)
    return tuple(out)


def unit_entry(units_dir, root, members):
    """A unit including MEMBERS (entries of one folder and command), written under UNITS_DIR;
    its entry is the first member's with the unit for the source. The unit is rewritten only when
    its text changes."""
    first = members[0]
    rel = os.path.relpath(first["file"], root)
    name = os.path.splitext(rel)[0].replace(os.sep, "_") + f"+{len(members)}.cpp"
    path = os.path.join(units_dir, name)
    text = "// Sources checked as one unit.\n" + "".join(
        f'// NOLINTNEXTLINE(bugprone-suspicious-include)\n#include "{m["file"]}"\n' for m in members)
    try:
        with open(path) as f:
            same = f.read() == text
    except OSError:
        same = False
    if not same:
        with open(path, "w") as f:
            f.write(text)
    args = arguments_of(first)
    args = [path if a == first["file"] else a for a in args]
    for i, a in enumerate(args):
        if a == "-o" and i + 1 < len(args):
            args[i + 1] = path + ".o"
    entry = {"directory": first["directory"], "file": path, "arguments": args}
    entry["members"] = members
    return entry


def compiles(entry):
    run = subprocess.run(preprocess_command(arguments_of(entry), ("-fsyntax-only", "-w")),
                         cwd=entry["directory"], capture_output=True)
    return run.returncode == 0


FINDING = re.compile(r"(error|warning): ")
ESCAPE = re.compile(r"\x1b\[[0-9;]*m")


def tidy(db_dir, entry):
    if "members" in entry:  # a written unit: its command is given here, not in the database
        args = [a for a in command_without_file(entry)[1:] if a != "-c"]
        command = ["clang-tidy", "--quiet", entry["file"], "--"] + args
    else:
        command = ["clang-tidy", "-p", db_dir, "--quiet", entry["file"]]
    run = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True,
                         errors="replace")
    text = ESCAPE.sub("", run.stdout + run.stderr)
    findings = [line for line in text.splitlines() if FINDING.search(line)]
    return run.returncode == 0, findings, text


def main():
    p = argparse.ArgumentParser()
    p.add_argument("db_dir")
    p.add_argument("root")
    p.add_argument("--cache", default=None)
    p.add_argument("--build", default=None)
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    p.add_argument("--group", type=int, default=1)
    p.add_argument("--group-under", action="append", default=[])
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

    def passed(key):
        return key is not None and os.path.exists(os.path.join(o.cache, key))

    def record(key, unit):
        # Written whole under a temporary name, so a killed run leaves no false pass.
        tmp = os.path.join(o.cache, f".{key}.{os.getpid()}")
        with open(tmp, "w") as stamp:
            stamp.write(os.path.relpath(unit["file"], root) + "\n")
        os.replace(tmp, os.path.join(o.cache, key))

    # The sources under the folders given, several to a unit: each written unit is checked when
    # its key did not pass before and it compiles; one that does not compile is split in halves.
    grouped = {}
    singles = []
    for e in units:
        rel = os.path.relpath(e["file"], root)
        if o.group > 1 and any(rel.startswith(g.rstrip("/") + "/") for g in o.group_under):
            grouped.setdefault((os.path.dirname(rel), command_without_file(e)), []).append(e)
        else:
            singles.append(e)
    units_dir = os.path.join(o.db_dir, "units")
    os.makedirs(units_dir, exist_ok=True)
    pending = []
    for members in grouped.values():
        members.sort(key=lambda e: e["file"])
        for i in range(0, len(members), o.group):
            part = members[i:i + o.group]
            if len(part) == 1:
                singles.append(part[0])
            else:
                pending.append(unit_entry(units_dir, root, part))
    # A written unit's key is taken from the build's record of its members where it has one (no
    # preprocessing: a warm run hashes the files instead), else from its preprocessed text.
    deps = ninja_deps(os.path.abspath(o.build)) if (o.cache and o.build) else {}
    digests = {}

    def written_key(e):
        if not o.cache:
            return None
        key = group_dependency_key(identity, root, e, deps, digests) if deps else None
        return key or unit_key(identity, root, e)

    todo = []
    written = 0
    while pending:
        keys = list(pool.map(written_key, pending))
        written += sum(1 for k in keys if passed(k))
        check = [(e, k) for e, k in zip(pending, keys) if not passed(k)]
        pending = []
        # A unit that did not compile is recorded as such: the same text and command never will.
        known = [k is not None and passed("split-" + k) for _, k in check]
        tried = pool.map(lambda ek: False if ek[1] else compiles(ek[0][0]), zip(check, known))
        for (e, k), ok in zip(check, tried):
            if ok:
                todo.append((e, k, None))
                continue
            if k is not None and o.cache and not passed("split-" + k):
                record("split-" + k, e)
            members = e["members"]
            for part in (members[:len(members) // 2], members[len(members) // 2:]):
                if len(part) == 1:
                    singles.append(part[0])
                else:
                    pending.append(unit_entry(units_dir, root, part))

    dep_keys = [dependency_key(identity, root, e, deps, digests) if deps else None for e in singles]
    rest = [(e, dk) for e, dk in zip(singles, dep_keys) if not (o.cache and passed(dk))]
    keys = list(pool.map(lambda ed: unit_key(identity, root, ed[0]) if o.cache else None, rest))
    for (e, dk), k in zip(rest, keys):
        if passed(k):
            if dk:
                record(dk, e)
        else:
            todo.append((e, k, dk))
    total = len(singles) + written + sum(1 for t in todo if "members" in t[0])
    print(f"clang-tidy: {total} units, {total - len(todo)} unchanged since a clean run, "
          f"{len(todo)} to check", flush=True)

    failed = []
    log_path = os.path.join(o.db_dir, "findings.txt")
    with open(log_path, "w") as log:
        for (e, k, dk), (clean, findings, text) in zip(
                todo, pool.map(lambda item: tidy(o.db_dir, item[0]), todo)):
            log.write(f"== {e['file']}\n{text}\n")
            if clean:
                for key in (k, dk):
                    if key:
                        record(key, e)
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
