// The node-load store and the combination factors.
#include "results/loads/nodeloads.h"

#include "results/loads/lineloads.h"

#include <algorithm>
#include <cmath>

namespace {

using results::NodeLoadValues;

// The values in stored order.
NodeLoadValues Stored(float q1, float q2, float q3, float q4, float q5) {
    // UpdateLoad and AddLoad both build their values here, so records can be added component by
    // component: q1 = 10 and q3 = 5 give c0 = 5 and c1 = 10.
    NodeLoadValues v;
    v.c[0] = q3;
    v.c[1] = q1;
    v.c[2] = q2;
    v.c[3] = q4;
    v.c[4] = q5;
    return v;
}

bool IsAdditional(int key) {
    return key == 101 || key == 102;
}

} // namespace

// ---- Loads

void CNodeLoadData::UpdateLoad(int source, int kind, float q1, float q2, float q3, float q4,
                               float q5, int node) {
    const NodeLoadValues v = Stored(q1, q2, q3, q4, q5);
    const int key = 100 * source + kind;
    CNodeLoad* found = loads_.Find(node, key);
    // The test for zero is exact, so a tiny load is still stored. Zero values for a load that does
    // not exist change nothing.
    if (v.AllEqual(0.0F)) {
        if (found != nullptr)
            loads_.RemoveAt(loads_.IndexOf(found));
    } else if (found == nullptr) {
        loads_.Append(std::make_unique<CNodeLoad>(v, node, key));
    } else {
        // Overwriting in place keeps the record's position in the list, and the index stays valid
        // because node and key do not change.
        found->values = v;
    }
}

void CNodeLoadData::AddLoad(int source, int kind, float q1, float q2, float q3, float q4, float q5,
                            int node) {
    const NodeLoadValues v = Stored(q1, q2, q3, q4, q5);
    if (v.AllEqual(0.0F))
        return;
    const int key = 100 * source + kind;
    // Only the added values are tested for zero: adding -5 to a load of 5 leaves a record of zeros
    // in the list.
    if (CNodeLoad* found = loads_.Find(node, key))
        found->values.Add(v);
    else
        loads_.Append(std::make_unique<CNodeLoad>(v, node, key));
}

int CNodeLoadData::FindLoad(int key, int node, NodeLoadValues& values) const {
    const CNodeLoad* found = loads_.Find(node, key);
    if (found == nullptr)
        return -1;
    values = found->values;
    // The index lookup yields the record but not its position, so IndexOf walks the list for it.
    return loads_.IndexOf(found);
}

void CNodeLoadData::DeleteNodeLoads(int node) {
    loads_.RemoveIf([node](const CNodeLoad& load) { return load.node == node; });
}

void CNodeLoadData::ClearLoads(int mode) {
    // Mode 1 starts at index 1 and so leaves the first formula's flag alone. The applicable list
    // itself is not rebuilt here.
    for (std::size_t f = mode == 1 ? 1 : 0; f < formulas_.size(); ++f)
        formulas_[f]->applicable = 0;
    if (mode == 1)
        loads_.RemoveIf([](const CNodeLoad& load) { return !IsAdditional(load.key); });
    else
        loads_.Clear();
}

void CNodeLoadData::RenumberAdditionalLoads(const int* map, int n) {
    loads_.Renumber([map, n](const CNodeLoad& load) {
        // The range test comes before the map is read, so a node outside 1 to n is dropped without
        // touching the map. With map {2, 0, 1}, node 1 becomes 2, node 2 goes and node 3 becomes
        // 1.
        const bool kept = IsAdditional(load.key) && load.node >= 1 && load.node <= n;
        return kept ? map[load.node - 1] : 0;
    });
}

void CNodeLoadData::RebuildKeyList(const CLineLoadData& lines) {
    keys_.clear();
    const auto insert = [this](int key) {
        // The search finds either the key itself, which is then skipped, or the place that keeps
        // the list ascending: 201 goes between 101 and 401.
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (at == keys_.end() || *at != key)
            keys_.insert(at, key);
    };
    for (int k = 0; k < loads_.Count(); ++k)
        insert(loads_.At(k)->key);
    // The line store's list is protected, so its keys are read through GetLoadAt; the values that
    // come with them are not used.
    for (int k = 0; k < lines.GetLoadCount(); ++k) {
        int key = 0;
        results::LineLoadValues v;
        lines.GetLoadAt(k, key, v);
        insert(key);
    }
}

