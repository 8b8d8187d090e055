// Sections drawn in place on the plan: the raft section of the raft example through its pit (the
// polygons' corners worked out by hand), its marks, its cut at the picked points and its room;
// the picking of its line; the flat-slab section of a few slabs with and without thickened
// zones; and the plan outline of straight and curved foundation beams.
#include "plan/raft/cutsections.h"

#include "axislines.h"
#include "cadhost/export.h"
#include "design/results/records.h"
#include "entitydump.h"
#include "golden.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "plan/raft/raftdraw.h"
#include "raftplan.h"
#include "testpaths.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using cadhost::EntityKind;
using cadhost::InputEvent;
using rafttest::Ent;
using rafttest::RaftPlanTest;

constexpr float kScale = 100.0F;

using Pt = std::array<float, 2>;

std::vector<Pt> Points(const Ent& e) {
    std::vector<Pt> pts;
    for (std::size_t k = 0; k + 1 < e.v.size(); k += 2)
        pts.push_back({e.v[k], e.v[k + 1]});
    return pts;
}

std::string Trimmed(const std::string& text) {
    const std::size_t end = text.find_last_not_of(std::string(" \0", 2));
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

bool Has(const std::vector<Pt>& pts, Pt p) {
    return std::any_of(pts.begin(), pts.end(), [&](const Pt& q) {
        return std::fabs(q[0] - p[0]) < 0.5F && std::fabs(q[1] - p[1]) < 0.5F;
    });
}

class RaftSectionTest : public RaftPlanTest {
protected:
    // The section polygons (layer 300, colour 5) as point lists.
    std::vector<std::vector<Pt>> Polygons() {
        std::vector<std::vector<Pt>> out;
        for (const Ent& e : All(EntityKind::POLYGON))
            if (e.pen.colour == 5)
                out.push_back(Points(e));
        return out;
    }
    // The elevation texts of the marks.
    std::vector<std::string> MarkTexts() {
        std::vector<std::string> out;
        for (const Ent& e : All(EntityKind::TEXT))
            out.push_back(Trimmed(e.text));
        std::sort(out.begin(), out.end());
        return out;
    }
    void Section(float x1, float y1, float x2, float y2) {
        Drawing().Clear();
        DRAWRAFTSECT(x1, y1, x2, y2, kScale);
    }
};

// The line y = 3000 from x = -2000 to 14000, through the pit. Elevations: raft -2000 .. -1400,
// pit -3200 .. -2600, raft's bottom at the pit's walls -2000, beams -2400 .. -1400. The section
// is centred on the line: y = 3000 + z + 2300 (the middle of -1400 and -3200), x = -2000 + u.
TEST_F(RaftSectionTest, ThroughThePitEveryPieceMergesIntoOnePolygon) {
    Section(-2000.0F, 3000.0F, 14000.0F, 3000.0F);
    const auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1U);
    const auto& p = polygons[0];
    struct Corner {
        const char* what;
        Pt at;
    };
    const Corner corners[] = {
        {"raft's left end, bottom", {-500, 3300}},
        {"raft's left end, top", {-500, 3900}},
        {"left beam, bottom", {-250, 2900}},
        {"left beam, bottom at its right face", {250, 2900}},
        {"raft's top at the recess", {2000, 3900}},
        {"recess floor = pit's top, left", {2000, 2700}},
        {"recess floor = pit's top, right", {4000, 2700}},
        {"raft's top after the recess", {4000, 3900}},
        {"sloped side at the raft's bottom, left (2000 - 1700 + 600 = 900 out)", {1100, 3300}},
        {"pit's wider bottom, left", {1700, 2100}},
        {"pit's wider bottom, right", {4300, 2100}},
        {"sloped side at the raft's bottom, right", {4900, 3300}},
        {"right beam, bottom", {12250, 2900}},
        {"raft's right end, top", {12500, 3900}},
    };
    for (const Corner& c : corners)
        EXPECT_TRUE(Has(p, c.at)) << c.what << " (" << c.at[0] << ", " << c.at[1] << ")";
    // The raft's bottom between the beam and the slope, and below the recess nothing.
    EXPECT_FALSE(Has(p, {3000, 3300}));
    EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"-2.000", "-3.200"}));
    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(Drawing()),
                                      testpaths::SourceDir() / "tests" / "plan" / "raft" /
                                          "golden" / "raft_section_x.txt"));
    // Across the other way, x = 3000 from y = -2000 to 14000: the same pit, turned.
    Section(3000.0F, -2000.0F, 3000.0F, 14000.0F);
    ASSERT_EQ(Polygons().size(), 1U);
    EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"-2.000", "-3.200"}));
    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(Drawing()),
                                      testpaths::SourceDir() / "tests" / "plan" / "raft" /
                                          "golden" / "raft_section_y.txt"));
    const auto dir = testpaths::BinDir() / ".." / "test-output" / "plan";
    std::filesystem::create_directories(dir);
    cadhost::ExportOptions options;
    std::string error;
    EXPECT_TRUE(cadhost::ExportDrawing(host_, Drawing(), (dir / "raft_section_y.png").string(),
                                       error, options))
        << error;
}

