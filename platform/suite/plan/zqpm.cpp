// Stand-in of the foundation plan module's plan drawing: ZQPM_HPM draws the plan of the loaded
// model into the current drawing, as the suite's plan module does: the axis lines with their
// names, then through the module's plan-drawing library the columns, the line components of every
// kind, the isolated footings with their kind names, the piles, the pile caps and the column
// caps, and the names of the foundation beams beside their outlines.
#include "zqpm/zqpm.h"

#include "cadhost/cfghost.h"
#include "commonutil/commonutil.h"
#include "rt/angles.h"
#include "rt/cellgrid.h"
#include "zqmain/records.h"
#include "zqpm/modelfields.h"
#include "zqpm/plancmp.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// How far a foundation beam's name stands off its outline: 1 mm on paper at 1:100.
constexpr float kNameGap = 100.0F;
// The outline's edges of a foundation beam: that of corners 1 and 2, which carries its name, and
// that of corners 3 and 4.
constexpr int kNameEdge = 2, kOtherEdge = 1;
// The clear gap, in text heights, that a name stepped off a text keeps along its reading direction
// from every text.
constexpr double kStepGap = 2.0;
// The layers of the axes and of their bubbles and names.
constexpr std::string_view kAxisLayer = "轴线";
constexpr std::string_view kAxisNameLayer = "轴线标注";

// Words of the plan-drawing switches (from 0) that choose what is drawn.
constexpr int kColumns = 0;
constexpr int kWalls = 1;
constexpr int kPiles = 2;
constexpr int kRaft = 3;
constexpr int kPileCaps = 4;
constexpr int kIsolatedFootings = 5;
constexpr int kStripFootings = 6;
constexpr int kTieBeams = 7;
constexpr int kElasticBeams = 8;
constexpr int kColumnFill = 10;

// The module's drawing entry of each kind of component and the switch that draws it: column caps
// go with the columns, ring beams and full-height walls with the walls, slab bands and the rafts
// with the raft, the footing kind names with the isolated footings. Post-cast strips are not
// drawn by this stand-in.
struct KindDrawing {
    const char* entry;
    int switchWord;
};
constexpr std::array<KindDrawing, 14> kKinds{{{"DRW_CL", kColumns},
                                              {"DRW_TJ", kStripFootings},
                                              {"DRW_WA", kWalls},
                                              {"DRW_FBEAM", kElasticBeams},
                                              {"DRW_DL", kTieBeams},
                                              {"DRW_SLABBAND", kRaft},
                                              {"DRW_QL", kWalls},
                                              {"DRW_FWA", kWalls},
                                              {"DRW_RAFT", kRaft},
                                              {"DRW_DJ", kIsolatedFootings},
                                              {"DRW_DJKIND", kIsolatedFootings},
                                              {"DRW_PILE", kPiles},
                                              {"DRW_DAIS", kPileCaps},
                                              {"DRW_COLCAP", kColumns}}};

int& Count() {
    static int count = 0;
    return count;
}

// The beam names the last plan placed, and the boxes and pieces their searches examined.
zqpm::NameSearch g_nameSearch;

// A field of one of the module's records, at its byte position in the record.
template <class T> const T& FieldAt(const void* record, std::size_t at) {
    return *reinterpret_cast<const T*>(static_cast<const unsigned char*>(record) + at);
}

using AxisNames = char[zqpm::kMaxAxisLines][zqpm::kAxisNameLength];

bool NodeXY(int node, float& x, float& y) {
    if (node < 1 || node > CXY_PM_FDT.nodeCount || node > zqmain::kMaxPlanNodes)
        return false;
    x = CXY_PM_FDT.xy[node - 1][0];
    y = CXY_PM_FDT.xy[node - 1][1];
    return true;
}

void SetPen(int layer, int lineType, int width, int colour, int tag) {
    m_pCfg->SetPen(layer, lineType, width, colour, tag);
}

// A size of the suite's text-size table in paper millimetres, or the fallback.
float TableSize(const char* category, const char* name, bool second, float fallback) {
    float first = 0.0F, other = 0.0F;
    if (GETDIMTEXTINFO(category, static_cast<int>(std::strlen(category)), name,
                       static_cast<int>(std::strlen(name)), first, other) == 0)
        return fallback;
    const float v = second ? other : first;
    return v > 0.0F ? v : fallback;
}

// The host layer number the suite's layer table gives a layer.
int LayerNumber(std::string_view name) {
    int number = 0, colour = 0, lineType = 0;
    float width = 0.0F;
    GETLAYERINFO(name.data(), static_cast<int>(name.size()), nullptr, 0, number, colour, lineType,
                 width);
    return number;
}

// The axis line's name of the model (GBK, up to five bytes), or its number when it has none.
std::string AxisName(const AxisNames* names, int k, int number) {
    if (names != nullptr && k >= 1 && k <= zqpm::kMaxAxisLines) {
        std::string_view name((*names)[k - 1], sizeof(*names)[0]);
        name = name.substr(0, name.find('\0'));
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        if (!name.empty())
            return std::string(name);
    }
    return std::to_string(number);
}

struct Axis {
    float x1, y1, x2, y2; // from the end that carries the bubble
    std::string name;
};

// Which way an axis runs: along x, along y, or neither.
enum class Run { ALONG_X, ALONG_Y, OBLIQUE };

Run RunOf(const Axis& a) {
    const float dx = std::fabs(a.x2 - a.x1), dy = std::fabs(a.y2 - a.y1);
    if (dy <= 1e-3F * dx)
        return Run::ALONG_X;
    if (dx <= 1e-3F * dy)
        return Run::ALONG_Y;
    return Run::OBLIQUE;
}

