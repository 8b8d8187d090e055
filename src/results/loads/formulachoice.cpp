// Which load-combination formulas apply to the loads present, their brief texts, and their
// evaluation at a node and along a grid segment.
#include "host/suitecalls.h"
#include "results/loads/formulatext.h"
#include "results/loads/lineloads.h"
#include "results/loads/nodeloads.h"
#include "rt/strcat.h"

#include <algorithm>

namespace {

using results::LineLoadValues;
using results::NodeLoadValues;

// The groups after "恒" of a formula, as bits.
enum KindBits : unsigned { LIVE = 1U, WIND = 2U, CRANE = 4U, QUAKE = 8U };

// The combinations of loads beside the dead load that a formula may combine; a formula applies
// when its groups are one of them and the source has every load of it. So "恒" alone, "恒" with
// "地" alone, and three or four groups without "活" never apply.
constexpr unsigned kApplicableGroups[] = {LIVE,
                                          WIND,
                                          CRANE,
                                          LIVE | WIND,
                                          LIVE | CRANE,
                                          LIVE | QUAKE,
                                          LIVE | WIND | CRANE,
                                          LIVE | WIND | QUAKE,
                                          LIVE | CRANE | QUAKE,
                                          LIVE | WIND | CRANE | QUAKE};

// Starts at index 1 because the caller has already checked that kinds[0] is the dead load. A
// repeated group sets its bit once and an unknown text sets none. Example: "恒", "活", "风" with
// count 3 give LIVE | WIND = 3.
unsigned GroupBits(const std::string (&kinds)[5], int count) {
    unsigned bits = 0;
    for (int k = 1; k < count; ++k) {
        if (kinds[k] == "活")
            bits |= LIVE;
        else if (kinds[k] == "风")
            bits |= WIND;
        else if (kinds[k] == "吊")
            bits |= CRANE;
        else if (kinds[k] == "地")
            bits |= QUAKE;
    }
    return bits;
}

// Read from the shared factors at each call, so a changed factor takes effect at the next
// evaluation without parsing the formulas again.
float LiveMultiplier() {
    return CombFactors.factor[13];
}

} // namespace

// Only sets flags, never clears them, so the caller must pass zeros. It works on keys_, where a
// key is source * 100 + kind: 203 is source 2 with wind.
void CNodeLoadData::GetKindsPresent(int source, int& dead, int& live, int& additional, int& wind,
                                    int& crane, int& quake) const {
    for (const int key : keys_) {
        if (key / 100 != source)
            continue;
        // For source 1 the kind part of the key does not matter: one key is enough, and the other
        // five flags stay untouched.
        if (source == 1) {
            additional = 1;
            return;
        }
        switch (key % 100) {
        case 1:
            dead = 1;
            break;
        case 2:
            live = 1;
            break;
        case 3:
            wind = 1;
            break;
        case 5:
            quake = 1;
            break;
        case 8:
            crane = 1;
            break;
        default:
            break;
        }
    }
}

// present needs seven cells, zeroed by the caller. The cell is the position in kSources, not the
// source number: source 8 sets present[6], and source 7 is ignored. It walks loads_ rather than
// keys_, so the answer rests on the loads held here.
void CNodeLoadData::GetSourcesPresent(int* present) const {
    static constexpr int kSources[] = {1, 2, 3, 4, 5, 6, 8};
    for (int k = 0; k < loads_.Count(); ++k) {
        const int source = loads_.At(k)->key / 100;
        const auto* at = std::find(std::begin(kSources), std::end(kSources), source);
        if (at != std::end(kSources))
            present[at - std::begin(kSources)] = 1;
    }
}

