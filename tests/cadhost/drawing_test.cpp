// The headless host's drawing database: entities made through the forwarders, pens and the
// 9999 query, temporary graphics (recording off, XOR), layers, coordinate systems, previews.
#include "headlessfixture.h"
#include "sample.h"

#include "cadhost/gbktext.h"
#include "cadhost/geometry.h"
#include "cadhost/poolalloc.h"
#include "host/cfg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using cadhost::EntityKind;

namespace {

std::vector<float> ValuesOf(const cadhost::CDrawing& d, const cadhost::Entity& e) {
    const auto v = d.Values(e);
    return {v.begin(), v.end()};
}

} // namespace

// ---- The sample drawing, entity by entity

TEST_F(HeadlessTest, SampleDrawingEntitiesCarryTheirPensAndValues) {
    sample::Draw();
    const auto& d = Drawing();
    const auto live = Live(d);
    ASSERT_EQ(live.size(), 8U);

    struct Expect {
        EntityKind kind;
        int layer, lineType, width, colour, tag;
        std::vector<float> values;
    };
    const std::vector<Expect> want = {
        {EntityKind::LINE, 10, 1, 2, 7, 5, {0, 0, 6000, 0}},
        {EntityKind::LINE, 10, 1, 2, 7, 5, {6000, 0, 6000, 3000}},
        {EntityKind::LINE, 10, 1, 2, 7, 5, {6000, 3000, 0, 3000}},
        {EntityKind::LINE, 10, 1, 2, 7, 5, {0, 3000, 0, 0}},
        {EntityKind::CHINESE_TEXT, 10, 1, 2, 7, 5, {3000, 1500, 300, 300, 30}},
        {EntityKind::TEXT, 20, 1, 1, 3, 0, {600, 2500, 150, 200, 0}},
        {EntityKind::ARC, 20, 1, 1, 3, 0, {4500, 1000, 500, 0, 180}},
        {EntityKind::DIMENSION,
         30,
         1,
         180,
         7,
         0,
         {0, 0, 6000, 0, 150, 200, 70.71F, -600, 500, 100, 0, 500, 100, 0, 0, 0, 0}},
    };
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const cadhost::Entity& e = *live[i];
        const cadhost::EntityAttr& a = d.Attr(e);
        EXPECT_EQ(e.kind, want[i].kind);
        EXPECT_EQ(a.layer, want[i].layer);
        EXPECT_EQ(a.lineType, want[i].lineType);
        EXPECT_EQ(a.width, want[i].width);
        EXPECT_EQ(a.colour, want[i].colour);
        EXPECT_EQ(a.tag, want[i].tag);
        EXPECT_EQ(a.recorded, 1);
        EXPECT_EQ(a.xorDrawn, 0);
        EXPECT_EQ(a.ucs, 0U);
        EXPECT_EQ(ValuesOf(d, e), want[i].values);
    }
    // Texts keep the significant bytes the caller passed: 8 Chinese characters are 16 bytes,
    // the bar text 4 bytes with its grade code; alignment codes stay as given.
    EXPECT_EQ(d.Text(*live[4]), sample::TITLE);
    EXPECT_EQ(d.Text(*live[4]).size(), 16U);
    EXPECT_EQ(live[4]->i0, 2);
    EXPECT_EQ(live[4]->i1, 1);
    EXPECT_EQ(d.Text(*live[5]), std::string("4\x83"
                                            "20"));
    EXPECT_EQ(d.Text(*live[7]), "6000");
    EXPECT_EQ(live[7]->i0, 1000001001);
    // The rubber band left nothing, not even temporary graphics, and the pen is restored.
    EXPECT_EQ(host_.Temporary().LiveCount(), 0U);
    EXPECT_EQ(host_.Pen().layer, 0);
    EXPECT_TRUE(host_.IsRecording());
    EXPECT_FALSE(host_.IsXor());
}

TEST_F(HeadlessTest, TextWithNegativeOrOversizedCountKeepsOnlyTheField) {
    const Field80 f("AB");
    cfgDrawText(-3, f.bytes, 80, 0.0F, 0.0F, 1.0F, 1.0F, 1, 1, 0.0F);
    cfgDrawText(500, f.bytes, 2, 0.0F, 0.0F, 1.0F, 1.0F, 1, 1, 0.0F);
    const auto live = Live(Drawing());
    ASSERT_EQ(live.size(), 2U);
    EXPECT_EQ(Drawing().Text(*live[0]), "");
    EXPECT_EQ(Drawing().Text(*live[1]), "AB");
}

// ---- Pens and the 9999 query

