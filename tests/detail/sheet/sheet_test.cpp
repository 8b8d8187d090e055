// The detail sheet's small routines: emptying the sheet, the item's coordinate system, the
// construction-drawing folder, and the signed area of the plan's point tests.
#include "detail/sheet/sheet.h"

#include "cadhost/cfghost.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(DetailSheet, EmptyingTheSheetClearsOnlyItsBeamCount) {
    CFBSHEET.NSHEETBEAM = 3;
    CFBSHEET.NSHEETSPAN = 12;
    CFBSHEET.SHEETSPAN[0] = 5;
    CFBSHEET.NOBARTABLE = 1;
    FBEAMINIT();
    EXPECT_EQ(CFBSHEET.NSHEETBEAM, 0);
    EXPECT_EQ(CFBSHEET.NSHEETSPAN, 12);
    EXPECT_EQ(CFBSHEET.SHEETSPAN[0], 5);
    EXPECT_EQ(CFBSHEET.NOBARTABLE, 1);
}

class UcsHost final : public CCfgHost {
public:
    std::vector<float> ucs;
    void SetUcs(const float* values) override { ucs.assign(values, values + 9); }
};

TEST(DetailSheet, ItemCoordinateSystemAtScale) {
    UcsHost host;
    ScopedHost useHost(&host);
    MYUSERCS(100.0F, 50.0F, 20.0F);
    EXPECT_EQ(host.ucs, (std::vector<float>{100, 50, 0, 0.05F, 0.05F, 0.05F, 0, 0, 0}));
    // A scale of 0 draws the item at 1:1 rather than at an infinite size.
    MYUSERCS(1.0F, 2.0F, 0.0F);
    EXPECT_EQ(host.ucs, (std::vector<float>{1, 2, 0, 1, 1, 1, 0, 0, 0}));
}

TEST(DetailSheet, ConstructionDrawingFolderFollowsTheWorkPath) {
    char path[256];
    int n = -1;
    GETSGTWORKPATH(path, sizeof path, n);
    const std::string got(path, static_cast<std::size_t>(n));
    const std::string folder = "施工图\\";
    ASSERT_GT(got.size(), folder.size());
    EXPECT_EQ(got.substr(got.size() - folder.size()), folder);
    EXPECT_EQ(got[got.size() - folder.size() - 1], '/');
    EXPECT_TRUE(std::all_of(path + n, path + sizeof path, [](char c) { return c == ' '; }));
    // No room for the folder: a blank field, length 0.
    char small[4];
    GETSGTWORKPATH(small, sizeof small, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(std::string(small, 4), "    ");
}

} // namespace