TEST_F(RaftSectionTest, OneRegionGivesARectangleCentredOnTheLine) {
    CIRAFT.itemCount = 1;
    CIRAFT.items[0].link = 0;
    CIFBEAM.count = 0;
    Section(-2000.0F, 3000.0F, 14000.0F, 3000.0F);
    const auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1U);
    ASSERT_EQ(polygons[0].size(), 4U);
    // -2000 .. -1400 about its middle -1700: 300 below and above the line.
    for (const Pt c : {Pt{-500, 2700}, Pt{12500, 2700}, Pt{12500, 3300}, Pt{-500, 3300}})
        EXPECT_TRUE(Has(polygons[0], c)) << c[0] << ", " << c[1];
    EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"-2.000"})) << "type 2 has no level edge";
}

// A region linked to itself or in a ring of links is said, and drawn as a raft of its own on the
// plan and in the section alike; the main raft no longer vanishes from the plan.
TEST_F(RaftSectionTest, LinksToItselfOrInARingMakeARaftOfItsOwnInPlanAndSection) {
    struct Drawn {
        std::vector<std::vector<float>> outlines;
        std::vector<std::vector<Pt>> section;
    };
    auto draw = [this](int link1, int link2) {
        CIRAFT.items[0].link = link1;
        CIRAFT.items[1].link = link2;
        Drawn d;
        Drawing().Clear();
        const int all = 0;
        DRW_RAFT(all);
        for (const Ent& e : All(EntityKind::OUTLINE))
            d.outlines.push_back(e.v);
        Section(-2000.0F, 3000.0F, 14000.0F, 3000.0F);
        d.section = Polygons();
        return d;
    };
    const Drawn pitInRaft = draw(0, -1), apart = draw(0, 0);
    ASSERT_EQ(pitInRaft.outlines.size(), 3U);
    struct Case {
        const char* what;
        int link1, link2;
        std::vector<const char*> said;
        const Drawn& as;
    };
    const Case cases[] = {
        {"the raft in itself", -1, -1, {"筏板第1项的所属筏板是它自己, 按独立筏板画"}, pitInRaft},
        {"raft and pit in each other",
         -2,
         -1,
         {"筏板第1项和第2项互为所属筏板, 按独立筏板画",
          "筏板第2项和第1项互为所属筏板, 按独立筏板画"},
         apart},
    };
    for (const Case& c : cases) {
        host_.ClearMessages();
        const Drawn d = draw(c.link1, c.link2);
        for (const char* text : c.said)
            EXPECT_TRUE(Prompted(text)) << c.what << ": " << text;
        EXPECT_EQ(d.outlines, c.as.outlines) << c.what;
        EXPECT_EQ(d.section, c.as.section) << c.what;
    }
    CIRAFT.items[0].link = 0;
    CIRAFT.items[1].link = -1;
}

