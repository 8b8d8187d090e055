// Free piles on the plan: outlines with their length, shafts from their top (the bottom of the
// foundation beam or raft they stand under) down to their tip, and the crossed piles of the pile
// layer.
#include "plan/components/piles.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/geometry/rotatedrect.h"
#include "model/queries/raftoutline.h"
#include "model/stores/plancmp.h"
#include "plan/components/columns.h"
#include "plan/components/displaystate.h"
#include "plan/components/itemrange.h"
#include "plan/raft/cutsections.h"
#include "rt/numbers.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Draws the free piles of the store CPILE and supplies the outline and shaft drawing that pile
// caps use too. GETPILEPOLYARC turns a pile type into points, and PileOutline holds them for
// DrawPileOutline and DrawPileSolid. Outside the plan state, DRW_PILE first builds one PileTops
// from the foundation beams and rafts and asks it for the top of each pile, so those stores must
// be filled before drawing. An outline with n = 1 is a circle whose second x value is the
// diameter. DRAW_PILE is a separate route that draws plan outlines whatever the display state.
constexpr int kPlan = 2;
// Only shape 7 receives the option; the other shapes give the same points for both values.
constexpr int kPlanOption = 0, kSolidOption = 72;

const zqmain::PileType* PileTypeOf(int t) {
    if (t < 1 || t > std::min(CTYPEPILE.typeCount, zqmain::kMaxPileTypes))
        return nullptr;
    return &CTYPEPILE.types[t - 1];
}

struct PileOutline {
    int n = 0;
    std::array<float, plan::kMaxPileOutline + 2> x{}, y{}, arcs{};

    PileOutline(float px, float py, float angle, int type, int option) {
        GETPILEPOLYARC(px, py, angle, type, n, x.data(), y.data(), arcs.data(), option);
        // Keeps n within the arrays before it is passed on with them.
        n = std::clamp(n, 0, plan::kMaxPileOutline);
    }
};

// The outlines a free pile's top comes from, in the order they are tried (the foundation beams,
// then the rafts), each with its box and the top it gives, taken once for a drawing of every pile.
class PileTops {
public:
    // Beams are added before rafts, and an outline's position in regions_ is its rank, so a pile
    // under both gets the beam's bottom. The buffers are reused for each outline, which is why Add
    // copies the points.
    PileTops() {
        std::array<float, model::kMaxRaftOutline + 1> x{}, y{}, a{};
        const int beams = std::max(CIFBEAM.count, 0);
        for (int j = 1; j <= beams; ++j) {
            const plan::BeamOutline beam = plan::FoundationBeamOutline(j, x.data(), y.data());
            Add(beam.n, x.data(), y.data(), 1000.0F * beam.bottom);
        }
        const int rafts = std::clamp(CIRAFT.itemCount, 0, model::kMaxRaftItems);
        for (int r = 1; r <= rafts; ++r) {
            const model::Raft* type = model::RaftTypeOf(r);
            if (type == nullptr)
                continue;
            int n = 0;
            const int joined = 1;
            const float sigma = 1.0F;
            RAFTPOLY(r, n, x.data(), y.data(), a.data(), joined, sigma);
            Add(n, x.data(), y.data(), 1000.0F * type->bottomElevation);
        }
    }
    // The top of a pile at (px, py): that of the first outline holding it, else 0.0. Only the
    // outlines filed under the point's cell (and the wide ones) are tried, in their order.
    float Top(float px, float py) const {
        // A cell that no outline was filed under has no entry; the empty list then leaves only the
        // wide outlines to try.
        const auto cell = cells_.find(Key(Cell(px), Cell(py)));
        const std::vector<std::uint32_t> none;
        const std::vector<std::uint32_t>& near = cell != cells_.end() ? cell->second : none;
        std::size_t a = 0, b = 0;
        // Merges two rising index lists so that outlines are tried in the order they were added,
        // wherever they are filed. With near = {2, 5} and wide_ = {3} the order is 2, 3, 5; trying
        // one list after the other could let a raft win over a beam.
        while (a < near.size() || b < wide_.size()) {
            const bool fromNear = b == wide_.size() || (a < near.size() && near[a] < wide_[b]);
            const Region& r = regions_[fromNear ? near[a++] : wide_[b++]];
            // The box test spares the host's polygon test for outlines that merely share the cell.
            // Points on the box's edge still go on to it.
            if (px < r.xmin || px > r.xmax || py < r.ymin || py > r.ymax)
                continue;
            int code = 0;
            cfgLocatePointInPolygon(r.n, r.x.data(), r.y.data(), px, py, code);
            if (code == 1)
                return r.top;
        }
        // A pile under no outline starts at elevation 0, a value that a real outline can give as
        // well.
        return 0.0F;
    }

private:
    struct Region {
        int n;
        std::vector<float> x, y;
        float xmin, xmax, ymin, ymax, top;
    };
    // Cells about a bay wide; an outline over more cells than kMaxCells (a raft) is tried for
    // every pile.
    static constexpr float kCell = 4000.0F;
    // A box from 0 to 70,000 both ways covers cells 0 to 17, which makes 18 x 18 = 324 cells, so
    // it goes to the wide list instead of 324 cell lists.
    static constexpr std::int64_t kMaxCells = 256;
    // Rounds down, so -1 falls in cell -1 and 1 in cell 0. The clamp holds cell numbers to about
    // 250 million either way, which fits the 32 bits Key gives each of them; a value that is not
    // finite goes to cell 0.
    static std::int64_t Cell(float v) {
        if (!std::isfinite(v))
            return 0;
        return static_cast<std::int64_t>(std::floor(std::clamp(v, -1e12F, 1e12F) / kCell));
    }
    // The upper half holds cx and the lower half cy; the mask keeps the sign bits of a negative cy
    // out of the upper half.
    static std::int64_t Key(std::int64_t cx, std::int64_t cy) {
        return (cx << 32) ^ (cy & 0xFFFFFFFF);
    }
    void Add(int n, const float* x, const float* y, float top) {
        // Fewer than three points enclose no area, so such an outline cannot hold a pile.
        if (n < 3)
            return;
        Region r{n, std::vector<float>(x, x + n), std::vector<float>(y, y + n), 0, 0, 0, 0, top};
        const auto [xmin, xmax] = std::minmax_element(r.x.begin(), r.x.end());
        const auto [ymin, ymax] = std::minmax_element(r.y.begin(), r.y.end());
        r.xmin = *xmin;
        r.xmax = *xmax;
        r.ymin = *ymin;
        r.ymax = *ymax;
        // Taken before the push, so it is the position the region is about to get.
        const auto index = static_cast<std::uint32_t>(regions_.size());
        const std::int64_t x0 = Cell(r.xmin), x1 = Cell(r.xmax), y0 = Cell(r.ymin),
                           y1 = Cell(r.ymax);
        regions_.push_back(std::move(r));
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
            wide_.push_back(index);
            return;
        }
        // The index is filed under each cell the box touches, so a point inside the box finds it
        // under its own cell. Indices arrive in rising order, which keeps each list sorted as the
        // merge in Top needs.
        for (std::int64_t cx = x0; cx <= x1; ++cx)
            for (std::int64_t cy = y0; cy <= y1; ++cy)
                cells_[Key(cx, cy)].push_back(index);
    }
    std::vector<Region> regions_;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> wide_;
};

} // namespace

