// The foundation-beam sections of the tests' small model descriptions.
#pragma once

#include <nlohmann/json.hpp>

namespace testmodels {

// "fbeamSections" of a model description: the one section "JL1", a 500 x 1200 mm web on an
// 1800 mm bottom slab whose flanges are 300 and 200 mm thick, its bottom at -2.5 m.
inline nlohmann::json OneBeamSection() {
    return {{{"b", 500},
             {"h", 1200},
             {"bottomWidth", 1800},
             {"flange1", 300},
             {"flange2", 200},
             {"bottom", -2.5},
             {"value7", 0},
             {"name", "JL1"}}};
}

} // namespace testmodels
