// "09" on another drawing of N entities (default 200,000) in the headless host, for timing from
// the outside: the other drawing file is written (lines and texts in turn on 20 layers) and a
// working drawing opened, then R runs of "09" (default 1) each choose that file, tick every
// layer and copy all N entities into the emptied working drawing. With R = 0 only the
// preparation runs, so the time of the R runs is the difference. Prints its own time of each
// run too.
// Usage: layercopy_bench [N] [R]
#include "plan/entries.h"

#include "cadhost/drawingfile.h"
#include "cadhost/headless.h"
#include "hostguard.h"
#include "tempfolder.h"
#include "ui/driver.h"
#include "zqmain/followdrawings.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr int kLayers = 20;
constexpr int kWorking = 105;

double Milliseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Open(cadhost::CHeadlessHost& host, int id, const std::string& file) {
    const int n = static_cast<int>(file.size());
    host.OpenDrawing(id, file.data(), n, n);
}

} // namespace

int main(int argc, char** argv) {
    const int entities = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 1;
    if (entities < 1 || runs < 0)
        return 2;
    const TempFolder folder(TempFolder::Cwd::ENTER);
    cadhost::CHeadlessHost host;
    const ScopedHost useHost(&host);
    zqmain::FollowDrawings(host);

    Open(host, 50, "other.t");
    for (int i = 0; i < entities; ++i) {
        int layer = 100 + i % kLayers, type = 1, width = 1, colour = 7, tag = 0;
        host.SetPen(layer, type, width, colour, tag);
        const int column = i % 1000, row = i / 1000; // rows of 1000
        const auto x = static_cast<float>(column) * 100.0F;
        const auto y = static_cast<float>(row) * 100.0F;
        if (i % 2 == 0) {
            host.DrawLine(x, y, x + 80.0F, y);
        } else {
            const std::string text = "0.26";
            const int n = static_cast<int>(text.size());
            host.DrawText(n, text.data(), n, x, y, 20.0F, 30.0F, 3, 3, 0.0F);
        }
    }
    host.SaveDrawing();
    host.CloseDrawing(50);
    Open(host, kWorking, "work.t");

    std::string ticks = "1";
    for (int l = 1; l < kLayers; ++l)
        ticks += ",1";
    for (int r = 0; r < runs; ++r) {
        host.FindDrawing(kWorking)->Clear();
        ui::ScriptedDriver().QueueFile("other.t");
        ui::ScriptedDriver().QueueDialog({2019, "ok", {{"1250", ticks}}});
        const double start = Milliseconds();
        COPYLYR();
        const double took = Milliseconds() - start;
        std::printf("run %d: %zu of %d entities copied, %.1f ms\n", r + 1,
                    host.FindDrawing(kWorking)->LiveCount(), entities, took);
    }
    host.SetDrawingObserver({});
    return 0;
}