TEST_F(HeadlessTest, PenQueryChangeAndRestoreLeavesThePenAsBefore) {
    cfgSetPen(7, 3, 2, 12, 4711);
    int l = 9999, t = 0, w = 0, c = 0, g = 0;
    cfgSetPen(l, t, w, c, g);
    EXPECT_EQ(l, 7);
    EXPECT_EQ(g, 4711);
    cfgSetPen(999, 1, 1, 14, 1);
    cfgDrawLine(0.0F, 0.0F, 1.0F, 1.0F);
    cfgSetPen(l, t, w, c, g);
    cfgDrawLine(2.0F, 2.0F, 3.0F, 3.0F);
    const auto live = Live(Drawing());
    ASSERT_EQ(live.size(), 2U);
    const auto& restored = Drawing().Attr(*live[1]);
    EXPECT_EQ(restored.layer, 7);
    EXPECT_EQ(restored.lineType, 3);
    EXPECT_EQ(restored.width, 2);
    EXPECT_EQ(restored.colour, 12);
    EXPECT_EQ(restored.tag, 4711);
    // Erasing layer 999 removes the highlight mark only.
    cfgEraseLayer(999);
    ASSERT_EQ(Live(Drawing()).size(), 1U);
    EXPECT_EQ(Live(Drawing())[0], live[1]);
}

