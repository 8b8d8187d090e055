// The shared steps of the plan's interactive commands.
#include "plan/dims/commandsteps.h"

#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "rt/strcat.h"

#include <string_view>

// Asks the host for points and text sizes for the plan's commands, and counts the requests so that
// a pick loop ends even when no answer ends it.
plan::PickedPoint plan::PickStep(float x, float y, int status) {
    int mode = 0;
    float tolerance = 0.0F;
    cfgGetPickSettings(mode, tolerance);
    PickedPoint p{.x = x, .y = y, .status = status};
    cfgGetPoint(mode, 0.0F, 0.0F, p.x, p.y, p.status);
    p.ok = cfgIsCancelled() == 0 && p.status <= 0;
    return p;
}

void plan::MemberTextSize(float scale, float& width, float& height) {
    constexpr std::string_view kStyle = "构件名称";
    host::TextSize(kStyle, scale, width, height);
}

bool plan::PickBudget::Take() {
    if (used_ == host::kMaxAnswers) {
        // Stepping past the limit makes the message appear once: with a limit of N, calls 1 to N
        // return true, call N+1 reports and returns false, and later calls return false silently,
        // the count staying at N+1.
        ++used_;
        host::ShowMessage(rt::StrCat("本命令已取点 ", host::kMaxAnswers, " 次, 退出"));
    }
    if (used_ > host::kMaxAnswers)
        return false;
    ++used_;
    return true;
}
