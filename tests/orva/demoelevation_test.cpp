// The elevations of the demo's beams on axes A, 1 and B, detailed and drawn as the detail sheet
// draws them: the drawing's entities kept as a golden file and exported to PNG
// (build/<preset>/test-output/orva/demoelevation.png), and each beam checked on its own: the
// outline covers the beam, one axis per support, the axis chain adds up to the beam, every hook
// sits on a bar, the bars stay inside the outline, and the stirrup callouts show the spacing of
// the span's stirrup text.
#include "detail/bars/bardetailing.h"
#include "detail/elevation/elevation.h"
#include "detail/sheet/sheet.h"
#include "detail/sheet/sheetsteps.h"
#include "detail/tables/dowels.h"

#include "cadhost/export.h"
#include "demosheet.h"
#include "entitydump.h"
#include "golden.h"
#include "host/cfg.h"
#include "model/file/records.h"
#include "model/stores/colformula.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using design::At;

constexpr int kOutlineLayer = 1, kAxisLayer = 6, kBarLayer = 511;

struct Line {
    float x1, y1, x2, y2;
};

class DemoElevation : public DemoSheet {
protected:
    static constexpr int kDrawingId = 2;

    // What the detail sheet's driver does before the elevations: the sheet's beams detailed and
    // named, the largest column bar, the section table in metres while the sheet is drawn.
    void PrepareSheet() {
        DetailAxesA1AndB();
        // The elevation scale as dialog 2012 enters it (the demo's results give none).
        CFBCTRL.BLL_ = 50.0F;
        const char* const names[3] = {"JL-A", "JL-1", "JL-B"};
        for (int b = 0; b < 3; ++b) {
            std::memset(CFBSHEET.SHEETBEAMNAME[b], ' ', detail::kSheetNameLength);
            std::memcpy(CFBSHEET.SHEETBEAMNAME[b], names[b], std::strlen(names[b]));
        }
        detail::LargestColumnBarCount(); // sets MAXCOLDIA
        for (auto& column : CFBSPAN.BEE)
            for (float& v : column)
                v /= 1000.0F;
        const int n = 1;
        log_.NewDrawing();
        int id = kDrawingId;
        log_.OpenDrawing(id, "elev.T", 6, n);
        log_.SetCurrentDrawing(id);
    }

    cadhost::CDrawing& Drawing() { return *host_.FindDrawing(kDrawingId); }

    std::vector<Line> LinesOn(int layer) {
        std::vector<Line> out;
        cadhost::CDrawing& d = Drawing();
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || e.kind != cadhost::EntityKind::LINE || d.Attr(e).layer != layer)
                continue;
            const auto v = d.Values(e);
            out.push_back({v[0], v[1], v[2], v[3]});
        }
        return out;
    }
    std::vector<std::pair<std::vector<float>, std::string>> Dimensions() {
        std::vector<std::pair<std::vector<float>, std::string>> out;
        cadhost::CDrawing& d = Drawing();
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || e.kind != cadhost::EntityKind::DIMENSION)
                continue;
            const auto v = d.Values(e);
            out.emplace_back(std::vector<float>(v.begin(), v.begin() + 4), std::string(d.Text(e)));
        }
        return out;
    }
};

bool IsHook(const Line& l) {
    return std::fabs(std::fabs(l.x2 - l.x1) - 44.0F) < 0.01F &&
           std::fabs(std::fabs(l.y2 - l.y1) - 44.0F) < 0.01F;
}

bool OnSegment(float x, float y, const Line& l) {
    const float tol = 0.5F;
    if (x < std::min(l.x1, l.x2) - tol || x > std::max(l.x1, l.x2) + tol ||
        y < std::min(l.y1, l.y2) - tol || y > std::max(l.y1, l.y2) + tol)
        return false;
    const float cross = (l.x2 - l.x1) * (y - l.y1) - (l.y2 - l.y1) * (x - l.x1);
    const float len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    return len == 0.0F || std::fabs(cross) / len < tol;
}

