// The numeric routines' entries that combine the stores: record copies by kind, widths of a
// component's section, column-section shapes and the model values they hand on.
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/components.h"

#include "storehost.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using BridgeTest = StoreTest;

TEST_F(BridgeTest, RecordEntriesOfEachKind) {
    // Indexed by kind - 1 below, so the entries must stand in the order of the kind numbers.
    void (*const entries[])(const int&, int*) = {
        GETTJENTITYDATA,   GETWAENTITYDATA, GETDLENTITYDATA, GETLLENTITYDATA,
        GETBANDENTITYDATA, GETQLENTITYDATA, GETFWAENTITYDATA};
    for (int kind = 1; kind <= model::kComponentKinds; ++kind) {
        int index = 0;
        int count = 0;
        // The values differ from kind to kind, so an entry that reads another kind's components
        // shows. The section is passed last here but comes first in the record: kind 3 reads back
        // as 23, 3, 4, 13, 5.
        ADDHZCOMPONENTDATA(kind, kind, kind + 1, 10 + kind, 5, 20 + kind, index, count);
    }
    for (int kind = 1; kind <= model::kComponentKinds; ++kind) {
        std::array<int, 5> r{};
        entries[kind - 1](1, r.data());
        EXPECT_EQ(r, (std::array<int, 5>{20 + kind, kind, kind + 1, 10 + kind, 5}))
            << "kind " << kind;
    }
}

TEST_F(BridgeTest, WidthOrHeightOfAComponentsSection) {
    SETTJSECDATA(1, 2400, 6, 1200, 150, 0, 0, -1.5F, 0, 0, 0, 0, 0, 0, 0, 0);
    SETFBEAMDATA(2, 400, 1200, 1600, 300, 200, -2.5F, 0);
    int index = 0;
    int count = 0;
    ADDHZCOMPONENTDATA(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 1, 2, 1, 0, 1, index,
                       count);
    // This component is the first of its own kind, so it has number 1 as the strip footing does;
    // its section is number 2, set above.
    ADDHZCOMPONENTDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 1, 2, 1, 0, 2,
                       index, count);
    EXPECT_FLOAT_EQ(TJWIDTH(1), 1200.0F);
    int value = -1;
    GETENTITYWORH(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 1, value);
    EXPECT_EQ(value, 1200);
    GETENTITYWORH(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 1, value);
    // Of the section's 400, 1200 and 1600, the answer is the 1200.
    EXPECT_EQ(value, 1200); // the height for foundation beams
    // No kind has number 8, and the call must overwrite the 1200 left from before with 0.
    GETENTITYWORH(8, 1, value);
    EXPECT_EQ(value, 0);
}

TEST_F(BridgeTest, ColumnSectionShapes) {
    // Sizes come in pairs: 400 x 600, then 500 with a second size of 0, which makes the round
    // shape.
    const std::vector<int> sizes = {400, 600, 500, 0};
    const int columnCount = 0;
    const int sizeCount = 2;
    TRANSICOMDATA(nullptr, sizes.data(), columnCount, sizeCount, nullptr, nullptr, columnCount,
                  columnCount);
    MAKESECSHAPES();
    // Shapes are numbered from 1, and so are the values in each; a shape's own sizes start at
    // value 3.
    const CHzComponent::ColumnShape& rect = *CHzComponent::ColumnShapeAt(1);
    EXPECT_EQ((std::array<float, 4>{rect[1], rect[2], rect[3], rect[4]}),
              (std::array<float, 4>{2.0F, 4.0F, 400.0F, 600.0F}));
    const CHzComponent::ColumnShape& round = *CHzComponent::ColumnShapeAt(2);
    EXPECT_EQ((std::array<float, 3>{round[1], round[2], round[3]}),
              (std::array<float, 3>{1.0F, 72.0F, 500.0F}));
    EXPECT_TRUE(host_.prompts.empty());
}

TEST_F(BridgeTest, ColumnSectionsBeyondTheShapeTableAreReported) {
    // One pair of sizes more than the shape table holds.
    std::vector<int> sizes(2 * static_cast<std::size_t>(model::kMaxColumnShapes + 1), 300);
    const int zero = 0;
    const int sizeCount = model::kMaxColumnShapes + 1;
    TRANSICOMDATA(nullptr, sizes.data(), zero, sizeCount, nullptr, nullptr, zero, zero);
    MAKESECSHAPES();
    EXPECT_EQ(host_.prompts.size(), 1U);
    // The last section that fits is still made; the one beyond it gives a prompt and no shape.
    EXPECT_FLOAT_EQ((*CHzComponent::ColumnShapeAt(model::kMaxColumnShapes))[3], 300.0F);
    EXPECT_EQ(CHzComponent::ColumnShapeAt(model::kMaxColumnShapes + 1), nullptr);
}

TEST_F(BridgeTest, ModelValuesHandedOn) {
    CZQDAT.wallAddFlag = 1;
    int flag = 0;
    GETWALLADD(flag);
    EXPECT_EQ(flag, 1);
    CZQDAT.wallAddFlag = 0;
    SET3DSTATE(3);
    EXPECT_EQ(CHzComponent::DisplayState(), 3);
    // The display state is read through the class, not through an object of this test, so it is
    // set again before the test goes on.
    SET3DSTATE(2);
    // Starts at -1 so that the 0 must come from the call; no strip footing was added in this test.
    float length = -1.0F;
    GETTJMAXLENGTH(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 1, 1, length);
    EXPECT_FLOAT_EQ(length, 0.0F);
}

} // namespace
