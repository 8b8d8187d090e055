// Moving annotations on the plan ("MOVEFBBZ", "MOVE_GJBZ"): a picked row of a collective
// annotation moves the whole annotation, its leader's anchor sliding along the beam line; any
// other text is moved by the host's own drag.
#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/planentities.h"
#include "annotation/plan/plannotation.h"
#include "host/constants.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "rt/strcat.h"

namespace {

constexpr int kChineseText = 8;
constexpr int kText = 9;
constexpr int kDimension = 17;

bool IsCollectiveCode(int code) {
    return code >= annotation::kCollectiveBase && code <= annotation::kInSituBase;
}

void EndMove() {
    cfgEndEntityEdit();
    cfgRegenerate();
    cfgRedraw();
}

// The host's drag of the selected entity: mode 2 moves it, kind 0 takes any kind.
void HostDrag() {
    cfgDragEntities(2, 0, 0);
    EndMove();
}

} // namespace

void SNP_KRFL_NEF() {
    annotation::ShowPickPrompt();
    annotation::PickedEntity picked;
    while (annotation::PickEntity(picked) == 0) {
        const int type = picked.type, code = picked.code;
        const bool text = type == kChineseText || type == kText;
        if ((text || type == kDimension) && IsCollectiveCode(code)) {
            MOVEJZBZ(code, type);
            EndMove();
        } else if (((text || type == kDimension) && code > annotation::kInSituBase) ||
                   (text && code < annotation::kCollectiveBase)) {
            // In-situ and additional-stirrup texts, and the plan's own texts.
            HostDrag();
        } else if (type == kDimension && code < annotation::kCollectiveBase) {
            cfgSetEditFlag(0);
            EndMove();
        } else {
            cfgEndEntityEdit();
            cfgRedraw();
        }
    }
    cfgEndEdit();
}

void MOVEJZBZ(const int& code, const int& /*type*/) {
    int undo = 9999;
    cfgGetUndoState(undo);
    if (undo != 0)
        cfgCmdUndoMark();
    cfgSetRegenMode(1);
    if (cfgIsCancelled() != 0 || !IsCollectiveCode(code))
        return;
    GETJZBZBYFGZ(code);
    // Without its leader the annotation has no anchor on the beam to move along: it stays.
    if (CBZEDIT.PartCode[0] == 0) {
        host::ShowPrompt("该集中标注没有引出线, 不能移动");
        return;
    }
    const annotation::LayoutRecord before = CBZEDIT;
    const float sx = CBZEDIT.AnchorX, sy = CBZEDIT.AnchorY;
    const float beta = CBZEDIT.LeaderAngle + host::kHalfPiCut;
    const int low = code / 10 * 10;
    DEL_LK_GJ_NEF(0, low, low + 9, 0);

    cfgCancelCommand();
    cfgSetXorMode(1);
    // The drag starts from the text end, so that a drag ended without a point leaves it there.
    float x = CBZEDIT.AnchorX + CBZEDIT.LeaderDx, y = CBZEDIT.AnchorY + CBZEDIT.LeaderDy;
    bool cancelled = false;
    // A host that only ever reports moves cannot hold the command: past the budget of the
    // other commands' picks the drag ends as on Esc.
    for (int step = 0;; ++step) {
        if (step == host::kMaxAnswers) {
            host::ShowMessage(rt::StrCat("本命令已取点 ", host::kMaxAnswers, " 次, 退出"));
            cancelled = true;
            break;
        }
        int status = 2;
        DRAWJZBZ_NEF();
        cfgDragRubberBand(0, 0.0F, 0.0F, x, y, status);
        int result = 0;
        cfgGetDragResult(result);
        if (result == 0)
            DRAWJZBZ_NEF();
        if (cfgIsCancelled() != 0) {
            cancelled = true;
            break;
        }
        // The text end goes to the dragged point and the anchor to its foot on the beam line,
        // so that the leader stays square to the beam wherever the drag ends.
        float fx = 0.0F, fy = 0.0F, d = 0.0F;
        LINVP_NEF(sx, sy, beta, x, y, fx, fy, d);
        JSZB(fx, fy, x, y);
        if (status == 0 || status == 1)
            break;
    }
    cfgSetXorMode(0);
    cfgSetEntityRecording(1);
    cfgCancelCommand();
    // Esc puts the annotation back where it was.
    if (cancelled)
        CBZEDIT = before;
    DRAWJZBZ_NEF();
}
