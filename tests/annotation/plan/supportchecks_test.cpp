// The supports "FUJIAGUJIN" checks for each continuous beam, and the command's message for a
// beam it skips.
#include "annotation/entries.h"
#include "annotation/plan/supportchecks.h"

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
    void SetUp() override {
        saved_ = NEF_DRAWTP;
        NEF_DRAWTP = 1;
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        const nlohmann::json fbeam = {{"section", 1}, {"extra", 0}};
        nlohmann::json beams = nlohmann::json::array();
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
        fixtures::WriteModel(plan, ".");
        INITIAL_CFG();
    }
    void TearDown() override {
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        model::ClearModel();
        NEF_DRAWTP = saved_;
    }

    struct Span {
        int first, last, start, end;
    };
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

    TempFolder folder_{TempFolder::Cwd::ENTER};
    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost useLog_{&log_};
    int saved_ = 0;
};

// element 1, element 2, node, position, beam, span
using Check = std::tuple<int, int, int, int, int, int>;

std::vector<Check> Checks(std::vector<int>& skipped) {
    std::vector<annotation::SupportCheck> checks;
    annotation::SupportChecks(checks, skipped);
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
        std::vector<int> skipped{99};
        EXPECT_EQ(Checks(skipped), c.expected) << c.what;
        EXPECT_EQ(skipped, c.skipped) << c.what;
    }
}

TEST_F(SupportChecksTest, CommandNamesASkippedBeamAndDrawsNothingWithoutADesign) {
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

} // namespace
