// Pile caps on the plan with the piles they carry: the cap's outline and its name (or its piles'
// length) in the plan display state; in the solid state its steps, straight or tapered, and its
// piles from the cap's bottom down.
#include "host/cfg.h"
#include "model/queries/planqueries.h"
#include "model/stores/plancmp.h"
#include "plan/components/displaystate.h"
#include "plan/components/itemrange.h"
#include "plan/components/piles.h"
#include "rt/numbers.h"
#include "rt/text.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Draws pile-cap items from the shared stores CIDAIS (items) and CDAIS (types) and works out their
// rings and pile positions in plan coordinates. DRW_DAIS turns its argument into an item range and
// sends each item to DrawCapItem, which picks plan lines or solids by CCMPDRAW.displayState.
// Polygonal solids go through PolygonSteps, which gets two rings per step from DAISPOLYNUM and the
// band between them from DRAWNTAI; round ones need no rings. Item, type, node and pile numbers
// count from 1, so lookups check the range before subtracting 1.
constexpr int kPlan = 2, kSolids = 3;
// DrawCapItem hands n + 1 points to the polyline, so the arrays must be longer than the largest
// vertex count.
constexpr int kCapOutline = zqmain::kMaxCapOutlinePoints + 2;

int CapCount() {
    return std::clamp(CIDAIS.capCount, 0, zqmain::kMaxPileCaps);
}

const zqmain::PileCapType* CapTypeOf(int t) {
    // Zero, a negative number or one past the filled part of the table gives nullptr, which
    // callers take as an item to leave out.
    if (t < 1 || t > std::min(CDAIS.typeCount, zqmain::kMaxPileCapTypes))
        return nullptr;
    return &CDAIS.types[t - 1];
}

// The item's own cap type, or nullptr for an item without one of its own.
const zqmain::PileCapType* ItemType(int i) {
    return i >= 1 && i <= CapCount() ? CapTypeOf(CIDAIS.caps[i - 1].capType) : nullptr;
}

// The cap's centre and rotation, and the placement of an offset in its own axes.
struct Placement {
    float cx = 0.0F, cy = 0.0F, c = 1.0F, s = 0.0F, rotation = 0.0F;

    explicit Placement(const zqmain::PileCap& cap) : rotation(cap.rotation) {
        // A cap whose node number lies outside the plan keeps (0, 0) as its base point, so only
        // its offset places it.
        if (cap.node >= 1 && cap.node <= std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes)) {
            cx = CXY_PM_FDT.xy[cap.node - 1][0];
            cy = CXY_PM_FDT.xy[cap.node - 1][1];
        }
        // The offset is added in plan axes: the rotation turns the outline and piles about the
        // shifted centre, not the offset itself.
        cx += cap.offsetX;
        cy += cap.offsetY;
        c = std::cos(rotation);
        s = std::sin(rotation);
    }
    // Turns (u, v) by the rotation, then moves it to the centre. With the centre at (1000, 2000)
    // and a quarter turn, (300, 0) lands at (1000, 2300).
    void Place(float u, float v, float& x, float& y) const {
        x = cx + u * c - v * s;
        y = cy + u * s + v * c;
    }
};

// A stored count of 0 still gives one step; the upper bound keeps the step loops inside the type's
// tables.
int Steps(const zqmain::PileCapType& t) {
    return std::clamp(t.stepCount, 1, zqmain::kMaxPileCapSteps);
}

// Polygonal steps: bands between the rings, each closed by the face from its last vertex back
// to its first.
void PolygonSteps(int i, const zqmain::PileCapType& t, float z1) {
    const int kind = t.kind % 10;
    float z = z1;
    for (int k = 1; k <= Steps(t); ++k) {
        const float h = static_cast<float>(t.stepHeights[k - 1]);
        // The first step has no step below it to taper from, so it stands upright whatever the
        // kind.
        const int effective = k == 1 || kind == 0 ? 0 : kind;
        std::array<float, plan::kMaxCapRingPoints> px{}, py{}, pz{};
        int m = 0;
        DAISPOLYNUM(i, k, effective, m, px.data(), py.data());
        if (m < 2)
            continue;
        // DAISPOLYNUM writes the lower ring to slots 0 to m - 1 and the upper one to m to 2m - 1,
        // so the elevations follow the same split.
        std::fill_n(pz.begin(), m, z);
        std::fill_n(pz.begin() + m, m, z + h);
        const int attribute = 32;
        DRAWNTAI(m, px.data(), py.data(), pz.data(), attribute);
        // The band is open between its last and first vertex. For m = 4 this face joins slots 3,
        // 7, 4 and 0: up at the last vertex, across, and down at the first.
        const float fx[4] = {px[m - 1], px[2 * m - 1], px[m], px[0]};
        const float fy[4] = {py[m - 1], py[2 * m - 1], py[m], py[0]};
        const float fz[4] = {z, z + h, z + h, z};
        const int four = 4;
        cfgDraw3DFace(four, fx, fy, fz, attribute);
        // The next step stands on this one: heights 400 and 300 over z1 = -2000 start the second
        // step at -1600.
        z += h;
    }
}

