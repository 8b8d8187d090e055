// The sections of the analysis results against the sections of the plan's foundation beams.
#include "design/results/stalesections.h"

#include "design/beams/spanplan.h"
#include "design/beams/spans.h"
#include "design/results/records.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using design::At;

constexpr int kSearchRoom = 50; // plan components listed for one element

// Width, height and bottom width of a section in mm.
struct Size {
    int b = 0, h = 0, bottom = 0;
    bool operator==(const Size&) const = default;
};

// The section element e was computed with, from the results' section table.
bool ResultSize(int e, Size& size) {
    const int J = std::abs(At(CFBSPAN.IBEM1, e, 4));
    if (J < 1 || J > design::kMaxSections)
        return false;
    const auto bee = [J](int c) { return At(CFBSPAN.BEE, J, c); };
    size = {rt::Nint(bee(1)), rt::Nint(bee(2) + (bee(4) + bee(5)) * 0.5f), rt::Nint(bee(3))};
    return true;
}

Size ModelSize(int section) {
    Size size;
    int flange1 = 0, flange2 = 0, value7 = 0;
    float elevation = 0.0F;
    GETFBEAMDATA(section, size.b, size.h, size.bottom, flange1, flange2, elevation, value7);
    return size;
}

// "500*1200", with the bottom width when the other size has another one.
std::string SizeText(const Size& s, const Size& other) {
    std::string text = rt::StrCat(s.b, "*", s.h);
    if (s.bottom != other.bottom)
        rt::StrAppend(text, "(底宽", s.bottom, ")");
    return text;
}

// The lines of continuous beam b named `name`, added to `lines` unless already there.
void StaleLines(int b, std::string_view name, std::vector<std::string>& lines) {
    if (b < 1 || b > design::kMaxBeamGroups)
        return;
    const int first = std::max(At(CFBSPAN.IGROP, b, 1), 1);
    const int last = std::min(At(CFBSPAN.IGROP, b, 2), std::min(CFBCTRL.NB_, design::kMaxElements));
    std::array<int, kSearchRoom> list{};
    for (int e = first; e <= last; ++e) {
        Size result;
        if (!ResultSize(e, result))
            continue;
        int count = 0;
        BEAMNUM_DUIWEI(e, list.data(), count);
        for (int k = 0; k < std::clamp(count, 0, kSearchRoom); ++k) {
            const int c = list[static_cast<std::size_t>(k)];
            if (c < 1 || c > design::PlanBeamCount())
                continue;
            // A section the model's table does not hold has no size to compare.
            const Size model = ModelSize(design::PlanBeamRecord(c)[0]);
            if (model == result || (model.b == 0 && model.h == 0))
                continue;
            std::string line = rt::StrCat("基础梁", name, "的计算截面", SizeText(result, model),
                                          "与模型截面", SizeText(model, result), "不同,请重新计算");
            if (std::find(lines.begin(), lines.end(), line) == lines.end())
                lines.push_back(std::move(line));
        }
    }
}

} // namespace

void design::ReportStaleSections(const std::vector<std::pair<int, std::string>>& beams) {
    // Each element looks its plan components up by grid line; the index keeps that search to the
    // line's own components instead of every beam of the plan.
    const design::ScopedPlanIndex index;
    std::vector<std::string> lines;
    for (const auto& [b, name] : beams)
        StaleLines(b, name, lines);
    for (const std::string& line : lines)
        host::ShowPrompt(line);
}
