// The entries that hand design and annotation work to the plan: the supports "FUJIAGUJIN" checks
// for each continuous beam, the rebar-table entry of leaving and the model counts of the
// dimension menu.
#include "plan/entries.h"
#include "plan/reopen/subcommands.h"
#include "plan/reopen/supportchecks.h"

#include "beamsections.h"
#include "hostguard.h"
#include "modelfixture.h"
#include "tempfolder.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "design/results/records.h"
#include "model/file/modelreader.h"
#include "plugin/startup.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

using design::At;

// Axis A over nodes 1..4 at 6 m (elements 1, 2, 3 from node k to k + 1), axis B over nodes 5
// and 6 (element 4, drawn from 6 to 5).
class SupportChecksTest : public ::testing::Test {
protected:
    // CCFBSPAN stays zero here: the model supplies nodes and elements, and each test lays its own
    // continuous beams over them with Beam. NEF_DRAWTP is global, so its value is kept for
    // TearDown.
    void SetUp() override {
        saved_ = NEF_DRAWTP;
        NEF_DRAWTP = 1;
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        const nlohmann::json fbeam = {{"section", 1}, {"extra", 0}};
        nlohmann::json beams = nlohmann::json::array();
        // Elements take their numbers from the order of this list, so {6, 5, 2} is element 4. It
        // starts at node 6, which is why the expected checks of a beam made of it begin there and
        // not at node 5.
        for (const auto& [i, j, axis] : {std::tuple{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {6, 5, 2}}) {
            nlohmann::json b = fbeam;
            b["i"] = i;
            b["j"] = j;
            b["axis"] = axis;
            beams.push_back(b);
        }
        const nlohmann::json plan = {
            {"header", "SUPPORTS"},
            {"nodes", {{0, 0}, {6000, 0}, {12000, 0}, {18000, 0}, {0, 6000}, {6000, 6000}}},
            {"axes",
             {{{"name", "A"}, {"nodes", {1, 2, 3, 4}}}, {{"name", "B"}, {"nodes", {5, 6}}}}},
            {"fbeamSections", testmodels::OneBeamSection()},
            {"fbeams", beams}};
        model::ClearModel();
        // "." is the temporary folder: folder_ is constructed, and so entered, before SetUp runs.
        fixtures::WriteModel(plan, ".");
        INITIAL_CFG();
    }
    void TearDown() override {
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        model::ClearModel();
        NEF_DRAWTP = saved_;
    }

    // One span as a case writes it: first and last element, then start and end node. {1, 3, 1, 4}
    // covers elements 1 to 3 from node 1 to node 4.
    struct Span {
        int first, last, start, end;
    };
    // Stores continuous beam b, counted from 1: slots 1 and 2 of ICFBSPAN take the span's
    // elements, 10 and 11 its nodes. The beam count is only raised, so CCFBSPAN must be zeroed
    // before a smaller set is laid down. An empty span list still counts as a beam, with 0 spans.
    static void Beam(int b, const std::vector<Span>& spans) {
        CCFBSPAN.NCFB = std::max(CCFBSPAN.NCFB, b);
        At(CCFBSPAN.NCFBSPAN, b) = static_cast<int>(spans.size());
        for (int s = 1; s <= static_cast<int>(spans.size()); ++s) {
            const Span& p = spans[static_cast<std::size_t>(s - 1)];
            At(CCFBSPAN.ICFBSPAN, 1, b, s) = p.first;
            At(CCFBSPAN.ICFBSPAN, 2, b, s) = p.last;
            At(CCFBSPAN.ICFBSPAN, 10, b, s) = p.start;
            At(CCFBSPAN.ICFBSPAN, 11, b, s) = p.end;
        }
    }

    // The order of these members matters: they are destroyed in reverse, so the guard goes before
    // the log it points to, and the log before host_.
    TempFolder folder_{TempFolder::Cwd::ENTER};
    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost useLog_{&log_};
    int saved_ = 0;
};

// element 1, element 2, node, position, beam, span
using Check = std::tuple<int, int, int, int, int, int>;

// Flattens the checks to tuples so that a case compares the whole list at once, order included.
std::vector<Check> Checks(std::vector<int>& skipped) {
    std::vector<annotation::SupportCheck> checks;
    plan::SupportChecks(checks, skipped);
    std::vector<Check> out;
    for (const annotation::SupportCheck& c : checks) {
        // The command passes no values of its own.
        EXPECT_EQ((std::vector<int>{c.override, c.dia, c.count, c.spacing}),
                  (std::vector<int>{0, 0, 0, 0}));
        out.emplace_back(c.element1, c.element2, c.node, c.position, c.beam, c.span);
    }
    return out;
}

TEST_F(SupportChecksTest, EndsThenInnerSupportsOfEveryBeam) {
    struct Case {
        const char* what;
        std::vector<std::vector<Span>> beams;
        std::vector<Check> expected;
        std::vector<int> skipped;
    };
    // In the expected checks element 2 is 0 at a beam's end; the position is 1 at its start, 2 at
    // its far end and 0 at an inner support. With three spans, {1, 2, 2, 0, 1, 1} is elements 1
    // and 2 meeting at node 2 in beam 1, and the span named is the one ending there, span 1.
    const Case cases[] = {
        {"no beams", {}, {}, {}},
        {"one span", {{{4, 4, 6, 5}}}, {{4, 0, 6, 1, 1, 1}, {4, 0, 5, 2, 1, 1}}, {}},
        {"three spans",
         {{{1, 1, 1, 2}, {2, 2, 2, 3}, {3, 3, 3, 4}}},
         {{1, 0, 1, 1, 1, 1}, {3, 0, 4, 2, 1, 3}, {1, 2, 2, 0, 1, 1}, {2, 3, 3, 0, 1, 2}},
         {}},
        // The member ending at the support is the last of its span, the one starting there the
        // first of the next.
        {"two elements, then one",
         {{{1, 2, 1, 3}, {3, 3, 3, 4}}},
         {{1, 0, 1, 1, 1, 1}, {3, 0, 4, 2, 1, 2}, {2, 3, 3, 0, 1, 1}},
         {}},
        {"one element, then two",
         {{{1, 1, 1, 2}, {2, 3, 2, 4}}},
         {{1, 0, 1, 1, 1, 1}, {3, 0, 4, 2, 1, 2}, {1, 2, 2, 0, 1, 1}},
         {}},
        {"one span of three elements, then a beam of one",
         {{{1, 3, 1, 4}}, {{4, 4, 6, 5}}},
         {{1, 0, 1, 1, 1, 1}, {3, 0, 4, 2, 1, 1}, {4, 0, 6, 1, 2, 1}, {4, 0, 5, 2, 2, 1}},
         {}},
        // Spans closing on their first node: no end, so the beam is skipped, the next checked.
        {"a ring first",
         {{{1, 1, 1, 2}, {2, 2, 2, 1}}, {{4, 4, 6, 5}}},
         {{4, 0, 6, 1, 2, 1}, {4, 0, 5, 2, 2, 1}},
         {1}},
        {"a beam without spans", {{}}, {}, {1}},
    };
    for (const Case& c : cases) {
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        for (int b = 1; b <= static_cast<int>(c.beams.size()); ++b)
            Beam(b, c.beams[static_cast<std::size_t>(b - 1)]);
        // The 99 acts as a leftover of an earlier call: no case expects it, so SupportChecks has
        // to empty the list even when there are no beams.
        std::vector<int> skipped{99};
        EXPECT_EQ(Checks(skipped), c.expected) << c.what;
        EXPECT_EQ(skipped, c.skipped) << c.what;
    }
}

TEST_F(SupportChecksTest, CommandNamesASkippedBeamAndDrawsNothingWithoutADesign) {
    // Span 1 runs from node 1 to node 2 and span 2 back to node 1, so the beam closes on itself
    // and the single prompt must carry its number.
    Beam(1, {{1, 1, 1, 2}, {2, 2, 2, 1}});
    FUJIAGUJIN();
    const auto prompts = log_.CallsOf("ShowPrompt");
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_NE(prompts[0].find("连续梁1首尾相连"), std::string::npos);
    // Before any design there is no beam, and nothing is asked of the host.
    std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
    log_.Clear();
    FUJIAGUJIN();
    EXPECT_TRUE(log_.Calls().empty());
}

class SteelTable : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CFBSECGJ, 0, sizeof CFBSECGJ);
        std::memset(&CSLABGJ, 0, sizeof CSLABGJ);
    }
};