TEST_F(RaftSectionTest, RecessOnlyUnderALowerTop) {
    struct Case {
        float pitThickness;
        bool recess;
    };
    // 600: the pit's top -2600 lies below the raft's top -1400; 1800: level with it.
    for (const Case c : {Case{600.0F, true}, Case{1800.0F, false}}) {
        CRAFT.rafts[1].thickness = c.pitThickness;
        Section(-2000.0F, 3000.0F, 14000.0F, 3000.0F);
        const auto polygons = Polygons();
        ASSERT_EQ(polygons.size(), 1U) << c.pitThickness;
        EXPECT_EQ(Has(polygons[0], {2000, 2700}), c.recess) << c.pitThickness;
    }
}

TEST_F(RaftSectionTest, TypesSharingABottomShareAMarkAndOthersHaveNone) {
    CRAFT.raftCount = 4;
    CRAFT.rafts[2] = {600.0F, -2.0F, 0, 0.0F, 600.0F}; // the raft's bottom, no region
    CRAFT.rafts[3] = {600.0F, -5.0F, 0, 0.0F, 600.0F}; // no level edge at -5.0
    Section(-2000.0F, 3000.0F, 14000.0F, 3000.0F);
    EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"-2.000", "-2.000", "-3.200"}));
    // Both marks of -2.000 stand at the same place.
    std::vector<Pt> at;
    for (const Ent& e : All(EntityKind::TEXT))
        if (e.text.rfind("-2.000", 0) == 0)
            at.push_back({e.v[0], e.v[1]});
    ASSERT_EQ(at.size(), 2U);
    EXPECT_EQ(at[0], at[1]);
}

TEST_F(RaftSectionTest, MarksForFiftyRaftTypesAtMost) {
    CRAFT.raftCount = model::kMaxRafts; // 51: the last, at -2.0 too, gets no mark
    for (int t = 3; t <= model::kMaxRafts; ++t)
        CRAFT.rafts[t - 1] = {600.0F, t == model::kMaxRafts ? -2.0F : -9.0F, 0, 0.0F, 600.0F};
    Section(-2000.0F, 3000.0F, 14000.0F, 3000.0F);
    EXPECT_TRUE(Prompted("筏板类型数51超过50"));
    EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"-2.000", "-3.200"}));
}

TEST_F(RaftSectionTest, CutAtThePickedPointsWithDistancesBeforeTheFirstNegative) {
    // From inside the raft: its left end lies 1500 before P1 and must not come back mirrored.
    Section(1000.0F, 3000.0F, 10000.0F, 3000.0F);
    const auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1U);
    float left = 1e30F, right = -1e30F;
    for (const Pt& q : polygons[0]) {
        left = std::min(left, q[0]);
        right = std::max(right, q[0]);
    }
    EXPECT_NEAR(left, 1000.0F, 0.5);
    EXPECT_NEAR(right, 10000.0F, 0.5);
    EXPECT_TRUE(Has(polygons[0], {2000, 2700})) << "the recess keeps its place";
}

TEST_F(RaftSectionTest, SidePiecesLeftOutWhereTheCutMissesTheBottom) {
    // The pit's bottom outline shrunk to 2900 .. 3100 and no slope: y = 2500 crosses its top
    // (2000 .. 4000) but not its bottom, so the pit stands apart from the raft.
    for (int e = 0; e < 4; ++e)
        CIRAFT.items[1].entryPairs[e][1] = CIRAFT.items[1].entryPairs[e][1] > 0 ? 2900 : -2900;
    CIRAFT.items[1].slopeFactor = 0.0F;
    Section(-2000.0F, 2500.0F, 14000.0F, 2500.0F);
    EXPECT_EQ(Polygons().size(), 2U);
}

