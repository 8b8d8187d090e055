// A haunch-mark pick among 10,000 haunch records and the beam group names of 1,100 groups, for
// timing from the outside: R runs of both after the model and the haunch file are built (R = 0
// only builds them, so the time of the runs is the difference). Prints its own time of each run.
// Usage: labels_bench [R]
#include "design/results/records.h"
#include "model/file/records.h"
#include "plan/dims/haunches.h"
#include "plan/labels/beamlabels.h"

#include "benchrun.h"
#include "cadhost/headless.h"
#include "hostguard.h"
#include "tempfolder.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kNodes = 2000;
constexpr int kRecords = 10000;
constexpr int kGroups = design::kMaxBeamGroups;
constexpr int kBay = 3000;

// Nodes on a 3 m grid, 50 a row; member m from node m to node m + 1 along x; group g is member g.
void BuildModel() {
    CFBCTRL.NJJ_ = kNodes;
    CFBCTRL.NB_ = kGroups;
    for (int n = 1; n <= kNodes; ++n) {
        design::At(CFBSPAN.JXY, n, 1) = (n - 1) % 50 * kBay;
        design::At(CFBSPAN.JXY, n, 2) = (n - 1) / 50 * kBay;
    }
    for (int m = 1; m <= kGroups; ++m) {
        design::At(CFBSPAN.IBEM1, m, 2) = m;
        design::At(CFBSPAN.IBEM1, m, 3) = m + 1;
        design::At(CFBSPAN.IBEM1, m, 4) = 1;
        design::At(CFBSPAN.IGROP, m, 1) = m;
        design::At(CFBSPAN.IGROP, m, 2) = m;
        design::At(CFBSPAN.IGROP, m, 4) = 4;
        std::memcpy(CFBSPAN.ZFSU[m - 1], "JL01    ", 8);
    }
    design::At(CFBSPAN.BEE, 1, 1) = 500.0F;
    CFBSPAN.IZH_ = kGroups;
}

// Five corners at each node; the pick falls in the last record's corner, so every record is read.
std::string HaunchFile() {
    std::string bytes;
    for (int r = 0; r < kRecords; ++r) {
        const int node = r / 5 + 1;
        const int a1 = (r % 5) * 700;
        const std::int32_t words[6] = {node, 1, a1, 2, a1 + 600, 4};
        const float x[6] = {500, 500, 400, 100, 0, 0}, y[6] = {100, 300, 500, 500, 0, 0};
        char rec[plan::kHaunchRecordBytes];
        std::memcpy(rec, words, sizeof words);
        std::memcpy(rec + 24, x, sizeof x);
        std::memcpy(rec + 48, y, sizeof y);
        bytes.append(rec, sizeof rec);
    }
    return bytes;
}

TEST(LabelsBench, HaunchPickAndGroupNames) {
    cadhost::CHeadlessHost host;
    ScopedHost use(&host);
    BuildModel();
    TempFolder folder(TempFolder::Cwd::ENTER);
    folder.Write("F27.EFB", HaunchFile());
    // The last node's last corner runs from 2800 to 3400: the point lies at 3010.
    const int column = (kNodes - 1) % 50, row = (kNodes - 1) / 50;
    const float px = static_cast<float>(column * kBay) + 300.0F;
    const float py = static_cast<float>(row * kBay) - 500.0F;
    const std::vector<plan::HaunchRecord> records = plan::ParseHaunches(HaunchFile());
    for (int run = 0; run < benchrun::Runs(); ++run) {
        double t0 = benchrun::Milliseconds();
        const int found = plan::FindHaunch(records, px, py);
        const double scan = benchrun::Milliseconds() - t0;
        ASSERT_EQ(found, kRecords - 1);
        host.FindDrawing(1)->Clear();
        host.Input().Push(cadhost::InputEvent::Point(px, py));
        host.Input().Push(cadhost::InputEvent::Key("DEL"));
        t0 = benchrun::Milliseconds();
        BZJYC(100.0F);
        const double pick = benchrun::Milliseconds() - t0;
        ASSERT_GT(host.FindDrawing(1)->LiveCount(), 0U);
        t0 = benchrun::Milliseconds();
        AUTOLIAG(100.0F);
        const double names = benchrun::Milliseconds() - t0;
        std::printf("run %d: scan %.3f ms, haunch command (file read, one pick) %.3f ms, %d group "
                    "names %.3f ms\n",
                    run + 1, scan, pick, kGroups, names);
    }
}

} // namespace

int main(int argc, char** argv) {
    return benchrun::Main(argc, argv);
}
