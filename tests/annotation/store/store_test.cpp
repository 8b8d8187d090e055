// The store's records: lookups, name records, the exchange of a beam with the one it is grouped
// under, the most frequent base elevation, the readers of texts and ends, the record helpers and
// the mouse hook of the single-item dialog.
#include "annotation/editors/bardialogs.h"

#include "annotationtest.h"

namespace {

using StoreRecordsTest = StoreTest;

TEST_F(StoreRecordsTest, LookupsReturnTheFirstRecord) {
    AddJz(g_MainFbpf, 1, 2, "A");
    AddJz(g_MainFbpf, 1, 2, "B");
    AddYw(g_MainFbpf, 1, 2).m_strTop = "first";
    AddYw(g_MainFbpf, 1, 2).m_strTop = "second";
    EXPECT_EQ(g_MainFbpf.FindJz(1)->m_strName, "A");
    EXPECT_EQ(g_MainFbpf.FindYw(1, 2)->m_strTop, "first");
    EXPECT_EQ(g_MainFbpf.FindJz(2), nullptr);
    EXPECT_EQ(g_MainFbpf.FindYw(1, 1), nullptr);
    EXPECT_EQ(g_MainFbpf.FindYw(2, 2), nullptr);
    g_MainFbpf.RemoveAll();
    EXPECT_EQ(g_MainFbpf.FindJz(1), nullptr);
    EXPECT_TRUE(g_MainFbpf.m_arrYw.empty());
}

// The lookup keeps up with the list between lookups: records appended, a record taken out, the
// list emptied and filled again.
TEST_F(StoreRecordsTest, LookupsFollowTheListAsItChanges) {
    AddYw(g_MainFbpf, 1, 1).m_strTop = "1/1";
    ASSERT_NE(g_MainFbpf.FindYw(1, 1), nullptr);
    EXPECT_EQ(g_MainFbpf.FindYw(1, 2), nullptr);
    AddYw(g_MainFbpf, 1, 2).m_strTop = "first 1/2";
    AddYw(g_MainFbpf, 1, 2).m_strTop = "second 1/2";
    EXPECT_EQ(g_MainFbpf.FindYw(1, 2)->m_strTop, "first 1/2");
    auto& list = g_MainFbpf.m_arrYw;
    list.erase(list.begin() + 1);
    EXPECT_EQ(g_MainFbpf.FindYw(1, 2)->m_strTop, "second 1/2");
    list.erase(list.begin());
    EXPECT_EQ(g_MainFbpf.FindYw(1, 1), nullptr);
    EXPECT_EQ(g_MainFbpf.FindYw(1, 2)->m_strTop, "second 1/2");
    g_MainFbpf.RemoveAll();
    EXPECT_EQ(g_MainFbpf.FindYw(1, 2), nullptr);
    AddYw(g_MainFbpf, 3, 1).m_strTop = "3/1";
    EXPECT_EQ(g_MainFbpf.FindYw(3, 1)->m_strTop, "3/1");
}

TEST_F(StoreRecordsTest, NameRecordsAndNames) {
    g_MainFbpf.m_strPrefix = "JZL";
    g_MainFbpf.AddWeizhi(12);
    ASSERT_EQ(g_MainFbpf.m_arrWeizhi.size(), 1U);
    EXPECT_EQ(g_MainFbpf.m_arrWeizhi[0]->m_strName, "JZL12");
    EXPECT_EQ(g_MainFbpf.m_arrWeizhi[0]->m_nBeam, 12);
    AddJz(g_MainFbpf, 3, 1, "JZL1").m_bGrouped = 1;
    AddJz(g_MainFbpf, 4, 1, "JZL1");
    EXPECT_EQ(g_MainFbpf.FindBeamByName("JZL1"), 4); // the grouped record is passed over
    EXPECT_EQ(g_MainFbpf.FindBeamByName("JZL9"), -1);
}

class SwapTest : public StoreTest {
protected:
    // Beam 1 "JL1" ungrouped; beam 2 grouped under it; beam 3 of another span count, grouped
    // under it too; beam 4 ungrouped "JL4". Each span's text names its beam.
    void SetUp() override {
        StoreTest::SetUp();
        Populate();
    }
    static void Populate() {
        ResetStore(g_MainFbpf);
        AddJz(g_MainFbpf, 1, 2, "JL1").m_strTop = "full";
        CBz_Jz& j2 = AddJz(g_MainFbpf, 2, 2, "JL2");
        j2.m_bGrouped = 1;
        j2.m_strLeader = "JL1";
        CBz_Jz& j3 = AddJz(g_MainFbpf, 3, 3, "JL3");
        j3.m_bGrouped = 1;
        j3.m_strLeader = "JL1";
        AddJz(g_MainFbpf, 4, 2, "JL4");
        for (int b = 1; b <= 4; ++b)
            for (int s = 1; s <= (b == 3 ? 3 : 2); ++s)
                AddYw(g_MainFbpf, b, s).m_strTop = "of " + std::to_string(b);
    }
    // The beam numbers of the records, in array order.
    static std::vector<int> JzBeams() {
        std::vector<int> v;
        for (const auto& j : g_MainFbpf.m_arrJz)
            v.push_back(j->m_nBeam);
        return v;
    }
    static std::vector<int> YwBeams() {
        std::vector<int> v;
        for (const auto& y : g_MainFbpf.m_arrYw)
            v.push_back(y->m_nBeam);
        return v;
    }
};

TEST_F(SwapTest, RefusalsChangeNothing) {
    const std::vector<std::pair<int, int>> refused = {
        {1, 3}, // different span counts
        {1, 4}, // both ungrouped
        {4, 2}, // 2 is grouped, but under JL1
        {1, 9}, // no such beam
    };
    for (const auto& [a, b] : refused) {
        EXPECT_EQ(g_MainFbpf.SwapBeams(a, b), 0) << a << "," << b;
        EXPECT_EQ(JzBeams(), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(YwBeams(), (std::vector<int>{1, 1, 2, 2, 3, 3, 3, 4, 4}));
    }
}

TEST_F(SwapTest, ExchangeWithTheLeaderInEitherOrder) {
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}) {
        Populate();
        EXPECT_EQ(g_MainFbpf.SwapBeams(a, b), 1);
        // Records stay in place; beam numbers are exchanged, names and texts stay.
        EXPECT_EQ(JzBeams(), (std::vector<int>{2, 1, 3, 4}));
        EXPECT_EQ(YwBeams(), (std::vector<int>{2, 2, 1, 1, 3, 3, 3, 4, 4}));
        EXPECT_EQ(g_MainFbpf.FindJz(2)->m_strTop, "full");
        EXPECT_EQ(g_MainFbpf.FindYw(2, 1)->m_strTop, "of 1");
    }
}

