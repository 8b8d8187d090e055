// Haunch marks from a haunch file: the corner a point falls in (ranges across 0, the nearer node,
// a point on a node), the basic dimensions and their 10 mm threshold, the chain along a slope,
// the straight pieces, and files that are short, absent or hold faulty records.
#include "plan/dims/haunches.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/textboxes.h"
#include "cadhost/geometry.h"
#include "host/cfg.h"
#include "rt/text.h"

#include "dimtest.h"
#include "drawkit/dimvars.h"
#include "drawkit/textextent.h"
#include "resultsfixture.h"
#include "tempfolder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace dimtest;
using plan::HaunchRecord;

constexpr float kHaunchPi = 3.1415927F;

std::string Bytes(const std::vector<HaunchRecord>& records) {
    std::string out;
    for (const HaunchRecord& r : records) {
        char b[plan::kHaunchRecordBytes];
        const std::int32_t words[] = {r.node, r.e1, r.a1, r.e2, r.a2, r.k};
        std::memcpy(b, words, sizeof words);
        std::memcpy(b + 24, r.x, sizeof r.x);
        std::memcpy(b + 48, r.y, sizeof r.y);
        out.append(b, sizeof b);
    }
    return out;
}

HaunchRecord Haunch(int node, int a1, int a2, std::vector<std::pair<float, float>> pts) {
    HaunchRecord r{node, 1, a1, 2, a2, static_cast<int>(pts.size()), {}, {}};
    for (std::size_t i = 0; i < pts.size(); ++i) {
        r.x[i] = pts[i].first;
        r.y[i] = pts[i].second;
    }
    return r;
}

class HaunchTest : public DimTest {
protected:
    void SetUp() override {
        DimTest::SetUp();
        // Node 1 at the origin, node 2 at (800, 0); member 1 along +x, member 2 along +y.
        ModelNode(1, 0, 0);
        ModelNode(2, 800, 0);
        CFBCTRL.NJJ_ = 2;
        CFBCTRL.NB_ = 2;
        design::At(CFBSPAN.IBEM1, 1, 1) = 0;
        design::At(CFBSPAN.IBEM1, 2, 1) = 900;
    }
    void TearDown() override {
        CFBCTRL.NJJ_ = 0;
        CFBCTRL.NB_ = 0;
        DimTest::TearDown();
    }
    static void ModelNode(int n, int x, int y) {
        design::At(CFBSPAN.JXY, n, 1) = x;
        design::At(CFBSPAN.JXY, n, 2) = y;
    }
    // The haunch file's bytes in the current folder, then the command on the points.
    void Run(const std::string& bytes, const std::vector<std::pair<float, float>>& points) {
        folder_.Write("F27.EFB", bytes);
        for (const auto& [x, y] : points)
            Point(x, y);
        Key("DEL");
        BZJYC(100.0F);
    }
    bool Said(const std::string& part) const {
        for (const std::string& p : host_.Prompts())
            if (p.find(part) != std::string::npos)
                return true;
        return false;
    }
    int Messages() const {
        int n = 0;
        for (const std::string& p : host_.Prompts())
            n += p.find("F27.EFB") != std::string::npos ? 1 : 0;
        return n;
    }

    TempFolder folder_{TempFolder::Cwd::ENTER};
};

// ---- Which record a point finds

struct MatchCase {
    const char* what;
    int a1, a2;
    float degrees; // direction of the point seen from node 1, 500 mm away
    bool found;
};

TEST_F(HaunchTest, PointDirectionMatchesTheCornerRange) {
    const MatchCase cases[] = {
        {"range across 0: 10 degrees", 3150, 450, 10.0F, true},
        {"range across 0: 330 degrees", 3150, 450, 330.0F, true},
        {"range across 0: 180 degrees", 3150, 450, 180.0F, false},
        {"ordinary range: its start", 0, 900, 0.0F, true},
        {"ordinary range: its end", 0, 900, 90.0F, true},
        {"ordinary range: beyond", 0, 900, 91.0F, false},
    };
    for (const MatchCase& c : cases) {
        const std::vector<HaunchRecord> records{Haunch(1, c.a1, c.a2, {{0, 0}, {0, 0}})};
        const float a = c.degrees * kHaunchPi / 180.0F;
        const int r = plan::FindHaunch(records, 500.0F * std::cos(a), 500.0F * std::sin(a));
        EXPECT_EQ(r, c.found ? 0 : -1) << c.what;
    }
}

