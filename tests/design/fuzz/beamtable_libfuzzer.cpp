// libFuzzer entry for "BEAMEF.ZJ" as the design reads it: each input is written as the beam table
// in a folder of this process, read whole, and matched to an element lying along its first
// segment. A table that is read holds only finite values of a foundation's size, as many
// records as its count says; the element values taken from it are finite.
#include "design/results/elementvalues.h"
#include "design/results/records.h"
#include "design/results/resultchecks.h"

#include "fuzzfolder.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr const char* kProgram = "beamtable_libfuzzer";
constexpr int kFields = 12;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzfolder::Session session(kProgram);
    const fuzzfolder::InFolder inFolder(session.Dir());
    if (!fuzzfolder::WriteFile(design::kBeamTableFile, data, size))
        fuzzfolder::Fail(kProgram, "cannot write the beam table");
    design::BeamTable table;
    std::string error;
    if (!design::ReadBeamTable(table, error)) {
        if (error.empty() || !table.records.empty())
            fuzzfolder::Fail(kProgram, "a refused table has no cause or keeps records");
        return 0;
    }
    const std::size_t expected = table.count > 0 ? static_cast<std::size_t>(table.count) : 0;
    if (table.records.size() != expected)
        fuzzfolder::Fail(kProgram, "a table read holds another number of records than its count");
    for (const design::BeamTableRecord& rec : table.records) {
        float values[kFields];
        std::memcpy(values, &rec, sizeof values);
        if (design::FirstUnsoundValue(values, kFields) >= 0)
            fuzzfolder::Fail(kProgram, "a table read holds a value that is not sound");
    }
    if (table.records.empty())
        return 0;
    // Element 1 from node 1 to node 2 at the first segment's ends.
    const design::BeamTableRecord& first = table.records.front();
    design::At(CFBSPAN.IBEM1, 1, 2) = 1;
    design::At(CFBSPAN.IBEM1, 1, 3) = 2;
    design::At(CFBSPAN.JXY, 1, 1) = static_cast<std::int32_t>(first.x1);
    design::At(CFBSPAN.JXY, 1, 2) = static_cast<std::int32_t>(first.y1);
    design::At(CFBSPAN.JXY, 2, 1) = static_cast<std::int32_t>(first.x2);
    design::At(CFBSPAN.JXY, 2, 2) = static_cast<std::int32_t>(first.y2);
    design::ElementValuesFromTable(1, table);
    for (int k = 1; k <= 2; ++k)
        if (!std::isfinite(design::At(CFBDESIGN.VEND, 1, k)))
            fuzzfolder::Fail(kProgram, "an end shear taken from the table is not finite");
    for (int k = 1; k <= 22; ++k)
        if (!std::isfinite(design::At(CFBDESIGN.AG, 1, k)))
            fuzzfolder::Fail(kProgram, "a required area taken from the table is not finite");
    return 0;
}
