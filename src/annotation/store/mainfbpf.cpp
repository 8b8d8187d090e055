// The annotation store: construction, lookups, the exchange of two beams'
// annotations, the most frequent base elevation and the readers of texts and ends.
#include "annotation/store/mainfbpf.h"

#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// The four letters are defaults at indexes 0 to 3; GradeLetter maps grades 1 to 4 onto them.
CMain_Fbpf::CMain_Fbpf() : m_nInit(1), m_strGrade{"A", "B", "C", "D"} {}

CBz_Jz* CMain_Fbpf::FindJz(std::int32_t beam) const {
    for (const auto& j : m_arrJz)
        if (j->m_nBeam == beam)
            return j.get();
    return nullptr;
}

namespace {

// Beam in the high half, span in the low: beam 2, span 3 gives 0x200000003. Both pass through
// 32-bit unsigned first, otherwise a negative span would sign-extend over the beam's half.
std::uint64_t YwKey(std::int32_t beam, std::int32_t span) {
    return (std::uint64_t{static_cast<std::uint32_t>(beam)} << 32) |
           static_cast<std::uint32_t>(span);
}

} // namespace

// Runs inside const lookups and changes the mutable index, so even a read of the store writes to
// it.
void CMain_Fbpf::IndexYw() const {
    const CBz_Yw* first = m_arrYw.empty() ? nullptr : m_arrYw.front().get();
    // Positions stay valid while the list only grows at its end. A count beyond the list's size,
    // whether from shrinking or set on purpose as size + 1, or another first record forces a full
    // rebuild.
    if (m_ywIndexed > m_arrYw.size() || first != m_ywFirst) {
        m_ywIndex.clear();
        m_ywIndexed = 0;
        m_ywFirst = first;
    }
    // emplace keeps the earlier position of a key: the first record is the one found.
    for (; m_ywIndexed < m_arrYw.size(); ++m_ywIndexed) {
        const CBz_Yw& y = *m_arrYw[m_ywIndexed];
        m_ywIndex.emplace(YwKey(y.m_nBeam, y.m_nSpan), m_ywIndexed);
    }
}

CBz_Yw* CMain_Fbpf::FindYw(std::int32_t beam, std::int32_t span) const {
    IndexYw();
    const auto it = m_ywIndex.find(YwKey(beam, span));
    if (it == m_ywIndex.end())
        return nullptr;
    CBz_Yw* y = m_arrYw[it->second].get();
    // The index holds positions, not copies of the numbers, so a hit is checked against the record
    // itself.
    if (y->m_nBeam != beam || y->m_nSpan != span) {
        // Renumbered or replaced in the list since it was indexed: index it whole again.
        m_ywFirst = nullptr;
        m_ywIndexed = m_arrYw.size() + 1;
        // Goes one level deep at most: after the full rebuild each key leads to a record that
        // carries it, or is absent.
        return FindYw(beam, span);
    }
    return y;
}

void CMain_Fbpf::RemoveAll() {
    // The index is dropped with the records: a later first record could be allocated at the old
    // address, and IndexYw would then take a refilled list for the one it knows.
    m_ywIndex.clear();
    m_ywIndexed = 0;
    m_ywFirst = nullptr;
    m_arrYw.clear();
    m_arrJz.clear();
    m_arrWeizhi.clear();
}

void CMain_Fbpf::AddWeizhi(std::int32_t n) {
    // One name record a beam: a design run again renames the beam's record.
    if (CBeam_weizhi* named = FindWeizhi(n)) {
        named->m_strName = m_strPrefix + std::to_string(n);
        return;
    }
    auto w = std::make_unique<CBeam_weizhi>();
    w->m_strName = m_strPrefix + std::to_string(n);
    w->m_nBeam = n;
    m_arrWeizhi.push_back(std::move(w));
}

CBeam_weizhi* CMain_Fbpf::FindWeizhi(std::int32_t beam) const {
    for (const auto& w : m_arrWeizhi)
        if (w->m_nBeam == beam)
            return w.get();
    return nullptr;
}

// Grouped records are skipped even when their own name matches, so the result can serve as a
// group's leader.
std::int32_t CMain_Fbpf::FindBeamByName(std::string_view name) const {
    for (const auto& j : m_arrJz)
        if (j->m_bGrouped == 0 && j->m_strName == name)
            return j->m_nBeam;
    return -1;
}

std::int32_t CMain_Fbpf::SwapBeams(std::int32_t a, std::int32_t b) {
    CBz_Jz* ja = FindJz(a);
    CBz_Jz* jb = FindJz(b);
    // Equal span counts let one loop bound serve both beams below.
    if (ja == nullptr || jb == nullptr || ja->m_nSpanCount != jb->m_nSpanCount)
        return 0;
    // One of the two must be the other's direct leader; two beams grouped under the same third one
    // do not qualify.
    const bool bUnderA =
        ja->m_bGrouped == 0 && jb->m_bGrouped != 0 && jb->m_strLeader == ja->m_strName;
    const bool aUnderB = ja->m_bGrouped != 0 && ja->m_strLeader == jb->m_strName;
    if (!bUnderA && !aUnderB)
        return 0;
    // Only the numbers change places; names, texts and grouping stay with their records. If beam 3
    // leads as KL1 and beam 7 is grouped under it, KL1 afterwards belongs to beam 7 and beam 3 is
    // the grouped one.
    std::swap(ja->m_nBeam, jb->m_nBeam);
    // Both sets are found before either is renumbered, so a's spans never mix with b's.
    std::vector<CBz_Yw*> spansA;
    std::vector<CBz_Yw*> spansB;
    // The in-situ records still carry their old numbers here, so a and b find their own spans
    // although the collective records are already exchanged. Spans without a record give nullptr
    // and are passed over.
    for (std::int32_t s = 1; s <= ja->m_nSpanCount; ++s) {
        spansA.push_back(FindYw(a, s));
        spansB.push_back(FindYw(b, s));
    }
    for (CBz_Yw* y : spansA)
        if (y != nullptr)
            y->m_nBeam = b;
    for (CBz_Yw* y : spansB)
        if (y != nullptr)
            y->m_nBeam = a;
    // The check in FindYw cannot replace this: if only b had a record for span 2, the key (a, 2)
    // is missing from the old index and the lookup would end with nullptr.
    m_ywIndexed = m_arrYw.size() + 1; // the renumbered records are indexed again
    return 1;
}

