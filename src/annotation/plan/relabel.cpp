// The relabel commands of the bar-editing view: one kind of in-situ text for every span of every
// beam, drawn as temporary texts on layer 999 with the in-situ group codes, so that the editing
// command can pick them.
#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/plannotation.h"
#include "annotation/plan/textboxes.h"
#include "annotation/plan/textutils.h"
#include "annotation/store/storeentries.h"
#include "host/constants.h"

#include "design/results/records.h"
#include "host/cfg.h"
#include "model/file/bridge.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

using design::At;

constexpr int kTemporaryLayer = 999;
constexpr int kTextColour = 14;
constexpr int kField = 40;
// The relabel texts keep one size whatever the annotation text size is.
constexpr float kWidth = 200.0F;
constexpr float kHeight = 250.0F;

// What each relabel shows: the store's text kind k (1..6), the kind digit of its code, where it
// stands on the span and its alignment codes.
struct Relabel {
    int kind;
    int side;     // 1 or 2: the edge of the span's outline
    int position; // 1 start, 2 middle, 3 end
    int hAlign, vAlign;
};
constexpr Relabel kRelabels[6] = {
    {2, 1, 2, 2, 1}, // top bars
    {4, 2, 1, 3, 3}, // bottom bars at the left support
    {5, 2, 2, 2, 3}, // bottom through bars
    {6, 2, 3, 1, 3}, // bottom bars at the right support
    {1, 1, 2, 2, 1}, // stirrups
    {3, 1, 2, 2, 1}, // side bars
};
constexpr int kSideBars = 6;

// The texts of the view drawn so far, while all beams are relabelled.
annotation::TextBoxSet* g_viewTexts = nullptr;

// Where the text goes: at (x, y) or, when that covers a text the view drew before (two beams
// meeting at a node), the nearest step away from its beam or, at a support, along it that
// clears it.
void KeepApart(std::string_view text, float& x, float& y, float angleDeg, const Relabel& r) {
    if (g_viewTexts == nullptr)
        return;
    const float pitch = 1.2F * kHeight;
    const float c = std::cos(angleDeg * host::kDegree), s = std::sin(angleDeg * host::kDegree);
    const float out = r.side == 2 ? pitch : -pitch;
    const float along = r.position == 3 ? -pitch : pitch;
    const auto at = [&](annotation::ClearingStep k) {
        return std::pair{
            x + static_cast<float>(k.out) * s * out + static_cast<float>(k.along) * c * along,
            y - static_cast<float>(k.out) * c * out + static_cast<float>(k.along) * s * along};
    };
    const auto box = [&](std::pair<float, float> p) {
        return annotation::TextBoxOf(text, p.first, p.second, angleDeg, r.hAlign, r.vAlign, kWidth,
                                     kHeight);
    };
    const annotation::ClearingStep k = annotation::LeastCovered(
        r.position != 2 ? std::span<const annotation::ClearingStep>(annotation::kSupportSteps)
                        : annotation::kOutwardSteps,
        {},
        [&](annotation::ClearingStep step) { return g_viewTexts->Covers(box(at(step))) ? 1 : 0; });
    std::tie(x, y) = at(k);
    g_viewTexts->Add(box({x, y}));
}

} // namespace

void LABELBEAMTEXT_OLD_EDIT(const int& zero, const int& item) {
    cfgEraseLayer(kTemporaryLayer);
    const int beams = std::clamp(CCFBSPAN.NCFB, 0, design::kMaxBeams);
    annotation::TextBoxSet drawn;
    g_viewTexts = &drawn;
    for (int n = 1; n <= beams; ++n)
        LABELONEBASEBEAM2(n, zero, item);
    g_viewTexts = nullptr;
    cfgRedraw();
}

void LABELONEBASEBEAM2(const int& beam, const int& flag, const int& item) {
    const int n = beam;
    if (n < 1 || n > design::kMaxBeams || item < 1 || item > 6)
        return;
    const Relabel& r = kRelabels[item - 1];
    const int spans = std::min(At(CCFBSPAN.NCFBSPAN, n), design::kMaxSpans);
    for (int s = 1; s <= spans; ++s) {
        // The store's text with "N" before side bars; one byte more than the query writes.
        char text[kField + 1];
        std::memset(text, ' ', sizeof text);
        GETFBPFTEXT(n, s, item, text, kField);
        int length = INDEX_ZF(kField, text, kField);
        if (item == kSideBars && length > 1) {
            std::memmove(text + 1, text, static_cast<std::size_t>(length));
            text[0] = 'N';
            length = INDEX_ZF(kField + 1, text, kField + 1);
        }
        TIHUANZF(text, length, kField + 1);
        if (length <= 0)
            continue;
        const int e1 = At(CCFBSPAN.ICFBSPAN, 1, n, s);
        const int e2 = At(CCFBSPAN.ICFBSPAN, 2, n, s);
        float x = 0.0F, y = 0.0F, unused = 0.0F, mx = 0.0F, my = 0.0F, angle = 0.0F;
        GETFBEAMXYANDAWINGROUP(e1, e2, r.side, r.position, x, y, unused);
        GETFBEAMXYANDAWINGROUP(e1, e2, r.side, 2, mx, my, angle);
        if (flag != 1)
            KeepApart({text, static_cast<std::size_t>(length)}, x, y, angle, r);
        cfgSetPen(kTemporaryLayer, 1, 1, kTextColour, 1);
        DRAWZF11(length, text, x, y, kWidth, kHeight, r.hAlign, r.vAlign, angle, n, s, r.kind, flag,
                 kField + 1);
    }
}

void DRAWZF11(const int& count, const char* text, const float& x, const float& y,
              const float& width, const float& height, const int& hAlign, const int& vAlign,
              const float& angle, const int& beam, const int& span, const int& kind,
              const int& deleteFlag, int textLen) {
    const int code = annotation::InSituCode(beam, span, kind);
    float px = x, py = y, w = width, h = height;
    if (deleteFlag == 1) {
        // The text takes the place and size of the in-situ text it replaces.
        int unused = 0, type = 0, b = 0, s = 0, k = 0;
        char old[80];
        GETENT(unused, 0, code, code, type, px, py, w, h, old, b, s, k, unused,
               static_cast<int>(sizeof old));
        if (type != 0)
            DEL_LK_GJ_NEF(0, code, code, 0);
    }
    cfgSetPen(kTemporaryLayer, 1, 1, kTextColour, code);
    cfgDrawText(count, text, textLen, px, py, w, h, hAlign, vAlign, angle);
}
