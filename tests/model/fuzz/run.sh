#!/usr/bin/env bash
# Builds the model reader's libFuzzer target (preset fuzz) and runs it for a bounded time on a
# seed corpus made now: the demo model and the full test model as orva-fixture writes them (a GCC
# build's, so their texts are GBK as in real files) and cuts of both. Any crash, hang, leak or
# sanitizer report fails the run; the input that caused it is left in build/fuzz/run/findings/.
# Usage: tests/model/fuzz/run.sh [SECONDS [ORVA_FIXTURE]]
set -euo pipefail
cd "$(dirname "$0")/../../.."

seconds="${1:-60}"
source tests/support/fuzzfixture.sh
find_fixture "${2:-}"
fixture="$FIXTURE"

build_fuzzers

out=build/fuzz/run
rm -rf "$out"
mkdir -p "$out/seeds" "$out/corpus" "$out/findings"
for json in examples/demo/foundation.json tests/model/modelfull.json; do
    name=$(basename "$json" .json)
    rm -rf "$out/model"
    mkdir -p "$out/model"
    "$fixture" model "$json" "$out/model" >/dev/null
    seed="$out/seeds/$name.zq"
    cp "$out/model/zqdat.zq" "$seed"
    size=$(stat -c %s "$seed")
    for tenths in 1 3 5 7 9; do
        head -c $((size * tenths / 10)) "$seed" >"$out/seeds/$name-cut$tenths.zq"
    done
done
rm -rf "$out/model"

# New inputs go to corpus/; the seeds stay as they were made.
ASAN_OPTIONS="detect_leaks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    build/fuzz/bin/modelreader_libfuzzer -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -dict=tests/model/fuzz/edges.dict -print_final_stats=1 -artifact_prefix="$(realpath -m "$out")/findings/" \
    "$out/corpus" "$out/seeds"
