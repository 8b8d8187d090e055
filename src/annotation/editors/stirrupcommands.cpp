// The commands on the additional stirrups of the plan: deleting a picked group ("DELFJGJ"),
// erasing every stirrup line ("DELALLFJGJ") and showing the kind digit of a picked text
// ("SHOWFGZ").
#include "annotation/entries.h"
#include "annotation/plan/planentities.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "rt/numbers.h"

#include <cstring>

namespace {

constexpr int kTextField = 80;
// The additional-stirrup kinds: 7 at the start of a beam, 8 at its end, 9 at an inner support.
constexpr int kFirstStirrupKind = 7;
// The largest beam number whose codes the command takes.
constexpr int kMaxCodedBeam = 1000;

} // namespace

void DELFUJIAGUJIN() {
    char text[kTextField];
    text[0] = '\0';
    for (;;) {
        annotation::PickedText picked;
        if (annotation::PickText(picked, text, kTextField) != 0)
            return;
        int beam = 0, span = 0, kind = 0;
        annotation::SplitPickedCode(picked.code, beam, span, kind);
        if (beam <= 0 || beam > kMaxCodedBeam)
            return;
        // Only a callout of the additional stirrups names a group to delete: the elevation text
        // of a span carries kind 9 in the in-situ range, and its code must not take the
        // stirrups of that span with it.
        if (kind >= kFirstStirrupKind && annotation::IsStirrupCode(picked.code))
            DEL_LK_GJ_NEF(-1, picked.code, picked.code, 0);
    }
}

void SHOWFGZ() {
    for (;;) {
        int layer = 0, length = 0, beam = 0, span = 0, kind = 0, status = 0;
        float x = 0.0F, y = 0.0F, angle = 0.0F, width = 0.0F, height = 0.0F;
        char text[kTextField];
        GETZFNR(layer, x, y, angle, width, height, text, length, beam, span, kind, status,
                kTextField);
        if (status != 0) {
            cfgEndEdit();
            return;
        }
        char line[kTextField];
        std::memset(line, ' ', sizeof line);
        rt::PutI(line, 10, kind);
        cfgShowPrompt(line, kTextField);
    }
}

void DELFJGJALL() {
    // The name carries its trailing blank, as the stirrup lines' layer is asked for when drawn.
    static constexpr char kLinesLayer[] = "基础梁附加箍筋 ";
    int pen[5] = {};
    GETLAYERBYNAME(kLinesLayer, static_cast<int>(sizeof kLinesLayer - 1), pen);
    cfgEraseLayer(pen[0]);
}