namespace plan {

void DrawPileOutline(float x, float y, float angle, int type) {
    const PileOutline o(x, y, angle, type, kPlanOption);
    const int flag = 1;
    cfgDrawOutline2D(o.n, o.x.data(), o.y.data(), o.arcs.data(), flag);
}

// The length is in metres, the top in mm: a top of -1500 and a length of 12 give a depth of 12,000
// and a tip at -13,500.
void DrawPileSolid(float x, float y, float angle, int type, float top, float length) {
    const PileOutline o(x, y, angle, type, kSolidOption);
    const float depth = 1000.0F * length;
    const float tip = top - depth;
    const int mode = 2;
    if (o.n == 1) {
        // The type is certain to exist here, because GETPILEPOLYARC sets n = 1 only after finding
        // it.
        const float r = 0.5F * static_cast<float>(PileTypeOf(type)->size1);
        // The negative height makes the cylinder grow downwards from the top; the call after it
        // closes the tip with a flat disc.
        cfgDraw3DCylinder(x, y, top, r, 0.0F, 360.0F, -depth, r, mode);
        cfgDraw3DCylinder(x, y, tip, r, 0.0F, 360.0F, 0.0F, 0.0F, mode);
        return;
    }
    if (o.n < 2)
        return;
    // Through the pile's centre.
    DrawPrism(o.n, o.x.data(), o.y.data(), x, y, top, tip);
}

} // namespace plan

// n stays 0 for an unknown type, and the point arrays are then left untouched.
void GETPILEPOLYARC(const float& x, const float& y, const float& angle, const int& type, int& n,
                    float* px, float* py, float* arcs, const int& option) {
    n = 0;
    const zqmain::PileType* t = PileTypeOf(type);
    if (t == nullptr)
        return;
    const auto a = static_cast<float>(t->size1), b = static_cast<float>(t->size2);
    if (t->shape == 1) {
        GETRCTGL_P(x, y, a, b, angle, px, py);
        n = 5;
        // Zero arc values go with the straight sides of the rectangle.
        std::fill_n(arcs, n, 0.0F);
    } else if (t->shape == 7) {
        float r1 = 0, r2 = 0, r3 = 0, r4 = 0;
        cfgPileOutline(x, y, angle, t->size3, t->size1, t->size2, r1, r2, r3, r4, n, px, py, arcs,
                       option);
    } else {
        // Any shape other than 1 and 7 is taken as round, with size1 as the diameter. py[1] is not
        // written, so only px has a second value.
        n = 1;
        px[0] = x;
        py[0] = y;
        px[1] = a;
        arcs[0] = 0.0F;
    }
}

