// Placement of the plan's notes and titles: the rubber-band outline's corners for the anchor
// codes and angle and the statuses that end it; the base-elevation note and the drawing titles
// with their texts, layers, sizes, underline and scale text, the drawing's recorded title, Esc,
// the name dialog and scales that are no positive number. The drawn note and title are exported
// to PNG.
#include "plan/entries.h"

#include "annotation/store/mainfbpf.h"
#include "cadhost/export.h"
#include "cadhost/headless.h"
#include "commonutil/commonutil.h"
#include "host/constants.h"
#include "host/suitecalls.h"
#include "hostguard.h"
#include "testpaths.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cadhost::EntityKind;
using cadhost::InputEvent;

constexpr int kTitleLayer = 532; // "基础图名"
constexpr int kScaleLayer = 533; // "基础比例尺"
// An eight-character phrase five times plus one more character: 41 in all. Its odd length against
// an 80-byte buffer matters to the cut case below, because 79 usable bytes would end in the middle
// of the 40th two-byte character, while 39 characters take 78 bytes.
constexpr char kLongName[] =
    "基础梁平面配筋图基础梁平面配筋图基础梁平面配筋图基础梁平面配筋图基础梁平面配筋图图";

// A copy of one entity that owns its numbers and text, so it stays usable after the drawing is
// cleared. The meaning of v depends on the kind: a text starts with x, y, width and height, a line
// has its two end points, and the outline has five points. hAlign and vAlign are the entity's i0
// and i1, which the tests read for texts.
struct Drawn {
    EntityKind kind{};
    std::vector<float> v;
    std::string text;
    int layer = 0;
    int hAlign = 0, vAlign = 0;
};

// A headless host is built anew for each test, and useHost_ is given its address. useHost_ must
// stay declared after host_: members are destroyed in reverse order, so the guard is gone before
// the host it points to.
class Titles : public ::testing::Test {
protected:
    // The scripted driver and g_MainFbpf are shared by the whole process and outlive the fixture.
    // Resetting them both here and in TearDown keeps a dialog answer or an elevation left by one
    // test from reaching the next.
    void SetUp() override {
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
        g_MainFbpf.m_fBaseElev = 0.0F;
    }
    void TearDown() override {
        ui::ScriptedDriver().ClearQueue();
        g_MainFbpf.m_fBaseElev = 0.0F;
    }

