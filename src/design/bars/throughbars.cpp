// Through-bar chains: elements of a beam line of nearly equal height share the best bar set.
#include "design/bars/barsets.h"
#include "design/bars/midspanbars.h"
#include "design/results/elementdata.h"
#include "rt/numbers.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using design::BarSet;

// The bar set of e that a chain compares: mode 1 the mid-span set, else the support set with the
// larger area (the start when equal).
BarSet ChainSet(int mode, int e) {
    if (mode == 1)
        return design::MidSet(e);
    const BarSet start = design::SupportSet(e, 1);
    const BarSet end = design::SupportSet(e, 2);
    return design::SetArea(end) > design::SetArea(start) ? end : start;
}

int SectionHeightMm(int J) {
    return rt::Nint(design::SectionHeight(J));
}

class ChainBuilder {
public:
    ChainBuilder(int mode, const int* FL, int nb)
        : mode_(mode), FL_(FL), taken_(static_cast<std::size_t>(nb) + 1, false) {}

    bool Taken(int e) const { return taken_[static_cast<std::size_t>(e)]; }
    void Take(int e) { taken_[static_cast<std::size_t>(e)] = true; }
    bool Flagged(int e) const { return FL_[e - 1] != 0; }

    // Builds the chain from e and gives its elements the best set; answers the element where a
    // full chain was cut off (0 when none), which starts the next chain.
    int Build(int e) {
        chain_.assign(1, e);
        he_ = SectionHeightMm(design::Secseg(e));
        best_ = ChainSet(mode_, e);
        bestArea_ = design::SetArea(best_);
        int cut = 0;
        for (int t = e;;) {
            const int f = std::abs(design::Nextseg(t));
            if (!Joins(f))
                break;
            if (Full()) {
                cut = f;
                break;
            }
            Join(f, design::Prevseg(f));
            t = f;
        }
        for (int t = e;;) {
            const int p = design::Prevseg(t);
            if (p <= 0 || !Joins(p) || Full())
                break;
            Join(p, design::Nextseg(p));
            t = p;
        }
        for (int c : chain_) {
            if (mode_ == 1) {
                design::SetMidSet(c, best_);
                continue;
            }
            for (int s = 1; s <= 2; ++s) {
                BarSet set = best_;
                set.N = std::max(design::SupportSet(c, s).N, best_.W);
                design::SetSupportSet(c, s, set);
            }
        }
        CFBCTRL.NBARGROUP = static_cast<int>(chain_.size());
        return cut;
    }

private:
    bool Full() const { return static_cast<int>(chain_.size()) >= design::kMaxChainElements; }

    // Whether element f may join: it exists, is not in a chain already (a ring of elements
    // ends where it closes), and in mode 1 is flagged and within 30 mm of the chain's height.
    bool Joins(int f) const {
        if (f <= 0 || f > static_cast<int>(taken_.size()) - 1 || Taken(f))
            return false;
        if (mode_ != 1)
            return true;
        const int J = design::ElementSection(f);
        return Flagged(f) && design::IsSection(J) && std::abs(SectionHeightMm(J) - he_) <= 30;
    }

    void Join(int f, int neighbour) {
        chain_.push_back(f);
        Take(f);
        if (mode_ == 1) {
            design::At(CFBGJ.TOPTHRU, f) = 1;
            if (neighbour > 0 && neighbour < static_cast<int>(taken_.size()) && Flagged(neighbour))
                design::At(CFBGJ.TOPTHRU, neighbour) = 1;
        }
        const BarSet set = ChainSet(mode_, f);
        const float area = design::SetArea(set);
        if (area > bestArea_) {
            best_ = set;
            bestArea_ = area;
        }
    }

    int mode_;
    const int* FL_;
    std::vector<bool> taken_;
    std::vector<int> chain_;
    int he_ = 0;
    BarSet best_;
    float bestArea_ = 0.0f;
};

} // namespace

void LTONGGJ(const int& mode, const int* FL) {
    const int nb = std::clamp(CFBCTRL.NB_, 0, design::kMaxElements);
    ChainBuilder chains(mode, FL, nb);
    for (int e = 1; e <= nb; ++e) {
        for (int start = e; start != 0;) {
            if (chains.Taken(start) || design::Elkind(start) > 2 ||
                (mode == 1 && !chains.Flagged(start)))
                break;
            chains.Take(start);
            // Section 0 has no row in the section table: no chain from it.
            if (design::Secseg(start) <= 0)
                break;
            start = chains.Build(start);
        }
    }
}
