// The ring-beam layout sketch: its lines, title and scale mapped by the plan and sketch scales
// and the origin; numbers and section sizes on the beams (fields too narrow written in full);
// nothing while it is off or there is no ring beam; the menu and its sub-menus with their
// switches, scale and character sizes; the drag that places it; the layer that refuses it.
#include "plan/components/ringsketch.h"

#include "host/attributes.h"
#include "host/constants.h"
#include "model/file/bridge.h"
#include "model/file/records.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "drawnentity.h"
#include "hostguard.h"

#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using cadhost::EntityKind;
using cadhost::InputEvent;
using drawn::Ent;

constexpr int kRing = 6;

class RingSketch : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaper_ = CPAPERPARA;
        savedProject_ = CPROJECT;
        CPAPERPARA.planScale = 100.0F;
        // A 6 x 4 m ring on nodes 1 to 4 (the nodes' table kept aside).
        std::copy_n(&CXY_PM_FDT.xy[0][0], 12, savedNodes_);
        const float xy[4][2] = {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};
        std::copy_n(&xy[0][0], 8, &CXY_PM_FDT.xy[0][0]);
        SETQBEAMDATA(1, 240, 400, 0, 0, -0.06F);
        SETQBEAMDATA(7, 250, 500, 0, 0, -0.06F);
        SETQBEAMDATA(12, 240, 300, 0, 0, -0.06F);
        Ring({{7, 1, 2}, {12, 2, 3}, {1, 3, 4}, {1, 4, 1}});
        // The last beam's section set to 0 in place (adding one with section 0 removes instead).
        int last = 0;
        GETHZCOMPONENTNUM(kRing, 4, 1, 1, last);
        SETHZCMPNTRECORD(kRing, last, 4, 1, 1, 0, 0);
        CPROJECT.sketchShown = 1;
        CPROJECT.sketchNumbers = CPROJECT.sketchSizes = 0;
        CPROJECT.sketchScale = 200.0F;
        CPROJECT.sketchCharSize1 = 3.0F;
        CPROJECT.sketchCharSize2 = 4.0F;
        CPROJECT.sketchOriginX = CPROJECT.sketchOriginY = 0.0F;
        plan::SetSketchTitlePoint();
    }
    void TearDown() override {
        int count = 0;
        DELALLHZCMPNT(kRing, count);
        for (const int s : {1, 7, 12, 123})
            SETQBEAMSECDATAZERO(s);
        std::copy_n(savedNodes_, 12, &CXY_PM_FDT.xy[0][0]);
        CPAPERPARA = savedPaper_;
        CPROJECT = savedProject_;
    }
    struct Beam {
        int section, i, j;
    };
    static void Ring(const std::vector<Beam>& beams) {
        int count = 0;
        DELALLHZCMPNT(kRing, count);
        for (const Beam& b : beams) {
            const int record[5] = {b.section, b.i, b.j, 1, 0};
            ADDQLCMPNTDATA(record);
        }
        CPROJECT.ringBeamCount = GETHZCMPNTCOUNT(kRing);
    }
    std::vector<Ent> Drawn(EntityKind kind) {
        std::vector<Ent> out;
        for (const Ent& e : drawn::LiveEnts(*host_.FindDrawing(1)))
            if (e.kind == kind)
                out.push_back(e);
        return out;
    }
    std::vector<Ent> All() { return drawn::LiveEnts(*host_.FindDrawing(1)); }
    void Choose(std::initializer_list<int> entries) {
        for (const int e : entries)
            host_.Input().Push(InputEvent::Choice(e));
    }
    static int LayerNumber(const char* name) {
        int pen[5] = {};
        GETLAYERBYNAME(name, static_cast<int>(std::char_traits<char>::length(name)), pen);
        return pen[0];
    }
    const Ent* TextAt(const std::string& text) {
        static Ent found;
        for (const Ent& e : All())
            if ((e.kind == EntityKind::TEXT || e.kind == EntityKind::CHINESE_TEXT) &&
                e.text == text) {
                found = e;
                return &found;
            }
        return nullptr;
    }

    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost use_{&log_};