TEST_F(SteelTable, FlagOneClearsTheSecondLengthsWhereTheSlabAsksAndDrawsTheTable) {
    struct Case {
        const char* what;
        int flag, lzt, bzpjms, rows;
        int cleared; // rows of JGJ whose column 7 becomes 0
        bool drawn;  // the slab steel table is drawn
    };
    // Clearing needs flag 1, LZT_ 1 and BZPJMS_ 2 together, while drawing depends on the flag
    // alone. The row count is held to the table: 200 rows clear 80, and -3 clears none but still
    // draws.
    const Case cases[] = {
        {"flag 0", 0, 1, 2, 9, 0, false},
        {"flag 2", 2, 1, 2, 9, 0, false},
        {"flag 1", 1, 1, 2, 9, 9, true},
        {"flag 1, other slab bars", 1, 0, 2, 9, 0, true},
        {"flag 1, other slab layout", 1, 1, 1, 9, 0, true},
        {"rows beyond the table", 1, 1, 2, 200, 80, true},
        {"no rows", 1, 1, 2, -3, 0, true},
    };
    const std::string title = "底板钢筋表";
    for (const Case& c : cases) {
        Clear();
        // Each case gets a new host, so a title drawn by one case can't be found by the next.
        cadhost::CHeadlessHost host;
        ScopedHost use{&host};
        // Every cell gets its own value, row 3 column 7 holding 307, so a write to a wrong cell
        // shows as well as a missing one.
        for (int i = 1; i <= design::kMaxBarRows; ++i)
            for (int j = 1; j <= 8; ++j)
                At(CFBSECGJ.JGJ, i, j) = 100 * i + j;
        CFBCTRL.LZT_ = c.lzt;
        CFBCTRL.BZPJMS_ = c.bzpjms;
        CSLABGJ.NUG1_ = c.rows;
        DRW_STEELTABLE(c.flag, 12, 9, 150.5F, -20.0F);
        for (int i = 1; i <= design::kMaxBarRows; ++i)
            for (int j = 1; j <= 8; ++j)
                ASSERT_EQ(At(CFBSECGJ.JGJ, i, j), j == 7 && i <= c.cleared ? 0 : 100 * i + j)
                    << c.what << ": row " << i << ", column " << j;
        const cadhost::CDrawing& d = *host.FindDrawing(1);
        bool titled = false;
        for (std::size_t e = 0; e < d.Size(); ++e)
            titled = titled || d.Text(d.At(e)) == title;
        EXPECT_EQ(titled, c.drawn) << c.what;
    }
}

TEST_F(SteelTable, ModelCountsOfTheDimensionMenu) {
    CFBCTRL.NB_ = 220;
    CFBCTRL.M2_ = 3;
    CSLABGJ.NSLAB_ = 4;
    CFBCTRL.IDIMWORD = 7;
    // No output takes this count: a 99 among the results would mean the wrong field was read.
    CFBCTRL.NJJ_ = 99;
    int a = 0, b = 0, c = 0, d = 0;
    GETEFNBE_M2(a, b, c, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{220, 3, 4, 7}));
}

} // namespace
