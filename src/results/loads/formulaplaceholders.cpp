// Placeholders of the formula operations of the node-load and line-load stores. A formula
// operation that is built removes its placeholder from here.
#include "results/loads/formulaplaceholders.h"

#include "results/loads/lineloads.h"
#include "results/loads/nodeloads.h"
#include "rt/strcat.h"

namespace results {

std::vector<std::string>& NotBuiltFormulaCalls() {
    static std::vector<std::string> calls;
    return calls;
}

} // namespace results

namespace {

void Note(std::string call) {
    results::NotBuiltFormulaCalls().push_back(std::move(call));
}

} // namespace

void CNodeLoadData::ReadFormulaFile() {
    Note("ReadFormulaFile()");
}

// Only the first step, the list of the keys present, is built.
void CNodeLoadData::ChooseFormulas(const CLineLoadData& lines) {
    Note("ChooseFormulas()");
    RebuildKeyList(lines);
}

std::string CNodeLoadData::GetBriefText(int i) const {
    Note(rt::StrCat("GetBriefText(", i, ")"));
    return {};
}

results::NodeLoadValues CNodeLoadData::EvaluateFormula(int formula, int node) const {
    Note(rt::StrCat("EvaluateFormula(", formula, ", ", node, ")"));
    return {};
}

void CNodeLoadData::GenerateFormulas(int mode) {
    Note(rt::StrCat("GenerateFormulas(", mode, ")"));
}

results::LineLoadValues CLineLoadData::EvaluateFormula(const CNodeLoadData& /*formulas*/,
                                                       int formula, int number) const {
    Note(rt::StrCat("LineEvaluateFormula(", formula, ", ", number, ")"));
    return {};
}
