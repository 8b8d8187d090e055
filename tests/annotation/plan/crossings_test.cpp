// The additional stirrups where beams cross: the ends of a continuous beam, the check of a node
// (which beams join, which cross, what the design is asked), the marks and callout drawn, and a
// rerun that keeps what the user moved.
//
// The plan: axis A along x over nodes 1 (0, 0), 2 (6000, 0), 3 (12000, 0); axis 1 along y over
// nodes 4 (6000, -6000), 2, 5 (6000, 6000). Section 1 is 500 x 1200 with a flange of 1800,
// section 2 400 x 1000 with 1500, section 3 400 x 1400. Worked example at node 2, the beam
// along +x, a crossing of section 2, d 10, t 50, c 4: b' = 1500, hc = 1000, so the design is
// asked over each side's zone v = 400 + 1200 - 1000 = 600 (the crossing's web width and the
// difference of the heights, 3 b + 2 h1 over both sides with the crossing's own width, as the
// elevation dimensions it); A = 6000 - 1500 / 2 = 5250 and the lines lie at
// 5250, 5200, 5150 (n = min(4, 2) + 1 = 3) across the web (+-250); the tick runs from 5150 by
// 1500 at 135 degrees to (5150 - 1060.66, 1060.66). At the inner support the other side mirrors
// them at 6750, 6800, 6850 and the tick turns to 225 degrees, to (4089.34, -1060.66).
#include "annotation/plan/crossings.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "design/results/records.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "plugin/startup.h"
#include "zqmain/records.h"

#include "annotationtest.h"
#include "cadhost/headless.h"
#include "hostguard.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using annotation::StirrupAnswer;
using annotation::StirrupCode;
using annotation::SupportCheck;
using design::At;

// A foundation beam of the model description: section, nodes, key.
struct Beam {
    int section, i, j, key, offset = 0;
};

// The design's answers by analysis element, and every question asked.
class TableQuery final : public annotation::StirrupQuery {
public:
    std::map<int, StirrupAnswer> answers;
    mutable std::vector<std::tuple<int, float, int, int>> asked;

    StirrupAnswer Ask(int element, float width, int node, int position) const override {
        asked.emplace_back(element, width, node, position);
        const auto it = answers.find(element);
        return it != answers.end() ? it->second : StirrupAnswer{};
    }
};

// The drawn entities of one code: lines and texts.
struct Drawn {
    std::vector<std::vector<float>> lines;
    std::vector<const cadhost::Entity*> texts;
};

