// Rafts on the plan, on the raft example: outlines in the plan state, solids with the pit cut out
// of the raft, the pit's walls and sloped sides, a lofted edge, openings only in the kept region,
// erasing, BAR3D_C's faces and room, and regions that name what does not exist; a column on a
// ring beam over the raft standing on the raft's level. The solid state is kept as a golden dump
// and exported to PNG for a person to look at.
#include "plan/raft/raftdraw.h"

#include "cadhost/calllog.h"
#include "cadhost/export.h"
#include "entitydump.h"
#include "golden.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "model/stores/plancmp.h"
#include "plan/components/displaystate.h"
#include "plan/components/elevations.h"
#include "plugin/startup.h"
#include "raftplan.h"
#include "testpaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using cadhost::EntityKind;
using rafttest::Ent;
using rafttest::RaftPlanTest;

// The corners of an outline entity (x, y, arc value per point) or a slab's ring (count, points,
// then the reference points), as (x, y) pairs.
std::vector<std::array<float, 2>> OutlinePoints(const Ent& e) {
    std::vector<std::array<float, 2>> pts;
    for (std::size_t k = 0; k + 2 < e.v.size(); k += 3)
        pts.push_back({e.v[k], e.v[k + 1]});
    return pts;
}
// The ring of a slab entity without its entry 0 (the reference point).
std::vector<std::array<float, 2>> RingPoints(const Ent& e) {
    std::vector<std::array<float, 2>> pts;
    const auto n = static_cast<std::size_t>(e.v[0]);
    for (std::size_t k = 1; k < n; ++k)
        pts.push_back({e.v[1 + 2 * k], e.v[2 + 2 * k]});
    return pts;
}
// The two levels of a slab entity (after its ring: xs, ys, z1, xe, ye, z2).
std::array<float, 2> Levels(const Ent& e) {
    const auto n = static_cast<std::size_t>(e.v[0]);
    return {e.v[1 + 2 * n + 2], e.v[1 + 2 * n + 5]};
}
// Extent of a set of points: x min, y min, x max, y max.
std::array<float, 4> Box(const std::vector<std::array<float, 2>>& pts) {
    std::array<float, 4> b{1e30F, 1e30F, -1e30F, -1e30F};
    for (const auto& p : pts) {
        b[0] = std::min(b[0], p[0]);
        b[1] = std::min(b[1], p[1]);
        b[2] = std::max(b[2], p[0]);
        b[3] = std::max(b[3], p[1]);
    }
    return b;
}

void ExpectBox(const std::vector<std::array<float, 2>>& pts, std::array<float, 4> want,
               const char* what) {
    const auto b = Box(pts);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(b[k], want[k], 0.5) << what << " extent " << k;
}

TEST_F(RaftPlanTest, PlanStateDrawsOutlinesAndThePitsBottomDashed) {
    const int all = 0;
    DRW_RAFT(all);
    const auto outlines = All(EntityKind::OUTLINE);
    ASSERT_EQ(outlines.size(), 3U);
    struct Want {
        int tag, lineType, colour;
        std::array<float, 4> box;
    };
    // The raft 500 beyond the axes; the pit's top 2000 inside axes A and 1, its bottom 1700.
    const Want want[] = {{1, 1, 14, {-500, -500, 12500, 12500}},
                         {2, 1, 14, {2000, 2000, 4000, 4000}},
                         {2, 3, 6, {1700, 1700, 4300, 4300}}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(outlines[k].pen.tag, want[k].tag) << k;
        EXPECT_EQ(outlines[k].pen.lineType, want[k].lineType) << k;
        EXPECT_EQ(outlines[k].pen.colour, want[k].colour) << k;
        EXPECT_EQ(outlines[k].pen.layer, 101) << k;
        EXPECT_EQ(OutlinePoints(outlines[k]).size(), 4U) << k;
        ExpectBox(OutlinePoints(outlines[k]), want[k].box, "outline");
    }
}

