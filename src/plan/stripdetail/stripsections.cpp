// Section numbering of the strip footings: footings alike in cross section (section, wall and
// ring beams) share a number, mirror images take its negative, and each number gets a row of the
// section table that the strip-footing details draw from.
#include "plan/entries.h"

#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/queries/planqueries.h"
#include "model/stores/componentkind.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Record = std::array<int, 5>;
enum : std::size_t { SECTION = 0, NODE_I = 1, NODE_J = 2, KEY = 3, EXTRA = 4 };

Record ComponentRecord(int kind, int i) {
    Record r{};
    GETENTITYDATA(kind, i, r.data());
    return r;
}

// The section value by which two ring beams on one footing are ordered.
float RingSectionValue(int section) {
    int b = 0, h = 0, bar1 = 0, bar2 = 0;
    float value = 0.0F;
    GETQBEAMDATA(section, b, h, bar1, bar2, value);
    return value;
}

// The ring beams on each footing (same key and nodes): the one of the greater section value
// first.
std::vector<std::array<int, 2>> RingPairs(const std::vector<Record>& footings, int ringCount) {
    std::vector<Record> rings;
    rings.reserve(static_cast<std::size_t>(std::max(ringCount, 0)));
    for (int j = 1; j <= ringCount; ++j)
        rings.push_back(ComponentRecord(model::KindNumber(model::ComponentKind::RING_BEAM), j));
    std::vector<std::array<int, 2>> pairs(footings.size(), std::array<int, 2>{0, 0});
    for (std::size_t i = 0; i < footings.size(); ++i) {
        const Record& f = footings[i];
        std::array<int, 2>& pair = pairs[i];
        for (std::size_t j = 0; j < rings.size(); ++j) {
            const Record& r = rings[j];
            if (r[KEY] != f[KEY] || r[NODE_I] != f[NODE_I] || r[NODE_J] != f[NODE_J])
                continue;
            const int ring = static_cast<int>(j) + 1;
            if (pair[0] == 0) {
                pair[0] = ring;
            } else if (RingSectionValue(r[SECTION]) >
                       RingSectionValue(rings[static_cast<std::size_t>(pair[0]) - 1][SECTION])) {
                pair[1] = pair[0];
                pair[0] = ring;
            } else {
                pair[1] = ring;
            }
        }
    }
    return pairs;
}

} // namespace

void ADDMPMSJ(const int& row, const int& /*ignored*/, const int* footing, int (*table)[6],
              const int* ringPair) {
    float w = 0.0F;
    GETTJECPARALLELWALL(footing, w, 1);
    int* words = table[row - 1];
    words[0] = footing[SECTION];
    words[1] = rt::Int(w);
    for (std::size_t k = 0; k < 2; ++k) {
        int section = 0, offset = 0;
        if (ringPair[k] > 0) {
            const Record ring =
                ComponentRecord(model::KindNumber(model::ComponentKind::RING_BEAM), ringPair[k]);
            section = ring[SECTION];
            offset = rt::Int(w - static_cast<float>(ring[EXTRA]));
        }
        words[2 + 2 * k] = section;
        words[3 + 2 * k] = offset;
    }
}

void COUNTSECTION(const int& /*ignored*/, const int& footingCount, int* sections, int (*table)[6],
                  int& sectionCount, const int& ringBeamCount) {
    sectionCount = 0;
    if (footingCount > model::kMaxNumberedStripFootings) {
        host::ShowMessage(rt::StrCat("条基数", footingCount, "超过",
                                     model::kMaxNumberedStripFootings, ", 条基截面未编号"));
        std::fill_n(sections, model::kMaxNumberedStripFootings, 0);
        return;
    }
    const int n = std::max(footingCount, 0);
    // Footings without a section get no number: none is left from an earlier call.
    std::fill_n(sections, n, 0);
    std::vector<Record> footings;
    footings.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        footings.push_back(
            ComponentRecord(model::KindNumber(model::ComponentKind::STRIP_FOOTING), i));
    const std::vector<std::array<int, 2>> pairs = RingPairs(footings, ringBeamCount);

    std::vector<bool> numbered(footings.size(), false);
    for (std::size_t i = 0; i < footings.size(); ++i) {
        const Record& f = footings[i];
        if (numbered[i] || f[SECTION] <= 0)
            continue;
        if (sectionCount == model::kMaxStripSectionRows) {
            host::ShowMessage(rt::StrCat("条基截面类型超过", model::kMaxStripSectionRows,
                                         "个, 其后的条基未编号"));
            return;
        }
        const int c = ++sectionCount;
        numbered[i] = true;
        sections[i] = c;
        ADDMPMSJ(c, 0, f.data(), table, pairs[i].data());
        const int* row = table[c - 1];
        for (std::size_t k = i + 1; k < footings.size(); ++k) {
            const Record& g = footings[k];
            if (numbered[k] || g[SECTION] != f[SECTION] || g[EXTRA] != f[EXTRA])
                continue;
            // The candidate's row is built beside the table, which may be full.
            int scratch[1][6] = {};
            ADDMPMSJ(1, 0, g.data(), scratch, pairs[k].data());
            const int* s = scratch[0];
            if (s[2] != row[2] || s[4] != row[4])
                continue;
            if (s[3] == row[3] && s[5] == row[5]) {
                sections[k] = c;
                numbered[k] = true;
            } else if (s[3] == -row[3] && s[5] == -row[5]) {
                sections[k] = -c;
                numbered[k] = true;
            }
        }
    }
}