class Crossings : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        savedDrawTp_ = NEF_DRAWTP;
        NEF_DRAWTP = 1;
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        std::memset(IBEMPLAN, 0, sizeof IBEMPLAN);
        CBZEDIT = annotation::LayoutRecord{};
        CFBCTRL.IG1_ = 1;
        host_.NewDrawing();
        host_.OpenDrawing(1, "Fbpf.T", 6, 6);
        int current = 1;
        host_.SetCurrentDrawing(current);
        query_.answers = {{1, {10, 50, 4}}, {2, {10, 50, 4}}};
    }
    void TearDown() override {
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        std::memset(IBEMPLAN, 0, sizeof IBEMPLAN);
        CBZEDIT = annotation::LayoutRecord{};
        model::ClearModel();
        NEF_DRAWTP = savedDrawTp_;
        StoreTest::TearDown();
    }

    // Loads the plan of the header with these beams and columns; an analysis element per beam.
    void Load(const std::vector<Beam>& beams, const std::vector<int>& columns = {}) {
        nlohmann::json fbeams = nlohmann::json::array(), cols = nlohmann::json::array();
        for (const Beam& b : beams)
            fbeams.push_back({{"section", b.section},
                              {"i", b.i},
                              {"j", b.j},
                              {"axis", b.key},
                              {"extra", b.offset}});
        for (const int node : columns)
            cols.push_back({{"node", node}, {"type", 1}, {"name", "KZ1"}});
        const auto section = [](int b, int h, int bf) {
            return nlohmann::json{{"b", b},         {"h", h},         {"bottomWidth", bf},
                                  {"flange1", 300}, {"flange2", 200}, {"bottom", -2.5},
                                  {"value7", 0},    {"name", "JL"}};
        };
        const nlohmann::json plan = {
            {"header", "CROSSINGS"},
            {"nodes", {{0, 0}, {6000, 0}, {12000, 0}, {6000, -6000}, {6000, 6000}}},
            {"axes",
             {{{"name", "A"}, {"nodes", {1, 2, 3}}}, {{"name", "1"}, {"nodes", {4, 2, 5}}}}},
            {"columnTypes", {{{"b", 500}, {"h", 500}}}},
            {"columns", cols},
            {"fbeamSections",
             {section(500, 1200, 1800), section(400, 1000, 1500), section(400, 1400, 1500)}},
            {"fbeams", fbeams}};
        model::ClearModel();
        fixtures::WriteModel(plan, ".");
        INITIAL_CFG();
        CFBCTRL.NB_ = static_cast<int>(beams.size());
        for (int e = 1; e <= CFBCTRL.NB_; ++e) {
            const Beam& b = beams[static_cast<std::size_t>(e - 1)];
            At(IBEMPLAN, e, 2) = b.i;
            At(IBEMPLAN, e, 3) = b.j;
            At(IBEMPLAN, e, 5) = b.key;
        }
    }
    // Axis A as beam 1 of two spans (elements 1 and 2), axis 1 crossing it at node 2 with
    // elements 3 and 4 of the section.
    void LoadCross(int crossingSection = 2, const std::vector<int>& columns = {}) {
        Load({{1, 1, 2, 1}, {1, 2, 3, 1}, {crossingSection, 4, 2, 2}, {crossingSection, 2, 5, 2}},
             columns);
    }
    void Check(const SupportCheck& c) const { annotation::CheckSupport(c, query_); }
    static SupportCheck AtEnd(int element, int node, int position, int span = 1) {
        return {element, 0, node, position, 0, 0, 0, 0, 1, span};
    }
    static SupportCheck Inner(int before, int after, int node, int span = 1) {
        return {before, after, node, 0, 0, 0, 0, 0, 1, span};
    }

    Drawn DrawnOf(int code) const {
        Drawn out;
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || d.Attr(e).tag != code)
                continue;
            if (cadhost::IsTextKind(e.kind)) {
                out.texts.push_back(&e);
            } else {
                const auto v = d.Values(e);
                out.lines.emplace_back(v.begin(), v.end());
            }
        }
        return out;
    }
    int CodedCount(int low, int high) const {
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        int n = 0;
        for (std::size_t i = 0; i < d.Size(); ++i)
            n += !d.At(i).IsErased() && d.Attr(d.At(i)).tag >= low && d.Attr(d.At(i)).tag <= high;
        return n;
    }
    std::string TextOf(const cadhost::Entity& e) const {
        return std::string(host_.FindDrawing(1)->Text(e));
    }
    std::vector<float> ValuesOf(const cadhost::Entity& e) const {
        const auto v = host_.FindDrawing(1)->Values(e);
        return {v.begin(), v.end()};
    }
    std::string LayerOf(const cadhost::Entity& e) const {
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        return d.LayerName(d.Attr(e).layer);
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
    TableQuery query_;
    int savedDrawTp_ = 0;
};

// The x of each stirrup line (drawn across the beam along y), in drawing order.
std::vector<float> StirrupXs(const Drawn& d) {
    std::vector<float> xs;
    for (const auto& l : d.lines)
        if (std::abs(l[0] - l[2]) < 0.01F && std::abs(l[1] - l[3]) > 1.0F)
            xs.push_back(l[0]);
    return xs;
}

::testing::AssertionResult Near(const std::vector<float>& got, const std::vector<float>& expected) {
    bool same = got.size() == expected.size();
    for (std::size_t k = 0; same && k < got.size(); ++k)
        same = std::abs(got[k] - expected[k]) < 0.05F;
    if (same)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (float v : got)
        failure << v << " ";
    return failure << "not as expected";
}

::testing::AssertionResult LineNear(const std::vector<float>& got, std::vector<float> expected) {
    for (std::size_t k = 0; k < 4; ++k)
        if (got.size() < 4 || std::abs(got[k] - expected[k]) > 0.05F)
            return ::testing::AssertionFailure()
                   << "line " << (got.size() < 4 ? 0.0F : got[0]) << " " << got[1] << " " << got[2]
                   << " " << got[3] << " not " << expected[0] << " " << expected[1] << " "
                   << expected[2] << " " << expected[3];
    return ::testing::AssertionSuccess();
}

const std::string kGrade1 = "\x82";