// The straight axis lines with their names; those along x are turned to start at the left,
// those along y at the bottom, where their bubbles go.
std::vector<Axis> StraightAxes(const zqpm::AxisLines& jan, const AxisNames* names) {
    std::vector<Axis> axes;
    const int lines = std::min(jan.lineCount, zqpm::kMaxAxisLines);
    for (int k = 1; k <= lines; ++k) {
        const int at = jan.lineStart[k - 1]; // 1-based position of the signed count
        if (at < 2 || at >= jan.nodeListLength || at >= zqpm::kMaxAxisNodeList)
            continue;
        const int number = -jan.nodeList[at - 2];
        const int n = jan.nodeList[at - 1];
        if (n < 2 || at + n > jan.nodeListLength || at + n > zqpm::kMaxAxisNodeList)
            continue; // arcs: not drawn
        Axis a{};
        if (!NodeXY(jan.nodeList[at], a.x1, a.y1) || !NodeXY(jan.nodeList[at + n - 1], a.x2, a.y2))
            continue;
        if (std::hypot(a.x2 - a.x1, a.y2 - a.y1) <= 0.0F)
            continue;
        const Run run = RunOf(a);
        if ((run == Run::ALONG_X && a.x2 < a.x1) || (run == Run::ALONG_Y && a.y2 < a.y1)) {
            std::swap(a.x1, a.x2);
            std::swap(a.y1, a.y2);
        }
        a.name = AxisName(names, k, number);
        axes.push_back(std::move(a));
    }
    return axes;
}

// The sizes of the axis rows in plan millimetres at the plan's 1:100, from the suite's tables.
struct AxisRowSizes {
    float radius;       // of a bubble
    float textW, textH; // of the axis names
    float dimW, dimH;   // of the dimension texts
    float tick;         // the half stroke of a dimension end
    float overshoot;    // of an extension line past its dimension line
    float bubbleGap;    // from the overall dimension line to the bubbles
    float rowGap;       // between the chain and the overall dimension line
};

AxisRowSizes RowSizes() {
    constexpr float kScale = 100.0F; // paper millimetres at the plan's 1:100
    AxisRowSizes z{};
    z.radius = 0.5F * TableSize("尺寸标注", "轴线圈直径", false, 8.0F) * kScale;
    z.textW = TableSize("字符宽高", "轴线号", false, 3.0F) * kScale;
    z.textH = TableSize("字符宽高", "轴线号", true, 4.0F) * kScale;
    z.dimW = TableSize("字符宽高", "构件尺寸", false, 1.8F) * kScale;
    z.dimH = TableSize("字符宽高", "构件尺寸", true, 2.5F) * kScale;
    z.tick = TableSize("尺寸标注", "尺寸起止符号", false, 1.25F) * kScale * 0.7071F;
    z.overshoot = TableSize("尺寸标注", "尺寸外伸线", false, 2.0F) * kScale;
    z.bubbleGap = TableSize("尺寸标注", "轴线圈到尺寸线间距离", false, 4.0F) * kScale;
    z.rowGap = TableSize("尺寸标注", "尺寸线间距离", false, 8.0F) * kScale;
    return z;
}

// One row of axis dimensions: the axes' positions across the row, sorted, and where its chain
// and overall lines stand; along x (the bottom row, texts above their lines) or along y (the
// left row, texts left of their lines).
struct AxisRow {
    bool alongX;
    std::vector<float> at;
    float chain;   // the chain's dimension line
    float overall; // the overall dimension line
};

// The text of a dimension of the row from a to b: its box across the row (from the line
// outward to the plan's side for the bottom row, to the bubbles' for the left one) and along it.
struct TextSpan {
    float lo, hi;
};
TextSpan TextAround(const AxisRowSizes& z, float middle, float a, float b) {
    const float n = static_cast<float>(std::to_string(std::lround(b - a)).size());
    const float half = 0.5F * n * z.dimW + 0.5F * z.dimH; // a margin of half a character height
    return {middle - half, middle + half};
}

// Where the overall dimension's number stands along the row: in its middle, unless an axis runs
// there, where the number would read as that axis's label (the axis line broken round it, the
// axis's bubble beyond): then in the middle of the bay nearest the row's middle that holds it.
float OverallTextMiddle(const AxisRow& row, const AxisRowSizes& z) {
    const float a = row.at.front(), b = row.at.back(), middle = 0.5F * (a + b);
    const auto clear = [&](float m) {
        const TextSpan t = TextAround(z, m, a, b);
        return std::none_of(row.at.begin(), row.at.end(),
                            [&](float at) { return at > t.lo && at < t.hi; });
    };
    if (clear(middle))
        return middle;
    float best = middle;
    for (std::size_t i = 0; i + 1 < row.at.size(); ++i) {
        const float m = 0.5F * (row.at[i] + row.at[i + 1]);
        if (clear(m) && (best == middle || std::fabs(m - middle) < std::fabs(best - middle)))
            best = m;
    }
    return best;
}

TextSpan OverallTextAlong(const AxisRow& row, const AxisRowSizes& z) {
    return TextAround(z, OverallTextMiddle(row, z), row.at.front(), row.at.back());
}

