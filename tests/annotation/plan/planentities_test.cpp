// The collective annotation's row layout along a leader, and entity access by group code on a
// small drawing of hand-drawn entities: finding, collecting, rewriting, deleting and picking.
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"

#include "cadhost/geometry.h"
#include "cadhost/headless.h"
#include "host/cfg.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using annotation::kCollectiveBase;

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        CBZEDIT = annotation::LayoutRecord{};
        CBZEDIT.TextHeight = 100.0F;
    }
    void TearDown() override { CBZEDIT = annotation::LayoutRecord{}; }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

TEST_F(Layout, RowsBySectorOfTheLeader) {
    const float pitch = 120.0F; // 1.2 text heights
    const float diagonal = 1.0F / std::sqrt(2.0F);
    struct Case {
        const char* sector;
        float ex, ey;
        int rows;
        float textAngle;
        // Row 1 and the last row relative to the anchor.
        float firstX, firstY, lastX, lastY;
    } cases[] = {
        {"up", 0.0F, 1000.0F, 3, 0.0F, 0.0F, 1000.0F, 0.0F, 1000.0F - 2 * pitch},
        {"down", 0.0F, -1000.0F, 3, 0.0F, 0.0F, -1000.0F + 3 * pitch, 0.0F, -1000.0F + pitch},
        {"left", -1000.0F, 0.0F, 2, 90.0F, -1000.0F, 0.0F, -1000.0F + pitch, 0.0F},
        {"right at exactly pi/4", 1000.0F, 1000.0F, 2, 135.0F, 1000.0F - 2 * pitch * diagonal,
         1000.0F - 2 * pitch * diagonal, 1000.0F - pitch * diagonal, 1000.0F - pitch * diagonal},
        {"no row count: six rows", 0.0F, 1000.0F, 0, 0.0F, 0.0F, 1000.0F, 0.0F,
         1000.0F - 5 * pitch},
    };
    for (const Case& c : cases) {
        CBZEDIT.RowCount = c.rows;
        JSZB(100.0F, 200.0F, 100.0F + c.ex, 200.0F + c.ey);
        const int n = CBZEDIT.RowCount;
        EXPECT_EQ(n, c.rows == 0 ? 6 : c.rows) << c.sector;
        EXPECT_FLOAT_EQ(CBZEDIT.AnchorX, 100.0F);
        EXPECT_FLOAT_EQ(CBZEDIT.LeaderDx, c.ex);
        EXPECT_FLOAT_EQ(CBZEDIT.LeaderDy, c.ey);
        // pi taken as 3.1415925 leaves a few millionths of a degree.
        EXPECT_NEAR(CBZEDIT.TextAngle, c.textAngle, 2e-5F) << c.sector;
        EXPECT_NEAR(CBZEDIT.RowDx[0], c.firstX, 0.01F) << c.sector;
        EXPECT_NEAR(CBZEDIT.RowDy[0], c.firstY, 0.01F) << c.sector;
        EXPECT_NEAR(CBZEDIT.RowDx[n - 1], c.lastX, 0.01F) << c.sector;
        EXPECT_NEAR(CBZEDIT.RowDy[n - 1], c.lastY, 0.01F) << c.sector;
    }
}

TEST_F(Layout, ProjectionOntoABeamLine) {
    float fx = 0.0F, fy = 0.0F, d = 0.0F;
    LINVP_NEF(0.0F, 0.0F, std::atan2(1.0F, 1.0F), 0.0F, 200.0F, fx, fy, d);
    EXPECT_NEAR(fx, 100.0F, 0.01F);
    EXPECT_NEAR(fy, 100.0F, 0.01F);
    EXPECT_NEAR(d, std::sqrt(2.0F) * 100.0F, 0.01F);
}

