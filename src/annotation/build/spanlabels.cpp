// Span captions, and the span of an element found among the in-situ annotations of the store.
#include "annotation/build/spanlabels.h"

#include "annotation/store/mainfbpf.h"

#include "rt/strcat.h"

#include <algorithm>

namespace annotation {

std::string SpanCaption(int s, int n, bool firstCantilever, bool lastCantilever) {
    // In a beam of one span both ends are span 1, so either flag is enough.
    if ((s == 1 && firstCantilever) || (s == n && lastCantilever))
        return "悬挑梁";
    // With a first cantilever, span 2 is captioned as number 1; without one it keeps 2.
    return rt::StrCat("第", firstCantilever ? s - 1 : s, "跨");
}

design::PlanSpan PlanSpanOfElement(int e) {
    for (const auto& y : g_MainFbpf.m_arrYw) {
        // The two element numbers may be stored in descending order, so they are sorted for the
        // range test; a lower bound below 1 rules the span out.
        const int first = std::min(y->m_nFirstElem, y->m_nLastElem);
        const int last = std::max(y->m_nFirstElem, y->m_nLastElem);
        if (first < 1 || e < first || e > last)
            continue;
        const CBz_Jz* j = g_MainFbpf.FindJz(y->m_nBeam);
        if (j == nullptr)
            continue;
        const int n = j->m_nSpanCount;
        // The end spans decide the numbering for the whole beam; one that is not found counts as
        // no cantilever.
        const CBz_Yw* firstSpan = g_MainFbpf.FindYw(y->m_nBeam, 1);
        const CBz_Yw* lastSpan = g_MainFbpf.FindYw(y->m_nBeam, n);
        const bool firstCantilever = firstSpan != nullptr && firstSpan->m_bCantilever == 1;
        const bool lastCantilever = lastSpan != nullptr && lastSpan->m_bCantilever == 1;
        design::PlanSpan span;
        span.beam = j->m_bGrouped != 0 ? j->m_strLeader : j->m_strName;
        span.span = SpanCaption(y->m_nSpan, n, firstCantilever, lastCantilever);
        // Handed on in stored order, not as the sorted bounds.
        span.first = y->m_nFirstElem;
        span.last = y->m_nLastElem;
        return span;
    }
    return {};
}

} // namespace annotation