// Builds the whole lookup for one pile. A loop over many piles should hold one PileTops and call
// Top on it, as DRW_PILE does.
float GETPILETOPQ(const int& i) {
    if (i < 1 || i > std::min(CPILE.pileCount, zqmain::kMaxPiles))
        return 0.0F;
    return PileTops().Top(CPILE.piles[i - 1].x, CPILE.piles[i - 1].y);
}

extern "C" {

void DRW_PILE(const int& n) {
    const plan::ItemRange items =
        plan::ItemsOf(n, std::clamp(CPILE.pileCount, 0, zqmain::kMaxPiles));
    const plan::TextSize size = plan::PlanTextSize(2.0F);
    const bool labelled = CPLANCMP.pileLengthSwitch == 1;
    // The outlines the piles' tops come from, for the solids.
    const std::optional<PileTops> tops =
        CCMPDRAW.displayState == kPlan ? std::nullopt : std::optional<PileTops>(std::in_place);
    for (int i = items.first; i <= items.last; ++i) {
        const zqmain::Pile& p = CPILE.piles[i - 1];
        if (PileTypeOf(p.pileType) == nullptr)
            continue;
        const float length = CPILE.pileValues[i - 1];
        // Set anew for each pile, because the label of the pile before may have left colour 15 on
        // the pen.
        cfgSetPen(141, 1, 1, items.Colour(13), i);
        if (CCMPDRAW.displayState == kPlan) {
            plan::DrawPileOutline(p.x, p.y, p.rotation, p.pileType);
            if (labelled) {
                cfgSetPen(141, 1, 1, items.Colour(15), i);
                char field[80];
                std::memset(field, ' ', sizeof field);
                rt::PutF(field, 5, 1, length);
                const int chars = 5, hAlign = 3, vAlign = 1;
                const float angle = 0.0F;
                cfgDrawText(chars, field, chars, p.x, p.y, size.first, size.second, hAlign, vAlign,
                            angle);
            }
        } else {
            // The optional holds a value here: it is filled under the same condition, any state
            // but plan, that leads to this branch. Both tests must change together.
            plan::DrawPileSolid(p.x, p.y, p.rotation, p.pileType, tops->Top(p.x, p.y), length);
        }
        // In the plan state a single pile without a label is drawn without a regeneration.
        if (items.single && (CCMPDRAW.displayState != kPlan || labelled))
            cfgRegenerate();
    }
}

void ERASE_PILE(const int& n) {
    plan::EraseOrRedraw(&DRW_PILE, n);
}

void DRAW_PILE(const int& n) {
    // Stops negative numbers before ItemsOf turns them into an erase. The pen below does not go
    // through items.Colour, so -3 would otherwise draw pile 3 instead of erasing it.
    if (n < 0)
        return;
    const int lineType = NEF_ZQPMSGT_PARA.switches[2] == 1 ? 1 : 3;
    constexpr std::string_view kPileLayer = "桩";
    host::UseLayer(kPileLayer);
    int layer = 9999, type = 0, width = 0, colour = 0, tag = 0;
    cfgSetPen(layer, type, width, colour, tag);
    cfgSetPen(layer, lineType, width, colour, tag);
    constexpr float kCross = 150.0F;
    const plan::ItemRange items =
        plan::ItemsOf(n, std::clamp(CPILE.pileCount, 0, zqmain::kMaxPiles));
    for (int i = items.first; i <= items.last; ++i) {
        const zqmain::Pile& p = CPILE.piles[i - 1];
        if (PileTypeOf(p.pileType) == nullptr)
            continue;
        // Two strokes through the centre, a quarter turn apart and turned with the pile. At
        // rotation 0 the first runs from x - 150 to x + 150, so each stroke is 300 long.
        for (const float phi : {p.rotation, p.rotation + host::kHalfPiFourPlaces}) {
            const float dx = kCross * std::cos(phi), dy = kCross * std::sin(phi);
            cfgDrawLine(p.x - dx, p.y - dy, p.x + dx, p.y + dy);
        }
        plan::DrawPileOutline(p.x, p.y, p.rotation, p.pileType);
        if (items.single)
            cfgRegenerate();
    }
}
}
