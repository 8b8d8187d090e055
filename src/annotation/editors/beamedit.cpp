// The beam editing commands: "FBEDITGJ" runs the table editor on each picked beam and draws again
// what the store changed, "IDM_SBEAMGJ_EDIT" collects spans by picks and windows for the
// single-beam dialog, "REPLACEBZ" gives a picked grouped beam its group's full annotation.
#include "annotation/editors/beamedit.h"

#include "annotation/editors/bardialogs.h"
#include "annotation/entries.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/plannotation.h"
#include "annotation/store/mainfbpf.h"
#include "host/constants.h"

#include "design/beams/spans.h"
#include "design/results/records.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/stores/componentkind.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

// Prompt kinds of the beam pick: the whole beam, one span, the beam to be labelled.
constexpr int kPickBeam = 1;
constexpr int kPickSpan = 6;
constexpr int kPickToLabel = 9;
// The prompts of the picks of the first and the second beam of an exchange.
constexpr int kFirstToSwap = 7;
constexpr int kSecondToSwap = 8;
// Pick and window statuses: the end of the input, the switch between picks and windows.
constexpr int kEnd = 1;
constexpr int kSwitch = 2;
constexpr int kHighlightLayer = 999;

annotation::SpanListTaker& Taker() {
    // Installed once for the load by the dialog module, which takes the picked spans from it.
    static annotation::SpanListTaker taker;
    return taker;
}

annotation::TableEditor& Editor() {
    // The table editor lives across the dialog's messages, from its opening to its closing.
    static annotation::TableEditor editor;
    return editor;
}

int SpanCount(int beam) {
    if (beam < 1 || beam > std::min(CCFBSPAN.NCFB, design::kMaxBeams))
        return 0;
    return std::clamp(design::At(CCFBSPAN.NCFBSPAN, beam), 0, design::kMaxSpans);
}

int BeamCount() {
    return std::clamp(CCFBSPAN.NCFB, 0, design::kMaxBeams);
}

// A pick asks again until it finds a beam: on a plan without continuous beams it never would.
bool NothingToPick() {
    if (BeamCount() > 0)
        return false;
    host::ShowPrompt("图上没有连续梁 \\");
    return true;
}

// ---- "FBEDITGJ"

// What the plan shows of a beam from the store: its name and grouping, section, elevation and
// texts, and those of its spans.
std::string DrawnRecords(int beam) {
    std::string s;
    if (const CBz_Jz* j = g_MainFbpf.FindJz(beam)) {
        rt::StrAppend(s, j->m_strName, '\n', j->m_strLeader, '\n', j->m_bGrouped, ' ',
                      j->m_nSection, ' ', j->m_nSpanCount, ' ', j->m_fRelElev, '\n');
        for (const std::string* t :
             {&j->m_strStirrup, &j->m_strTop, &j->m_strBottom, &j->m_strSideBars, &j->m_strSideTies,
              &j->m_strFlangeMain, &j->m_strFlangeDist})
            rt::StrAppend(s, *t, '\n');
    }
    for (int span = 1; span <= SpanCount(beam); ++span) {
        const CBz_Yw* y = g_MainFbpf.FindYw(beam, span);
        if (y == nullptr)
            continue;
        rt::StrAppend(s, span, ' ', y->m_nSection, ' ', y->m_fBaseElev, '\n');
        for (const std::string* t : {&y->m_strTop, &y->m_strBottomLeft, &y->m_strBottomRight,
                                     &y->m_strBottomThrough, &y->m_strStirrup, &y->m_strSideBars,
                                     &y->m_strSideTies, &y->m_strFlangeMain, &y->m_strFlangeDist})
            rt::StrAppend(s, *t, '\n');
    }
    return s;
}

// Draws the beam again, keeping the places of what is drawn. A beam grouped under another shows
// no in-situ texts, which keeping them would not remove: those it showed before go first.
void Relabel(int beam) {
    const CBz_Jz* j = g_MainFbpf.FindJz(beam);
    if (j != nullptr && j->m_bGrouped != 0) {
        for (int span = 1; span <= SpanCount(beam); ++span)
            for (int kind = 1; kind <= 9; ++kind)
                DELETEYWBZ(beam, span, kind);
    }
    LABEL_ONE_BEAMTEXT_SGT(beam, 0);
}

std::vector<std::string> DrawnRecordsOfEveryBeam() {
    std::vector<std::string> all;
    for (int beam = 1; beam <= BeamCount(); ++beam)
        all.push_back(DrawnRecords(beam));
    return all;
}

// ---- "IDM_SBEAMGJ_EDIT"

// The dialog's table has room for 50 beams of 50 spans each; what does not fit is refused.
void SayRefused(annotation::Listed why) {
    if (why == annotation::Listed::BEAMS_FULL)
        host::ShowMessage("最多选择50根梁, 这根梁没有加入");
    else if (why == annotation::Listed::SPANS_FULL)
        host::ShowMessage("一根梁最多选择50个梁段, 这个梁段没有加入");
}

// Picks spans until the switch to windows (true) or the end of the input (false).
bool PickSpans(annotation::SpanList& list) {
    for (;;) {
        int element = 0, beam = 0, status = 0;
        GETONEBEAMFROMPLAN(element, beam, status, kPickSpan);
        if (status == kSwitch)
            return true;
        if (status == kEnd)
            return false;
        if (element > 0 && beam > 0)
            SayRefused(annotation::ListSpan(list, beam, NGETCFBSPANNO(element), false));
    }
}

