// libFuzzer entry for the parameter files: each input is written as the sheet's file and as each
// page's own file in a folder of this process and read as the program reads them (the sheet of
// either mode, the drawing page and the rebar page alone). A file read whole must save back to a
// file that reads whole again and saves to the same bytes: a value taken must be one the program
// writes and takes again. With SORVEL_FUZZ_SEEDS naming a folder, the default files of each kind
// are first written there as seeds.
#include "rt/path.h"
#include "settings/paramsheet.h"

#include "fuzzfolder.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr const char* kProgram = "paramfile_libfuzzer";

std::string Bytes(const char* name) {
    std::string bytes;
    if (rt::ReadWholeFile(name, bytes) != rt::IoStatus::OK)
        fuzzfolder::Fail(kProgram, "a saved parameter file cannot be read back");
    return bytes;
}

// load reads `name` into fresh values, save writes them to `name`.
void RoundTrip(const char* name, const std::function<int()>& load,
               const std::function<bool()>& save) {
    if (load() != 1)
        return;
    if (!save())
        fuzzfolder::Fail(kProgram, "a file read whole cannot be saved");
    const std::string first = Bytes(name);
    if (load() != 1)
        fuzzfolder::Fail(kProgram, "a file saved from values read whole does not read whole");
    if (!save())
        fuzzfolder::Fail(kProgram, "a file read whole cannot be saved");
    if (Bytes(name) != first)
        fuzzfolder::Fail(kProgram, "values read back save to other bytes");
}

// The files of default values, named by what wrote them, into the folder.
void WriteSeeds(const std::filesystem::path& dir) {
    const fuzzfolder::InFolder inFolder(dir);
    CDrawingParamSheetDlg(1).SaveTo("sheet1.par");
    CDrawingParamSheetDlg(2).SaveTo("sheet2.par");
    CDrawParamPage().SaveFile();
    CRebarLabelPage().SaveFile();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    if (const char* seeds = std::getenv("SORVEL_FUZZ_SEEDS"))
        WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzfolder::Session session(kProgram);
    const fuzzfolder::InFolder inFolder(session.Dir());
    for (const int mode : {1, 2}) {
        if (!fuzzfolder::WriteFile("zqsgt.par", data, size))
            fuzzfolder::Fail(kProgram, "cannot write the parameter file");
        CDrawingParamSheetDlg sheet(mode);
        RoundTrip(
            "zqsgt.par", [&sheet] { return sheet.LoadSettings(); },
            [&sheet] { return sheet.SaveSettings(); });
    }
    if (!fuzzfolder::WriteFile("fbeam1.par", data, size) ||
        !fuzzfolder::WriteFile("fbeam.par", data, size))
        fuzzfolder::Fail(kProgram, "cannot write the parameter files");
    CDrawParamPage draw;
    RoundTrip(
        "fbeam1.par", [&draw] { return draw.LoadFile(); }, [&draw] { return draw.SaveFile(); });
    CRebarLabelPage rebar;
    RoundTrip(
        "fbeam.par", [&rebar] { return rebar.LoadFile(); }, [&rebar] { return rebar.SaveFile(); });
    return 0;
}
