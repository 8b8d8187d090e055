// The line-load store.
#include "results/loads/lineloads.h"

#include "results/loads/nodeloads.h"

using results::LineLoadValues;

void CLineLoadData::SetLoad(int source, int kind, float q1, float q2, float q3, int number) {
    // Source 1 with kind 1 gives 101; ClearLoads gets the source back by dividing by 100, so kind
    // must stay below 100.
    const int key = 100 * source + kind;
    // The old record goes first, so setting three zeros deletes the load instead of storing an
    // empty one.
    loads_.Remove(number, key);
    LineLoadValues v;
    v.c[0] = q1;
    v.c[1] = q2;
    v.c[2] = q3;
    if (!v.AllEqual(0.0F))
        loads_.Append(std::make_unique<CLineLoad>(v, number, key));
}

void CLineLoadData::ClearLoads(int mode) {
    // Mode 1 keeps the records of source 1, keys 100 to 199.
    if (mode == 1)
        loads_.RemoveIf([](const CLineLoad& load) { return load.key / 100 != 1; });
    else
        loads_.Clear();
}

void CLineLoadData::RenumberAdditionalLoads(const int* map, int n) {
    loads_.Renumber([map, n](const CLineLoad& load) {
        // map holds n entries, the one for old number 1 at index 0. The range test guards that
        // index; other records, whatever their key, answer 0.
        const bool kept = load.key == 101 && load.number >= 1 && load.number <= n;
        return kept ? map[load.number - 1] : 0;
    });
}

void CLineLoadData::GetDesignLoad(int number, int i, const CNodeLoadData& formulas,
                                  LineLoadValues& values) const {
    // Cleared before the checks, so an early return leaves zeros, not the caller's old values.
    values.Clear();
    if (loads_.Count() == 0 || i < 1 || i > formulas.GetApplicableCount())
        return;
    // Every segment is evaluated: one below the first record's has loads too when the list is
    // not sorted.
    values = EvaluateFormula(formulas, formulas.GetApplicableIndex(i), number);
}

int CLineLoadData::HasGridLoadAtNode(int node, int segmentCount,
                                     results::SegmentEndsFn ends) const {
    for (int k = 0; k < loads_.Count(); ++k) {
        const int n = loads_.At(k)->number;
        // Numbers outside 1..segmentCount never reach the callback.
        if (n < 1 || n > segmentCount)
            continue;
        int nodeI = 0;
        int nodeJ = 0;
        ends(n, nodeI, nodeJ);
        if (nodeI == node || nodeJ == node)
            return 1;
    }
    return 0;
}

CLineLoadData g_LineLoadData;
