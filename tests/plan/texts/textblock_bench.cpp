// A description block of 1000 lines placed by the Chinese-text command, for timing from the
// outside: R placements of the block (R = 0 only writes the file, so the time of the placements is
// the difference), each into a cleared drawing. Prints its own time of each placement too.
// Usage: textblock_bench [R]
#include "model/file/records.h"
#include "plan/texts/textcommands.h"

#include "benchrun.h"
#include "cadhost/headless.h"
#include "hostguard.h"
#include "tempfolder.h"
#include "ui/driver.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kLines = 1000;

TEST(TextBlockBench, ThousandLineDescription) {
    const TempFolder folder;
    const std::string path = (folder.Path() / "block.txt").string();
    {
        std::ofstream out(path);
        for (int i = 1; i <= kLines; ++i)
            out << i << ". 基础混凝土强度等级C30, 垫层C15, 钢筋保护层厚度40mm.\n";
        out << "END\n";
    }
    cadhost::CHeadlessHost host;
    const ScopedHost use(&host);
    CPROJECT.textSizeNumber = 1;
    CPROJECT.textWidths[0] = 1.75F;
    CPROJECT.textHeights[0] = 2.5F;
    ui::SetCurrentDriver(nullptr);
    for (int run = 0; run < benchrun::Runs(); ++run) {
        host.FindDrawing(1)->Clear();
        host.Input().Push(cadhost::InputEvent::Key("ENTER"));
        ui::ScriptedDriver().QueueFile(path);
        host.Input().Push(cadhost::InputEvent::Point(0.0F, 0.0F));
        const double t0 = benchrun::Milliseconds();
        BZHZWJ(100.0F);
        const double ms = benchrun::Milliseconds() - t0;
        ASSERT_EQ(host.FindDrawing(1)->Size(), static_cast<std::size_t>(kLines));
        std::printf("run %d: block of %d lines %.3f ms\n", run + 1, kLines, ms);
    }
}

} // namespace

int main(int argc, char** argv) {
    return benchrun::Main(argc, argv);
}