    // Returns the entities in drawing order without the erased ones, so an index in the result
    // counts live entities and may differ from the index in the drawing.
    static std::vector<Drawn> Live(const cadhost::CDrawing& d) {
        std::vector<Drawn> out;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased())
                continue;
            const auto v = d.Values(e);
            out.push_back(Drawn{e.kind, std::vector<float>(v.begin(), v.end()),
                                std::string(d.Text(e)), d.Attr(e).layer, e.i0, e.i1});
        }
        return out;
    }
    std::vector<Drawn> Plan() const { return Live(*host_.FindDrawing(1)); }
    std::vector<Drawn> Temporary() const { return Live(host_.Temporary()); }
    // Queues a point with the status the routines will read: 0 places, -1 is a cursor report, 2 is
    // TAB, and another value such as 5 does not end the placement. Events must be queued before
    // the routine under test is called.
    void Push(float x, float y, int status) { host_.Input().Push(InputEvent::Point(x, y, status)); }
    // The outline the routine draws with the point at (x, y): one cursor report, then Esc.
    std::vector<float> OutlineAt(float x, float y, float w, float h, float angle, int hCode,
                                 int vCode) {
        // Esc leaves the outline among the temporary graphics, which is what this helper reads.
        // Anything left from an earlier call has to go first, or the count of one below would
        // fail.
        host_.ClearTemporary();
        Push(x, y, -1);
        host_.Input().Push(InputEvent::Esc());
        float px = 0.0F, py = 0.0F;
        // A start value that is none of the expected results, so a match proves that the routine
        // set the status.
        int status = -5;
        JHJUXG(px, py, w, h, angle, hCode, vCode, status);
        EXPECT_EQ(status, 1);
        const std::vector<Drawn> temp = Temporary();
        EXPECT_EQ(temp.size(), 1U);
        // The expectation above does not stop the function, so an empty list is handled here;
        // ExpectPoints then reports the wrong size.
        return temp.empty() ? std::vector<float>{} : temp.back().v;
    }
    std::string RecordedTitle() const {
        int type = 0, first = 0, second = 0, last = 0;
        char name[80], data[80];
        qeRead_DrawingInfo(type, name, first, second, data, last);
        // The data is a fixed 80-byte field that may be blank-padded and need not hold a zero
        // byte, hence the bounded length. For a field of blanks only, find_last_not_of gives npos,
        // npos + 1 wraps to 0 and the result is an empty string.
        std::string title(data, strnlen(data, sizeof data));
        return title.substr(0, title.find_last_not_of(' ') + 1);
    }
    // Writes drawing 1 as it stands at the call. The path is returned even when the export fails;
    // the failure is recorded as a test failure.
    fs::path ExportPng(const std::string& name) const {
        const fs::path dir = testpaths::BinDir() / ".." / "test-output" / "plan";
        fs::create_directories(dir);
        fs::path png = dir / (name + ".png");
        std::string error;
        EXPECT_TRUE(cadhost::ExportDrawing(host_, *host_.FindDrawing(1), png.string(), error))
            << error;
        return png;
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

// Within 0.05 mm: the outline's directions are taken with pi as 3.1416, which moves a corner
// 2300 mm away by 0.017 mm.
void ExpectPoints(const std::vector<float>& got, const std::vector<float>& want) {
    // A different size ends this helper only, before values are read past the end; the calling
    // test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 0.05F) << "value " << i;
}

// ---- JHJUXG

TEST_F(Titles, OutlineCornersFollowTheAnchorCodesAndAngle) {
    struct Case {
        const char* what;
        float x, y, w, h, angle;
        // The codes say which part of the box lies on the point. Horizontally 1 is the right end,
        // 2 the middle, 3 the left end; vertically 1 is the base, 2 the centre, 3 the top.
        int hCode, vCode;
        // The order is lower left, lower right, upper right, upper left and the first again, as
        // seen before turning. At 90 degrees a width of 100 becomes (0, 100) and a height of 10
        // becomes (-10, 0), so the third corner is (-10, 100).
        std::vector<float> corners; // x, y of the five points
    } const cases[] = {
        {"middle of the base line",
         50,
         20,
         100,
         10,
         0,
         2,
         1,
         {0, 20, 100, 20, 100, 30, 0, 30, 0, 20}},
        {"lower left, turned 90 degrees: up by the width, left by the height",
         0,
         0,
         100,
         10,
         host::kPi / 2,
         3,
         1,
         {0, 0, 0, 100, -10, 100, -10, 0, 0, 0}},
        {"upper right", 0, 0, 100, 10, 0, 1, 3, {-100, -10, 0, -10, 0, 0, -100, 0, -100, -10}},
        {"centre", 10, 10, 4, 2, 0, 2, 2, {8, 9, 12, 9, 12, 11, 8, 11, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectPoints(OutlineAt(c.x, c.y, c.w, c.h, c.angle, c.hCode, c.vCode), c.corners);
    }
}

TEST_F(Titles, PlacementEndsOnPointEscAndTabOnly) {
    struct Case {
        const char* what;
        std::vector<InputEvent> input;
        int status;
        float x, y;
    } const cases[] = {
        {"placed after cursor moves",
         {InputEvent::Point(1, 1, -1), InputEvent::Point(2, 2, 5), InputEvent::Point(30, 40, 0)},
         0,
         30,
         40},
        {"TAB", {InputEvent::Point(1, 1, -1), InputEvent::Point(7, 8, 2)}, 2, 7, 8},
        {"Esc", {InputEvent::Point(1, 1, -1), InputEvent::Esc()}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.ClearTemporary();
        for (const InputEvent& e : c.input)
            host_.Input().Push(e);
        float x = 0.0F, y = 0.0F;
        int status = -5;
        JHJUXG(x, y, 100.0F, 10.0F, 0.0F, 2, 1, status);
        EXPECT_EQ(status, c.status);
        // After Esc the point is still the last one the cursor reported, (1, 1), not the value
        // passed in.
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        // An empty queue shows that the routine read past the -1 and 5 events and stopped at the
        // last one, not earlier.
        EXPECT_TRUE(host_.Input().Empty());
        EXPECT_FALSE(host_.IsXor());
        if (c.status != 1) {
            // The outline does not stay on the screen after a normal return.
            EXPECT_TRUE(Temporary().empty());
        }
        EXPECT_TRUE(Plan().empty());
    }
}

// ---- XJZBG

TEST_F(Titles, BaseElevationNoteBesideItsLabel) {
    // Layer 77 is neither of the two layers the note uses, so the pen checks at the end show
    // whether the caller's pen was put back.
    int pen[5] = {77, 2, 3, 4, 5};
    host_.SetPen(pen[0], pen[1], pen[2], pen[3], pen[4]);
    // The outline at scale 100: 24 characters of half the width 350, 9.1 x 100 high.
    host_.Input().Push(InputEvent::Point(0, 0, -1));
    host_.Input().Push(InputEvent::Esc());
    XJZBG(100.0F, 20.0F);
    ASSERT_EQ(Temporary().size(), 0U); // cleared at the end
    EXPECT_TRUE(Plan().empty());

    g_MainFbpf.m_fBaseElev = -1.5F;
    Push(10000, 5000, 0);
    XJZBG(100.0F, 20.0F);
    const std::vector<Drawn> drawn = Plan();
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[0].kind, EntityKind::CHINESE_TEXT);
    EXPECT_EQ(drawn[0].text, "基 础 梁 基 准 底 标 高:");
    EXPECT_EQ(drawn[0].layer, kTitleLayer);
    EXPECT_EQ(drawn[0].v, (std::vector<float>{10000, 5000, 350, 500, 0}));
    EXPECT_EQ(drawn[0].hAlign, 2);
    EXPECT_EQ(drawn[0].vAlign, 1);
    // At the label's right end (6 w) and half its height up, in the size of "说明".
    EXPECT_EQ(drawn[1].kind, EntityKind::TEXT);
    EXPECT_EQ(drawn[1].text, "-1.500");
    EXPECT_EQ(drawn[1].layer, kScaleLayer);
    // The label is 24 half-width places: eight two-byte characters, seven blanks and the colon.
    // Its half length is 24 x 0.5 x 350 / 2 = 2100, giving x = 12100, and y is 5000 + 500 / 2 =
    // 5250. Horizontal code 3 makes the number run to the right from there.
    EXPECT_EQ(drawn[1].v, (std::vector<float>{12100, 5250, 250, 350, 0}));
    EXPECT_EQ(drawn[1].hAlign, 3);
    EXPECT_EQ(host_.Pen().layer, 77);
    EXPECT_EQ(host_.Pen().colour, 4);
    const std::vector<std::string> prompts = host_.Prompts();
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back(), "请指示‘基础梁基准底标高’在图面上的书写位置?\\");
}

TEST_F(Titles, NoteAndTitleOutlineSizes) {
    // The rubber band keeps the last outline from one call to the next and draws it first: a
    // placement abandoned at once leaves it among the temporary graphics.
    struct Case {
        const char* what;
        // The value -2 only selects the branch below and is not passed to XTUMIG; -1 could not
        // serve, being a real title kind.
        int kind; // -2: the note
        float halfWidth, height;
    } const cases[] = {
        {"note: 24 characters of half the width 350, 9.1 x 100 high", -2, 2100, 910},
        {"plan title: 23 characters", 0, 23 * 0.5F * 350 / 2, 910},
        {"detail title at scale 1: 11 characters, 1.3 x 5 high", 4, 11 * 0.5F * 3.5F / 2, 6.5F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.Input().Push(InputEvent::Point(0, 0, -1));
        host_.Input().Push(InputEvent::Esc());
        if (c.kind == -2) {
            XJZBG(100.0F, 20.0F);
        } else {
            XTUMIG(100.0F, 20.0F, c.kind);
        }
        EXPECT_TRUE(Temporary().empty());
        // Esc comes before any cursor report, so the 1 x 1 box passed here is not drawn and the
        // one entity found is the outline of the note or title before it.
        host_.Input().Push(InputEvent::Esc());
        float x = 0.0F, y = 0.0F;
        int status = 0;
        JHJUXG(x, y, 1.0F, 1.0F, 0.0F, 2, 1, status);
        ASSERT_EQ(Temporary().size(), 1U);
        const float w = c.halfWidth, h = c.height;
        ExpectPoints(Temporary()[0].v, {-w, 0, w, 0, w, h, -w, h, -w, 0});
    }
}

// ---- XTUMIG

TEST_F(Titles, PlanTitleWithUnderlineScaleAndRecordedTitle) {
    struct Case {
        const char* what;
        float scale, detailScale;
        // 0 is the foundation-beam plan and -1 the anchor-bolt plan; a positive kind is the number
        // of a foundation detail.
        int kind;
        const char* dialog; // "" none scripted (the default is taken), else ok or cancel
        const char* entered;
        std::string title;
        std::string scaleText;
        // The prompt names the default title even where another name was entered.
        std::string prompt;
    } const cases[] = {
        {"foundation-beam plan", 100, 20, 0, "", "", "基 础 梁 平 面 配 筋 图", "1:100(20)",
         "请指示‘基础梁平面配筋图’在图面上的书写位置?\\"},
        {"scale shown as its nearest integer", 99.6F, 20, 0, "", "", "基 础 梁 平 面 配 筋 图",
         "1:100(20)", "请指示‘基础梁平面配筋图’在图面上的书写位置?\\"},
        {"entered name", 100, 20, 0, "ok", "基础平面图", "基础平面图", "1:100(20)",
         "请指示‘基础梁平面配筋图’在图面上的书写位置?\\"},
        {"cancelled dialog keeps the default", 50, 0, -1, "cancel", "XX", "钢 柱 锚 栓 布 置 图",
         "1:50(0)", "请指示‘钢柱锚栓布置图’在图面上的书写位置?\\"},
        // 41 characters (82 bytes) do not fit the 80-byte title with its zero byte: cut to 39.
        {"long name cut between characters", 100, 20, 0, "ok", kLongName,
         std::string(kLongName, 78), "1:100(20)", "请指示‘基础梁平面配筋图’在图面上的书写位置?\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks below go by index and by a count of three, so each case needs an empty
        // drawing.
        host_.FindDrawing(1)->Clear();
        if (*c.dialog != '\0')
            ui::ScriptedDriver().QueueDialog(
                ui::DialogAnswer{2022, c.dialog, {{"1006", c.entered}}});
        Push(10000, 5000, 0);
        XTUMIG(c.scale, c.detailScale, c.kind);
        const float w = 3.5F * c.scale;
        // size() counts bytes, and a two-byte Chinese character takes two half-width places, a
        // blank one. The five-character entered name has 10 bytes: 10 x 0.5 x 350 / 2 = 875, so
        // its underline runs from 9125 to 10875.
        const float half = static_cast<float>(c.title.size()) * 0.5F * w / 2.0F;
        const std::vector<Drawn> drawn = Plan();
        ASSERT_EQ(drawn.size(), 3U);
        EXPECT_EQ(drawn[0].text, c.title);
        EXPECT_EQ(drawn[0].layer, kTitleLayer);
        EXPECT_EQ(drawn[0].v, (std::vector<float>{10000, 5000, w, 5.0F * c.scale, 0}));
        EXPECT_EQ(drawn[1].kind, EntityKind::LINE);
        EXPECT_EQ(drawn[1].layer, kTitleLayer);
        ExpectPoints(drawn[1].v,
                     {10000 - half, 5000 - 0.3F * c.scale, 10000 + half, 5000 - 0.3F * c.scale});
        EXPECT_EQ(drawn[2].text, c.scaleText);
        EXPECT_EQ(drawn[2].layer, kScaleLayer);
        ExpectPoints(drawn[2].v, {10000 + half, 5000, 2.5F * c.scale, 3.5F * c.scale, 0});
        EXPECT_EQ(RecordedTitle(), c.title);
        EXPECT_EQ(host_.Prompts().back(), c.prompt);
    }
    // The drawing was cleared before each case, so the picture shows the last one, the cut long
    // name.
    ExportPng("plan-title");
}

TEST_F(Titles, FoundationDetailTitleAtScaleOne) {
    Push(200, 100, 0);
    XTUMIG(20.0F, 20.0F, 7);
    EXPECT_EQ(host_.Prompts().back(), "请指示‘基础详图 7’在图面上的书写位置？ \\");
    // Sizes do not follow the scale of 20 here: the title is 3.5 wide and 5 high per character as
    // on paper. Its 11 bytes give a half length of 9.625, so the number starts at x = 209.625 and
    // the scale text three of its own widths further on, at 217.125. The underline spans the title
    // without the number, and the recorded title leaves the number out too.
    const float half = 11 * 0.5F * 3.5F / 2;
    const std::vector<Drawn> drawn = Plan();
    ASSERT_EQ(drawn.size(), 4U);
    EXPECT_EQ(drawn[0].text, "基 础 详 图");
    EXPECT_EQ(drawn[0].v, (std::vector<float>{200, 100, 3.5F, 5.0F, 0}));
    EXPECT_EQ(drawn[1].text, " 7");
    ExpectPoints(drawn[1].v, {200 + half, 100, 3.5F, 5.0F, 0});
    ExpectPoints(drawn[2].v, {200 - half, 100, 200 + half, 100});
    EXPECT_EQ(drawn[3].text, "1:20");
    EXPECT_EQ(drawn[3].layer, kScaleLayer);
    ExpectPoints(drawn[3].v, {200 + half + 3 * 2.5F, 100, 2.5F, 3.5F, 0});
    EXPECT_EQ(RecordedTitle(), "基 础 详 图");
}

TEST_F(Titles, EscAtPlacementWritesNothing) {
    int pen[5] = {77, 2, 3, 4, 5};
    host_.SetPen(pen[0], pen[1], pen[2], pen[3], pen[4]);
    // A title recorded beforehand shows that an abandoned placement leaves the old record alone,
    // which an empty record could not prove.
    WRITEDRAWINGINFO("EARLIER", 7);
    for (const int kind : {0, -1, 3}) {
        host_.Input().Push(InputEvent::Point(5, 5, -1));
        host_.Input().Push(InputEvent::Esc());
        XTUMIG(100.0F, 20.0F, kind);
        EXPECT_TRUE(Plan().empty()) << kind;
        EXPECT_EQ(RecordedTitle(), "EARLIER") << kind;
        EXPECT_EQ(host_.Pen().layer, 77);
    }
    host_.Input().Push(InputEvent::Esc());
    XJZBG(100.0F, 20.0F);
    EXPECT_TRUE(Plan().empty());
    EXPECT_TRUE(Temporary().empty());
}

TEST_F(Titles, ScaleThatIsNoPositiveNumberIsRefused) {
    // NaN and infinity need their own cases: NaN compares false with everything, so a test for
    // "not above zero" written as s <= 0 would let it through, and infinity is above zero.
    const float scales[] = {0.0F, -100.0F, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    for (const float s : scales) {
        SCOPED_TRACE(s);
        host_.ClearMessages();
        // One point for each of the two routines. Had either of them asked for a position, fewer
        // than two would be left; the rest is cleared so that it does not reach the next scale.
        Push(10000, 5000, 0);
        Push(10000, 5000, 0);
        XJZBG(s, 20.0F);
        XTUMIG(s, 20.0F, 0);
        EXPECT_EQ(host_.Input().Size(), 2U); // nothing was asked
        host_.Input().Clear();
        EXPECT_TRUE(Plan().empty());
        EXPECT_FALSE(host_.Prompts().empty());
    }
}

TEST_F(Titles, NoteAndTitleOnTheSheet) {
    g_MainFbpf.m_fBaseElev = -2.5F;
    Push(12000, 2000, 0);
    XTUMIG(100.0F, 20.0F, 0);
    Push(12000, 0, 0);
    XJZBG(100.0F, 20.0F);
    // Three entities for the title (text, underline, scale) and two for the note (label, number).
    EXPECT_EQ(Plan().size(), 5U);
    EXPECT_TRUE(fs::exists(ExportPng("note-and-title")));
}

} // namespace
