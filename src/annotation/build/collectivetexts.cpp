// The collective annotation of a continuous beam: what its spans share, collected from their
// in-situ texts, after which each span keeps only the texts in which it differs.
#include "annotation/notation/bargroup.h"
#include "annotation/plan/plannotation.h"
#include "annotation/store/mainfbpf.h"
#include "annotation/store/mostfrequent.h"

#include "design/results/getters.h"
#include "rt/strcat.h"

#include <memory>
#include <vector>

namespace {

// The value of every span 1..n in span order; a span without a record gives `absent`.
template <class T, class F>
std::vector<T> SpanValues(const CMain_Fbpf& store, std::int32_t beam, std::int32_t n, F value,
                          T absent = T()) {
    std::vector<T> values;
    for (std::int32_t s = 1; s <= n; ++s) {
        const CBz_Yw* y = store.FindYw(beam, s);
        values.push_back(y != nullptr ? value(*y) : absent);
    }
    return values;
}

std::vector<std::string> SpanTexts(const CMain_Fbpf& store, std::int32_t beam, std::int32_t n,
                                   std::string CBz_Yw::*field) {
    return SpanValues<std::string>(store, beam, n, [field](const CBz_Yw& y) { return y.*field; });
}

// The most frequent text, or empty when any span's text is empty.
std::string AllPresentMostFrequent(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        if (t.empty())
            return {};
    const auto best = annotation::MostFrequent(texts);
    return best ? best->value : std::string();
}

// A bottom group of the candidates: its count is the value before the main grade letter; the
// smallest count wins, the earlier text on a tie; a text without the letter is no candidate.
std::string FewestBars(const std::vector<std::string_view>& groups, std::string_view letter) {
    std::int32_t fewest = 1000;
    std::string_view winner;
    for (std::string_view g : groups) {
        const std::size_t at = letter.empty() ? std::string_view::npos : g.find(letter);
        if (at == std::string_view::npos)
            continue;
        const std::int32_t count = annotation::LeadingValue(g.substr(0, at));
        if (count < fewest) {
            fewest = count;
            winner = g;
        }
    }
    return std::string(winner);
}

} // namespace

std::string CMain_Fbpf::ThroughBars(std::string_view left, std::string_view right) {
    // The parenthesised groups do not run through the span.
    const auto throughPart = [](std::string_view t) { return t.substr(0, t.find("+(")); };
    const std::string_view a = throughPart(left);
    const std::string_view b = throughPart(right);
    return std::string(BarArea(a) <= BarArea(b) ? b : a);
}

std::string CMain_Fbpf::CollectStirrup(std::int32_t beam, std::int32_t n) const {
    if (n <= 0)
        return {};
    const auto best = annotation::MostFrequent(SpanTexts(*this, beam, n, &CBz_Yw::m_strStirrup));
    // Only a text most spans share (two of three do, three of five do not).
    if (!best || static_cast<float>(best->count) / static_cast<float>(n) <= 0.6666F)
        return {};
    return best->value;
}

std::string CMain_Fbpf::CollectTop(std::int32_t beam, std::int32_t n) const {
    const std::vector<std::string> tops = SpanTexts(*this, beam, n, &CBz_Yw::m_strTop);
    for (const std::string& t : tops)
        if (t != tops.front())
            return {};
    return tops.empty() ? std::string() : tops.front();
}

std::string CMain_Fbpf::CollectBottom(std::int32_t beam, std::int32_t n) const {
    const std::vector<std::string> through = SpanTexts(*this, beam, n, &CBz_Yw::m_strBottomThrough);
    if (through.size() <= 1)
        return through.empty() ? std::string() : through.front();
    const std::string letter = GradeLetter(m_nGradeMain);
    std::vector<std::string_view> firsts;
    std::vector<std::string_view> rests;
    for (const std::string& t : through) {
        const std::size_t plus = t.find('+');
        firsts.push_back(std::string_view(t).substr(0, plus));
        if (plus != std::string::npos)
            rests.push_back(std::string_view(t).substr(plus + 1));
    }
    std::string result = FewestBars(firsts, letter);
    if (rests.size() == through.size() && !result.empty()) {
        // A second group only when one can be chosen: "4B20+" would read as no bars.
        const std::string second = FewestBars(rests, letter);
        if (!second.empty())
            rt::StrAppend(result, "+", second);
    }
    return result;
}

