// The measuring host: an item measured without being drawn holds all that the host draws for it
// (text boxes and dimension texts included), a little more at the most, and the host's drawing
// and pen stay as they were.
#include "detail/sheet/measure.h"
#include "detail/sheet/sheet.h"

#include "cadhost/geometry.h"
#include "cadhost/headless.h"
#include "host/cfg.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// An item at (100, 200) drawn at 1:50; what it draws is given in model millimetres.
constexpr float kX = 100.0F, kY = 200.0F, kScale = 50.0F;

void Text(const char* text, float x, float y, int hAlign, int vAlign, float angle) {
    const int n = static_cast<int>(std::strlen(text));
    cfgDrawText(n, text, n, x, y, 150.0F, 200.0F, hAlign, vAlign, angle);
}

// A dimension from (x1, y1) to (x2, y2) with its line at pos, texts 2.5 x 3 on paper.
void Dimension(const char* text, float x1, float y1, float x2, float y2, float pos, int code) {
    const float record[10] = {125.0F, 150.0F, 50.0F, pos, 100.0F, 100.0F, 0.0F, 100.0F, 100.0F, 0};
    const int n = static_cast<int>(std::strlen(text));
    cfgDrawDimension(n, text, n, record, x1, y1, x2, y2, 0.0F, 0.0F, 0.0F, 1000001000 + code);
}

TEST(MeasureItems, HoldsWhatTheHostDrawsAndDrawsNothing) {
    struct Case {
        const char* what;
        std::function<void()> draw;
    } const cases[] = {
        {"line and circle",
         [] {
             cfgDrawLine(-500.0F, 0.0F, 3000.0F, 1200.0F);
             cfgDrawCircle(3000.0F, 0.0F, 250.0F);
         }},
        {"text begun, standing", [] { Text("1610", 0.0F, 0.0F, 3, 1, 0.0F); }},
        {"text ended, hanging", [] { Text("4C22", 0.0F, 0.0F, 1, 3, 0.0F); }},
        {"text centred both ways", [] { Text("(500X500)", 0.0F, 0.0F, 2, 2, 0.0F); }},
        {"text turned upright", [] { Text("1200", 0.0F, 0.0F, 2, 1, 90.0F); }},
        {"Chinese text",
         [] {
             const char* t = "梁钢筋表";
             const int n = static_cast<int>(std::strlen(t));
             cfgDrawChineseText(n, t, n, 0.0F, 0.0F, 150.0F, 200.0F, 3, 1, 0.0F);
         }},
        {"vertical chain left of the points",
         [] { Dimension("1610", 0.0F, 0.0F, 0.0F, 1610.0F, -600.0F, 2); }},
        {"horizontal below", [] { Dimension("6000", 0.0F, 0.0F, 6000.0F, 0.0F, -900.0F, 1); }},
        {"aligned", [] { Dimension("500", 0.0F, 0.0F, 400.0F, 300.0F, 200.0F, 0); }},
        {"short, text outside end 1",
         [] { Dimension("100", 0.0F, 0.0F, 100.0F, 0.0F, -300.0F, 101); }},
        {"short, text one height up",
         [] { Dimension("100", 0.0F, 0.0F, 0.0F, 100.0F, -300.0F, 402); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cadhost::CHeadlessHost host;
        ScopedHost useHost(&host);
        cfgSetPen(5, 1, 180, 3, 0);
        const auto drawItem = [&] {
            MYUSERCS(kX, kY, kScale);
            c.draw();
            cfgApplyUcs();
        };
        const std::vector<detail::ItemReach> items = detail::MeasureItems(drawItem);
        ASSERT_EQ(items.size(), 1U);
        const detail::ItemReach m = items[0];
        ASSERT_FALSE(m.empty);
        const cadhost::CDrawing& drawing = *host.Current();
        EXPECT_EQ(drawing.Size(), 0U);
        int layer = 9999, type = 0, width = 0, colour = 0, tag = 0;
        cfgSetPen(layer, type, width, colour, tag);
        EXPECT_EQ(layer, 5);
        EXPECT_EQ(colour, 3);

        drawItem();
        const cadhost::Extents h = cadhost::DrawingExtents(drawing);
        ASSERT_FALSE(h.empty);
        // Contains it (to rounding), in paper mm about the insertion point, and by no more
        // than the widest characters of the font can add.
        constexpr double kEps = 1e-3, kSlack = 4.0;
        const double hx1 = h.x1 - kX, hy1 = h.y1 - kY, hx2 = h.x2 - kX, hy2 = h.y2 - kY;
        EXPECT_LE(m.x1, hx1 + kEps);
        EXPECT_LE(m.y1, hy1 + kEps);
        EXPECT_GE(m.x2, hx2 - kEps);
        EXPECT_GE(m.y2, hy2 - kEps);
        EXPECT_LE(hx1 - m.x1, kSlack);
        EXPECT_LE(hy1 - m.y1, kSlack);
        EXPECT_LE(m.x2 - hx2, kSlack);
        EXPECT_LE(m.y2 - hy2, kSlack);
    }
}

// Each coordinate system begins an item; what is drawn outside one is not counted.
TEST(MeasureItems, OneReachPerItem) {
    cadhost::CHeadlessHost host;
    ScopedHost useHost(&host);
    const std::vector<detail::ItemReach> items = detail::MeasureItems([] {
        cfgDrawLine(-1000.0F, -1000.0F, 1000.0F, 1000.0F);
        MYUSERCS(0.0F, 0.0F, 20.0F);
        cfgDrawLine(0.0F, 0.0F, 200.0F, 100.0F);
        cfgApplyUcs();
        cfgDrawLine(-1000.0F, -1000.0F, 1000.0F, 1000.0F);
        MYUSERCS(50.0F, 50.0F, 10.0F);
        cfgDrawLine(-100.0F, 0.0F, 0.0F, 300.0F);
        cfgApplyUcs();
    });
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ((std::vector<float>{items[0].x1, items[0].y1, items[0].x2, items[0].y2}),
              (std::vector<float>{0, 0, 10, 5}));
    EXPECT_EQ((std::vector<float>{items[1].x1, items[1].y1, items[1].x2, items[1].y2}),
              (std::vector<float>{-10, 0, 0, 30}));
}

} // namespace
