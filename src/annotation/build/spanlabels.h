// The spans of the continuous beams as the plan and the table editor name them: a span's caption,
// and the span and beam name of an analysis element for the design report.
#pragma once

#include "design/driver/designdump.h"

#include <string>

namespace annotation {

// The caption of span s (from 1) of a beam of n spans (GBK): "悬挑梁" for a cantilever end span
// (the first when firstCantilever, the last when lastCantilever), else "第k跨", the spans counted
// from 1 after a first cantilever.
std::string SpanCaption(int s, int n, bool firstCantilever, bool lastCantilever);

// The span of the annotation store whose elements hold analysis element e, with the beam's name
// as the plan writes it (for a beam grouped under another, that beam's name) and the span's
// caption; an empty beam name when no span of the store holds e.
design::PlanSpan PlanSpanOfElement(int e);

} // namespace annotation