// A horizontal (along x) or vertical dimension of the row from a to b on the line at `line`,
// measured between points of the two axes one overshoot on the plan's side of the line (the
// axis lines themselves serve as the extension lines); a rotated dimension at 0 or 90 degrees.
// With `textAt` its number's middle stands there along the row (above the bottom row's line,
// left of the left row's, as a centred one stands).
void RowDimension(const AxisRow& row, const AxisRowSizes& z, float a, float b, float line,
                  std::optional<float> textAt = std::nullopt) {
    const std::string text = std::to_string(std::lround(b - a));
    const float reach = z.overshoot;
    const float from = line + reach; // the plan lies above the bottom row, right of the left one
    // A centred number's middle: a quarter of its height off the line and half its height more.
    const float across = row.alongX ? line + 0.75F * z.dimH : line - 0.75F * z.dimH;
    const float tx = !textAt ? 0.0F : (row.alongX ? *textAt : across);
    const float ty = !textAt ? 0.0F : (row.alongX ? across : *textAt);
    const float record[10] = {z.dimW,      z.dimH, z.tick, line,        reach,
                              z.overshoot, tx,     reach,  z.overshoot, ty};
    const float x1 = row.alongX ? a : from, y1 = row.alongX ? from : a;
    const float x2 = row.alongX ? b : from, y2 = row.alongX ? from : b;
    const float zero = 0.0F;
    constexpr int kPlacedText = 900; // the host's code: the number's middle where given
    const int code = 1000000000 + 1000 + (row.alongX ? 1 : 2) + (textAt ? kPlacedText : 0);
    const int n = static_cast<int>(text.size());
    m_pCfg->DrawDimension(n, text.c_str(), n, record, x1, y1, x2, y2, zero, zero, zero, code);
}

// The chain of the bays between neighbouring axes and the overall dimension beyond it.
void DrawAxisRow(const AxisRow& row, const AxisRowSizes& z) {
    if (row.at.size() < 2)
        return;
    for (std::size_t i = 0; i + 1 < row.at.size(); ++i)
        RowDimension(row, z, row.at[i], row.at[i + 1], row.chain);
    const float middle = OverallTextMiddle(row, z);
    RowDimension(row, z, row.at.front(), row.at.back(), row.overall,
                 middle == 0.5F * (row.at.front() + row.at.back()) ? std::nullopt
                                                                   : std::optional<float>(middle));
}

// Axis lines run past their ends; the bubbles of the axes along x stand in one column at the
// left, those of the axes along y in one row at the bottom, each with the axis's name in the
// style "轴线号". Between the plan and each row of bubbles stand the axis dimensions: the chain
// of the bays and, beyond it, the overall dimension; an axis line that would run through the
// overall dimension's text leaves it a gap. Oblique axes carry their bubbles past their first
// end and no dimensions.
void DrawAxes(const zqpm::AxisLines& jan, const AxisNames* names) {
    constexpr float kOvershoot = 1500.0F;
    const AxisRowSizes z = RowSizes();
    const std::vector<Axis> axes = StraightAxes(jan, names);
    // Where the axes start: past the leftmost and the lowest axis start.
    float left = HUGE_VALF, bottom = HUGE_VALF;
    AxisRow rowX{true, {}, 0, 0}, rowY{false, {}, 0, 0};
    for (const Axis& a : axes) {
        if (RunOf(a) == Run::ALONG_X) {
            left = std::min(left, a.x1 - kOvershoot);
            rowY.at.push_back(a.y1);
        }
        if (RunOf(a) == Run::ALONG_Y) {
            bottom = std::min(bottom, a.y1 - kOvershoot);
            rowX.at.push_back(a.x1);
        }
    }
    // The chain stands 40 mm (at 1:100) beyond the outermost axis across the row, room for the
    // annotations that the module writes beside the outermost beams (a collective annotation of
    // five lines), and at least a bubble's radius beyond where the axes start; the overall one
    // row farther, the bubbles the suite's gap beyond it.
    constexpr float kAnnotationRoom = 4000.0F;
    for (auto [row, start, across] :
         {std::tuple{&rowX, bottom, &rowY}, std::tuple{&rowY, left, &rowX}}) {
        std::sort(row->at.begin(), row->at.end());
        row->at.erase(std::unique(row->at.begin(), row->at.end()), row->at.end());
        row->chain = start - z.radius;
        if (!across->at.empty())
            row->chain =
                std::min(row->chain,
                         *std::min_element(across->at.begin(), across->at.end()) - kAnnotationRoom);
        row->overall = row->chain - z.rowGap;
    }
    const bool dimensioned[2] = {rowX.at.size() >= 2, rowY.at.size() >= 2};
    const float firstX = dimensioned[0] ? rowX.overall - z.bubbleGap : bottom;
    const float firstY = dimensioned[1] ? rowY.overall - z.bubbleGap : left;
    for (const Axis& a : axes) {
        const float len = std::hypot(a.x2 - a.x1, a.y2 - a.y1);
        const float ux = (a.x2 - a.x1) / len, uy = (a.y2 - a.y1) / len;
        // The start of the line: on the row of bubbles, or the overshoot before the first end.
        float back = kOvershoot;
        const AxisRow* row = nullptr;
        switch (RunOf(a)) {
        case Run::ALONG_X:
            back = (a.x1 - firstY) / ux;
            row = dimensioned[1] ? &rowY : nullptr;
            break;
        case Run::ALONG_Y:
            back = (a.y1 - firstX) / uy;
            row = dimensioned[0] ? &rowX : nullptr;
            break;
        case Run::OBLIQUE:
            break;
        }
        const float ax = a.x1 - ux * back, ay = a.y1 - uy * back;
        const float bx = a.x2 + ux * kOvershoot, by = a.y2 + uy * kOvershoot;
        SetPen(LayerNumber(kAxisLayer), 2, 1, 1, 0);
        const float across = row == nullptr ? 0.0F : (row->alongX ? a.x1 : a.y1);
        const TextSpan text = row == nullptr ? TextSpan{1.0F, -1.0F} : OverallTextAlong(*row, z);
        if (row != nullptr && across > text.lo && across < text.hi) {
            // A gap where the line crosses the overall text's band (a quarter of a character
            // height off the line and a character high, with a margin of a quarter): above the
            // bottom row's line, left of the left row's; a stub shorter than half a character
            // is left out.
            const float from = row->alongX ? ay : ax, to = row->alongX ? by : bx;
            const float t0 = row->alongX ? row->overall : row->overall - 1.5F * z.dimH;
            const float t1 = row->alongX ? row->overall + 1.5F * z.dimH : row->overall;
            auto piece = [&](float p, float q) {
                if (q - p < 0.5F * z.dimH)
                    return;
                if (row->alongX)
                    m_pCfg->DrawLine(ax, p, ax, q);
                else
                    m_pCfg->DrawLine(p, ay, q, ay);
            };
            piece(from, t0);
            piece(t1, to);
        } else {
            m_pCfg->DrawLine(ax, ay, bx, by);
        }
        SetPen(LayerNumber(kAxisNameLayer), 1, 1, 3, 0);
        const float cx = ax - ux * z.radius, cy = ay - uy * z.radius;
        m_pCfg->DrawCircle(cx, cy, z.radius);
        const int hAlign = 2, vAlign = 2;
        const float angle = 0.0F;
        const int n = static_cast<int>(a.name.size());
        m_pCfg->DrawText(n, a.name.c_str(), n, cx, cy, z.textW, z.textH, hAlign, vAlign, angle);
    }
    SetPen(LayerNumber(kAxisNameLayer), 1, 1, 3, 0);
    DrawAxisRow(rowX, z);
    DrawAxisRow(rowY, z);
}