int CNodeLoadData::GetKey(int i) const {
    return i >= 1 && i <= GetKeyCount() ? keys_[static_cast<std::size_t>(i - 1)] : 0;
}

// ---- Formulas

void CNodeLoadData::AppendFormula(std::unique_ptr<CComFormula> formula) {
    formulas_.push_back(std::move(formula));
}

CComFormula* CNodeLoadData::Formula(int index) const {
    return index >= 0 && index < GetFormulaCount()
               ? formulas_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

void CNodeLoadData::RebuildApplicableList() {
    // The entries are positions in the formula list, so they hold only until formulas are replaced
    // or their flags change; then this must run again.
    applicableCount_ = 0;
    for (int f = 0; f < GetFormulaCount() && applicableCount_ < results::kMaxApplicable; ++f)
        if (Formula(f)->applicable != 0)
            applicable_[applicableCount_++] = f;
}

int CNodeLoadData::GetApplicableIndex(int i) const {
    // The 0 for a bad i is also the index of the first formula, so GetApplicableText and
    // GetDesignLoad check i themselves.
    return i >= 1 && i <= applicableCount_ ? applicable_[i - 1] : 0;
}

std::string CNodeLoadData::GetApplicableText(int i) const {
    const CComFormula* f =
        i >= 1 && i <= applicableCount_ ? Formula(GetApplicableIndex(i)) : nullptr;
    return f != nullptr ? f->formulaText : std::string();
}

int CNodeLoadData::GetMarkedPositions(int* positions) const {
    int n = 0;
    for (int i = 1; i <= applicableCount_; ++i) {
        const CComFormula* f = Formula(GetApplicableIndex(i));
        // The flag is tested again because ClearLoads resets it without rebuilding the list. What
        // is stored is the position: with entries 4, 7, 9 and only formula 9 marked, the answer is
        // 3.
        if (f != nullptr && f->applicable != 0 && f->marked == 1)
            positions[n++] = i;
    }
    return n;
}

void CNodeLoadData::GetDesignLoad(int node, int i, NodeLoadValues& values) const {
    // Clearing first makes each early return hand back zeros.
    values.Clear();
    if (i < 1 || i > applicableCount_ || loads_.Count() == 0)
        return;
    // Every node is evaluated: a node below the first record's has loads too when the list is
    // not sorted.
    values = EvaluateFormula(GetApplicableIndex(i), node);
}

// ---- The module's store and the combination factors

CNodeLoadData g_NodeLoadData;
// constinit has the factors set before any dynamic initialization runs, so other static
// initializers can already read them.
constinit CombFactorsRecord CombFactors = results::kDefaultCombFactors;

namespace results {

namespace {

// Stored position (from 0) of the factor in each place of the exchange order, factor 15 aside.
constexpr int kExchangeOrder[14] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 7, 8, 13};

} // namespace

void GetCombFactors(const CombFactorsRecord& from, float* out) {
    // The table is read from the exchange side: out[7] takes stored factor[9] and out[11] takes
    // factor[7], which with the defaults gives 0.5 and 0.7.
    for (int k = 0; k < 14; ++k)
        out[k] = from.factor[kExchangeOrder[k]];
    out[14] = static_cast<float>(from.factor15);
}

bool SetCombFactors(const float* in, CombFactorsRecord& to) {
    // The same table used on the writing side undoes GetCombFactors. These fourteen are stored
    // before factor 15 is checked, so they have changed even when the answer is false.
    for (int k = 0; k < 14; ++k)
        to.factor[kExchangeOrder[k]] = in[k];
    // Truncation of a value outside the integer range is undefined: such a factor is refused.
    // 2^31 is a float; every float in [-2^31, 2^31) truncates into range.
    const float f15 = in[14];
    constexpr float kLimit = 2147483648.0F;
    if (!std::isfinite(f15) || f15 >= kLimit || f15 < -kLimit)
        return false;
    // The cast drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    to.factor15 = static_cast<std::int32_t>(f15);
    return true;
}

} // namespace results
