#!/usr/bin/env bash
# Builds the formula file's libFuzzer target (preset fuzz) and runs it for a bounded time on seeds
# made now: the first 40 generated formulas of the tests' golden file (the whole file of 824 makes
# every input slow), cuts of them, and formulas with
# nested, unclosed and stray parentheses, huge and non-numeric factors, and half characters. The
# input of a finding is left in build/fuzz/formularun/findings/.
# Usage: tests/results/fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../../.."

seconds="${1:-20}"
source tests/support/fuzzfixture.sh
build_fuzzers formulafile_libfuzzer

out=build/fuzz/formularun
rm -rf "$out"
mkdir -p "$out/seeds"
head -n 40 tests/results/loads/golden/ComFml.txt >"$out/ComFml.zq"
cut_seeds "$out/ComFml.zq" "$out/seeds"
# GBK: 恒 \xba\xe3, 活 \xbb\xee, 组合 \xd7\xe9\xba\xcf, 基本 \xbb\xf9\xb1\xbe.
printf 'QOL\xbb\xf9\xb1\xbe\xd7\xe9\xba\xcf:1.2*(1.1*(\xba\xe3+\xbb\xee))\r\n' >"$out/seeds/nested"
printf 'QOL\xbb\xf9\xb1\xbe\xd7\xe9\xba\xcf:1.2*(\xba\xe3+\xbb\xee\r\n*WY:)-(\xba\xe3\n' \
    >"$out/seeds/unclosed"
printf 'QOL:1e39*\xba\xe3+nan*\xbb\xee-inf*\xba\xe3+-3e38*-3e38*\xbb\xee\n' >"$out/seeds/factors"
printf 'QOL\xbb\xf9:1.00*\xba' >"$out/seeds/halfcharacter"
run_fuzzer formulafile_libfuzzer "$out" "$seconds"
