// The editors' way into the store: span texts written from the table editor or the drawing, made
// complete from the collective record, copied to the beams of the same group and rebuilt.
#include "annotation/store/mainfbpf.h"
#include "annotation/store/storeentries.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The nine texts that the editors change and a group shares.
void CopyEditedTexts(const CBz_Yw& from, CBz_Yw& to) {
    // The four cut texts and the tag are not copied, so a mate keeps its own values after a group
    // edit.
    to.m_strBottomLeft = from.m_strBottomLeft;
    to.m_strBottomRight = from.m_strBottomRight;
    to.m_strBottomThrough = from.m_strBottomThrough;
    to.m_strTop = from.m_strTop;
    to.m_strStirrup = from.m_strStirrup;
    to.m_strSideBars = from.m_strSideBars;
    to.m_strSideTies = from.m_strSideTies;
    to.m_strFlangeMain = from.m_strFlangeMain;
    to.m_strFlangeDist = from.m_strFlangeDist;
}

// A text the span already has wins over the shared one; only an empty text is replaced.
void FillIfEmpty(std::string& text, const std::string& shared) {
    if (text.empty())
        text = shared;
}

// The text without a leading drawing mark (one of `marks`); empty when nothing remains.
std::string_view Unmarked(std::string_view text, std::string_view marks) {
    // Only one mark is taken off: with marks "NG", "N4B12" gives "4B12", but "NN4B12" still gives
    // "N4B12". The empty test comes first because front() needs a character.
    if (!text.empty() && marks.find(text.front()) != std::string_view::npos)
        text.remove_prefix(1);
    return text;
}

} // namespace

// Expects one record per span, span s at records[s - 1]. With null records no text is written, yet
// the rebuild and the grouping still run.
void CMain_Fbpf::StoreRebarTable(const RebarSpanRecord* records, std::int32_t beam,
                                 std::int32_t n) {
    for (std::int32_t s = 1; s <= n && records != nullptr; ++s) {
        CBz_Yw* y = FindYw(beam, s);
        if (y == nullptr)
            continue;
        const RebarSpanRecord& r = records[s - 1];
        // The texts are assigned without an empty test, unlike in FillFromJz, so an empty field
        // replaces what the span had.
        y->m_strBottomLeft = r.Slot(1, 1);
        y->m_strBottomRight = r.Slot(1, 2);
        y->m_strBottomThrough = r.Slot(1, 3);
        y->m_strTop = r.Slot(1, 4);
        y->m_strStirrup = r.Slot(2, 1);
        y->m_strSideBars = r.Slot(3, 1);
        // The second field of this row is not read as text; its raw bytes become the tag below.
        y->m_strSideTies = r.Slot(3, 3);
        y->m_strFlangeMain = r.Slot(4, 1);
        y->m_strFlangeDist = r.Slot(4, 2);
        y->m_strCutLeft1 = r.Slot(5, 1);
        y->m_strCutLeft2 = r.Slot(5, 2);
        y->m_strCutRight1 = r.Slot(6, 1);
        y->m_strCutRight2 = r.Slot(6, 2);
        // The side-bar form row holds its list index: the span's tag.
        std::memcpy(&y->m_nTag, r.slots[2][1], sizeof y->m_nTag);
    }
    // Must follow the loop, because the mates receive their texts from the spans stored there.
    PropagateAndRebuild(beam, n, false);
    GroupSameBeams();
}

// Returns the numbers of the other beams that were changed, without the edited beam itself, so a
// caller can relabel them too.
std::vector<std::int32_t> CMain_Fbpf::PropagateAndRebuild(std::int32_t beam, std::int32_t n,
                                                          bool draw) {
    std::vector<std::int32_t> mates;
    if (const CBz_Jz* j = FindJz(beam)) {
        // The key is the leader's name for a grouped beam and its own name otherwise. If beam 2 is
        // grouped under "L1" and beam 1 is named "L1", both get the key "L1", so an edit of either
        // one reaches the other.
        const std::string group = j->m_bGrouped != 0 ? j->m_strLeader : j->m_strName;
        const auto count = static_cast<std::int32_t>(m_arrJz.size());
        for (std::int32_t k = 1; k <= count; ++k) {
            const CBz_Jz* jk = k != beam ? FindJz(k) : nullptr;
            // Spans are paired by number, so a beam with another span count is left alone even
            // when its group matches.
            if (jk == nullptr || jk->m_nSpanCount != n)
                continue;
            const bool inGroup =
                jk->m_bGrouped != 0 ? jk->m_strLeader == group : jk->m_strName == group;
            if (!inGroup)
                continue;
            for (std::int32_t s = 1; s <= n; ++s) {
                const CBz_Yw* from = FindYw(beam, s);
                CBz_Yw* to = FindYw(k, s);
                if (from != nullptr && to != nullptr)
                    CopyEditedTexts(*from, *to);
            }
            // Comes after all spans of this mate are copied, so that the rebuild sees the new
            // texts.
            BuildJz(k, n, draw);
            mates.push_back(k);
        }
    }
    // Runs even when the beam has no mates or no collective record.
    BuildJz(beam, n, draw);
    return mates;
}

