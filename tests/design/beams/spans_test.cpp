// Continuous beams and spans on small plans read from model files: the node map, the components
// of each element, the span records with their supports, the rebuild and the capacities.
#include "design/beams/spans.h"
#include "design/results/records.h"

#include "annotation/store/mainfbpf.h"
#include "model/file/records.h"
#include "spanplan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using design::At;
using nlohmann::json;
using spantest::AddColumn;
using spantest::Base;
using spantest::Element;
using spantest::kLine;

// Words 4 and 6..11 of a span record: length, support widths, flags, end nodes; and the first and
// last component.
struct Span {
    int first, last, length, widthStart, widthEnd, flagStart, flagEnd, nodeStart, nodeEnd;
};

// A plan, its analysis elements (their nodes at the plan nodes unless moved) and what the span
// builder must make of them.
struct EdgeCase {
    const char* what;
    std::function<void(json&)> plan;         // changes to the four-node line of Base()
    std::vector<Element> elements;           // one beam group unless groups is given
    std::vector<std::pair<int, int>> groups; // first and last element of each group
    void (*analysis)();                      // changes to the analysis nodes
    std::vector<int> codes;                  // code of each component
    std::vector<std::vector<Span>> spans;    // per beam
};

// A wall of 240 (offset 20) from node 2 to a new node 2000 away in direction a (radians).
void AddWall(json& p, double a) {
    p["nodes"].push_back({6000 + 2000 * std::cos(a), 2000 * std::sin(a)});
    const int n = static_cast<int>(p["nodes"].size());
    p["axes"].push_back({{"nodes", {2, n}}});
    p["wallSections"] = {240};
    p["walls"].push_back(
        {{"i", 2}, {"j", n}, {"axis", p["axes"].size()}, {"section", 1}, {"extra", 20}});
}

class SpansTest : public spantest::SpanPlanTest {
protected:
    static std::vector<Span> SpansOf(int b) {
        std::vector<Span> spans;
        for (int s = 1; s <= At(CCFBSPAN.NCFBSPAN, b); ++s) {
            auto w = [&](int k) { return At(CCFBSPAN.ICFBSPAN, k, b, s); };
            spans.push_back({w(1), w(2), w(4), w(6), w(7), w(8), w(9), w(10), w(11)});
        }
        return spans;
    }
};