// The plan module's label settings of the plan components, which the module's component classes
// and component routines read: every kind labelled with its name, characters 3.5 mm high and
// 2.5 mm wide at the plan's scale. The foundation beams are named by the plan module itself
// (DrawBeamNames), clear of their edges and of the texts round them, so the module's own names
// of them, which stand off the middle of an edge whatever stands there, are switched off.
void SetLabelSettings(zqpm::PlanComponentRecord& plan) {
    plan.textScale = CPAPERPARA.planScale > 0.0F ? CPAPERPARA.planScale : 100.0F;
    plan.textSize1 = 3.5F;
    plan.textSize2 = 2.5F;
    plan.nameSwitchTj = 1;
    plan.nameSwitchFBeam = 0;
    plan.nameSwitchLBeam = 1;
    plan.nameSwitchQBeam = 1;
}

// With the column fill, each column (drawn by the module) is also drawn filled on the layer
// "墙柱涂实": its type's b x h rectangle turned by its rotation about its centre (the node moved
// by its offsets), or a disc of diameter b for a type whose h is 0 or less.
void FillColumns(const void* project) {
    const int count =
        std::clamp(FieldAt<std::int32_t>(project, zqpm::kColumnCountAt), 0, zqpm::kMaxColumns);
    const auto& columns = FieldAt<std::int16_t[zqpm::kMaxColumns][5]>(project, zqpm::kColumnsAt);
    const int types = std::clamp(FieldAt<std::int32_t>(project, zqpm::kColumnTypeCountAt), 0,
                                 zqpm::kMaxColumnTypes);
    const auto& sizes = FieldAt<float[zqpm::kMaxColumnTypes][2]>(project, zqpm::kColumnTypeSizesAt);
    for (int c = 0; c < count; ++c) {
        const std::int16_t* col = columns[c];
        float x = 0, y = 0;
        if (col[1] < 1 || col[1] > types || !NodeXY(col[0], x, y))
            continue;
        const float b = sizes[col[1] - 1][0], h = sizes[col[1] - 1][1];
        const double rot = col[4] * rt::kPi / 180.0;
        const float c1 = static_cast<float>(std::cos(rot)), s1 = static_cast<float>(std::sin(rot));
        x += col[2] * c1 - col[3] * s1;
        y += col[2] * s1 + col[3] * c1;
        if (!(b > 0.0F))
            continue;
        SetPen(33, 1, 1, 6, 0);
        const int fill = 1;
        if (h <= 0.0F) {
            m_pCfg->DrawFilledCircle(x, y, 0.5F * b, fill);
            continue;
        }
        const float px[4] = {-0.5F * b, 0.5F * b, 0.5F * b, -0.5F * b};
        const float py[4] = {-0.5F * h, -0.5F * h, 0.5F * h, 0.5F * h};
        float cx[4], cy[4];
        for (int k = 0; k < 4; ++k) {
            cx[k] = x + px[k] * c1 - py[k] * s1;
            cy[k] = y + px[k] * s1 + py[k] * c1;
        }
        const int n = 4;
        m_pCfg->DrawPolygon(n, cx, cy, fill);
    }
}

// The main module's member records hold the model's column names and the shape records of its
// column types beside the columns and sizes that the module copies in at start-up.
void SetColumnShapesAndNames(const void* project) {
    const int columns = std::clamp(FieldAt<std::int32_t>(project, zqpm::kColumnCountAt), 0,
                                   std::min(zqpm::kMaxColumns, zqmain::kMaxPlanColumns));
    const auto& names = FieldAt<char[zqpm::kMaxColumns][8]>(project, zqpm::kColumnNamesAt);
    std::memcpy(CPMGJBZ.columnNames, names, static_cast<std::size_t>(columns) * sizeof names[0]);
    const int types = std::clamp(FieldAt<std::int32_t>(project, zqpm::kColumnTypeCountAt), 0,
                                 std::min(zqpm::kMaxColumnTypes, zqmain::kMaxColumnTypes));
    const auto& shapes =
        FieldAt<std::int16_t[zqpm::kMaxColumnTypes][10]>(project, zqpm::kColumnTypeShapesAt);
    std::memcpy(CPMGJ.shapes, shapes, static_cast<std::size_t>(types) * sizeof shapes[0]);
}

