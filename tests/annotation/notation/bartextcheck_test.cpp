// The strict reading of typed bar texts at its bounds, each one either side: the editors (the
// table editor, the single-beam dialog) refuse what it refuses, so a bound that moves by one
// changes what the user can store.
#include "annotation/notation/bartextcheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using annotation::BarTextFault;
using annotation::BarTextKind;

struct TextCase {
    const char* text;
    BarTextKind kind;
    bool taken;
};

TEST(BarTextFault, TakesAndRefusesAtEachBound) {
    constexpr BarTextKind L = BarTextKind::LONGITUDINAL;
    constexpr BarTextKind S = BarTextKind::SPACED;
    constexpr BarTextKind N = BarTextKind::SIDE_BARS;
    const TextCase cases[] = {
        // Stirrup legs: 1 to 12, in either spelling, for each spacing.
        {"A8-100(0)", S, false},
        {"A8-100(1)", S, true},
        {"A8-100(12)", S, true},
        {"A8-100(13)", S, false},
        {"A8-100*12", S, true},
        {"A8-100*13", S, false},
        {"A10-100/200(12)", S, true},
        {"A10-100(13)/200", S, false},
        // Spacings: 1 to 1000 mm, at most two.
        {"A8-0", S, false},
        {"A8-1", S, true},
        {"A8-1000", S, true},
        {"A8-1001", S, false},
        {"A10-100/200/300", S, false},
        // Diameters: 6 to 50 mm.
        {"A5-100", S, false},
        {"A6-100", S, true},
        {"A50-100", S, true},
        {"A51-100", S, false},
        {"4C5", L, false},
        {"4C6", L, true},
        {"4C50", L, true},
        {"4C51", L, false},
        // Bars of a group: 1 to 99.
        {"0C25", L, false},
        {"1C25", L, true},
        {"99C25", L, true},
        {"100C25", L, false},
        // The plain form: three rows of two groups at most.
        {"2C25/2C25/2C25", L, true},
        {"2C25/2C25/2C25/2C25", L, false},
        {"2C25+2C22", L, true},
        {"2C25+2C22+2C20", L, false},
        {"2C25+2C22/2C25+2C22/2C25+2C22", L, true},
        // The row-count form: three groups and three rows at most, 1 to 99 bars a row, the rows
        // adding up to the bars.
        {"2C25+2C22+2C20,3/3", L, true},
        {"2C25+2C22+2C20+2C18,4/4", L, false},
        {"6C25,2/2/2", L, true},
        {"6C25,2/2/1/1", L, false},
        {"4C25,0/4", L, false},
        {"99C25,50/49", L, true},
        {"99C25,99", L, true},
        {"100C25,50/50", L, false},
        {"6C25,2/3", L, false},
        // Side bars: a longitudinal text, marked or not.
        {"N4C12", N, true},
        {"G4C12", N, true},
        {"N", N, false},
        {"N4C12+2C12+2C12", N, false},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(BarTextFault(c.text, c.kind).empty(), c.taken)
            << c.text << ": " << BarTextFault(c.text, c.kind);
    // 39 bytes at most: a 40-byte text is refused for its length, a 39-byte one for what it says.
    const std::string bytes39(39, '4');
    EXPECT_EQ(BarTextFault(bytes39, L).find("超过"), std::string::npos) << BarTextFault(bytes39, L);
    EXPECT_NE(BarTextFault(bytes39 + "4", L).find("超过39个字符"), std::string::npos);
}

} // namespace