bool operator==(const Span& a, const Span& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
std::ostream& operator<<(std::ostream& o, const Span& s) {
    return o << "{" << s.first << "-" << s.last << " L" << s.length << " w" << s.widthStart << "/"
             << s.widthEnd << " f" << s.flagStart << "/" << s.flagEnd << " n" << s.nodeStart << "-"
             << s.nodeEnd << "}";
}

// Analysis node 2 at (6000, 0), wherever plan node 2 stands.
void AtSixThousand() {
    At(CFBSPAN.JXY, 2, 1) = 6000;
    At(CFBSPAN.JXY, 2, 2) = 0;
}

// Span lengths are the distances between the end nodes, less the start support's offset, plus
// the end support's; a column's width along the beam is its h (600) when it stands turned by 0
// or 180 degrees against the beam, its b (400) when turned by 90 or 270, with the offsets dy (50)
// and dx (30).
const EdgeCase kCases[] = {
    {"inner nodes that are plain joints of two beam ends give one span, free at both ends",
     nullptr,
     kLine,
     {},
     nullptr,
     {10001, 10001, 10001},
     {{{1, 3, 18000, 0, 0, 0, 0, 1, 4}}}},
    {"a column at an inner node splits the beam; a span of one component takes both its nodes",
     [](json& p) { AddColumn(p, 2, 400, 600); },
     kLine,
     {},
     nullptr,
     {10001, 10002, 10002},
     {{{1, 1, 6050, 0, 600, 0, 1, 1, 2}, {2, 3, 11950, 600, 0, 1, 0, 2, 4}}}},
    {"a column turned by 90 degrees shows its b",
     [](json& p) { AddColumn(p, 2, 400, 600, 90); },
     kLine,
     {},
     nullptr,
     {10001, 10002, 10002},
     {{{1, 1, 6030, 0, 400, 0, 1, 1, 2}, {2, 3, 11970, 400, 0, 1, 0, 2, 4}}}},
    {"a column turned by 270 degrees stands as one turned by 90",
     [](json& p) { AddColumn(p, 2, 400, 600, 270); },
     kLine,
     {},
     nullptr,
     {10001, 10002, 10002},
     {{{1, 1, 6030, 0, 400, 0, 1, 1, 2}, {2, 3, 11970, 400, 0, 1, 0, 2, 4}}}},
    {"a round column is as wide along the beam as across it",
     [](json& p) { AddColumn(p, 2, 500, 0); },
     kLine,
     {},
     nullptr,
     {10001, 10002, 10002},
     {{{1, 1, 6050, 0, 500, 0, 1, 1, 2}, {2, 3, 11950, 500, 0, 1, 0, 2, 4}}}},
    {"a wall 0.14 off the beam's direction runs along it: no split",
     [](json& p) { AddWall(p, 0.14); },
     kLine,
     {},
     nullptr,
     {10001, 10001, 10001},
     {{{1, 3, 18000, 0, 0, 0, 0, 1, 4}}}},
    {"a wall 0.16 off the beam's direction crosses it: the beam is split there",
     [](json& p) { AddWall(p, 0.16); },
     kLine,
     {},
     nullptr,
     {10001, 10002, 10002},
     {{{1, 1, 6020, 0, 240, 0, 1, 1, 2}, {2, 3, 11980, 240, 0, 1, 0, 2, 4}}}},
    {"a wall along the beam drawn the other way round is no support",
     [](json& p) { AddWall(p, 3.14159265); },
     kLine,
     {},
     nullptr,
     {10001, 10001, 10001},
     {{{1, 3, 18000, 0, 0, 0, 0, 1, 4}}}},
    {"a column and a crossing beam both 400 wide: the beam's width and offset are stored",
     [](json& p) {
         AddColumn(p, 2, 400, 400);
         p["nodes"].push_back({6000, 6000});
         p["axes"].push_back({{"nodes", {2, 5}}});
         p["fbeams"].push_back({{"section", 2}, {"i", 2}, {"j", 5}, {"axis", 2}, {"extra", 25}});
     },
     kLine,
     {},
     nullptr,
     {10001, 10002, 10002, 0},
     {{{1, 1, 6025, 0, 400, 0, 1, 1, 2}, {2, 3, 11975, 400, 0, 1, 0, 2, 4}}}},
    {"two groups meeting at a plain joint: each span end there stores -1",
     nullptr,
     kLine,
     {{1, 1}, {2, 3}},
     nullptr,
     {10001, 20001, 20001},
     {{{1, 1, 6000, 0, 0, 0, -1, 1, 2}}, {{2, 3, 12000, 0, 0, -1, 0, 2, 4}}}},
    {"an analysis node 0.999 from a plan node is matched",
     [](json& p) {
         p["nodes"][1] = {6000.999, 0.0};
     },
     kLine,
     {},
     AtSixThousand,
     {10001, 10001, 10001},
     {{{1, 3, 18000, 0, 0, 0, 0, 1, 4}}}},
    {"an analysis node 1.0 from every plan node is not: its elements find no components",
     [](json& p) {
         p["nodes"][1] = {6001.0, 0.0};
     },
     kLine,
     {},
     AtSixThousand,
     {0, 0, 10001},
     {{{3, 3, 6000, 0, 0, -1, 0, 3, 4}}}},
    {"the lowest-numbered plan node within 1.0 is taken, not the nearest",
     [](json& p) {
         p["nodes"][1] = {6000.9, 0.0};
         p["nodes"].push_back({6000.1, 0.0});
     },
     kLine,
     {},
     AtSixThousand,
     {10001, 10001, 10001},
     {{{1, 3, 18000, 0, 0, 0, 0, 1, 4}}}},
    {"a component over the whole element is returned alone, after shorter ones",
     [](json& p) {
         p["fbeams"].push_back({{"section", 1}, {"i", 1}, {"j", 3}, {"axis", 1}});
     },
     {{1, 3, 1}},
     {},
     nullptr,
     {0, 0, 0, 10001},
     {{{4, 4, 12000, 0, 0, -1, 0, 1, 3}}}},
    // The arc: radius 6000 about node 4 at (0, 0), from (6000, 0) over 45 degrees to (0, 6000).
    // Its length is 6000 x pi / 2 = 9424.78, although the end directions towards the centre,
    // pi and -pi / 2, lie on both sides of the seam. At the span's ends the span's own first and
    // last components meet its chord at 22.5 degrees, so they stand as supports 500 wide.
    {"an arc's next component is no support on the way, but its ends are; its length the short way",
     [](json& p) {
         const double r = 6000.0, c = r * std::sqrt(0.5);
         p["nodes"] = {{r, 0.0}, {c, c}, {0.0, r}, {0.0, 0.0}};
         p["axes"] = {{{"nodes", {1, 2, 3}}, {"arcCentre", 4}}};
         p["fbeams"] = {{{"section", 1}, {"i", 1}, {"j", 2}, {"axis", 1}},
                        {{"section", 1}, {"i", 2}, {"j", 3}, {"axis", 1}}};
     },
     {{1, 2, -1}, {2, 3, -1}},
     {},
     nullptr,
     {10001, 10001},
     {{{1, 2, 9424, 500, 500, 1, 1, 1, 3}}}},
};

} // namespace

