// The store's queries: bars, crack-width bars, spaced bars, names, texts and the export records,
// with the span's text chosen before the collective one.
#include "annotation/build/beamprefix.h"
#include "annotation/store/exportrecords.h"
#include "annotation/store/storeentries.h"
#include "host/handovers.h"

#include "annotationtest.h"

#include <cstring>
#include <string>

namespace {

class QueriesTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        CBz_Jz& j = AddJz(g_MainFbpf, 1, 2, "JL1");
        j.m_strBottom = "4b25";
        j.m_strTop = "4B20+2B18/2B16";
        j.m_strSideBars = "G4B12";
        j.m_strStirrup = "A8-100/200(4)";
        j.m_strSideTies = "A8-400";
        j.m_strFlangeMain = "B12-200";
        j.m_strFlangeDist = "A8-250";
        j.m_nSection = 3;
        j.m_nCantilever = -1;
        j.m_fRelElev = 0.3F;
        AddYw(g_MainFbpf, 1, 1); // every text as the collective one
        CBz_Yw& y = AddYw(g_MainFbpf, 1, 2);
        y.m_strBottomLeft = "2B20+2B25";
        y.m_strBottomRight = "2B25+2B20/2B25";
        y.m_strStirrup = "A10-150";
        y.m_strCutLeft1 = "2100";
        y.m_strCutRight1 = "1900";
        y.m_nSection = 4;
        y.m_fBaseElev = -0.3F;
    }
};

