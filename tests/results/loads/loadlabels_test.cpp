// The labels of the load keys.
#include "results/loads/loadlabels.h"

#include "rt/text.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(LoadLabels, KeysWithAndWithoutALabel) {
    // The unlabelled rows include keys right after a labelled one, such as 408 after 407 and 512
    // after 511, and a negative key whose digits would match 101.
    const struct {
        int key;
        const char* label;
    } cases[] = {
        {101, "  附加恒标准荷载"},
        {102, "  附加活标准荷载"},
        {302, "  砖混活标准荷载"},
        {407, "  QOL竖向地震标准荷载"},
        {504, "  QX右风标准荷载"},
        {511, "  QX吊车标准荷载4"},
        {603, "  MIREN风X标准荷载"},
        {807, "  TRELO竖向地震标准荷载"},
        {103, ""},
        {408, ""},
        {512, ""},
        {608, ""},
        {701, ""},
        {0, ""},
        {-101, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::GbkToUtf8(results::GetLoadLabel(c.key)), rt::GbkToUtf8(c.label)) << c.key;
}

TEST(LoadLabels, ThirtyEightKeysHaveOne) {
    int labelled = 0;
    // The sweep catches a label gained or lost at a key the table above does not list.
    for (int key = -1000; key < 1000; ++key)
        labelled += results::GetLoadLabel(key)[0] != '\0' ? 1 : 0;
    EXPECT_EQ(labelled, 38);
}

TEST(LoadLabels, CopyCutsToTheSlot) {
    char slot[8];
    std::memset(slot, 'x', sizeof slot);
    // Six bytes hold the two spaces, QOL and the terminator, so slot[6] must keep its x.
    results::CopyLoadLabel(401, slot, 6);
    EXPECT_STREQ(slot, "  QOL");
    EXPECT_EQ(slot[6], 'x');
}
