// The golden files of the annotation tests, in tests/annotation/golden (see support/golden.h).
#pragma once

#include "golden.h"
#include "testpaths.h"

#include <string>

inline ::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text) {
    return golden::MatchesGolden(text,
                                 testpaths::SourceDir() / "tests" / "annotation" / "golden" / name);
}
