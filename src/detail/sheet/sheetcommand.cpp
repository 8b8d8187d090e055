// "LMBREDRAW": the beams picked on the annotated plan put on the detail sheet, joined where one
// runs on from another, detailed and drawn; the pick of one beam and the joining of beams.
#include "detail/sheet/sheetcommand.h"

#include "annotation/plan/planentities.h"
#include "annotation/store/storeentries.h"
#include "design/beams/frames.h"
#include "design/beams/spanplan.h"
#include "design/beams/spans.h"
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "design/results/stalesections.h"
#include "detail/bars/bardetailing.h"
#include "detail/elevation/elevationdata.h"
#include "detail/entries.h"
#include "detail/sheet/sheet.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "rt/text.h"
#include "settings/entries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using design::At;
using detail::elev::ElementCount;

namespace {

constexpr int kSpanCodeBase = 10000; // a plan component's code: beam * 10000 + span
constexpr int kSearchRoom = 50;      // plan components listed for one element
constexpr int kHighlightLayer = 999;
// Beams that run on from one another meet at less than this angle (radians).
constexpr double kRunOnAngle = 0.02;

// The last point picked, where the next pick's cursor starts, as the host's own picks do.
float g_lastX = 0.0F;
float g_lastY = 0.0F;

// The span elements of continuous beam b from the span table, in span order: for each span the
// first of the beam's elements whose plan components carry that span's code. Empty when a span
// has no element.
std::vector<int> SpanElements(int b) {
    if (b < 1 || b > design::kMaxBeams)
        return {};
    const int spans = std::clamp(At(CCFBSPAN.NCFBSPAN, b), 0, design::kMaxSpans);
    std::vector<int> elements(static_cast<std::size_t>(spans), 0);
    const int first = std::max(At(CFBSPAN.IGROP, b, 1), 1);
    const int last = std::min(At(CFBSPAN.IGROP, b, 2), ElementCount());
    std::array<int, kSearchRoom> list{};
    for (int e = first; e <= last; ++e) {
        int count = 0;
        BEAMNUM_DUIWEI(e, list.data(), count);
        for (int k = 0; k < std::min(count, kSearchRoom); ++k) {
            const int code =
                list[static_cast<std::size_t>(k)] >= 1 &&
                        list[static_cast<std::size_t>(k)] <= design::kMaxPlanBeamComponents
                    ? At(CCFBSPAN.ICFBCODE, list[static_cast<std::size_t>(k)])
                    : 0;
            const int s = code % kSpanCodeBase;
            if (code / kSpanCodeBase == b && s >= 1 && s <= spans &&
                elements[static_cast<std::size_t>(s - 1)] == 0)
                elements[static_cast<std::size_t>(s - 1)] = e;
        }
    }
    if (std::count(elements.begin(), elements.end(), 0) != 0)
        return {};
    return elements;
}

// The continuous beam that carries plan component c on one of its elements, 0 for none.
int BeamCarrying(int c) {
    const int beams = std::clamp(CFBSPAN.IZH_, 0, design::kMaxBeamGroups);
    std::array<int, kSearchRoom> list{};
    for (int b = 1; b <= std::min(beams, design::kMaxBeams); ++b) {
        const int first = std::max(At(CFBSPAN.IGROP, b, 1), 1);
        const int last = std::min(At(CFBSPAN.IGROP, b, 2), ElementCount());
        for (int e = first; e <= last; ++e) {
            int count = 0;
            BEAMNUM_DUIWEI(e, list.data(), count);
            const auto end = list.begin() + std::clamp(count, 0, kSearchRoom);
            if (std::find(list.begin(), end, c) != end)
                return b;
        }
    }
    return 0;
}

bool OnSheet(int element) {
    const int n = std::clamp(CFBSHEET.NSHEETSPAN, 0, detail::kMaxSheetSpans);
    return std::find(CFBSHEET.SHEETSPAN, CFBSHEET.SHEETSPAN + n, element) != CFBSHEET.SHEETSPAN + n;
}

// Detail entries the sheet needs: its spans and one end entry per beam.
int EntriesNeeded(int beams, int spans) {
    return spans + beams;
}

// Puts continuous beam b (picked through plan component c) on the sheet; a beam already there,
// or one that would overrun the sheet's tables, is refused with a message. True when it was put.
bool AddBeam(int b, int nameBeam) {
    const std::vector<int> spans = SpanElements(b);
    if (spans.empty()) {
        host::ShowPrompt("该梁的跨找不到对应的单元,不能画立剖面图 \\");
        return false;
    }
    if (OnSheet(spans.front())) {
        host::ShowPrompt("该梁已经选过了 \\");
        return false;
    }
    const int n = static_cast<int>(spans.size());
    if (CFBSHEET.NSHEETBEAM >= detail::kMaxSheetBeams ||
        CFBSHEET.NSHEETSPAN + n > detail::kMaxSheetSpans ||
        EntriesNeeded(CFBSHEET.NSHEETBEAM + 1, CFBSHEET.NSHEETSPAN + n) >
            design::kMaxDetailEntries) {
        host::ShowPrompt("所选梁超过15根或总跨数超过149,不能再选 \\");
        return false;
    }
    for (const int e : spans) {
        At(CFBSHEET.SHEETSPAN, ++CFBSHEET.NSHEETSPAN) = e;
        FRAME_I(e);
    }
    const int k = ++CFBSHEET.NSHEETBEAM;
    CFBSHEET.SHEETBEAM[k - 1][0] = n;
    CFBSHEET.SHEETBEAM[k - 1][1] = CFBSHEET.NSHEETSPAN - n + 1;
    CFBSHEET.SHEETBEAM[k - 1][2] = CFBSHEET.NSHEETSPAN;
    GETFBPFNAME(nameBeam, CFBSHEET.SHEETBEAMNAME[k - 1], detail::kSheetNameLength);
    return true;
}

void ClearSheet() {
    CFBSHEET.NSHEETBEAM = 0;
    CFBSHEET.NSHEETSPAN = 0;
    std::memset(CFBSHEET.SHEETSPAN, 0, sizeof CFBSHEET.SHEETSPAN);
    std::memset(CFBSHEET.SHEETBEAM, 0, sizeof CFBSHEET.SHEETBEAM);
}

int StartNode(int e) {
    return e >= 1 && e <= ElementCount() ? At(CFBSPAN.IBEM1, e, 2) : 0;
}
int EndNode(int e) {
    return e >= 1 && e <= ElementCount() ? At(CFBSPAN.IBEM1, e, 3) : 0;
}

// True when element b continues element a in the same direction (b begins where a ends).
bool RunsOn(int a, int b) {
    float ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0, bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
    if (!design::ElementAxis(a, ax1, ay1, ax2, ay2) || !design::ElementAxis(b, bx1, by1, bx2, by2))
        return false;
    const double ux = ax2 - ax1, uy = ay2 - ay1, vx = bx2 - bx1, vy = by2 - by1;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu <= 0.0 || lv <= 0.0)
        return false;
    const double cross = (ux * vy - uy * vx) / (lu * lv);
    const double dot = (ux * vx + uy * vy) / (lu * lv);
    return dot > 0.0 && std::fabs(cross) < kRunOnAngle;
}

} // namespace