TEST_F(SwapTest, SwapWithLeader) {
    int b = 0, ok = 0;
    g_MainFbpf.SwapWithLeader(2, b, ok);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(JzBeams(), (std::vector<int>{2, 1, 3, 4}));
    // Beam 3's leader is found, but the span counts differ.
    g_MainFbpf.SwapWithLeader(3, b, ok);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(ok, 0);
    // An ungrouped beam, a negative one, an absent one: no leader.
    for (int a : {4, -1, 9}) {
        b = 0;
        ok = 5;
        g_MainFbpf.SwapWithLeader(a, b, ok);
        EXPECT_EQ(b, -1) << a;
        EXPECT_EQ(ok, 0) << a;
    }
}

TEST_F(StoreRecordsTest, MostFrequentBaseElevation) {
    struct Case {
        std::vector<std::vector<float>> beams; // span elevations per beam
        float expected;
    };
    const Case cases[] = {
        {{{-1.5F, -1.5F}, {-1.2F}}, -1.5F},
        {{{-1.5F}, {-1.2F}, {-1.8F}}, 0.0F},       // every value once
        {{{-1.2F, -1.5F}, {-1.5F, -1.2F}}, -1.2F}, // a tie: the first to appear
        {{{-2.0F, -1.0F, -1.0F}, {-2.0F, -2.0F}}, -2.0F},
        {{}, 0.0F},
    };
    for (const Case& c : cases) {
        ResetStore(g_MainFbpf);
        int beam = 0;
        for (const auto& spans : c.beams) {
            AddJz(g_MainFbpf, ++beam, static_cast<int>(spans.size()));
            for (std::size_t s = 0; s < spans.size(); ++s)
                AddYw(g_MainFbpf, beam, static_cast<int>(s) + 1).m_fBaseElev = spans[s];
        }
        EXPECT_EQ(g_MainFbpf.MostFrequentBaseElev(), c.expected);
    }
    // Spans past the beam's span count, and spans of beams without a collective record, are
    // not counted.
    ResetStore(g_MainFbpf);
    AddJz(g_MainFbpf, 1, 1);
    AddYw(g_MainFbpf, 1, 1).m_fBaseElev = -1.0F;
    AddYw(g_MainFbpf, 1, 2).m_fBaseElev = -3.0F;
    AddYw(g_MainFbpf, 2, 1).m_fBaseElev = -3.0F;
    AddYw(g_MainFbpf, 2, 2).m_fBaseElev = -3.0F;
    EXPECT_EQ(g_MainFbpf.MostFrequentBaseElev(), 0.0F);
}