TEST_F(HaunchTest, NodesAreScannedInOrderWithinReach) {
    // Both records hold the point's direction; node 1 lies 400 away, node 2 400 away too.
    const std::vector<HaunchRecord> both{Haunch(2, 900, 2700, {{0, 0}, {0, 0}}),
                                         Haunch(1, 0, 900, {{0, 0}, {0, 0}})};
    EXPECT_EQ(plan::FindHaunch(both, 400.0F, 100.0F), 1) << "the lower node first";
    // 1200 in x is out of reach of node 1: node 2's record is found.
    const std::vector<HaunchRecord> far{Haunch(1, 3000, 900, {{0, 0}, {0, 0}}),
                                        Haunch(2, 0, 3599, {{0, 0}, {0, 0}})};
    EXPECT_EQ(plan::FindHaunch(far, 1200.0F, 10.0F), 1);
    EXPECT_EQ(plan::FindHaunch(far, 1199.0F, 10.0F), 0);
    // On node 1 there is no direction: only node 2 is asked.
    EXPECT_EQ(plan::FindHaunch(far, 0.2F, -0.3F), 1);
    const std::vector<HaunchRecord> onlyOne{Haunch(1, 0, 3599, {{0, 0}, {0, 0}})};
    EXPECT_EQ(plan::FindHaunch(onlyOne, 0.0F, 0.0F), -1);
}

// ---- What is drawn

struct DrawCase {
    const char* what;
    int a1, a2;
    std::vector<std::pair<float, float>> outline;
    std::vector<std::string> texts;
};

TEST_F(HaunchTest, DimensionsOfTheOutline) {
    const DrawCase cases[] = {
        // V1 300 from the line of member 1 through V2; V3 300 from member 2's line through V2.
        {"three points: the basic pair",
         0,
         900,
         {{1500, 100}, {400, 400}, {100, 1500}},
         {"300", "300"}},
        {"7 mm rounds to 10, which is not above 10",
         0,
         900,
         {{1500, 393}, {400, 400}, {393, 1500}},
         {}},
        {"six points: the basic pair only",
         0,
         900,
         {{1500, 100}, {400, 400}, {300, 300}, {300, 300}, {400, 400}, {100, 1500}},
         {"300", "300"}},
        // A 45-degree slope from (1000, 300) to (300, 1000): from its middle 490 and the foot of
        // V1 on the slope 140 further, each way.
        {"four points, corner of 90 degrees: the chain along the slope",
         0,
         900,
         {{1000, 100}, {1000, 300}, {300, 1000}, {100, 1000}},
         {"200", "200", "140", "490", "490", "140"}},
        // Corner of 270 degrees, V2-V3 along member 1: the piece of member 1 only.
        {"four points, wide corner, piece along member 1",
         0,
         2700,
         {{1500, 100}, {1200, 400}, {600, 400}, {400, 1500}},
         {"300", "200", "300", "600"}},
        {"four points, wide corner, sloped piece: both pieces",
         0,
         2700,
         {{1500, 100}, {1200, 400}, {600, 700}, {400, 1500}},
         {"300", "200", "300", "670", "800", "670"}},
    };
    for (const DrawCase& c : cases) {
        host_.FindDrawing(1)->Clear();
        Run(Bytes({Haunch(1, c.a1, c.a2, c.outline)}), {{500, 400}});
        EXPECT_EQ(Texts(), c.texts) << c.what;
        EXPECT_EQ(CDIMVARS.IDIMLAYER, 120) << c.what;
    }
}

