// The frame command "014": the papers [TAB] gives and refuses, the frame drawn as the sheet frame
// on the plan's frame layer at the plan's scale with its title blocks, the legend choice, a scale
// that is no positive number, and every way the placement ends leaving no outline behind. The
// older rubber-band placement: its corners and the ways it ends, also when the host never ends
// the point request.
#include "plan/entries.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "cadhost/hosthelpers.h"
#include "detail/sheet/frame.h"
#include "host/constants.h"
#include "hostguard.h"
#include "model/file/records.h"
#include "tempfolder.h"

#include "zqmain/functions.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using cadhost::EntityKind;
using cadhost::InputEvent;

constexpr int kFrameLayer = 531; // "基础图框"
constexpr int kTitleBlock = 998;
constexpr int kCountersignBlock = 997;
constexpr float kA1Step = 105.125F; // (806 + 35) / 8

// An entity in world coordinates: its kind, block number, pen and points; a block insert's
// points are its insertion point, then its x and y scale and its rotation.
struct World {
    EntityKind kind{};
    int block = 0;
    int layer = 0, lineType = 0, width = 0, colour = 0;
    std::vector<double> v;
};

World ToWorld(const cadhost::CDrawing& d, const cadhost::Entity& e) {
    const auto v = d.Values(e);
    const cadhost::Ucs& u = d.UcsOf(e);
    const cadhost::EntityAttr& a = d.Attr(e);
    World w{e.kind, e.kind == EntityKind::SYMBOL ? e.i0 : 0, a.layer, a.lineType, a.width, a.colour,
            {}};
    if (e.kind == EntityKind::SYMBOL) {
        double x = 0.0, y = 0.0;
        u.ToWorld(v[3], v[4], x, y);
        w.v = {x, y, v[6] * u.v[3], v[7] * u.v[4], v[11] + u.RotationDeg()};
        return w;
    }
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        double x = 0.0, y = 0.0;
        u.ToWorld(v[i], v[i + 1], x, y);
        w.v.push_back(x);
        w.v.push_back(y);
    }
    return w;
}

std::vector<World> LiveWorld(const cadhost::CDrawing& d) {
    std::vector<World> out;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        if (!d.At(i).IsErased())
            out.push_back(ToWorld(d, d.At(i)));
    }
    return out;
}

// Every outline drawn in temporary drawing, erased ones too, in drawing order.
std::vector<std::vector<float>> OutlinesDrawn(const cadhost::CDrawing& temp) {
    std::vector<std::vector<float>> out;
    for (std::size_t i = 0; i < temp.Size(); ++i) {
        const auto v = temp.Values(temp.At(i));
        if (temp.At(i).kind == EntityKind::POLYLINE)
            out.emplace_back(v.begin(), v.end());
    }
    return out;
}

void ExpectPoints(const std::vector<double>& got, const std::vector<double>& want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol) << "value " << i;
}

class DrawFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {CPAPERPARA, CPROJECT.sheet};
        Reset();
    }
    // Paper A2 lengthened by an eighth at 1:1, and an empty drawing.
    void Reset() {
        CPAPERPARA = {2.0F, 1.0F, 20.0F};
        CPROJECT.sheet = {};
        CPROJECT.sheet.widthFactor = 0.125F;
        host_.Input().Clear();
        host_.FindDrawing(1)->Clear();
        host_.ClearMessages();
        log_.Clear();
    }
    void TearDown() override {
        CPAPERPARA = saved_.first;
        CPROJECT.sheet = saved_.second;
    }

    void Run(const std::vector<InputEvent>& input) {
        for (const InputEvent& e : input)
            host_.Input().Push(e);
        DRAW_FRAME();
    }
    const cadhost::CDrawing& Plan() const { return *host_.FindDrawing(1); }
    std::size_t LiveTemporary() const { return host_.Temporary().LiveCount(); }
    bool Shown(cadhost::MessageKind kind, const std::string& part) const {
        return std::any_of(host_.Messages().begin(), host_.Messages().end(), [&](const auto& m) {
            return m.kind == kind && m.text.find(part) != std::string::npos;
        });
    }
    // Width and height of the last outline placed: the distances of its second corner (to the
    // right of the point) and its fourth (above it) as their positions were asked for.
    std::pair<float, float> LastOutline() const {
        const std::vector<std::string> calls = log_.CallsOf("PolarPoint");
        EXPECT_GE(calls.size(), 4U);
        if (calls.size() < 4)
            return {};
        auto distance = [](const std::string& call) {
            std::size_t at = call.find('(');
            for (int comma = 0; comma < 3; ++comma)
                at = call.find(", ", at) + 2;
            return std::stof(call.substr(at));
        };
        return {distance(calls[calls.size() - 3]), distance(calls[calls.size() - 1])};
    }
    // The frame's border, the first polyline drawn: its lower-left corner, width and height.
    std::vector<double> Border() const {
        for (const World& w : LiveWorld(Plan())) {
            if (w.kind == EntityKind::POLYLINE)
                return {w.v[0], w.v[1], w.v[4] - w.v[0], w.v[5] - w.v[1]};
        }
        return {};
    }

    std::pair<zqmain::PaperRecord, model::SheetSize> saved_;
    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost useHost_{&log_};
};

// ---- Papers