TEST_F(RaftPlanTest, SolidStateCutsThePitOutAndBuildsItsWallsAndSlopes) {
    CCMPDRAW.displayState = 3;
    const int all = 0;
    DRW_RAFT(all);
    const auto slabs = All(EntityKind::SLAB_3D);
    // The raft's ring and its opening (the pit's top), then the pit's wall from its top (-2600)
    // up to the raft's bottom (-2000) and its slab (-3200 .. -2600).
    ASSERT_EQ(slabs.size(), 4U);
    ExpectBox(RingPoints(slabs[0]), {-500, -500, 12500, 12500}, "raft");
    ExpectBox(RingPoints(slabs[1]), {2000, 2000, 4000, 4000}, "opening");
    EXPECT_EQ(slabs[0].i1, 2);
    EXPECT_EQ(Levels(slabs[0]), (std::array<float, 2>{-2000, -1400}));
    ExpectBox(RingPoints(slabs[2]), {2000, 2000, 4000, 4000}, "wall");
    EXPECT_EQ(slabs[2].i1, 2);
    EXPECT_EQ(Levels(slabs[2]), (std::array<float, 2>{-2600, -2000}));
    EXPECT_EQ(Levels(slabs[3]), (std::array<float, 2>{-3200, -2600}));
    EXPECT_EQ(slabs[3].i1, 32);
    for (const Ent* e : {&slabs[2], &slabs[3]}) {
        EXPECT_EQ(e->pen.lineType, 3);
        EXPECT_EQ(e->pen.colour, 6);
    }
    // The raft's two faces with one opening, colour code 2: each the outline and the opening
    // as closed rings of their own, so no line runs from the outline to the opening.
    const auto faces = All(EntityKind::FACE_3D);
    ASSERT_EQ(faces.size(), 4U);
    EXPECT_TRUE(All(EntityKind::BARS_3D).empty());
    const std::array<std::array<float, 5>, 4> rings{{{-500, -500, 12500, 12500, -2000},
                                                     {2000, 2000, 4000, 4000, -2000},
                                                     {-500, -500, 12500, 12500, -1400},
                                                     {2000, 2000, 4000, 4000, -1400}}};
    for (std::size_t k = 0; k < faces.size(); ++k) {
        const Ent& f = faces[k];
        EXPECT_EQ(f.i0, 2);
        ASSERT_EQ(f.v.size(), 4U * 3U);
        std::vector<std::array<float, 2>> corners;
        for (std::size_t i = 0; i < 4; ++i) {
            corners.push_back({f.v[3 * i], f.v[3 * i + 1]});
            EXPECT_EQ(f.v[3 * i + 2], rings[k][4]) << "ring " << k;
        }
        ExpectBox(corners, {rings[k][0], rings[k][1], rings[k][2], rings[k][3]}, "face ring");
    }
    // Sloped sides: the bottom outline (1700 .. 4300) at -3200 to that outline widened by
    // (-2000 - -3200) x 0.5 = 600 at the raft's bottom.
    const auto sides = All(EntityKind::SLAB_HOLE_3D);
    ASSERT_EQ(sides.size(), 1U);
    const Ent& s = sides[0];
    const auto na = static_cast<std::size_t>(s.v[0]);
    std::vector<std::array<float, 2>> lower, upper;
    for (std::size_t k = 0; k < na; ++k)
        lower.push_back({s.v[1 + 2 * k], s.v[2 + 2 * k]});
    const std::size_t at = 1 + 2 * na;
    EXPECT_EQ(s.v[at], -3200.0F);
    const auto nb = static_cast<std::size_t>(s.v[at + 1]);
    for (std::size_t k = 0; k < nb; ++k)
        upper.push_back({s.v[at + 2 + 2 * k], s.v[at + 3 + 2 * k]});
    EXPECT_EQ(s.v[at + 2 + 2 * nb], -2000.0F);
    ExpectBox(lower, {1700, 1700, 4300, 4300}, "lower ring");
    ExpectBox(upper, {1100, 1100, 4900, 4900}, "upper ring");
    EXPECT_EQ(s.i1, 12);

    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(Drawing()),
                                      testpaths::SourceDir() / "tests" / "plan" / "raft" /
                                          "golden" / "raft_solid.txt"));
    const auto dir = testpaths::BinDir() / ".." / "test-output" / "plan";
    std::filesystem::create_directories(dir);
    cadhost::ExportOptions options;
    std::string error;
    EXPECT_TRUE(
        cadhost::ExportDrawing(host_, Drawing(), (dir / "raft_solid.png").string(), error, options))
        << error;
}

