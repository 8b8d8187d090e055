// Building the annotations from the design's span records: the span texts, the collective texts
// and their blanking, grouping of identical beams, base elevations and the editors' writes.
#include "annotation/store/mainfbpf.h"
#include "annotation/store/storeentries.h"
#include "design/results/records.h"
#include "host/handovers.h"
#include "model/file/bridge.h"
#include "zqmain/records.h"

#include "annotationtest.h"
#include "cadhost/calllog.h"
#include "hostguard.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using design::At;
using Four = std::array<int, 4>;
namespace w = fbpfword;

// A span record: groups of four from a word on, and single words.
struct Rec {
    // Value-initialised, so every word a test does not set is 0: no bars, no stirrups, cut-off
    // lengths of 0.
    FbpfSpanRecord r{};
    // The default is an ordinary span with elements (tag 1), supported at both ends, 6000 long and
    // of section 2. That section is 350 wide in the fixture, so its stirrups get the suffix "(4)".
    // A test sets only the words it is about.
    Rec() {
        r.Word(w::kTag) = 1;
        r.Word(w::kSupportStart) = r.Word(w::kSupportEnd) = 1;
        r.Word(w::kSection) = 2;
        r.Word(w::kSpanLength) = 6000;
    }
    // Writes blocks of four consecutive words: counts from word on, diameters from word + 4, flags
    // from word + 8. A flag of 1 puts a group into the through part: counts {2, 2, 1, 0},
    // diameters {25, 25, 20, 0} and flags {1, 1, 0, 0} read "4B25+1B20", of which 4B25 runs
    // through.
    Rec& Groups(int word, Four c, Four d, Four f = {}) {
        for (int k = 0; k < 4; ++k) {
            r.Word(word + k) = c[k];
            r.Word(word + 4 + k) = d[k];
            // The middle groups take no flags: f is ignored for them and the words from word + 8
            // on stay as they were.
            if (word != w::kMidCounts)
                r.Word(word + 8 + k) = f[k];
        }
        return *this;
    }
    // Returns the record itself for chaining. On a temporary Rec() the result must be copied, as
    // the tests do; a reference bound to the chain would outlive its record.
    Rec& Set(int word, int value) {
        r.Word(word) = value;
        return *this;
    }
};

// Builds span and collective annotations in the global store from hand-made records, with fixed
// grades, spacings and five section widths, while a logging host keeps prompts and drawing calls
// for the tests to read.
class BuildTest : public StoreTest {
protected:
    void SetUp() override {
        // Must come first: it resets the store, which would wipe the name prefix and the grades
        // set below.
        StoreTest::SetUp();
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        // Has to follow the memset of CFBCTRL, which would clear it.
        CFBCTRL.LABELSW[6] = 1; // 8 mm ties
        CXY_PM_FDT.nodeCount = 0;
        // Main bars B, stirrups A, flange bars B; stirrups at 200, distribution bars A8-250.
        SETFBPFSTYLE(2, 1, 2, 0, 200, 8, 250);
        // The prefix and the beam's number make its name: beam 1 becomes "JZL1".
        g_MainFbpf.m_strPrefix = "JZL";
        // Sections 300, 350, 801, 349 and 800 wide.
        const int widths[] = {300, 350, 801, 349, 800};
        // Sections count from 1 while the array counts from 0. The base elevation falls by 0.1 a
        // section from -1.5, so a span shows by its elevation which section it took: section 2
        // gives -1.6.
        for (int i = 0; i < 5; ++i)
            SETFBEAMDATA(i + 1, widths[i], 1200, 0, 0, 0, -1.5F - 0.1F * static_cast<float>(i), 0);
    }
    void TearDown() override {
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        CXY_PM_FDT.nodeCount = 0;
        StoreTest::TearDown();
    }

    // Copies the records into one contiguous table, because the entry takes a pointer to the first
    // span and a count. Spans are numbered from 1 in the order given. The table lives only for the
    // call; the tests read the result from the store.
    static void Make(int beam, const std::vector<Rec>& spans) {
        std::vector<FbpfSpanRecord> table;
        table.reserve(spans.size());
        for (const Rec& s : spans)
            table.push_back(s.r);
        MAKEFBPFBEAM(table.data(), beam, static_cast<int>(table.size()));
    }
    // The span's texts completed from the collective record, as the editors see them.
    static CBz_Yw& Full(int beam, int span) {
        // This writes into the stored span itself, so a test that wants to see which texts were
        // blanked has to look before calling Full. The span must exist, since the pointer found is
        // dereferenced unchecked.
        g_MainFbpf.FillFromJz(beam, span);
        return *g_MainFbpf.FindYw(beam, span);
    }
    std::vector<std::string> Prompts() const { return log_.CallsOf("ShowPrompt"); }