TEST_F(HeadlessTest, SettingsAnswerTheQueryWithTheirCurrentValue) {
    struct Case {
        const char* name;
        void (*set)(const int&);
        void (*query)(int&);
        int value;
    };
    const Case cases[] = {
        {"SetLayer", [](const int& v) { cfgSetLayer(v); }, [](int& v) { cfgSetLayer(v); }, 212},
        {"SetEntityRecording", [](const int& v) { cfgSetEntityRecording(v); },
         [](int& v) { cfgSetEntityRecording(v); }, 0},
        {"SetXorMode", [](const int& v) { cfgSetXorMode(v); }, [](int& v) { cfgSetXorMode(v); }, 1},
        {"ShowToolbars", [](const int& v) { cfgShowToolbars(v); },
         [](int& v) { cfgShowToolbars(v); }, 0},
        {"ShowPromptArea", [](const int& v) { cfgShowPromptArea(v); },
         [](int& v) { cfgShowPromptArea(v); }, 0},
        {"ShowScrollBars", [](const int& v) { cfgShowScrollBars(v); },
         [](int& v) { cfgShowScrollBars(v); }, 0},
        {"SetTextEditMode", [](const int& v) { cfgSetTextEditMode(v); },
         [](int& v) { cfgSetTextEditMode(v); }, 1},
        {"SetArcPrecision", [](const int& v) { cfgSetArcPrecision(v); },
         [](int& v) { cfgSetArcPrecision(v); }, 72},
        {"SetUiOption 8", [](const int& v) { cfgSetUiOption(v, 8); },
         [](int& v) { cfgSetUiOption(v, 8); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(c.value);
        int q = 9999;
        c.query(q);
        EXPECT_EQ(q, c.value);
    }
    int undo = 0;
    cfgGetUndoState(undo);
    undo = 9999;
    cfgGetUndoState(undo);
    EXPECT_EQ(undo, 0);
}

TEST_F(HeadlessTest, ACommandThatLeavesRecordingOffIsNotedAndReset) {
    cfgSetEntityRecording(0);
    cfgSetXorMode(1);
    host_.EndCommand();
    ASSERT_EQ(host_.Diagnostics().size(), 1U);
    EXPECT_NE(host_.Diagnostics()[0].find("recording off XOR on"), std::string::npos);
    cfgDrawLine(0.0F, 0.0F, 1.0F, 1.0F);
    EXPECT_EQ(Drawing().LiveCount(), 1U);
}

TEST_F(HeadlessTest, UndoTakesBackTheStepSinceTheLastEndedCommand) {
    cfgDrawLine(0.0F, 0.0F, 1.0F, 1.0F);
    cfgCancelCommand();
    cfgDrawLine(0.0F, 0.0F, 2.0F, 2.0F);
    cfgDrawCircle(0.0F, 0.0F, 5.0F);
    cfgUndo();
    EXPECT_EQ(Drawing().LiveCount(), 1U);
    // Without a step left, the last entity alone.
    cfgDrawLine(0.0F, 0.0F, 3.0F, 3.0F);
    cfgDrawLine(0.0F, 0.0F, 4.0F, 4.0F);
    cfgUndo();
    EXPECT_EQ(Drawing().LiveCount(), 2U);
}

TEST_F(HeadlessTest, CurrentDrawingQueryAndSwitch) {
    int id = 9999;
    cfgSetCurrentDrawing(id);
    EXPECT_EQ(id, 1);
    const Field80 name("Fbpf.T");
    cfgOpenDrawing(5, name.bytes, 80, 6);
    cfgDrawLine(0.0F, 0.0F, 1.0F, 0.0F);
    EXPECT_EQ(host_.FindDrawing(5)->LiveCount(), 1U);
    EXPECT_EQ(host_.FindDrawing(5)->FileName(), "Fbpf.T");
    cfgSetCurrentDrawing(1);
    cfgDrawLine(0.0F, 0.0F, 1.0F, 0.0F);
    EXPECT_EQ(Drawing().LiveCount(), 1U);
    // With no drawing open the query is not positive and drawing goes nowhere.
    cfgCloseDrawing(1);
    cfgCloseDrawing(5);
    id = 9999;
    cfgSetCurrentDrawing(id);
    EXPECT_LE(id, 0);
    cfgDrawLine(0.0F, 0.0F, 1.0F, 0.0F);
}

// ---- Temporary graphics

TEST_F(HeadlessTest, GraphicsWithRecordingOffOrXorAreTemporary) {
    cfgSetEntityRecording(0);
    cfgDrawCircle(0.0F, 0.0F, 5.0F);
    cfgSetEntityRecording(1);
    cfgSetXorMode(1);
    cfgDrawLine(0.0F, 0.0F, 5.0F, 5.0F);
    cfgDrawLine(1.0F, 0.0F, 5.0F, 5.0F);
    cfgSetXorMode(0);
    EXPECT_EQ(Drawing().LiveCount(), 0U);
    const auto temp = Live(host_.Temporary());
    ASSERT_EQ(temp.size(), 3U);
    EXPECT_EQ(host_.Temporary().Attr(*temp[0]).recorded, 0);
    EXPECT_EQ(host_.Temporary().Attr(*temp[1]).xorDrawn, 1);
    // Drawing the same XOR graphics again removes them.
    cfgSetXorMode(1);
    cfgDrawLine(0.0F, 0.0F, 5.0F, 5.0F);
    cfgSetXorMode(0);
    EXPECT_EQ(host_.Temporary().LiveCount(), 2U);
    host_.EndCommand();
    EXPECT_EQ(host_.Temporary().LiveCount(), 0U);
    EXPECT_EQ(Drawing().LiveCount(), 0U);
}

// Host layer 0 is drawn in the background colour: a rectangle there over an equal one of another
// host layer paints it out; anything else on host layer 0 is kept and shown.
TEST_F(HeadlessTest, ARectangleOnTheEraseLayerPaintsOutAnEqualOneOfAnotherLayer) {
    struct Draw {
        int hostLayer;
        EntityKind kind; // RECT or LINE
        int mode;
        float x2;       // the rectangle (0, 0)-(x2, 50) or the line to (x2, 50)
        bool recording; // false: drawn for display only
        bool inUcs;     // drawn in a user system that moves it by 1000
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        std::vector<float> keptX2; // the x2 of the entities left, in drawing order
    };
    const EntityKind R = EntityKind::RECT, L = EntityKind::LINE;
    const std::vector<Case> cases = {
        {"the old rectangle of a moved block",
         {{107, R, 2, 100, true, false}, {0, R, 2, 100, true, false}},
         {}},
        {"moved twice",
         {{107, R, 2, 100, true, false},
          {0, R, 2, 100, true, false},
          {107, R, 2, 160, true, false},
          {0, R, 2, 160, true, false},
          {107, R, 2, 220, true, false}},
         {220}},
        {"another size", {{107, R, 2, 100, true, false}, {0, R, 2, 101, true, false}}, {100, 101}},
        {"the same host layer",
         {{0, R, 2, 100, true, false}, {0, R, 2, 100, true, false}},
         {100, 100}},
        {"filled over an outline",
         {{107, R, 2, 100, true, false}, {0, R, 1, 100, true, false}},
         {100, 100}},
        {"lines are not looked for",
         {{107, L, 0, 100, true, false}, {0, L, 0, 100, true, false}},
         {100, 100}},
        {"one of two equal ones",
         {{107, R, 2, 100, true, false},
          {107, R, 2, 100, true, false},
          {0, R, 2, 100, true, false}},
         {100}},
        {"over a displayed one",
         {{107, R, 2, 100, false, false}, {0, R, 2, 100, true, false}},
         {100}},
        {"in another coordinate system",
         {{107, R, 2, 100, true, true}, {0, R, 2, 100, true, false}},
         {100, 100}},
        {"the erase drawn first",
         {{0, R, 2, 100, true, false}, {107, R, 2, 100, true, false}},
         {100, 100}},
    };
    const float ucs[9] = {1000.0F, 0.0F, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 0.0F};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.FindDrawing(1)->Clear();
        for (const Draw& d : c.draws) {
            cfgSetLayer(d.hostLayer);
            cfgSetEntityRecording(d.recording ? 1 : 0);
            if (d.inUcs)
                cfgSetUcs(ucs);
            if (d.kind == R)
                cfgDrawRect(0.0F, 0.0F, d.x2, 50.0F, d.mode);
            else
                cfgDrawLine(0.0F, 0.0F, d.x2, 50.0F);
            if (d.inUcs)
                cfgApplyUcs();
        }
        cfgSetEntityRecording(1);
        std::vector<float> kept;
        for (const cadhost::Entity* e : Live(Drawing()))
            kept.push_back(Drawing().Values(*e)[2]);
        EXPECT_EQ(kept, c.keptX2);
    }
}

TEST_F(HeadlessTest, ClearTempGraphicsRemovesOnlyTemporaryGraphics) {
    cfgDrawLine(0.0F, 0.0F, 5.0F, 5.0F);
    cfgSetEntityRecording(0);
    cfgDrawLine(0.0F, 0.0F, 5.0F, 5.0F);
    cfgSetEntityRecording(1);
    cfgClearTempGraphics();
    EXPECT_EQ(host_.Temporary().LiveCount(), 0U);
    EXPECT_EQ(Drawing().LiveCount(), 1U);
}

// ---- Shapes the host computes

TEST_F(HeadlessTest, ArcThroughThreePoints) {
    // From (10, 0) through (0, 10) to (-10, 0): the upper half circle round the origin.
    cfgDrawDiagonalMark(10.0F, 0.0F, -10.0F, 0.0F, 0.0F, 10.0F);
    // The same ends through (0, -10): the lower half.
    cfgDrawDiagonalMark(10.0F, 0.0F, -10.0F, 0.0F, 0.0F, -10.0F);
    const auto live = Live(Drawing());
    ASSERT_EQ(live.size(), 2U);
    const auto upper = ValuesOf(Drawing(), *live[0]);
    const auto lower = ValuesOf(Drawing(), *live[1]);
    EXPECT_EQ(live[0]->kind, EntityKind::ARC);
    EXPECT_NEAR(upper[0], 0.0F, 1e-4);
    EXPECT_NEAR(upper[1], 0.0F, 1e-4);
    EXPECT_NEAR(upper[2], 10.0F, 1e-4);
    EXPECT_NEAR(upper[3], 0.0F, 1e-3);
    EXPECT_NEAR(upper[4], 180.0F, 1e-3);
    EXPECT_NEAR(lower[3], 180.0F, 1e-3);
    EXPECT_NEAR(lower[4], 360.0F, 1e-3);
}

TEST_F(HeadlessTest, EntitiesDrawnInAUserSystemCarryIt) {
    const float ucs[9] = {1000.0F, 500.0F, 0.0F, 0.01F, 0.01F, 0.01F, 0.0F, 0.0F, 0.0F};
    cfgSetUcs(ucs);
    EXPECT_EQ(cfgHasUcs(), 1);
    cfgDrawLine(0.0F, 0.0F, 2000.0F, 0.0F);
    cfgApplyUcs();
    EXPECT_EQ(cfgHasUcs(), 0);
    cfgDrawLine(0.0F, 0.0F, 2000.0F, 0.0F);
    const auto live = Live(Drawing());
    ASSERT_EQ(live.size(), 2U);
    const cadhost::Ucs& u = Drawing().UcsOf(*live[0]);
    double x = 0.0, y = 0.0;
    u.ToWorld(2000.0, 0.0, x, y);
    EXPECT_NEAR(x, 1020.0, 1e-3);
    EXPECT_NEAR(y, 500.0, 1e-3);
    EXPECT_TRUE(Drawing().UcsOf(*live[1]).IsWorld());
    const cadhost::Extents e = cadhost::DrawingExtents(Drawing());
    EXPECT_NEAR(e.x1, 0.0, 1e-9);
    EXPECT_NEAR(e.x2, 2000.0, 1e-9);
}

// ---- Previews

TEST_F(HeadlessTest, PreviewDrawingGoesToItsDisplayList) {
    cfgDrawLine(0.0F, 0.0F, 1.0F, 1.0F);
    const int previous = cfgSetDrawTarget(77, 0, 0, 200, 100, 1);
    EXPECT_EQ(previous, 0);
    cfgSetPreviewView(200, 100, 20.0F, 10.0F, 0.0F, 0.0F);
    cfgSetEntityRecording(0);
    cfgDrawRect(0.0F, 0.0F, 20.0F, 10.0F, 1);
    cfgDrawCircle(10.0F, 5.0F, 4.0F);
    cfgSetEntityRecording(1);
    cfgSetDrawTarget(previous, 0, 0, 200, 100, 0);
    cfgDrawLine(0.0F, 0.0F, 2.0F, 2.0F);

    EXPECT_EQ(Drawing().LiveCount(), 2U);
    EXPECT_EQ(host_.Temporary().LiveCount(), 0U);
    const cadhost::PreviewTarget* p = host_.FindPreview(77);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->list.LiveCount(), 2U);
    EXPECT_EQ(p->rect.right, 200);
    EXPECT_EQ(p->pixelWidth, 200);
    // A repaint replaces what the window showed.
    cfgSetDrawTarget(77, 0, 0, 200, 100, 1);
    cfgDrawCircle(10.0F, 5.0F, 2.0F);
    cfgSetDrawTarget(0, 0, 0, 200, 100, 0);
    EXPECT_EQ(host_.FindPreview(77)->list.LiveCount(), 1U);
}

