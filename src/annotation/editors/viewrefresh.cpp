// The refresh after the bar-editing view: the beams whose texts were edited there are rebuilt in
// the store and relabelled on the plan, keeping the places of what is already drawn.
#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/plannotation.h"
#include "annotation/plan/textutils.h"
#include "annotation/store/storeentries.h"

#include "host/cfg.h"
#include "host/prompt.h"

#include <algorithm>
#include <string>
#include <vector>

void LABELBEAMTEXT_UPDATE() {
    const int count = std::clamp(CBZEDIT.EditedBeamCount, 0, annotation::kMaxEditedBeams);
    const std::vector<int> edited(CBZEDIT.EditedBeam, CBZEDIT.EditedBeam + count);
    // The store is rebuilt without drawing: a fresh layout would throw away where the user moved
    // the annotations of the edited beams and of the beams of their groups. All of them are
    // relabelled below in mode 0, which keeps those places.
    std::vector<int> relabel = edited;
    for (std::size_t i = 0; i < edited.size(); ++i) {
        for (const int mate : annotation::RefreshBeam(edited[i], false))
            if (std::find(relabel.begin(), relabel.end(), mate) == relabel.end())
                relabel.push_back(mate);
        const float percent = static_cast<float>(i + 1) * 100.0F / static_cast<float>(count);
        const std::string prompt =
            annotation::ProgressPrompt("更新标注信息，请等待，完成百分比", percent, 1);
        host::ShowPrompt(prompt);
    }
    for (const int beam : relabel)
        LABEL_ONE_BEAMTEXT_SGT(beam, 0);
}
