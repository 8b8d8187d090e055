// Plan coordinates of the nodes at which the store's beams and spans begin and end.
#pragma once

#include "design/getters.h"
#include "design/records.h"

#include <cstdint>

namespace annotation {

// The coordinates of a plan node; (0, 0) for no node (0), as the records hold before a span
// table exists.
inline void NodeXY(std::int32_t node, float& x, float& y) {
    x = y = 0;
    if (node > 0)
        GETJDZB(node, x, y);
}

// The plan nodes at the ends of span s of the beam, 0 where the span table has no such span.
inline void SpanNodes(std::int32_t beam, std::int32_t span, std::int32_t& first,
                      std::int32_t& last) {
    first = last = 0;
    if (beam >= 1 && beam <= design::kMaxBeams && span >= 1 && span <= design::kMaxSpans)
        GETFBSPANJDZB(beam, span, first, last);
}

// The plan nodes at the ends of the beam, 0 where the span table has no span of it.
inline void BeamNodes(std::int32_t beam, std::int32_t& first, std::int32_t& last) {
    first = last = 0;
    std::int32_t spans = 0;
    if (beam >= 1 && beam <= design::kMaxBeams)
        GETFBSPNUM(beam, spans);
    std::int32_t unused = 0;
    if (spans >= 1)
        GETFBJDZB(beam, unused, first, last);
}

} // namespace annotation