TEST_F(RaftSectionTest, MoreThanNinePolygonsIsRefused) {
    // Ten separate beams across the line beyond the raft.
    CIRAFT.itemCount = 0;
    const int beam = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    for (int k = 0; k < 10; ++k) {
        const float x = 20000.0F + 1000.0F * static_cast<float>(k);
        const int a = ++CXY_PM_FDT.nodeCount;
        CXY_PM_FDT.xy[a - 1][0] = x;
        CXY_PM_FDT.xy[a - 1][1] = 0.0F;
        const int b = ++CXY_PM_FDT.nodeCount;
        CXY_PM_FDT.xy[b - 1][0] = x;
        CXY_PM_FDT.xy[b - 1][1] = 6000.0F;
        int index = 0, count = 0;
        ADDHZCOMPONENTDATA(beam, a, b, 4, 0, 1, index, count);
        CIFBEAM.count = count;
    }
    Section(19000.0F, 3000.0F, 31000.0F, 3000.0F);
    EXPECT_TRUE(Polygons().empty());
    EXPECT_TRUE(Prompted("筏板剖面超过9个多边形或1000个点"));
}

TEST_F(RaftSectionTest, ItsLineEndsAtTheLastCursorPosition) {
    struct Case {
        const char* what;
        std::vector<InputEvent> input;
        int status;
        Pt p2;
    };
    const Case cases[] = {
        {"moves then a pick",
         {InputEvent::Point(0, 0), InputEvent::Point(50, 60, -1), InputEvent::Point(70, 80, -1),
          InputEvent::Point(900, 900)},
         0,
         {70, 80}},
        {"Esc at the first point", {InputEvent::Esc()}, 1, {0, 0}},
        {"Esc at the second", {InputEvent::Point(0, 0), InputEvent::Esc()}, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        host_.Input().Clear();
        for (const InputEvent& e : c.input)
            host_.Input().Push(e);
        float x1 = -1, y1 = -1, x2 = 0, y2 = 0;
        int status = -5;
        INPUTRAFTSECT(x1, y1, x2, y2, status);
        EXPECT_EQ(status, c.status) << c.what;
        if (c.status == 0) {
            EXPECT_EQ((Pt{x2, y2}), c.p2) << c.what;
            EXPECT_TRUE(Prompted("输入筏板剖面的第一点"));
        }
    }
    EXPECT_TRUE(Everything().empty()) << "the rubber band leaves nothing";
}

// ---- Foundation-beam outlines

class BeamOutlineTest : public RaftPlanTest {};

int BeamOn(int a, int b) {
    const int beam = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    for (int i = 1; i <= CIFBEAM.count; ++i) {
        std::array<int, 5> r{};
        GETENTITYDATA(beam, i, r.data());
        if (r[1] == a && r[2] == b)
            return i;
    }
    return 0;
}

TEST_F(BeamOutlineTest, StraightBeamSidesAtHalfItsWidthPlusItsEccentricity) {
    // The beam from node 1 (0, 0) to node 4 (0, 6000): its left normal is -x.
    const int j = BeamOn(1, 4);
    ASSERT_GT(j, 0);
    const int beam = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    struct Case {
        int extra;
        float half;
        std::array<Pt, 4> want;
    };
    const Case cases[] = {
        {0, 100.0F, {{{-250, -100}, {250, -100}, {250, 6100}, {-250, 6100}}}},
        {100, 0.0F, {{{-350, 0}, {150, 0}, {150, 6000}, {-350, 6000}}}},
    };
    for (const Case& c : cases) {
        SETHZCMPNTRECORD(beam, j, 1, 4, 4, c.extra, 1);
        std::array<float, plan::kMaxBeamOutline> x{}, y{};
        int n = 0;
        FBEAMPOLY(j, n, x.data(), y.data(), c.half);
        ASSERT_EQ(n, 4);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(x[k], c.want[k][0], 0.05) << "extra " << c.extra << " point " << k;
            EXPECT_NEAR(y[k], c.want[k][1], 0.05) << "extra " << c.extra << " point " << k;
        }
    }
}

