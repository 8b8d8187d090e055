// The beam design's shared records, defined once; zero at load.
#include "design/results/records.h"

#include "model/file/records.h"

#include <algorithm>
#include <iterator>

// The model reader refuses more foundation beams than the span tables have room for.
static_assert(model::kMaxFoundationBeams == design::kMaxPlanBeamComponents);

extern "C" {
design::ControlRecord CFBCTRL{};
design::SpanResultsRecord CFBSPAN{};
design::ContinuousBeamsRecord CCFBSPAN{};
design::DesignValuesRecord CFBDESIGN{};
design::SectionBarsRecord CFBSECGJ{};
design::BarsRecord CFBGJ{};
design::SlabRecord CSLABGJ{};
std::int32_t NODEMAP[design::kMaxPlanNodes]{};
std::int32_t IBEMPLAN[6][design::kMaxElements + 1]{};
}

namespace design {

void SetLabelSwitchDefaults() {
    std::copy(std::begin(kLabelSwitchDefaults), std::end(kLabelSwitchDefaults),
              std::begin(CFBCTRL.LABELSW));
}

} // namespace design