// Both outputs are set before any test, so b can name a leader while ok stays 0 because SwapBeams
// refused the pair.
void CMain_Fbpf::SwapWithLeader(std::int32_t a, std::int32_t& b, std::int32_t& ok) {
    b = -1;
    ok = 0;
    const CBz_Jz* j = a >= 0 ? FindJz(a) : nullptr;
    if (j == nullptr || j->m_bGrouped == 0)
        return;
    b = FindBeamByName(j->m_strLeader);
    if (b >= 0)
        ok = SwapBeams(a, b);
}

float CMain_Fbpf::MostFrequentBaseElev() const {
    // The first in-situ record of each beam and span, in beam and span order.
    std::map<std::pair<std::int32_t, std::int32_t>, const CBz_Yw*> spans;
    for (const auto& y : m_arrYw)
        spans.emplace(std::make_pair(y->m_nBeam, y->m_nSpan), y.get());
    std::vector<std::pair<float, int>> counts; // in order of first appearance
    std::unordered_map<float, std::size_t> where;
    for (const auto& j : m_arrJz) {
        // Starts at span 1 and stops at the beam's span count, so records numbered outside that
        // range do not vote.
        for (auto it = spans.lower_bound({j->m_nBeam, 1});
             it != spans.end() && it->first.first == j->m_nBeam &&
             it->first.second <= j->m_nSpanCount;
             ++it) {
            const float v = it->second->m_fBaseElev;
            // A NaN equals nothing, not even itself, so each one would open a new entry of count
            // 1.
            if (std::isnan(v))
                continue;
            const auto [at, added] = where.emplace(v, counts.size());
            if (added)
                counts.emplace_back(v, 0);
            ++counts[at->second].second;
        }
    }
    float best = 0;
    // Starting at 1 with a strict comparison means a value must occur twice to win, and the
    // earliest wins a tie: 3.0, 3.5, 3.5, 3.0 gives 3.0, while 3.0, 3.5 gives 0.
    int bestCount = 1;
    for (const auto& [v, n] : counts) {
        if (n > bestCount) {
            best = v;
            bestCount = n;
        }
    }
    return best;
}

std::string CMain_Fbpf::GradeLetter(std::int32_t grade) const {
    return grade >= 1 && grade <= 4 ? m_strGrade[grade - 1] : std::string();
}

void CMain_Fbpf::GetJzText(std::int32_t beam, std::int32_t k, std::string& out) const {
    // Beam 0 and negative numbers count as absent in these readers, whereas SwapWithLeader accepts
    // beam 0.
    const CBz_Jz* j = beam > 0 ? FindJz(beam) : nullptr;
    if (j == nullptr)
        return;
    // The order is the meaning of k; GETFBPFTEXT picks its collective fallback by these positions.
    const std::string* const texts[] = {&j->m_strName,       &j->m_strStirrup,    &j->m_strTop,
                                        &j->m_strBottom,     &j->m_strSideBars,   &j->m_strSideTies,
                                        &j->m_strFlangeMain, &j->m_strFlangeDist, &j->m_strLeader};
    if (k >= 0 && k <= 8)
        out = *texts[k];
}

void CMain_Fbpf::GetYwTexts(std::int32_t beam, std::int32_t span, std::string (&out)[7]) const {
    const CBz_Yw* y = beam > 0 ? FindYw(beam, span) : nullptr;
    if (y == nullptr)
        return;
    // GETFBPFTEXT reads this array at kind - 1, so the order has to match its kinds 1 to 7.
    out[0] = y->m_strTop;
    out[1] = y->m_strBottomLeft;
    out[2] = y->m_strBottomThrough;
    out[3] = y->m_strBottomRight;
    out[4] = y->m_strStirrup;
    out[5] = y->m_strSideBars;
    out[6] = y->m_strSideTies;
}

void CMain_Fbpf::GetJzEnds(std::int32_t beam, std::int32_t& first, std::int32_t& last,
                           std::int32_t& n) const {
    // An absent beam leaves the arguments as they were, so callers set their defaults beforehand.
    const CBz_Jz* j = beam > 0 ? FindJz(beam) : nullptr;
    if (j == nullptr)
        return;
    first = j->m_nFirstElem;
    last = j->m_nLastElem;
    n = j->m_nSpanCount;
}

void CMain_Fbpf::GetJzCoords(std::int32_t beam, std::int32_t& n, float& x1, float& y1, float& x2,
                             float& y2) const {
    const CBz_Jz* j = beam > 0 ? FindJz(beam) : nullptr;
    if (j == nullptr)
        return;
    n = j->m_nSpanCount;
    x1 = j->m_fX1;
    y1 = j->m_fY1;
    x2 = j->m_fX2;
    y2 = j->m_fY2;
}