private:
    zqmain::PaperRecord savedPaper_{};
    model::ProjectRecord savedProject_{};
    float savedNodes_[12] = {}; // nodes 1 to 6
};

// ---- Drawing

TEST_F(RingSketch, LinesTitleAndScaleAtTheSketchScale) {
    CPROJECT.sketchOriginX = 20000.0F;
    CPROJECT.sketchOriginY = 1000.0F;
    DRW_QLZQ7();
    // P / S = 100 / 200: the ring at half its size, moved by the origin.
    std::vector<std::vector<float>> lines;
    for (const Ent& e : Drawn(EntityKind::LINE))
        if (e.pen.layer == LayerNumber("地圈梁简图"))
            lines.push_back(e.v);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::vector<float>>{{20000, 1000, 23000, 1000},
                                                      {20000, 3000, 20000, 1000},
                                                      {23000, 1000, 23000, 3000},
                                                      {23000, 3000, 20000, 3000}}));
    // The title under the middle of the lowest edge (3000, 0): 20 mm x 100 below it.
    const Ent* title = TextAt("圈梁布置示意图");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->kind, EntityKind::CHINESE_TEXT);
    EXPECT_EQ(title->pen.layer, LayerNumber("基础图名"));
    EXPECT_EQ(title->v, (std::vector<float>{21500, -1000, 300, 400, 0}));
    EXPECT_EQ(title->i0, 2);
    EXPECT_EQ(title->i1, 1);
    // Underlined 4 x 3 mm either side; the scale 7 x 3 mm right of it, at 0.7 of the size.
    bool underline = false;
    for (const Ent& e : Drawn(EntityKind::LINE))
        underline = underline || e.v == std::vector<float>{20300, -1000, 22700, -1000};
    EXPECT_TRUE(underline);
    const Ent* scale = TextAt("1:200");
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->kind, EntityKind::TEXT);
    EXPECT_NEAR(scale->v[0], 23600.0F, 0.01F);
    EXPECT_NEAR(scale->v[1], -1000.0F, 0.01F);
    EXPECT_NEAR(scale->v[2], 210.0F, 0.01F);
    EXPECT_NEAR(scale->v[3], 280.0F, 0.01F);
    // On the layer of the plan's scales ("基础比例尺", 533), not on layer "0".
    EXPECT_EQ(scale->pen.layer, 533);
    // The caller's pen comes back.
    EXPECT_EQ(log_.CallsOf("SetPen").front(), "SetPen(9999, 0, 0, 0, 0)");
}

// The ring runs anticlockwise: the top and left beams run against the reading direction, so
// their labels turn a half turn (to 0 and 90 degrees) and change their alignment, keeping to the
// side of the line the beams' own direction puts them on.
TEST_F(RingSketch, NumbersAndSizesOnTheBeams) {
    DRW_QLNUMBER();
    DRW_QLWH();
    struct Case {
        const char* text;
        float x, y, angle;
        int vAlign;
    } const cases[] = {
        {"QL7", 1500, 0, 0, 1},        {"QL12", 3000, 1000, 90, 1}, {"QL1", 1500, 2000, 0, 3},
        {"QL0", 0, 1000, 90, 3},       {"250x500", 1500, 0, 0, 3},  {"240x300", 3000, 1000, 90, 3},
        {"240x400", 1500, 2000, 0, 1},
    };
    for (const Case& c : cases) {
        const Ent* t = TextAt(c.text);
        ASSERT_NE(t, nullptr) << c.text;
        // A quarter of the text height off the line: above it in the text's frame when the text
        // stands (1), below when it hangs (3).
        const float gap = (c.vAlign == 1 ? 0.25F : -0.25F) * t->v[3];
        const float a = c.angle * host::kDegree;
        EXPECT_NEAR(t->v[0], c.x - gap * std::sin(a), 0.01F) << c.text;
        EXPECT_NEAR(t->v[1], c.y + gap * std::cos(a), 0.01F) << c.text;
        EXPECT_NEAR(std::fmod(t->v[4] + 360.0F, 360.0F), c.angle, 0.01F) << c.text;
        EXPECT_EQ(t->i1, c.vAlign) << c.text;
        EXPECT_EQ(t->pen.layer, LayerNumber("地圈梁简图")) << c.text;
        EXPECT_EQ(t->pen.colour, 7) << c.text;
    }
    // No size for section 0: three sizes for four beams.
    EXPECT_EQ(Drawn(EntityKind::TEXT).size(), 7U);
}