TEST_F(DrawFrameTest, TabChangesThePaperOfTheFrameAndItsRecords) {
    const InputEvent tab = InputEvent::Key("TAB"), esc = InputEvent::Esc(),
                     enter = InputEvent::Key("ENTER");
    const auto typed = [](std::vector<float> v) { return InputEvent::Numbers(std::move(v)); };
    struct Case {
        const char* what;
        std::vector<InputEvent> answers; // between the TAB and the point
        std::array<float, 3> frame;      // width, height, margin
        std::array<float, 3> records;    // paper number, width and height factor afterwards
        const char* refused;             // the paper number refused with a message, or null
    } const cases[] = {
        {"A3 widened by half", {typed({3, 0.5F, 0})}, {585, 287, 5}, {3, 0.5F, 0}, nullptr},
        // The fraction of the paper number is not used for the size.
        {"A1.25", {typed({1.25F, 0, 0})}, {806, 574, 10}, {1.25F, 0, 0}, nullptr},
        // Factors not strictly between 0 and 1 are used and stored as 0.
        {"factors 1, -0.25", {typed({2, 1, -0.25F})}, {559, 400, 10}, {2, 0, 0}, nullptr},
        {"A5", {typed({5.5F, 0, 0.25F})}, {200, 178.75F, 5}, {5.5F, 0, 0.25F}, nullptr},
        {"paper 7", {typed({7, 0.5F, 0.5F})}, {806, 574, 10}, {2, 0.125F, 0}, "7"},
        {"paper 6", {typed({6, 0, 0})}, {806, 574, 10}, {2, 0.125F, 0}, "6"},
        {"paper -0.5", {typed({-0.5F, 0, 0})}, {806, 574, 10}, {2, 0.125F, 0}, "-0.5"},
        {"Esc in the request", {esc}, {806, 574, 10}, {2, 0.125F, 0}, nullptr},
        {"Enter asks again", {enter, typed({3, 0, 0})}, {390, 287, 5}, {3, 0, 0}, nullptr},
        // Numbers not typed keep the current paper's.
        {"only A4", {typed({4})}, {287 * 1.125F, 200, 5}, {4, 0.125F, 0}, nullptr},
        {"TAB again", {typed({3, 0, 0}), tab, typed({0})}, {1154, 821, 10}, {0, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        std::vector<InputEvent> input = {InputEvent::Choice(1), tab};
        input.insert(input.end(), c.answers.begin(), c.answers.end());
        input.push_back(InputEvent::Point(1000, 2000));
        Run(input);
        EXPECT_TRUE(host_.Input().Empty());
        // The outline placed and the frame drawn have the paper's size.
        const auto [width, height, margin] = c.frame;
        EXPECT_EQ(LastOutline(), std::make_pair(width, height));
        ExpectPoints(Border(), {1000, 2000, width, height}, 1e-3);
        const std::vector<World> drawn = LiveWorld(Plan());
        ASSERT_GE(drawn.size(), 2U);
        ExpectPoints({drawn[1].v[0], drawn[1].v[1]}, {1000 - 25, 2000 - margin}, 1e-3);
        EXPECT_EQ((std::array<float, 3>{CPAPERPARA.paperNumber, CPROJECT.sheet.widthFactor,
                                        CPROJECT.sheet.heightFactor}),
                  c.records);
        // The lengthening step stays the A1 frame's.
        EXPECT_EQ(CPROJECT.sheet.lengtheningStep, kA1Step);
        // A refused paper is named in the message.
        const std::string refusal = " 不在 0 到 5 之间, 图纸规格不变";
        EXPECT_EQ(Shown(cadhost::MessageKind::PROMPT,
                        c.refused != nullptr ? "图纸号 " + (c.refused + refusal) : refusal),
                  c.refused != nullptr);
    }
}

// ---- The frame drawn

TEST_F(DrawFrameTest, PlacedFrameIsTheSheetFrameOnThePlansFrameLayer) {
    Run({InputEvent::Choice(1), InputEvent::Point(1000, 2000)});
    // What the sheet frame draws at that corner for A1 (806 x 574, margin 10, binding margin
    // 25, landscape, with the title blocks), only on the plan's frame layer.
    std::vector<World> want;
    {
        cadhost::CHeadlessHost reference;
        const ScopedHost useReference(&reference);
        DRAWPAPERFRAME(1000.0F, 2000.0F, 806.0F, 574.0F, 10.0F, 25.0F, 0, 1);
        want = LiveWorld(*reference.FindDrawing(1));
    }
    const std::vector<World> got = LiveWorld(Plan());
    ASSERT_EQ(got.size(), want.size());
    ASSERT_EQ(got.size(), 8U); // border, sheet edge, four centring marks, two blocks
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].block, want[i].block);
        EXPECT_EQ(got[i].layer, kFrameLayer);
        EXPECT_EQ(std::vector<int>({got[i].lineType, got[i].width, got[i].colour}),
                  std::vector<int>({want[i].lineType, want[i].width, want[i].colour}));
        ExpectPoints(got[i].v, want[i].v, 1e-3);
    }
    ExpectPoints(got[0].v, {1000, 2000, 1806, 2000, 1806, 2574, 1000, 2574, 1000, 2000}, 0);
    EXPECT_EQ(got[6].block, kTitleBlock);
    EXPECT_EQ(got[7].block, kCountersignBlock);

    // The user was asked for the choice and the placement, on a view zoomed out from the
    // drawing's extents; the layer list was refreshed.
    EXPECT_TRUE(Shown(cadhost::MessageKind::MENU, "选择图框或图例 1.绘制图框 2.绘制图例"));
    EXPECT_TRUE(Shown(cadhost::MessageKind::PROMPT, "本图名称:"));
    EXPECT_TRUE(Shown(cadhost::MessageKind::PROMPT, "请移动光标确定图框位置"));
    EXPECT_EQ(host_.ZoomCount(), 1);
    EXPECT_TRUE(log_.Called("CmdZoomOut2x"));
    EXPECT_EQ(CPROJECT.sheet.lengtheningStep, kA1Step);
    EXPECT_EQ(LiveTemporary(), 0U);
    EXPECT_FALSE(host_.HasUserCs());
}

