// libFuzzer entry for the sibling program's grid file: each input is written as "QOLDA1.WY" in a
// folder of this process and read into the axis grid through the headless host. The file is taken
// whole or not at all: a file refused with a message leaves the grid as it was; one taken leaves
// bay counts within the grid's tables.
#include "plan/axes/siblinggrid.h"

#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/records.h"

#include "fuzzfolder.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kProgram = "siblinggrid_libfuzzer";

// A grid the file must either replace or leave byte for byte.
void MarkGrid() {
    std::memset(&CDRAWSIZE, 0x5a, sizeof CDRAWSIZE);
}

bool GridMarked() {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&CDRAWSIZE);
    for (std::size_t i = 0; i < sizeof CDRAWSIZE; ++i)
        if (bytes[i] != 0x5a)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzfolder::Session session(kProgram);
    static auto host = std::make_unique<cadhost::CHeadlessHost>();
    const fuzzfolder::InFolder inFolder(session.Dir());
    const ScopedHost useHost(host.get());
    host->ClearMessages();
    if (!fuzzfolder::WriteFile("QOLDA1.WY", data, size))
        fuzzfolder::Fail(kProgram, "cannot write the grid file");
    MarkGrid();
    READ_WY_DAT(0);
    if (!host->Messages().empty()) {
        if (!GridMarked())
            fuzzfolder::Fail(kProgram, "a refused grid file changed the grid");
        return 0;
    }
    if (GridMarked())
        return 0;
    const int lines = CDRAWSIZE.yBayCount != 0 ? model::kMaxAxisRow - 1 : model::kMaxAxisLines;
    if (CDRAWSIZE.xBayCount < 0 || CDRAWSIZE.xBayCount > lines || CDRAWSIZE.yBayCount < 0 ||
        CDRAWSIZE.yBayCount > model::kMaxAxisRow - 1)
        fuzzfolder::Fail(kProgram, "a grid taken holds counts beyond its tables");
    return 0;
}