// Two ring beams of one wall (at two levels) on one line: numbers stand on one side of the line
// and sizes on the other, each label a quarter of its height clear of the line, and the beam
// labelled second stands a row (1.2 h) further out on each side. Drawn the same way as beam 7,
// beam 12 puts its number above and its size below; drawn the other way (and labelled first),
// its number goes below the line and its size above, beam 7's a row further out.
TEST_F(RingSketch, BeamsOnOneLineStackTheirLabels) {
    struct Offset {
        float side, rows; // side of the line (+1 above), rows beyond the first
    };
    struct Case {
        int i, j;
        Offset n7, s7, n12, s12;
        int numberAlign, sizeAlign;
    } const cases[] = {
        {1, 2, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, 1, 3},
        {2, 1, {1, 1}, {-1, 1}, {-1, 0}, {1, 0}, 3, 1},
    };
    SETQBEAMDATA(12, 240, 300, 0, 0, -1.0F); // below beam 7, so both are kept on one segment
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        Ring({{7, 1, 2}, {12, c.i, c.j}});
        host_.FindDrawing(1)->Clear();
        DRW_QLNUMBER();
        DRW_QLWH();
        ASSERT_TRUE(TextAt("QL7") && TextAt("QL12") && TextAt("250x500") && TextAt("240x300"));
        const Ent n7 = *TextAt("QL7"), n12 = *TextAt("QL12");
        const Ent s7 = *TextAt("250x500"), s12 = *TextAt("240x300");
        // Nodes 1 and 2 lie on the sketch's y 0.
        const auto y = [h = n7.v[3]](Offset o) { return o.side * (0.25F + 1.2F * o.rows) * h; };
        EXPECT_NEAR(n7.v[1], y(c.n7), 0.01F);
        EXPECT_NEAR(s7.v[1], y(c.s7), 0.01F);
        EXPECT_NEAR(n12.v[1], y(c.n12), 0.01F);
        EXPECT_NEAR(s12.v[1], y(c.s12), 0.01F);
        EXPECT_FLOAT_EQ(n12.v[0], n7.v[0]);
        EXPECT_EQ(n12.i1, c.numberAlign);
        EXPECT_EQ(s12.i1, c.sizeAlign);
        EXPECT_NEAR(n12.v[4], 0.0F, 0.01F);
        // The two beams are one line of the sketch.
        host_.FindDrawing(1)->Clear();
        DRW_QLZQ7();
        std::size_t sketchLines = 0;
        for (const Ent& e : Drawn(EntityKind::LINE))
            sketchLines += e.pen.layer == LayerNumber("地圈梁简图") ? 1U : 0U;
        EXPECT_EQ(sketchLines, 1U);
    }
}

TEST_F(RingSketch, NumbersWiderThanTheirFieldsAreWrittenInFull) {
    SETQBEAMDATA(123, 1200, 400, 0, 0, 0.0F);
    Ring({{123, 1, 2}});
    CPROJECT.sketchScale = 1500.0F;
    DRW_QLZQ7();
    DRW_QLNUMBER();
    DRW_QLWH();
    EXPECT_NE(TextAt("QL123"), nullptr);
    EXPECT_NE(TextAt("1200x400"), nullptr);
    EXPECT_NE(TextAt("1:1500"), nullptr);
}

TEST_F(RingSketch, NothingWhileOffOrWithoutRingBeams) {
    struct Case {
        const char* what;
        std::int16_t shown;
        bool beams;
    } const cases[] = {{"switched off", 0, true}, {"no ring beam", 1, false}};
    for (const Case& c : cases) {
        CPROJECT.sketchShown = c.shown;
        if (!c.beams)
            Ring({});
        DRW_QLZQ7();
        DRW_QLNUMBER();
        DRW_QLWH();
        EXPECT_TRUE(All().empty()) << c.what;
    }
}