// Round steps: a cylinder per step (a frustum from the step below when the cap tapers) with the
// disc under it.
void RoundSteps(const zqmain::PileCapType& t, float cx, float cy, float z1) {
    const bool tapered = t.kind % 10 != 0;
    const int mode = 2;
    float z = z1;
    for (int k = 1; k <= Steps(t); ++k) {
        const float h = static_cast<float>(t.stepHeights[k - 1]);
        // For a round cap the first outline row holds the diameters, one per step. Tapered with
        // diameters 2000 and 1200, step 2 runs from radius 1000 at its foot to 600 at its top.
        const float r2 = 0.5F * t.outlineX[0][k - 1];
        const float r1 = tapered && k > 1 ? 0.5F * t.outlineX[0][k - 2] : r2;
        cfgDraw3DCylinder(cx, cy, z, r1, 0.0F, 360.0F, h, r2, mode);
        // Zero height with a top radius of 0 flattens the cylinder into the disc that closes the
        // step's underside.
        cfgDraw3DCylinder(cx, cy, z, r1, 0.0F, 360.0F, 0.0F, 0.0F, mode);
        z += h;
    }
}

// Expects a t that CapTypeOf has accepted, because it indexes the type names directly.
void CapLabel(int i, int t, const plan::ItemRange& items, int n, const float* px, const float* py) {
    char field[80];
    std::memset(field, ' ', sizeof field);
    int length = 5;
    if (CPLANCMP.pileLengthSwitch == 1) {
        rt::PutF(field, 5, 1, CIDAIS.capValues[i - 1]);
    } else {
        const std::string name =
            rt::FieldText(CDAIS.typeNames[t - 1], static_cast<int>(sizeof CDAIS.typeNames[0]));
        std::copy(name.begin(), name.end(), field);
        length = static_cast<int>(name.size());
    }
    cfgSetPen(131, 1, 1, items.Colour(15), i);
    // At the cap's corner: inside, its piles and column leave no room for a text of twice the
    // size.
    const bool round = n == 1;
    // An outline of one point is a circle with its centre in px[0], py[0] and its diameter in
    // px[1]. Centre (0, 0) and diameter 2000 give the box corner (-1000, 1000).
    const float r = 0.5F * px[1];
    const plan::NamePlace at = round ? plan::NameAtCorner(px[0] - r, py[0] + r)
                                     : plan::NameAtCorner(cfgMinValue(n, px), cfgMaxValue(n, py));
    const plan::TextSize size = plan::PlanTextSize(2.0F);
    const int hAlign = 1, vAlign = 1;
    const float angle = 0.0F;
    cfgDrawText(length, field, length, at.x, at.y, size.first, size.second, hAlign, vAlign, angle);
}

// False when the item has no cap or no outline.
bool DrawCapItem(int i, const plan::ItemRange& items) {
    cfgSetPen(131, 1, 1, items.Colour(14), i);
    const int t = CIDAIS.caps[i - 1].capType;
    const zqmain::PileCapType* type = CapTypeOf(t);
    if (type == nullptr)
        return false;
    std::array<float, kCapOutline> px{}, py{};
    int n = 0;
    const int first = 1;
    DAISPOLY(i, first, n, px.data(), py.data());
    n = std::min(n, zqmain::kMaxCapOutlinePoints);
    if (n == 0)
        return false;
    const bool inPlan = CCMPDRAW.displayState == kPlan;
    const bool solids = CCMPDRAW.displayState == kSolids;
    // The type's elevation is in metres and the drawing in mm, so -1.5 becomes -1500. It serves
    // both as the foot of the first step and as the top of the piles.
    const float z1 = 1000.0F * type->bottomElevation;
    if (n == 1) {
        if (inPlan)
            cfgDrawCircle(px[0], py[0], 0.5F * px[1]);
        else if (solids)
            RoundSteps(*type, px[0], py[0], z1);
    } else {
        if (inPlan) {
            const int points = n + 1;
            cfgDrawPolyline(points, px.data(), py.data());
        } else if (solids) {
            PolygonSteps(i, *type, z1);
        }
    }
    const int piles = std::clamp(type->pileCount, 0, zqmain::kMaxPilesPerCapType);
    for (int k = 1; k <= piles; ++k) {
        int pileType = 0;
        float x = 0.0F, y = 0.0F, angle = 0.0F;
        DAISPILECOORD(i, k, pileType, x, y, angle);
        if (inPlan)
            plan::DrawPileOutline(x, y, angle, pileType);
        else if (solids)
            plan::DrawPileSolid(x, y, angle, pileType, z1, CIDAIS.capValues[i - 1]);
    }
    // The label comes last because it sets a pen of its own; drawn before the piles, it would
    // change their colour from 14 to 15.
    if (inPlan)
        CapLabel(i, t, items, n, px.data(), py.data());
    return true;
}

} // namespace

