// The plan fixture of the outline tests.
#include "planfixture.h"

#include "model/file/bridge.h"
#include "model/queries/nodestar.h"
#include "model/stores/components.h"
#include "model/stores/plancmp.h"
#include "model/stores/sectiontable.h"
#include "model/stores/stripfootingsection.h"
#include "zqmain/records.h"

#include <bit>
#include <cmath>

// Empties the global stores, then lends the fixture's arrays to the model. The model works on
// these arrays directly, so later writes by Node and ArcLine need no new call, and the vectors
// must not be resized while they are lent.
void PlanTest::SetUp() {
    g_SectionTable.Reset();
    g_ComponentSet.RemoveAll();
    model::ClearNodeStars();
    TRANSJANDATA(shortList_.data(), longList_.data(), nodeXY_.data());
    TRANSCMPNTARRAY(columnOfNode_.data());
    CXY_PM_FDT.nodeCount = 0;
    CPLANCMP = {};
    SET3DSTATE(2);
}

// Takes the arrays back before the fixture's vectors are destroyed, so the model keeps no pointer
// into freed memory.
void PlanTest::TearDown() {
    g_ComponentSet.RemoveAll();
    g_SectionTable.Reset();
    model::ClearNodeStars();
    TRANSJANDATA(nullptr, nullptr, nullptr);
    TRANSCMPNTARRAY(nullptr);
    CXY_PM_FDT.nodeCount = 0;
    CPLANCMP = {};
}

// Numbers count from 1, with x and y side by side: node 3 is stored at indexes 4 and 5. The arrays
// lent in SetUp have room for 8000 nodes.
int PlanTest::Node(float x, float y) {
    ++nodes_;
    nodeXY_[2 * static_cast<std::size_t>(nodes_ - 1)] = x;
    nodeXY_[2 * static_cast<std::size_t>(nodes_ - 1) + 1] = y;
    CXY_PM_FDT.nodeCount = nodes_;
    return nodes_;
}

void PlanTest::ArcLine(int key, int centre) {
    // The line's signed node count (negative: an arc) and its centre node.
    int pos = shortUsed_ + 1;
    shortList_[static_cast<std::size_t>(pos - 1)] = -2;
    shortList_[static_cast<std::size_t>(pos)] = static_cast<std::int16_t>(centre);
    shortUsed_ += 4;
    longList_[static_cast<std::size_t>(key - 1)] = pos;
}

void PlanTest::FBeamSection(int number, int width, int bottomWidth) {
    CFBeamSection* s = g_SectionTable.FBeamForWrite(number);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(s, nullptr);
    s->b = width;
    s->h = 1000;
    // A bottom width of 0, the default, means as wide as the web.
    s->bottomWidth = bottomWidth > 0 ? bottomWidth : width;
}

void PlanTest::TieSection(int number, int width) {
    CBeamSection* s = g_SectionTable.TieBeamForWrite(number);
    ASSERT_NE(s, nullptr);
    s->b = width;
    s->h = 500;
}

// Each call adds a new size entry, even for a size already present, and the running size count
// serves as the column's type number.
void PlanTest::Column(int node, int b, int h, int offsetX, int offsetY, int rotation) {
    columnSizes_.push_back(b);
    columnSizes_.push_back(h);
    ++columnSizeCount_;
    // As the model reader hands them over: node and type as integers, offsets and rotation as
    // float32 words.
    auto word = [](int v) { return std::bit_cast<int>(static_cast<float>(v)); };
    columns_.insert(columns_.end(),
                    {node, columnSizeCount_, word(offsetX), word(offsetY), word(rotation)});
    ++columnCount_;
    // A node refers to one column, so a second column on the same node replaces the first here.
    columnOfNode_[static_cast<std::size_t>(node - 1)] = columnCount_;
    int none = 0;
    // The whole lists are handed over each time, because growing the vectors may have moved their
    // storage. The shapes are made afterwards, from the new data.
    TRANSICOMDATA(columns_.data(), columnSizes_.data(), columnCount_, columnSizeCount_, nullptr,
                  nullptr, none, none);
    MAKESECSHAPES();
}

int PlanTest::Add(model::ComponentKind kind, int nodeI, int nodeJ, int key, int section,
                  int extra) {
    int index = 0, count = 0;
    // The order differs from this helper's own: extra goes before section. A wall's section may
    // also be a negative component index, which marks it as partner of that component.
    ADDHZCOMPONENTDATA(model::KindNumber(kind), nodeI, nodeJ, key, extra, section, index, count);
    return index;
}

void PlanTest::Stars() {
    for (int kind = 1; kind <= model::kComponentKinds; ++kind)
        GENJWAL(kind);
}

model::Outline PlanTest::OutlineOf(model::ComponentKind kind, int index) {
    const int number = model::KindNumber(kind);
    model::Outline o;
    // A failure is recorded but does not stop the test, so the outline is still returned.
    EXPECT_TRUE(g_ComponentSet.GetComponentOutline(number, index, o)) << number << " " << index;
    return o;
}

::testing::AssertionResult CornersNear(const model::Outline& o,
                                       const std::array<CornerPt, 4>& expected, float tolerance) {
    for (std::size_t k = 0; k < 4; ++k) {
        // Corners are in rows 1 to 4 of the record, so row k + 1 pairs with expected[k].
        float x = o.rec[k + 1][0], y = o.rec[k + 1][1];
        if (std::fabs(x - expected[k].x) > tolerance || std::fabs(y - expected[k].y) > tolerance)
            return ::testing::AssertionFailure()
                   << "corner " << k + 1 << " is (" << x << ", " << y << "), expected ("
                   << expected[k].x << ", " << expected[k].y << ")";
    }
    return ::testing::AssertionSuccess();
}

bool IsSimpleBand(const model::Outline& o) {
    const auto& r = o.rec;
    // Corners 3 and 4 change places to walk around the band; in pair order the path would cross
    // itself.
    std::array<CornerPt, 4> p{CornerPt{r[1][0], r[1][1]}, CornerPt{r[2][0], r[2][1]},
                              CornerPt{r[4][0], r[4][1]}, CornerPt{r[3][0], r[3][1]}};
    double area = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const CornerPt& a = p[k];
        const CornerPt& b = p[(k + 1) % 4];
        // Sums to twice the signed area: the corners (0, 0), (10, 0), (10, 2), (0, 2) give 40 for
        // an area of 20.
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    auto cross = [](CornerPt a, CornerPt b, CornerPt c) {
        return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
               (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
    };
    // The two pairs of opposite sides must not cross each other.
    for (std::size_t k = 0; k < 2; ++k) {
        CornerPt a = p[k], b = p[k + 1], c = p[k + 2], d = p[(k + 3) % 4];
        double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
        // Two sides cross when the ends of each lie strictly on opposite sides of the other. Sides
        // that merely touch or lie in one line stay within the 1e-6 margin and do not count.
        if (((d1 > 1e-6 && d2 < -1e-6) || (d1 < -1e-6 && d2 > 1e-6)) &&
            ((d3 > 1e-6 && d4 < -1e-6) || (d3 < -1e-6 && d4 > 1e-6)))
            return false;
    }
    // The absolute value accepts either direction of travel, and the limit rejects a band that has
    // collapsed to a line.
    return std::fabs(area) > 1e-3;
}
