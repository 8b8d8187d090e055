// Identical beams grouped under one name, and the base elevations reduced to the value most of
// the plan shares.
#include "annotation/store/mainfbpf.h"
#include "annotation/store/mostfrequent.h"

#include "rt/strcat.h"

#include <vector>

namespace {

// Compares the seven beam-level texts only; names, sections and span counts are left to the
// caller. It is the cheap test that GroupSameBeams makes before it looks up any span.
bool SameTexts(const CBz_Jz& a, const CBz_Jz& b) {
    return a.m_strStirrup == b.m_strStirrup && a.m_strTop == b.m_strTop &&
           a.m_strBottom == b.m_strBottom && a.m_strSideBars == b.m_strSideBars &&
           a.m_strSideTies == b.m_strSideTies && a.m_strFlangeMain == b.m_strFlangeMain &&
           a.m_strFlangeDist == b.m_strFlangeDist;
}

} // namespace

// A missing span on either side, or on both, counts as different, so beams with gaps in their
// spans are not grouped. Cut-off lengths, flange texts and base elevations are not compared.
bool CMain_Fbpf::SameSpans(const CBz_Yw* a, std::int32_t sectionA, const CBz_Yw* b,
                           std::int32_t sectionB) {
    if (a == nullptr || b == nullptr)
        return false;
    // Section 0 on a span means the beam's own section applies: a span with 0 in a beam of section
    // 3 matches a span that states 3.
    const std::int32_t effectiveA = a->m_nSection != 0 ? a->m_nSection : sectionA;
    const std::int32_t effectiveB = b->m_nSection != 0 ? b->m_nSection : sectionB;
    return a->m_strBottomThrough == b->m_strBottomThrough &&
           a->m_strBottomLeft == b->m_strBottomLeft && a->m_strBottomRight == b->m_strBottomRight &&
           a->m_strSideTies == b->m_strSideTies && a->m_strSideBars == b->m_strSideBars &&
           a->m_strStirrup == b->m_strStirrup && a->m_strTop == b->m_strTop &&
           a->m_nSpanLength == b->m_nSpanLength && effectiveA == effectiveB;
}

// Marks each later beam that equals an earlier one, then renumbers the rest. A leader therefore
// stands before its followers in the array, which lets the second pass search from i onwards.
void CMain_Fbpf::GroupSameBeams() {
    for (std::size_t i = 0; i < m_arrJz.size(); ++i) {
        const CBz_Jz& ji = *m_arrJz[i];
        for (std::size_t k = i + 1; k < m_arrJz.size(); ++k) {
            CBz_Jz& jk = *m_arrJz[k];
            if (jk.m_bGrouped != 0 || jk.m_nSpanCount != ji.m_nSpanCount || !SameTexts(ji, jk))
                continue;
            // Stays true for a span count of 0, so such beams are grouped on their texts alone.
            bool same = true;
            for (std::int32_t s = 1; s <= ji.m_nSpanCount && same; ++s)
                same = SameSpans(FindYw(ji.m_nBeam, s), ji.m_nSection, FindYw(jk.m_nBeam, s),
                                 jk.m_nSection);
            if (same) {
                jk.m_bGrouped = 1;
                jk.m_strLeader = ji.m_strName;
            }
        }
    }
    // The names that remain are numbered afresh in array order; the beams grouped under a name
    // follow it.
    std::int32_t c = 0;
    for (std::size_t i = 0; i < m_arrJz.size(); ++i) {
        if (m_arrJz[i]->m_bGrouped != 0)
            continue;
        const std::string old = m_arrJz[i]->m_strName;
        // Only ungrouped beams advance the counter: of three beams with the second grouped under
        // the first, the first gets number 1 and the third number 2.
        const std::string renamed = rt::StrCat(m_strPrefix, ++c);
        m_arrJz[i]->m_strName = renamed;
        for (std::size_t k = i; k < m_arrJz.size(); ++k)
            if (m_arrJz[k]->m_strLeader == old)
                m_arrJz[k]->m_strLeader = renamed;
    }
}

void CMain_Fbpf::SetBaseElevations() {
    // Must come first: BeamBaseElev subtracts this value and overwrites the spans' elevations in
    // place.
    m_fBaseElev = MostFrequentBaseElev();
    // The record's own beam number, which is its position when the records were made beam by beam.
    for (const auto& j : m_arrJz)
        BeamBaseElev(j->m_nBeam, j->m_nSpanCount);
}

void CMain_Fbpf::BeamBaseElev(std::int32_t beam, std::int32_t n) {
    CBz_Jz* j = FindJz(beam);
    std::vector<CBz_Yw*> spans;
    std::vector<float> elevations;
    for (std::int32_t s = 1; s <= n; ++s) {
        if (CBz_Yw* y = FindYw(beam, s)) {
            spans.push_back(y);
            elevations.push_back(y->m_fBaseElev);
        }
    }
    // Chosen from all the spans before any is changed. With a plan value of -2.0 and spans at
    // -1.5, -1.5 and -1.0, m is -1.5, the beam gets 0.5 and the spans become 0, 0 and 1.0; a
    // differing span is measured from the plan value, not from m.
    const auto best = annotation::MostFrequent(elevations);
    const float m = best ? best->value : 0.0F;
    if (j != nullptr)
        j->m_fRelElev = m - m_fBaseElev;
    for (CBz_Yw* y : spans)
        y->m_fBaseElev = y->m_fBaseElev == m ? 0.0F : y->m_fBaseElev - m_fBaseElev;
}