TEST_F(BeamOutlineTest, CurvedBeamSidesLieOnTwoRadii) {
    // A quarter arc about (20000, 0) of radius 5000 from (25000, 0) to (20000, 5000).
    auto node = [](float x, float y) {
        const int n = ++CXY_PM_FDT.nodeCount;
        CXY_PM_FDT.xy[n - 1][0] = x;
        CXY_PM_FDT.xy[n - 1][1] = y;
        return n;
    };
    const int c = node(20000.0F, 0.0F);
    const int a = node(25000.0F, 0.0F);
    const int b = node(20000.0F, 5000.0F);
    const int axis = AppendAxisLine({a, b}, c);
    const int beam = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    struct Case {
        int extra;
        float inner, outer; // R - e - w/2, R - e + w/2
    };
    int index = 0, count = 0;
    ADDHZCOMPONENTDATA(beam, a, b, axis, 0, 1, index, count);
    for (const Case k : {Case{0, 4750.0F, 5250.0F}, Case{100, 4650.0F, 5150.0F}}) {
        SETHZCMPNTRECORD(beam, index, a, b, axis, k.extra, 1);
        std::array<float, plan::kMaxBeamOutline> x{}, y{};
        int n = 0;
        FBEAMPOLY(index, n, x.data(), y.data(), 0.0F);
        // 90 degrees in steps of 15: m = 7 points out and 7 back.
        ASSERT_EQ(n, 14) << k.extra;
        for (int p = 0; p < 14; ++p) {
            const float r = std::hypot(x[p] - 20000.0F, y[p]);
            EXPECT_NEAR(r, p < 7 ? k.inner : k.outer, 0.05) << k.extra << " point " << p;
            const float deg = std::atan2(y[p], x[p] - 20000.0F) * 180.0F / 3.1415927F;
            EXPECT_NEAR(deg,
                        p < 7 ? 15.0F * static_cast<float>(p) : 15.0F * static_cast<float>(13 - p),
                        0.01)
                << k.extra << " point " << p;
        }
    }
}

// ---- The flat-slab section

