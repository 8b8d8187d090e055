// The beam design's records: field order without padding, column-major tables, switch defaults.
#include "design/results/records.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

TEST(DesignRecords, ControlWordsLieInOrderWithoutPadding) {
    // Byte offsets of the control record, fixed by the order of its 4-byte fields.
    EXPECT_EQ(offsetof(design::ControlRecord, NJJCOPY), 0u);
    EXPECT_EQ(offsetof(design::ControlRecord, GBXSL_), 8u);
    EXPECT_EQ(offsetof(design::ControlRecord, M2_), 28u);
    EXPECT_EQ(offsetof(design::ControlRecord, KBM_), 36u);
    EXPECT_EQ(offsetof(design::ControlRecord, IR_), 64u);
    EXPECT_EQ(offsetof(design::ControlRecord, NBO_), 128u);
    EXPECT_EQ(offsetof(design::ControlRecord, NBL1_), 156u);
    EXPECT_EQ(offsetof(design::ControlRecord, LABELSW), 164u);
    EXPECT_EQ(offsetof(design::ControlRecord, IDESMODE), 220u);
    EXPECT_EQ(offsetof(design::ControlRecord, IDIMWORD), 224u);
    EXPECT_EQ(sizeof(design::ControlRecord), 228u);
}

TEST(DesignRecords, TablesRunFirstIndexFastest) {
    // IBEM1(e, 4) of element 2 lies one word after element 1's, and 3501 words after IBEM1(2, 3).
    std::int32_t* base = &CFBSPAN.IBEM1[0][0];
    EXPECT_EQ(&design::At(CFBSPAN.IBEM1, 2, 4) - base, 3 * 3501 + 1);
    EXPECT_EQ(&design::At(CFBSPAN.IBEM1, 2, 4) - &design::At(CFBSPAN.IBEM1, 2, 3), 3501);
    // The span table: word k of span s of beam b.
    std::int32_t* span = &CCFBSPAN.ICFBSPAN[0][0][0];
    EXPECT_EQ(&design::At(CCFBSPAN.ICFBSPAN, 3, 2, 4) - span, 3 * 11 * 500 + 1 * 11 + 2);
    // The outline keeps room for its closing point.
    EXPECT_EQ(std::size(CSLABGJ.XOUTLINE), static_cast<std::size_t>(design::kMaxOutlinePoints) + 1);
}

TEST(DesignRecords, LabelSwitchDefaults) {
    for (std::int32_t& value : CFBCTRL.LABELSW) {
        value = 9;
    }
    design::SetLabelSwitchDefaults();
    const std::int32_t expected[7] = {2, 0, 0, 1, 0, 0, 1};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(design::At(CFBCTRL.LABELSW, i), expected[i - 1]) << "switch " << i;
    }
}

} // namespace