// ---- Capacity

TEST_F(HeadlessTest, ManyEntitiesShareThePools) {
    // Texts are copied once into the drawing's arena and pens are shared, so a large plan
    // costs its reals, its text bytes and a 32-byte record per entity.
    log_.SetRecording(false);
    const Field80 f("基础梁JL1(3)");
    const int n = f.Significant();
    constexpr int COUNT = 200000;
    for (int i = 0; i < COUNT; ++i) {
        const float x = static_cast<float>(i);
        cfgSetPen(1, 1, 1, 7, i % 50);
        cfgDrawChineseText(n, f.bytes, 80, x, 0.0F, 3.5F, 3.5F, 3, 1, 0.0F);
    }
    const auto& d = Drawing();
    EXPECT_EQ(d.LiveCount(), static_cast<std::size_t>(COUNT));
    EXPECT_EQ(d.Attrs().size(), 50U);
    EXPECT_EQ(d.Text(d.At(COUNT - 1)), std::string_view(f.bytes, static_cast<std::size_t>(n)));
    EXPECT_EQ(d.At(COUNT - 1).text, static_cast<std::uint32_t>((COUNT - 1) * n));
}

// Drawings are found by id through the last two found: closing, reopening and asking for
// three in turn always answer the drawing open under the id now, or none.
TEST_F(HeadlessTest, DrawingsAreFoundByIdThroughOpeningAndClosing) {
    const auto mark = [this](int id, int lines) {
        cadhost::CDrawing& d = host_.OpenDrawingId(id, "");
        d.Clear();
        for (int i = 0; i < lines; ++i)
            cfgDrawLine(0.0F, 0.0F, 1.0F, static_cast<float>(i));
    };
    const auto expectOpen = [this](int id, std::size_t lines, const char* after) {
        const cadhost::CDrawing* d = host_.FindDrawing(id);
        ASSERT_NE(d, nullptr) << id << " after " << after;
        EXPECT_EQ(d->Id(), id) << after;
        EXPECT_EQ(d->LiveCount(), lines) << id << " after " << after;
    };
    mark(78, 2);
    mark(105, 3);
    for (int turn = 0; turn < 3; ++turn) { // the two, then a third, in turn
        expectOpen(78, 2, "turns");
        expectOpen(105, 3, "turns");
        expectOpen(1, 0, "turns");
    }
    host_.CloseDrawingId(78);
    EXPECT_EQ(host_.FindDrawing(78), nullptr);
    expectOpen(105, 3, "closing 78");
    mark(78, 5); // reopened: a new drawing under the old id
    expectOpen(78, 5, "reopening 78");
    host_.CloseDrawingId(105);
    host_.CloseDrawingId(78);
    EXPECT_EQ(host_.FindDrawing(105), nullptr);
    EXPECT_EQ(host_.FindDrawing(78), nullptr);
    expectOpen(1, 0, "closing both");
}

