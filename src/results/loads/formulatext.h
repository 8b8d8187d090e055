// The text of a load-combination formula: its source, its kind names and terms, the expansion of a
// parenthesised group, the brief form, and the evaluation of the terms over a store's loads.
// A formula reads "title:term+term-term..."; a term is factors joined by "*" before a kind name,
// as in 0.70*1.40*活; a multiplier may stand before one group in parentheses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace results {

// The load sources by which formulas name them, in the order a text is searched for them.
inline constexpr struct {
    std::string_view name;
    int source;
} kFormulaSources[] = {{"QOL", 4}, {"QX", 5},   {"MIREN", 6}, {"TRELO", 8},
                       {"WY", 2},  {"附加", 1}, {"砖混", 3}};

// The source of the first name of kFormulaSources found in the text, 0 when none is.
int FormulaSource(std::string_view text);

// The kind (1 dead, 2 live, 3/4 wind x/y, 5/6 earthquake x/y, 7 vertical earthquake, 8..11
// cranes 1..4) of a kind name compared as a whole text; 0 for any other name.
int KindOfName(std::string_view name);

// Shows the message of a kind name that no kind has.
void ReportBadKindName();

// Multiplies every term of each parenthesised group by the multiplier before it, keeping the sign
// before the group: 1.20*(恒+0.50*活) becomes 1.20*恒+1.20*0.50*活 and
// 1.00*恒-0.50*(活+风x) becomes 1.00*恒-0.50*活-0.50*风x. Nested groups are expanded from the
// innermost: 1.2*(1.1*(恒+活)) becomes 1.2*1.1*恒+1.2*1.1*活. A group without ")" runs to the end.
void ExpandParentheses(std::string& text);

// 1 + the number of "+" and "-" in the text.
int CountTerms(std::string_view text);
// The number of "*" in the text.
int CountFactors(std::string_view text);

// The kind groups of a formula into kinds[0..4] (all emptied first): ("附加") when the text holds
// it; else nothing when it holds no "恒"; else "恒" followed by each of "活", "风", "吊", "地"
// that it holds, in that order. Answers the number of groups.
int GetFormulaKinds(std::string_view text, std::string kinds[5]);

// The brief form: the first "组" or "合" and the 3 bytes after it go, as does each factor (the
// number before a "*") with its "*": QOL基本组合:1.35*恒+0.70*1.40*活 gives QOL基本:恒+活.
std::string BriefText(std::string_view text);

// One term of an expanded body: the product of its sign and factors, its kind name and the kind
// of that name (0 when no kind has it).
struct FormulaTerm {
    float factor = 1.0F;
    std::string kindName;
    int kind = 0;
};

// The terms of a formula's body (the text after the title, parentheses expanded). A term ends at
// the next "+" or "-"; each part before its last "*" is a factor read as a decimal number (leading
// blanks skipped, reading stops where the number does, no digits give 0); the rest is the kind
// name. A sign before the first term counts as that term's sign.
std::vector<FormulaTerm> ParseTerms(std::string_view body);

// A formula read once for evaluation: the text it was read from, its source (0: none) and the
// terms of its body (none without a source).
struct ParsedFormula {
    std::string text;
    int source = 0;
    std::vector<FormulaTerm> terms;
};
// Reads a formula; a malformed one (FormulaFault) reads as one without a source.
ParsedFormula ParseFormula(std::string_view text);

// The bounds of a well-formed formula: its length in bytes, the depth of its parentheses and the
// value of a factor.
inline constexpr std::size_t kMaxFormulaText = 256;
inline constexpr int kMaxFormulaDepth = 4;
inline constexpr double kMaxFormulaFactor = 100.0;

// Why a formula with a source cannot be evaluated as written (too long, parentheses unpaired or
// nested too deep, a factor that is not a plain decimal number up to kMaxFormulaFactor, a term
// whose factors multiply past kMaxFormulaFactor), in a few
// words; empty when it can, or when it names no source (it then never applies). A kind name no
// kind has is said when the formula is evaluated, and its term adds nothing.
std::string FormulaFault(std::string_view text);

// The formula evaluated over a store's loads: the sum over the terms of lookup(term, source)
// scaled by the term's factor; zeros without a source.
template <class Values, class Lookup>
Values EvaluateParsed(const ParsedFormula& formula, Lookup lookup) {
    Values result;
    for (const FormulaTerm& term : formula.terms)
        result.Add(lookup(term, formula.source).Scaled(term.factor));
    return result;
}

} // namespace results
