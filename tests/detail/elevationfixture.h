// A small beam for the elevation's tests: sections in metres (as the sheet is drawn), elements
// along one axis, columns and crossing beams, one LLM call with its arguments named, and readers
// of what was drawn.
#pragma once

#include "../design/clearrecords.h"
#include "design/results/records.h"
#include "detail/bars/bardetailing.h"
#include "detail/elevation/elevation.h"
#include "detail/sheet/sheet.h"
#include "detail/tables/dowels.h"
#include "model/file/records.h"
#include "primtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace elevtest {

using design::At;

inline constexpr float kElevationScale = 50.0F;
inline constexpr int kBarLayer = 511;
inline constexpr int kDimLayer = 521;

using primtest::Ent;

// The arguments of one LLM call; the defaults: the middle support of three 6000 spans of 1000 mm
// height, no column, at x 10000.
struct Call {
    int ndrawn = 2, ipos = 2, ispan = 2, ipsec = 2;
    float xsup = 10000.0F;
    int ifirst = 1, ilast = 3, h = 1000, ileft = 1, iright = 2, node = 2;
    int lleft = 6000, lright = 6000, icol = 0, halfc = 0;
    int laedow = 500, ladow = 600, lweld = 500;
};

class ElevationTest : public primtest::PrimitiveTest {
protected:
    void SetUp() override {
        PrimitiveTest::SetUp();
        ClearElevation();
        CFBCTRL.BLL_ = kElevationScale;
        CFBCTRL.IR_ = 30;
        CFBCTRL.IHZL_ = 30;
        CFBCTRL.IG0_ = 2;
        CFBCTRL.IG1_ = 1;
        CFBCTRL.KZDJ_ = 2;
        CFBCTRL.LGJJJ_ = 200;
        // Three spans on axis 1 between nodes 1..4, section 1: b 500, web 1000, no flange.
        Section(1, 500, 1000);
        for (int e = 1; e <= 3; ++e)
            Element(e, e, e + 1, 1, 6000.0F);
        detail::BeginSheetElevations();
    }
    void TearDown() override {
        ClearElevation();
        PrimitiveTest::TearDown();
    }

    static void ClearElevation() {
        designtest::ClearRecords();
        std::memset(&CFBGJ, 0, sizeof CFBGJ);
        std::memset(&CS_KCL_STEL, 0, sizeof CS_KCL_STEL);
        CPROJECT.columnCount = 0;
        std::memset(CPROJECT.columns, 0, sizeof CPROJECT.columns);
        CZQDAT.supportOffset = 0.0F;
        MAXCOLDIA = 14;
    }

    // Section sec in millimetres, stored in metres: web width b, web height hw, flanges t1, t2.
    static void Section(int sec, int b, int hw, int t1 = 0, int t2 = 0) {
        At(CFBSPAN.BEE, sec, 1) = static_cast<float>(b) / 1000.0F;
        At(CFBSPAN.BEE, sec, 2) = static_cast<float>(hw) / 1000.0F;
        At(CFBSPAN.BEE, sec, 4) = static_cast<float>(t1) / 1000.0F;
        At(CFBSPAN.BEE, sec, 5) = static_cast<float>(t2) / 1000.0F;
    }
    static void Element(int e, int i, int j, int sec, float L, int axis = 1, int angle = 0) {
        At(CFBSPAN.IBEM1, e, 1) = angle;
        At(CFBSPAN.IBEM1, e, 2) = i;
        At(CFBSPAN.IBEM1, e, 3) = j;
        At(CFBSPAN.IBEM1, e, 4) = sec;
        At(CFBSPAN.GL, e) = L;
        At(CFBDESIGN.ELAXIS0, e) = axis;
        CFBCTRL.NB_ = std::max(CFBCTRL.NB_, e);
    }
    // Column type c: its three bar groups (count, diameter) and two dimensions, on the nodes.
    static void Column(int c, int d1, int d2, std::vector<int> groups,
                       const std::vector<int>& nodes) {
        groups.resize(6, 0);
        for (int k = 1; k <= 6; ++k)
            At(CFBDESIGN.NZ, c, k) = groups[static_cast<std::size_t>(k - 1)];
        At(CFBDESIGN.NZ, c, 7) = d1;
        At(CFBDESIGN.NZ, c, 8) = d2;
        for (int n : nodes)
            At(CFBDESIGN.LZ, n, 1) = c;
    }

    static float Run(const Call& c, float* xsup = nullptr) {
        float x = c.xsup, stub = -1.0F;
        const int spare = 0;
        LLM(c.ndrawn, c.ipos, c.ispan, c.ipsec, x, c.ifirst, c.ilast, c.h, c.ileft, c.iright,
            c.node, c.lleft, c.lright, c.icol, c.halfc, c.laedow, c.ladow, c.lweld, spare, stub);
        if (xsup != nullptr)
            *xsup = x;
        return stub;
    }

    void Erase() { Clear(); }

    std::vector<Ent> Lines(int layer) const {
        std::vector<Ent> out;
        for (Ent& e : All(cadhost::EntityKind::LINE))
            if (e.pen.layer == layer)
                out.push_back(std::move(e));
        return out;
    }
    // The hooks on the bar layer: 45-degree strokes of 44 (trunc(0.9 x 50)) from a bar end.
    std::vector<Ent> Hooks() const {
        std::vector<Ent> out;
        for (Ent& e : Lines(kBarLayer))
            if (std::fabs(std::fabs(e.v[2] - e.v[0]) - 44.0F) < 0.01F &&
                std::fabs(std::fabs(e.v[3] - e.v[1]) - 44.0F) < 0.01F)
                out.push_back(std::move(e));
        return out;
    }
    std::vector<std::string> DimensionTexts() const {
        std::vector<std::string> out;
        for (const Ent& e : All(cadhost::EntityKind::DIMENSION))
            out.push_back(e.text);
        return out;
    }
    // Dimensions whose measured points stand at the height y.
    std::vector<Ent> DimensionsAt(float y) const {
        std::vector<Ent> out;
        for (Ent& e : All(cadhost::EntityKind::DIMENSION))
            if (std::fabs(e.v[1] - y) < 0.5F)
                out.push_back(std::move(e));
        return out;
    }
    std::vector<std::string> Texts() const { return TextStrings(); }
    // The section cuts' ticks under the beam (-450 to -650) right of x, left to right.
    std::vector<float> CutTicks(float x = -1.0e9F) const {
        std::vector<float> ticks;
        for (const Ent& l : All(cadhost::EntityKind::LINE))
            if (l.v[0] == l.v[2] && l.v[1] == -450.0F && l.v[3] == -650.0F && l.v[0] > x)
                ticks.push_back(l.v[0]);
        std::sort(ticks.begin(), ticks.end());
        return ticks;
    }
};

} // namespace elevtest