struct Bars {
    int count1 = -9, dia1 = -9, count2 = -9, dia2 = -9, rowSum = -9, grade1 = -9, grade2 = -9;
    bool operator==(const Bars&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bars& b) {
    return os << b.count1 << "x" << b.dia1 << " + " << b.count2 << "x" << b.dia2 << " rowSum "
              << b.rowSum << " grades " << b.grade1 << "," << b.grade2;
}

Bars Bar(int kind, int beam, int span) {
    Bars b;
    GETFBPFBAR(kind, beam, span, b.count1, b.dia1, b.count2, b.dia2, b.rowSum, b.grade1, b.grade2);
    return b;
}

TEST_F(QueriesTest, BarsOfASpan) {
    struct Case {
        int kind, beam, span;
        Bars expected;
    };
    const Case cases[] = {
        // The collective bottom text, as the span has none.
        {1, 1, 1, {4, 25, 0, 0, 4, 2, 0}},
        // One row with the larger bars second: exchanged, the row's count kept (not 0).
        {1, 1, 2, {2, 25, 2, 20, 4, 2, -9}},
        // Read bottom first: row 1 = 2B25, row 2 = 2B25 + 2B20.
        {3, 1, 2, {2, 25, 2, 25, 2, 2, 2}},
        // Top bars as written: 4B20 + 2B18 over 2B16.
        {2, 1, 1, {4, 20, 2, 18, 6, 2, -9}},
        {4, 1, 1, {4, 12, 0, 0, 4, 2, 0}},
        {5, 1, 1, {0, 0, 0, 0, 0, 0, 0}},
        // No collective record: zeros.
        {1, 7, 1, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bar(c.kind, c.beam, c.span), c.expected)
            << "kind " << c.kind << " beam " << c.beam << " span " << c.span;
    // The query reads a copy: the store keeps its own case.
    EXPECT_EQ(g_MainFbpf.FindJz(1)->m_strBottom, "4b25");
}

TEST_F(QueriesTest, BarsOfTwoRowsWithTheLargerBarsBelow) {
    g_MainFbpf.FindYw(1, 1)->m_strTop = "2B20/4B25";
    // As written, row 2 holds the larger bars: they lead with their row's count.
    EXPECT_EQ(Bar(2, 1, 1), (Bars{4, 25, 2, 20, 4, 2, 2}));
}

TEST_F(QueriesTest, CrackWidthBarsByDiameter) {
    // Three rows, read as written: the crack width counts the bars of rows 1 and 2 only.
    CBz_Jz& rows = AddJz(g_MainFbpf, 3, 1);
    rows.m_strTop = "2B20/2B20/2B20";
    rows.m_strBottom = "4B25/2B25/2B20";
    struct Case {
        int kind, beam, span;
        int count1, dia1, count2, dia2;
    };
    const Case cases[] = {
        {3, 1, 2, 4, 25, 2, 20}, // 2B25+2B20/2B25
        {1, 1, 2, 2, 20, 2, 25}, // 2B20+2B25
        {2, 1, 1, 4, 20, 2, 18}, // a third diameter (2B16) is not counted
        {1, 1, 1, 4, 25, 0, 0},
        {4, 1, 1, 0, 0, 0, 0},
        {1, 7, 1, 0, 0, 0, 0},
        // Row 3 counts neither with the first diameter nor as the second.
        {2, 3, 1, 4, 20, 0, 0}, // 2B20/2B20/2B20
        {1, 3, 1, 6, 25, 0, 0}, // 4B25/2B25/2B20
    };
    for (const Case& c : cases) {
        int n1 = -9, d1 = -9, n2 = -9, d2 = -9;
        GETFBPFBARCRACK(c.kind, c.beam, c.span, n1, d1, n2, d2, 0);
        EXPECT_EQ((std::vector<int>{n1, d1, n2, d2}),
                  (std::vector<int>{c.count1, c.dia1, c.count2, c.dia2}))
            << "kind " << c.kind << " span " << c.span;
    }
}

TEST_F(QueriesTest, SpacedBars) {
    struct Case {
        int kind, beam, span;
        int dia, spacing, legs, grade;
    };
    const Case cases[] = {
        {1, 1, 1, 8, 100, 2, 1},  // A8-100/200(4): the first spacing's legs
        {1, 1, 2, 10, 150, 2, 1}, // the span's own stirrups
        {2, 1, 1, 12, 200, 2, 2}, {3, 1, 1, 8, 250, 2, 1}, {4, 1, 1, 8, 400, 2, 1},
        {5, 1, 1, 0, 0, 0, 0},    {1, 7, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int dia = -9, spacing = -9, legs = -9, grade = -9;
        GETFBPFHOOP(c.kind, c.beam, c.span, dia, spacing, legs, grade);
        EXPECT_EQ((std::vector<int>{dia, spacing, legs, grade}),
                  (std::vector<int>{c.dia, c.spacing, c.legs, c.grade}))
            << "kind " << c.kind << " span " << c.span;
    }
}

TEST_F(QueriesTest, NamesOfOwnAndGroupedBeams) {
    CBz_Jz& grouped = AddJz(g_MainFbpf, 2, 2, "JL2");
    grouped.m_bGrouped = 1;
    grouped.m_strLeader = "JL1";
    char name[40];
    GETFBPFNAME(1, name, sizeof name);
    EXPECT_STREQ(name, "JL1");
    GETFBPFNAME(2, name, sizeof name);
    EXPECT_STREQ(name, "JL1");
    GETFBPFNAME(9, name, sizeof name);
    EXPECT_STREQ(name, "");
    // Cut to the field, terminated inside it.
    char small[3] = {'x', 'x', 'x'};
    GETFBPFNAME(1, small, sizeof small);
    EXPECT_STREQ(small, "JL");
}

// A name that does not fit the drawing routines' 8-byte field (one a store of an older version
// holds) is cut before a double-byte character, never inside it; a prefix longer than 4 bytes is
// cut the same way when the store takes it, so that prefix and number always fit.
TEST_F(QueriesTest, NamesAndPrefixesAreNeverCutInsideACharacter) {
    struct Case {
        const char* name;
        const char* field; // as GETFBPFJZ gives it
    };
    for (const Case& c : {Case{"JZL12", "JZL12"}, Case{"基础梁基1", "基础梁"},
                          Case{"A基础梁1", "A基础梁"}, Case{"ABCDEFG12", "ABCDEFG"}}) {
        AddJz(g_MainFbpf, 3, 1, c.name);
        FbpfJzExport r{};
        GETFBPFJZ(3, r);
        EXPECT_STREQ(r.name, c.field) << c.name;
        g_MainFbpf.m_arrJz.pop_back();
    }
    struct Prefix {
        const char* given;
        const char* taken;
    };
    for (const Prefix& p :
         {Prefix{"JZL", "JZL"}, Prefix{"基础", "基础"}, Prefix{"ABCD", "ABCD"},
          Prefix{"ABCDE", "ABCD"}, Prefix{"基础梁基", "基础"}, Prefix{"A基础", "A基"}}) {
        annotation::SetBeamPrefix(p.given);
        EXPECT_EQ(g_MainFbpf.m_strPrefix, p.taken) << p.given;
        // The longest number a beam can have still fits after it.
        g_MainFbpf.AddWeizhi(500);
        EXPECT_LE(g_MainFbpf.FindWeizhi(500)->m_strName.size(), host::kBeamNameBytes);
        g_MainFbpf.m_arrWeizhi.pop_back();
    }
    g_MainFbpf.m_strPrefix.clear();
}

TEST_F(QueriesTest, CollectiveExportRecord) {
    FbpfJzExport r{};
    r.relElev = 99.0F;
    GETFBPFJZ(1, r);
    EXPECT_STREQ(r.name, "JL1");
    const char* texts[9] = {"A8-100/200(4)", "4B20+2B18/2B16", "4b25", "G4B12", "A8-400",
                            "B12-200",       "A8-250",         "",     ""};
    for (int i = 0; i < 9; ++i)
        EXPECT_STREQ(r.texts[i], texts[i]) << i;
    EXPECT_EQ(r.grouped, 0);
    EXPECT_EQ(r.section, 3);
    EXPECT_EQ(r.cantilever, -1);
    EXPECT_FLOAT_EQ(r.relElev, 0.3F);

    CBz_Jz& grouped = AddJz(g_MainFbpf, 2, 2, "JL2");
    grouped.m_bGrouped = 1;
    grouped.m_strLeader = "JL1";
    grouped.m_strTop = "2B16";
    grouped.m_nSection = 5;
    FbpfJzExport g{};
    g.relElev = 99.0F;
    GETFBPFJZ(2, g);
    EXPECT_STREQ(g.name, "JL1");
    EXPECT_STREQ(g.texts[1], "");
    EXPECT_EQ(g.grouped, 1);
    EXPECT_EQ(g.section, 5);
    EXPECT_EQ(g.relElev, 99.0F);

    FbpfJzExport none{};
    std::memset(&none, 'x', sizeof none);
    GETFBPFJZ(9, none);
    EXPECT_STREQ(none.name, "");
    EXPECT_STREQ(none.texts[0], "");
    EXPECT_EQ(none.grouped, 0);
    EXPECT_EQ(none.relElev, 0.0F);
}

TEST_F(QueriesTest, ExportTextsAreCutTo39Characters) {
    g_MainFbpf.FindJz(1)->m_strTop = std::string(50, '7');
    FbpfJzExport r{};
    GETFBPFJZ(1, r);
    EXPECT_EQ(std::string(r.texts[1]), std::string(39, '7'));
}

TEST_F(QueriesTest, InSituExportRecordHasNoCollectiveFallBack) {
    FbpfYwExport r{};
    r.baseElev = 99.0F;
    GETFBPFYW(1, 2, "", r, 0);
    const char* texts[9] = {"A10-150",        "", "",     "",    "2B20+2B25",
                            "2B25+2B20/2B25", "", "2100", "1900"};
    for (int i = 0; i < 9; ++i)
        EXPECT_STREQ(r.texts[i], texts[i]) << i;
    EXPECT_EQ(r.section, 4);
    EXPECT_FLOAT_EQ(r.baseElev, -0.3F);

    FbpfYwExport untouched{};
    untouched.baseElev = 99.0F;
    GETFBPFYW(1, 3, "", untouched, 0);
    EXPECT_EQ(untouched.baseElev, 99.0F);
}

// The drawings' records are cleared before each read, so nothing of the beam or span read before
// is left in them.
TEST_F(QueriesTest, ExportRecordsOfTheDrawings) {
    GETLIBCOMBINATION(1);
    EXPECT_STREQ(g_LibCombination.name, "JL1");
    EXPECT_STREQ(g_LibCombination.texts[1], "4B20+2B18/2B16");
    EXPECT_EQ(g_LibCombination.section, 3);
    EXPECT_FLOAT_EQ(g_LibCombination.relElev, 0.3F);
    CBz_Jz& grouped = AddJz(g_MainFbpf, 2, 2, "JL2");
    grouped.m_bGrouped = 1;
    grouped.m_strLeader = "JL1";
    grouped.m_nSection = 5;
    GETLIBCOMBINATION(2);
    EXPECT_STREQ(g_LibCombination.name, "JL1");
    EXPECT_STREQ(g_LibCombination.texts[1], "");
    EXPECT_EQ(g_LibCombination.grouped, 1);
    EXPECT_EQ(g_LibCombination.section, 5);
    EXPECT_EQ(g_LibCombination.relElev, 99.0F);

    GETLIBLOCALSTEEL(1, 2, "        ", 8);
    EXPECT_STREQ(g_LibLocalSteel.texts[4], "2B20+2B25");
    EXPECT_EQ(g_LibLocalSteel.section, 4);
    EXPECT_FLOAT_EQ(g_LibLocalSteel.baseElev, -0.3F);
    GETLIBLOCALSTEEL(1, 3, "        ", 8); // no record for span 3
    EXPECT_STREQ(g_LibLocalSteel.texts[4], "");
    EXPECT_EQ(g_LibLocalSteel.section, 0);
    EXPECT_EQ(g_LibLocalSteel.baseElev, 99.0F);
}

TEST_F(QueriesTest, EffectiveTexts) {
    g_MainFbpf.FindYw(1, 2)->m_strTop = "2B16";
    struct Case {
        int beam, span, kind;
        const char* text;
    };
    const Case cases[] = {
        {1, 2, 1, "4B20+2B18/2B16"}, // top: the collective text first
        {1, 2, 2, "2B20+2B25"},      {1, 2, 3, "4b25"},          {1, 2, 4, "2B25+2B20/2B25"},
        {1, 2, 5, "A10-150"},        {1, 2, 6, "G4B12"},         {1, 2, 7, "A8-400"},
        {1, 1, 2, "4b25"},           {1, 9, 5, "A8-100/200(4)"}, {9, 1, 2, ""}, // no records at all
        {1, 2, 8, "unchanged"},      {1, 2, 0, "unchanged"},
    };
    for (const Case& c : cases) {
        char text[40] = "unchanged";
        GETFBPFTEXT(c.beam, c.span, c.kind, text, sizeof text);
        EXPECT_STREQ(text, c.text) << "kind " << c.kind << " span " << c.span;
    }
    // With an empty collective top text the span's own is taken.
    g_MainFbpf.FindJz(1)->m_strTop.clear();
    char text[40];
    GETFBPFTEXT(1, 2, 1, text, sizeof text);
    EXPECT_STREQ(text, "2B16");
}

TEST_F(QueriesTest, StyleBaseElevationAndCount) {
    SETFBPFSTYLE(2, 1, 3, 1, 150, 8, 250);
    EXPECT_EQ(g_MainFbpf.m_nGradeMain, 2);
    EXPECT_EQ(g_MainFbpf.m_nGradeStirrup, 1);
    EXPECT_EQ(g_MainFbpf.m_nGradeFlange, 3);
    EXPECT_EQ(g_MainFbpf.m_nStyleFlag, 1);
    EXPECT_EQ(g_MainFbpf.m_nStirrupSpacing, 150);
    EXPECT_EQ(g_MainFbpf.m_nFlangeDistDia, 8);
    EXPECT_EQ(g_MainFbpf.m_nFlangeDistSpacing, 250);
    g_MainFbpf.m_fBaseElev = -1.5F;
    float base = 0;
    GETFBPFBASEELEV(base);
    EXPECT_EQ(base, -1.5F);
    EXPECT_EQ(GETFBPFBEAMCOUNT(), 1);
}

} // namespace