TEST_F(Crossings, WorkedExampleAtTheEndAndAtTheInnerSupport) {
    LoadCross();
    struct Case {
        const char* what;
        SupportCheck check;
        int kind;
        std::vector<float> xs;
        std::vector<float> connector, tick;
        std::string text;
    };
    const Case cases[] = {
        {"end node of the beam",
         AtEnd(1, 2, 2),
         8,
         {5250, 5200, 5150},
         {5250, 0, 5150, 0},
         {5150, 0, 4089.34F, 1060.66F},
         "4" + kGrade1 + "10"},
        {"inner support",
         Inner(1, 2, 2),
         9,
         {5250, 5200, 5150, 6750, 6800, 6850},
         {6850, 0, 5150, 0},
         {5150, 0, 4089.34F, -1060.66F},
         "8" + kGrade1 + "10"},
    };
    for (const Case& c : cases) {
        Check(c.check);
        const int code = StirrupCode(1, 1, c.kind);
        const Drawn d = DrawnOf(code);
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Near(StirrupXs(d), c.xs));
        // Each stirrup line across the whole web, on either side drawn from its own left.
        for (const auto& l : d.lines) {
            if (std::abs(l[0] - l[2]) < 0.01F && l[1] != l[3]) {
                EXPECT_TRUE(Near({std::min(l[1], l[3]), std::max(l[1], l[3])}, {-250, 250}));
            }
        }
        ASSERT_EQ(d.lines.size(), c.xs.size() + 2);
        EXPECT_TRUE(LineNear(d.lines[c.xs.size()], c.connector));
        EXPECT_TRUE(LineNear(d.lines[c.xs.size() + 1], c.tick));
        ASSERT_EQ(d.texts.size(), 1U);
        EXPECT_EQ(TextOf(*d.texts[0]), c.text);
        EXPECT_EQ(TextOf(*d.texts[0]).size(), c.text.size());
        const auto v = ValuesOf(*d.texts[0]);
        EXPECT_NEAR(v[0], c.tick[2], 0.05F);
        EXPECT_NEAR(v[1], c.tick[3], 0.05F);
        EXPECT_NEAR(v[4], 0.0F, 0.01F); // upright
        EXPECT_EQ(LayerOf(*d.texts[0]), "基础梁附加箍筋标注");
    }
    // The design is asked over 600 mm for the beam's analysis element (position 2), and at the
    // inner support for both (position 0).
    using Q = std::tuple<int, float, int, int>;
    EXPECT_EQ(query_.asked,
              (std::vector<Q>{{1, 600.0F, 2, 2}, {1, 600.0F, 2, 0}, {2, 600.0F, 2, 0}}));
}

TEST_F(Crossings, PensLayersAndTextSize) {
    LoadCross();
    Check(AtEnd(1, 2, 2));
    const cadhost::CDrawing& d = *host_.FindDrawing(1);
    std::vector<std::tuple<std::string, int, int, int>> pens;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const auto& a = d.Attr(d.At(i));
        if (!cadhost::IsTextKind(d.At(i).kind))
            pens.emplace_back(d.LayerName(a.layer), a.lineType, a.width, a.colour);
    }
    using P = std::tuple<std::string, int, int, int>;
    const P stirrup{"基础梁附加箍筋", 0, 2, 12}, thin{"基础梁附加箍筋", 0, 1, 15};
    EXPECT_EQ(pens, (std::vector<P>{stirrup, stirrup, stirrup, thin, thin}));
    // No size in CBZEDIT: 200 x 250; with one, that size.
    const auto size = [&] {
        const auto v = ValuesOf(*DrawnOf(StirrupCode(1, 1, 8)).texts[0]);
        return std::vector<float>{v[2], v[3]};
    };
    EXPECT_EQ(size(), (std::vector<float>{200.0F, 250.0F}));
    DEL_LK_GJ_NEF(0, StirrupCode(1, 1, 8), StirrupCode(1, 1, 8), 0);
    CBZEDIT.TextWidth = 300.0F;
    CBZEDIT.TextHeight = 360.0F;
    Check(AtEnd(1, 2, 2));
    EXPECT_EQ(size(), (std::vector<float>{300.0F, 360.0F}));
}

TEST_F(Crossings, GradeSymbolOfTheStirrupSteel) {
    LoadCross();
    const std::pair<int, std::string> cases[] = {
        {1, "\x82"}, {2, "\x83"}, {3, "\x84"}, {0, "\x84"}, {7, "\x84"}};
    for (const auto& [grade, symbol] : cases) {
        CFBCTRL.IG1_ = grade;
        Check(AtEnd(1, 2, 2));
        const Drawn d = DrawnOf(StirrupCode(1, 1, 8));
        ASSERT_EQ(d.texts.size(), 1U) << grade;
        EXPECT_EQ(TextOf(*d.texts[0]), "4" + symbol + "10") << grade;
    }
}