TEST_F(DrawFrameTest, FrameAndOutlineAreDrawnAtThePlanScale) {
    struct Case {
        float scale;
    } const cases[] = {{1.0F}, {100.0F}, {50.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Reset();
        CPAPERPARA.planScale = c.scale;
        Run({InputEvent::Choice(1), InputEvent::Key("TAB"), InputEvent::Numbers({3, 0, 0}),
             InputEvent::Point(1000, 2000)});
        const double s = c.scale;
        // A3: 390 x 287, margin 5.
        EXPECT_EQ(LastOutline(), std::make_pair(390.0F * c.scale, 287.0F * c.scale));
        const std::vector<World> got = LiveWorld(Plan());
        ASSERT_EQ(got.size(), 8U);
        ExpectPoints(got[0].v,
                     {1000, 2000, 1000 + 390 * s, 2000, 1000 + 390 * s, 2000 + 287 * s, 1000,
                      2000 + 287 * s, 1000, 2000},
                     1e-6 * s);
        ExpectPoints(got[1].v,
                     {1000 - 25 * s, 2000 - 5 * s, 1000 + 395 * s, 2000 - 5 * s, 1000 + 395 * s,
                      2000 + 292 * s, 1000 - 25 * s, 2000 + 292 * s, 1000 - 25 * s, 2000 - 5 * s},
                     1e-6 * s);
        // The blocks at the same scale, the title block's lower-right corner on the border's,
        // the countersign block's upper-right corner on the border's upper-left.
        float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
        host_.GetSymbolExtent(kTitleBlock, x1, y1, z1, x2, y2, z2);
        ASSERT_GT(x2 - x1, 0.0F);
        EXPECT_EQ(got[6].block, kTitleBlock);
        ExpectPoints({got[6].v[0] + x2 * s, got[6].v[1] + y1 * s, got[6].v[2], got[6].v[3]},
                     {1000 + 390 * s, 2000, s, s}, 1e-3 * s);
        host_.GetSymbolExtent(kCountersignBlock, x1, y1, z1, x2, y2, z2);
        EXPECT_EQ(got[7].block, kCountersignBlock);
        ExpectPoints({got[7].v[0] + x2 * s, got[7].v[1] + y2 * s, got[7].v[2], got[7].v[3]},
                     {1000, 2000 + 287 * s, s, s}, 1e-3 * s);
        EXPECT_FALSE(host_.HasUserCs());
    }
}

// ---- The other choices and refusals

TEST_F(DrawFrameTest, NothingIsPlacedWithoutTheFrameChoiceOrAUsableScale) {
    struct Case {
        const char* what;
        std::vector<InputEvent> input;
        float scale;
        const char* message;
        bool planElsewhere = false; // the plan open as drawing 5, drawing 1 current
    } const cases[] = {
        {"no choice taken", {InputEvent::Esc()}, 1, nullptr},
        {"the legend", {InputEvent::Choice(2)}, 1, nullptr},
        {"a scale of 0", {InputEvent::Choice(1)}, 0, "绘图比例 1:0 无效"},
        {"a negative scale", {InputEvent::Choice(1)}, -100, "绘图比例 1:-100 无效"},
        {"no number", {InputEvent::Choice(1)}, NAN, "无效, 不能绘制图框"},
        // A detail sheet (drawn at 1:1) current: a frame sized by the plan's 1:100 is refused.
        {"a drawing other than the plan",
         {InputEvent::Choice(1)},
         100,
         "当前图不是基础平面图 Fbpf.T, 不能绘制图框",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder folder(TempFolder::Cwd::ENTER); // whatever the legend writes
        Reset();
        zqmain::ResetDrawings();
        if (c.planElsewhere) {
            zqmain::NoteDrawingOpened(5, "Fbpf.T");
            zqmain::NoteDrawingOpened(1, "施工图/detail.T");
            zqmain::NoteCurrentDrawing(1);
        }
        CPAPERPARA.planScale = c.scale;
        std::vector<InputEvent> input = c.input;
        input.push_back(InputEvent::Point(1000, 2000));
        Run(input);
        // No placement was asked for, so the point stays unanswered, and nothing was drawn.
        EXPECT_FALSE(log_.Called("GetPoint"));
        EXPECT_EQ(host_.Input().Size(), 1U);
        EXPECT_EQ(Plan().LiveCount(), 0U);
        EXPECT_EQ(CPROJECT.sheet.lengtheningStep, kA1Step);
        if (c.message != nullptr) {
            EXPECT_TRUE(Shown(cadhost::MessageKind::PROMPT, c.message));
        }
    }
    zqmain::ResetDrawings();
}

// ---- Every way out leaves no outline

TEST_F(DrawFrameTest, NoOutlineIsLeftWhicheverWayThePlacementEnds) {
    const InputEvent frame = InputEvent::Choice(1), tab = InputEvent::Key("TAB"),
                     esc = InputEvent::Esc();
    const auto at = [](float x, float y, int status) { return InputEvent::Point(x, y, status); };
    std::vector<InputEvent> endless = {frame, tab};
    endless.insert(endless.end(), host::kMaxAnswers, InputEvent::Key("ENTER"));
    struct Case {
        const char* what;
        std::vector<InputEvent> input;
        bool drawn;
        const char* prompt; // part of a prompt shown, or null
    } const cases[] = {
        {"Esc at once", {frame, esc}, false, nullptr},
        {"Esc after cursor moves", {frame, at(5, 5, -1), at(9, 9, 5), esc}, false, nullptr},
        {"a point given with Esc", {frame, InputEvent::Point(5, 5, 0, true)}, false, nullptr},
        {"TAB, then Esc twice", {frame, tab, esc, esc}, false, nullptr},
        {"placed after cursor moves", {frame, at(5, 5, -1), at(9, 9, 0)}, true, nullptr},
        {"placed after TAB", {frame, tab, InputEvent::Numbers({3}), at(9, 9, 0)}, true, nullptr},
        {"a host that asks the paper again and again", endless, false, "输入次数过多"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Run(c.input);
        EXPECT_EQ(LiveTemporary(), 0U);
        EXPECT_FALSE(host_.IsXor());
        EXPECT_EQ(Plan().LiveCount(), c.drawn ? 8U : 0U);
        EXPECT_EQ(CPROJECT.sheet.lengtheningStep, kA1Step);
        if (c.prompt != nullptr) {
            EXPECT_TRUE(Shown(cadhost::MessageKind::PROMPT, c.prompt));
        }
    }
}

// ---- JHJUXG_OLD

class OldPlacement : public ::testing::Test {
protected:
    // Places a rectangle with the older routine from the answers; the status and point.
    std::pair<int, std::pair<float, float>> Place(const std::vector<InputEvent>& input, float w,
                                                  float h, float angle, int hCode, int vCode) {
        host_.ClearTemporary();
        for (const InputEvent& e : input)
            host_.Input().Push(e);
        float x = -1.0F, y = -1.0F;
        int status = -5;
        JHJUXG_OLD(x, y, w, h, angle, hCode, vCode, status);
        EXPECT_TRUE(host_.Input().Empty());
        // The outline is gone, and so is temporary drawing.
        EXPECT_EQ(host_.Temporary().LiveCount(), 0U);
        EXPECT_FALSE(host_.IsXor());
        EXPECT_EQ(host_.FindDrawing(1)->LiveCount(), 0U);
        return {status, {x, y}};
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

// The corners come from the same computation as the newer placement's (its anchor codes are
// tested with it); the older one takes pi/2 as 1.5708.
TEST_F(OldPlacement, CornersOfTheMiddleOfTheBaseLineAndOfATurnedRectangle) {
    struct Case {
        float x, y, angle;
        int hCode;
        std::vector<float> corners; // x, y of the five points
    } const cases[] = {
        {50, 20, 0, 2, {0, 20, 100, 20, 100, 30, 0, 30, 0, 20}},
        // Turned by 90 degrees: up by the width, left by the height.
        {0, 0, host::kPi / 2, 3, {0, 0, 0, 100, -10, 100, -10, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hCode);
        EXPECT_EQ(Place({InputEvent::Point(c.x, c.y, 0)}, 100, 10, c.angle, c.hCode, 1).first, 0);
        const auto drawn = OutlinesDrawn(host_.Temporary());
        ASSERT_FALSE(drawn.empty());
        ASSERT_EQ(drawn[0].size(), c.corners.size());
        for (std::size_t i = 0; i < c.corners.size(); ++i)
            EXPECT_NEAR(drawn[0][i], c.corners[i], 0.01F) << "value " << i;
    }
}

TEST_F(OldPlacement, EndsOnAPointOrEscOnlyAndRedrawsOnlyWhenMoved) {
    const auto at = [](float x, float y, int status) { return InputEvent::Point(x, y, status); };
    const InputEvent esc = InputEvent::Esc(), tab = InputEvent::Key("TAB");
    struct Case {
        const char* what;
        std::vector<InputEvent> input;
        int status;
        float x, y;
        std::size_t outlinesDrawn; // drawings of an outline, erasing ones included
    } const cases[] = {
        {"placed at once", {at(30, 40, 0)}, 0, 30, 40, 2},
        {"placed after moves", {at(1, 1, 2), at(2, 2, 5), at(30, 40, 0)}, 0, 30, 40, 6},
        {"reports at the same place", {at(1, 1, 2), at(1, 1, 2), at(1, 1, 0)}, 0, 1, 1, 2},
        {"TAB goes on", {at(1, 1, 2), tab, at(7, 8, 0)}, 0, 7, 8, 4},
        {"Esc after moves", {at(1, 1, 2), esc}, 1, 1, 1, 2},
        {"Esc at once", {esc}, 1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [status, point] = Place(c.input, 100, 10, 0, 3, 1);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(point, std::make_pair(c.x, c.y));
        EXPECT_EQ(OutlinesDrawn(host_.Temporary()).size(), c.outlinesDrawn);
    }
}

// A host whose cursor moves for ever: it answers the pick settings' mode, keeps every outline
// drawn in temporary drawing that has not been drawn a second time, and notes the prompts.
class EndlessCursorHost final : public cadhost::CHostHelpers {
public:
    using Outline = std::array<float, 10>;
    static constexpr int kMode = 7;
    void GetPickSettings(int& mode, float& distance) override {
        mode = kMode;
        distance = 1.0F;
    }
    void GetPoint(const int& mode, const float&, const float&, float& x, float& y,
                  int& status) override {
        modeSeen = modeSeen && mode == kMode;
        x = static_cast<float>(++reports % 50);
        y = 0.0F;
        status = 5;
    }
    void DrawPolyline(const int& n, const float* x, const float* y) override {
        Outline o{};
        if (n != 5)
            return;
        std::copy(x, x + 5, o.begin());
        std::copy(y, y + 5, o.begin() + 5);
        const auto same = std::find(shown.begin(), shown.end(), o);
        if (xorMode == 0 || same == shown.end())
            shown.push_back(o);
        else
            shown.erase(same);
    }
    void SetXorMode(int& flag) override { xorMode = flag; }
    void ShowPrompt(const char* text, int textLen) override {
        prompts.emplace_back(text, static_cast<std::size_t>(textLen));
    }

    int reports = 0;
    bool modeSeen = true;
    std::vector<Outline> shown;
    std::vector<std::string> prompts;
    int xorMode = 0;
};

TEST(OldPlacementBound, AHostThatNeverEndsTheRequestIsStoppedWithoutAnOutlineLeft) {
    EndlessCursorHost endless;
    const ScopedHost useEndless(&endless);
    float x = 0.0F, y = 0.0F;
    int status = -5;
    JHJUXG_OLD(x, y, 100.0F, 10.0F, 0.0F, 3, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_GT(endless.reports, 1000);
    EXPECT_TRUE(endless.modeSeen); // every request took the pick settings' mode
    EXPECT_TRUE(endless.shown.empty());
    EXPECT_EQ(endless.xorMode, 0);
    EXPECT_EQ(endless.prompts, std::vector<std::string>{"光标移动次数过多, 放弃定位"});
}

} // namespace
