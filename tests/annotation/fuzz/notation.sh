#!/usr/bin/env bash
# Builds the rebar notation's libFuzzer target (preset fuzz) and runs it for a bounded time on
# bar and stirrup texts written here, well formed and not. Any crash, hang, leak, sanitizer report
# or broken invariant fails the run; the input that caused it is left in
# build/fuzz/notationrun/findings/.
# Usage: tests/annotation/fuzz/notation.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../../.."

seconds="${1:-20}"
source tests/support/fuzzfixture.sh
build_fuzzers notation_libfuzzer

out=build/fuzz/notationrun
rm -rf "$out"
mkdir -p "$out/seeds"
k=0
for text in '4C25+2C22' '4B20+2B18,2/4' '2C25 5/3' 'N6C16' 'G4C12' '(2C18)+4C25' \
    '6C25 2/4/2+(2C22)' 'A8-100(4)' 'C10-100/200(6)' 'B12-150' 'A8-200*4' '2,4,6' \
    '-4C25' 'nanC25' '1e9C25' '4C99999' '2147483648C25' '4C25+2C22+2C20+2C18+2C16+2C14+2C12'; do
    printf '%s' "$text" >"$out/seeds/text$k"
    k=$((k + 1))
done
run_fuzzer notation_libfuzzer "$out" "$seconds" tests/annotation/fuzz/notation.dict