TEST_F(Crossings, NothingWhereNoLowerBeamCrossesWithoutAColumn) {
    struct Case {
        const char* what;
        std::vector<Beam> beams;
        std::vector<int> columns;
        SupportCheck check;
    };
    const Case cases[] = {
        {"higher crossing",
         {{1, 1, 2, 1}, {1, 2, 3, 1}, {3, 4, 2, 2}, {3, 2, 5, 2}},
         {},
         AtEnd(1, 2, 2)},
        {"higher crossing, inner support",
         {{1, 1, 2, 1}, {1, 2, 3, 1}, {3, 4, 2, 2}, {3, 2, 5, 2}},
         {},
         Inner(1, 2, 2)},
        {"column on the node",
         {{1, 1, 2, 1}, {1, 2, 3, 1}, {2, 4, 2, 2}, {2, 2, 5, 2}},
         {2},
         AtEnd(1, 2, 2)},
        {"collinear element of equal key and height at an end",
         {{1, 1, 2, 1}, {1, 2, 3, 1}},
         {},
         AtEnd(1, 2, 2)},
        {"nothing joins", {{1, 1, 2, 1}}, {}, AtEnd(1, 2, 2)},
        {"the next span is not a crossing at an inner support",
         {{1, 1, 2, 1}, {1, 2, 3, 1}},
         {},
         Inner(1, 2, 2)},
    };
    for (const Case& c : cases) {
        Load(c.beams, c.columns);
        Check(c.check);
        EXPECT_EQ(CodedCount(300000000, 399999999), 0) << c.what;
    }
    // A lower collinear element on the same key is a crossing of the beam end.
    Load({{1, 1, 2, 1}, {2, 2, 3, 1}});
    Check(AtEnd(1, 2, 2));
    EXPECT_TRUE(Near(StirrupXs(DrawnOf(StirrupCode(1, 1, 8))), {5250, 5200, 5150}));
}

TEST_F(Crossings, TheDesignDecidesAndTheLargerDiameterGivesCountAndSpacing) {
    LoadCross();
    struct Case {
        const char* what;
        std::map<int, StirrupAnswer> answers;
        SupportCheck check;
        std::vector<float> xs;
        std::string text;
    };
    const Case cases[] = {
        {"diameter 0 at an end", {{1, {0, 50, 4}}}, AtEnd(1, 2, 2), {}, ""},
        {"diameter 0 on one side", {{1, {10, 50, 4}}, {2, {0, 50, 4}}}, Inner(1, 2, 2), {}, ""},
        // The second element's 12 at 100, twice 2: lines at 750 + 0, 100, 200 on each side.
        {"larger diameter after the support",
         {{1, {10, 50, 4}}, {2, {12, 100, 2}}},
         Inner(1, 2, 2),
         {5250, 5150, 5050, 6750, 6850, 6950},
         "4" + kGrade1 + "12"},
        {"larger diameter before the support",
         {{1, {12, 100, 2}}, {2, {10, 50, 4}}},
         Inner(1, 2, 2),
         {5250, 5150, 5050, 6750, 6850, 6950},
         "4" + kGrade1 + "12"},
        {"one stirrup: two lines",
         {{1, {10, 50, 1}}},
         AtEnd(1, 2, 2),
         {5250, 5200},
         "1" + kGrade1 + "10"},
        {"the caller's values",
         {{1, {10, 50, 4}}},
         {1, 0, 2, 2, 1, 16, 6, 80, 1, 1},
         {5250, 5170, 5090},
         "6" + kGrade1 + "16"},
    };
    for (const Case& c : cases) {
        DEL_LK_GJ_NEF(0, 300000000, 399999999, 0);
        query_.answers = c.answers;
        Check(c.check);
        const Drawn d = DrawnOf(StirrupCode(1, 1, c.check.position == 0 ? 9 : 8));
        EXPECT_TRUE(Near(StirrupXs(d), c.xs)) << c.what;
        EXPECT_EQ(d.texts.empty() ? "" : TextOf(*d.texts[0]), c.text) << c.what;
    }
}