TEST_F(SpansTest, EdgeCases) {
    for (const EdgeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Reset();
        json plan = Base();
        if (c.plan)
            c.plan(plan);
        Load(plan);
        if (c.analysis != nullptr)
            c.analysis();
        Elements(c.elements, c.groups);
        DUIWEI();
        std::vector<int> codes;
        for (int k = 1; k <= static_cast<int>(c.codes.size()); ++k)
            codes.push_back(At(CCFBSPAN.ICFBCODE, k));
        EXPECT_EQ(codes, c.codes);
        ASSERT_EQ(CCFBSPAN.NCFB, static_cast<int>(c.spans.size()));
        for (int b = 1; b <= CCFBSPAN.NCFB; ++b)
            EXPECT_EQ(SpansOf(b), c.spans[static_cast<std::size_t>(b - 1)]) << "beam " << b;
        EXPECT_TRUE(Messages().empty());
    }
}

// A second run on a changed plan keeps nothing of the first: a beam that lost a column has one
// span, a group that went away has none, and the name records are those of this run only.
TEST_F(SpansTest, ARebuildStartsFromNothing) {
    json plan = Base();
    AddColumn(plan, 2, 400, 600);
    AddColumn(plan, 3, 400, 600);
    Load(plan);
    Elements(kLine, {{1, 1}, {2, 3}});
    DUIWEI();
    ASSERT_EQ(At(CCFBSPAN.NCFBSPAN, 2), 2);
    g_MainFbpf.RemoveAll(); // as the callers empty the store before each run
    CPROJECT.columnCount = 0;
    Elements(kLine, {});
    DUIWEI();
    EXPECT_EQ(CCFBSPAN.NCFB, 1);
    EXPECT_EQ(SpansOf(1), (std::vector<Span>{{1, 3, 18000, 0, 0, 0, 0, 1, 4}}));
    EXPECT_EQ(At(CCFBSPAN.NCFBSPAN, 2), 0);
    for (int k = 1; k <= design::kSpanWords; ++k) {
        EXPECT_EQ(At(CCFBSPAN.ICFBSPAN, k, 1, 2), 0) << k;
        EXPECT_EQ(At(CCFBSPAN.ICFBSPAN, k, 2, 1), 0) << k;
    }
    ASSERT_EQ(g_MainFbpf.m_arrWeizhi.size(), 1U);
    EXPECT_EQ(g_MainFbpf.m_arrWeizhi[0]->m_nBeam, 1);
}

