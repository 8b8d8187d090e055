// The additional stirrups of a beam element at a crossing: the positions over the crossing zone
// and the diameter the shear transferred at the node needs beyond the element's own stirrups.
#include "annotation/build/additionalstirrups.h"

#include "annotation/store/storeentries.h"

#include "design/bars/barsets.h"
#include "design/code/material.h"
#include "design/results/records.h"

#include "rt/numbers.h"

#include <algorithm>
#include <cmath>

namespace annotation {

namespace {

using design::At;

int Elements() {
    return std::clamp(CFBCTRL.NB_, 0, design::kMaxElements);
}

// An element of the analysis that is not an overhang.
bool IsSupportedElement(int e) {
    return e >= 1 && e <= Elements() && At(CFBSPAN.IBEM1, e, 4) >= 0;
}

// The plan node at end j (1 start, 2 end) of element e; 0 where its analysis node has none.
int PlanNode(int e, int j) {
    const int n = At(CFBSPAN.IBEM1, e, j + 1);
    return n >= 1 && n <= design::kMaxPlanNodes ? At(NODEMAP, n) : 0;
}

// The element that continues e's beam line through e's end j: on the same grid line, with its
// opposite end at the same plan node. The neighbour in numbering first (the analysis numbers a
// beam's elements in a row), then any other; 0 at a free end, or where the neighbour in
// numbering belongs to another beam and nothing continues e.
int Continuation(int e, int j) {
    const int node = PlanNode(e, j);
    const int axis = At(CFBSPAN.IBEM1, e, 5);
    const auto continues = [&](int x) {
        return x >= 1 && x <= Elements() && x != e && At(CFBSPAN.IBEM1, x, 5) == axis &&
               PlanNode(x, 3 - j) == node;
    };
    const int neighbour = j == 1 ? e - 1 : e + 1;
    if (continues(neighbour))
        return neighbour;
    for (int x = 1; x <= Elements(); ++x)
        if (continues(x))
            return x;
    return 0;
}

// The demand at plan node `node`; false when the node is neither end of e.
bool DemandAt(int e, int node, int mode, ExistingStirrupRule rule, StirrupDemand& at) {
    if (node < 1)
        return false;
    if (node == PlanNode(e, 1)) {
        if (mode == 1 || mode == 2) {
            at = OwnDemand(e, mode);
        } else {
            const int before = Continuation(e, 1);
            at = before > 0 ? JoinedDemand(before, e, rule) : OwnDemand(e, 1);
        }
        return true;
    }
    if (node == PlanNode(e, 2)) {
        // Mode 1 reads the start shear at the end node too.
        if (mode == 1) {
            at = OwnDemand(e, 1);
        } else {
            const int after = Continuation(e, 2);
            at = after > 0 ? JoinedDemand(e, after, rule) : OwnDemand(e, 2);
        }
        return true;
    }
    return false;
}

} // namespace

int AdditionalStirrupZone(int crossingWebWidth, int height, int crossingHeight) {
    return std::max(crossingWebWidth, 0) + std::max(height - crossingHeight, 0);
}

int AdditionalStirrupCount(float zone, int spacing) {
    if (spacing <= 0)
        return 0;
    return std::max(rt::Int(zone / static_cast<float>(spacing) + 1.0F), 0);
}

float StirrupStrength() {
    if (CFBCTRL.RG1COPY > 0.0F)
        return CFBCTRL.RG1COPY / 1000000.0F;
    float fy = 0.0F, fyk = 0.0F, Es = 0.0F;
    BAR_PARAMETER_GBJ10(CFBCTRL.IG1_, fy, fyk, Es);
    return fy / 1000.0F;
}

StirrupDemand OwnDemand(int e, int j) {
    return {std::abs(At(CFBDESIGN.VEND, e, j)), At(CFBDESIGN.AG, e, j)};
}

StirrupDemand JoinedDemand(int before, int after, ExistingStirrupRule rule) {
    float s1 = At(CFBDESIGN.VEND, before, 2);
    float s2 = At(CFBDESIGN.VEND, after, 1);
    const int k1 = At(CFBSPAN.K_30, before);
    const int k2 = At(CFBSPAN.K_30, after);
    if (rule == ExistingStirrupRule::SURPLUS_ONLY && k1 != k2) {
        if (k1 == 1)
            s1 *= 5.0F;
        if (k2 == 1)
            s2 *= 5.0F;
    }
    return {std::abs(s1 + s2), std::max(At(CFBDESIGN.AG, before, 2), At(CFBDESIGN.AG, after, 1))};
}

int AdditionalStirrupDiameter(float q, int d) {
    return std::max(DiameterHolding(q), d);
}

AdditionalStirrups AdditionalStirrupsFor(const StirrupDemand& demand, float zone,
                                         const StirrupBars& stirrups, ExistingStirrupRule rule) {
    AdditionalStirrups out;
    // Without a spacing or a leg count the stirrups give neither positions nor an area per leg.
    if (stirrups.spacing <= 0 || stirrups.legs <= 0)
        return out;
    out.dia = stirrups.dia;
    out.count = AdditionalStirrupCount(zone, stirrups.spacing);
    if (out.count < 1) {
        out.count = 0;
        return out;
    }
    const float strength = StirrupStrength();
    if (strength <= 0.0F)
        return out;
    // mm² the transferred shear needs at each position: half of it on each side of the crossing.
    const float perPosition = demand.V * 0.5F / strength / static_cast<float>(out.count);
    // What each leg of the existing stirrups supplies beyond its share of the required value.
    const float legs = static_cast<float>(stirrups.legs);
    const float p = demand.A * 100.0F / legs;
    const float a = static_cast<float>(stirrups.dia * stirrups.dia) * 0.785398F;
    float surplus = a - p;
    if (rule == ExistingStirrupRule::SURPLUS_ONLY)
        surplus = std::max(surplus, 0.0F);
    constexpr float kAdditionalLegs = 2.0F;
    const float q = (perPosition - legs * surplus) / kAdditionalLegs / 100.0F;
    out.dia = AdditionalStirrupDiameter(q, stirrups.dia);
    if (q > 0.0F && DiameterHolding(q) == 0)
        out.unheld = q;
    return out;
}

AdditionalStirrups AdditionalStirrupsAt(int e, float zone, int node, int mode,
                                        const StirrupBars& stirrups, ExistingStirrupRule rule) {
    CFBCTRL.RG1_ = StirrupStrength();
    if (!IsSupportedElement(e))
        return {};
    if (stirrups.spacing <= 0 || stirrups.legs <= 0)
        return {};
    StirrupDemand at;
    if (!DemandAt(e, node, mode, rule, at))
        return {stirrups.dia, 0};
    return AdditionalStirrupsFor(at, zone, stirrups, rule);
}

AdditionalStirrups AdditionalStirrupsOfText(int e, float zone, int node, int mode,
                                            ExistingStirrupRule rule, StirrupBars& text) {
    text = {};
    if (IsSupportedElement(e)) {
        int grade = 0;
        GETFBLPMBAR_HOOP(e, 1, text.dia, text.spacing, text.legs, grade);
    }
    return AdditionalStirrupsAt(e, zone, node, mode, text, rule);
}

namespace {

void AdditionalWithText(int e, float zone, int node, int& dia, int& spacing, int& legs, int& count,
                        int mode, ExistingStirrupRule rule) {
    StirrupBars text;
    const AdditionalStirrups out = AdditionalStirrupsOfText(e, zone, node, mode, rule, text);
    spacing = text.spacing;
    legs = text.legs;
    dia = out.dia;
    count = out.count;
}

} // namespace

} // namespace annotation

void GETFUJIAGUJIND(const int& e, const float& zone, const int& node, int& dia, int& spacing,
                    int& legs, int& count, const int& mode) {
    annotation::AdditionalWithText(e, zone, node, dia, spacing, legs, count, mode,
                                   annotation::ExistingStirrupRule::SURPLUS_ONLY);
}

void GETFUJIAGUJIND20071203(const int& e, const float& zone, const int& node, int& dia,
                            int& spacing, int& legs, int& count, const int& mode) {
    annotation::AdditionalWithText(e, zone, node, dia, spacing, legs, count, mode,
                                   annotation::ExistingStirrupRule::ALWAYS);
}