// The line components' counts and section names that the plan's drawing routines read from the
// main module's records and from CPLANCMP: the model's walls, tie beams, ring beams and strip
// footings, so that every line component of the model is drawn and labelled with its section's
// name as the other plan texts name it. The model holds no full-height walls.
void SetLineComponents(zqpm::PlanComponentRecord* plan, const void* project) {
    auto count = [project](std::size_t at) {
        return std::clamp(FieldAt<std::int32_t>(project, at), 0, 1000000);
    };
    CPMGJBZ.wallCount = count(zqpm::kWallCountAt);
    CIDJQL.tieBeamCount = count(zqpm::kTieBeamCountAt);
    CIDJQL.ringBeamCount = count(zqpm::kRingBeamCountAt);
    CFULLWALL.fullWallCount = 0;
    const auto& tieNames =
        FieldAt<char[zqpm::kMaxBeamSections][20]>(project, zqpm::kTieSectionNamesAt);
    const auto& ringNames =
        FieldAt<char[zqpm::kMaxBeamSections][20]>(project, zqpm::kRingSectionNamesAt);
    constexpr int kTieRing = std::min(zqpm::kMaxBeamSections, zqmain::kMaxTieRingNames);
    std::memcpy(CDLQL.tieNames, tieNames, kTieRing * sizeof tieNames[0]);
    std::memcpy(CDLQL.ringNames, ringNames, kTieRing * sizeof ringNames[0]);
    if (plan == nullptr)
        return;
    plan->stripFootingCount = count(zqpm::kStripFootingCountAt);
    const auto& stripNames =
        FieldAt<char[zqpm::kMaxStripSections][20]>(project, zqpm::kStripSectionNamesAt);
    static_assert(sizeof plan->stripNames <= sizeof stripNames);
    std::memcpy(plan->stripNames, stripNames, sizeof plan->stripNames);
}

// The name code of a footing kind: cast-in-place cone (0) or stepped (2) footings.
int KindNameCode(float kind) {
    return static_cast<int>(std::fabs(kind)) == 2 ? 2 : 0;
}

// The isolated footings of the model (CPROJECT) as the module's plan routines read them from
// CPLANCMP: the footing at each node, each footing type's steps, base elevation and name, the
// kind name of each node with a footing or a pile cap.
void SetFootings(zqpm::PlanComponentRecord& plan, const void* project) {
    const int types = std::clamp(FieldAt<std::int32_t>(project, zqpm::kFootingTypeCountAt), 0,
                                 std::min(zqpm::kMaxFootingTypes, zqpm::kMaxFootingKinds));
    const auto& values = FieldAt<float[zqpm::kMaxFootingTypes][zqpm::kFootingTypeValues]>(
        project, zqpm::kFootingTypesAt);
    const auto& names =
        FieldAt<char[zqpm::kMaxFootingTypes][20]>(project, zqpm::kFootingTypeNamesAt);
    plan.footingKindCount = types;
    for (int t = 0; t < types; ++t) {
        const float* v = values[t]; // value k at [k - 1]
        zqpm::FootingKind& kind = plan.footingKinds[t];
        kind = {};
        const int n = std::clamp(static_cast<int>(v[1]), 0, zqpm::kMaxFootingSteps);
        kind.code = static_cast<int>(v[0]);
        kind.stepCount = n;
        for (int j = 0; j < n; ++j) {
            kind.stepWidth[j] = static_cast<int>(v[8 + j]);
            kind.stepLength[j] = static_cast<int>(v[8 + n + j]);
            kind.stepHeight[j] = static_cast<int>(v[8 + 2 * n + j]);
        }
        kind.offsetX = -static_cast<int>(v[8 + 3 * n]);
        kind.offsetY = -static_cast<int>(v[9 + 3 * n]);
        plan.footingBaseElevation[t] = v[3] / 1000.0F;
        std::memcpy(plan.footingKindNames[t], names[t], sizeof names[t]);
    }
    const int nodes = std::clamp(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
    for (int k = 0; k < nodes; ++k) {
        plan.nodeFootings[k] = {};
        plan.nodeFootingKind[k] = -1;
    }
    const int footings =
        std::clamp(FieldAt<std::int32_t>(project, zqpm::kFootingCountAt), 0, zqpm::kMaxFootings);
    const auto& list = FieldAt<std::int32_t[zqpm::kMaxFootings][5]>(project, zqpm::kFootingsAt);
    for (int f = 0; f < footings; ++f) {
        const std::int32_t* r = list[f];
        if (r[0] < 1 || r[0] > nodes || r[1] < 1 || r[1] > types)
            continue;
        plan.nodeFootings[r[0] - 1] = {r[1], static_cast<float>(r[2]), static_cast<float>(r[3]),
                                       static_cast<float>(r[4])};
        plan.nodeFootingKind[r[0] - 1] = KindNameCode(values[r[1] - 1][0]);
    }
    const int caps = std::clamp(CIDAIS.capCount, 0, zqmain::kMaxPileCaps);
    for (int c = 0; c < caps; ++c) {
        const int node = CIDAIS.caps[c].node;
        if (CIDAIS.caps[c].capType > 0 && node >= 1 && node <= nodes)
            plan.nodeFootingKind[node - 1] = 100;
    }
}

// The module's entries that give a foundation beam's record, its section's name and the middle
// of an edge of its outline with the direction its texts read in.
struct BeamEntries {
    void (*entityData)(const int& kind, const int& i, int* record);
    void (*sectionName)(const int& section, char* text, int textLen);
    void (*edgePoint)(const int& i, const int& side, const int& position, float& x, float& y,
                      float& angle);
    const std::int32_t* count; // CIFBEAM
};

// The beam's name as the module labels it: its section's name, or "DL-" and the section number.
std::string BeamName(const BeamEntries& m, int section) {
    char field[20];
    std::memset(field, ' ', sizeof field);
    m.sectionName(section, field, static_cast<int>(sizeof field));
    std::string_view name(field, sizeof field);
    name = name.substr(0, name.find('\0'));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    return name.empty() ? "DL-" + std::to_string(section) : std::string(name);
}

// A text's box on the drawing: its centre, its reading direction and its half length and half
// height. The host gives no measure of its font: a letter or digit is taken as 0.8 of the
// character width and a double-byte character as 1.1, about what a plain sans-serif font gives
// for capitals, digits and Chinese characters.
struct NameBox {
    double cx = 0.0, cy = 0.0;
    double ux = 1.0, uy = 0.0;
    double halfLength = 0.0, halfHeight = 0.0;
};

NameBox BoxOfText(std::string_view text, double x, double y, double width, double height,
                  double angleDeg, int hAlign, int vAlign) {
    double units = 0.0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const bool wide = static_cast<unsigned char>(text[k]) >= 0x81 && k + 1 < text.size();
        units += wide ? 1.1 : 0.8;
        k += wide ? 1 : 0;
    }
    const double length = units * std::fabs(width), h = std::fabs(height);
    // Along the reading direction from the alignment point to the box's centre, and square to it.
    const double along = hAlign == 1 ? -0.5 * length : hAlign == 2 ? 0.0 : 0.5 * length;
    const double across = vAlign == 2 ? 0.0 : vAlign == 3 ? -0.5 * h : 0.5 * h;
    const double a = angleDeg * rt::kPi / 180.0;
    const double ux = std::cos(a), uy = std::sin(a);
    return {
        x + along * ux - across * uy, y + along * uy + across * ux, ux, uy, 0.5 * length, 0.5 * h};
}

