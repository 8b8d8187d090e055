// The text of a load-combination formula.
#include "results/loads/formulatext.h"

#include "host/suitecalls.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace results {

namespace {

bool Holds(std::string_view text, std::string_view part) {
    // rt::Index is read here as a position with 0 for "not found", so a match at the very start of
    // the text still counts.
    return rt::Index(text, part) != 0;
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

// The position of the first "+" or "-" at or after `from`; the length when there is none.
std::size_t NextSign(std::string_view text, std::size_t from) {
    const std::size_t at = text.find_first_of("+-", from);
    // Answering the length instead of npos lets SignedTerms cut the last term with the same
    // arithmetic as the others.
    return at == std::string_view::npos ? text.size() : at;
}

// The signed terms of a sum: each term with its own sign ('+' for an unsigned first term).
std::vector<std::pair<char, std::string_view>> SignedTerms(std::string_view text) {
    std::vector<std::pair<char, std::string_view>> terms;
    std::size_t at = 0;
    // The second condition makes an empty text give one empty "+" term, so the result is never
    // empty. Each pass consumes a sign or some text, so the loop ends; a trailing sign gives an
    // empty last term. 恒-0.50*活 gives ('+', 恒) and ('-', 0.50*活).
    while (at < text.size() || terms.empty()) {
        char sign = '+';
        if (at < text.size() && IsSign(text[at]))
            sign = text[at++];
        const std::size_t end = NextSign(text, at);
        terms.emplace_back(sign, text.substr(at, end - at));
        at = end;
    }
    return terms;
}

// A factor as formulas write it: digits, at most one ".", a value of at most kMaxFormulaFactor.
bool IsFactor(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    // For an all-blank text npos + 1 wraps to 0, so everything is removed and the empty test below
    // rejects it.
    text.remove_suffix(text.size() - std::min(text.find_last_not_of(' ') + 1, text.size()));
    // The length is counted after trimming: 1.0000000 (9 characters) passes, one more digit does
    // not. ".5" is refused, "5." is accepted.
    if (text.empty() || text.size() > 9 || text.front() == '.' ||
        std::count(text.begin(), text.end(), '.') > 1)
        return false;
    for (const char c : text)
        if (c != '.' && (c < '0' || c > '9'))
            return false;
    // strtod needs a terminating zero, which a view into a longer text does not have.
    const std::string number(text);
    return std::strtod(number.c_str(), nullptr) <= kMaxFormulaFactor;
}

// A decimal number as the standard conversion reads it from the start of the text.
float ReadFactor(std::string_view text) {
    const std::string number(text);
    return static_cast<float>(std::strtod(number.c_str(), nullptr));
}

} // namespace

int FormulaSource(std::string_view text) {
    // The order of the table decides, not the position in the text, and the body is searched as
    // well as the title.
    for (const auto& s : kFormulaSources)
        if (Holds(text, s.name))
            return s.source;
    return 0;
}

int KindOfName(std::string_view name) {
    static constexpr std::string_view kNames[] = {"恒",   "活",  "风x", "风y", "地x", "地y",
                                                  "竖地", "吊1", "吊2", "吊3", "吊4"};
    const auto* at = std::find(std::begin(kNames), std::end(kNames), name);
    // The kind is the position in kNames plus 1 (风y at index 3 gives 4), so the order of that
    // table must not change.
    return at == std::end(kNames) ? 0 : static_cast<int>(at - std::begin(kNames)) + 1;
}

void ReportBadKindName() {
    static constexpr std::string_view kText = "公式中荷载名称不规范!请修正!";
    OKMSGBOX(kText.data(), static_cast<int>(kText.size()));
}

void ExpandParentheses(std::string& text) {
    for (;;) {
        // The innermost group first: the last "(" before the first ")".
        const std::size_t open = text.rfind('(', text.find(')'));
        if (open == std::string::npos)
            break;
        // This view, and those taken from it, point into text; the result is therefore built in a
        // separate string and text is replaced only at the end of the pass.
        const std::string_view before(text.data(), open);
        // The multiplier is the part of the preceding term before "(", within the group that
        // holds it: earlier terms and the enclosing "(" stay.
        std::size_t cut = before.find_last_of("+-(");
        cut = cut == std::string_view::npos ? 0 : cut + 1;
        const bool enclosed = cut > 0 && before[cut - 1] == '(';
        const bool negated = cut > 0 && before[cut - 1] == '-';
        const std::string_view multiplier = before.substr(cut);
        std::size_t close = text.find(')', open);
        if (close == std::string::npos)
            close = text.size();
        const std::string_view inner(text.data() + open + 1, close - open - 1);

        // The sign before the group is dropped here because each term below writes its own; an
        // enclosing "(" is kept. For 1.00*恒-0.50*(活-风x), out starts as 1.00*恒 and the multiplier
        // is 0.50*, giving 1.00*恒-0.50*活+0.50*风x.
        std::string out(before.substr(0, enclosed ? cut : (cut > 0 ? cut - 1 : 0)));
        bool first = true;
        for (const auto& [sign, term] : SignedTerms(inner)) {
            const bool minus = (sign == '-') != negated;
            // A "+" is left out at the start of the text and right after a kept "("; a "-" is
            // always written.
            if (minus || (!out.empty() && !(enclosed && first)))
                out += minus ? '-' : '+';
            first = false;
            out += multiplier;
            out += term;
        }
        if (close < text.size())
            out += std::string_view(text).substr(close + 1);
        text = std::move(out);
    }
}

int CountTerms(std::string_view text) {
    return 1 + static_cast<int>(std::count_if(text.begin(), text.end(), IsSign));
}

int CountFactors(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '*'));
}