// Sets the applicable flag of each formula afresh from the loads present. The marked flag is only
// set in this pass, so marks from before the call survive it. RebuildKeyList has to come first
// because the kind test below reads keys_.
void CNodeLoadData::ChooseFormulas(const CLineLoadData& lines) {
    RebuildKeyList(lines);
    int applicable = 0;
    for (const auto& formula : formulas_) {
        formula->applicable = 0;
        // A malformed formula was said when its file was read; it never applies.
        if (!results::FormulaFault(formula->formulaText).empty())
            continue;
        const int source = results::FormulaSource(formula->formulaText);
        int dead = 0, live = 0, additional = 0, wind = 0, crane = 0, quake = 0;
        GetKindsPresent(source, dead, live, additional, wind, crane, quake);
        std::string kinds[5];
        const int count = results::GetFormulaKinds(formula->formulaText, kinds);
        if (count > 0 && kinds[0] == "附加") {
            if (additional == 0)
                continue;
            formula->applicable = 1;
            // Sources 2, 3, 4, 5, 6, 8: an additional-load formula is marked when no other
            // source has a node load.
            int present[7] = {};
            GetSourcesPresent(present);
            // present[0] stands for source 1, the additional loads themselves, so the test starts
            // at the second cell.
            if (std::all_of(present + 1, present + 7, [](int p) { return p == 0; }))
                formula->marked = 1;
        } else if (count > 0 && kinds[0] == "恒" && dead != 0) {
            const unsigned groups = GroupBits(kinds, count);
            const unsigned have = (live != 0 ? LIVE : 0U) | (wind != 0 ? WIND : 0U) |
                                  (crane != 0 ? CRANE : 0U) | (quake != 0 ? QUAKE : 0U);
            const bool listed =
                std::find(std::begin(kApplicableGroups), std::end(kApplicableGroups), groups) !=
                std::end(kApplicableGroups);
            // Loads the formula does not use do no harm, but each one it names must exist. With
            // groups LIVE | WIND = 3, a source having live, wind and crane gives 7 & 3 = 3 and
            // applies; one having live and crane gives 5 & 3 = 1 and does not.
            formula->applicable = listed && (have & groups) == groups ? 1 : 0;
        }
        applicable += formula->applicable;
    }
    RebuildApplicableList();
    // The count was taken in the loop, before any limit, so the message can state how many
    // formulas really apply.
    if (applicable > results::kMaxApplicable) {
        const std::string text = rt::StrCat("适用的荷载组合公式有", applicable, "个,只取前",
                                            results::kMaxApplicable, "个!");
        OKMSGBOX(text.data(), static_cast<int>(text.size()));
    }
}

// i counts from 1 within the applicable formulas, not within all formulas; outside that range the
// text is empty.
std::string CNodeLoadData::GetBriefText(int i) const {
    return i >= 1 && i <= applicableCount_ ? results::BriefText(GetApplicableText(i))
                                           : std::string();
}

NodeLoadValues CNodeLoadData::LookupLoad(std::string_view kindName, int node, int source) const {
    return LookupKind(results::KindOfName(kindName), node, source, LiveMultiplier());
}

// Parses on first use and keeps the result at the formula's own index. Comparing the stored text
// with the current one makes an edited or replaced formula parse again, so no separate reset is
// needed.
const results::ParsedFormula* CNodeLoadData::Parsed(int index) const {
    const CComFormula* f = Formula(index);
    if (f == nullptr)
        return nullptr;
    // Growing the vector may move its entries, so a pointer returned earlier must not be kept
    // across a later call.
    if (parsed_.size() < formulas_.size())
        parsed_.resize(formulas_.size());
    results::ParsedFormula& p = parsed_[static_cast<std::size_t>(index)];
    if (p.text != f->formulaText)
        p = results::ParseFormula(f->formulaText);
    return &p;
}

NodeLoadValues CNodeLoadData::EvaluateFormula(int formula, int node) const {
    const results::ParsedFormula* f = Parsed(formula);
    if (f == nullptr)
        return {};
    // Read once before the evaluation, so that every term of the formula uses the same multiplier.
    const float live = LiveMultiplier();
    return results::EvaluateParsed<NodeLoadValues>(
        *f, [this, node, live](const results::FormulaTerm& term, int source) {
            return LookupKind(term.kind, node, source, live);
        });
}

LineLoadValues CLineLoadData::LookupLoad(std::string_view kindName, int number, int source) const {
    return LookupKind(results::KindOfName(kindName), number, source, LiveMultiplier());
}

LineLoadValues CLineLoadData::EvaluateFormula(const CNodeLoadData& formulas, int formula,
                                              int number) const {
    // The formula index and the parsed form belong to the node-load object, while the load values
    // come from this one. Node and line results therefore follow the same formula text.
    const results::ParsedFormula* f = formulas.Parsed(formula);
    if (f == nullptr)
        return {};
    const float live = LiveMultiplier();
    return results::EvaluateParsed<LineLoadValues>(
        *f, [this, number, live](const results::FormulaTerm& term, int source) {
            return LookupKind(term.kind, number, source, live);
        });
}