// The outputs are cleared first, so a refused i or k leaves type 0, for which the pile routines
// get an outline of no points.
void DAISPILECOORD(const int& i, const int& k, int& type, float& x, float& y, float& angle) {
    type = 0;
    x = y = angle = 0.0F;
    if (i == 0) {
        if (k < 1 || k > std::min(CPILE.pileCount, zqmain::kMaxPiles))
            return;
        const zqmain::Pile& p = CPILE.piles[k - 1];
        type = p.pileType;
        x = p.x;
        y = p.y;
        angle = p.rotation;
        return;
    }
    const zqmain::PileCapType* t = ItemType(i);
    if (t == nullptr || k < 1 || k > std::clamp(t->pileCount, 0, zqmain::kMaxPilesPerCapType))
        return;
    const Placement at(CIDAIS.caps[i - 1]);
    const zqmain::CapPile& p = t->piles[k - 1];
    type = p.pileType;
    // A cap's pile is stored relative to the cap, so it is turned and moved with it and the two
    // rotations add up. Free piles above are already in plan coordinates.
    at.Place(p.x, p.y, x, y);
    angle = at.rotation + p.rotation;
}

void DAISPOLYNUM(const int& i, const int& k, const int& kind, int& m, float* px, float* py) {
    m = 0;
    const zqmain::PileCapType* t = ItemType(i);
    if (t == nullptr)
        return;
    // Apart from shape 2, the absolute value of the code is the vertex count: 6 and -6 both give
    // six vertices, and counts over 16 are cut to the ring's room.
    const int vertices = t->shape == 2 ? 4 : std::abs(t->shape);
    const int count = std::min(vertices, plan::kMaxCapRing);
    const Placement at(CIDAIS.caps[i - 1]);
    auto ring = [&](int level, float* x, float* y) {
        // The shift grows with the level and applies in the cap's own axes, before the turn: with
        // stepShiftX = 50, level 3 moves by 100. The clamp turns level 0, which kind 1 asks for at
        // k = 1, into the first level.
        const int s = std::clamp(level, 1, zqmain::kMaxPileCapSteps);
        const auto shiftX = static_cast<float>((s - 1) * t->stepShiftX);
        const auto shiftY = static_cast<float>((s - 1) * t->stepShiftY);
        for (int j = 0; j < count; ++j)
            at.Place(shiftX + t->outlineX[s - 1][j], shiftY + t->outlineY[s - 1][j], x[j], y[j]);
    };
    // Kind 1 takes the lower ring from the level below, which slopes the sides; otherwise both
    // rings are the same and the sides are upright.
    ring(kind == 1 ? k - 1 : k, px, py);
    ring(k, px + count, py + count);
    m = count;
}

void TAIPTTOPLANLINKPT(const int& m, const float* px, const float* py, const float* pz, float* qx,
                       float* qy, float* qz) {
    // Each pair of output points is one upright edge, taken alternately upwards and downwards. For
    // m = 4 the source order is 1, 5, 6, 2, 3, 7, 8, 4.
    for (int j = 1; j <= 2 * m; ++j) {
        const int q = j / 2;
        int from = q; // j mod 4 = 0
        switch (j % 4) {
        case 1:
            from = q + 1;
            break;
        case 2:
            from = q + m;
            break;
        case 3:
            from = q + m + 1;
            break;
        default:
            break;
        }
        qx[j - 1] = px[from - 1];
        qy[j - 1] = py[from - 1];
        qz[j - 1] = pz[from - 1];
    }
}

void DRAWNTAI(const int& m, const float* px, const float* py, const float* pz,
              const int& attribute) {
    const int count = std::clamp(m, 0, plan::kMaxCapRing);
    std::array<float, plan::kMaxCapRingPoints> qx{}, qy{}, qz{};
    TAIPTTOPLANLINKPT(count, px, py, pz, qx.data(), qy.data(), qz.data());
    const int points = 2 * count;
    cfgDraw3DPolyFace(points, qx.data(), qy.data(), qz.data(), attribute);
}

extern "C" {

void DRW_DAIS(const int& n) {
    // A number past the count gives an empty range and nothing is drawn; -3 draws item 3 with its
    // colours replaced by 0.
    const plan::ItemRange items = plan::ItemsOf(n, CapCount());
    for (int i = items.first; i <= items.last; ++i)
        if (DrawCapItem(i, items) && items.single)
            cfgRegenerate();
}

void ERASE_DAIS(const int& n) {
    plan::EraseOrRedraw(&DRW_DAIS, n);
}
}
