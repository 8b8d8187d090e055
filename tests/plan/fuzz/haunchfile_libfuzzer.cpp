// libFuzzer entry for the haunch file "F27.EFB": each input is read into records, each record
// checked against a model of 100 nodes and 100 members, and every record the check lets through
// dimensioned (with no host, nothing drawn) and looked up by its outline's points.
#include "plan/dims/haunches.h"

#include "design/results/records.h"

#include "fuzzfolder.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kProgram = "haunchfile_libfuzzer";
constexpr int kNodes = 100;
constexpr int kMembers = 100;
// Points looked up lie on a plan of some kilometres, as the cursor gives them.
constexpr float kReach = 1.0e7F;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFBCTRL.NJJ_ = kNodes;
    CFBCTRL.NB_ = kMembers;
    const std::vector<plan::HaunchRecord> records =
        plan::ParseHaunches({reinterpret_cast<const char*>(data), size});
    if (records.size() != size / plan::kHaunchRecordBytes)
        fuzzfolder::Fail(kProgram, "not every whole record was read");
    for (const plan::HaunchRecord& r : records) {
        if (!plan::HaunchFault(r, kNodes, kMembers).empty())
            continue;
        plan::DrawHaunch(r, 100.0F);
        for (int i = 0; i < r.k; ++i)
            if (std::abs(r.x[i]) < kReach && std::abs(r.y[i]) < kReach)
                plan::FindHaunch(records, r.x[i], r.y[i]);
    }
    return 0;
}