// Whether two boxes share more than an edge: no side's normal of either separates them.
bool BoxesOverlap(const NameBox& p, const NameBox& q) {
    const double dx = q.cx - p.cx, dy = q.cy - p.cy;
    for (const NameBox* b : {&p, &q}) {
        for (const std::pair<double, double>& normal :
             {std::pair{b->ux, b->uy}, std::pair{-b->uy, b->ux}}) {
            const double nx = normal.first, ny = normal.second;
            const auto reach = [nx, ny](const NameBox& r) {
                return r.halfLength * std::fabs(r.ux * nx + r.uy * ny) +
                       r.halfHeight * std::fabs(-r.uy * nx + r.ux * ny);
            };
            if (std::fabs(dx * nx + dy * ny) >= reach(p) + reach(q))
                return false;
        }
    }
    return true;
}

// A straight piece of a line, polyline or outline on the drawing.
struct Piece {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// The side of a cell of the grids that file the boxes and pieces by place: about a name's length
// at the plan's usual sizes.
constexpr double kNameCell = 2000.0;

// What a name must keep clear of: the boxes of the texts and the straight pieces of the lines,
// polylines and outlines (an arc's by its chord) on the current drawing, walked through the host,
// each filed by the cells of a grid it touches, so that a name asks only those near it.
struct Drawn {
    std::vector<NameBox> boxes;
    std::vector<Piece> pieces;
    rt::CellGrid boxCells{kNameCell};
    rt::CellGrid pieceCells{kNameCell};

