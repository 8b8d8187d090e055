// Comparison with the golden files of tests/annotation/goldens: on a mismatch the actual text is
// written beside the golden as NAME.out; UPDATE_GOLDENS=1 writes the golden instead.
#pragma once

#include "testpaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

inline ::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text) {
    const auto path = testpaths::SourceDir() / "tests" / "annotation" / "goldens" / name;
    if (const char* update = std::getenv("UPDATE_GOLDENS"); update != nullptr && *update == '1') {
        std::ofstream(path, std::ios::binary) << text;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string golden(std::istreambuf_iterator<char>(in), {});
    if (golden == text)
        return ::testing::AssertionSuccess();
    auto out = path;
    out += ".out";
    std::ofstream(out, std::ios::binary) << text;
    return ::testing::AssertionFailure()
           << name << " differs from its golden; the actual text is in " << out.string();
}
