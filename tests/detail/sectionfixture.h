// A sheet for the cross-section figures: section types in metres, sections of the sheet's
// section table with their bar marks, and the figures drawn through LPM at the section scale.
#pragma once

#include "design/results/records.h"
#include "detail/sections/sheetsections.h"
#include "primtest.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace sectiontest {

using design::At;
using primtest::Ent;
using primtest::PenOf;

inline const std::vector<int> kOutlinePen = {21, 1, 1, 14, 1};
inline const std::vector<int> kBarPen = {22, 1, 350, 12, 1};
constexpr float kS = 20.0F; // the section scale the test fixture stores

// Bar marks of the sheet's bar list used by the sections below (apart from the captions' digits).
enum Mark { TOP = 11, BOTTOM, STIRRUP, SIDE, TIE, ACROSS, ALONG, STIRRUP2, SIDE2 };

// A section type in millimetres: web width, web height, flange width, flange thickness at the web
// and at the edge.
struct Type {
    int b, hw, flange, tWeb, tEdge;
};
constexpr Type kOwnFlange{500, 800, 1500, 300, 200}; // H 1050
constexpr Type kUniform{500, 800, 1500, 250, 250};   // H 1050
constexpr Type kNoOverhang{500, 800, 500, 250, 250};
constexpr Type kOdd{401, 800, 1501, 250, 250};

class SectionsTest : public primtest::PrimitiveTest {
protected:
    void SetUp() override {
        PrimitiveTest::SetUp();
        std::memset(CFBSPAN.BEE, 0, sizeof CFBSPAN.BEE);
        std::memset(CFBDESIGN.LTYPE, 0, sizeof CFBDESIGN.LTYPE);
        std::memset(CFBDESIGN.DBBG_10, 0, sizeof CFBDESIGN.DBBG_10);
        CFBCTRL.IG1_ = 1;
        CFBCTRL.IG2_ = 2;
        CFBDESIGN.FDISTSPC = 200;
        CSLABGJ.LDH_ = 0;
        const int bars[][2] = {{TOP, 25},    {BOTTOM, 25}, {STIRRUP, 10},  {SIDE, 14}, {TIE, 8},
                               {ACROSS, 12}, {ALONG, 10},  {STIRRUP2, 12}, {SIDE2, 16}};
        for (const auto& bar : bars)
            CFBSHEET.SHEETBAR[bar[0] - 1][0] = bar[1];
        CFBSHEET.SHEETBAR[ACROSS - 1][4] = 250;
    }
    void TearDown() override {
        std::memset(CFBSPAN.BEE, 0, sizeof CFBSPAN.BEE);
        std::memset(CFBDESIGN.LTYPE, 0, sizeof CFBDESIGN.LTYPE);
        std::memset(CFBDESIGN.DBBG_10, 0, sizeof CFBDESIGN.DBBG_10);
        CFBCTRL.IG1_ = CFBCTRL.IG2_ = 0;
        CFBDESIGN.FDISTSPC = 0;
        CSLABGJ.LDH_ = 0;
        PrimitiveTest::TearDown();
    }

    // Section type t of the design table, in metres as the detail command hands it over.
    static void SetType(int t, const Type& type) {
        const int values[5] = {type.b, type.hw, type.flange, type.tWeb, type.tEdge};
        for (int j = 1; j <= 5; ++j)
            At(CFBSPAN.BEE, t, j) = static_cast<float>(values[j - 1]) / 1000.0F;
    }
    // Section k of the sheet: type t, side bars (both faces), raft code, stirrup and side-bar
    // marks.
    static void SetSection(int k, int t, int sideBars = 4, int raft = 0, int stirrup = STIRRUP,
                           int side = SIDE) {
        std::int32_t* v = CFBSHEET.SECTAB[k - 1];
        std::fill(v, v + 15, 0);
        v[0] = t;
        v[1] = 4000 + TOP;
        v[5] = 4000 + BOTTOM;
        v[9] = 2000 + stirrup;
        v[10] = sideBars * 1000 + (sideBars > 0 ? side : 0);
        v[11] = sideBars > 0 ? 2000 + TIE : 0;
        v[12] = 1000 + ACROSS;
        v[13] = 1000 + ALONG;
        v[14] = raft;
    }
    // One figure of type t on section 1, drawn at the sheet's origin.
    void DrawOne(const Type& type, int sideBars = 4, int raft = 0) {
        SetType(1, type);
        SetSection(1, 1, sideBars, raft);
        CFBSHEET.SECORDER[0] = 1;
        Draw(1);
    }
    // Sections 1 and 2 of type t in figures 1 and 2.
    static void TwoFigures(const Type& type) {
        SetType(1, type);
        SetSection(1, 1);
        SetSection(2, 1);
        CFBSHEET.SECORDER[0] = 1;
        CFBSHEET.SECORDER[1] = 2;
    }
    void Draw(int ns, int ne = 0, float scale = kS) {
        Clear();
        LPM(pos_, ne, ns, CFBSPAN.BEE, 3, scale);
    }
    // Dimension texts, vertical ones (measured along y) and horizontal ones apart, sorted.
    std::pair<std::vector<std::string>, std::vector<std::string>> Dimensions() const {
        std::vector<std::string> vertical, horizontal;
        for (const Ent& d : All(cadhost::EntityKind::DIMENSION))
            (d.v[0] == d.v[2] ? vertical : horizontal).push_back(d.text);
        std::sort(vertical.begin(), vertical.end());
        std::sort(horizontal.begin(), horizontal.end());
        return {vertical, horizontal};
    }
    std::vector<std::vector<float>> LinesWithPen(const std::vector<int>& pen) const {
        std::vector<std::vector<float>> out;
        for (const Ent& l : Lines())
            if (PenOf(l) == pen)
                out.push_back(l.v);
        return out;
    }
    // Bar dots at the height y.
    std::vector<float> DotsAt(float y) const {
        std::vector<float> xs;
        for (const Ent& d : Dots())
            if (std::fabs(d.v[1] - y) < 0.01F)
                xs.push_back(d.v[0]);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // The heights of the side-bar rows: dots 2 paper mm inside the left web face x, between the
    // corner bars 2 paper mm inside the underside and the top h.
    std::vector<float> SideRows(float x, float h) const {
        std::vector<float> ys;
        for (const Ent& d : Dots())
            if (std::fabs(d.v[0] - (x + 2 * kS)) < 0.01F && d.v[1] > 2 * kS + 0.01F &&
                d.v[1] < h - 2 * kS - 0.01F)
                ys.push_back(d.v[1]);
        std::sort(ys.begin(), ys.end());
        return ys;
    }
    std::size_t Count(const std::string& text) const {
        const auto texts = TextStrings();
        return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
    }
    // The bar marks shown in circles, each once.
    std::vector<int> CircleNumbers() const {
        std::vector<int> out;
        for (const Ent& c : Circles()) {
            for (const Ent& t : Texts())
                if (t.v[0] == c.v[0] && t.v[1] == c.v[1])
                    out.push_back(std::stoi(t.text));
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    detail::ItemPositions pos_ = {};
};

} // namespace sectiontest
