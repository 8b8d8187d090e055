// The design dump on records set in place: axis names as the store holds them, elements of no
// line listed after the lines, values in fixed decimals without a negative zero.
#include "design/designdump.h"
#include "design/records.h"

#include "clearrecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using design::At;

class DesignDumpText : public ::testing::Test {
protected:
    void SetUp() override { designtest::ClearRecords(); }
    void TearDown() override { designtest::ClearRecords(); }
};

TEST_F(DesignDumpText, LinesByAxisCodeWithTheirNames) {
    CFBCTRL.NB_ = 3;
    CFBCTRL.NZX_ = 2;
    CFBCTRL.NYH_ = 1;
    std::memcpy(CFBDESIGN.X123[0], "A    ", 5); // line 2's name stays zero bytes
    const int codes[] = {2, 7, -1};
    for (int e = 1; e <= 3; ++e)
        At(CFBSPAN.IBEM1, e, 5) = codes[e - 1];
    At(CFBSPAN.MEND, 1, 2) = -0.04F;
    At(CFBDESIGN.VEND, 1, 1) = 712.84F;
    const std::string dump = design::DesignDumpText();
    EXPECT_NE(dump.find("elements 3, lines 2 + 1 arcs\n"
                        "line 2: 1 elements\n"
                        "  element 1: nodes 0 0, GL 0.000, section 0, kind 0\n"
                        "    MEND 0.0 0.0 0.0  VEND 712.8 0.0\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("line 3: 1 elements\n  element 3:"), std::string::npos) << dump;
    EXPECT_NE(dump.find("no line: 1 elements\n  element 2:"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("line 1"), std::string::npos) << dump; // an empty line is left out
}

} // namespace