// Where no bar of the table holds what a leg of the additional stirrups needs, the engineer is
// told at which support and how much; the callout keeps the stirrups' diameter. At an inner
// support either element's want is told, whichever element's diameter holds.
TEST_F(Crossings, AnAreaNoBarHoldsIsToldNotDrawnAsEnough) {
    LoadCross();
    struct Case {
        const char* what;
        std::map<int, StirrupAnswer> answers;
        SupportCheck check;
        std::string told; // "" for nothing
    };
    const Case cases[] = {
        {"held", {{1, {10, 50, 4}}, {2, {10, 50, 4}}}, Inner(1, 2, 2), ""},
        {"at the end",
         {{1, {10, 50, 4, 8.1F}}},
         AtEnd(1, 2, 2),
         "连续梁1第1跨右端附加箍筋每肢需8.10cm2"},
        {"inner, the element not governing",
         {{1, {12, 50, 4}}, {2, {10, 50, 4, 9.25F}}},
         Inner(1, 2, 2, 3),
         "连续梁1第3跨右支座附加箍筋每肢需9.25cm2"},
    };
    for (const Case& c : cases) {
        DEL_LK_GJ_NEF(0, 300000000, 399999999, 0);
        host_.ClearMessages();
        query_.answers = c.answers;
        Check(c.check);
        std::string told;
        for (const cadhost::HostMessage& m : host_.Messages())
            if (m.text.find("附加箍筋") != std::string::npos)
                told += m.text;
        if (c.told.empty())
            EXPECT_EQ(told, "") << c.what;
        else
            EXPECT_NE(told.find(c.told), std::string::npos) << c.what << ": " << told;
        // Drawn all the same, with the stirrups' diameter of the answer that governs.
        const Drawn d = DrawnOf(StirrupCode(1, c.check.span, c.check.position == 0 ? 9 : 8));
        ASSERT_EQ(d.texts.size(), 1U) << c.what;
    }
}

// The joint point: the crossing's offset square to its direction from node i to node j (the
// side the plan draws it on), then the beam's offset square to its own.
TEST_F(Crossings, JointPointFollowsTheOffsets) {
    struct Case {
        const char* what;
        std::vector<Beam> beams;
        std::vector<float> xs;
        float web; // y of the web's middle
    };
    const Case cases[] = {
        // Left of +y is -x: the crossing's line at x = 5900.
        {"crossing ending at the joint", {{1, 1, 2, 1}, {2, 4, 2, 2, 100}}, {5150, 5100, 5050}, 0},
        {"the same crossing drawn from the joint",
         {{1, 1, 2, 1}, {2, 2, 4, 2, -100}},
         {5150, 5100, 5050},
         0},
        {"crossing starting at the joint",
         {{1, 1, 2, 1}, {2, 2, 5, 2, 100}},
         {5150, 5100, 5050},
         0},
        // The beam 80 left of +x: its web at y = 80.
        {"beam offset", {{1, 1, 2, 1, 80}, {2, 2, 5, 2}}, {5250, 5200, 5150}, 80},
    };
    for (const Case& c : cases) {
        Load(c.beams);
        Check(AtEnd(1, 2, 2));
        const Drawn d = DrawnOf(StirrupCode(1, 1, 8));
        EXPECT_TRUE(Near(StirrupXs(d), c.xs)) << c.what;
        ASSERT_FALSE(d.lines.empty()) << c.what;
        EXPECT_NEAR(d.lines[0][1], c.web - 250.0F, 0.05F) << c.what;
        EXPECT_NEAR(d.lines[0][3], c.web + 250.0F, 0.05F) << c.what;
        DEL_LK_GJ_NEF(0, 300000000, 399999999, 0);
    }
}

