// One entity as drawn into a headless drawing, copied out for the checks of a test.
#pragma once

#include "cadhost/drawing.h"

#include <string>
#include <vector>

namespace drawn {

// Its kind, reals, integers, text and pen.
struct Ent {
    cadhost::EntityKind kind{};
    std::vector<float> v;
    int i0 = 0, i1 = 0;
    std::string text;
    cadhost::EntityAttr pen;
};

} // namespace drawn
