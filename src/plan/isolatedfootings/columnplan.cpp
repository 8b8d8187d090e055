// Columns in the plan of an isolated footing: outlines or sockets, tie outlines, bars as dots,
// and the bar labels of rectangular columns face by face (one leader group, callout and mark per
// kind of equal bars) and of round columns.
#include "host/constants.h"
#include "plan/isolatedfootings/footingparts.h"

#include "drawkit/marks.h"
#include "host/cfg.h"
#include "model/file/records.h"
#include "model/queries/planqueries.h"
#include "model/stores/colformula.h"
#include "plan/dims/memberdims.h"
#include "plan/isolatedfootings/footingdowels.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

using namespace plan::footing;

namespace {

struct Outline {
    int n = 0;
    std::array<float, kOutline> x{}, y{};
};

Outline ColumnOutline(int j, float offset) {
    const auto& d = CDRAWSIZE;
    Outline o;
    COLNPPOINT(d.columnShapes[j - 1], d.columnX[j - 1], d.columnY[j - 1], d.columnAngle[j - 1],
               offset, o.n, o.x.data(), o.y.data());
    o.n = std::clamp(o.n, 0, kOutline);
    return o;
}

void Dots(const Dowels& dw, float xc, float yc, float s) {
    for (int i = 0; i < dw.n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        Dot(xc + dw.px[u], yc + dw.py[u], s);
    }
}

void Mark(float x, float y, int number, float s) {
    const int flag = 0;
    cfgDrawRebarMark(x, y, number, kMarkSize, s, flag);
}

// The tie callout at the left of the tie outline.
void TieCallout(const Outline& tie, const char* formula, float s) {
    const auto& d = CDRAWSIZE;
    const float xm = cfgMinValue(tie.n, tie.x.data());
    const float y =
        0.85F * cfgMaxValue(tie.n, tie.y.data()) + 0.15F * cfgMinValue(tie.n, tie.y.data());
    cfgDrawLine(xm, y, xm - 15.0F * s, y);
    int count = 0, grade = 0, diameter = 0;
    const model::Slice stirrup = model::FormulaPart(formula, kFormula, 29, 32);
    STLCHTONCD(stirrup.text, stirrup.len, count, grade, diameter);
    const int ties = d.stepTop[d.stepCount] > 999.0F ? 3 : 2;
    ZGSZJ(ties, diameter, xm - 12.0F * s, y, grade, 0.0F, s);
}

// Kinds of a face: distinct (diameter, straight length, bend) in the order first met.
struct Kind {
    int d = 0, len = 0, bend = 0;
    bool operator==(const Kind&) const = default;
};

struct Along {
    float x = 0.0F, y = 0.0F;
};

Along Move(Along p, float angleDeg, float by) {
    return {p.x + by * std::cos(angleDeg * host::kDegree),
            p.y + by * std::sin(angleDeg * host::kDegree)};
}

// How far p lies along the direction angleDeg.
float AlongDirection(Along p, float angleDeg) {
    return p.x * std::cos(angleDeg * host::kDegree) + p.y * std::sin(angleDeg * host::kDegree);
}

// Whether p lies at least `clear` from every edge.
bool ClearOfEdges(Along p, float clear, const std::vector<std::array<float, 4>>& edges) {
    return std::all_of(edges.begin(), edges.end(), [&](const std::array<float, 4>& e) {
        const float dx = e[2] - e[0], dy = e[3] - e[1], n = dx * dx + dy * dy;
        const float t =
            n > 0.0F ? std::clamp(((p.x - e[0]) * dx + (p.y - e[1]) * dy) / n, 0.0F, 1.0F) : 0.0F;
        return std::hypot(p.x - e[0] - t * dx, p.y - e[1] - t * dy) >= clear;
    });
}

// The characters of a callout "count, grade symbol, diameter".
int CalloutLength(int count, int diameter) {
    return static_cast<int>(rt::StrCat(count).size() + 1 + rt::StrCat(diameter).size());
}

// A cone footing's ridge beyond the end of a column face: it leaves the column's corner, which
// lies as far along the face as the column's outermost bar (CORNER, along the face's direction),
// and runs out RATIO along the face for every unit away from it. The bars' inset from the corner
// is the same both ways, so the ridge passes the bar row's height at the corner bar.
struct Ridge {
    float corner = 0.0F;
    float ratio = 1.0F;
};

// Column j with an outline polygon: outline or socket; tie outline and callout, bar dots and
// their face labels when asked for.
void RectangularColumn(int j, int markSwitch, int barSwitch, const Outline& tie) {
    const auto& d = CDRAWSIZE;
    const float s = DetailScale();
    const Outline outer = ColumnOutline(j, d.outlineMargin);
    cfgDrawPolyline(outer.n, outer.x.data(), outer.y.data());
    if (d.cupDepth > 0.0F) {
        const Outline inner = ColumnOutline(j, d.outlineMargin - 25.0F);
        cfgDrawPolyline(inner.n, inner.x.data(), inner.y.data());
        return;
    }
    const std::int16_t* shape = d.columnShapes[j - 1];
    if (shape[8] == 5 || barSwitch == 0)
        return;
    UseLayer("基础钢筋线");
    cfgDrawPolyline(tie.n, tie.x.data(), tie.y.data());
    UseLayer("基础标注钢筋");
    TieCallout(tie, d.columnFormulas[j - 1], s);
    if (shape[0] != 1)
        return;
    Dowels dw = ColumnDowels(j);
    if (dw.n == 0)
        return;
    for (int i = 0; i < dw.n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        dw.px[u] += d.columnX[j - 1];
        dw.py[u] += d.columnY[j - 1];
    }
    UseLayer("基础钢筋线");
    Dots(dw, 0.0F, 0.0F, s);
    BZ_RECTGL_STEEL(d.columnAngle[j - 1], d.columnFormulas[j - 1], s, dw.px.data(), dw.py.data(), j,
                    dw.len.data(), dw.bot.data(), markSwitch);
}

// Round column j: circle or socket; tie circle, bar dots, one leader to bars 1 and 2 with the
// callout of all bars and the marks j x 100 + 1 and + 4 when asked for.
void RoundColumn(int j, int markSwitch, int barSwitch) {
    const auto& d = CDRAWSIZE;
    const float s = DetailScale();
    const float margin = d.outlineMargin;
    const float xc = d.columnX[j - 1], yc = d.columnY[j - 1];
    const float r = d.columnWidth[j - 1] / 2.0F;
    cfgDrawCircle(xc, yc, r + margin);
    if (d.cupDepth > 0.0F) {
        cfgDrawCircle(xc, yc, r + margin - 25.0F);
        return;
    }
    if (d.columnShapes[j - 1][8] == 5 || barSwitch == 0)
        return;
    UseLayer("基础钢筋线");
    cfgDrawCircle(xc, yc, r - s);
    const Dowels dw = ColumnDowels(j);
    Dots(dw, xc, yc, s);
    if (dw.n < 2)
        return;
    UseLayer("基础标注钢筋");
    const Along b1{xc + dw.px[0], yc + dw.py[0]}, b2{xc + dw.px[1], yc + dw.py[1]};
    const Along p{b1.x + 15.0F * s, b1.y + 15.0F * s};
    cfgDrawLine(b1.x, b1.y, p.x, p.y);
    cfgDrawLine(b2.x, b2.y, p.x, p.y);
    cfgDrawLine(p.x, p.y, p.x + 10.0F * s, p.y);
    if (markSwitch == 1) {
        Mark(p.x + 12.5F * s, p.y, j * 100 + 1, s);
        cfgDrawLine(p.x + 16.0F * s, p.y, p.x + 18.0F * s, p.y);
        Mark(p.x + 21.5F * s, p.y, j * 100 + 4, s);
    }
    const char* f = d.columnFormulas[j - 1];
    const int dmax = plan::footing::ColumnBarsOf(f, kFormula).largest;
    ZGSZJ(dw.n, dmax, p.x + 5.0F * s, p.y, 2, 0.0F, s);
}

// Labels one face (DIM_STEEL_ON_LINE); with a ridge, each callout that would stand across it is
// led out along its tie until it stands beyond it.
void FaceCallouts(int n, const float* x, const float* y, const int* diameters, const int* lengths,
                  float s, float angleDeg, int markSwitch, int& mark, const Ridge* ridge) {
    const float a0 = angleDeg, a1 = angleDeg + 90.0F;
    std::vector<Kind> kinds;
    for (int i = 0; i < n; ++i) {
        const Kind k{diameters[i], lengths[kPair * i], lengths[kPair * i + 1]};
        if (std::find(kinds.begin(), kinds.end(), k) == kinds.end())
            kinds.push_back(k);
    }
    // The callout reads from below or from the right.
    float textAngle = a1;
    while (textAngle > 90.0F)
        textAngle -= 180.0F;
    while (textAngle < -90.0F)
        textAngle += 180.0F;
    // Whether the callout stands on the tie's outer side (away from the column) or its inner.
    const bool outward = std::cos((textAngle + 90.0F - a0) * host::kDegree) > 0.0F;
    const std::vector<std::array<float, 4>> outline =
        markSwitch == 1 ? PlanOutlineEdges() : std::vector<std::array<float, 4>>{};
    float charWidth = 0.0F, textHeight = 0.0F;
    if (ridge != nullptr)
        GETTEXTSIZEBYNAME("钢筋标注", Len("钢筋标注"), charWidth, textHeight, s);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const float reach = (5.0F * static_cast<float>(k + 1) + 3.0F) * s;
        std::array<float, kMaxBars + 1> ex{}, ey{};
        int c = 0;
        for (int i = 0; i < n; ++i) {
            if (!(Kind{diameters[i], lengths[kPair * i], lengths[kPair * i + 1]} == kinds[k]))
                continue;
            const Along end = Move({x[i], y[i]}, a0, reach);
            cfgDrawLine(x[i], y[i], end.x, end.y);
            if (c < 3) {
                ex[static_cast<std::size_t>(c)] = end.x;
                ey[static_cast<std::size_t>(c)] = end.y;
                ++c;
            } else if (c < kMaxBars) {
                CHUIZHU_PAIXU(ex.data(), ey.data(), c, end.x, end.y);
            }
        }
        if (c == 0)
            continue;
        const Along first{ex[0], ey[0]};
        const Along last{ex[static_cast<std::size_t>(c - 1)], ey[static_cast<std::size_t>(c - 1)]};
        const float dir =
            c == 1 ? a0 : std::atan2(last.y - first.y, last.x - first.x) / host::kDegree;
        const bool away = std::cos((dir - a1) * host::kDegree) <= 0.0F;
        const Along from = away ? last : first;
        const Along base = away ? first : last;
        // The callout's middle and the tie's end, measured along the face from the last bar.
        float middle = 7.0F * s;
        float tie = 12.0F * s;
        if (ridge != nullptr) {
            const float half = 0.5F * charWidth * static_cast<float>(CalloutLength(c, kinds[k].d));
            const float along = AlongDirection(base, a1) - ridge->corner;
            // The heights of the callout off the face, and where the ridge passes them.
            const float low = outward ? reach : reach - textHeight;
            const float high = low + textHeight;
            const float ridgeFrom = ridge->ratio * low - along;
            const float ridgeTo = ridge->ratio * high - along;
            if (middle + half > ridgeFrom - s && middle - half < ridgeTo + s) {
                middle = ridgeTo + s + half;
                tie = std::max(tie, middle + half + s);
            }
        }
        if (markSwitch == 1) {
            // The mark stands one size beyond the tie's end, its circle three tenths of its radius
            // clear of the footing's outline: where it would meet a step's edge or a ridge, the
            // tie runs on in steps of half a millimetre (at most a mark's diameter twice) until
            // the circle stands beyond it.
            const float r = kMarkSize * s;
            const int steps = static_cast<int>(4.0F * kMarkSize / 0.5F);
            for (int step = 0; step <= steps; ++step) {
                const float longer = tie + 0.5F * s * static_cast<float>(step);
                if (ClearOfEdges(Move(base, a1, longer + r), 1.3F * r, outline)) {
                    tie = longer;
                    break;
                }
            }
            const Along at = Move(base, a1, tie + r);
            Mark(at.x, at.y, mark, s);
            ++mark;
        }
        const Along tieEnd = Move(base, a1, tie);
        cfgDrawLine(from.x, from.y, tieEnd.x, tieEnd.y);
        const Along text = Move(base, a1, middle);
        ZGSZJ(c, kinds[k].d, text.x, text.y, 2, textAngle, s);
    }
}