// Takes the spans of whole elements inside windows until the switch back to picks (true) or the
// end of the input (false). A span already listed is not listed again.
bool WindowSpans(annotation::SpanList& list) {
    const int elements = GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    for (;;) {
        float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
        int status = 0;
        cfgGetWindow(x1, y1, x2, y2, status);
        if (status == kSwitch)
            return true;
        if (status == kEnd)
            return false;
        const auto [xmin, xmax] = std::minmax(x1, x2);
        const auto [ymin, ymax] = std::minmax(y1, y2);
        annotation::Listed refused = annotation::Listed::YES;
        for (int e = 1; e <= elements; ++e) {
            int inside = 0;
            FBINRECT(xmin, xmax, ymin, ymax, e, inside);
            const int beam = NGETCFBNO(e);
            const int span = NGETCFBSPANNO(e);
            if (inside != 1 || beam <= 0 || span <= 0)
                continue;
            const annotation::Listed added = annotation::ListSpan(list, beam, span, true);
            if (added == annotation::Listed::YES)
                FBLINE1(e);
            else if (added != annotation::Listed::ALREADY)
                refused = added;
        }
        // Once for the window, however many of its spans did not fit.
        SayRefused(refused);
    }
}

} // namespace

namespace annotation {

Listed ListSpan(SpanList& list, int beam, int span, bool once) {
    int* first = list.beams;
    int* end = first + kListedBeams;
    int* entry = std::find_if(first, end, [beam](int b) { return b == beam || b == 0; });
    if (entry == end)
        return Listed::BEAMS_FULL;
    *entry = beam;
    const std::ptrdiff_t i = entry - first;
    for (std::ptrdiff_t j = 0; j < kListedSpans; ++j) {
        int& slot = list.spans[j * kListedBeams + i];
        if (once && slot == span)
            return Listed::ALREADY;
        if (slot == 0) {
            slot = span;
            return Listed::YES;
        }
    }
    return Listed::SPANS_FULL;
}

SpanListTaker SetSpanListTaker(SpanListTaker taker) {
    return std::exchange(Taker(), std::move(taker));
}

TableEditor SetTableEditor(TableEditor editor) {
    return std::exchange(Editor(), std::move(editor));
}

} // namespace annotation

void EDITFBEAMGJ() {
    if (NothingToPick())
        return;
    int status = 0;
    while (status != kEnd) {
        int element = 0, beam = 0;
        GETONEBEAMFROMPLAN(element, beam, status, kPickBeam);
        if (element <= 0 || beam <= 0)
            continue;
        const std::vector<std::string> before = DrawnRecordsOfEveryBeam();
        const int spans = SpanCount(beam);
        if (Editor())
            Editor()(beam, spans);
        else
            RUNREBARTABLEDLG(beam, spans);
        Relabel(beam);
        // The store copies the edit to the beams of the group and groups the beams again, which
        // can rename others: they are drawn again too, keeping their places, or the plan would
        // show bars and names the store no longer holds.
        const std::vector<std::string> after = DrawnRecordsOfEveryBeam();
        for (int other = 1; other <= static_cast<int>(after.size()); ++other) {
            const auto k = static_cast<std::size_t>(other - 1);
            if (other != beam && (k >= before.size() || before[k] != after[k]))
                Relabel(other);
        }
        cfgEraseLayer(kHighlightLayer);
        cfgRedraw();
    }
}

void EDITFBEAMGJ1() {
    if (NothingToPick())
        return;
    // Kept until the dialog has copied it; cleared at every run.
    static annotation::SpanList list;
    list = {};
    bool picking = true;
    while (picking ? PickSpans(list) : WindowSpans(list))
        picking = !picking;
    if (list.beams[0] != 0) {
        if (Taker())
            Taker()(list.beams, list.spans);
        else
            SHOWSINGLEBEAMDLG(list.beams, list.spans);
    }
    cfgEraseLayer(kHighlightLayer);
}

void REPLACEBZ1() {
    if (NothingToPick())
        return;
    for (;;) {
        int element = 0, beam = 0, status = 0;
        GETONEBEAMFROMPLAN(element, beam, status, kPickToLabel);
        if (status != 0) {
            cfgEraseLayer(kHighlightLayer);
            return;
        }
        int other = -1, ok = 0;
        g_MainFbpf.SwapWithLeader(beam, other, ok);
        if (ok != 1)
            continue;
        LABEL_ONE_BEAMTEXT_SGT(beam, 1);
        LABEL_ONE_BEAMTEXT_SGT(other, 1);
        cfgEraseLayer(kHighlightLayer);
        cfgRedraw();
    }
}

void REPLACEBZ() {
    if (NothingToPick())
        return;
    for (;;) {
        int element = 0, first = 0, status = 0;
        GETONEBEAMFROMPLAN(element, first, status, kFirstToSwap);
        if (status != 0 || first <= 0) {
            cfgEraseLayer(kHighlightLayer);
            return;
        }
        int second = 0;
        // Any answer but Esc that names no beam asks again, a bounded number of times.
        for (int ask = 0; second <= 0; ++ask) {
            if (ask == host::kMaxAnswers) {
                cfgEraseLayer(kHighlightLayer);
                return;
            }
            GETONEBEAMFROMPLAN(element, second, status, kSecondToSwap);
            if (status == 1) {
                cfgEraseLayer(kHighlightLayer);
                return;
            }
        }
        if (g_MainFbpf.SwapBeams(first, second) == 1) {
            LABEL_ONE_BEAMTEXT_SGT(first, 1);
            LABEL_ONE_BEAMTEXT_SGT(second, 1);
        }
        cfgEraseLayer(kHighlightLayer);
        cfgRedraw();
    }
}

int IOUTFILTER(const int& type, int& flag) {
    flag = type == 8 || type == 9 ? 1 : 0;
    return 0;
}