class SlabSectionTest : public RaftPlanTest {
protected:
    void SetUp() override {
        RaftPlanTest::SetUp();
        std::memset(static_cast<void*>(&CSLABGJ), 0, sizeof CSLABGJ);
    }
    void TearDown() override {
        std::memset(static_cast<void*>(&CSLABGJ), 0, sizeof CSLABGJ);
        RaftPlanTest::TearDown();
    }
    // Slab 1: its outline, thickness 500 and elevation -1.5.
    static void Slab(const std::vector<Pt>& outline) {
        CSLABGJ.NBJ_10[0] = static_cast<int>(outline.size());
        for (std::size_t k = 0; k < outline.size(); ++k) {
            CSLABGJ.XIB_10[0][k] = outline[k][0];
            CSLABGJ.YIB_10[0][k] = outline[k][1];
        }
        CSLABGJ.IBHD[0] = 500;
        CSLABGJ.DBBG_10[0] = -1.5F;
    }
    // Zone 1 of slab 1, 800 thick, over x 4000 .. 6000.
    static void Zone() {
        CSLABGJ.IAREA = 1;
        CSLABGJ.IDXS[0] = 1;
        CSLABGJ.IBJHD[0] = 800;
        const Pt z[] = {{4000, 1000}, {6000, 1000}, {6000, 5000}, {4000, 5000}};
        CSLABGJ.NJH_10[0] = 4;
        for (std::size_t k = 0; k < 4; ++k) {
            CSLABGJ.XJH_10[0][k] = z[k][0];
            CSLABGJ.YJH_10[0][k] = z[k][1];
        }
    }
    void Cut(Pt p1, Pt p2, int zoneSide = 0) {
        Drawing().Clear();
        host_.Input().Clear();
        host_.Input().Push(InputEvent::Point(p1[0], p1[1]));
        host_.Input().Push(InputEvent::Point(p2[0], p2[1]));
        PBPM(kScale, 1, 1, zoneSide);
    }
    // The section's lines as (x1, y1, x2, y2), each from its lower-left end.
    std::vector<std::array<float, 4>> Lines() {
        std::vector<std::array<float, 4>> out;
        for (const Ent& e : All(EntityKind::LINE)) {
            if (e.pen.xorDrawn != 0 || Drawing().LayerName(e.pen.layer) != "基础板剖面")
                continue;
            std::array<float, 4> l{e.v[0], e.v[1], e.v[2], e.v[3]};
            if (l[2] < l[0] || (l[2] == l[0] && l[3] < l[1]))
                l = {l[2], l[3], l[0], l[1]};
            for (float& v : l)
                v = std::round(v);
            out.push_back(l);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<Ent> Dimensions() { return All(EntityKind::DIMENSION); }
    std::vector<std::string> Marks() {
        std::vector<std::string> out;
        for (const Ent& e : All(EntityKind::TEXT))
            out.push_back(Trimmed(e.text));
        return out;
    }
};

const std::vector<Pt> kRectangle{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};

TEST_F(SlabSectionTest, ConvexSlabGivesOneRectangleWhereverThePointsLie) {
    Slab(kRectangle);
    std::vector<std::array<float, 4>> want{{0, 2500, 0, 3000},
                                           {0, 2500, 10000, 2500},
                                           {0, 3000, 10000, 3000},
                                           {10000, 2500, 10000, 3000}};
    std::sort(want.begin(), want.end());
    const std::array<Pt, 2> picks[] = {{{{-1000, 3000}, {11000, 3000}}},
                                       {{{11000, 3000}, {-1000, 3000}}},
                                       {{{2000, 3000}, {8000, 3000}}}};
    for (const auto& p : picks) {
        Cut(p[0], p[1]);
        EXPECT_EQ(Lines(), want) << p[0][0] << " to " << p[1][0];
        const auto dims = Dimensions();
        ASSERT_EQ(dims.size(), 1U);
        EXPECT_NEAR(dims[0].v[0], 0.0F, 0.01);
        EXPECT_NEAR(dims[0].v[3], 2500.0F, 0.05) << "500 down from the line";
        EXPECT_EQ(Marks(), (std::vector<std::string>{"-1.500"}));
    }
}

TEST_F(SlabSectionTest, ConcaveSlabDrawsOnlyTheSegmentsInside) {
    // A U: the notch x 3000 .. 7000 above y = 2000.
    Slab({{0, 0},
          {10000, 0},
          {10000, 6000},
          {7000, 6000},
          {7000, 2000},
          {3000, 2000},
          {3000, 6000},
          {0, 6000}});
    Cut({-1000, 4000}, {5000, 4000}); // its midpoint in the left arm
    const auto lines = Lines();
    EXPECT_EQ(lines.size(), 8U);
    for (const auto& l : lines)
        EXPECT_FALSE(l[0] > 3000.0F && l[0] < 7000.0F) << "a line in the notch at x " << l[0];
    EXPECT_EQ(Dimensions().size(), 1U);
}

TEST_F(SlabSectionTest, ThickenedZoneStepsTheUndersideOrTheTop) {
    Slab(kRectangle);
    Zone();
    struct Case {
        int side;
        std::vector<std::array<float, 4>> lines;
    };
    const Case cases[] = {
        // Top straight at 3000, the underside 300 deeper (2200) under the zone.
        {0,
         {{0, 2500, 0, 3000},
          {0, 2500, 4000, 2500},
          {0, 3000, 4000, 3000},
          {4000, 2200, 4000, 2500},
          {4000, 2200, 6000, 2200},
          {4000, 3000, 6000, 3000},
          {6000, 2200, 6000, 2500},
          {6000, 2500, 10000, 2500},
          {6000, 3000, 10000, 3000},
          {10000, 2500, 10000, 3000}}},
        // The underside straight at 2500, the top 300 higher (3300) over the zone.
        {1,
         {{0, 2500, 0, 3000},
          {0, 2500, 4000, 2500},
          {0, 3000, 4000, 3000},
          {4000, 2500, 6000, 2500},
          {4000, 3000, 4000, 3300},
          {4000, 3300, 6000, 3300},
          {6000, 2500, 10000, 2500},
          {6000, 3000, 6000, 3300},
          {6000, 3000, 10000, 3000},
          {10000, 2500, 10000, 3000}}},
    };
    for (const Case& c : cases) {
        Cut({-1000, 3000}, {11000, 3000}, c.side);
        auto want = c.lines;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Lines(), want) << "zone side " << c.side;
        // The slab's thickness at its start, the zone's stacked further out; the zone's
        // underside at -1.5 - 0.3.
        EXPECT_EQ(Dimensions().size(), 2U) << c.side;
        EXPECT_EQ(Marks(), (std::vector<std::string>{"-1.500", "-1.800"})) << c.side;
    }
}

TEST_F(SlabSectionTest, ThicknessDimensionsPointStraightDownUnderAShallowLine) {
    Slab(kRectangle);
    struct Case {
        float deg;
        float dimDeg; // the direction of the dimension from its point
    };
    for (const Case c : {Case{1.0F, -90.0F}, Case{-1.0F, -91.0F}, Case{10.0F, -80.0F}}) {
        const float t = std::tan(c.deg * 3.1415927F / 180.0F);
        Cut({-1000, 3000 - 6000 * t}, {11000, 3000 + 6000 * t});
        const auto dims = Dimensions();
        ASSERT_EQ(dims.size(), 1U) << c.deg;
        const float dir = std::atan2(dims[0].v[3] - dims[0].v[1], dims[0].v[2] - dims[0].v[0]) *
                          180.0F / 3.1415927F;
        EXPECT_NEAR(dir, c.dimDeg, 0.01) << c.deg;
        EXPECT_NEAR(std::hypot(dims[0].v[3] - dims[0].v[1], dims[0].v[2] - dims[0].v[0]), 500.0F,
                    0.05);
    }
}

TEST_F(SlabSectionTest, NearlyVerticalLineIsOrderedByY) {
    Slab(kRectangle);
    Cut({5000, 7000}, {5003, -1000}); // |x1 - x2| < 5: the line x = 5000
    std::vector<std::array<float, 4>> want{
        {5000, 0, 5000, 6000}, {5000, 0, 5500, 0}, {5000, 6000, 5500, 6000}, {5500, 0, 5500, 6000}};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Lines(), want);
    const auto dims = Dimensions();
    ASSERT_EQ(dims.size(), 1U);
    EXPECT_NEAR(dims[0].v[1], 0.0F, 0.01) << "at the lower crossing";
}

