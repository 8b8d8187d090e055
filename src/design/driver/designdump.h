// A readable dump of the design records, the design report: a header with the units and a legend
// of the fields, the run's source, materials, bond factor, allowed crack width and factors, and
// per beam line and element the beam and span the plan names it by, its nodes, length, section,
// kind, links, end corrections, result values, bars, crack widths and the design warnings that
// concern it, in fixed decimals.
#pragma once

#include <functional>
#include <string>

namespace design {

// A span of a continuous beam as the plan names it: the beam's name and the span's caption
// ("JZL1", "第2跨" or "悬挑梁"; GBK) and its first and last element.
struct PlanSpan {
    std::string beam, span;
    int first = 0, last = 0;
};
// The span that element e belongs to; an empty beam name where no span holds e.
using PlanSpanOf = std::function<PlanSpan(int e)>;

// The dump as text (UTF-8), each element labelled with its span where spanOf names one.
std::string DesignDumpText(const PlanSpanOf& spanOf = {});

} // namespace design
