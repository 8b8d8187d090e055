#!/usr/bin/env bash
# clang-tidy gate: the checks of .clang-tidy over every translation unit of a configured build (or
# over those whose paths match the patterns given), in parallel; any finding fails.
#   usage: tools/tidy.sh [BUILD_DIR [PATTERN...]]      (BUILD_DIR defaults to build/ci)
# A unit that passed before with the same tools, configuration, command and preprocessed text (or
# the same content of every file the build read for it) is not checked again (tools/tidy-cached.py says what the key holds). The results are kept in
# $SORVEL_TIDY_CACHE (default ~/.cache/sorvel/tidy), outside the clone, so a fresh clone of the
# same tree checks only what changed; SORVEL_TIDY_CACHE=off checks every unit.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-tidy >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang-tidy
fi
build="${1:-build/ci}"
shift || true
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: $build/compile_commands.json is missing: configure and build $build first" >&2
    exit 2
fi
# The database clang-tidy reads: without the boundary probes (they are meant not to compile) and
# without the GCC options clang does not know: -fexec-charset=GBK (the literals' bytes do not
# matter here) and the test units' -Wno-subobject-linkage.
db="$build/tidy"
mkdir -p "$db"
python3 - "$build/compile_commands.json" "$db/compile_commands.json" <<'PY'
import json, sys
commands = [c for c in json.load(open(sys.argv[1])) if "/tests/boundaries/" not in c["file"]]
gcc_only = ("-fexec-charset=GBK", "-Wno-subobject-linkage")
for c in commands:
    if "command" in c:
        for option in gcc_only:
            c["command"] = c["command"].replace(option, "")
    else:
        c["arguments"] = [a for a in c["arguments"] if a not in gcc_only]
json.dump(commands, open(sys.argv[2], "w"), indent=1)
PY
cache="${SORVEL_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sorvel/tidy}"
cache_arg=(--cache "$cache")
[ "$cache" = off ] && cache_arg=()
# The module's and the host's sources eight to a unit, and so the tests' units of one folder (their
# programs' sources already several to a unit) and their sources of their own (tools/tidy-cached.py
# says how).
tests="$(realpath --relative-to=. "$build")/tests"
python3 tools/tidy-cached.py "${cache_arg[@]}" --build "$build" --jobs "$(nproc)" \
    --group 8 --group-under src --group-under platform --group-under tests --group-under "$tests" \
    "$db" "$PWD" "$@"