// How far a cone footing's ridges run along the footing's x (ALONGX) or y for every unit across:
// from the top's corners to the base's; 0 for a footing of one step.
float ConeRidgeRatio(bool alongX) {
    const auto& d = CDRAWSIZE;
    const int n = std::clamp(d.stepCount, 0, 15);
    if (n < 2)
        return 0.0F;
    const float dx = d.stepLength[0] - d.stepLength[n - 1];
    const float dy = d.stepWidth[0] - d.stepWidth[n - 1];
    if (dx <= 0.0F || dy <= 0.0F)
        return 0.0F;
    return alongX ? dx / dy : dy / dx;
}

// The columns with an outline polygon, or the round ones, each on the layer "柱" first.
void DrawColumns(bool round, int markSwitch, int barSwitch) {
    const PenScope pen;
    const auto& d = CDRAWSIZE;
    UseLayer("柱");
    for (int j = 1; j <= std::clamp(d.columnCount, 0, kMaxColumns); ++j) {
        const Outline tie = ColumnOutline(j, round ? 0.0F : -DetailScale());
        if (round ? tie.n != 1 : tie.n <= 1)
            continue;
        UseLayer("柱");
        if (round)
            RoundColumn(j, markSwitch, barSwitch);
        else
            RectangularColumn(j, markSwitch, barSwitch, tie);
    }
}

} // namespace