    cadhost::CCallLogHost log_;
    // Declared after log_ because it takes its address; members are destroyed in reverse order, so
    // the host is released before the log goes.
    ScopedHost useLog_{&log_};
};

TEST_F(BuildTest, SpanTextsFromARecord) {
    // Plan nodes 1 and 2 at the span's ends.
    CXY_PM_FDT.nodeCount = 2;
    CXY_PM_FDT.xy[0][0] = 1000.0F;
    CXY_PM_FDT.xy[0][1] = 2000.0F;
    CXY_PM_FDT.xy[1][0] = 7000.0F;
    CXY_PM_FDT.xy[1][1] = 2000.0F;
    // The values are plan node numbers. Through them the beam and its span get their end
    // coordinates, X 1000 from node 1 and X 7000 from node 2.
    At(CCFBSPAN.ICFBSPAN, 10, 1, 1) = 1;
    At(CCFBSPAN.ICFBSPAN, 11, 1, 1) = 2;
    At(CCFBSPAN.NCFBSPAN, 1) = 1;

    Rec span;
    span.Groups(w::kLeftCounts, {2, 2, 1, 0}, {25, 25, 20, 0}, {1, 1, 0, 0})
        .Groups(w::kRightCounts, {2, 2, 0, 0}, {22, 22, 0, 0}, {1, 1, 0, 0})
        .Groups(w::kMidCounts, {2, 1, 0, 3}, {20, 18, 0, 16})
        .Set(w::kStirrupDia, 10)
        .Set(w::kSideCount, 4)
        .Set(w::kSideDia, 12)
        .Set(w::kCutLeft, 1500)
        .Set(w::kCutRight, 1600)
        .Set(w::kFlangeDia, 12)
        .Set(w::kFlangeSpacing, 200)
        .Set(w::kFirst, 7)
        .Set(w::kLast, 9);
    Make(1, {span});

    const CBz_Jz& j = *g_MainFbpf.FindJz(1);
    EXPECT_EQ(j.m_strName, "JZL1");
    EXPECT_EQ(j.m_nSpanCount, 1);
    EXPECT_EQ(j.m_nSection, 2);
    EXPECT_EQ(j.m_nCantilever, 0);
    EXPECT_EQ(j.m_nFirstElem, 7);
    EXPECT_EQ(j.m_nLastElem, 9);
    EXPECT_EQ(j.m_fX1, 1000.0F);
    EXPECT_EQ(j.m_fX2, 7000.0F);
    // One span: everything it has is collective, so the span keeps only flange and cut-offs.
    const CBz_Yw& blank = *g_MainFbpf.FindYw(1, 1);
    // The reference is to the stored span, so these checks have to stand before Full below, which
    // fills the same object.
    EXPECT_EQ(blank.m_strStirrup, "");
    EXPECT_EQ(blank.m_strBottomThrough, "");
    EXPECT_EQ(blank.m_nSection, 0);
    EXPECT_EQ(blank.m_strFlangeMain, "B12-200");

    // The left support 4B25 with a cut-off 1B20; its through part (1963 mm2) outweighs 4B22.
    EXPECT_EQ(j.m_strBottom, "4B25");
    EXPECT_EQ(j.m_strTop, "2B20+1B18+3B16,3/3");
    // Three sources meet here: diameter 10 from the record, spacing 200 from the style, four legs
    // from the 350 width of section 2.
    EXPECT_EQ(j.m_strStirrup, "A10-200(4)");
    EXPECT_EQ(j.m_strSideBars, "4B12");
    EXPECT_EQ(j.m_strSideTies, "A8-400");
    EXPECT_EQ(j.m_strFlangeMain, "B12-200");
    EXPECT_EQ(j.m_strFlangeDist, "A8-250");
    const CBz_Yw& y = Full(1, 1);
    EXPECT_EQ(y.m_strBottomLeft, "4B25+1B20");
    EXPECT_EQ(y.m_strBottomRight, "4B22");
    // The record has one cut-off word a side, and it fills both texts of that side.
    EXPECT_EQ(y.m_strCutLeft1, "1500");
    EXPECT_EQ(y.m_strCutLeft2, "1500");
    EXPECT_EQ(y.m_strCutRight1, "1600");
    EXPECT_EQ(y.m_nSpanLength, 6000);
    EXPECT_EQ(y.m_nTag, 1);
    EXPECT_EQ(y.m_fX1, 1000.0F);
    EXPECT_EQ(y.m_fY2, 2000.0F);
    EXPECT_FLOAT_EQ(y.m_fBaseElev, -1.6F); // section 2's base elevation
    // Grade indices within the four letters give no prompt; the clamping test below shows the
    // other case.
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(BuildTest, StirrupLegsByTheSectionWidth) {
    struct Case {
        int section; // width
        const char* stirrup;
    };
    // The widths stand on both sides of each limit: 349 has no leg suffix, 350 to 800 take "(4)",
    // and 801 takes "(6)".
    const Case cases[] = {{1, "A8-200"},     // 300
                          {4, "A8-200"},     // 349
                          {2, "A8-200(4)"},  // 350
                          {5, "A8-200(4)"},  // 800
                          {3, "A8-200(6)"}}; // 801
    int beam = 0;
    for (const Case& c : cases) {
        // Each case gets a beam of its own, so no earlier record is in the way. With a single span
        // the stirrup text is collective and is read from the beam.
        Make(++beam, {Rec().Set(w::kStirrupDia, 8).Set(w::kSection, c.section)});
        EXPECT_EQ(g_MainFbpf.FindJz(beam)->m_strStirrup, c.stirrup) << "section " << c.section;
    }
}

TEST_F(BuildTest, CantileverEndSpansShowTheBarsOfTheirSupport) {
    // The two free spans carry no bars in their records, so any bar text they show must come from
    // the inner span: its left support 4B25 for the first span, its right support 3B22 for the
    // last.
    const Rec free = Rec().Set(w::kSupportStart, 0).Set(w::kCutLeft, 900).Set(w::kCutRight, 1100);
    const Rec inner = Rec()
                          .Groups(w::kLeftCounts, {2, 2, 0, 0}, {25, 25, 0, 0}, {1, 1, 0, 0})
                          .Groups(w::kRightCounts, {2, 1, 0, 0}, {22, 22, 0, 0}, {1, 1, 0, 0})
                          .Set(w::kCutLeft, 1200)
                          .Set(w::kCutRight, 1300);
    const Rec freeEnd = Rec().Set(w::kSupportEnd, 0).Set(w::kCutLeft, 1400).Set(w::kCutRight, 1500);
    Make(1, {free, inner, freeEnd});
    // The code tells which ends are free: 2 for both, 1 for the first span only, -1 for the last
    // only, 0 for none.
    EXPECT_EQ(g_MainFbpf.FindJz(1)->m_nCantilever, 2);
    const CBz_Yw& first = Full(1, 1);
    EXPECT_EQ(first.m_bCantilever, 1);
    EXPECT_EQ(first.m_strBottomLeft, "4B25");
    EXPECT_EQ(first.m_strBottomRight, "4B25");
    EXPECT_EQ(first.m_strBottomThrough, "4B25");
    // The record gives 900 here; the text is emptied because this end has no support, while 1100
    // at the supported end stays. The last span mirrors this: 1400 stays, 1500 goes.
    EXPECT_EQ(first.m_strCutLeft1, ""); // the free end
    EXPECT_EQ(first.m_strCutRight1, "1100");
    const CBz_Yw& last = Full(1, 3);
    EXPECT_EQ(last.m_strBottomLeft, "3B22");
    EXPECT_EQ(last.m_strBottomThrough, "3B22");
    EXPECT_EQ(last.m_strCutLeft2, "1400");
    EXPECT_EQ(last.m_strCutRight2, "");
    EXPECT_EQ(Full(1, 2).m_bCantilever, 0);

    // Only the first or only the last end span free.
    Make(2, {free, inner});
    Make(3, {inner, freeEnd});
    EXPECT_EQ(g_MainFbpf.FindJz(2)->m_nCantilever, 1);
    EXPECT_EQ(g_MainFbpf.FindJz(3)->m_nCantilever, -1);

    // A cantilever of one span: its free start has no cut-off, its supported end keeps its own.
    Make(4, {free});
    const CBz_Yw& alone = Full(4, 1);
    EXPECT_EQ(alone.m_strCutLeft1, "");
    EXPECT_EQ(alone.m_strCutRight1, "1100");
    EXPECT_EQ(alone.m_strCutRight2, "1100");
}

TEST_F(BuildTest, ASpanWithoutElementsGetsNoBarTexts) {
    // Tag 0: the design found no elements for span 1; its bar words are 0.
    const Rec none = Rec().Set(w::kTag, 0);
    const Rec bars = Rec()
                         .Groups(w::kLeftCounts, {2, 2, 0, 0}, {20, 20, 0, 0}, {1, 1, 0, 0})
                         .Groups(w::kRightCounts, {2, 2, 0, 0}, {20, 20, 0, 0}, {1, 1, 0, 0})
                         .Groups(w::kMidCounts, {2, 2, 0, 0}, {18, 18, 0, 0})
                         .Set(w::kStirrupDia, 8)
                         .Set(w::kCutLeft, 1000);
    Make(1, {none, bars});
    // Read without Full, so the texts are those the build left and not ones filled in from the
    // collective record.
    const CBz_Yw& y = *g_MainFbpf.FindYw(1, 1);
    for (const std::string* t :
         {&y.m_strStirrup, &y.m_strTop, &y.m_strBottomLeft, &y.m_strBottomRight,
          &y.m_strBottomThrough, &y.m_strSideBars, &y.m_strSideTies, &y.m_strCutLeft1,
          &y.m_strCutRight1, &y.m_strFlangeMain, &y.m_strFlangeDist})
        EXPECT_EQ(*t, "");
    EXPECT_EQ(y.m_nTag, 0);
    EXPECT_EQ(y.m_nSpanLength, 6000);
    // The other span keeps its texts: half the spans share no stirrup.
    EXPECT_EQ(g_MainFbpf.FindYw(1, 2)->m_strStirrup, "A8-200(4)");
    EXPECT_EQ(g_MainFbpf.FindJz(1)->m_strStirrup, "");
}

TEST_F(BuildTest, GradeIndicesOutsideTheFourLettersAreClamped) {
    // The indices select among the letters A to D: 9 is held at the last, D, and 0 at the first,
    // A. They must be set before Make, which writes the letters into the texts.
    g_MainFbpf.m_nGradeMain = 9;
    g_MainFbpf.m_nGradeStirrup = 0;
    Make(1, {Rec()
                 .Groups(w::kMidCounts, {2, 2, 0, 0}, {18, 18, 0, 0})
                 .Set(w::kStirrupDia, 8)
                 .Set(w::kSideCount, 2)
                 .Set(w::kSideDia, 12)});
    const CBz_Jz& j = *g_MainFbpf.FindJz(1);
    EXPECT_EQ(j.m_strTop, "4D18");
    EXPECT_EQ(j.m_strSideBars, "2D12");
    EXPECT_EQ(j.m_strStirrup, "A8-200(4)");
    const std::vector<std::string> prompts = Prompts();
    // One prompt for each bad index, the main grade first, although that grade is used in both the
    // top and the side bar text. An assertion, because the next lines index the vector.
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_NE(prompts[0].find('9'), std::string::npos) << prompts[0];
    EXPECT_NE(prompts[1].find('0'), std::string::npos) << prompts[1];
}

// ---- Collective texts

TEST_F(BuildTest, CollectiveStirrupNeedsTwoThirdsOfTheSpans) {
    struct Case {
        std::vector<std::string> stirrups;
        std::string collective;
    };
    // Exactly two thirds is enough: 2 of 3 spans pass. 3 of 5 is only 0.6 and fails, as does 1 of
    // 2. A single span agrees with itself.
    const Case cases[] = {
        {{"A8-100(4)", "A8-100(4)", "A10-100(4)"}, "A8-100(4)"},
        {{"A8-100(4)", "A8-100(4)", "A8-100(4)", "A10-100(4)", "A10-150(4)"}, ""},
        {{"A8-100(4)", "A10-100(4)"}, ""},
        {{"A8-100(4)"}, "A8-100(4)"},
    };
    int beam = 0;
    for (const Case& c : cases) {
        ++beam;
        const int n = static_cast<int>(c.stirrups.size());
        for (int s = 1; s <= n; ++s)
            AddYw(g_MainFbpf, beam, s).m_strStirrup = c.stirrups[s - 1];
        // No collective record was added beforehand: BuildJz makes the one that FindJz returns
        // next, from the span texts alone.
        g_MainFbpf.BuildJz(beam, n, false);
        EXPECT_EQ(g_MainFbpf.FindJz(beam)->m_strStirrup, c.collective) << "beam " << beam;
        // A span keeps its text only where it differs from the collective one.
        for (int s = 1; s <= n; ++s) {
            const std::string kept = c.stirrups[s - 1] == c.collective ? "" : c.stirrups[s - 1];
            EXPECT_EQ(g_MainFbpf.FindYw(beam, s)->m_strStirrup, kept) << beam << "/" << s;
        }
    }
}

TEST_F(BuildTest, CollectiveBottomTopAndSideBars) {
    struct Case {
        std::vector<std::string> through, tops, sides;
        std::string bottom, top, side;
    };
    // The bottom text is put together group by group and need not occur in any span. In the first
    // case the first groups have 4, 3 and 3 bars, so span 2's 3B25 wins over the later 3B22; the
    // second groups all have 2, so span 1's 2B20 wins, giving "3B25+2B20". Tops and side bars
    // follow agreement instead: 4B12 in 2 of 3 spans is collective, one of two is not.
    const Case cases[] = {
        // Fewest bars of each group, the earlier span on a tie.
        {{"4B25+2B20", "3B25+2B22", "3B22+2B20"},
         {"4B20", "4B20", "4B20"},
         {"4B12", "4B12", "2B14"},
         "3B25+2B20",
         "4B20",
         "4B12"},
        // A span without a second group: the first group alone; one top differs; a span without
        // side bars.
        {{"4B25+2B20", "3B25"}, {"4B20", "4B22"}, {"4B12", ""}, "3B25", "", ""},
        // A text without the main grade letter is no candidate.
        {{"4C25", "5B25"}, {"", ""}, {"", ""}, "5B25", "", ""},
    };
    int beam = 0;
    for (const Case& c : cases) {
        ++beam;
        const int n = static_cast<int>(c.through.size());
        for (int s = 1; s <= n; ++s) {
            CBz_Yw& y = AddYw(g_MainFbpf, beam, s);
            y.m_strBottomThrough = c.through[s - 1];
            y.m_strTop = c.tops[s - 1];
            y.m_strSideBars = c.sides[s - 1];
        }
        g_MainFbpf.BuildJz(beam, n, false);
        const CBz_Jz& j = *g_MainFbpf.FindJz(beam);
        EXPECT_EQ(j.m_strBottom, c.bottom) << "beam " << beam;
        EXPECT_EQ(j.m_strTop, c.top) << "beam " << beam;
        EXPECT_EQ(j.m_strSideBars, c.side) << "beam " << beam;
    }
}

TEST(ThroughBars, TheLargerThroughPartTheRightOnATie) {
    struct Case {
        const char *left, *right, *through;
    };
    // Groups in parentheses count neither for the area nor for the result. By bars, 4B25 is 4 x
    // 490.9 = 1963 mm2 and 2B25+2B20 is 982 + 628 = 1610 mm2. With one side empty the other side's
    // through part is taken.
    const Case cases[] = {
        {"4B25+(2B20)", "2B25+2B20", "4B25"}, // 1963 against 1610 mm2
        {"2B25+2B20", "4B25+(2B22)", "4B25"}, // the right one's through part
        {"4B20", "4B20", "4B20"},             // equal areas
        {"2B20+(2B16)", "", "2B20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMain_Fbpf::ThroughBars(c.left, c.right), c.through) << c.left << " " << c.right;
}

// ---- Grouping and elevations

TEST_F(BuildTest, IdenticalBeamsAreGroupedAndNamesRenumbered) {
    const Rec span =
        Rec().Groups(w::kMidCounts, {2, 2, 0, 0}, {20, 20, 0, 0}).Set(w::kStirrupDia, 8);
    Make(1, {span, span});
    Make(2, {span, span});                                // identical to beam 1
    Make(3, {span, Rec(span).Set(w::kSpanLength, 5400)}); // another span length
    Make(4, {span});                                      // another span count
    // Runs after all the beams are made, since it compares them with one another and numbers the
    // names anew.
    GROUPFBPFBEAMS();
    struct Case {
        int beam;
        const char* name;
        int grouped;
        const char* leader;
    };
    // Only beams that lead or stand alone use up a number, so beam 3 becomes JZL2 and beam 4 JZL3.
    // The grouped beam 2 keeps its old JZL2 in the record; its m_strName is therefore not unique,
    // and the name that counts for it is its leader's.
    const Case cases[] = {
        {1, "JZL1", 0, ""}, {2, "JZL2", 1, "JZL1"}, {3, "JZL2", 0, ""}, {4, "JZL3", 0, ""}};
    for (const Case& c : cases) {
        const CBz_Jz& j = *g_MainFbpf.FindJz(c.beam);
        EXPECT_EQ(j.m_strName, c.name) << "beam " << c.beam;
        EXPECT_EQ(j.m_bGrouped, c.grouped) << "beam " << c.beam;
        EXPECT_EQ(j.m_strLeader, c.leader) << "beam " << c.beam;
    }
    char name[8] = {};
    // For a grouped beam the entry gives the leader's name, not the JZL2 still stored in the
    // record.
    GETFBPFNAME(2, name, sizeof name);
    EXPECT_STREQ(name, "JZL1");
}

TEST_F(BuildTest, BaseElevationsRelativeToTheMostFrequent) {
    struct Case {
        std::vector<std::vector<float>> beams; // span elevations per beam
        float store;
        std::vector<float> rel;
        std::vector<std::vector<float>> spans;
    };
    // Elevations end up in three levels: the store's, the beam's relative to the store, the span's
    // relative to its beam. In the first case -1.5 occurs twice, so beam 2 at -1.2 gets 0.3 and
    // its span 0. In the last, two values occur once each: none is most frequent, the store stays
    // 0 and the beams keep their full elevations.
    const Case cases[] = {
        {{{-1.5F, -1.5F}, {-1.2F}}, -1.5F, {0.0F, 0.3F}, {{0, 0}, {0}}},
        {{{-1.5F, -1.5F, -1.8F}}, -1.5F, {0.0F}, {{0, 0, -0.3F}}},
        {{{-1.5F}, {-1.2F}}, 0.0F, {-1.5F, -1.2F}, {{0}, {0}}},
    };
    for (const Case& c : cases) {
        // Beams left from the case before would be counted among the frequencies.
        ResetStore(g_MainFbpf);
        for (std::size_t b = 0; b < c.beams.size(); ++b) {
            const int beam = static_cast<int>(b) + 1;
            const int n = static_cast<int>(c.beams[b].size());
            AddJz(g_MainFbpf, beam, n);
            for (int s = 1; s <= n; ++s)
                AddYw(g_MainFbpf, beam, s).m_fBaseElev = c.beams[b][s - 1];
        }
        // Works in place: the spans' absolute elevations are replaced by relative ones in the same
        // field.
        SETFBPFBASEELEV();
        EXPECT_FLOAT_EQ(g_MainFbpf.m_fBaseElev, c.store);
        for (std::size_t b = 0; b < c.beams.size(); ++b) {
            const int beam = static_cast<int>(b) + 1;
            // With a tolerance, as the difference of two float elevations such as -1.2 and -1.5 is
            // not exactly 0.3.
            EXPECT_NEAR(g_MainFbpf.FindJz(beam)->m_fRelElev, c.rel[b], 1e-6F) << "beam " << beam;
            for (std::size_t s = 0; s < c.spans[b].size(); ++s)
                EXPECT_NEAR(g_MainFbpf.FindYw(beam, static_cast<int>(s) + 1)->m_fBaseElev,
                            c.spans[b][s], 1e-6F)
                    << beam << "/" << s + 1;
        }
    }
}

// ---- Edits

TEST_F(BuildTest, EditedTextsOfASpan) {
    AddJz(g_MainFbpf, 1, 1);
    struct Case {
        int kind;
        const char* text;
        const char *stirrup, *top, *sideBars, *ties, *left, *through, *right;
    };
    // The kind picks the field: 1 stirrups, 2 top, 3 side bars and ties, 4 to 6 the bottom left,
    // through and right; 7 writes nothing. Kind 3 needs its marks, G or N before the side bars and
    // L before the ties, and drops them; a part that is missing leaves its field alone. Kind 1
    // drops what stands before a semicolon, but a text starting with one is stored whole.
    const Case cases[] = {
        {3, "G4B12", "s", "t", "4B12", "L", "l", "m", "r"},
        {3, "N4B12;LA8-400", "s", "t", "4B12", "A8-400", "l", "m", "r"},
        {3, ";LA10-400", "s", "t", "S", "A10-400", "l", "m", "r"},
        {3, "LA8-300", "s", "t", "S", "A8-300", "l", "m", "r"},
        {3, "4B12", "s", "t", "S", "L", "l", "m", "r"}, // no mark: nothing changes
        {3, "G", "s", "t", "S", "L", "l", "m", "r"},
        {1, "A8-100(4)", "A8-100(4)", "t", "S", "L", "l", "m", "r"},
        {1, "2;A10-100", "A10-100", "t", "S", "L", "l", "m", "r"},
        {1, ";A10-100", ";A10-100", "t", "S", "L", "l", "m", "r"},
        {2, "4B20", "s", "4B20", "S", "L", "l", "m", "r"},
        {4, "4B22", "s", "t", "S", "L", "4B22", "m", "r"},
        {5, "4B24", "s", "t", "S", "L", "l", "4B24", "r"},
        {6, "4B26", "s", "t", "S", "L", "l", "m", "4B26"},
        {7, "4B28", "s", "t", "S", "L", "l", "m", "r"},
    };
    for (const Case& c : cases) {
        g_MainFbpf.m_arrYw.clear();
        CBz_Yw& y = AddYw(g_MainFbpf, 1, 1);
        // A different marker in each field, so that a write to the wrong one shows.
        y.m_strStirrup = "s";
        y.m_strTop = "t";
        y.m_strSideBars = "S";
        y.m_strSideTies = "L";
        y.m_strBottomLeft = "l";
        y.m_strBottomThrough = "m";
        y.m_strBottomRight = "r";
        // The last three arguments are beam, span and kind.
        g_MainFbpf.SetYwText(c.text, 0, 1, 1, c.kind);
        const std::string at = std::to_string(c.kind) + " " + c.text;
        EXPECT_EQ(y.m_strStirrup, c.stirrup) << at;
        EXPECT_EQ(y.m_strTop, c.top) << at;
        EXPECT_EQ(y.m_strSideBars, c.sideBars) << at;
        EXPECT_EQ(y.m_strSideTies, c.ties) << at;
        EXPECT_EQ(y.m_strBottomLeft, c.left) << at;
        EXPECT_EQ(y.m_strBottomThrough, c.through) << at;
        EXPECT_EQ(y.m_strBottomRight, c.right) << at;
    }
    // Spans and beams the store does not hold are passed over.
    g_MainFbpf.SetYwText("4B30", 0, 1, 2, 2);
    g_MainFbpf.SetYwText("4B30", 0, 2, 1, 2);
    g_MainFbpf.SetYwText("4B30", 0, 0, 1, 2);
    // The span is as the last case, kind 7, left it, so its top is still the marker unless one of
    // the three calls above went astray.
    EXPECT_EQ(g_MainFbpf.FindYw(1, 1)->m_strTop, "t");
}

TEST_F(BuildTest, ARebuildKeepsTheGradeOfEveryGroup) {
    struct Case {
        const char* text;   // written to the bottom and top texts of span 1 from the table
        const char* stored; // what the span shows after the rebuild
    };
    // The main grade is B, so each C must survive from the text itself. Neighbouring groups merge
    // only when grade and diameter both agree: 2B25+(2B25) becomes 4B25, while 2B25+2C25 stays
    // apart.
    const Case cases[] = {
        {"4B25", "4B25"},
        {"4C25", "4C25"},
        {"4B25+2C20", "4B25+2C20"},
        {"4C25+2B20", "4C25+2B20"},
        {"2B25+2C25", "2B25+2C25"},
        {"2B25+(2B25)+2C20", "4B25+2C20"},
        {"2C25+2B22+2C20", "2C25+2B22+2C20"},
    };
    const Rec span = Rec()
                         .Groups(w::kLeftCounts, {4, 0, 0, 0}, {20, 0, 0, 0}, {1, 0, 0, 0})
                         .Groups(w::kRightCounts, {4, 0, 0, 0}, {20, 0, 0, 0}, {1, 0, 0, 0})
                         .Groups(w::kMidCounts, {4, 0, 0, 0}, {18, 0, 0, 0});
    for (const Case& c : cases) {
        g_MainFbpf.m_arrJz.clear();
        g_MainFbpf.m_arrYw.clear();
        Make(1, {span, span});
        std::vector<RebarSpanRecord> table(2);
        for (int s = 1; s <= 2; ++s) {
            // Slots not written afterwards then read as empty strings. The strcpy below checks no
            // length, so a text must fit its slot with its terminator.
            std::memset(&table[s - 1], 0, sizeof(RebarSpanRecord));
            // The first group's slots hold the three bottom texts and, in slot 4, the top. Span 2
            // gets 2B16, so the tops differ and none is collective.
            for (int slot = 1; slot <= 4; ++slot)
                std::strcpy(table[s - 1].slots[0][slot - 1], s == 1 ? c.text : "2B16");
        }
        g_MainFbpf.StoreRebarTable(table.data(), 1, 2);
        const CBz_Yw& y = Full(1, 1);
        EXPECT_EQ(y.m_strBottomLeft, c.stored) << c.text;
        EXPECT_EQ(y.m_strBottomThrough, c.stored) << c.text;
        EXPECT_EQ(y.m_strBottomRight, c.stored) << c.text;
        EXPECT_EQ(y.m_strTop, c.stored) << c.text;
        EXPECT_EQ(Full(1, 2).m_strTop, "2B16") << c.text;
    }
}

TEST_F(BuildTest, TableEditsReachTheBeamsOfTheGroup) {
    const Rec span = Rec()
                         .Groups(w::kLeftCounts, {2, 2, 0, 0}, {20, 20, 0, 0}, {1, 1, 0, 0})
                         .Groups(w::kRightCounts, {2, 2, 0, 0}, {20, 20, 0, 0}, {1, 1, 0, 0})
                         .Groups(w::kMidCounts, {2, 2, 0, 0}, {18, 18, 0, 0})
                         .Set(w::kStirrupDia, 8);
    Make(1, {span, span});
    Make(2, {span, span});
    Make(3, {span});
    GROUPFBPFBEAMS();
    // The rest of the test rests on beam 2 following beam 1, so it stops here if they were not
    // grouped.
    ASSERT_EQ(g_MainFbpf.FindJz(2)->m_bGrouped, 1);

    // The table holds every text of both spans; span 2 gets a larger top.
    std::vector<RebarSpanRecord> table(2);
    for (int s = 1; s <= 2; ++s) {
        std::memset(&table[s - 1], 0, sizeof(RebarSpanRecord));
        // Group and slot count from 1, the arrays from 0. Group 1 holds the bottom texts in slots
        // 1 to 3 and the top in slot 4, group 2 the stirrups, group 5 the cut-off texts.
        const auto put = [&](int group, int slot, const char* text) {
            std::strcpy(table[s - 1].slots[group - 1][slot - 1], text);
        };
        put(1, 1, "4B20");
        put(1, 2, "4B20");
        put(1, 3, "4B20");
        put(1, 4, s == 2 ? "6B18" : "4B18");
        put(2, 1, "A8-200(4)");
        put(5, 1, "1700");
    }
    g_MainFbpf.StoreRebarTable(table.data(), 1, 2);
    for (int beam : {1, 2}) {
        const CBz_Jz& j = *g_MainFbpf.FindJz(beam);
        // The tops are now 4B18 and 6B18, one span each, so the collective 4B18 from the build has
        // to go and both spans carry their own. The bottom is still shared and stays collective.
        EXPECT_EQ(j.m_strTop, "") << "beam " << beam;
        EXPECT_EQ(g_MainFbpf.FindYw(beam, 2)->m_strTop, "6B18") << "beam " << beam;
        EXPECT_EQ(g_MainFbpf.FindYw(beam, 1)->m_strTop, "4B18") << "beam " << beam;
        EXPECT_EQ(j.m_strBottom, "4B20") << "beam " << beam;
    }
    // Cut-off texts stay with the edited beam; the one-span beam is not of the group.
    EXPECT_EQ(g_MainFbpf.FindYw(1, 1)->m_strCutLeft1, "1700");
    // The records gave no cut-off length, and a word of 0 at a supported end is written as "0",
    // not left empty.
    EXPECT_EQ(g_MainFbpf.FindYw(2, 1)->m_strCutLeft1, "0");
    EXPECT_EQ(g_MainFbpf.FindJz(3)->m_strTop, "4B18");
    // Building, grouping and storing a table call nothing on the host, so the pens and texts
    // looked for below belong to the edit and its refresh.
    EXPECT_TRUE(log_.Calls().empty());

    // An edit on the drawing: the span's texts completed, the group rebuilt and redrawn.
    g_MainFbpf.SetYwText("A10-200(4)", 0, 2, 1, 1);
    REFRESHFBPFBEAM(2);
    EXPECT_EQ(g_MainFbpf.FindYw(1, 1)->m_strStirrup, "A10-200(4)");
    EXPECT_EQ(g_MainFbpf.FindYw(1, 2)->m_strStirrup, "A8-200(4)");
    EXPECT_EQ(g_MainFbpf.FindJz(1)->m_strStirrup, "");
    // Both beams of the group are drawn again: the name rows of their collective annotations
    // (group codes 100000000 + 100 x beam + 2), beam 2 under the group's name.
    const std::vector<std::string> pens = log_.CallsOf("SetPen");
    // The comma before and the bracket after make the code match as the whole last argument, not
    // as part of a longer number.
    for (const char* code : {", 100000102)", ", 100000202)"})
        EXPECT_TRUE(std::any_of(pens.begin(), pens.end(), [code](const std::string& p) {
            return p.find(code) != std::string::npos;
        })) << code;
    const std::vector<std::string> texts = log_.CallsOf("DrawText");
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        // Searching backwards from position 0 tests the beginning of the call alone.
        return t.rfind("DrawText(4, \"JZL1\"", 0) == 0;
    }));
    // The log is not cleared, so an unknown beam is shown to draw nothing by the count staying the
    // same.
    const std::size_t drawn = log_.Calls().size();
    REFRESHFBPFBEAM(9); // no such beam
    EXPECT_EQ(log_.Calls().size(), drawn);
}

} // namespace