// A drawing of hand-made annotation entities.
class Entities : public Layout {
protected:
    void SetUp() override {
        Layout::SetUp();
        host_.NewDrawing();
    }
    void Line(int code, float x1, float y1, float x2, float y2) {
        cfgSetPen(501, 1, 1, 7, code);
        cfgDrawLine(x1, y1, x2, y2);
    }
    void Text(int code, const std::string& text, float x, float y, bool chinese = false) {
        cfgSetPen(503, 1, 1, 3, code);
        const int n = static_cast<int>(text.size());
        if (chinese)
            cfgDrawChineseText(n, text.data(), n, x, y, 100.0F, 120.0F, 3, 3, 30.0F);
        else
            cfgDrawText(n, text.data(), n, x, y, 100.0F, 120.0F, 3, 3, 30.0F);
    }
    int Live() { return static_cast<int>(host_.Current()->LiveCount()); }
};

TEST_F(Entities, FindByTypeAndCode) {
    Line(kCollectiveBase + 101, 0, 0, 0, 1000);
    Text(kCollectiveBase + 102, "JZL1", 0, 1000);
    struct Case {
        int code, type, found;
    } cases[] = {
        {kCollectiveBase + 101, 2, 1},
        {kCollectiveBase + 102, 2, 0},
        {kCollectiveBase + 102, 9, 1},
        {kCollectiveBase + 201, 2, 0},
    };
    for (const Case& c : cases) {
        int found = -1;
        GETIFHAVEIFGZ(c.code, c.type, found);
        EXPECT_EQ(found, c.found) << c.code << " " << c.type;
    }
}

TEST_F(Entities, ReadOneTextByRange) {
    Text(200100021, "4B22", 10, 20);
    Text(200100034, "4B25", 30, 40);
    Text(300200078, "A8", 50, 60);
    struct Case {
        int low, high;
        const char* text;
        int beam, span, kind;
    } cases[] = {
        {200100021, 200100021, "4B22", 1, 2, 1},
        {200100034, 200100034, "4B25", 1, 3, 4},
        {0, 200100030, "4B22", 1, 2, 1}, // an open lower bound
        // The split always takes 200000000 off: a code of the additional stirrups gives a beam
        // 1000 higher.
        {300200078, 300200078, "A8", 1002, 7, 8},
    };
    for (const Case& c : cases) {
        int unused = 0, type = -1, beam = 0, span = 0, kind = 0;
        float x = 0, y = 0, w = 0, h = 0;
        char text[80];
        GETENT(unused, 0, c.low, c.high, type, x, y, w, h, text, beam, span, kind, unused, 80);
        EXPECT_EQ(type, 9) << c.low;
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(beam, c.beam);
        EXPECT_EQ(span, c.span);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(w, 100.0F);
        EXPECT_EQ(h, 120.0F);
    }
    int unused = 0, type = -1, beam = 0, span = 0, kind = 0;
    float x = 0, y = 0, w = 0, h = 0;
    char small[3];
    GETENT(unused, 0, 200100021, 200100021, type, x, y, w, h, small, beam, span, kind, unused, 3);
    EXPECT_STREQ(small, "4B"); // cut to the field less one, then the NUL
    GETENT(unused, 0, 200100022, 200100022, type, x, y, w, h, small, beam, span, kind, unused, 3);
    EXPECT_EQ(type, 0);
}

TEST_F(Entities, RewriteKeepsPointLayerAndCode) {
    Text(200100021, "4B22", 10, 20);
    Text(200100022, "4B20", 30, 40, true);
    int unused = 0, type = -1, status = 1;
    float f = 0;
    const std::string next = "5B25";
    GETENTNEW(unused, 0, 200100022, 200100022, type, f, f, f, f, next.data(), 4, unused, unused,
              unused, status, 4);
    EXPECT_EQ(status, 0);
    const cadhost::CDrawing& d = *host_.Current();
    EXPECT_EQ(d.Text(d.At(1)), "5B25");
    EXPECT_EQ(d.Values(d.At(1))[0], 30.0F);
    EXPECT_EQ(d.Attr(d.At(1)).tag, 200100022);
    EXPECT_EQ(d.Attr(d.At(1)).layer, 503);
    EXPECT_EQ(d.Text(d.At(0)), "4B22");
    GETENTNEW(unused, 0, 200100023, 200100023, type, f, f, f, f, next.data(), 4, unused, unused,
              unused, status, 4);
    EXPECT_EQ(status, -9999);
}