void DRAWCOLUMPINGM(const int& markSwitch, const int& barSwitch) {
    DRAW_RECTGL_COLUM_PINGM(markSwitch, barSwitch);
    DRAW_CIRCLE_COLUM_PINGM(markSwitch, barSwitch);
}

void DRAW_RECTGL_COLUM_PINGM(const int& markSwitch, const int& barSwitch) {
    DrawColumns(false, markSwitch, barSwitch);
}

void DRAW_CIRCLE_COLUM_PINGM(const int& markSwitch, const int& barSwitch) {
    DrawColumns(true, markSwitch, barSwitch);
}

void BZ_RECTGL_STEEL(const float& angle, const char* formula, const float& s, const float* px,
                     const float* py, const int& j, const float* len, const float* bot,
                     const int& markSwitch) {
    const PenScope pen;
    UseLayer("基础标注钢筋");
    const float a = angle / host::kDegree;
    // The bars of each side line as the section lays them: two side-1 lines, two side-2 lines.
    const plan::footing::ColumnBars bars = plan::footing::ColumnBarsOf(formula, kFormula);
    const int s1 = bars.side1, s2 = bars.side2;
    // The bars of the four faces must lie in the lists.
    if (s2 < 0 || 2 * s1 + 2 * s2 > kMaxBars)
        return;
    std::array<int, kMaxBars> ids{};
    std::array<int, std::size_t{2} * kMaxBars> lengths{};
    int groups[4] = {};

    GETCOLGJBYCHAR(formula, kFormula, groups, 1);
    const int f = std::clamp(groups[0] + groups[2], 0, std::min(s1, kMaxBars / 2));
    FILLIDLISTFROMSTUCT(groups, ids.data());
    FILLLENLISTFROMSTUCT(f, len, bot, lengths.data());
    // A cone footing's ridges leave the column's corners: the callouts are kept off them.
    const bool cone = !IsStepped(CDRAWSIZE.footingKind);
    const int all = 2 * s1 + 2 * s2;
    std::array<Ridge, 4> ridges{};
    auto face = [&](int k, float faceAngle) -> const Ridge* {
        if (!cone || all < 1)
            return nullptr;
        Ridge& r = ridges[static_cast<std::size_t>(k)];
        const float a1 = faceAngle + 90.0F;
        r.corner = AlongDirection({px[0], py[0]}, a1);
        for (int i = 1; i < all; ++i)
            r.corner = std::max(r.corner, AlongDirection({px[i], py[i]}, a1));
        r.ratio = ConeRidgeRatio(std::fabs(std::cos(a1 * host::kDegree)) >= 0.5F);
        return r.ratio > 0.0F ? &r : nullptr;
    };
    int mark = j * 100 + 1;
    FaceCallouts(f, px, py, ids.data(), lengths.data(), s, a + 90.0F, markSwitch, mark,
                 face(0, a + 90.0F));
    mark = j * 100 + 1;
    FaceCallouts(f, px + s1, py + s1, ids.data(), lengths.data(), s, a + 270.0F, markSwitch, mark,
                 face(1, a + 270.0F));

    GETCOLGJBYCHAR(formula, kFormula, groups, 2);
    const int g = std::clamp(groups[0] + groups[2], 0, std::min(s2, kMaxBars / 2));
    if (g == 0)
        return;
    FILLIDLISTFROMSTUCT(groups, ids.data());
    const int first = 2 * s1;
    FILLLENLISTFROMSTUCT(g, len + first, bot + kPair * first, lengths.data());
    const int after = mark;
    FaceCallouts(g, px + first, py + first, ids.data(), lengths.data(), s, a, markSwitch, mark,
                 face(2, a));
    mark = after;
    FaceCallouts(g, px + first + s2, py + first + s2, ids.data(), lengths.data(), s, a + 180.0F,
                 markSwitch, mark, face(3, a + 180.0F));
}