int GetFormulaKinds(std::string_view text, std::string kinds[5]) {
    for (int k = 0; k < 5; ++k)
        kinds[k].clear();
    // Tested first, since the generated 附加 formulas also hold 恒 and 活 and would otherwise count as
    // two groups.
    if (Holds(text, "附加")) {
        kinds[0] = "附加";
        return 1;
    }
    if (!Holds(text, "恒"))
        return 0;
    int n = 0;
    kinds[n++] = "恒";
    // With 恒 these make at most five groups, the size of kinds. 地 also matches 竖地, and wind
    // directions and crane numbers fall together.
    for (std::string_view group : {"活", "风", "吊", "地"})
        if (Holds(text, group))
            kinds[n++] = group;
    return n;
}

std::string BriefText(std::string_view text) {
    std::string brief(text);
    // Stepping by whole GBK characters keeps the second byte of one character from being paired
    // with the first byte of the next.
    for (std::size_t i = 0; i < brief.size(); i += rt::GbkCharLength(brief, i)) {
        const std::string_view c = std::string_view(brief).substr(i, 2);
        if (c == "组" || c == "合") {
            brief.erase(i, 4);
            break;
        }
    }
    // Each factor goes whole, however many digits it has.
    for (std::size_t star = brief.find('*'); star != std::string::npos; star = brief.find('*')) {
        std::size_t from = star;
        while (from > 0 && (std::isdigit(static_cast<unsigned char>(brief[from - 1])) != 0 ||
                            brief[from - 1] == '.'))
            --from;
        brief.erase(from, star + 1 - from);
    }
    return brief;
}

std::vector<FormulaTerm> ParseTerms(std::string_view body) {
    std::vector<FormulaTerm> terms;
    for (const auto& [sign, text] : SignedTerms(body)) {
        FormulaTerm term;
        term.factor = sign == '-' ? -1.0F : 1.0F;
        std::size_t from = 0;
        for (std::size_t star = text.find('*'); star != std::string_view::npos;
             star = text.find('*', from)) {
            // For -0.70*1.40*活 the factor goes from -1 to -0.70 to -0.98, and 活 is left as the
            // name, kind 2.
            term.factor *= ReadFactor(text.substr(from, star - from));
            from = star + 1;
        }
        term.kindName = text.substr(from);
        term.kind = KindOfName(term.kindName);
        terms.push_back(std::move(term));
    }
    return terms;
}

std::string FormulaFault(std::string_view text) {
    // The length is tested before the source, so an overlong text is faulty even when it names no
    // source.
    if (text.size() > kMaxFormulaText)
        return rt::StrCat("公式长", text.size(), "字节, 超过", kMaxFormulaText);
    if (FormulaSource(text) == 0)
        return {};
    const std::size_t colon = text.find(':');
    const std::string_view body = colon == std::string_view::npos ? text : text.substr(colon + 1);
    int depth = 0;
    for (const char c : body) {
        depth += c == '(' ? 1 : (c == ')' ? -1 : 0);
        // Tested at each character, since 恒)+(活 has equal counts and would pass the final test
        // alone.
        if (depth < 0)
            return "括号不配对";
        if (depth > kMaxFormulaDepth)
            return rt::StrCat("括号超过", kMaxFormulaDepth, "层");
    }
    if (depth != 0)
        return "括号不配对";
    // Length and depth are checked by now, which bounds how far repeated multipliers can grow the
    // text. Expanding first brings outer and inner factors together: 20*(10*恒) becomes 20*10*恒,
    // whose product 200 is refused.
    std::string expanded(body);
    ExpandParentheses(expanded);
    for (const auto& signedTerm : SignedTerms(expanded)) {
        const std::string_view term = signedTerm.second;
        std::size_t from = 0;
        // Factors each within the bound still multiply past any float (100*100*...): the
        // term's product has the same bound.
        double product = 1.0;
        for (std::size_t star = term.find('*'); star != std::string_view::npos;
             star = term.find('*', from)) {
            const std::string_view factor = term.substr(from, star - from);
            // An empty factor, as in 1.20**恒, fails here too.
            if (!IsFactor(factor))
                return rt::StrCat("系数\"", factor, "\"不是0到", kMaxFormulaFactor, "的小数");
            product *= std::strtod(std::string(factor).c_str(), nullptr);
            if (product > kMaxFormulaFactor)
                return rt::StrCat("系数之积超过", kMaxFormulaFactor);
            from = star + 1;
        }
    }
    return {};
}

ParsedFormula ParseFormula(std::string_view text) {
    ParsedFormula parsed;
    // The text is stored before the checks, so a refused formula still carries it.
    parsed.text = text;
    // A malformed formula has no source: it never applies and evaluates to zeros.
    if (!FormulaFault(text).empty())
        return parsed;
    parsed.source = FormulaSource(text);
    if (parsed.source == 0)
        return parsed;
    const std::size_t colon = text.find(':');
    std::string body(colon == std::string_view::npos ? text : text.substr(colon + 1));
    // Must come before ParseTerms, which knows no parentheses. QOL基本组合:1.20*(恒+0.50*活) ends with
    // source 4 and the terms 1.20 of kind 1 and 0.60 of kind 2.
    ExpandParentheses(body);
    parsed.terms = ParseTerms(body);
    return parsed;
}

} // namespace results
