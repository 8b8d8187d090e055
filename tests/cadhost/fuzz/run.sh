#!/usr/bin/env bash
# Builds the drawing-file reader's libFuzzer target (preset fuzz) and runs it for a bounded time
# on seeds written here: an entity of every kind, coordinate systems, layers, a sheet, symbols
# that insert symbols, and cuts of them. Any crash, hang, leak or sanitizer report fails the run;
# the input that caused it is left in build/fuzz/drawingrun/findings/.
# Usage: tests/cadhost/fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../../.."

seconds="${1:-60}"

# SORVEL_FUZZ_BUILT=1: the fuzz preset was built just before (CI builds it once for all three
# fuzzers, then runs them side by side).
if [ -z "${SORVEL_FUZZ_BUILT:-}" ]; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz --target drawingfile_libfuzzer
fi

out=build/fuzz/drawingrun
rm -rf "$out"
mkdir -p "$out/seeds" "$out/corpus" "$out/findings"

cat >"$out/seeds/kinds.t" <<'DRAWING'
SORVEL-DRAWING 1
sheet 841 594 1 100
ucs 1 1000 -250.5 3 0.5 0.5 1 0 0 33.3
e 2 10 1 1 7 0 0 0 1 0 0 4 0 0 100 50 ""
e 3 10 2 3 1 5 0 1 1 0 0 6 0 0 10 0 10 10 ""
e 4 11 1 1 2 0 0 0 1 1 0 6 0 0 10 0 10 10 ""
e 5 11 1 1 3 0 0 0 1 2 0 4 0 0 10 10 ""
e 6 12 3 1 4 0 0 1 1 0 0 5 0 0 10 0 90 ""
e 7 12 1 1 5 0 0 0 1 0 0 3 0 0 10 ""
e 8 13 1 1 6 0 0 0 1 2 1 5 0 0 2.5 3.5 30 "\xBB\xF9\xB4\xA1"
e 9 13 1 1 7 0 0 0 1 3 3 5 0 0 2.5 3.5 0 "4\x8320"
e 10 14 1 1 7 0 0 0 1 1 0 3 0 0 5 ""
e 11 14 1 1 7 0 0 0 1 1 0 4 0 0 10 10 ""
e 12 14 1 1 7 0 0 0 1 0 0 9 0 0 0 10 0 0 10 10 0 ""
e 14 14 1 1 7 0 0 0 1 0 0 4 0 0 10 5 ""
e 17 15 1 1 3 0 0 0 1 1000001001 0 14 0 0 100 0 1.8 2.5 1 -10 2 2 0 2 2 0 "100"
e 18 15 1 1 3 0 0 0 1 0 0 7 0 0 10 0 90 2 2.5 "R10"
e 19 15 1 1 7 0 0 0 1 1 0 5 0 0 5 1 0 "1"
e 21 15 1 1 7 0 0 0 1 5 0 12 9999 9999 9999 0 0 0 1 1 1 0 0 0 ""
e 22 2 1 1 3 0 0 0 1 0 0 3 0 0 4 "A"
e 23 2 1 1 3 0 0 0 1 0 0 5 0 0 10 0 2.5 "1"
e 30 31 1 1 6 0 0 0 1 0 0 8 0 0 0 5 0 360 10 5 ""
e 31 31 1 1 6 0 0 0 1 0 0 9 3 0 0 10 0 10 10 0 5 ""
e 32 31 1 1 6 0 0 0 1 0 0 9 0 0 0 10 0 0 10 10 0 ""
e 33 31 1 1 6 0 0 0 1 0 0 6 0 0 0 10 0 0 ""
e 34 31 1 1 6 0 0 0 1 0 0 9 3 0 0 10 0 10 10 0 5 ""
e 35 31 1 1 6 0 0 0 1 0 0 12 2 0 0 10 0 0 2 0 5 10 5 0 ""
e 36 31 1 1 6 0 0 0 1 0 0 12 2 0 0 10 0 0 2 0 5 10 5 0 ""
layer 10 7 1 1 0 "\xBB\xF9\xB4\xA1\xC1\xBA"
layer 12 3 2 0 5 "axis \"A\" \\"
end 25
DRAWING

cat >"$out/seeds/symbols.t" <<'DRAWING'
SORVEL-DRAWING 1
sheet 0 0 1 1
symbol 1
e 7 1 1 1 7 0 0 0 0 0 0 3 0 0 1 ""
e 21 1 1 1 7 0 0 0 0 2 0 12 9999 9999 9999 1 0 0 0.5 0.5 1 0 0 0 ""
e 21 1 1 1 7 0 0 0 0 1 0 12 0 0 0 2 0 0 0.5 0.5 1 0 0 45 ""
endsymbol 3
symbol 2
e 2 1 1 1 7 0 0 0 0 0 0 4 0 0 1 1 ""
e 21 1 1 1 7 0 0 0 0 1 0 12 9999 9999 9999 0 1 0 0.5 0.5 1 0 0 0 ""
endsymbol 2
e 21 1 1 1 7 0 0 0 0 1 0 12 9999 9999 9999 0 0 0 1 1 1 0 0 0 ""
e 21 1 1 1 7 0 0 0 0 2 0 12 9999 9999 9999 5 0 0 1 -1 1 0 0 30 ""
end 2
DRAWING

for seed in kinds symbols; do
    size=$(stat -c %s "$out/seeds/$seed.t")
    for tenths in 2 5 8; do
        head -c $((size * tenths / 10)) "$out/seeds/$seed.t" >"$out/seeds/$seed-cut$tenths.t"
    done
done

# New inputs go to corpus/; the seeds stay as they were made.
ASAN_OPTIONS="detect_leaks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    build/fuzz/bin/drawingfile_libfuzzer -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -dict=tests/cadhost/fuzz/drawing.dict -print_final_stats=1 \
    -artifact_prefix="$(realpath -m "$out")/findings/" "$out/corpus" "$out/seeds"