// Large pool blocks are whole mappings cut to the huge-page size: blocks of the sizes around
// the limits, held together, each written end to end, never overlap, and those given back are
// kept only up to the bound.
TEST(PoolBlocks, BlocksAroundTheLimitsHoldTheirBytesApart) {
    namespace pb = cadhost::poolblocks;
    const std::size_t sizes[] = {1,
                                 pb::kLarge - 1,
                                 pb::kLarge,
                                 pb::kGranule - 1,
                                 pb::kGranule,
                                 pb::kGranule + 1,
                                 3 * pb::kGranule};
    for (int round = 0; round < 2; ++round) { // the second takes blocks the first gave back
        std::vector<unsigned char*> blocks;
        for (std::size_t k = 0; k < std::size(sizes); ++k) {
            auto* b = static_cast<unsigned char*>(pb::Take(sizes[k]));
            std::memset(b, static_cast<int>(k + 1), sizes[k]);
            blocks.push_back(b);
        }
        for (std::size_t k = 0; k < std::size(sizes); ++k) {
            const unsigned char* b = blocks[k];
            const std::size_t wrong = static_cast<std::size_t>(
                std::count_if(b, b + sizes[k], [k](unsigned char c) { return c != k + 1; }));
            EXPECT_EQ(wrong, 0U) << "round " << round << ", block of " << sizes[k] << " bytes";
        }
        for (std::size_t k = 0; k < std::size(sizes); ++k)
            pb::Give(blocks[k], sizes[k]);
        EXPECT_LE(pb::KeptBytes(), pb::kKept);
    }
    // More than may be kept: given back, it is unmapped, not kept.
    const std::size_t kept = pb::KeptBytes();
    void* huge = pb::Take(pb::kKept + 1);
    pb::Give(huge, pb::kKept + 1);
    EXPECT_EQ(pb::KeptBytes(), kept);
}