TEST_F(RaftPlanTest, EdgeThicknessDecidesBetweenOneSlabAndALoftedEdge) {
    CCMPDRAW.displayState = 3;
    CIRAFT.itemCount = 1; // the raft alone
    CIRAFT.items[0].link = 0;
    struct Case {
        float edge;
        std::size_t slabs, edges;
        float top; // of the slab
    };
    for (const Case c : {Case{600.0F, 1, 0, -1400.0F}, Case{400.0F, 1, 1, -1600.0F}}) {
        Drawing().Clear();
        CRAFT.rafts[0].edgeThickness = c.edge;
        const int one = 1;
        DRW_RAFT(one);
        const auto slabs = All(EntityKind::SLAB_3D);
        ASSERT_EQ(slabs.size(), c.slabs) << c.edge;
        EXPECT_EQ(Levels(slabs[0]), (std::array<float, 2>{-2000, c.top})) << c.edge;
        EXPECT_EQ(slabs[0].i1, 32);
        const auto edges = All(EntityKind::SLAB_EDGE_3D);
        ASSERT_EQ(edges.size(), c.edges) << c.edge;
        if (c.edges == 0)
            continue;
        // From the raft's outline at -1600 to the beams' outer faces (250 outside the axes, the
        // half width of each edge beam) at the top, -1400.
        const Ent& e = edges[0];
        const auto na = static_cast<std::size_t>(e.v[0]);
        EXPECT_EQ(na, 4U);
        EXPECT_EQ(e.v[1 + 2 * na], -1600.0F);
        const std::size_t at = 2 + 2 * na;
        const auto nb = static_cast<std::size_t>(e.v[at]);
        std::vector<std::array<float, 2>> upper;
        for (std::size_t k = 0; k < nb; ++k)
            upper.push_back({e.v[at + 1 + 2 * k], e.v[at + 2 + 2 * k]});
        ExpectBox(upper, {-250, -250, 12250, 12250}, "lofted edge");
        EXPECT_EQ(e.v[at + 1 + 2 * nb], -1400.0F);
        EXPECT_EQ(e.i0, (4 + 4) * 3 / 2);
    }
}

TEST_F(RaftPlanTest, ChildOutsideTheKeptPieceIsNoOpening) {
    CCMPDRAW.displayState = 3;
    // Regions 3 and 4 are rectangular slab items inside the raft, level with it: a strip across
    // the whole raft at y 8500 .. 9500 that splits it (the larger region below is kept) and a
    // square in the smaller region above.
    CPLASH.itemCount = 2;
    CPLASH.items[0] = {14000, 1000, 0, 600, 0, 0.0F, 6000.0F, 9000.0F, 0.0F};
    CPLASH.items[1] = {1000, 1000, 0, 600, 0, 0.0F, 6000.0F, 11000.0F, 0.0F};
    CRAFT.rafts[2] = {600.0F, -2.0F, 0, 0.0F, 600.0F};
    CIRAFT.items[2] = {};
    CIRAFT.items[2].raft = 3;
    CIRAFT.items[2].link = -1;
    CIRAFT.items[3] = CIRAFT.items[2];
    const int one = 1;
    DRW_RAFT(one);
    const auto slabs = All(EntityKind::SLAB_3D);
    ASSERT_EQ(slabs.size(), 2U) << "the kept region and the pit's opening";
    ExpectBox(RingPoints(slabs[0]), {-500, -500, 12500, 8500}, "kept region");
    ExpectBox(RingPoints(slabs[1]), {2000, 2000, 4000, 4000}, "opening");
    CPLASH = {};
}

TEST_F(RaftPlanTest, RegionEmptiedByItsChildrenIsNotDrawn) {
    CCMPDRAW.displayState = 3;
    // A rectangular slab item level with the raft that covers all of it.
    CPLASH.itemCount = 1;
    CPLASH.items[0] = {14000, 14000, 0, 600, 0, 0.0F, 6000.0F, 6000.0F, 0.0F};
    CRAFT.rafts[2] = {600.0F, -2.0F, 0, 0.0F, 600.0F};
    CIRAFT.items[2] = {};
    CIRAFT.items[2].raft = 3;
    CIRAFT.items[2].link = -1;
    const int one = 1;
    DRW_RAFT(one);
    EXPECT_TRUE(Everything().empty());
    CPLASH = {};
}

TEST_F(RaftPlanTest, ErasingRedrawsOrDrawsInColourZero) {
    cadhost::CCallLogHost log(&host_);
    {
        ScopedHost useLog(&log);
        const int none = 0;
        ERASE_RAFT(none);
    }
    EXPECT_TRUE(log.Called("Redraw"));
    EXPECT_TRUE(Everything().empty());

    const int two = 2, minusTwo = -2;
    ERASE_RAFT(two);
    const std::string erased = golden::DumpEntities(Drawing());
    Drawing().Clear();
    DRW_RAFT(minusTwo);
    EXPECT_EQ(golden::DumpEntities(Drawing()), erased);
    const auto outlines = All(EntityKind::OUTLINE);
    ASSERT_EQ(outlines.size(), 2U);
    for (const Ent& e : outlines)
        EXPECT_EQ(e.pen.colour, 0);
}