void CMain_Fbpf::FillFromJz(std::int32_t beam, std::int32_t span) {
    const CBz_Jz* j = FindJz(beam);
    CBz_Yw* y = FindYw(beam, span);
    if (j == nullptr || y == nullptr)
        return;
    // The collective record has a single bottom text, which serves the left, right and through
    // texts alike. With "4B20" there and only the left text set, the right and through texts
    // become "4B20".
    FillIfEmpty(y->m_strBottomLeft, j->m_strBottom);
    FillIfEmpty(y->m_strBottomRight, j->m_strBottom);
    FillIfEmpty(y->m_strBottomThrough, j->m_strBottom);
    FillIfEmpty(y->m_strTop, j->m_strTop);
    FillIfEmpty(y->m_strStirrup, j->m_strStirrup);
    FillIfEmpty(y->m_strSideBars, j->m_strSideBars);
    FillIfEmpty(y->m_strSideTies, j->m_strSideTies);
    FillIfEmpty(y->m_strFlangeMain, j->m_strFlangeMain);
    FillIfEmpty(y->m_strFlangeDist, j->m_strFlangeDist);
}

// The length is ignored, so the text must end with NUL. An unknown beam or span returns without a
// message; a caller that wants to tell the user has to check first, as EditSelected does.
void CMain_Fbpf::SetYwText(const char* text, std::int32_t /*length*/, std::int32_t beam,
                           std::int32_t span, std::int32_t kind) {
    if (text == nullptr || beam <= 0 || span <= 0 || FindJz(beam) == nullptr)
        return;
    CBz_Yw* y = FindYw(beam, span);
    if (y == nullptr)
        return;
    const std::string_view t(text);
    const std::size_t semi = t.find(';');
    switch (kind) {
    case 1:
        // When something stands before the first ';', only what follows it is kept:
        // "A8-200;A10-100(2)" stores "A10-100(2)".
        y->m_strStirrup = semi != std::string_view::npos && semi > 0 ? t.substr(semi + 1) : t;
        break;
    case 2:
        // Here an empty text is stored and clears the span's own; the next RefreshBeam then fills
        // it from the collective record.
        y->m_strTop = t;
        break;
    case 4:
        y->m_strBottomLeft = t;
        break;
    case 5:
        y->m_strBottomThrough = t;
        break;
    case 6:
        y->m_strBottomRight = t;
        break;
    case 3:
        // The drawn text marks the side bars with "N" or "G" and the ties with "L".
        if (semi != std::string_view::npos) {
            // "N4B12;LA8-200" splits into side bars "4B12" and ties "A8-200". A half that is empty
            // after its mark leaves the stored text as it was.
            const std::string_view bars = Unmarked(t.substr(0, semi), "NG");
            const std::string_view ties = Unmarked(t.substr(semi + 1), "L");
            if (!bars.empty())
                y->m_strSideBars = bars;
            if (!ties.empty())
                y->m_strSideTies = ties;
        } else if (!t.empty() && (t.front() == 'N' || t.front() == 'G')) {
            // A lone mark changes nothing, and so does a text with neither a ';' nor a known mark
            // in front.
            if (t.size() > 1)
                y->m_strSideBars = t.substr(1);
        } else if (!t.empty() && t.front() == 'L') {
            if (t.size() > 1)
                y->m_strSideTies = t.substr(1);
        }
        break;
    default:
        break;
    }
}

std::vector<std::int32_t> annotation::RefreshBeam(int beam, bool draw) {
    const CBz_Jz* j = beam > 0 ? g_MainFbpf.FindJz(beam) : nullptr;
    if (j == nullptr)
        return {};
    const std::int32_t n = j->m_nSpanCount;
    // The gaps are filled before the propagation, so the mates receive complete texts rather than
    // empty ones.
    for (std::int32_t s = 1; s <= n; ++s)
        g_MainFbpf.FillFromJz(beam, s);
    return g_MainFbpf.PropagateAndRebuild(beam, n, draw);
}

void REFRESHFBPFBEAM(const int& beam) {
    annotation::RefreshBeam(beam, true);
}
