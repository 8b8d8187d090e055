// The annotated plans of generated models (tests/support/modelgen.py) that showed a fault of the
// plan's layout, run through orva as a user runs them: the model, its results derived under the
// generator's soil pressure, start-up, "DRAWFBGJBZ", the crack widths drawn while the plan is
// open, then "012" and "09" copying them onto the reopened plan, which is saved; its texts are read
// back as the host lays them out.
#include "demorun.h"
#include "rt/text.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "textclashes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// generated-check's plan session, the plan saved with the widths copied onto it.
constexpr char kPlanScript[] = R"(load
dialog 2009 ok
start
plan
design 12
command DRAWFBGJBZ
menu IDM_CRACK 1
save current
activate Fbpf.T
command RETURNMAIN
command 012
file 施工图/BEAMCRACK.t
dialog 2019 ok 1250=1
command 09
save current
unload
)";

// orva's status on the plan session of the model (modelgen's arguments) in `dir`.
int RunPlanSession(const std::string& model, const fs::path& dir) {
    const std::string gen = "python3 " +
                            (testpaths::SourceDir() / "tests/support/modelgen.py").string() + " " +
                            model + " > " + (dir / "pressure.txt").string();
    EXPECT_EQ(std::system(gen.c_str()), 0) << gen;
    std::ifstream pressure(dir / "pressure.txt");
    std::string word, kpa;
    pressure >> word >> kpa;
    const std::string description = (dir / "model.json").string();
    demorun::RunFixture("model " + description + " " + dir.string());
    demorun::RunFixture("results --derive " + description + " --pressure " + kpa +
                        " --beam-table " + dir.string());
    // The script as a user writes it, in UTF-8 (the sources compile their texts to GBK).
    std::ofstream(dir / "plan.orva", std::ios::binary) << rt::GbkToUtf8(kPlanScript);
    const std::string cmd = "timeout 300 " + (testpaths::BinDir() / "orva").string() +
                            " --workdir " + dir.string() + " " + (dir / "plan.orva").string() +
                            " > " + (dir / "out").string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// No text of the plan over another, with the crack widths copied onto it, on the models whose
// layouts met:
// - a short span's bottom bars under the beam filling the bay beside it up to the corner where the
//   plan wrote the column's name (the name moves to another corner beside its column);
// - bays narrowed by wide flanges, where the column's name and the in-situ texts of both beams fill
//   the near side of the bay, so that a crack width finds a clear place only farther off its line
//   than five text heights.
TEST(GeneratedPlans, NoTextOverTextWithTheCrackWidthsCopiedIn) {
    struct Model {
        const char* seed;
        const char* options; // modelgen's options after the file
    };
    const Model models[] = {{"1", " --max-bays 2"}, {"4", ""}};
    for (const Model& m : models) {
        SCOPED_TRACE(m.seed);
        const TempFolder dir;
        const std::string args =
            std::string(m.seed) + " " + (dir.Path() / "model.json").string() + m.options;
        ASSERT_EQ(RunPlanSession(args, dir.Path()), 0) << demorun::Slurp(dir.Path() / "out");
        EXPECT_EQ(textclashes::TextsOverTexts(dir.Path() / "Fbpf.T"), std::vector<std::string>{});
    }
}

} // namespace
