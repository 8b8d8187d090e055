#!/usr/bin/env bash
# Builds the libFuzzer targets of the plan's readers (preset fuzz) and runs each for a bounded time
# on seeds made now: the haunch file "F27.EFB" as orva-fixture writes it for the demo's results,
# text files in GBK and UTF-8 (long lines, CR LF, a byte-order mark), the grid file "QOLDA1.WY" of
# both forms, and cuts of each. The input of a finding is left in build/fuzz/planrun/*/findings/.
# Usage: tests/plan/fuzz/run.sh [SECONDS_EACH [ORVA_FIXTURE]]
set -euo pipefail
cd "$(dirname "$0")/../../.."

seconds="${1:-20}"
source tests/support/fuzzfixture.sh
find_fixture "${2:-}"
build_fuzzers haunchfile_libfuzzer textfile_libfuzzer siblinggrid_libfuzzer

out=build/fuzz/planrun
rm -rf "$out"
mkdir -p "$out/files" "$out/haunch/seeds" "$out/text/seeds" "$out/grid/seeds"

"$FIXTURE" results examples/demo/results-beamtable.json "$out/files" >/dev/null
cut_seeds "$out/files/F27.EFB" "$out/haunch/seeds"

# GBK 基础 \xbb\xf9\xb4\xa1; UTF-8 基础 \xe5\x9f\xba\xe7\xa1\x80.
printf '\xbb\xf9\xb4\xa1\xc1\xba\r\nJL-1 300x600\r\n\r\n%090d\xbb\xf9\n' 0 >"$out/files/gbk.txt"
printf '\xef\xbb\xbf\xe5\x9f\xba\xe7\xa1\x80 1\n%079d\xe5\x9f\xba\n' 0 >"$out/files/utf8.txt"
cut_seeds "$out/files/gbk.txt" "$out/text/seeds"
cut_seeds "$out/files/utf8.txt" "$out/text/seeds"

# Grid files of 4-byte records: record 1 points at the grid block (20: NX, NY in records 22 and
# 23, the ends that carry labels in 30 and 31), record 12 at the label table (40: five
# characters in two records each).
le32() {
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
        $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
grid() {
    local nx=$1 ny=$2 labels=$3 r
    for ((r = 1; r < 40; r++)); do
        case $r in
        1) le32 20 ;; 12) le32 40 ;; 22) le32 "$nx" ;; 23) le32 "$ny" ;; 30 | 31) le32 3 ;;
        *) le32 0 ;;
        esac
    done
    for ((r = 0; r < labels; r++)); do printf 'A%-4dBzzz' "$r"; done
}
grid 2 1 10 >"$out/files/QOLDA1.WY"
grid 3 0 3 >"$out/files/row.WY"
cut_seeds "$out/files/QOLDA1.WY" "$out/grid/seeds"
cut_seeds "$out/files/row.WY" "$out/grid/seeds"

status=0
run_fuzzer haunchfile_libfuzzer "$out/haunch" "$seconds" tests/design/fuzz/reals.dict || status=$?
run_fuzzer textfile_libfuzzer "$out/text" "$seconds" || status=$?
run_fuzzer siblinggrid_libfuzzer "$out/grid" "$seconds" || status=$?
exit "$status"