TEST_F(StoreRecordsTest, TextsAndEndsOfABeam) {
    CBz_Jz& j = AddJz(g_MainFbpf, 1, 3, "JL1");
    j.m_strStirrup = "A8-100";
    j.m_strLeader = "JL0";
    j.m_nFirstElem = 5;
    j.m_nLastElem = 9;
    j.m_fX1 = 1;
    j.m_fY1 = 2;
    j.m_fX2 = 3;
    j.m_fY2 = 4;
    CBz_Yw& y = AddYw(g_MainFbpf, 1, 2);
    y.m_strTop = "t";
    y.m_strBottomThrough = "m";
    y.m_strSideTies = "l";
    std::string text = "unchanged";
    for (int beam : {0, 2}) {
        g_MainFbpf.GetJzText(beam, 1, text);
        EXPECT_EQ(text, "unchanged");
    }
    g_MainFbpf.GetJzText(1, 9, text);
    EXPECT_EQ(text, "unchanged");
    g_MainFbpf.GetJzText(1, 0, text);
    EXPECT_EQ(text, "JL1");
    g_MainFbpf.GetJzText(1, 1, text);
    EXPECT_EQ(text, "A8-100");
    g_MainFbpf.GetJzText(1, 8, text);
    EXPECT_EQ(text, "JL0");

    std::string texts[7] = {"x", "x", "x", "x", "x", "x", "x"};
    g_MainFbpf.GetYwTexts(1, 1, texts);
    EXPECT_EQ(texts[0], "x");
    g_MainFbpf.GetYwTexts(1, 2, texts);
    EXPECT_EQ(std::vector<std::string>(texts, texts + 7),
              (std::vector<std::string>{"t", "", "m", "", "", "", "l"}));

    int first = 0, last = 0, n = 0;
    g_MainFbpf.GetJzEnds(2, first, last, n);
    EXPECT_EQ(n, 0);
    g_MainFbpf.GetJzEnds(1, first, last, n);
    EXPECT_EQ((std::vector<int>{first, last, n}), (std::vector<int>{5, 9, 3}));
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    n = 0;
    g_MainFbpf.GetJzCoords(1, n, x1, y1, x2, y2);
    EXPECT_EQ((std::vector<float>{x1, y1, x2, y2}), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(n, 3);
}

TEST(StoreRecordHelpers, CopyAndCompareTexts) {
    CBz_Jz a, b;
    a.m_strStirrup = "s";
    a.m_strTop = "t";
    a.m_strBottom = "b";
    a.m_strSideBars = "n";
    a.m_strSideTies = "l";
    a.m_strFlangeMain = "f";
    a.m_strFlangeDist = "d";
    a.m_strName = "JL1";
    b.CopyTexts(a);
    EXPECT_EQ(b.m_strBottom, "b");
    EXPECT_EQ(b.m_strFlangeDist, "d");
    EXPECT_EQ(b.m_strName, "");

    CBz_Yw y, z;
    y.m_strBottomThrough = "m";
    y.m_strCutRight1 = "1900";
    y.m_strTop = "t";
    y.m_nSpanLength = 6000;
    y.m_strCutLeft2 = "not compared";
    y.m_strFlangeMain = "not compared";
    EXPECT_FALSE(z.EqualTexts(y));
    z.CopyTexts(y);
    EXPECT_TRUE(z.EqualTexts(y));
    EXPECT_EQ(z.m_strCutLeft2, "");
    EXPECT_EQ(z.m_nSpanLength, 6000);
    z.m_nSpanLength = 6100;
    EXPECT_FALSE(z.EqualTexts(y));
}

long NextHook() {
    return 7;
}

TEST(MouseHook, SwallowsLeftPressesOnAWindow) {
    int window = 0;
    struct Case {
        int code;
        unsigned message;
        const void* window;
        long result;
    };
    const Case cases[] = {
        {0, kMouseLeftButtonDown, &window, 1},
        {0, kMouseNcLeftButtonDown, &window, 1},
        {0, 0x0204U, &window, 7},
        {-1, kMouseLeftButtonDown, &window, 7},
        {0, kMouseLeftButtonDown, nullptr, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RebarItemMouseHook(c.code, c.message, c.window, &NextHook), c.result);
}

} // namespace
