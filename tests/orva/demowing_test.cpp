// The demo's wing north of axis D (brick walls on strip footings, ring beams, on nodes and axes
// of its own) adds nothing to the foundation beams: the demo's script run on the demo and on the
// demo without its wing writes the same design dump, annotation store, beam layout and result
// files, byte for byte.
#include "demorun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using demorun::Slurp;
using nlohmann::json;

// The demo without the wing: its walls, strip footings and ring beams with their sections, the
// nodes they stand on and the axes through those nodes alone.
json WithoutWing(json d) {
    std::set<int> wing;
    for (const json& f : d["stripFootings"]) {
        wing.insert(f["i"].get<int>());
        wing.insert(f["j"].get<int>());
    }
    for (const char* key :
         {"wallSections", "walls", "stripSections", "stripFootings", "ringSections", "ringBeams"})
        d.erase(key);
    json axes = json::array();
    std::map<int, int> renumbered; // axis line numbers of the kept axes, old to new
    int number = 0;
    for (const json& a : d["axes"]) {
        ++number;
        const auto& nodes = a["nodes"];
        if (!std::all_of(nodes.begin(), nodes.end(),
                         [&](const json& n) { return wing.count(n.get<int>()) != 0; })) {
            axes.push_back(a);
            renumbered[number] = static_cast<int>(axes.size());
        }
    }
    d["axes"] = axes;
    // Components on axes listed after the wing's keep their own axis line.
    for (auto& [key, list] : d.items()) {
        if (!list.is_array())
            continue;
        for (json& item : list)
            if (item.is_object() && item.contains("axis"))
                item["axis"] = renumbered.at(item["axis"].get<int>());
    }
    // The wing's nodes come last, so the others keep their numbers.
    json& nodes = d["nodes"];
    while (!nodes.empty() && wing.count(static_cast<int>(nodes.size())) != 0)
        nodes.erase(nodes.size() - 1);
    return d;
}

class DemoWingRun : public ::testing::Test {
protected:
    // The fixture's files for the description in the folder (the results derived from it as
    // the demo's are from the demo), and the demo's script run there.
    static void RunDemo(const json& model, const fs::path& dir) {
        const fs::path bin = testpaths::BinDir();
        const fs::path demo = testpaths::SourceDir() / "examples/demo";
        std::ofstream(dir / "model.json") << model.dump();
        std::ifstream demoResults(demo / "results-beamtable.json");
        json results = json::parse(demoResults);
        results["derive"]["model"] = "model.json";
        std::ofstream(dir / "results.json") << results.dump();
        const std::string fixture = (bin / "orva-fixture").string();
        for (const std::string& cmd :
             {fixture + " model " + (dir / "model.json").string() + " " + dir.string(),
              fixture + " results " + (dir / "results.json").string() + " " + dir.string(),
              (bin / "orva").string() + " --workdir " + dir.string() + " " +
                  (demo / "demo.orva").string()}) {
            const std::string quiet = cmd + " >" + (dir / "out").string() + " 2>&1";
            ASSERT_EQ(std::system(quiet.c_str()), 0) << cmd << "\n" << Slurp(dir / "out");
        }
    }

    TempFolder withWing_;
    TempFolder withoutWing_;
};

TEST_F(DemoWingRun, BeamsDesignAndAnnotationsAreThoseOfTheDemoWithoutItsWing) {
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    const json demo = json::parse(in);
    const json bare = WithoutWing(demo);
    ASSERT_NE(bare.dump(), demo.dump());
    ASSERT_FALSE(bare.contains("stripFootings"));
    RunDemo(demo, withWing_.Path());
    RunDemo(bare, withoutWing_.Path());
    // The model files differ by the wing; what the beams are made of does not.
    EXPECT_NE(Slurp(withWing_.Path() / "zqdat.zq"), Slurp(withoutWing_.Path() / "zqdat.zq"));
    for (const char* file :
         {"design.txt", "fbeam.gj", "FBEAM_DAT.DATA", "EF_DATA.ef", "BEAMEF.ZJ"}) {
        const std::string a = Slurp(withWing_.Path() / file);
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == Slurp(withoutWing_.Path() / file)) << file;
    }
}

} // namespace