TEST_F(Crossings, ARerunReplacesTheGroupAndKeepsAMovedCallout) {
    LoadCross();
    const int code = StirrupCode(1, 1, 9);
    Check(Inner(1, 2, 2));
    Check(Inner(1, 2, 2));
    Drawn d = DrawnOf(code);
    EXPECT_EQ(d.lines.size(), 8U);
    ASSERT_EQ(d.texts.size(), 1U);
    // The user moves the callout: it stays there, at its size, through the next run.
    DEL_LK_GJ_NEF9(0, code, code, nullptr);
    const std::string moved = "8" + kGrade1 + "10";
    DRAWZF3(4, moved.data(), 3000.0F, 2000.0F, 150.0F, 180.0F, 2, 3, 0.0F, 1, 1, 9, nullptr, 0, 4);
    Check(Inner(1, 2, 2));
    d = DrawnOf(code);
    EXPECT_EQ(d.lines.size(), 8U);
    ASSERT_EQ(d.texts.size(), 1U);
    const auto v = ValuesOf(*d.texts[0]);
    EXPECT_EQ((std::vector<float>{v[0], v[1], v[2], v[3]}),
              (std::vector<float>{3000.0F, 2000.0F, 150.0F, 180.0F}));
    // Other groups are left alone; a node that needs nothing any more loses its group.
    Check(AtEnd(1, 2, 2));
    CPROJECT.columns[CPROJECT.columnCount][0] = 2;
    ++CPROJECT.columnCount;
    Check(Inner(1, 2, 2));
    EXPECT_EQ(CodedCount(code, code), 0);
    EXPECT_EQ(DrawnOf(StirrupCode(1, 1, 8)).lines.size(), 5U);
}