// ---- The menus

TEST_F(RingSketch, MenuSwitchesTheSketchAndRedrawsAfterEachAction) {
    CPROJECT.sketchShown = 0;
    CPROJECT.sketchScale = 300.0F;
    Choose({2, 2, 1});
    DRWQLJT();
    const auto menus = log_.CallsOf("ChooseFromMenu");
    ASSERT_EQ(menus.size(), 3U);
    EXPECT_NE(menus[0].find("(2, \"<前菜单> 布置图\""), std::string::npos) << menus[0];
    EXPECT_NE(menus[1].find("(5, \"<前菜单> 布置图√ 绘图内容 绘图比例 图面布置\""),
              std::string::npos)
        << menus[1];
    EXPECT_NE(menus[2].find("(2, "), std::string::npos) << menus[2];
    EXPECT_EQ(CPROJECT.sketchShown, 0);
    EXPECT_EQ(log_.CallsOf("Redraw").size(), 2U);
    EXPECT_FLOAT_EQ(CPROJECT.sketchScale, 200.0F); // each opening starts at 1:200
    // The toolbars hidden while the menu runs and given back as they were.
    const auto bars = log_.CallsOf("ShowToolbars");
    ASSERT_EQ(bars.size(), 3U);
    EXPECT_EQ(bars[0], "ShowToolbars(9999)");
    EXPECT_EQ(bars[1], "ShowToolbars(0)");
}

TEST_F(RingSketch, MenuRefusesWithoutRingBeamsOrWithItsLayerOff) {
    Ring({});
    DRWQLJT();
    EXPECT_FALSE(log_.Called("ChooseFromMenu"));
    EXPECT_TRUE(host_.Prompts().empty());

    Ring({{1, 1, 2}});
    host_.SetLayerVisible(LayerNumber("地圈梁简图"), 0);
    DRWQLJT();
    EXPECT_FALSE(log_.Called("ChooseFromMenu"));
    EXPECT_EQ(host_.Prompts(), (std::vector<std::string>{"该图层已经关闭, 不能画圈梁布置图 .\\"}));
    EXPECT_EQ(CPROJECT.sketchLayerWord, 0);
    EXPECT_EQ(log_.CallsOf("ShowToolbars").size(), 6U);

    // Switched on again: the menu opens.
    host_.SetLayerVisible(LayerNumber("地圈梁简图"), 1);
    DRWQLJT();
    EXPECT_EQ(CPROJECT.sketchLayerWord, 1);
    EXPECT_TRUE(log_.Called("ChooseFromMenu"));
}

TEST_F(RingSketch, ContentMenuTogglesNumbersAndSizesWithCheckMarks) {
    CPROJECT.sketchNumbers = 0;
    CPROJECT.sketchSizes = 2;
    Choose({2, 3, 3, 1});
    INPUT_DRAWING_SELECT();
    EXPECT_EQ(CPROJECT.sketchNumbers, 1);
    EXPECT_EQ(CPROJECT.sketchSizes, 1); // 2 -> 0 -> 1
    const auto menus = log_.CallsOf("ChooseFromMenu");
    ASSERT_EQ(menus.size(), 4U);
    EXPECT_NE(menus[0].find("地梁类号 地梁尺寸\""), std::string::npos) << menus[0];
    EXPECT_NE(menus[1].find("地梁类号\x11地梁尺寸\""), std::string::npos) << menus[1];
    EXPECT_NE(menus[3].find("地梁类号\x11地梁尺寸\x11"), std::string::npos) << menus[3];
}

