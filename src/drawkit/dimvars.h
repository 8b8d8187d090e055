// CDIMVARS: the dimension variables of the drawing toolkit, the state words of the run, the
// display switches of the plan annotations and the words of the generic command keywords.
#pragma once

#include <cstdint>

namespace drawkit {

#pragma pack(push, 1)
// Fields in their fixed order, zero at load.
struct alignas(4) DimVarsRecord {
    float DIMTXTH; // character height of the style "构件尺寸"; 0 until the first dimension
    float DIMTXTW; // its character width
    float DIMTICK; // tick size, the setting "尺寸起止符号"
    float DIMEXTO; // extension-line overshoot, the setting "尺寸外伸线"
    // Pen of DIM_NEF, DIMA_NEF, DIM2_NEF: 0 the pen of IDIMLAYER, 1 the host's layer 100, any
    // other value the current pen.
    std::int32_t IDIMPEN;
    std::int32_t IDIMSTEP; // values of DIMSCAL_NEF are a multiple of it; 5 from start-up
    float HORBZVIS;        // 1.0 while the horizontal annotation layers are shown
    float VERBZVIS;        // the same for the vertical ones
    std::int32_t IBZDONE;  // the state words of the run (plugin/runstate.h)
    std::int32_t IRESULTSRC;
    std::int32_t ISTATEFB;
    std::int32_t IEDITMODE; // editing mode of the generic command keywords
    float UCSPICK[9];
    std::int32_t IOBJTRIM;
    std::int32_t IOBJTRIM0;
    std::int32_t IDIMLAYER; // host layer of the dimension pen when IDIMPEN is 0
};
#pragma pack(pop)

static_assert(sizeof(DimVarsRecord) == 96);

} // namespace drawkit

extern "C" {
extern drawkit::DimVarsRecord CDIMVARS;
}
