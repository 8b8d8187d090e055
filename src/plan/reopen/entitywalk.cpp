// The entity walk that fills the current-entity record of CDRAWSIZE on every step.
#include "plan/reopen/entitywalk.h"

#include "host/cfg.h"
#include "model/file/records.h"

namespace plan {

void NextWalkedEntity(const int& drawing, int& type) {
    cfgNextEntity(drawing, type);
    if (type == 0)
        return;
    // Only the attribute record is asked for: the walk of a large drawing stays cheap.
    int handle[3] = {};
    int attr[6] = {};
    int textLength = 0, state = 0, spare = 0;
    cfgGetEntityData(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, attr,
                     textLength, state, spare);
    CDRAWSIZE.currentEntity[0] = attr[0];
    CDRAWSIZE.currentEntity[4] = attr[4];
    CDRAWSIZE.currentEntity[7] = state;
}

} // namespace plan
