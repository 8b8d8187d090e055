// Start-up helpers: the isolated footing of each plan node, the plan member records and the
// paper of the plan drawing.
#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/records.h"
#include "model/geometry/rotatedrect.h"
#include "plan/frames/paper.h"
#include "plugin/startup.h"

#include <algorithm>
#include <cmath>

void COUNT_JD_DJ() {
    const int nodes = std::clamp<int>(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
    std::int32_t* entry = CCOLWALLINEPOINT.nodeFooting;
    std::fill_n(entry, nodes, 0);
    const int footings = std::clamp<int>(CPROJECT.footingCount, 0, model::kMaxFootings);
    for (int k = 1; k <= footings; ++k) {
        const std::int32_t* f = CPROJECT.footings[k - 1];
        const int node = f[0];
        const int type = f[1];
        // A footing on no plan node, of no type of its own (negative) or with a step count that
        // leaves the type's record outlines nothing.
        if (node < 1 || node > nodes || type < 1 || type > model::kMaxFootingTypes)
            continue;
        const float* values = CPROJECT.footingTypes[type - 1];
        const float steps = values[1];
        if (!(steps >= 0.0F && steps <= 31.0F))
            continue;
        const int n = static_cast<int>(steps);
        const float width = values[8];
        const float depth = values[8 + n];

        const float a = static_cast<float>(f[4]) * host::kPi / 180.0F;
        const float dx = static_cast<float>(f[2]);
        const float dy = static_cast<float>(f[3]);
        const float x = CXY_PM_FDT.xy[node - 1][0] + dx * std::cos(a) - dy * std::sin(a);
        const float y = CXY_PM_FDT.xy[node - 1][1] + dx * std::sin(a) + dy * std::cos(a);
        float px[5];
        float py[5];
        GETRCTGL_P(x, y, width, depth, a, px, py);

        // Nodes outside the rectangle's box cannot be inside it; the host is asked about the
        // others only.
        const float x0 = *std::min_element(px, px + 4);
        const float x1 = *std::max_element(px, px + 4);
        const float y0 = *std::min_element(py, py + 4);
        const float y1 = *std::max_element(py, py + 4);
        for (int p = 1; p <= nodes; ++p) {
            if (entry[p - 1] != 0)
                continue;
            const float nx = CXY_PM_FDT.xy[p - 1][0];
            const float ny = CXY_PM_FDT.xy[p - 1][1];
            if (nx < x0 || nx > x1 || ny < y0 || ny > y1)
                continue;
            int inside = 0;
            cfgPointInPolygon(4, px, py, nx, ny, inside);
            if (inside != 0)
                entry[p - 1] = k;
        }
    }
}

void ICOMTOZQSRARRAY(const int& columnCount, const std::int16_t* columns,
                     const int& columnTypeCount, const float* columnTypeSizes) {
    const int c = std::clamp(columnCount, 0, zqmain::kMaxPlanColumns);
    CPMGJBZ.columnCount = c;
    if (c > 0)
        std::copy_n(columns, 5 * c, &CPMGJBZ.columns[0][0]);
    const int t = std::clamp(columnTypeCount, 0, zqmain::kMaxColumnTypes);
    CPMGJ.typeCount = t;
    if (t > 0)
        std::copy_n(columnTypeSizes, 2 * t, &CPMGJ.sizes[0][0]);
}

void FILLPAPERDATA() {
    model::SheetSize& sheet = CPROJECT.sheet;
    const float number = CPAPERPARA.paperNumber;
    // A paper number that no integer holds (from a damaged model) counts as paper 0.
    const int p = std::fabs(number) < 1.0e6F ? static_cast<int>(number) : 0;
    sheet.paperNumber = p;
    sheet.widthFactor = std::fabs(number) < 1.0e6F ? number - static_cast<float>(p) : 0.0F;
    sheet.heightFactor = 0.0F;
    sheet.turned = 0;
    float frameWidth = 0.0F;
    float frameHeight = 0.0F;
    PAPSIZN(p, frameWidth, frameHeight, sheet.margin, sheet.bindingMargin, sheet.lengtheningStep,
            sheet.widthFactor, sheet.heightFactor);
    sheet.paperWidth = frameWidth + sheet.bindingMargin + sheet.margin;
    sheet.paperHeight = frameHeight + 2.0F * sheet.margin;
}