// The callout leaves a place where a text of the plan stands: to the other side of the beam,
// then on a tick half as long again, then square to the beam, its tick running through no text;
// where every place is taken it keeps its own. The end of the
// worked example: the tick leaves (5150, 0) at 135 degrees, 1500 long, the callout standing on
// its end (turned upright), hanging from it on the other side.
TEST_F(Crossings, CalloutLeavesAPlaceTakenByAPlanText) {
    struct Case {
        const char* what;
        std::vector<std::array<float, 2>> taken; // plan texts "XX" centred there
        float blockerWidth;
        std::vector<float> tick;
        int vAlign;
    };
    const float r = 1500.0F * 0.70711F, r15 = 1.5F * r;
    constexpr int kBlocker = 1000; // a plan text's code
    const Case cases[] = {
        {"nothing in the way", {}, 200.0F, {5150, 0, 5150 - r, r}, 1},
        {"its place taken: the other side", {{5150 - r, r}}, 200.0F, {5150, 0, 5150 - r, -r}, 3},
        // A tick half as long again would run through the text on its own side.
        {"both sides taken: a tick square to the beam",
         {{5150 - r, r}, {5150 - r, -r}},
         200.0F,
         {5150, 0, 5150, r},
         1},
        {"both sides taken, clear of the tick's line: a longer tick",
         {{5150 - r + 250.0F, r + 150.0F}, {5150 - r + 250.0F, -r - 150.0F}},
         200.0F,
         {5150, 0, 5150 - r15, r15},
         1},
        {"everything taken: its own place", {{5150 - r, 0}}, 20000.0F, {5150, 0, 5150 - r, r}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadCross();
        // The last case's callout and texts go: a callout on the drawing keeps its place.
        DEL_LK_GJ_NEF(0, StirrupCode(1, 1, 8), StirrupCode(1, 1, 8), 0);
        DEL_LK_GJ_NEF(0, kBlocker, kBlocker, 0);
        for (const auto& [x, y] : c.taken) {
            cfgSetPen(10, 1, 1, 7, kBlocker);
            cfgDrawText(2, "XX", 2, x, y, c.blockerWidth, 250.0F, 2, 2, 0.0F);
        }
        Check(AtEnd(1, 2, 2));
        const Drawn d = DrawnOf(StirrupCode(1, 1, 8));
        ASSERT_EQ(d.lines.size(), 5U);
        EXPECT_TRUE(LineNear(d.lines[4], c.tick));
        ASSERT_EQ(d.texts.size(), 1U);
        const auto v = ValuesOf(*d.texts[0]);
        EXPECT_NEAR(v[0], c.tick[2], 0.05F);
        EXPECT_NEAR(v[1], c.tick[3], 0.05F);
        EXPECT_EQ(d.texts[0]->i1, c.vAlign);
    }
}

TEST_F(Crossings, CalloutsStandUpright) {
    struct Case {
        const char* what;
        float lambda;
        bool inner;
        float angle;
        int vAlign;
    };
    constexpr float kPi = 3.1416F;
    const Case cases[] = {
        {"start of a beam along +x", 0.0F, false, 0.0F, 3},
        {"end of a beam along +x", kPi, false, 0.0F, 1},
        {"start of a beam along +y", kPi / 2, false, 90.0F, 3},
        {"end of a beam along +y", 3 * kPi / 2, false, 90.0F, 1},
        {"inner support of a beam along +x", kPi, true, 0.0F, 3},
        {"inner support seen from the other side", 0.0F, true, 0.0F, 1},
        {"end of a beam along 30 degrees", kPi + kPi / 6, false, 30.0F, 1},
    };
    for (const Case& c : cases) {
        const annotation::StirrupMarks m =
            annotation::LayOutMarks(0.0F, 0.0F, c.lambda, 250.0F, 750.0F, 50.0F, 4, c.inner);
        EXPECT_NEAR(m.textAngle, c.angle, 0.01F) << c.what;
        EXPECT_EQ(m.vAlign, c.vAlign) << c.what;
    }
}

// Beam 1 runs along axis A over nodes 1, 2, 3 as elements 1 (1 -> 2) and 2 (3 -> 2, drawn the
// other way).
TEST_F(Crossings, EndsOfAContinuousBeam) {
    Load({{1, 1, 2, 1}, {1, 3, 2, 1}});
    struct Span {
        int first, last, start, end;
    };
    struct Case {
        const char* what;
        std::vector<Span> spans;
        std::vector<int> expected; // start element, start node, end element, end node
        int endsAtNode2;           // ICHECKJD
    };
    const Case cases[] = {
        {"one span of one element", {{1, 1, 1, 2}}, {1, 1, 1, 2}, 1},
        {"one span of one element drawn backwards", {{2, 2, 3, 2}}, {2, 3, 2, 2}, 1},
        {"one span of two elements", {{1, 2, 1, 3}}, {1, 1, 2, 3}, 0},
        {"two spans", {{1, 1, 1, 2}, {2, 2, 2, 3}}, {1, 1, 2, 3}, 2},
        {"a ring", {{1, 1, 1, 2}, {2, 2, 2, 1}}, {0, 0, 0, 0}, 2},
        {"no spans", {}, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        CCFBSPAN.NCFB = 1;
        At(CCFBSPAN.NCFBSPAN, 1) = static_cast<int>(c.spans.size());
        for (int s = 1; s <= static_cast<int>(c.spans.size()); ++s) {
            const Span& p = c.spans[static_cast<std::size_t>(s - 1)];
            At(CCFBSPAN.ICFBSPAN, 1, 1, s) = p.first;
            At(CCFBSPAN.ICFBSPAN, 2, 1, s) = p.last;
            At(CCFBSPAN.ICFBSPAN, 10, 1, s) = p.start;
            At(CCFBSPAN.ICFBSPAN, 11, 1, s) = p.end;
        }
        std::vector<int> got(4, -1);
        GETFBBAGINEND(1, got[0], got[1], got[2], got[3]);
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(ICHECKJD(1, 2), c.endsAtNode2) << c.what;
        EXPECT_EQ(ICHECKJD(2, 2), 0) << c.what; // beam 2 is not there
    }
}

TEST_F(Crossings, ColumnsAndAnalysisElements) {
    Load({{1, 1, 2, 1}, {1, 2, 3, 1}, {2, 4, 2, 2}}, {1, 3});
    for (const auto& [node, found] : {std::pair{1, 1}, {2, 0}, {3, 1}, {0, 0}}) {
        int got = -1;
        CHECKJDZZ(node, got);
        EXPECT_EQ(got, found) << node;
    }
    // Analysis element 2 holds plan elements 1 and 2 (nodes 1 to 3 on axis A), element 3 plan
    // element 3.
    CFBCTRL.NB_ = 3;
    At(IBEMPLAN, 1, 2) = 1; // a first element on axis 1 that holds nothing: node 1 is not on it
    At(IBEMPLAN, 1, 3) = 2;
    At(IBEMPLAN, 1, 5) = 2;
    At(IBEMPLAN, 2, 2) = 1;
    At(IBEMPLAN, 2, 3) = 3;
    At(IBEMPLAN, 2, 5) = 1;
    At(IBEMPLAN, 3, 2) = 4;
    At(IBEMPLAN, 3, 3) = 2;
    At(IBEMPLAN, 3, 5) = 2;
    for (const auto& [element, analysis] : {std::pair{1, 2}, {2, 2}, {3, 3}, {4, 0}, {0, 0}}) {
        int got = -1;
        GETKUBBYZQ(element, got);
        EXPECT_EQ(got, analysis) << element;
    }
    CFBCTRL.NB_ = 1;
    int got = -1;
    GETKUBBYZQ(1, got);
    EXPECT_EQ(got, 0); // beyond NB_
}

TEST_F(Crossings, BadInputDrawsNothingAndDoesNotFail) {
    LoadCross();
    const SupportCheck cases[] = {
        AtEnd(0, 2, 2), AtEnd(99, 2, 2), AtEnd(1, 0, 2),  AtEnd(1, 9999, 2),
        AtEnd(1, 3, 2), Inner(1, 99, 2), Inner(1, 2, -5), AtEnd(3, 99999, 1),
    };
    for (const SupportCheck& c : cases)
        Check(c);
    EXPECT_EQ(CodedCount(300000000, 399999999), 0);
    // An analysis count beyond the records' room, and no design at all.
    CFBCTRL.NB_ = 1000000;
    annotation::CheckSupport(AtEnd(1, 2, 2), annotation::DesignStirrups());
    CFBCTRL.NB_ = 0;
    CHECKFUJIAGUJIN(1, 0, 2, 2, 0, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(CodedCount(300000000, 399999999), 0);
    int a = -1, b = -1, c = -1, d = -1;
    GETFBBAGINEND(100000, a, b, c, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(ICHECKJD(-1, 2), 0);
}

TEST_F(Crossings, ZeroLengthElementsDoNotFail) {
    // Element 2 starts and ends on node 2; element 3 crosses there.
    Load({{1, 1, 2, 1}, {2, 2, 2, 1}, {2, 2, 5, 2}, {1, 2, 2, 2}});
    for (const SupportCheck& c : {AtEnd(1, 2, 2), AtEnd(2, 2, 2), Inner(2, 1, 2), AtEnd(4, 2, 1)})
        Check(c);
    for (const auto& l : DrawnOf(StirrupCode(1, 1, 8)).lines)
        for (float v : l)
            EXPECT_TRUE(std::isfinite(v));
}

} // namespace

namespace {

// DRAWZF2 writes with the in-situ code 200000000 + 100000 beam + 10 span + kind on the layer
// "基础梁附加箍筋". The in-situ bar text of span 2 of beam 3 kind 7 is drawn first with the same
// code on the in-situ layer: a replace must leave it where it is and take over only its own
// text, which the user moved.
TEST_F(Crossings, InSituCodedTextKeepsItsPlaceAndLeavesTheBarText) {
    const int code = 200000000 + 100000 * 3 + 10 * 2 + 7;
    ASSERT_EQ(annotation::InSituCode(3, 2, 7), code);
    const std::string bar = "4B22";
    int pen[5] = {};
    GETLAYERBYNAME("基础梁水平原位标注", 18, pen);
    cfgSetPen(pen[0], pen[1], pen[2], pen[3], code);
    cfgDrawText(4, bar.data(), 4, 100.0F, 100.0F, 150.0F, 180.0F, 2, 2, 0.0F);

    const std::string text = "2x3A12";
    const auto draw = [&](int replace) {
        DRAWZF2(6, text.data(), 500.0F, 600.0F, 200.0F, 250.0F, 2, 1, 0.0F, 3, 2, 7, nullptr,
                replace, 6);
    };
    // The text on its own layer; the bar text of the code stays.
    draw(1);
    Drawn d = DrawnOf(code);
    ASSERT_EQ(d.texts.size(), 2U);
    const auto ownText = [&]() -> const cadhost::Entity* {
        for (const cadhost::Entity* e : DrawnOf(code).texts)
            if (TextOf(*e) == text)
                return e;
        return nullptr;
    };
    ASSERT_NE(ownText(), nullptr);
    EXPECT_EQ(LayerOf(*ownText()), "基础梁附加箍筋");
    // Moved by the user to (900, 1000) and drawn narrower: a replace keeps both.
    cadhost::CDrawing& drawing = *host_.FindDrawing(1);
    for (std::size_t i = 0; i < drawing.Size(); ++i)
        if (&drawing.At(i) == ownText())
            cadhost::MoveEntity(drawing, i, 400.0, 400.0);
    draw(1);
    d = DrawnOf(code);
    ASSERT_EQ(d.texts.size(), 2U);
    for (const cadhost::Entity* e : d.texts) {
        const auto v = ValuesOf(*e);
        const bool own = TextOf(*e) == text;
        EXPECT_EQ((std::vector<float>{v[0], v[1]}),
                  (own ? std::vector<float>{900.0F, 1000.0F} : std::vector<float>{100.0F, 100.0F}))
            << TextOf(*e);
    }
    // Without replace a second text of the code is added at the point given.
    draw(0);
    EXPECT_EQ(DrawnOf(code).texts.size(), 3U);
}

} // namespace