TEST_F(DemoElevation, BeamsOnAxesA1AndB) {
    PrepareSheet();
    const float n = CFBCTRL.BLL_;
    ASSERT_GT(n, 0.0F);
    // The three elevations one above the other, 150 paper mm apart, as the sheet places them.
    for (int k = 1; k <= 3; ++k) {
        MYUSERCS(0.0F, static_cast<float>(3 - k) * 150.0F, n);
        HLIGLIM(k);
        cfgApplyUcs();
    }
    EXPECT_TRUE(
        golden::MatchesGolden(golden::DumpEntities(Drawing()),
                              testpaths::SourceDir() / "tests/orva/golden/demoelevation.txt"));
    const fs::path dir = testpaths::BinDir() / ".." / "test-output" / "orva";
    fs::create_directories(dir);
    // The sheet is in paper millimetres: 1:1.
    cadhost::ExportOptions options;
    options.scale = 1.0;
    std::string error;
    const fs::path picture = dir / "demoelevation.png";
    ASSERT_TRUE(cadhost::ExportDrawing(host_, Drawing(), picture.string(), error, options))
        << error;
    EXPECT_GT(fs::file_size(picture), 1000U);
}

TEST_F(DemoElevation, EachBeamIsCoveredMeasuredAndReinforcedWithinItsOutline) {
    PrepareSheet();
    const float n = CFBCTRL.BLL_;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        Drawing().Clear();
        HLIGLIM(k);
        const int first = CFBSHEET.SHEETBEAM[k - 1][1], last = CFBSHEET.SHEETBEAM[k - 1][2];
        // The design marks the free ends of cantilevers in its element chain.
        float length = 0.0F, overhang = 0.0F;
        int supports = 1;
        for (int p = first; p <= last; ++p) {
            const int e = At(CFBSHEET.SHEETSPAN, p);
            const float L = std::round(At(CFBSPAN.GL, e));
            length += L;
            if (At(CFBSECGJ.SECSEGD, e) < 0)
                overhang += p == last ? L : 0.0F;
            else
                ++supports;
        }

        // The bottom edges run without a gap over the whole beam (overhang ends are free; ends
        // on a support reach 50 beyond its face).
        std::vector<Line> bottom;
        float top = 0.0F;
        for (const Line& l : LinesOn(kOutlineLayer)) {
            if (l.y1 == 0.0F && l.y2 == 0.0F)
                bottom.push_back({std::min(l.x1, l.x2), 0, std::max(l.x1, l.x2), 0});
            top = std::max({top, l.y1, l.y2});
        }
        std::sort(bottom.begin(), bottom.end(),
                  [](const Line& a, const Line& b) { return a.x1 < b.x1; });
        ASSERT_FALSE(bottom.empty());
        float reach = bottom.front().x1;
        for (const Line& l : bottom) {
            EXPECT_LE(l.x1, reach + 0.5F) << "gap at " << reach;
            reach = std::max(reach, l.x2);
        }
        const float left = bottom.front().x1;
        EXPECT_LE(left, 0.0F);
        EXPECT_GE(reach, length);

        // One grid axis per support; the chain from axis to axis with the open ends adds up to
        // the beam's length.
        std::vector<float> axes;
        for (const Line& l : LinesOn(kAxisLayer))
            if (l.y2 == -41.0F * n)
                axes.push_back(l.x1);
        std::sort(axes.begin(), axes.end());
        EXPECT_EQ(std::unique(axes.begin(), axes.end()), axes.end());
        EXPECT_EQ(static_cast<int>(axes.size()), supports);
        // The axes dash-dot; their bubbles and names continuous, so no bubble loses part of its
        // circle to the pattern's gaps.
        int bubbles = 0;
        const cadhost::CDrawing& d = Drawing();
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || d.Attr(e).layer != kAxisLayer)
                continue;
            const bool bubble = e.kind == cadhost::EntityKind::CIRCLE;
            if (bubble || cadhost::IsTextKind(e.kind)) {
                EXPECT_EQ(d.Attr(e).lineType, 1) << "entity " << i;
            } else if (e.kind == cadhost::EntityKind::LINE && d.Values(e)[3] == -41.0F * n) {
                EXPECT_EQ(d.Attr(e).lineType, 2) << "entity " << i;
            }
            bubbles += bubble ? 1 : 0;
        }
        EXPECT_EQ(bubbles, supports);
        float chain = 0.0F;
        bool openEnd = overhang == 0.0F;
        for (const auto& [v, text] : Dimensions()) {
            if (v[1] == -26.0F * n)
                chain += std::stof(text);
            openEnd =
                openEnd || (v[1] == -16.0F * n && v[2] == length && std::stof(text) == overhang);
        }
        EXPECT_EQ(chain, length - overhang);
        EXPECT_TRUE(openEnd);

        // Hooks sit on a bar; bars (but the dowels, which rise into the column stubs) stay within
        // the outline.
        const std::vector<Line> bars = LinesOn(kBarLayer);
        int hooks = 0;
        for (const Line& h : bars) {
            if (!IsHook(h))
                continue;
            ++hooks;
            const bool onBar = std::any_of(bars.begin(), bars.end(), [&](const Line& b) {
                return !IsHook(b) && OnSegment(h.x1, h.y1, b);
            });
            EXPECT_TRUE(onBar) << "hook at " << h.x1 << ", " << h.y1;
        }
        EXPECT_GT(hooks, 0);
        for (const Line& b : bars) {
            if (IsHook(b) || b.x1 == b.x2)
                continue;
            EXPECT_GE(std::min(b.x1, b.x2), left - 0.5F);
            EXPECT_LE(std::max(b.x1, b.x2), reach + 0.5F);
            EXPECT_GE(std::min(b.y1, b.y2), 0.0F);
            EXPECT_LE(std::max(b.y1, b.y2), top);
        }
    }
}

