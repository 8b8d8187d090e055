// Raft outlines and raft queries on a small hand-built plan: a rectangular raft, a raft with an
// arc edge joined tangentially by a straight one, rectangular slab items, beams and slab bands on
// the raft's edges, piles, and items that name what does not exist or do not fit.
#include "model/queries/raftoutline.h"

#include "axislines.h"
#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "model/stores/components.h"
#include "model/stores/gridsegstore.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Outline {
    int n = 0;
    std::vector<float> x = std::vector<float>(model::kMaxRaftOutline);
    std::vector<float> y = std::vector<float>(model::kMaxRaftOutline);
    std::vector<float> a = std::vector<float>(model::kMaxRaftOutline);
    std::vector<int> b = std::vector<int>(model::kMaxRaftOutline);
};

Outline OutlineOf(int item, int side, float sigma = 1.0F) {
    Outline o;
    RAFTPOLY_J(item, side, o.n, o.x.data(), o.y.data(), o.a.data(), o.b.data(), 1, sigma);
    return o;
}

// The plan:
//   rectangle 0..6000 x 0..4000: nodes 1 (0, 0), 2 (6000, 0), 3 (6000, 4000), 4 (0, 4000); axes
//   1..4 along its sides; segments 1 (2-1), 2 (3-2), 3 (4-3), 4 (1-4) run clockwise, so that a
//   positive offset moves an edge outward.
//   tangent raft: centre C = node 5 (20000, 0), P = 6 (25000, 0), Q = 7 (20000, 5000),
//   T = 8 (20000, -3000), S = 9 (25000, -3000); axis 5 the arc P-Q about C, axis 6 the line
//   T-C-Q, axis 7 S-T, axis 8 S-P; segments 5 (P-Q), 6 (C-Q), 7 (T-C), 8 (S-T), 9 (P-S).
//   node 10 (90000, 90000) lies in no raft.
class RaftOutlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        model::ClearModel();
        Clear(CJAN);
        Clear(CXY_PM_FDT);
        Clear(CIRAFT);
        Clear(CRAFT);
        Clear(CPLASH);
        CPILE.pileCount = 0;
        const float nodes[][2] = {{0, 0},         {6000, 0},     {6000, 4000},  {0, 4000},
                                  {20000, 0},     {25000, 0},    {20000, 5000}, {20000, -3000},
                                  {25000, -3000}, {90000, 90000}};
        for (const auto& p : nodes)
            Node(p[0], p[1]);
        AddAxis({1, 2});
        AddAxis({2, 3});
        AddAxis({3, 4});
        AddAxis({4, 1});
        AddAxis({6, 7}, 5);
        AddAxis({8, 5, 7});
        AddAxis({9, 8});
        AddAxis({9, 6});
        const int segs[][3] = {{2, 1, 1}, {3, 2, 2}, {4, 3, 3}, {1, 4, 4}, {6, 7, 5},
                               {5, 7, 6}, {8, 5, 6}, {9, 8, 7}, {6, 9, 8}};
        for (const auto& s : segs)
            ADDGRIDSEG(s);
        CRAFT.raftCount = 1;
        CRAFT.rafts[0] = {500.0F, -2.0F, 0, 0.0F, 500.0F};
        Item(1, 1, {{1, 500, 800}, {4, 500, 800}, {3, 500, 800}, {2, 500, 800}});
        Item(2, 1, {{5, 800, 800}, {6, 500, 500}, {7, 500, 500}, {8, 500, 500}, {9, 500, 500}});
        CIRAFT.itemCount = 2;
    }
    void TearDown() override { model::ClearModel(); }

    template <class T> static void Clear(T& record) {
        std::memset(static_cast<void*>(&record), 0, sizeof record);
    }
    static int Node(float x, float y) {
        const int n = ++CXY_PM_FDT.nodeCount;
        CXY_PM_FDT.xy[n - 1][0] = x;
        CXY_PM_FDT.xy[n - 1][1] = y;
        return n;
    }
    static int AddAxis(const std::vector<int>& nodes, int centre = 0) {
        return AppendAxisLine(nodes, centre);
    }
    struct Entry {
        int segment, side1, side2;
    };
    static void Item(int i, int raft, const std::vector<Entry>& entries, int link = 0) {
        model::RaftItem& item = CIRAFT.items[i - 1];
        item.raft = raft;
        item.link = link;
        item.entryCount = static_cast<int>(entries.size());
        for (std::size_t j = 0; j < entries.size(); ++j) {
            item.entries[j] = entries[j].segment;
            item.entryPairs[j][0] = entries[j].side1;
            item.entryPairs[j][1] = entries[j].side2;
        }
    }
    static int Add(model::ComponentKind kind, int i, int j, int key, int section, int extra) {
        int index = 0, count = 0;
        ADDHZCOMPONENTDATA(model::KindNumber(kind), i, j, key, extra, section, index, count);
        return count;
    }
    bool Prompted(const std::string& part) const {
        const auto prompts = host_.Prompts();
        return std::any_of(prompts.begin(), prompts.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

TEST_F(RaftOutlineTest, RectangleGivesItsFourCornersOnEachSide) {
    struct Case {
        int side;
        float d; // the offset of every edge on that side
    };
    for (const Case c : {Case{1, 500.0F}, Case{2, 800.0F}}) {
        const Outline o = OutlineOf(1, c.side);
        ASSERT_EQ(o.n, 4) << "side " << c.side;
        // Corner by corner: the node and the corner moved outward by d on both edges.
        const float want[4][3] = {{1, -c.d, -c.d},
                                  {4, -c.d, 4000 + c.d},
                                  {3, 6000 + c.d, 4000 + c.d},
                                  {2, 6000 + c.d, -c.d}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(o.b[k], static_cast<int>(want[k][0])) << "side " << c.side << " vertex " << k;
            EXPECT_NEAR(o.x[k], want[k][1], 0.01) << "side " << c.side << " vertex " << k;
            EXPECT_NEAR(o.y[k], want[k][2], 0.01) << "side " << c.side << " vertex " << k;
            EXPECT_EQ(o.a[k], 0.0F);
        }
    }
}

TEST_F(RaftOutlineTest, TangentJointWithDifferentOffsetsKeepsBothVertices) {
    // At P the straight edge P-S (offset 500, along its left normal +x) runs along the arc's
    // tangent; the arc's offset 800 is added to its radius 5000. Its vertex: (25500, 0); the
    // arc's: (20000 + 5800, 0); 300 apart, both at node P = 6.
    const Outline o = OutlineOf(2, 1);
    std::vector<int> atP;
    for (int k = 0; k < o.n; ++k)
        if (o.b[k] == 6)
            atP.push_back(k);
    ASSERT_EQ(atP.size(), 2U);
    EXPECT_NEAR(o.x[atP[0]], 25500.0F, 0.05);
    EXPECT_NEAR(o.y[atP[0]], 0.0F, 0.05);
    EXPECT_EQ(o.a[atP[0]], 0.0F);
    EXPECT_NEAR(o.x[atP[1]], 25800.0F, 0.05);
    EXPECT_NEAR(o.y[atP[1]], 0.0F, 0.05);
    // The arc edge starts at the second one and runs from its node i to node j: radius 5800.
    EXPECT_NEAR(o.a[atP[1]], 5800.0F, 0.05);
    EXPECT_NEAR(std::hypot(o.x[atP[1]] - o.x[atP[0]], o.y[atP[1]] - o.y[atP[0]]), 300.0F, 0.05);
}

TEST_F(RaftOutlineTest, ItemsBeyondTheCountAreRectangularSlabItems) {
    CPLASH.items[1] = {2000, 1000, 300, 800, 100, 0.5F, 3000.0F, 2000.0F, 0.0F};
    struct Case {
        int side;
        float w, d;
    };
    for (const Case c : {Case{1, 2000, 1000}, Case{2, 2200, 1200}}) {
        const Outline o = OutlineOf(CIRAFT.itemCount + 2, c.side);
        ASSERT_EQ(o.n, 4);
        const float want[4][2] = {{3000 - c.w / 2, 2000 - c.d / 2},
                                  {3000 + c.w / 2, 2000 - c.d / 2},
                                  {3000 + c.w / 2, 2000 + c.d / 2},
                                  {3000 - c.w / 2, 2000 + c.d / 2}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(o.x[k], want[k][0], 0.01) << "side " << c.side;
            EXPECT_NEAR(o.y[k], want[k][1], 0.01) << "side " << c.side;
            EXPECT_EQ(o.a[k], 0.0F);
        }
    }
}

TEST_F(RaftOutlineTest, EdgeOffsetFromTheBeamOnItsSegment) {
    SETFBEAMDATA(1, 400, 1200, 1600, 0, 0, -2.5F, 0);
    Add(model::ComponentKind::FOUNDATION_BEAM, 2, 1, 1, 1, 100); // on segment 1, extra 100
    CIFBEAM.count = 1;
    struct Case {
        int entry, stored;
        float sigma, offset;
    };
    // With a beam: extra +- half its web (200); without: |sigma| signed as the stored offset.
    const Case cases[] = {{1, 500, -1.0F, 300.0F},     {1, -500, -1.0F, -100.0F},
                          {1, 500, 1.0F, 500.0F},      {2, 500, -300.0F, 300.0F},
                          {2, -500, -300.0F, -300.0F}, {2, 0, -300.0F, 300.0F}};
    for (const Case& c : cases) {
        CIRAFT.items[0].entryPairs[c.entry - 1][0] = c.stored;
        int na = 0, nb = 0, centre = -1;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0, offset = 0;
        GETRAFTCOORD(1, 1, c.entry, na, nb, x1, y1, x2, y2, centre, offset, c.sigma);
        EXPECT_FLOAT_EQ(offset, c.offset) << "entry " << c.entry << " stored " << c.stored;
        EXPECT_EQ(centre, 0);
    }
}

TEST_F(RaftOutlineTest, RectangularItemBecomesARaftItemUnderItsContainer) {
    CPLASH.items[0] = {2000, 1000, 300, 800, 100, 0.5F, 3000.0F, 2000.0F, 0.0F};
    CPLASH.items[1] = {2000, 1000, 300, 800, 100, 0.5F, 50000.0F, 50000.0F, 0.0F};
    PLASHTORAFT(1, 3);
    const model::RaftItem& r = CIRAFT.items[2];
    EXPECT_EQ(r.raft, 2);
    EXPECT_EQ(r.entryCount, 4);
    EXPECT_FLOAT_EQ(r.slopeFactor, 0.5F);
    EXPECT_EQ(r.link, -1);
    EXPECT_EQ(CIRAFT.items[0].link, 3);
    // Its top lies 300 below the raft's top (-1.5): -1.8, so its bottom is -1.8 - 0.8 = -2.6.
    EXPECT_FLOAT_EQ(CRAFT.rafts[1].thickness, 800.0F);
    EXPECT_NEAR(CRAFT.rafts[1].bottomElevation, -2.6F, 1e-6);

    PLASHTORAFT(2, 4); // centre in no raft
    EXPECT_EQ(CIRAFT.items[3].link, 0);
    EXPECT_EQ(CRAFT.rafts[2].bottomElevation, 0.0F);
    EXPECT_EQ(CIRAFT.items[0].link, 3);
}

TEST_F(RaftOutlineTest, RectangularItemBeyondTheTablesIsRefused) {
    CPLASH.items[0] = {2000, 1000, 300, 800, 100, 0.5F, 3000.0F, 2000.0F, 0.0F};
    PLASHTORAFT(1, model::kMaxRaftItems + 1);
    EXPECT_TRUE(Prompted("超出筏板表的容量"));
    CRAFT.raftCount = model::kMaxRafts;
    PLASHTORAFT(1, 3);
    // Nothing written: neither the item nor its container's link.
    EXPECT_EQ(CIRAFT.items[2].raft, 0);
    EXPECT_EQ(CIRAFT.items[2].entryCount, 0);
    EXPECT_EQ(CIRAFT.items[0].link, 0);
}

TEST_F(RaftOutlineTest, NodesAndSegmentsFindTheirRaftsAndBeams) {
    // Item 3 repeats item 1 with offsets 100: it covers nodes 1 to 4 after item 1.
    Item(3, 1, {{1, 100, 100}, {4, 100, 100}, {3, 100, 100}, {2, 100, 100}});
    CIRAFT.itemCount = 3;
    SETFBEAMDATA(1, 400, 1200, 1600, 0, 0, -2.5F, 0);
    const int beam = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    Add(model::ComponentKind::FOUNDATION_BEAM, 2, 1, 1, 1, 0);
    Add(model::ComponentKind::FOUNDATION_BEAM, 4, 3, 3, 1, 0);
    Add(model::ComponentKind::FOUNDATION_BEAM, 3, 2, 2, 1, 0);
    SETHZCMPNTRECORD(beam, 3, 2, 1, 1, 50, 1); // beam 3 moved onto segment 1: beam 1 keeps it
    CIFBEAM.count = 3;
    std::vector<int> nodes(10, -1), segments(9, -1);
    HAVERAFTNJWG(nodes.data(), segments.data());
    EXPECT_EQ(nodes, (std::vector<int>{3, 3, 3, 3, 2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(segments, (std::vector<int>{1, 0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(JHAVEFBEAM(1, segments.data()), 1);
    EXPECT_EQ(JHAVEFBEAM(3, segments.data()), 2); // segment 2 has none, segment 3 beam 2
    EXPECT_EQ(JHAVEFBEAM(6, segments.data()), 0);
}

TEST_F(RaftOutlineTest, TopElevationAndPilesUnderARaft) {
    float e = -1.0F;
    RAFTUPELEVATBYNODE(1, e);
    EXPECT_NEAR(e, -1.5F, 1e-6); // -2.0 + 500 mm
    RAFTUPELEVATBYNODE(10, e);
    EXPECT_EQ(e, 0.0F);
    EXPECT_EQ(IRAFTWITHPILE(1), 0); // no piles at all
    CPILE.pileCount = 1;
    CPILE.piles[0] = {1, 50000.0F, 0.0F, 0.0F};
    EXPECT_EQ(IRAFTWITHPILE(1), 0);
    CPILE.piles[0] = {1, 3000.0F, 2000.0F, 0.0F};
    EXPECT_EQ(IRAFTWITHPILE(1), 1);
}

TEST_F(RaftOutlineTest, BeamsAlongTheEdges) {
    SETFBEAMDATA(1, 400, 1200, 1600, 0, 0, -2.5F, 0);
    struct Case {
        const char* what;
        bool band;  // a slab band on segment 2 besides the beam on segment 1
        int offset; // of every edge of item 1 on side 1
        int status;
    };
    const Case cases[] = {{"beams only, edges offset", false, 500, 1},
                          {"beams only, edges on the grid", false, 0, 0},
                          {"beam and slab band", true, 500, 2}};
    for (const Case& c : cases) {
        g_ComponentSet.RemoveAll();
        CIFBEAM.count = 0;
        CISLABBAND.count = 0;
        Item(1, 1, {{1, c.offset, 0}, {4, c.offset, 0}, {3, c.offset, 0}, {2, c.offset, 0}});
        CIRAFT.itemCount = 1;
        Add(model::ComponentKind::FOUNDATION_BEAM, 2, 1, 1, 1, 0);
        CIFBEAM.count = 1;
        if (c.band) {
            Add(model::ComponentKind::SLAB_BAND, 3, 2, 2, 1, 0);
            CISLABBAND.count = 1;
        } else {
            Add(model::ComponentKind::FOUNDATION_BEAM, 3, 2, 2, 1, 0);
            CIFBEAM.count = 2;
        }
        std::vector<int> list(4, 9);
        std::vector<float> offsets(4, 9.0F);
        int count = 0, status = -1;
        RAFTSIDEFBEAM(1, list.data(), offsets.data(), count, status);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(count, 2) << c.what;
        if (c.status != 2) {
            EXPECT_EQ(offsets[0], static_cast<float>(c.offset)) << c.what;
            EXPECT_EQ(offsets[1], static_cast<float>(c.offset)) << c.what;
        }
    }
}

TEST_F(RaftOutlineTest, ItemNamingAMissingSegmentOrNodeIsSkippedWithAMessage) {
    const int toMissingNode[3] = {1, 99, 1}; // segment 10: to node 99 of 10
    ADDGRIDSEG(toMissingNode);
    struct Case {
        int segment;
        const char* message;
    };
    const Case cases[] = {{999, "筏板第1项第3边的网格线段999不存在"},
                          {10, "筏板第1项第3边的节点不存在"}};
    for (const Case& c : cases) {
        CIRAFT.items[0].entries[2] = c.segment;
        const Outline o = OutlineOf(1, 1);
        EXPECT_EQ(o.n, 0) << c.segment;
        EXPECT_TRUE(Prompted(c.message)) << c.segment;
        EXPECT_EQ(OutlineOf(2, 1).n, 5) << "the other item is unaffected";
    }
}

// A closed polygon of `corners` sides on a circle, each side split into `split` segments on its
// own straight axis line; offsets 100 outward. Item 1.
void Polygon(int corners, int split) {
    model::ClearModel();
    std::memset(static_cast<void*>(&CJAN), 0, sizeof CJAN);
    CXY_PM_FDT.nodeCount = 0;
    const int nodes = corners * split;
    for (int k = 0; k < nodes; ++k) {
        const double t = -2.0 * 3.14159265358979 * k / nodes; // clockwise
        CXY_PM_FDT.xy[k][0] = static_cast<float>(1.0e6 * std::cos(t));
        CXY_PM_FDT.xy[k][1] = static_cast<float>(1.0e6 * std::sin(t));
    }
    CXY_PM_FDT.nodeCount = nodes;
    model::RaftItem& item = CIRAFT.items[0];
    item = {};
    item.raft = 1;
    for (int c = 0; c < corners; ++c) {
        // Side c: nodes c*split+1 .. (c+1)*split+1 on one axis line.
        std::vector<int> line;
        for (int s = 0; s <= split; ++s)
            line.push_back((c * split + s) % nodes + 1);
        const int axis = AppendAxisLine(line);
        for (int s = 0; s < split; ++s) {
            const int seg[3] = {(c * split + s) % nodes + 1, (c * split + s + 1) % nodes + 1, axis};
            ADDGRIDSEG(seg);
            const int j = item.entryCount++;
            item.entries[j] = GETGRIDSEGNUM();
            item.entryPairs[j][0] = 100;
            item.entryPairs[j][1] = 100;
        }
    }
    CIRAFT.itemCount = 1;
}

TEST_F(RaftOutlineTest, OutlineThatDoesNotFitIsRefused) {
    // 1600 corners give 3200 vertices before the closing pass: more than the lists hold.
    Polygon(1600, 1);
    Outline o;
    std::fill(o.x.begin(), o.x.end(), 7.0F);
    RAFTPOLY_J(1, 1, o.n, o.x.data(), o.y.data(), o.a.data(), o.b.data(), 1, 1.0F);
    EXPECT_EQ(o.n, 0);
    EXPECT_TRUE(Prompted("筏板第1项的边界点数3200超过3000"));
    EXPECT_TRUE(std::all_of(o.x.begin(), o.x.end(), [](float v) { return v == 7.0F; }));
    // 1500 corners of two segments each: 3000 entries, 1500 vertices.
    Polygon(1500, 2);
    o = OutlineOf(1, 1);
    EXPECT_EQ(o.n, 1500);
}

} // namespace