// The plan draws the beams' faces only: the haunch's outline, from its first point to its last,
// is drawn on the foundation beams' layer (111) before its dimensions.
TEST_F(HaunchTest, TheOutlineIsDrawnOnTheBeamsLayer) {
    const std::vector<std::vector<std::pair<float, float>>> outlines = {
        {{1500, 100}, {400, 400}, {100, 1500}},
        {{1000, 100}, {1000, 300}, {300, 1000}, {100, 1000}},
    };
    for (const auto& outline : outlines) {
        host_.FindDrawing(1)->Clear();
        Run(Bytes({Haunch(1, 0, 900, outline)}), {{500, 400}});
        std::vector<std::array<float, 4>> lines;
        for (const Ent& e : All(EntityKind::LINE))
            if (e.pen.layer == 111)
                lines.push_back({e.v[0], e.v[1], e.v[2], e.v[3]});
        std::vector<std::array<float, 4>> expected;
        for (std::size_t i = 0; i + 1 < outline.size(); ++i)
            expected.push_back(
                {outline[i].first, outline[i].second, outline[i + 1].first, outline[i + 1].second});
        EXPECT_EQ(lines, expected) << outline.size() << " points";
    }
}

// The lines the host draws for a dimension entity: its dimension line, its extension lines from
// their record (length past the measured point's side, overshoot past the dimension line; an
// overshoot of -1 draws none) and the ticks across its ends at 45 degrees.
std::vector<annotation::Segment> DimensionLines(const Ent& d) {
    const cadhost::DimensionFrame f = cadhost::DimensionGeometry(d.v, d.i0);
    std::vector<annotation::Segment> out{{static_cast<float>(f.d1x), static_cast<float>(f.d1y),
                                          static_cast<float>(f.d2x), static_cast<float>(f.d2y)}};
    const auto extension = [&out](float px, float py, double dx, double dy, float len, float over) {
        const double l = std::hypot(px - dx, py - dy);
        if (over == -1.0F || l <= 0.0)
            return;
        const double tx = (px - dx) / l, ty = (py - dy) / l;
        out.push_back({static_cast<float>(dx + tx * std::fabs(len)),
                       static_cast<float>(dy + ty * std::fabs(len)),
                       static_cast<float>(dx - tx * over), static_cast<float>(dy - ty * over)});
    };
    extension(d.v[0], d.v[1], f.d1x, f.d1y, d.v[8], d.v[9]);
    extension(d.v[2], d.v[3], f.d2x, f.d2y, d.v[11], d.v[12]);
    const double len = std::hypot(f.d2x - f.d1x, f.d2y - f.d1y);
    const double half = std::fabs(d.v[6]);
    if (len > 0.0 && half > 0.0) {
        const double ux = (f.d2x - f.d1x) / len, uy = (f.d2y - f.d1y) / len;
        const double dx = half * (ux - uy), dy = half * (uy + ux);
        for (const auto& [x, y] : {std::pair{f.d1x, f.d1y}, std::pair{f.d2x, f.d2y}})
            out.push_back({static_cast<float>(x - dx), static_cast<float>(y - dy),
                           static_cast<float>(x + dx), static_cast<float>(y + dy)});
    }
    return out;
}