namespace detail {

constexpr int kMaxJoinBeams = 10;

void PickSheetBeam(int& element, int& beam, int& status) {
    static const char kPrompt[] = "请选择要画立剖面图的基础梁,[Esc]退出) \\";
    element = 0;
    beam = 0;
    do {
        cfgShowPrompt(kPrompt, static_cast<int>(std::strlen(kPrompt)));
        cfgSetPickFilter(0, 0.0F);
        status = -1;
        float x = g_lastX, y = g_lastY;
        cfgGetPoint(0, g_lastX, g_lastY, x, y, status);
        if (cfgIsCancelled() != 0) {
            status = 1;
            return;
        }
        if (status == 1 || status == 3)
            return;
        // Any other answer without a point (or none at all) ends the input too, so that the
        // pick loop cannot spin.
        if (status != 0) {
            status = 1;
            return;
        }
        g_lastX = x;
        g_lastY = y;
        LBHAO1(x, y, element);
    } while (element == 0);
    beam = NGETCFBNO(element);
}

bool JoinSheetBeams() {
    const int n = CFBSHEET.NSHEETBEAM;
    if (n > kMaxJoinBeams) {
        host::ShowPrompt("图上的梁超过10根,不自动连接 \\");
        return false;
    }
    std::vector<std::vector<int>> spans(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        const int first = CFBSHEET.SHEETBEAM[k - 1][1];
        const int last = CFBSHEET.SHEETBEAM[k - 1][2];
        for (int p = first; p <= last && p >= 1 && p <= kMaxSheetSpans; ++p)
            spans[static_cast<std::size_t>(k - 1)].push_back(At(CFBSHEET.SHEETSPAN, p));
    }
    std::vector<int> nameOf(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        nameOf[static_cast<std::size_t>(k)] = k;
    for (int k = n; k >= 2; --k) {
        std::vector<int>& sk = spans[static_cast<std::size_t>(k - 1)];
        if (sk.empty())
            continue;
        for (int m = k - 1; m >= 1; --m) {
            std::vector<int>& sm = spans[static_cast<std::size_t>(m - 1)];
            if (sm.empty())
                continue;
            const int a = StartNode(sk.front()), b = EndNode(sk.back());
            const int c = StartNode(sm.front()), d = EndNode(sm.back());
            if (a == d && a != 0 && RunsOn(sm.back(), sk.front())) {
                sm.insert(sm.end(), sk.begin(), sk.end());
            } else if (b == c && b != 0 && RunsOn(sk.back(), sm.front())) {
                sm.insert(sm.begin(), sk.begin(), sk.end());
            } else {
                continue;
            }
            sk.clear();
            break;
        }
    }
    char names[kMaxSheetBeams][kSheetNameLength];
    std::memcpy(names, CFBSHEET.SHEETBEAMNAME, sizeof names);
    int beams = 0, position = 0;
    for (int k = 1; k <= n; ++k) {
        const std::vector<int>& sk = spans[static_cast<std::size_t>(k - 1)];
        if (sk.empty())
            continue;
        ++beams;
        const int first = position + 1;
        for (const int e : sk)
            At(CFBSHEET.SHEETSPAN, ++position) = e;
        CFBSHEET.SHEETBEAM[beams - 1][0] = static_cast<int>(sk.size());
        CFBSHEET.SHEETBEAM[beams - 1][1] = first;
        CFBSHEET.SHEETBEAM[beams - 1][2] = position;
        std::memcpy(CFBSHEET.SHEETBEAMNAME[beams - 1], names[k - 1], kSheetNameLength);
    }
    for (int k = beams; k < n; ++k)
        std::fill(std::begin(CFBSHEET.SHEETBEAM[k]), std::end(CFBSHEET.SHEETBEAM[k]), 0);
    CFBSHEET.NSHEETBEAM = beams;
    return true;
}

void RestoreElementTable() {
    for (int e = 1; e <= ElementCount(); ++e) {
        At(CFBSPAN.IBEM1, e, 1) = At(CFBSECGJ.ANGSEG, e);
        At(CFBSPAN.IBEM1, e, 2) = At(CFBSECGJ.NODESEG, e, 1);
        At(CFBSPAN.IBEM1, e, 3) = At(CFBSECGJ.NODESEG, e, 2);
        At(CFBSPAN.IBEM1, e, 4) = At(CFBSECGJ.SECSEG, e);
        At(CFBSPAN.IBEM1, e, 5) = At(CFBSECGJ.AXISSEG, e);
        At(CFBSPAN.IBEM1, e, 6) = At(CFBSECGJ.POSSEG, e);
    }
}

} // namespace detail

bool detail::NoDesignForSheet() {
    // Without designed beams (the results of either source did not read or were refused) there
    // is nothing to put on a sheet: its beams would have no bars.
    if (CCFBSPAN.NCFB >= 1 && !design::LastDesignRefused())
        return false;
    // Results over capacity have been refused with their message: the command stops quietly.
    if (!design::ResultsOverCapacity())
        host::ShowPrompt("没有基础梁的配筋结果(计算结果没有读入)，不画立剖面图 \\");
    return true;
}

void GETLPMFB(int& element, int& beam, int& status) {
    detail::PickSheetBeam(element, beam, status);
}

void LINKBEAM() {
    detail::JoinSheetBeams();
}

void FBEAM_LPM() {
    if (CFBSHEET.NSHEETBEAM != 0) {
        host::ShowPrompt("立剖面图已画,修改参数重画请用【修改立剖面参数】 \\");
        return;
    }
    if (detail::NoDesignForSheet())
        return;
    // Each span of the sheet finds its plan components by grid line; the index keeps that
    // search to the line's own components.
    const design::ScopedPlanIndex plan;
    ClearSheet();
    detail::RestoreElementTable();
    std::vector<int> picked; // the continuous beams put on the sheet, in sheet order
    for (;;) {
        int element = 0, beam = 0, status = 0;
        GETLPMFB(element, beam, status);
        if (status != 0 && status != 3)
            break;
        if (element < 1 || beam < 1)
            continue;
        const int b = BeamCarrying(element);
        if (b >= 1 && AddBeam(b, beam))
            picked.push_back(b);
    }
    if (CFBSHEET.NSHEETBEAM == 0) {
        host::ShowPrompt("没有选中基础梁，不画立剖面图 \\");
        return;
    }
    int ok = 0;
    RUNLPMPARADLG(ok, CFBCTRL.BLL_, CFBCTRL.BLC_, CFBCTRL.LJFF_, CFBSHEET.NOBARTABLE,
                  CLPMSET.LPMSHEETNO, CLPMSET.LPMWIDEXT, CLPMSET.LPMHIGHEXT, CLPMSET.LPMAUTOJOIN);
    if (ok != 1)
        return;
    // Sheet beam k is still the k-th beam picked: the joining has not yet moved the names.
    std::vector<std::pair<int, std::string>> beams;
    for (std::size_t k = 0; k < picked.size(); ++k)
        beams.emplace_back(picked[k],
                           rt::FieldText(CFBSHEET.SHEETBEAMNAME[k], detail::kSheetNameLength));
    design::ReportStaleSections(beams);
    if (CLPMSET.LPMAUTOJOIN == 1)
        LINKBEAM();
    CLPMSET.NRBTAB = CFBSHEET.NSHEETBEAM;
    cfgEraseLayer(kHighlightLayer);
    cfgRedraw();
    BEAMGJ();
    EF44(0);
}
