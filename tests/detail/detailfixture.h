// A small beam model for the bar detailing's tests: sections, elements along a line, columns and
// crossing beams, the sheet's lists, and the bar texts of each span from a table.
#pragma once

#include "cadhost/headless.h"
#include "design/results/records.h"
#include "detail/bars/bardetailing.h"
#include "detail/bars/lpmbars.h"
#include "detail/sheet/sheet.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace detailtest {

using design::At;

// A longitudinal text as the store's query gives it: na bars of d1, nb of d2, first in row 1.
struct RawBars {
    int na = 0, d1 = 0, nb = 0, d2 = 0, first = 0;
};
inline constexpr RawBars k4B25{4, 25, 0, 0, 4};

struct SpacedText {
    int dia = 0, spacing = 0, legs = 0, grade = 0;
};

class TableReader final : public detail::SpanBarReader {
public:
    std::map<std::pair<int, int>, RawBars> bars;      // (element, kind 1..3)
    std::map<int, std::pair<int, int>> sideBars;      // element: diameter, total count
    std::map<std::pair<int, int>, SpacedText> spaced; // (element, kind 1..3)

    void Bars(int e, int kind, detail::LpmBars& out) const override {
        const auto it = bars.find({e, kind});
        const RawBars r = it == bars.end() ? RawBars{} : it->second;
        detail::SplitBars(r.na, r.d1, r.nb, r.d2, r.first, out);
    }
    void SideBars(int e, int& dia, int& count) const override {
        const auto it = sideBars.find(e);
        dia = it == sideBars.end() ? 0 : it->second.first;
        count = it == sideBars.end() ? 0 : it->second.second;
    }
    void Spaced(int e, int kind, int& dia, int& spacing, int& legs, int& grade) const override {
        const auto it = spaced.find({e, kind});
        const SpacedText s = it == spaced.end() ? SpacedText{} : it->second;
        dia = s.dia;
        spacing = s.spacing;
        legs = s.legs;
        grade = s.grade;
    }

    // The same texts on every span of elements.
    void Everywhere(const std::vector<int>& elements, int kind, RawBars r) {
        for (int e : elements)
            bars[{e, kind}] = r;
    }
};

// The eight fields of one piece of BAR.
using Piece = std::tuple<int, int, int, int, int, int, int, int>;

class DetailTest : public ::testing::Test {
protected:
    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
    TableReader texts_;

    void SetUp() override {
        texts_ = TableReader{};
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
        std::memset(&CFBDESIGN, 0, sizeof CFBDESIGN);
        std::memset(&CFBGJ, 0, sizeof CFBGJ);
        CFBSHEET = {};
        CFBCTRL.IR_ = 30; // C30
        CFBCTRL.IG0_ = 3; // 360 MPa main bars: la(25) = 0.14 x 360 / 1.433 x 25 = 879 (ft of C30
                          // from ftk = 2.006)
        At(CFBCTRL.LABELSW, 7) = 1;  // 8 mm ties
        CFBCTRL.RG1COPY = 210000.0F; // kN/m²: 210 N/mm² stirrups
    }

    // Section sec: web width B, full height H (no flange thickness), flange width.
    static void Section(int sec, int B, int H, int flange = 0) {
        At(CFBSPAN.BEE, sec, 1) = static_cast<float>(B);
        At(CFBSPAN.BEE, sec, 2) = static_cast<float>(H);
        At(CFBSPAN.BEE, sec, 3) = static_cast<float>(flange);
    }
    // Element e from node i to node j of length L on section sec (negative: an overhang).
    static void Element(int e, int i, int j, int sec, float L, int axis = 1) {
        At(CFBSPAN.IBEM1, e, 2) = i;
        At(CFBSPAN.IBEM1, e, 3) = j;
        At(CFBSPAN.IBEM1, e, 4) = sec;
        At(CFBSPAN.GL, e) = L;
        At(CFBDESIGN.ELAXIS0, e) = axis;
        CFBCTRL.NB_ = std::max(CFBCTRL.NB_, e);
    }
    // A square column of type 1 (size mm) at each node.
    static void Columns(const std::vector<int>& nodes, int size = 500) {
        At(CFBDESIGN.NZ, 1, 7) = size;
        At(CFBDESIGN.NZ, 1, 8) = size;
        for (int n : nodes)
            At(CFBDESIGN.LZ, n, 1) = 1;
    }
    // A continuous beam of equal spans on section 1 (B 500, H 1000), elements 1..n between
    // columns at nodes 1..n+1, alone on the sheet.
    static void EqualSpans(int n, float L = 6000.0F) {
        Section(1, 500, 1000);
        std::vector<int> nodes;
        std::vector<int> elements;
        for (int e = 1; e <= n; ++e) {
            Element(e, e, e + 1, 1, L);
            elements.push_back(e);
            nodes.push_back(e);
        }
        nodes.push_back(n + 1);
        Columns(nodes);
        Sheet({elements});
    }
    // The sheet's beams, each a list of elements.
    static void Sheet(const std::vector<std::vector<int>>& beams) {
        int k = 0;
        CFBSHEET.NSHEETBEAM = static_cast<int>(beams.size());
        for (std::size_t b = 0; b < beams.size(); ++b) {
            CFBSHEET.SHEETBEAM[b][1] = k + 1;
            for (int e : beams[b])
                CFBSHEET.SHEETSPAN[k++] = e;
            CFBSHEET.SHEETBEAM[b][2] = k;
            CFBSHEET.SHEETBEAM[b][0] = static_cast<int>(beams[b].size());
        }
        CFBSHEET.NSHEETSPAN = k;
    }

    bool Run() { return detail::DetailSheetBeams(texts_); }

    static Piece PieceOf(int k, int j) {
        using detail::Bar;
        return {Bar(k, j, 1), Bar(k, j, 2), Bar(k, j, 3), Bar(k, j, 4),
                Bar(k, j, 5), Bar(k, j, 6), Bar(k, j, 7), Bar(k, j, 8)};
    }
};

} // namespace detailtest