// The stirrup callouts show the spacing of the spans' stirrup texts, which the detailing counted
// with, also when the design's stirrup spacing has changed since.
TEST_F(DemoElevation, StirrupCalloutsShowTheSpansSpacing) {
    PrepareSheet();
    CFBCTRL.LGJJJ_ = 150;
    HLIGLIM(1);
    int shown = 0;
    cadhost::CDrawing& d = Drawing();
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const cadhost::Entity& e = d.At(i);
        const std::string text(d.Text(e));
        if (e.kind != cadhost::EntityKind::TEXT || text.find('@') == std::string::npos)
            continue;
        ++shown;
        EXPECT_NE(text.find("@200"), std::string::npos) << text;
    }
    EXPECT_GT(shown, 0);
}

// The base-level marks on each beam's first support, checked against the demo model by hand: the
// beams on axes A and 1 have section JL1 (base -2.500, 1200 high, top -1.300), the beam on axis
// B section JL2 (base -2.300, 1000 high, top -1.300). Each mark's text stands on (hangs from, for
// the soffit) the symbol's top line 2.5 paper mm from the marked level, at the elevation's 1:n
// (texts 3.5 paper mm high); the top and zero marks open to the left, the soffit's to the right.
TEST_F(DemoElevation, BaseLevelMarksShowTheModelsLevels) {
    PrepareSheet();
    const float size = CFBCTRL.BLL_;
    struct Case {
        const char* base;
        float height; // mm
        float zero;   // the level 0.000 above the soffit, mm
    };
    const Case cases[3] = {
        {"-2.500", 1200.0F, 2500.0F}, {"-2.500", 1200.0F, 2500.0F}, {"-2.300", 1000.0F, 2300.0F}};
    constexpr int kLevelLayer = 5;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        Drawing().Clear();
        HLIGLIM(k);
        std::map<std::string, std::pair<float, float>> marks; // text -> (x, y)
        cadhost::CDrawing& d = Drawing();
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || e.kind != cadhost::EntityKind::TEXT ||
                d.Attr(e).layer != kLevelLayer)
                continue;
            const auto v = d.Values(e);
            EXPECT_TRUE(marks.emplace(std::string(d.Text(e)), std::make_pair(v[0], v[1])).second)
                << d.Text(e);
        }
        const Case& c = cases[k - 1];
        ASSERT_EQ(marks.size(), 3U);
        ASSERT_EQ(marks.count(c.base), 1U);
        ASSERT_EQ(marks.count("-1.300"), 1U);
        ASSERT_EQ(marks.count("±0.000"), 1U);
        EXPECT_NEAR(marks[c.base].second, -2.5F * size, 0.01F);
        EXPECT_NEAR(marks["-1.300"].second, c.height + 2.5F * size, 0.01F);
        EXPECT_NEAR(marks["±0.000"].second, c.zero + 2.5F * size, 0.01F);
        // The top and zero marks one above the other left of the support, out of the span and
        // its dimensions, the base mark right of it, 8 paper mm from the symbol's tip: 16 paper
        // mm plus the support's width apart at least.
        EXPECT_EQ(marks["-1.300"].first, marks["±0.000"].first);
        EXPECT_LT(marks["-1.300"].first + 16.0F * size, marks[c.base].first);
    }
}

} // namespace