TEST_F(SlabSectionTest, TooManyCrossingsOrSlabsAreReported) {
    // A comb of 11 teeth: the line across them crosses its outline 22 times.
    std::vector<Pt> comb{{0, 0}, {21000, 0}};
    for (int t = 10; t >= 0; --t) {
        const auto x = static_cast<float>(2000 * t);
        comb.push_back({x + 1000, 6000});
        comb.push_back({x, 6000});
        if (t > 0) {
            comb.push_back({x, 2000});
            comb.push_back({x - 1000, 2000});
        }
    }
    Slab(comb);
    Cut({-1000, 4000}, {1500, 4000}); // its midpoint in the first tooth
    EXPECT_TRUE(Prompted("剖切线与板边的交点超过20个"));
    EXPECT_TRUE(Lines().empty());
    // Eleven slabs: the eleventh is not looked at.
    Slab(kRectangle);
    Drawing().Clear();
    host_.Input().Push(InputEvent::Point(-1000, 3000));
    host_.Input().Push(InputEvent::Point(11000, 3000));
    PBPM(kScale, 11, 1, 0);
    EXPECT_TRUE(Prompted("板数11超过10"));
    EXPECT_EQ(Lines().size(), 4U);
}

TEST_F(SlabSectionTest, EscOrALineOutsideDrawsNothing) {
    Slab(kRectangle);
    Drawing().Clear();
    host_.Input().Clear();
    PBPM(kScale, 1, 1, 0); // the empty queue answers Esc
    EXPECT_TRUE(Everything().empty());
    host_.Input().Push(InputEvent::Point(0, 0));
    PBPM(kScale, 1, 1, 0);
    EXPECT_TRUE(Everything().empty());
    Cut({20000, 3000}, {30000, 3000});
    EXPECT_TRUE(Everything().empty());
}

} // namespace