TEST_F(Entities, GroupOfSevenTextsKeepsTheFirstSix) {
    const int code = kCollectiveBase + 300;
    Line(code + 1, 0, 0, 0, 1000);
    for (int k = 1; k <= 7; ++k)
        Text(code + 1 + k, "R" + std::to_string(k), 0,
             1000.0F - 120.0F * static_cast<float>(k - 1));
    Text(code + 10, "next group", 0, 0);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, angle = 0, width = 0, height = 0;
    int count = 0, lengths[6] = {}, kinds[6] = {}, codes[7] = {}, layer = 0, cursor = 0;
    char texts[6][80];
    float x[6] = {}, y[6] = {};
    GETGENRAL(0, code + 5, x1, y1, x2, y2, count, lengths, &texts[0][0], x, y, kinds, codes, angle,
              width, height, layer, cursor);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(y2, 1000.0F);
    EXPECT_EQ(codes[0], code + 1);
    EXPECT_STREQ(texts[5], "R6");
    EXPECT_EQ(codes[6], code + 7);
    EXPECT_EQ(kinds[0], 1);
    EXPECT_EQ(angle, 30.0F);
    EXPECT_EQ(layer, 503);

    // The layout read back: anchor and leader from the line, rows relative to the anchor.
    GETJZBZBYFGZ(code + 1);
    EXPECT_EQ(CBZEDIT.RowCount, 6);
    EXPECT_EQ(CBZEDIT.LeaderDy, 1000.0F);
    EXPECT_NEAR(CBZEDIT.RowDy[5], 1000.0F - 600.0F, 0.01F);
    EXPECT_NEAR(CBZEDIT.TextHeight, 120.0F, 0.0F);
}

TEST_F(Entities, ReadBackExtendsTheRowsFromTheTextEnd) {
    const int code = kCollectiveBase + 400;
    Line(code + 1, 100, 100, 100, 1100);
    Text(code + 2, "JZL4", 100, 1100);
    Text(code + 3, "A8-200", 100, 1100 - 144);
    GETJZBZBYFGZ(code + 1);
    EXPECT_EQ(CBZEDIT.RowCount, 2);
    EXPECT_FLOAT_EQ(CBZEDIT.AnchorX, 100.0F);
    // Row 1 lies at the text end: the rows go on from there back towards the anchor.
    EXPECT_NEAR(CBZEDIT.LeaderAngle, -std::atan2(1.0F, 0.0F), 1e-6F);
    for (int i = 3; i <= 6; ++i)
        EXPECT_NEAR(CBZEDIT.RowDy[i - 1], 1000.0F - 144.0F * static_cast<float>(i - 1), 0.01F) << i;
}

