// Cross-section figures of the sizes the generated models make, drawn through LPM on the headless
// host: every text, dimension number and bar-mark circle stands clear of the others and of the
// lines it does not belong to, and the outline has no edge of no length.
#include "detail/sections/sheetsections.h"

#include "cadhost/geometry.h"
#include "sectionfixture.h"
#include "textboxes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sectiontest::At;
using sectiontest::SectionsTest;
using sectiontest::Type;
using textboxes::Quad;

// What one entity of a figure draws, in sheet (paper) millimetres.
struct Drawn {
    std::size_t entity = 0;
    std::vector<Quad> lines, texts;
    std::vector<std::string> strings;
    std::vector<std::array<double, 3>> circles; // x, y, r
};

class Collect final : public cadhost::CPrimitiveSink {
public:
    explicit Collect(Drawn& d) : d_(d) {}
    void Polyline(const double* xy, std::size_t n, bool) override {
        for (std::size_t k = 0; k + 1 < n; ++k)
            d_.lines.push_back({xy[2 * k], xy[2 * k + 1], xy[2 * k + 2], xy[2 * k + 3],
                                xy[2 * k + 2], xy[2 * k + 3], xy[2 * k], xy[2 * k + 1]});
    }
    void Fill(const double*, std::size_t) override {}
    void Arc(double cx, double cy, double r, double, double) override {
        d_.circles.push_back({cx, cy, r});
    }
    void Disc(double, double, double) override {} // the bar dots
    void Text(const cadhost::TextRun& run) override {
        Quad q{};
        cadhost::TextBox(run, q.data());
        d_.texts.push_back(q);
        d_.strings.emplace_back(run.bytes);
    }

private:
    Drawn& d_;
};

// A text's box drawn in by 10 % about its middle: boxes that only touch do not count.
Quad Shrunk(const Quad& q) {
    double cx = 0.0, cy = 0.0;
    for (std::size_t k = 0; k < 4; ++k)
        cx += q[2 * k] / 4.0, cy += q[2 * k + 1] / 4.0;
    Quad out{};
    for (std::size_t k = 0; k < 4; ++k) {
        out[2 * k] = cx + 0.9 * (q[2 * k] - cx);
        out[2 * k + 1] = cy + 0.9 * (q[2 * k + 1] - cy);
    }
    return out;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    const double t = l2 > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// Whether the circle (x, y, r) reaches into the box q: its centre inside, or an edge nearer than r.
bool CircleMeets(const std::array<double, 3>& c, const Quad& q) {
    const auto [x, y, r] = c;
    bool inside = true;
    double least = HUGE_VAL;
    double turn = 0.0;
    for (std::size_t k = 0; k < 4; ++k) {
        const double ax = q[2 * k], ay = q[2 * k + 1];
        const double bx = q[(2 * k + 2) % 8], by = q[(2 * k + 3) % 8];
        const double cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        if (turn == 0.0)
            turn = cross;
        else if (cross * turn < 0.0)
            inside = false;
        least = std::min(least, SegmentDistance(x, y, ax, ay, bx, by));
    }
    return inside || least < r;
}

// A text centred in the circle: the circle's own number.
bool Within(const Quad& q, const std::array<double, 3>& c) {
    const double mx = (q[0] + q[4]) / 2.0, my = (q[1] + q[5]) / 2.0;
    return std::hypot(mx - c[0], my - c[1]) < 0.5 * c[2];
}

class SectionClearanceTest : public SectionsTest {
protected:
    std::vector<Drawn> Figure() const {
        std::vector<Drawn> out;
        const cadhost::CDrawing& d = Drawing();
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased())
                continue;
            Drawn one;
            one.entity = i;
            Collect sink(one);
            cadhost::FlattenEntity(d, e, sink);
            out.push_back(std::move(one));
        }
        return out;
    }

    // Every pair of things that should stand clear but do not, one line each.
    std::vector<std::string> Clashes() const {
        const std::vector<Drawn> all = Figure();
        std::vector<std::string> out;
        const auto say = [&out](const std::string& a, const char* how, const std::string& b) {
            out.push_back("'" + a + "' " + how + " '" + b + "'");
        };
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t t = 0; t < all[i].texts.size(); ++t) {
                const Quad box = Shrunk(all[i].texts[t]);
                const std::string& text = all[i].strings[t];
                for (std::size_t j = 0; j < all.size(); ++j) {
                    for (std::size_t u = 0; u < all[j].texts.size(); ++u)
                        if ((j > i || (j == i && u > t)) &&
                            textboxes::Overlap(box, Shrunk(all[j].texts[u])))
                            say(text, "overlaps", all[j].strings[u]);
                    if (j == i)
                        continue;
                    for (const Quad& line : all[j].lines)
                        if (textboxes::Crosses(line, box))
                            say(text, "crossed by a line of entity", std::to_string(all[j].entity));
                    for (const auto& c : all[j].circles)
                        if (!Within(all[i].texts[t], c) && CircleMeets(c, box))
                            say(text, "under a circle of entity", std::to_string(all[j].entity));
                }
            }
            for (const auto& a : all[i].circles)
                for (std::size_t j = i + 1; j < all.size(); ++j)
                    for (const auto& b : all[j].circles)
                        if (std::hypot(a[0] - b[0], a[1] - b[1]) < 0.9 * (a[2] + b[2]))
                            say(std::to_string(all[i].entity), "circle meets circle",
                                std::to_string(all[j].entity));
        }
        return out;
    }

    // Outline edges shorter than a tenth of a paper millimetre, or drawn twice.
    std::vector<std::string> OutlineFaults(float scale) const {
        std::vector<std::string> out;
        const auto lines = LinesWithPen(sectiontest::kOutlinePen);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& l = lines[i];
            if (std::hypot(l[2] - l[0], l[3] - l[1]) < 0.1F * scale)
                out.push_back("edge of no length at " + std::to_string(l[0]) + ", " +
                              std::to_string(l[1]));
            for (std::size_t j = i + 1; j < lines.size(); ++j)
                if (lines[j] == l)
                    out.push_back("edge drawn twice at " + std::to_string(l[0]));
        }
        return out;
    }
};