TEST_F(RaftPlanTest, SlabWithOpeningsChoosesItsFaces) {
    // A 1000 square with a 200 square opening; entry 0 the reference point.
    const std::array<float, 9> x{0, 0, 1000, 1000, 0, 400, 600, 600, 400};
    const std::array<float, 9> y{0, 0, 0, 1000, 1000, 400, 400, 600, 600};
    const std::array<int, 2> starts{5, 9};
    struct Case {
        int code;
        std::vector<float> faceLevels;
    };
    const Case cases[] = {
        {32, {-1.0F, -1.0F, 0.5F, 0.5F}}, {12, {-1.0F, -1.0F}}, {22, {0.5F, 0.5F}}};
    for (const Case& c : cases) {
        Drawing().Clear();
        BAR3D_C(1, starts.data(), x.data(), y.data(), 0.0F, 0.0F, -1.0F, 0.0F, 0.0F, 0.5F, 1,
                c.code);
        const auto slabs = All(EntityKind::SLAB_3D);
        ASSERT_EQ(slabs.size(), 2U) << c.code;
        for (const Ent& s : slabs) {
            EXPECT_EQ(s.i1, 2) << c.code;
            EXPECT_EQ(Levels(s), (std::array<float, 2>{-1.0F, 0.5F})) << c.code;
        }
        EXPECT_EQ(RingPoints(slabs[1]).size(), 5U) << "four points, the first again";
        std::vector<float> levels;
        for (const Ent& f : All(EntityKind::FACE_3D)) {
            EXPECT_EQ(f.v.size(), 4U * 3U);
            EXPECT_EQ(f.i0, 2);
            levels.push_back(f.v[2]);
        }
        EXPECT_EQ(levels, c.faceLevels) << c.code;
    }
    // A ring of more than 300 points is refused.
    std::vector<float> big(302, 0.0F);
    const std::array<int, 1> one{302};
    Drawing().Clear();
    BAR3D_C(0, one.data(), big.data(), big.data(), 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 1.0F, 1, 32);
    EXPECT_TRUE(Everything().empty());
    EXPECT_TRUE(Prompted("板的点数301超过300"));
}

TEST_F(RaftPlanTest, RegionNamingWhatDoesNotExistIsSkippedWithAMessage) {
    struct Case {
        const char* what;
        int raft, link;
        const char* message;
        std::size_t pitOutlines; // its bottom's outline needs its parent's type
    };
    const Case cases[] = {{"raft type", 9, 0, "筏板第1项的筏板类型9不存在", 1},
                          {"parent", 1, -7, "筏板第1项的所属筏板7不存在", 2}};
    for (const Case& c : cases) {
        Drawing().Clear();
        CIRAFT.items[0].raft = c.raft;
        CIRAFT.items[0].link = c.link;
        const int all = 0;
        DRW_RAFT(all);
        EXPECT_TRUE(Prompted(c.message)) << c.what;
        const auto outlines = All(EntityKind::OUTLINE);
        ASSERT_EQ(outlines.size(), c.pitOutlines) << c.what << ": the pit is still drawn";
        EXPECT_EQ(outlines[0].pen.tag, 2) << c.what;
    }
}

// A ring beam along axis B (nodes 4, 5, 6; its top at +340) over the raft, whose level is -1400
// (bottom -2.0, 600 thick). The column at node 5 stands on nothing but the raft under the ring
// beam: it goes down to the raft's level, not onto the ring beam's top. The columns at nodes 4 and
// 6 stand on the edge beams (top -1400 too).
TEST_F(RaftPlanTest, AColumnOnARingBeamOverTheRaftStandsOnTheRaftsLevel) {
    constexpr int kRing = model::KindNumber(model::ComponentKind::RING_BEAM);
    SETQBEAMDATA(1, 240, 240, 0, 0, 0.1F); // top 0.1 + 0.24 = +340
    const int axisB = 2, section = 1, extra = 0;
    int index = 0, count = 0;
    ADDHZCOMPONENTDATA(kRing, 4, 5, axisB, extra, section, index, count);
    ADDHZCOMPONENTDATA(kRing, 5, 6, axisB, extra, section, index, count);
    // The plan's column lists and bottom elevations, which the model's clearing leaves, go with the
    // test.
    struct Lists {
        ~Lists() {
            std::memset(&CPMGJBZ, 0, sizeof CPMGJBZ);
            std::memset(&CPMGJ, 0, sizeof CPMGJ);
            std::memset(&CPLANCMP, 0, sizeof CPLANCMP);
        }
    } lists;
    ICOMTOZQSRARRAY(CPROJECT.columnCount, &CPROJECT.columns[0][0], CPROJECT.columnTypeCount,
                    &CPROJECT.columnTypeSizes[0][0]);
    ASSERT_EQ(CPROJECT.columns[4][0], 5) << "column 5 stands at node 5";
    const int counted = 1;
    CBELV(counted);
    const auto bottom = [](int c) { return CPLANCMP.elevations[CPLANCMP.columnBase + c - 1]; };
    EXPECT_FLOAT_EQ(bottom(5), -1400.0F) << "the raft's level";
    EXPECT_FLOAT_EQ(bottom(4), -1400.0F) << "the edge beam's top";
    EXPECT_FLOAT_EQ(bottom(6), -1400.0F) << "the edge beam's top";
}

} // namespace