TEST_F(RingSketch, ScaleAndCharacterSizesAreCheckedWhenTheMenuIsLeft) {
    struct Case {
        std::vector<float> scale, sizes;
        float s, size1, size2;
    } const cases[] = {
        {{150.0F}, {0.05F, 12.0F}, 200.0F, 3.0F, 4.0F},
        {{500.0F}, {2.5F, 2.5F}, 500.0F, 2.5F, 2.5F},
        {{}, {10.0F, 0.1F}, 200.0F, 10.0F, 0.1F},
    };
    for (const Case& c : cases) {
        CPROJECT.sketchScale = 200.0F;
        CPROJECT.sketchCharSize1 = 3.0F;
        CPROJECT.sketchCharSize2 = 4.0F;
        host_.ClearMessages();
        Choose({2});
        if (c.scale.empty())
            host_.Input().Push(InputEvent::Key("ENTER"));
        else
            host_.Input().Push(InputEvent::Numbers(c.scale));
        Choose({3});
        host_.Input().Push(InputEvent::Numbers(c.sizes));
        Choose({1});
        INPUT_DRAWING_BL();
        EXPECT_FLOAT_EQ(CPROJECT.sketchScale, c.s);
        EXPECT_FLOAT_EQ(CPROJECT.sketchCharSize1, c.size1);
        EXPECT_FLOAT_EQ(CPROJECT.sketchCharSize2, c.size2);
        const auto prompts = host_.Prompts();
        ASSERT_EQ(prompts.size(), 2U);
        EXPECT_EQ(prompts[0], "请输入绘图比例(1:?)( 200):\\");
        EXPECT_EQ(prompts[1], "请输入字符大小(mm) (  3,  4):\\");
    }
}

// ---- Dragging

TEST_F(RingSketch, DragFollowsTheCursorAndAClickLeavesItWhereLastDrawn) {
    CPROJECT.sketchOriginX = 777.0F;
    host_.Input().Push(InputEvent::Point(10000.0F, 5000.0F, 2));
    host_.Input().Push(InputEvent::Point(12000.0F, 6000.0F, 2));
    host_.Input().Push(InputEvent::Point(30000.0F, 30000.0F, 0));
    MOVE_DRAWING();
    // The title point (3000, 0) at half size, 1500, sits where the cursor last moved.
    EXPECT_FLOAT_EQ(CPROJECT.sketchOriginX, 12000.0F - 1500.0F);
    EXPECT_FLOAT_EQ(CPROJECT.sketchOriginY, 6000.0F);
    EXPECT_EQ(CPROJECT.sketchMoving, 0);
    EXPECT_EQ(log_.CallsOf("SetXorMode"),
              (std::vector<std::string>{"SetXorMode(1)", "SetXorMode(0)"}));
    // Drawn and erased at each cursor report: nothing stays on the plan.
    EXPECT_TRUE(All().empty());
    EXPECT_EQ(log_.CallsOf("DrawChineseText").size(), 6U);

    // Esc, after cursor moves or before any, gives the sketch back the origin it had.
    const std::vector<InputEvent> moves[] = {
        {InputEvent::Point(-500.0F, -500.0F, 2), InputEvent::Esc()}, {InputEvent::Esc()}};
    for (const auto& events : moves) {
        for (const InputEvent& e : events)
            host_.Input().Push(e);
        MOVE_DRAWING();
        EXPECT_FLOAT_EQ(CPROJECT.sketchOriginX, 12000.0F - 1500.0F) << events.size();
        EXPECT_FLOAT_EQ(CPROJECT.sketchOriginY, 6000.0F) << events.size();
        EXPECT_EQ(CPROJECT.sketchMoving, 0);
        EXPECT_TRUE(All().empty());
    }
}

TEST_F(RingSketch, TitlePointIsTheMiddleOfTheLowestEdge) {
    const float xy[2][2] = {{-2000, 7000}, {9000, -300}};
    std::copy_n(&xy[0][0], 4, &CXY_PM_FDT.xy[4][0]);
    Ring({{1, 1, 2}, {1, 5, 6}});
    ASSERT_TRUE(plan::SetSketchTitlePoint());
    EXPECT_FLOAT_EQ(CPROJECT.sketchTitleX, 3500.0F);
    EXPECT_FLOAT_EQ(CPROJECT.sketchTitleY, -300.0F);
    Ring({});
    EXPECT_FALSE(plan::SetSketchTitlePoint());
}

} // namespace
