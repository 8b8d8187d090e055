// Steps the interactive dimension and label commands of the plan share: the pick step, a bound
// on the points one command asks for, and the size of the member-name text style.
#pragma once

namespace plan {

// A point the user gave and the host's status; ok is false on Esc or a status above 0.
struct PickedPoint {
    float x = 0.0F, y = 0.0F;
    bool ok = false;
    int status = 0;
};

// The host's pick settings' point-input mode, then a point in that mode. The point starts at
// (x, y), kept when the host answers without one; status is preset (2 also takes the cursor's
// moves).
PickedPoint PickStep(float x = 0.0F, float y = 0.0F, int status = 0);

// The character width and height of the text style "构件名称" at the plan scale.
void MemberTextSize(float scale, float& width, float& height);

// Bounds the points of one command, so that a host that answers every question with an empty
// point cannot hold the command for ever.
class PickBudget {
public:
    // True while the command may ask for another point; past host::kMaxAnswers it says so once on
    // the prompt line and answers false from then on.
    bool Take();

private:
    int used_ = 0;
};

} // namespace plan
