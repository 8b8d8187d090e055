#!/usr/bin/env bash
# Builds the result readers' libFuzzer targets (preset fuzz) and runs each for a bounded time on
# seeds made now: the demo's derived results ("EF_DATA.ef" and "BEAMEF.ZJ" as orva-fixture writes
# them), cuts of them, and copies with NaN, infinite and huge reals written over values. Any
# crash, hang, leak, sanitizer report or broken invariant fails the run; the input that caused it
# is left in build/fuzz/resultsrun/findings/.
# Usage: tests/design/fuzz/run.sh [SECONDS_EACH [ORVA_FIXTURE]]
set -euo pipefail
cd "$(dirname "$0")/../../.."

seconds="${1:-30}"
source tests/support/fuzzfixture.sh
find_fixture "${2:-}"
fixture="$FIXTURE"

build_fuzzers efdata_libfuzzer beamtable_libfuzzer

out=build/fuzz/resultsrun
rm -rf "$out"
mkdir -p "$out/results"
"$fixture" results examples/demo/results-beamtable.json "$out/results" >/dev/null

# Little-endian 32-bit reals: NaN, +infinity, -infinity and 3e38.
specials=('\x00\x00\xc0\x7f' '\x00\x00\x80\x7f' '\x00\x00\x80\xff' '\xe6\xb1\x61\x7f')

# seeds NAME FILE FIRST STEP: the file, five cuts, and copies with each special real written at
# the aligned offsets FIRST, FIRST + STEP, ... (every value of a record, or spread over a store).
seeds() {
    local name=$1 file=$2 first=$3 step=$4
    local dir="$out/$name/seeds"
    mkdir -p "$dir" "$out/$name/corpus" "$out/$name/findings"
    cp "$file" "$dir/whole"
    local size
    size=$(stat -c %s "$file")
    for tenths in 1 3 5 7 9; do
        head -c $((size * tenths / 10)) "$file" >"$dir/cut$tenths"
    done
    local k=0
    for special in "${specials[@]}"; do
        for ((at = first; at + 4 <= size && at < first + 12 * step; at += step)); do
            cp "$file" "$dir/special$k-$at"
            printf "$special" | dd of="$dir/special$k-$at" bs=1 seek="$at" conv=notrunc status=none
        done
        k=$((k + 1))
    done
}

# BEAMEF.ZJ: 88-byte records, the first segment's twelve reals after its record number.
seeds beamtable "$out/results/BEAMEF.ZJ" $((88 + 4)) 4
# EF_DATA.ef: reals spread over the store, 4-byte aligned.
efsize=$(stat -c %s "$out/results/EF_DATA.ef")
seeds efdata "$out/results/EF_DATA.ef" 0 $(((efsize / 12) / 4 * 4))

status=0
# The artifact prefix is absolute: each fuzzer works in a folder of its own, where a relative
# prefix would leave a finding unwritten.
for name in beamtable efdata; do
    ASAN_OPTIONS="detect_leaks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        build/fuzz/bin/${name}_libfuzzer -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -dict=tests/design/fuzz/reals.dict -print_final_stats=1 \
        -artifact_prefix="$PWD/$out/$name/findings/" "$out/$name/corpus" "$out/$name/seeds" ||
        status=$?
done
exit "$status"