// A figure of section 1 with, on a sheet with rebar tables, section 2 as its partner (other
// stirrup, side-bar and flange-bar marks), the beam's underside at -2.500.
struct Case {
    const char* what;
    Type type;
    int sideBars;
    float scale;
    int topSecond = 0, bottomSecond = 0; // bars of the second layers
    int raft = 0;
    bool table = true;
    // A dimension's number that stands beyond its end, clear of its ticks: a vertical one's
    // beyond its upper end, a horizontal one's beyond the end away from the web.
    const char* beyond = nullptr;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::ostringstream s;
    for (const std::string& l : lines)
        s << "\n  " << l;
    return s.str();
}

TEST_F(SectionClearanceTest, LabelsClearOnEveryGeneratedSize) {
    const Case cases[] = {
        // A web without a flange: the side bars' marks reach the underside and the dimension
        // column; the level mark goes beyond the right end.
        {"600 x 1500 without a flange, 6 rows", {600, 1500, 600, 0, 0}, 12, 20.0F},
        {"600 x 1500 without a flange at 1:30", {600, 1500, 600, 0, 0}, 12, 30.0F},
        {"300 x 700 without a flange, 2 rows", {300, 700, 300, 0, 0}, 4, 20.0F},
        {"450 x 1200 without a flange, two top layers", {450, 1200, 450, 0, 0}, 10, 20.0F, 3, 2},
        // Overhangs too short to hold the dimension column and the distribution bars' callout.
        {"web 400, flange 500, 4 rows", {400, 1125, 500, 350, 200}, 8, 20.0F},
        {"web 400, flange 500 at 1:30", {400, 1125, 500, 350, 200}, 8, 30.0F},
        {"web 500, flange 800", {500, 1000, 800, 300, 200}, 6, 20.0F},
        // A rise of 75 at 1:20: its number fits the rise but not between its ticks.
        {"web 400, flange 1200, rise 75",
         {400, 1125, 1200, 275, 200},
         8,
         20.0F,
         0,
         0,
         0,
         true,
         "75"},
        {"web 400, flange 1200, rise 95",
         {400, 1125, 1200, 295, 200},
         8,
         20.0F,
         0,
         0,
         0,
         true,
         "95"},
        // Overhangs of 75 at 1:20: their numbers fit the overhangs but not between the ticks.
        {.what = "web 400, flange 550, overhangs 75",
         .type = {400, 1125, 550, 250, 250},
         .sideBars = 8,
         .scale = 20.0F,
         .beyond = "75"},
        {.what = "web 400, flange 590, overhangs 95",
         .type = {400, 1125, 590, 250, 250},
         .sideBars = 8,
         .scale = 20.0F,
         .beyond = "95"},
        {"web 300, flange 2800", {300, 1100, 2800, 400, 200}, 6, 20.0F},
        {"web 600, flange 1200 at 1:30, two top layers", {600, 1300, 1200, 325, 200}, 8, 30.0F, 2},
        {"in a raft", {500, 800, 1500, 300, 200}, 6, 20.0F, 0, 0, 1},
        {"without rebar tables, no flange", {600, 1500, 600, 0, 0}, 12, 20.0F, 0, 0, 0, false},
        {"without rebar tables, flange 500", {400, 1125, 500, 350, 200}, 8, 30.0F, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetType(1, c.type);
        SetSection(1, 1, c.sideBars, c.raft);
        SetSection(2, 1, c.sideBars, c.raft, sectiontest::STIRRUP2, sectiontest::SIDE2);
        for (const int k : {1, 2}) {
            std::int32_t* v = CFBSHEET.SECTAB[k - 1];
            v[4] = c.topSecond > 0 ? c.topSecond * 1000 + sectiontest::TOP : 0;
            v[8] = c.bottomSecond > 0 ? c.bottomSecond * 1000 + sectiontest::BOTTOM : 0;
        }
        // The partner's flange bars swapped: both flange labels carry a bracketed mark.
        CFBSHEET.SECTAB[1][12] = 1000 + sectiontest::ALONG;
        CFBSHEET.SECTAB[1][13] = 1000 + sectiontest::ACROSS;
        CFBSHEET.SECPAIR[0] = 2;
        CFBSHEET.SECORDER[0] = 1;
        CFBSHEET.NOBARTABLE = c.table ? 0 : 1;
        At(CFBSHEET.SECNUM, 1) = 1;
        // Section 1 cut in the span of element 5, whose group lies at -2.5 m.
        CFBSHEET.NSHEETSPAN = 1;
        At(CFBSHEET.SHEETSPAN, 1) = 5;
        At(CFBSHEET.SPANCODE, 1, 1) = 1;
        At(CFBDESIGN.LTYPE, 5, 1) = 1;
        At(CFBDESIGN.DBBG_10, 1) = -2.5F;
        pos_[0][0] = 200.0F;
        pos_[0][1] = 200.0F;
        Draw(1, 0, c.scale);
        // What the clearances are about is drawn: the level mark and, with tables, partners.
        EXPECT_EQ(Count("-2.500"), 1U);
        if (c.table) {
            EXPECT_GT(Count("("), 0U);
        }
        const std::vector<std::string> clashes = Clashes();
        EXPECT_TRUE(clashes.empty()) << Joined(clashes);
        if (c.beyond != nullptr) {
            // The placed numbers' middles (0 where the host places a number): a vertical
            // dimension's over its upper end; horizontal ones (the two overhangs, left first)
            // beyond their outer ends.
            std::vector<std::array<float, 3>> along; // from, to, the number's middle
            int found = 0;
            for (const sectiontest::Ent& d : All(cadhost::EntityKind::DIMENSION)) {
                if (d.text != c.beyond)
                    continue;
                ++found;
                EXPECT_NE(d.v[13], 0.0F);
                if (d.v[0] == d.v[2])
                    EXPECT_GT(d.v[13], std::max(d.v[1], d.v[3]));
                else
                    along.push_back({std::min(d.v[0], d.v[2]), std::max(d.v[0], d.v[2]), d.v[10]});
            }
            EXPECT_GT(found, 0);
            std::sort(along.begin(), along.end());
            for (std::size_t k = 0; k < along.size(); ++k) {
                if (k == 0)
                    EXPECT_LT(along[k][2], along[k][0]) << "beyond the left flange's end";
                else
                    EXPECT_GT(along[k][2], along[k][1]) << "beyond the right flange's end";
            }
        }
        const std::vector<std::string> outline = OutlineFaults(c.scale);
        EXPECT_TRUE(outline.empty()) << Joined(outline);
    }
}

} // namespace