    void AddBox(const NameBox& b) {
        const double ex = b.halfLength * std::fabs(b.ux) + b.halfHeight * std::fabs(b.uy);
        const double ey = b.halfLength * std::fabs(b.uy) + b.halfHeight * std::fabs(b.ux);
        boxes.push_back(b);
        boxCells.AddRect(b.cx - ex, b.cy - ey, b.cx + ex, b.cy + ey);
    }
    void AddPiece(const Piece& l) {
        pieces.push_back(l);
        pieceCells.AddSegment(l.x1, l.y1, l.x2, l.y2, 0.0);
    }
};

Drawn DrawnTextsAndLines() {
    constexpr int kLine = 2, kPolyline = 3, kPolygon = 4, kOutline = 12;
    constexpr int kChineseText = 8, kText = 9, kRoom = 256, kPoints = 1000;
    Drawn drawn;
    int handle = 0;
    const int current = 0;
    std::vector<float> x(kPoints), y(kPoints), z(kPoints), reals(kPoints);
    m_pCfg->NextEntity(current, handle);
    while (handle != 0) {
        const bool text = handle == kText || handle == kChineseText;
        const bool lines =
            handle == kLine || handle == kPolyline || handle == kPolygon || handle == kOutline;
        if (text || lines) {
            int kind[3] = {}, header[8] = {}, values[200] = {}, attr[6] = {};
            char chars[kRoom] = {};
            int length = 0, state = 0, spare = 0;
            m_pCfg->GetEntityData(kind, header, reals.data(), x.data(), y.data(), z.data(), values,
                                  chars, kRoom, attr, length, state, spare);
            if (state >= 0 && text && length > 0) {
                drawn.AddBox(BoxOfText({chars, static_cast<std::size_t>(length)}, x[0], y[0],
                                       reals[0], reals[1], reals[2], values[0], values[1]));
            } else if (state >= 0 && lines) {
                const int stride = handle == kOutline ? 3 : 2;
                const int n = std::clamp(header[1] / stride, 0, kPoints);
                const int count = handle == kLine ? std::min(n, 2) : n;
                for (int k = 0; k + 1 < count; ++k)
                    drawn.AddPiece({x[k], y[k], x[k + 1], y[k + 1]});
                if ((handle == kPolygon || handle == kOutline) && count > 2)
                    drawn.AddPiece({x[count - 1], y[count - 1], x[0], y[0]});
            }
        }
        m_pCfg->NextEntity(current, handle);
    }
    m_pCfg->EndEdit();
    return drawn;
}

// Whether the piece runs through the box shrunk by a tenth of its height on every side, so that
// a line that only grazes its edge does not count: no separating axis (the box's two and the
// piece's normal) keeps them apart.
bool PieceCrossesBox(const Piece& l, const NameBox& b) {
    const double inset = 0.2 * b.halfHeight;
    const double hu = b.halfLength - inset, hv = b.halfHeight - inset;
    if (hu <= 0.0 || hv <= 0.0)
        return false;
    // The ends in the box's frame: u along the text, v across it, from its centre.
    const double px = l.x1 - b.cx, py = l.y1 - b.cy, qx = l.x2 - b.cx, qy = l.y2 - b.cy;
    const double pu = px * b.ux + py * b.uy, pv = -px * b.uy + py * b.ux;
    const double qu = qx * b.ux + qy * b.uy, qv = -qx * b.uy + qy * b.ux;
    if (std::max(pu, qu) <= -hu || std::min(pu, qu) >= hu)
        return false;
    if (std::max(pv, qv) <= -hv || std::min(pv, qv) >= hv)
        return false;
    const double nu = -(qv - pv), nv = qu - pu;
    return std::fabs(nu * pu + nv * pv) < hu * std::fabs(nu) + hv * std::fabs(nv);
}

// An edge of beam i that its name may stand beyond: its middle and reading angle (along the
// edge of corners 1 and 2), the directions along and out of it with the name's gap, and the reach
// of its ends from the middle.
struct Side {
    float x = 0.0F, y = 0.0F, angle = 0.0F;
    double alongX = 1.0, alongY = 0.0, out = 0.0, upX = 0.0, upY = 1.0;
    double lo = 0.0, hi = 0.0;
    bool straight = true;
};

Side SideOf(const BeamEntries& m, int i, int own, int other) {
    const int start = 1, middle = 2, end = 3;
    Side e;
    float ox = 0, oy = 0, unused = 0;
    // The name reads along the edge of corners 1 and 2, off whichever edge it stands.
    m.edgePoint(i, kNameEdge, middle, ox, oy, e.angle);
    m.edgePoint(i, own, middle, e.x, e.y, unused);
    m.edgePoint(i, other, middle, ox, oy, unused);
    float sx = e.x, sy = e.y, ex = e.x, ey = e.y;
    m.edgePoint(i, own, start, sx, sy, unused);
    m.edgePoint(i, own, end, ex, ey, unused);
    const double a = e.angle * rt::kPi / 180.0;
    e.alongX = std::cos(a);
    e.alongY = std::sin(a);
    e.upX = -std::sin(a);
    e.upY = std::cos(a);
    // A beam without width puts its name above.
    const bool upIsOut = (e.x - ox) * e.upX + (e.y - oy) * e.upY >= 0.0;
    e.out = upIsOut ? kNameGap : -kNameGap;
    // The reach of the edge's ends from the middle along the reading direction; an arc's
    // middle lies off its chord, and its name keeps the middle.
    const double toStart = (sx - e.x) * e.alongX + (sy - e.y) * e.alongY;
    const double toEnd = (ex - e.x) * e.alongX + (ey - e.y) * e.alongY;
    const double offChord = std::fabs((sx - e.x) * e.upX + (sy - e.y) * e.upY) +
                            std::fabs((ex - e.x) * e.upX + (ey - e.y) * e.upY);
    e.lo = std::min(toStart, toEnd);
    e.hi = std::max(toStart, toEnd);
    e.straight = offChord < 1.0;
    return e;
}

// Each foundation beam's name, reading along the beam, kNameGap beyond the middle of its
// outline's edge of corners 1 and 2, square to the reading direction and away from the opposite
// edge: the text stands on that line or hangs from it, whichever keeps it off the beam. The edge of
// corners 3 and 4 is left to the module's mid-span bar texts. Where the middle would put the name
// on a text already drawn (a column's name in the corner beside a short beam) or a line runs
// through it (a raft's edge beside an edge beam), the name steps along a straight edge, kNameGap
// at a time to either side, to the nearest place clear of every line and of every text by kStepGap
// along its reading direction (closer, "KZ1S1 JL1" reads as one name), its middle staying between
// the edge's ends. With none, it stands the same way beyond the opposite edge (inside the raft,
// for an edge beam whose outer face runs close along the raft's edge), still reading along the
// edge of corners 1 and 2; with none there either, it keeps the middle of its own edge. Pen and
// size are those of the module's names.
void DrawBeamNames(const BeamEntries& m, const zqpm::PlanComponentRecord& plan) {
    const float height = plan.textSize1 * 100.0F, width = plan.textSize2 * 100.0F;
    const double stepGap = kStepGap * height;
    const int count = std::clamp(*m.count, 0, 1000000);
    Drawn drawn = DrawnTextsAndLines();
    g_nameSearch = {};
    // A box clear of every line, and of every text once grown by `gap` along its reading
    // direction: only those filed near it can touch it.
    const auto clear = [&drawn](const NameBox& b, double gap) {
        NameBox grown = b;
        grown.halfLength += gap;
        const auto near = [](const rt::CellGrid& cells, const NameBox& r) -> const auto& {
            const double ex = r.halfLength * std::fabs(r.ux) + r.halfHeight * std::fabs(r.uy);
            const double ey = r.halfLength * std::fabs(r.uy) + r.halfHeight * std::fabs(r.ux);
            return cells.Near(r.cx - ex, r.cy - ey, r.cx + ex, r.cy + ey);
        };
        const std::vector<std::uint32_t>& boxes = near(drawn.boxCells, grown);
        if (std::any_of(boxes.begin(), boxes.end(),
                        [&](std::uint32_t k) { return BoxesOverlap(grown, drawn.boxes[k]); }))
            return false;
        const std::vector<std::uint32_t>& pieces = near(drawn.pieceCells, b);
        return std::none_of(pieces.begin(), pieces.end(),
                            [&](std::uint32_t k) { return PieceCrossesBox(drawn.pieces[k], b); });
    };
    for (int i = 1; i <= count; ++i) {
        int rec[5] = {};
        m.entityData(3, i, rec);
        if (rec[0] <= 0)
            continue;
        const std::string name = BeamName(m, rec[0]);
        const int n = static_cast<int>(name.size()), hAlign = 2;
        // The name beyond the middle of one edge, `shift` along it: its anchor, its box and its
        // vertical alignment.
        struct Place {
            float x = 0.0F, y = 0.0F, angle = 0.0F;
            int vAlign = 1;
            NameBox box;
        };
        const auto placeAt = [&](const Side& e, double shift) {
            Place p;
            p.x = e.x + static_cast<float>(e.upX * e.out + e.alongX * shift);
            p.y = e.y + static_cast<float>(e.upY * e.out + e.alongY * shift);
            p.angle = e.angle;
            p.vAlign = e.out > 0.0 ? 1 : 3;
            p.box = BoxOfText(name, p.x, p.y, width, height, p.angle, hAlign, p.vAlign);
            return p;
        };
        // The nearest clear place beyond the edge: its middle, else a step at a time to either
        // side along a straight edge, keeping the gap from the texts.
        const auto clearPlace = [&](const Side& e, Place& found) {
            found = placeAt(e, 0.0);
            if (clear(found.box, 0.0))
                return true;
            if (!e.straight)
                return false;
            for (double step = kNameGap; step <= std::max(-e.lo, e.hi); step += kNameGap) {
                for (const double shift : {-step, step}) {
                    if (shift < e.lo || shift > e.hi)
                        continue;
                    found = placeAt(e, shift);
                    if (clear(found.box, stepGap))
                        return true;
                }
            }
            return false;
        };
        const Side own = SideOf(m, i, kNameEdge, kOtherEdge);
        Place place;
        if (!clearPlace(own, place)) {
            Place inner;
            place =
                clearPlace(SideOf(m, i, kOtherEdge, kNameEdge), inner) ? inner : placeAt(own, 0.0);
        }
        drawn.AddBox(place.box);
        ++g_nameSearch.names;
        g_nameSearch.examined = drawn.boxCells.Handed() + drawn.pieceCells.Handed();
        SetPen(111, 1, 1, 11, i);
        m_pCfg->DrawText(n, name.c_str(), n, place.x, place.y, width, height, hAlign, place.vAlign,
                         place.angle);
    }
}

} // namespace