void FILLIDLISTFROMSTUCT(const int* groups, int* list) {
    const int c1 = std::max(groups[0], 0), d1 = groups[1], c2 = std::max(groups[2], 0),
              d2 = groups[3];
    const int n = std::min(c1 + c2, kMaxBars);
    std::fill(list, list + n, d2);
    if (c1 == 1 && n >= 1) {
        list[(n + 1) / 2 - 1] = d1;
    } else if (c1 > 1) {
        for (int k = 1; k <= (c1 + 1) / 2; ++k) {
            const int p = (n - 1) * (k - 1) / (c1 - 1) + 1;
            if (p >= 1 && p <= n) {
                list[p - 1] = d1;
                list[n - p] = d1;
            }
        }
    }
    ADDIDLIST(list, n, d1, c1, 1);
    ADDIDLIST(list, n, d2, c2, -1);
}

void ADDIDLIST(int* list, const int& n, const int& d, const int& c, const int& direction) {
    auto count = [&] { return static_cast<int>(std::count(list, list + n, d)); };
    int k = count();
    if (k >= c)
        return;
    const int mid = (n + 1) / 2; // 1-based
    bool done = false;
    if (c - k == 1 && n % 2 == 1 && list[mid - 1] != d) {
        list[mid - 1] = d;
        done = true;
    } else if (c - k == 2) {
        for (int p = 1; p <= n / 2; ++p) {
            if (list[p - 1] != d && list[n - p] != d) {
                list[p - 1] = d;
                list[n - p] = d;
                done = true;
                break;
            }
        }
    }
    if (!done) {
        const int last = std::min(n / 2 + 1, n);
        for (int step = 0; step < last && k < c; ++step) {
            const int p = direction > 0 ? 1 + step : last - step;
            for (const int q : {p, n - p + 1}) {
                if (k < c && list[q - 1] != d) {
                    list[q - 1] = d;
                    k = count();
                }
            }
        }
    }
    if (count() < c) {
        constexpr std::string_view kMessage = "不能处理的数据格式";
        cfgShowError(kMessage.data(), static_cast<int>(kMessage.size()));
    }
}

void FILLLENLISTFROMSTUCT(const int& n, const float* len, const float* bot, int* lengths) {
    for (int i = 0; i < n; ++i) {
        lengths[kPair * i] = rt::Int(len[i] - bot[kPair * i]);
        lengths[kPair * i + 1] = rt::Int(bot[kPair * i + 1]);
    }
}

void DIM_STEEL_ON_LINE(const int& n, const float* x, const float* y, const int* diameters,
                       const int* lengths, const float& s, const float& angleDeg,
                       const int& markSwitch, int& mark) {
    FaceCallouts(n, x, y, diameters, lengths, s, angleDeg, markSwitch, mark, nullptr);
}
