#!/usr/bin/env bash
# Builds the parameter files' libFuzzer target (preset fuzz) and runs it for a bounded time on
# seeds made now: the files of default values of the sheet (both modes) and of each page, and cuts
# of them. The input of a finding is left in build/fuzz/paramrun/findings/.
# Usage: tests/settings/fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../../.."

seconds="${1:-20}"
source tests/support/fuzzfixture.sh
build_fuzzers paramfile_libfuzzer

out=build/fuzz/paramrun
rm -rf "$out"
mkdir -p "$out/defaults" "$out/seeds"
SORVEL_FUZZ_SEEDS="$PWD/$out/defaults" build/fuzz/bin/paramfile_libfuzzer -runs=0 \
    >"$out/defaults.log" 2>&1
for file in "$out"/defaults/*.par; do
    cut_seeds "$file" "$out/seeds"
done
run_fuzzer paramfile_libfuzzer "$out" "$seconds" tests/design/fuzz/reals.dict