// The haunch kinds of the demo's corners at a node at the origin, the beams 400 wide (their faces
// 200 off the axes drawn from the corner outwards, as the plan draws them): each dimension
// measures between points on what is drawn (the outline's corners, the bends' feet on the faces,
// the foot of a corner beyond the slope's end on the line drawn from it as its extension line),
// the numbers are the haunch's (checked by hand against the outline), and the numbers of the
// pieces along the outline stand clear of the faces and the outline, of each other and of every
// other dimension's lines (the numbers as long as the one text measure gives, the extension
// lines with their overshoot, the ticks, and the extension lines drawn as lines of their own
// from a corner's foot).
TEST_F(HaunchTest, EveryDimensionMeasuresWhatIsDrawn) {
    const DrawCase cases[] = {
        // V1 200 below V2, V4 200 left of V3; the slope V2-V3 566 long: 280 from its middle to
        // each end, and V1's foot on its line (900, 300) 141 past V2.
        {"four points, corner slope",
         0,
         900,
         {{800, 200}, {800, 400}, {400, 800}, {200, 800}},
         {"200", "200", "140", "280", "280", "140"}},
        // V2 200 off the face y = 200 and 200 along it from V1; V2-V3 447 long; the same on the
        // other beam.
        {"five points, first quadrant",
         0,
         900,
         {{1200, 200}, {1000, 400}, {600, 600}, {400, 1000}, {200, 1200}},
         {"200", "200", "200", "450", "200", "450"}},
        {"five points, third quadrant",
         1800,
         2700,
         {{-1200, -200}, {-1000, -400}, {-600, -600}, {-400, -1000}, {-200, -1200}},
         {"200", "200", "200", "450", "200", "450"}},
    };
    for (const DrawCase& c : cases) {
        host_.FindDrawing(1)->Clear();
        // The corner's quadrant: the signs of its outline's coordinates.
        const float fx = c.outline[0].first < 0.0F ? -1.0F : 1.0F;
        const float fy = c.outline[0].second < 0.0F ? -1.0F : 1.0F;
        cfgSetPen(111, 1, 1, 11, 0);
        cfgDrawLine(200.0F * fx, 200.0F * fy, 3000.0F * fx, 200.0F * fy);
        cfgDrawLine(200.0F * fx, 200.0F * fy, 200.0F * fx, 3000.0F * fy);
        const float px = 500.0F * fx, py = 500.0F * fy;
        Run(Bytes({Haunch(1, c.a1, c.a2, c.outline)}), {{px, py}});
        EXPECT_EQ(Texts(), c.texts) << c.what;
        std::vector<annotation::Segment> drawn;
        for (const Ent& e : All(EntityKind::LINE))
            drawn.push_back({e.v[0], e.v[1], e.v[2], e.v[3]});
        const auto onDrawn = [&drawn](float x, float y) {
            return std::any_of(drawn.begin(), drawn.end(), [x, y](const annotation::Segment& l) {
                const float dx = l.x2 - l.x1, dy = l.y2 - l.y1;
                const float t = std::clamp(
                    ((x - l.x1) * dx + (y - l.y1) * dy) / (dx * dx + dy * dy), 0.0F, 1.0F);
                return std::hypot(l.x1 + t * dx - x, l.y1 + t * dy - y) < 1.0F;
            });
        };
        for (const Dim& d : Dims()) {
            EXPECT_TRUE(onDrawn(d.x1, d.y1))
                << c.what << " " << d.text << " at " << d.x1 << "," << d.y1;
            EXPECT_TRUE(onDrawn(d.x2, d.y2))
                << c.what << " " << d.text << " at " << d.x2 << "," << d.y2;
        }
        // Every number, across the beams and along the outline, as long as the one text measure
        // gives, is struck by no line of another layer: no face, no outline (an across-beam
        // number longer than the room between a face and the bend stands clear of both).
        const auto dims = All(EntityKind::DIMENSION);
        std::vector<annotation::TextBox> numbers;
        for (std::size_t i = 0; i < dims.size(); ++i) {
            const Ent& d = dims[i];
            const cadhost::DimensionFrame f = cadhost::DimensionGeometry(d.v, d.i0);
            const std::string number(rt::Trimmed(d.text));
            const annotation::TextBox box = annotation::TextBoxAt(
                static_cast<float>(f.tx), static_cast<float>(f.ty), static_cast<float>(f.angleDeg),
                2, 1, drawkit::TextExtent(number, d.v[4]), d.v[5], 0.0F);
            // Over no number before it.
            for (std::size_t j = 0; j < numbers.size(); ++j)
                EXPECT_FALSE(annotation::Overlap(box, numbers[j]))
                    << c.what << " " << number << " (" << i << ") over the number (" << j << ")";
            numbers.push_back(box);
            for (const Ent& l : All(EntityKind::LINE)) {
                if (l.pen.layer == d.pen.layer)
                    continue;
                EXPECT_FALSE(annotation::StrikesText(box, {l.v[0], l.v[1], l.v[2], l.v[3]}))
                    << c.what << " " << number << " (" << i << ") struck by " << l.v[0] << ","
                    << l.v[1] << " - " << l.v[2] << "," << l.v[3];
            }
            // Nor by another dimension's lines.
            // A line of its own from one of this dimension's points is its extension line.
            const auto ownFoot = [&d](const Ent& l) {
                return (l.v[0] == d.v[0] && l.v[1] == d.v[1]) ||
                       (l.v[0] == d.v[2] && l.v[1] == d.v[3]);
            };
            std::vector<annotation::Segment> others;
            for (std::size_t j = 0; j < dims.size(); ++j)
                if (j != i)
                    for (const annotation::Segment& l : DimensionLines(dims[j]))
                        others.push_back(l);
            for (const Ent& l : All(EntityKind::LINE))
                if (l.pen.layer == d.pen.layer && !ownFoot(l))
                    others.push_back({l.v[0], l.v[1], l.v[2], l.v[3]});
            for (const annotation::Segment& l : others)
                EXPECT_FALSE(annotation::StrikesText(box, l))
                    << c.what << " " << number << " (" << i << ") struck by the dimension line "
                    << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
        }
    }
}

