// The annotated plans of generated models (tests/support/modelgen.py) that showed a fault of the
// plan's layout, run through orva as a user runs them: the model, its results derived under the
// generator's soil pressure, start-up, "DRAWFBGJBZ", the crack widths drawn while the plan is
// open, then "012" and "09" copying them onto the reopened plan, which is saved; its texts are read
// back as the host lays them out.
#include "demorun.h"
#include "rt/strcat.h"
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
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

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
    // generated-check's own plan session, the plan saved once "09" has copied the widths onto it.
    const std::string script =
        "PYTHONIOENCODING=utf-8 python3 -c \"import runpy, sys; s = runpy.run_path(sys.argv[1], "
        "run_name='script')['PLAN_SCRIPT']; print(s.replace('command 09\\n', "
        "'command 09\\nsave current\\n'), end='')\" " +
        (testpaths::SourceDir() / "tools/generated-check.py").string() + " > " +
        (dir / "plan.orva").string();
    EXPECT_EQ(std::system(script.c_str()), 0) << script;
    const std::string cmd = "timeout 300 " + (testpaths::BinDir() / "orva").string() +
                            " --workdir " + dir.string() + " " + (dir / "plan.orva").string() +
                            " > " + (dir / "out").string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// What keeps a column name (layer 32) of a saved plan from being read: an in-situ text (group
// codes 200000000 to 299999999) over it by more than a hair, or a line of an axis, a column or a
// foundation beam (layers 6, 31 and 111) running into it.
std::vector<std::string> NamesHidden(const fs::path& file) {
    cadhost::CDrawing drawing;
    std::string error;
    if (!cadhost::ReadDrawingFile(file.string(), drawing, nullptr, error))
        return {error};
    constexpr int kNameLayer = 32, kInSituFrom = 200000000, kInSituTo = 300000000;
    std::vector<std::pair<std::string, textboxes::Quad>> names, inSitu;
    std::vector<textboxes::Quad> lines;
    for (std::size_t i = 0; i < drawing.Size(); ++i) {
        const cadhost::Entity& e = drawing.At(i);
        const cadhost::EntityAttr& a = drawing.Attr(e);
        if (e.IsErased())
            continue;
        if (!cadhost::IsTextKind(e.kind)) {
            if (a.layer == 6 || a.layer == 31 || a.layer == 111)
                for (const textboxes::Quad& l : textboxes::LinesOf(drawing, e))
                    lines.push_back(l);
            continue;
        }
        auto text = std::pair{rt::GbkToUtf8(drawing.Text(e)), textboxes::BoxOf(drawing, e)};
        if (a.layer == kNameLayer)
            names.push_back(std::move(text));
        else if (a.tag >= kInSituFrom && a.tag < kInSituTo)
            inSitu.push_back(std::move(text));
    }
    if (names.empty() || inSitu.empty() || lines.empty())
        return {"no names, in-situ texts or lines"};
    std::vector<std::string> out;
    for (const auto& [name, box] : names) {
        const std::string at = rt::StrCat(" at ", box[0], " ", box[1]);
        for (const auto& [text, other] : inSitu)
            if (textboxes::Penetration(box, other) > 3.0)
                out.push_back(rt::StrCat(name, " under ", text, at));
        for (const textboxes::Quad& l : lines)
            if (textboxes::Crosses(l, box))
                out.push_back(rt::StrCat(name, " crossed by a line", at));
    }
    return out;
}

// Where a short span's bottom bars under the beam fill the bay beside it up to the corner where
// the plan wrote the column's name, the name moves to another corner beside its column, or
// farther out in one where none is clear at its distance; and in the bays that wide flanges
// narrow, where the column's name and the in-situ texts of both beams fill the near side, a crack
// width finds its clear place farther off its line than five text heights. On the models that
// showed these, no text over another on the plan with the widths copied in (or, on a model
// whose bays hold texts longer than the room left, no name hidden).
TEST(GeneratedPlans, NamesAndCrackWidthsClearOfTheInSituTexts) {
    struct Model {
        const char* seed;
        const char* options; // modelgen's options after the file
        bool everyText;      // no text over another as well as no name hidden
    };
    const Model models[] = {{"1", " --max-bays 2", true}, {"4", "", true}, {"59", "", false}};
    for (const Model& m : models) {
        SCOPED_TRACE(m.seed);
        const TempFolder dir;
        const std::string args =
            std::string(m.seed) + " " + (dir.Path() / "model.json").string() + m.options;
        ASSERT_EQ(RunPlanSession(args, dir.Path()), 0) << demorun::Slurp(dir.Path() / "out");
        const fs::path plan = dir.Path() / "Fbpf.T";
        EXPECT_EQ(NamesHidden(plan), std::vector<std::string>{});
        if (m.everyText) {
            EXPECT_EQ(textclashes::TextsOverTexts(plan), std::vector<std::string>{});
        }
    }
}

} // namespace