// The numbers of linear dimensions are read where the host writes them: along, across and aslant,
// at the middle, outside either end, a text height above the line and at the caller's point, by
// the reading direction the host turns a text to (a line leaning past the vertical reads the other
// way); a dimension of a code not taken is left out.
TEST_F(Entities, DimensionNumbersWhereTheHostWritesThem) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        int code; // 1000000000 + 1000 + orientation + placement
    } cases[] = {
        {"horizontal, middle", 0, 0, 3000, 0, 1000001001},
        {"vertical, middle", 500, 0, 500, 2700, 1000001002},
        {"aligned, leaning back", 0, 0, -3000, 4000, 1000001000},
        {"outside end 1", 0, 0, 200, 0, 1000001101},
        {"outside end 2, vertical", 0, 0, 0, 200, 1000001202},
        {"above the line", 0, 0, 200, 0, 1000001401},
        {"at the caller's point", 0, 0, 3000, 0, 1000001901},
    };
    for (const Case& c : cases) {
        // Character 100 x 250, tick 50, the line at 600, extensions 300 long, 200 past it; the
        // caller's point (1200, 900).
        const float record[10] = {100, 250, 50, 600, 300, 200, 1200, 300, 200, 900};
        cfgSetPen(120, 1, 1, 7, 4711);
        host_.DrawDimension(4, "2700", 4, record, c.x1, c.y1, c.x2, c.y2, 0.0F, 0.0F, 0.0F, c.code);
    }
    cfgSetPen(120, 1, 1, 7, kCollectiveBase + 101);
    const float other[10] = {100, 250, 50, 600, 300, 200, 0, 300, 200, 0};
    host_.DrawDimension(4, "9999", 4, other, 0, 0, 1000, 0, 0.0F, 0.0F, 0.0F, 1000001001);
    std::vector<annotation::PlanText> numbers;
    annotation::DimensionTexts(numbers, [](int code) { return code < kCollectiveBase; });
    ASSERT_EQ(numbers.size(), std::size(cases));
    std::size_t k = 0;
    const cadhost::CDrawing& drawing = *host_.Current();
    for (std::size_t i = 0; i < drawing.Size(); ++i) {
        const cadhost::Entity& e = drawing.At(i);
        if (e.kind != cadhost::EntityKind::DIMENSION || drawing.Attr(e).tag != 4711)
            continue;
        const cadhost::DimensionFrame f = cadhost::DimensionGeometry(drawing.Values(e), e.i0);
        const annotation::PlanText& t = numbers[k];
        SCOPED_TRACE(cases[k++].what);
        EXPECT_EQ(t.text, "2700");
        EXPECT_NEAR(t.x, f.tx, 0.01);
        EXPECT_NEAR(t.y, f.ty, 0.01);
        EXPECT_NEAR(t.angle, f.angleDeg, 1e-4);
        EXPECT_EQ(t.hAlign, 2);
        EXPECT_EQ(t.vAlign, 1);
        EXPECT_FLOAT_EQ(t.height, 250.0F);
        EXPECT_FLOAT_EQ(t.width, 100.0F);
    }
    EXPECT_EQ(k, std::size(cases));
}

TEST_F(Entities, DeleteRanges) {
    Line(kCollectiveBase + 101, 0, 0, 0, 1000);
    Text(kCollectiveBase + 102, "JZL1", 0, 1000);
    Text(kCollectiveBase + 103, "row", 0, 800, true);
    Text(kCollectiveBase + 201, "JZL2", 0, 2000);
    DEL_LK_GJ_NEF9(0, kCollectiveBase + 100, kCollectiveBase + 109, nullptr);
    EXPECT_EQ(Live(), 3); // only the Western text of the group
    DEL_LK_GJ_NEF(0, kCollectiveBase + 100, kCollectiveBase + 109, 0);
    EXPECT_EQ(Live(), 1);
    DEL_GRF_BY_FGZ(0, 0); // both bounds open
    EXPECT_EQ(Live(), 0);
}

TEST_F(Entities, PickOneText) {
    Line(kCollectiveBase + 101, 0, 0, 0, 1000);
    Text(kCollectiveBase + 102, "JZL1", 0, 1000);
    Text(200100034, "4B25", 3000, 0);
    struct Case {
        float x, y;
        int status, beam, span, kind;
    } cases[] = {
        // Inside the texts' boxes (30 degrees, hanging below their points).
        {3160, 23, 0, 1, 3, 4},
        // A collective row: the split against 200000000 gives negative parts.
        {160, 1023, 0, -999, -9989, -8},
    };
    for (const Case& c : cases) {
        // A pick on the line first: it is passed over.
        host_.Input().Push(cadhost::InputEvent::Pick(0, 500));
        host_.Input().Push(cadhost::InputEvent::Pick(c.x, c.y));
        int layer = 0, length = 0, beam = 0, span = 0, kind = 0, status = -1;
        float x = 0, y = 0, angle = 0, w = 0, h = 0;
        char text[80] = {};
        GETZFNR(layer, x, y, angle, w, h, text, length, beam, span, kind, status, 80);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(beam, c.beam) << c.x;
        EXPECT_EQ(span, c.span);
        EXPECT_EQ(kind, c.kind);
        EXPECT_TRUE(host_.Input().Empty());
    }
    int layer = 0, length = 0, beam = 7, span = 0, kind = 0, status = -1;
    float x = 0, y = 0, angle = 0, w = 0, h = 0;
    char text[80] = {};
    GETZFNR(layer, x, y, angle, w, h, text, length, beam, span, kind, status, 80);
    EXPECT_EQ(status, 1); // Esc: nothing else changes
    EXPECT_EQ(beam, 7);
}

} // namespace
