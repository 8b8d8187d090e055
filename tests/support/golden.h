// Golden files: a normalised text dump (of entities, records or files) compared with a file kept
// beside the tests. UPDATE_GOLDENS=1 in the environment accepts the dumps as the new goldens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace golden {

// Compares `dump` with the golden file. On a mismatch (or a missing golden) it writes the dump
// to GOLDEN.out and the differing lines to GOLDEN.diff beside the golden and fails, naming
// both; on a match it removes them. With UPDATE_GOLDENS=1 it writes the dump as the golden
// (creating its folder) and succeeds.
::testing::AssertionResult MatchesGolden(std::string_view dump,
                                         const std::filesystem::path& goldenFile);

// The lines of `from` that are not in `to` ("-") and those of `to` not in `from` ("+"), each
// with its line number, in the order of the texts; empty when the texts are equal.
std::string LineDiff(std::string_view from, std::string_view to);

// A real rounded to `decimals` places; a negative zero is written without its sign.
std::string Real(double value, int decimals = 3);

// A text made stable for a golden: lines beginning with one of `versionPrefixes` are dropped,
// every real number in it (a word with a decimal point or an exponent) is rounded to `decimals`
// places, trailing blanks and carriage returns go, and it ends with a line break.
std::string Normalise(std::string_view text, int decimals = 3,
                      std::initializer_list<std::string_view> versionPrefixes = {});

} // namespace golden