// Data beyond the tables' room is cut to it with a message; nothing is written past a table.
TEST_F(SpansTest, CapacitiesAreSaid) {
    struct Case {
        const char* what;
        std::function<void()> data;
        const char* message;
        int beams;
    };
    // A line of 152 nodes 1000 apart with a column on each and a beam between each two.
    auto longLine = [this](int nodes, bool columns) {
        json p = Base();
        p["nodes"] = json::array();
        p["fbeams"] = json::array();
        std::vector<int> onAxis;
        for (int n = 1; n <= nodes; ++n) {
            p["nodes"].push_back({1000 * (n - 1), 0});
            onAxis.push_back(n);
            if (columns)
                AddColumn(p, n, 400, 400);
            if (n > 1)
                p["fbeams"].push_back({{"section", 1}, {"i", n - 1}, {"j", n}, {"axis", 1}});
        }
        p["axes"] = {{{"nodes", onAxis}}};
        Load(p);
    };
    const Case cases[] = {
        {"151 spans",
         [&] {
             longLine(152, true);
             std::vector<Element> elements;
             for (int n = 1; n < 152; ++n)
                 elements.push_back({n, n + 1, 1});
             Elements(elements, {});
         },
         "第 1 根连续梁的跨数超过 150", 1},
        {"an element over 51 grid nodes",
         [&] {
             longLine(52, false);
             Elements({{1, 52, 1}}, {});
         },
         "节点 1 到 52 之间的轴线节点超过 50", 1},
        {"600 beam groups",
         [&] {
             Load(Base());
             Elements(kLine, {});
             CFBSPAN.IZH_ = 600;
         },
         "连续梁数 600 超过 500", 500},
        {"1200 beam groups",
         [&] {
             Load(Base());
             Elements(kLine, {});
             CFBSPAN.IZH_ = 1200;
         },
         "梁组数 IZH_=1200 超过 1100", 500},
        {"7000 analysis nodes",
         [&] {
             Load(Base());
             Elements(kLine, {});
             CFBCTRL.NJJ_ = 7000;
         },
         "节点数 NJJ_=7000 超过 6000", 1},
        {"4000 elements",
         [&] {
             Load(Base());
             Elements(kLine, {});
             CFBCTRL.NB_ = 4000;
         },
         "单元数 NB_=4000 超过 3500", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        host_.ClearMessages();
        c.data();
        DUIWEI();
        EXPECT_EQ(CCFBSPAN.NCFB, c.beams);
        const std::vector<std::string> messages = Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    }
    // The 151st span's component stays outside every beam; the 150 before it are numbered.
    Reset();
    cases[0].data();
    DUIWEI();
    EXPECT_EQ(At(CCFBSPAN.NCFBSPAN, 1), 150);
    EXPECT_EQ(At(CCFBSPAN.ICFBCODE, 150), 10150);
    EXPECT_EQ(At(CCFBSPAN.ICFBCODE, 151), 0);
}

TEST(SpanLookups, BeamAndSpanOfAComponent) {
    const struct {
        int component, code, beam, span;
    } cases[] = {
        {1, 30205, 3, 205}, {2, 0, 0, 0}, {8000, 5000150, 500, 150}, {0, 0, 0, 0}, {8001, 0, 0, 0},
    };
    std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
    for (const auto& c : cases)
        if (c.component >= 1 && c.component <= design::kMaxPlanBeamComponents)
            At(CCFBSPAN.ICFBCODE, c.component) = c.code;
    for (const auto& c : cases) {
        EXPECT_EQ(NGETCFBNO(c.component), c.beam) << c.component;
        EXPECT_EQ(NGETCFBSPANNO(c.component), c.span) << c.component;
    }
    std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
}

// The later lookups of an element's components read the plan copy of the elements that the
// build left: plan nodes in place of analysis nodes, an arc element's line found again.
TEST_F(SpansTest, ComponentsOfAnElementAfterTheBuild) {
    json plan = Base();
    plan["nodes"].push_back({6000, 0}); // a second plan node at node 2's place is not taken
    plan["fbeams"].push_back({{"section", 1}, {"i", 1}, {"j", 3}, {"axis", 1}});
    Load(plan);
    // Analysis nodes numbered the other way round: analysis node k stands on plan node 5 - k.
    for (int k = 1; k <= 4; ++k)
        for (int c = 1; c <= 2; ++c)
            At(CFBSPAN.JXY, k, c) = static_cast<int>(
                std::lround(plan["nodes"][static_cast<std::size_t>(4 - k)][c - 1].get<double>()));
    CFBCTRL.NJJ_ = 4;
    Elements({{4, 3, 1}, {3, 1, 1}}, {});
    DUIWEI();
    EXPECT_EQ(At(IBEMPLAN, 1, 2), 1);
    EXPECT_EQ(At(IBEMPLAN, 1, 3), 2);
    EXPECT_EQ(At(IBEMPLAN, 2, 2), 2);
    EXPECT_EQ(At(IBEMPLAN, 2, 3), 4);
    const struct {
        int element;
        std::vector<int> components;
    } cases[] = {{1, {1}}, {2, {2, 3}}, {3, {}}, {0, {}}, {4000, {}}};
    for (const auto& c : cases) {
        int list[50], count = -1;
        BEAMNUM_DUIWEI(c.element, list, count);
        EXPECT_EQ(std::vector<int>(list, list + std::max(count, 0)), c.components) << c.element;
    }
}

// The supports asked for outside a build, as later callers ask: the kinds in their order of
// precedence, and what a span record would store.
TEST_F(SpansTest, SupportsAskedDirectly) {
    json plan = Base();
    AddColumn(plan, 2, 400, 400);
    AddWall(plan, 1.5707963); // from node 2 across the beam to node 5
    plan["nodes"].push_back({6000, -6000});
    plan["axes"].push_back({{"nodes", {2, 6}}});
    plan["fbeams"].push_back({{"section", 2}, {"i", 6}, {"j", 2}, {"axis", 3}, {"extra", 25}});
    plan["nodes"].push_back({12000, 2000}); // a beam along x from the wall's far end
    plan["axes"].push_back({{"nodes", {5, 7}}});
    plan["fbeams"].push_back({{"section", 1}, {"i", 5}, {"j", 7}, {"axis", 4}});
    Load(plan);
    const struct {
        const char* what;
        int node, axis;
        float angle;
        int kind, width, offset, flag, storedWidth, storedOffset;
    } cases[] = {
        // The column comes first; the span record takes the widest, the crossing beam on a tie
        // with the column and before the wall (240).
        {"column, wall and crossing beam", 2, 1, 0.0F, 1, 400, 50, 1, 400, 25},
        {"the same seen the other way round", 2, 1, 3.1415926F, 1, 400, 50, 1, 400, 25},
        {"a wall across the beam's start", 5, 4, 0.0F, 2, 240, 20, 1, 240, 20},
        {"a plain joint of two beam ends", 3, 1, 0.0F, -1, 0, 0, -1, 0, 0},
        {"a free end", 4, 1, 0.0F, 0, 0, 0, 0, 0, 0},
        {"a node without a beam", 0, 1, 0.0F, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int kind = 9, width = 9, offset = 9;
        GETSUPPORTNEW(c.node, c.axis, c.angle, kind, width, offset);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(offset, c.offset);
        int flag = 9;
        GETSUPPORT(c.node, c.angle, flag, width, offset);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(width, c.storedWidth);
        EXPECT_EQ(offset, c.storedOffset);
    }
    int list[50], count = 0;
    GETBEAMNUM(1, 4, 1, list, count);
    EXPECT_EQ(std::vector<int>(list, list + count), (std::vector<int>{1, 2, 3}));
}