extern "C" int ZQPM_HPM() {
    ++Count();
    if (m_pCfg == nullptr)
        return 0;
    // The module is loaded by the host; its plan-drawing routines and records are reached by
    // name, without loading it a second time.
    void* module = dlopen("libSorvel.so", RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return 0;
    int layer = 9999, type = 0, width = 0, colour = 0, tag = 0;
    m_pCfg->SetPen(layer, type, width, colour, tag);
    const void* project = dlsym(module, "CPROJECT");
    if (auto* plan = static_cast<zqpm::PlanComponentRecord*>(dlsym(module, "CPLANCMP"))) {
        SetLabelSettings(*plan);
        if (project != nullptr)
            SetFootings(*plan, project);
    }
    if (project != nullptr) {
        SetColumnShapesAndNames(project);
        SetLineComponents(static_cast<zqpm::PlanComponentRecord*>(dlsym(module, "CPLANCMP")),
                          project);
    }
    if (const auto* jan = static_cast<const zqpm::AxisLines*>(dlsym(module, "CJAN"))) {
        // A redraw after new switches draws the axes afresh rather than a second time.
        for (const std::string_view axisLayer : {kAxisLayer, kAxisNameLayer})
            m_pCfg->EraseLayer(LayerNumber(axisLayer));
        const void* sizes = dlsym(module, "CDRAWSIZE");
        DrawAxes(*jan, sizes != nullptr ? &FieldAt<AxisNames>(sizes, zqpm::kAxisNamesAt) : nullptr);
    }
    const std::int32_t* on = NEF_ZQPMSGT_PARA.switches;
    if (project != nullptr && on[kColumns] != 0 && on[kColumnFill] != 0)
        FillColumns(project);
    using Draw = void (*)(const int&);
    const int all = 0;
    for (const KindDrawing& kind : kKinds) {
        if (on[kind.switchWord] == 0)
            continue;
        if (auto draw = reinterpret_cast<Draw>(dlsym(module, kind.entry)))
            draw(all);
    }
    BeamEntries beams{};
    beams.entityData = reinterpret_cast<decltype(beams.entityData)>(dlsym(module, "GETENTITYDATA"));
    beams.sectionName =
        reinterpret_cast<decltype(beams.sectionName)>(dlsym(module, "GETFBEAMNAME"));
    beams.edgePoint = reinterpret_cast<decltype(beams.edgePoint)>(dlsym(module, "GETFBEAMXYANDAW"));
    if (const void* beamCount = dlsym(module, "CIFBEAM"))
        beams.count = &FieldAt<std::int32_t>(beamCount, zqpm::kFoundationBeamCountAt);
    const auto* plan = static_cast<const zqpm::PlanComponentRecord*>(dlsym(module, "CPLANCMP"));
    if (on[kElasticBeams] != 0 && beams.entityData != nullptr && beams.sectionName != nullptr &&
        beams.edgePoint != nullptr && beams.count != nullptr && plan != nullptr)
        DrawBeamNames(beams, *plan);
    m_pCfg->SetPen(layer, type, width, colour, tag);
    dlclose(module);
    return 0;
}

namespace zqpm {

int DrawCount() {
    return Count();
}

NameSearch LastNameSearch() {
    return g_nameSearch;
}

} // namespace zqpm