TEST_F(HaunchTest, BasicDimensionRunsAcrossTheBeamOnTheCornersSide) {
    Run(Bytes({Haunch(1, 0, 900, {{1500, 100}, {400, 400}, {100, 1500}})}), {{500, 400}});
    const auto d = Dims();
    ASSERT_EQ(d.size(), 2U);
    // From the inner point's foot (400, 100) on the face through the outer point up to the inner
    // point (400, 400).
    EXPECT_NEAR(d[0].x1, 400.0F, 0.01F);
    EXPECT_NEAR(d[0].y1, 100.0F, 0.01F);
    EXPECT_FLOAT_EQ(d[0].x2, 400.0F);
    EXPECT_FLOAT_EQ(d[0].y2, 400.0F);
    // a1 = 0 is not in (0, 1800]: side -1, offset -2.5 n with the extension 2.5 n.
    EXPECT_FLOAT_EQ(d[0].position, 500.0F);
    // a2 = 900 is: side +1. From the foot (100, 400) along 0 degrees to the inner point.
    EXPECT_NEAR(d[1].x1, 100.0F, 0.01F);
    EXPECT_NEAR(d[1].x2, 400.0F, 0.01F);
    EXPECT_FLOAT_EQ(d[1].position, -500.0F);
}

// The dimensions stand at the haunch; an in-situ text of the plan under them gives way along
// its beam or out from it, one clear of them stays, and one with no clear place within reach
// stays too. The four-point haunch at node 1: its slope's chain runs 300 outside the slope from
// (1000, 300) to (300, 1000).
TEST_F(HaunchTest, InSituTextsUnderTheDimensionsGiveWay) {
    const int code = annotation::InSituCode(1, 1, 1);
    struct Case {
        const char* what;
        float x, y;   // the text's start, a 300-high "4C25+2C22" along member 1
        bool blocked; // a plan text over everything round the corner
        bool moves;
    } cases[] = {
        {"under the slope's chain", 700.0F, 900.0F, false, true},
        {"clear of the dimensions", 3000.0F, 3000.0F, false, false},
        {"no clear place within reach", 700.0F, 900.0F, true, false},
    };
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        if (c.blocked) {
            cfgSetPen(10, 1, 1, 7, 0);
            cfgDrawText(1, "M", 1, -12000.0F, 12000.0F, 24000.0F, 24000.0F, 3, 3, 0.0F);
        }
        cfgSetPen(10, 1, 1, 7, code);
        cfgDrawText(9, "4C25+2C22", 9, c.x, c.y, 220.0F, 300.0F, 3, 1, 0.0F);
        Run(Bytes({Haunch(1, 0, 900, {{1000, 100}, {1000, 300}, {300, 1000}, {100, 1000}})}),
            {{500, 400}});
        ASSERT_EQ(Dims().size(), 6U) << c.what;
        std::vector<Ent> texts;
        for (const Ent& e : All(EntityKind::TEXT))
            if (e.pen.tag == code)
                texts.push_back(e);
        ASSERT_EQ(texts.size(), 1U) << c.what;
        const Ent& t = texts[0];
        EXPECT_EQ(t.v[0] != c.x || t.v[1] != c.y, c.moves) << c.what;
        if (!c.moves)
            continue;
        // Clear of every dimension's lines and number where it went.
        const annotation::TextBox box =
            annotation::TextBoxOf(t.text, t.v[0], t.v[1], t.v[4], t.i0, t.i1, t.v[2], t.v[3]);
        for (const Ent& d : All(EntityKind::DIMENSION)) {
            const cadhost::DimensionFrame f = cadhost::DimensionGeometry(d.v, d.i0);
            const auto p = [](double a) { return static_cast<float>(a); };
            for (const annotation::Segment& l :
                 {annotation::Segment{p(f.d1x), p(f.d1y), p(f.d2x), p(f.d2y)},
                  annotation::Segment{d.v[0], d.v[1], p(f.d1x), p(f.d1y)},
                  annotation::Segment{d.v[2], d.v[3], p(f.d2x), p(f.d2y)}})
                EXPECT_FALSE(annotation::StrikesText(box, l)) << c.what << " " << d.text;
            const std::string number(rt::Trimmed(d.text));
            EXPECT_FALSE(annotation::Overlap(
                box,
                annotation::TextBoxAt(p(f.tx), p(f.ty), p(f.angleDeg), 2, 1,
                                      static_cast<float>(number.size()) * d.v[4], d.v[5], 0.0F)))
                << c.what << " under " << number;
        }
    }
}