// Drawings made one after another, and two growing in turn (each taking blocks the other's
// growth gave back), hold exactly what was put into them: values, texts, kinds and pens.
TEST(PoolBlocks, DrawingsThatReuseBlocksKeepTheirOwnContents) {
    const auto fill = [](cadhost::CDrawing& d, int n, int seed) {
        cadhost::EntityAttr a;
        a.layer = seed;
        const std::uint32_t pen = d.InternAttr(a);
        for (int i = 0; i < n; ++i) {
            const int v = seed * 1000003 + i;
            const auto e = d.AddEntity(EntityKind::TEXT, pen, 5, i, seed);
            for (int k = 0; k < 5; ++k)
                e.values[k] = static_cast<float>((v + k) % 8000000);
            const std::string text = std::to_string(v);
            d.SetText(e.index, text.data(), text.size());
        }
    };
    const auto check = [](const cadhost::CDrawing& d, int n, int seed) {
        ASSERT_EQ(d.Size(), static_cast<std::size_t>(n)) << "drawing " << seed;
        int wrong = 0;
        for (int i = 0; i < n; ++i) {
            const cadhost::Entity& e = d.At(static_cast<std::size_t>(i));
            const int v = seed * 1000003 + i;
            bool same = e.kind == EntityKind::TEXT && e.i0 == i && e.i1 == seed &&
                        d.Attr(e).layer == seed && d.Text(e) == std::to_string(v) &&
                        d.Values(e).size() == 5;
            for (std::size_t k = 0; same && k < 5; ++k)
                same = d.Values(e)[k] == static_cast<float>((v + static_cast<int>(k)) % 8000000);
            wrong += same ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0) << "drawing " << seed;
    };
    // Sizes below, at and well past the large blocks (32 bytes an entity, 20 of reals).
    const int counts[] = {100, 4096, 4097, 70000, 150000, 9000};
    for (std::size_t k = 0; k < std::size(counts); ++k) {
        cadhost::CDrawing d(1);
        fill(d, counts[k], static_cast<int>(k) + 1);
        check(d, counts[k], static_cast<int>(k) + 1);
    }
    cadhost::CDrawing a(1);
    cadhost::CDrawing b(2);
    for (int step = 1; step <= 6; ++step) {
        a.Clear();
        fill(a, 20000 * step, 10 + step);
        fill(b, 15000, 20 + step);
    }
    check(a, 120000, 16);
    ASSERT_EQ(b.Size(), 90000U);
    int wrong = 0;
    for (int step = 1; step <= 6; ++step) {
        for (int i = 0; i < 15000; ++i) {
            const cadhost::Entity& e =
                b.At(static_cast<std::size_t>(step - 1) * 15000 + static_cast<std::size_t>(i));
            wrong += e.i0 == i && e.i1 == 20 + step &&
                             b.Text(e) == std::to_string((20 + step) * 1000003 + i)
                         ? 0
                         : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Pens are interned: each distinct pen once, an equal pen always to the same index, whatever
// order the pens come in (many share the few slots the last ones are kept in).
TEST_F(HeadlessTest, EqualPensShareOneIndexAndDistinctPensNever) {
    cadhost::CDrawing d(1);
    std::vector<cadhost::EntityAttr> pens;
    for (int layer = 0; layer < 12; ++layer) {
        for (int tag : {0, 5, 100000101, -3}) {
            for (int colour : {1, 7, 12}) {
                cadhost::EntityAttr a;
                a.layer = layer;
                a.tag = tag;
                a.colour = colour;
                a.ucs = static_cast<std::uint32_t>(layer % 2);
                a.xorDrawn = static_cast<std::uint8_t>(colour == 12 ? 1 : 0);
                pens.push_back(a);
            }
        }
    }
    std::uint32_t seed = 7;
    std::vector<std::uint32_t> index(pens.size(), 0);
    std::vector<bool> seen(pens.size(), false);
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1664525U + 1013904223U;
        // Runs of one pen, turns of two, and jumps anywhere.
        const std::size_t k = i % 3 == 0 ? (seed >> 8) % pens.size() : (i / 3) % pens.size();
        const std::uint32_t got = d.InternAttr(pens[k]);
        ASSERT_LT(got, d.Attrs().size());
        EXPECT_EQ(d.Attrs()[got], pens[k]);
        if (seen[k]) {
            EXPECT_EQ(got, index[k]);
        }
        index[k] = got;
        seen[k] = true;
    }
    EXPECT_EQ(d.Attrs().size(), pens.size());
}

// The live entities counted on each layer follow adding, erasing, replacing (onto another
// layer, or of an erased entity) and clearing, as a count of the live entities finds them.
TEST_F(HeadlessTest, LayerCountsFollowEveryChangeOfTheEntities) {
    cadhost::CDrawing d(1);
    const auto pen = [&d](int layer, int tag) {
        cadhost::EntityAttr a;
        a.layer = layer;
        a.tag = tag;
        return d.InternAttr(a);
    };
    const auto expectCounts = [&d](const char* after) {
        SCOPED_TRACE(after);
        for (int layer = 0; layer < 6; ++layer) {
            std::size_t live = 0;
            for (std::size_t i = 0; i < d.Size(); ++i)
                live += !d.At(i).IsErased() && d.Attr(d.At(i)).layer == layer ? 1 : 0;
            EXPECT_EQ(d.LiveOnLayer(layer), live) << "layer " << layer;
        }
    };
    for (int i = 0; i < 60; ++i)
        d.AddEntity(EntityKind::LINE, pen(i % 5, i % 3), 4);
    expectCounts("adding");
    for (std::size_t i = 0; i < 60; i += 4)
        d.Erase(i);
    d.Erase(0); // twice: counted once
    expectCounts("erasing");
    d.Replace(1, EntityKind::CIRCLE, pen(5, 0), 3);
    d.Replace(2, EntityKind::CIRCLE, pen(2, 9), 3);
    d.Replace(4, EntityKind::CIRCLE, pen(5, 0), 3); // erased: stays erased
    expectCounts("replacing");
    EXPECT_GT(d.EraseLayer(3), 0U);
    expectCounts("erasing a layer");
    EXPECT_EQ(d.LiveOnLayer(3), 0U);
    d.Clear();
    expectCounts("clearing");
    d.AddEntity(EntityKind::LINE, pen(1, 0), 4);
    expectCounts("adding after clearing");
    EXPECT_EQ(d.LiveOnLayer(1), 1U);
}

TEST_F(HeadlessTest, AReplacedEntityKeepsItsHandle) {
    cfgDrawLine(0.0F, 0.0F, 1.0F, 1.0F);
    const Field80 f("JL1");
    cfgDrawText(3, f.bytes, 80, 5.0F, 5.0F, 1.0F, 1.0F, 3, 1, 0.0F);
    cadhost::CDrawing& d = *host_.FindDrawing(1);
    float* v = d.Replace(0, EntityKind::TEXT, d.At(1).attr, 5, 3, 1);
    const float moved[5] = {9.0F, 9.0F, 1.0F, 1.0F, 90.0F};
    std::copy(moved, moved + 5, v);
    d.SetText(0, "JL2", 3);
    EXPECT_EQ(d.At(0).kind, EntityKind::TEXT);
    EXPECT_EQ(ValuesOf(d, d.At(0)), std::vector<float>(moved, moved + 5));
    EXPECT_EQ(d.Text(d.At(0)), "JL2");
    EXPECT_EQ(d.Text(d.At(1)), "JL1");
}

TEST_F(HeadlessTest, AnArcFromZeroTo360IsAFullCircle) {
    cfgDrawArc(0.0F, 0.0F, 10.0F, 0.0F, 360.0F);
    cfgDrawArc(0.0F, 0.0F, 10.0F, 0.0F, 90.0F);
    const auto live = Live(Drawing());
    ASSERT_EQ(live.size(), 2U);
    // The bottom of the circle lies on the full arc only.
    EXPECT_NEAR(cadhost::DistanceToEntity(Drawing(), *live[0], 0.0, -10.0), 0.0, 1e-9);
    EXPECT_GT(cadhost::DistanceToEntity(Drawing(), *live[1], 0.0, -10.0), 9.0);
}

// A bar mark's size is the height of its digits on paper: at 1:20 a mark of size 2.5 draws its
// number 50 high (2.5 mm) in a circle of 100 across, centred on the point.
TEST_F(HeadlessTest, ABarMarksSizeIsTheHeightOfItsDigits) {
    struct Sink final : cadhost::CPrimitiveSink {
        std::vector<double> radii;
        std::vector<cadhost::TextRun> texts;
        void Polyline(const double*, std::size_t, bool) override {}
        void Fill(const double*, std::size_t) override {}
        void Arc(double, double, double r, double, double) override { radii.push_back(r); }
        void Disc(double, double, double) override {}
        void Text(const cadhost::TextRun& run) override { texts.push_back(run); }
    } sink;
    cfgDrawRebarMark(300.0F, 400.0F, 103, 2.5F, 20.0F, 0);
    const auto live = Live(Drawing());
    ASSERT_EQ(live.size(), 1U);
    cadhost::FlattenEntity(Drawing(), *live[0], sink);
    EXPECT_EQ(sink.radii, std::vector<double>{50.0});
    ASSERT_EQ(sink.texts.size(), 1U);
    EXPECT_EQ(sink.texts[0].bytes, "103");
    EXPECT_DOUBLE_EQ(sink.texts[0].height, 50.0);
    EXPECT_DOUBLE_EQ(sink.texts[0].x, 300.0);
    EXPECT_DOUBLE_EQ(sink.texts[0].y, 400.0);
}

TEST_F(HeadlessTest, AFaceWithOpeningsKeepsEachRingApart) {
    // A square with a square opening: points 1-4 the outline, 5-8 the opening.
    const float x[8] = {0, 10, 10, 0, 4, 6, 6, 4};
    const float y[8] = {0, 0, 10, 10, 4, 4, 6, 6};
    const float z[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    struct Case {
        int openings;
        std::vector<int> starts;
        std::vector<std::size_t> ringSizes; // empty: kept as one run of bars
    };
    const Case cases[] = {
        {1, {5, 9}, {4, 4}}, {0, {9}, {8}},
        {1, {5, 8}, {}}, // the last start is not one past the points
        {1, {5, 5}, {}}, // an empty ring
        {2, {5, 9, 9}, {}},
    };
    for (const Case& c : cases) {
        cadhost::CDrawing& d = *host_.FindDrawing(1);
        d.Clear();
        cfgDraw3DBars(8, x, y, z, c.openings, c.starts.data(), 2);
        const auto live = Live(d);
        if (c.ringSizes.empty()) {
            ASSERT_EQ(live.size(), 1U) << c.starts.back();
            EXPECT_EQ(live[0]->kind, EntityKind::BARS_3D);
            EXPECT_EQ(ValuesOf(d, *live[0]).size(), 24U);
            continue;
        }
        ASSERT_EQ(live.size(), c.ringSizes.size()) << c.openings;
        std::size_t from = 0;
        for (std::size_t k = 0; k < live.size(); ++k) {
            EXPECT_EQ(live[k]->kind, EntityKind::FACE_3D);
            EXPECT_EQ(live[k]->i0, 2);
            const auto v = ValuesOf(d, *live[k]);
            ASSERT_EQ(v.size(), 3 * c.ringSizes[k]);
            EXPECT_EQ(v[0], x[from]);
            EXPECT_EQ(v[1], y[from]);
            from += c.ringSizes[k];
        }
    }
}

TEST_F(HeadlessTest, TheLabelAngleOfAnOutlineFollowsTheNearestSideAndDrawsNothing) {
    // A square of side 10 and the same square turned by 30 degrees about its first corner.
    const float sx[4] = {0, 10, 10, 0};
    const float sy[4] = {0, 0, 10, 10};
    const float c = std::cos(0.5235988F), s = std::sin(0.5235988F);
    float tx[4], ty[4];
    for (int k = 0; k < 4; ++k) {
        tx[k] = sx[k] * c - sy[k] * s;
        ty[k] = sx[k] * s + sy[k] * c;
    }
    struct Case {
        const float* x;
        const float* y;
        float px, py, angle;
    };
    const Case cases[] = {
        {sx, sy, 5, -1, 0},   // below the bottom side
        {sx, sy, 11, 5, 90},  // beside the right side
        {sx, sy, 5, 11, 0},   // above the top side, which runs leftward
        {sx, sy, -1, 5, 90},  // beside the left side, which runs downward
        {tx, ty, 4, 1, 30},   // under the turned bottom side
        {tx, ty, -6, 5, -60}, // beside the turned left side
    };
    for (const Case& k : cases) {
        float angle = 999.0F;
        cfgOutlineLabelAngle(4, k.x, k.y, k.px, k.py, angle);
        EXPECT_NEAR(angle, k.angle, 1e-3) << k.px << ", " << k.py;
    }
    EXPECT_TRUE(Live(Drawing()).empty());
}

// A selection mark drawn again at the same place is taken off; marks elsewhere or of another size
// stay. The drawing keeps no mark once each is drawn twice, as a selection is drawn and removed.
TEST_F(HeadlessTest, ASelectionMarkDrawnTwiceAtOnePlaceIsRemoved) {
    cfgDrawFramedText(400, 1, 1, 12, 0, 100.0F, 200.0F, 600.0F);
    cfgDrawFramedText(400, 1, 1, 12, 0, 900.0F, 200.0F, 600.0F);
    cfgDrawFramedText(400, 1, 1, 12, 0, 100.0F, 200.0F, 800.0F);
    EXPECT_EQ(Live(Drawing()).size(), 3U);
    cfgDrawFramedText(400, 1, 1, 12, 0, 100.0F, 200.0F, 600.0F);
    const auto live = Live(Drawing());
    ASSERT_EQ(live.size(), 2U);
    EXPECT_EQ(Drawing().Values(*live[0])[0], 600.0F) << "the mark at 900 stays";
    EXPECT_EQ(Drawing().Values(*live[1])[4], 800.0F) << "the larger mark at 100 stays";
    cfgDrawFramedText(400, 1, 1, 12, 0, 900.0F, 200.0F, 600.0F);
    cfgDrawFramedText(400, 1, 1, 12, 0, 100.0F, 200.0F, 800.0F);
    EXPECT_TRUE(Live(Drawing()).empty());
}