std::string CMain_Fbpf::CollectSideBars(std::int32_t beam, std::int32_t n) const {
    return AllPresentMostFrequent(SpanTexts(*this, beam, n, &CBz_Yw::m_strSideBars));
}

std::string CMain_Fbpf::CollectSideTies(std::int32_t beam, std::int32_t n) const {
    return AllPresentMostFrequent(SpanTexts(*this, beam, n, &CBz_Yw::m_strSideTies));
}

std::int32_t CMain_Fbpf::CollectSection(std::int32_t beam, std::int32_t n) const {
    const auto best = annotation::MostFrequent(
        SpanValues<std::int32_t>(*this, beam, n, [](const CBz_Yw& y) { return y.m_nSection; }));
    return best ? best->value : 0;
}

std::int32_t CMain_Fbpf::CantileverCode(std::int32_t beam, std::int32_t n) const {
    const CBz_Yw* first = FindYw(beam, 1);
    if (first == nullptr)
        return 0;
    const CBz_Yw* last = FindYw(beam, n);
    const bool f = first->m_bCantilever == 1;
    const bool l = last != nullptr && last->m_bCantilever == 1;
    return f && l ? 2 : f ? 1 : l ? -1 : 0;
}

void CMain_Fbpf::BuildJz(std::int32_t beam, std::int32_t n, bool draw) {
    CBz_Jz* j = FindJz(beam);
    std::unique_ptr<CBz_Jz> made;
    if (j == nullptr) {
        made = std::make_unique<CBz_Jz>();
        j = made.get();
        j->m_strName = rt::StrCat(m_strPrefix, beam);
        j->m_nBeam = beam;
        j->m_nSection = CollectSection(beam, n);
        j->m_nCantilever = CantileverCode(beam, n);
        std::int32_t first = 0;
        std::int32_t last = 0;
        std::int32_t unused = 0;
        GETFBJDZB(beam, unused, first, last);
        GETJDZB(first, j->m_fX1, j->m_fY1);
        GETJDZB(last, j->m_fX2, j->m_fY2);
    }
    j->m_strStirrup = CollectStirrup(beam, n);
    j->m_strTop = CollectTop(beam, n);
    j->m_strBottom = CollectBottom(beam, n);
    j->m_strSideBars = CollectSideBars(beam, n);
    j->m_strSideTies = CollectSideTies(beam, n);
    const CBz_Yw* span1 = FindYw(beam, 1);
    j->m_strFlangeMain = span1 != nullptr ? span1->m_strFlangeMain : std::string();
    j->m_strFlangeDist = span1 != nullptr ? span1->m_strFlangeDist : std::string();
    j->m_nSpanCount = n;
    if (made)
        m_arrJz.push_back(std::move(made));

    const auto blankIfSame = [](std::string& text, const std::string& shared) {
        if (text == shared)
            text.clear();
    };
    const auto normalOrBlank = [](std::string& text, const std::string& shared) {
        text = NormaliseBars(text);
        if (text == shared)
            text.clear();
    };
    for (std::int32_t s = 1; s <= n; ++s) {
        CBz_Yw* y = FindYw(beam, s);
        if (y == nullptr)
            continue;
        if (s == 1)
            j->m_nFirstElem = y->m_nFirstElem;
        if (s == n)
            j->m_nLastElem = y->m_nLastElem;
        blankIfSame(y->m_strSideBars, j->m_strSideBars);
        blankIfSame(y->m_strSideTies, j->m_strSideTies);
        blankIfSame(y->m_strStirrup, j->m_strStirrup);
        if (y->m_nSection == j->m_nSection)
            y->m_nSection = 0;
        normalOrBlank(y->m_strBottomLeft, j->m_strBottom);
        normalOrBlank(y->m_strBottomRight, j->m_strBottom);
        normalOrBlank(y->m_strBottomThrough, j->m_strBottom);
        normalOrBlank(y->m_strTop, j->m_strTop);
    }
    // Drawn again as the edit leaves it, where the user placed its annotations (mode 0 keeps the
    // layout on the drawing and removes the in-situ texts now blank).
    if (draw)
        LABEL_ONE_BEAMTEXT_SGT(beam, 0);
}
