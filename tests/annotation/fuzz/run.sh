#!/usr/bin/env bash
# Builds the store loader's libFuzzer target (preset fuzz) and runs it for a bounded time on seeds
# made now from the golden store files of the tests (both layouts) and cuts of them. Any crash,
# hang, leak, sanitizer report or broken invariant fails the run; the input that caused it is left
# in build/fuzz/storerun/findings/.
# Usage: tests/annotation/fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../../.."

seconds="${1:-60}"

# SORVEL_FUZZ_BUILT=1: the fuzz preset was built just before (CI builds it once for all three
# fuzzers, then runs them side by side).
if [ -z "${SORVEL_FUZZ_BUILT:-}" ]; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz --target storefile_libfuzzer
fi

out=build/fuzz/storerun
rm -rf "$out"
mkdir -p "$out/seeds" "$out/corpus" "$out/findings"
for hex in tests/annotation/golden/*.hex; do
    name=$(basename "$hex" .hex)
    seed="$out/seeds/$name.gj"
    xxd -r -p "$hex" "$seed"
    size=$(stat -c %s "$seed")
    for tenths in 1 3 5 7 9; do
        head -c $((size * tenths / 10)) "$seed" >"$out/seeds/$name-cut$tenths.gj"
    done
done

ASAN_OPTIONS="detect_leaks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    build/fuzz/bin/storefile_libfuzzer -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -dict=tests/annotation/fuzz/edges.dict -print_final_stats=1 \
    -artifact_prefix="$(realpath -m "$out")/findings/" "$out/corpus" "$out/seeds"