TEST_F(HaunchTest, OnePickDrawsOneHaunchAndMissesDrawNothing) {
    const auto h = Haunch(1, 0, 900, {{1500, 100}, {400, 400}, {100, 1500}});
    Run(Bytes({h, h}), {{500, 400}, {-500, -400}, {5000, 5000}, {500, 400}});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"300", "300", "300", "300"}));
    EXPECT_EQ(Prompted("请用光标选择需要标注加腋处的位置(按DEL退出)\\"), 5);
}

// A key other than Del gives no point: the command asks again without searching, so the haunch
// drawn before is not drawn a second time.
TEST_F(HaunchTest, AKeyAfterADrawnHaunchDrawsNothingMore) {
    const auto h = Haunch(1, 0, 900, {{1500, 100}, {400, 400}, {100, 1500}});
    for (const char* key : {"TAB", "X"}) {
        host_.FindDrawing(1)->Clear();
        folder_.Write("F27.EFB", Bytes({h}));
        Point(500, 400);
        Key(key);
        Point(-500, -400);
        Key("DEL");
        BZJYC(100.0F);
        EXPECT_EQ(Texts(), (std::vector<std::string>{"300", "300"})) << key;
    }
    EXPECT_EQ(Prompted("请用光标选择需要标注加腋处的位置(按DEL退出)\\"), 8);
}

struct BadFileCase {
    const char* what;
    std::string bytes;
    int messages;
    const char* said = ""; // a part of the message
    std::size_t dims = 0;  // drawn from the file's good records
};

