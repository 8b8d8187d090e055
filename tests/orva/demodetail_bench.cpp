// Details the demo's beams on axes A, 1 and B N times in one process (default 1000), for timing
// from the outside: the demo designed and its annotation store built once, then BEAMGJ N times.
// With "sections" the beams are detailed and the sheet laid out once and all section figures of
// the sheet drawn N times (the drawing emptied before each time); with "layout" they are detailed
// once and the sheet laid out (LIGBZ) N times; with "elevation" they are detailed once and beam
// A's elevation drawn N times (at 1:50, the drawing emptied before each time). With N = 0 only the
// preparation runs, so the time of the N runs is the difference.
// Usage: demodetail_bench [N] [sections|layout|elevation]
#include "annotation/build/buildentries.h"
#include "design/beams/spanrecords.h"
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "detail/bars/bardetailing.h"
#include "detail/elevation/elevation.h"
#include "detail/sheet/sheet.h"

#include "cadhost/headless.h"
#include "cmdmgr/protocol.h"
#include "demolayout.h"
#include "demosections.h"
#include "derivefixture.h"
#include "hostguard.h"
#include "modelfixture.h"
#include "plugin/entrypoint.h"
#include "resultsfixture.h"
#include "tempfolder.h"
#include "testpaths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>

int main(int argc, char** argv) {
    try {
        using design::At;
        const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
        TempFolder folder{TempFolder::Cwd::ENTER};
        cadhost::CHeadlessHost host;
        ScopedHost useHost{&host};
        std::ifstream description(testpaths::SourceDir() / "examples/demo/foundation.json");
        const nlohmann::json model = nlohmann::json::parse(description);
        fixtures::WriteModel(model, ".");
        fixtures::WriteResults(fixtures::DeriveResults(model, fixtures::DeriveOptions{}), ".");
        EntryPoint(HOST_LOAD, nullptr);
        EntryPoint(HOST_MODULE_START, nullptr);
        RD_EFDATA();
        int cancel = -1;
        KUB_MYMAIN(12, cancel);
        CLEARFBPF();
        GETBEAMGJ(12);
        // Axes A, 1 and B: beams 1, 5 and 2.
        const int beams[] = {1, 5, 2};
        int k = 0;
        for (int i = 0; i < 3; ++i) {
            CFBSHEET.SHEETBEAM[i][1] = k + 1;
            for (int s = 1; s <= At(CCFBSPAN.NCFBSPAN, beams[i]); ++s)
                CFBSHEET.SHEETSPAN[k++] = At(CCFBSPAN.ICFBSPAN, 1, beams[i], s);
            CFBSHEET.SHEETBEAM[i][2] = k;
        }
        CFBSHEET.NSHEETBEAM = 3;
        CFBSHEET.NSHEETSPAN = k;
        if (argc > 2 && std::strcmp(argv[2], "sections") == 0) {
            BEAMGJ();
            const auto sheet = demosheet::LayOut();
            for (int i = 0; sheet != nullptr && i < n; ++i) {
                host.FindDrawing(1)->Clear();
                demosheet::DrawSections(*sheet);
            }
            std::printf("%d runs of LPM over %d section figures\n", n,
                        sheet != nullptr ? sheet->ns : -1);
        } else if (argc > 2 && std::strcmp(argv[2], "layout") == 0) {
            BEAMGJ();
            const auto arguments = demolayout::Prepare();
            // Each run after the first lays the sheet out again, as a redraw does.
            int status = 0;
            for (int i = 0; i < n; ++i)
                status |= demolayout::Run(*arguments);
            std::printf("%d runs of LIGBZ over %d beams, %d figures, %d tables: status %d\n", n,
                        CFBSHEET.NSHEETBEAM, arguments->ns, arguments->nt, status);
        } else if (argc > 2 && std::strcmp(argv[2], "elevation") == 0) {
            BEAMGJ();
            // As the sheet is drawn: the elevation scale set, the section table in metres.
            CFBCTRL.BLL_ = 50.0F;
            for (auto& column : CFBSPAN.BEE)
                for (float& v : column)
                    v /= 1000.0F;
            int id = 2;
            host.NewDrawing();
            host.OpenDrawing(id, "elev.T", 6, 1);
            host.SetCurrentDrawing(id);
            for (int i = 0; i < n; ++i) {
                host.FindDrawing(id)->Clear();
                HLIGLIM(1);
            }
            std::printf("%d elevations of beam A, %zu entities\n", n, host.FindDrawing(id)->Size());
        } else {
            for (int i = 0; i < n; ++i)
                BEAMGJ();
            std::printf("%d runs of BEAMGJ over %d span entries, %d detail entries\n", n, k,
                        CFBSHEET.NLPMENTRY);
        }
        EntryPoint(HOST_UNLOAD, nullptr);
        return cancel == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