TEST_F(HaunchTest, FaultyFilesAreReportedAndNeverDrawnFrom) {
    const auto good = Haunch(1, 0, 900, {{1500, 100}, {400, 400}, {100, 1500}});
    auto k7 = good, k0 = good, node9 = good, member5 = good, member0 = good;
    auto nan = good, inf = good, huge = good, angle = good, negative = good;
    nan.x[1] = std::numeric_limits<float>::quiet_NaN();
    inf.y[2] = -std::numeric_limits<float>::infinity();
    huge.x[0] = 3e38F;
    angle.a2 = 3601;
    negative.a1 = -1;
    k7.k = 7;
    k0.k = 0;
    node9.node = 9;
    member5.e2 = 5;
    member0.e1 = 0;
    const BadFileCase cases[] = {
        {"shorter than a record", Bytes({good}).substr(0, 71), 1},
        {"empty", "", 0},
        {"k = 7", Bytes({k7}), 1},
        {"k = 0", Bytes({k0}), 1},
        {"unknown node", Bytes({node9}), 1},
        {"unknown member", Bytes({member5}), 1},
        {"member 0", Bytes({member0}), 1},
        {"a NaN coordinate", Bytes({nan}), 1,
         "加腋文件 F27.EFB 第 1 条记录的第 2 点坐标 nan 不合理"},
        {"an infinite coordinate behind a good record", Bytes({good, inf}), 1,
         "第 2 条记录的第 3 点坐标 -inf 不合理", 2},
        {"a huge coordinate", Bytes({huge}), 1, "的第 1 点坐标 3e+38 不合理"},
        {"an angle past a turn", Bytes({angle}), 1, "的角度 3601 不在 0 到 3600 之间"},
        {"a negative angle", Bytes({negative}), 1, "的角度 -1 不在 0 到 3600 之间"},
    };
    for (const BadFileCase& c : cases) {
        host_.FindDrawing(1)->Clear();
        host_.ClearMessages();
        Run(c.bytes, {{500, 400}});
        EXPECT_EQ(Dims().size(), c.dims) << c.what;
        EXPECT_EQ(Messages(), c.messages) << c.what;
        EXPECT_TRUE(Said(c.said)) << c.what;
    }
    // A file that is there but cannot be read (a folder in its place) is said so.
    host_.FindDrawing(1)->Clear();
    host_.ClearMessages();
    std::filesystem::remove(folder_ / "F27.EFB");
    std::filesystem::create_directory(folder_ / "F27.EFB");
    Point(500, 400);
    Key("DEL");
    BZJYC(100.0F);
    EXPECT_TRUE(Dims().empty());
    EXPECT_EQ(Messages(), 1);
    EXPECT_TRUE(Said("加腋文件 F27.EFB 不能读取("));
    std::filesystem::remove(folder_ / "F27.EFB");
    // A good record behind a cut one is read; the cut tail is not.
    host_.FindDrawing(1)->Clear();
    Run(Bytes({good}) + Bytes({good}).substr(0, 40), {{500, 400}});
    EXPECT_EQ(Dims().size(), 2U);
}

TEST_F(HaunchTest, AnAbsentFileIsNeitherCreatedNorDrawnFrom) {
    Point(500, 400);
    Key("DEL");
    BZJYC(100.0F);
    EXPECT_TRUE(Dims().empty());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "F27.EFB"));
}

// The fixture writes the records the command reads, and refuses an incomplete haunch.
TEST_F(HaunchTest, FixtureWritesTheHaunchFile) {
    const auto description = nlohmann::json::parse(R"({"haunches": [
        {"node": 1, "members": [1, 2], "range": [3150, 450],
         "points": [[1500, 100], [400, 400], [100, 1500]]},
        {"node": 2, "members": [2, 1], "range": [0, 900], "points": [[1, 2]], "k": 7}]})");
    fixtures::WriteResults(description, folder_.Path());
    const std::string bytes = folder_.Read("F27.EFB");
    ASSERT_EQ(bytes.size(), 2 * plan::kHaunchRecordBytes);
    const auto r = plan::ParseHaunches(bytes);
    EXPECT_EQ(r[0].node, 1);
    EXPECT_EQ(r[0].e1, 1);
    EXPECT_EQ(r[0].a1, 3150);
    EXPECT_EQ(r[0].e2, 2);
    EXPECT_EQ(r[0].a2, 450);
    EXPECT_EQ(r[0].k, 3);
    EXPECT_EQ(r[0].x[2], 100.0F);
    EXPECT_EQ(r[0].y[2], 1500.0F);
    EXPECT_EQ(r[0].x[3], 0.0F);
    EXPECT_EQ(r[1].k, 7);
    EXPECT_EQ(plan::HaunchFault(r[1], 2, 2), "的点数不在 1 到 6 之间");
    const auto incomplete = nlohmann::json::parse(R"({"haunches": [{"node": 1, "members": [1, 2],
        "range": [0, 900]}]})");
    EXPECT_THROW(fixtures::WriteResults(incomplete, folder_.Path()), fixtures::DescriptionError);
}

} // namespace
