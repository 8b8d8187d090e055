// Results that no longer describe the model, over generated models: each model of the table is
// designed clean as generated (its plan, annotation store and a detail sheet saved), then changed
// one way at a time after its results were derived, "zqdat.zq" alone written again. Each change
// is refused with a message naming the beam, element or node, status 1, and the plan, the
// annotation store, the beam layout and the sheet keep their bytes. A seed that ever failed stays
// in the table.
#include "userfiles.h"

#include "rt/strcat.h"
#include "tempfolder.h"
#include "testpaths.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A model of the generator: a seed with the most bays a side (0: as the seed chooses), or a name.
struct Model {
    const char* seed;
    int maxBays;
};
const Model kModels[] = {
    {"1", 4}, {"3", 4}, {"9", 3}, {"12", 5}, {"m3x4-noA4", 0}, {"m3x4-secondary", 0},
};

// A change made to the model after its results were derived; false when the model offers no
// place for it (the case is then skipped, said so). `said` gets a text the refusal must hold.
struct Change {
    const char* what;
    std::function<bool(json& model, std::string& said)> apply;
};

int Int(const json& v) {
    return v.get<int>();
}

// The node at the far end of a beam from `node`, or 0 when the beam does not touch it.
int OtherEnd(const json& beam, int node) {
    if (Int(beam["i"]) == node)
        return Int(beam["j"]);
    return Int(beam["j"]) == node ? Int(beam["i"]) : 0;
}

// A beam between two nodes of the model that hold beams, across a bay: from the far end of a
// beam to the far end of another beam at the same node, not in line with the first.
bool AddBeamBetweenNodes(json& m, std::string& said) {
    const auto point = [&m](int n) {
        return std::pair<double, double>{m["nodes"][n - 1][0].get<double>(),
                                         m["nodes"][n - 1][1].get<double>()};
    };
    for (const json& first : m["fbeams"]) {
        const int corner = Int(first["i"]), a = Int(first["j"]);
        for (const json& other : m["fbeams"]) {
            const int b = OtherEnd(other, corner);
            if (b == 0 || b == a)
                continue;
            const auto [cx, cy] = point(corner);
            const auto [ax, ay] = point(a);
            const auto [bx, by] = point(b);
            if (std::abs((ax - cx) * (by - cy) - (ay - cy) * (bx - cx)) < 1.0)
                continue;
            const int i = std::min(a, b), j = std::max(a, b);
            m["fbeams"].push_back({{"section", first["section"]},
                                   {"i", i},
                                   {"j", j},
                                   {"axis", first["axis"]},
                                   {"extra", 0}});
            said = rt::StrCat("(节点", i, "到", j, ")上没有 EF_DATA.ef 单元,结果不属于本模型!");
            return true;
        }
    }
    return false;
}

bool RemoveBeam(json& m, std::string& said) {
    m["fbeams"].erase(m["fbeams"].size() - 1);
    said = "不在 zqdat.zq 的基础梁上,结果不属于本模型!";
    return true;
}

// The first beam's section with one size changed by `by`; `said` names the new section.
std::function<bool(json&, std::string&)> ChangeSection(const char* key, int by) {
    return [key, by](json& m, std::string& said) {
        json& s = m["fbeamSections"][Int(m["fbeams"][0]["section"]) - 1];
        s[key] = Int(s[key]) + by;
        said = rt::StrCat("截面", Int(s["b"]), "*", Int(s["h"]), "/", Int(s["bottomWidth"]),
                          "与结果单元");
        return true;
    };
}

bool MoveNode(json& m, std::string& said) {
    const int node = Int(m["fbeams"][0]["j"]);
    m["nodes"][node - 1][0] = m["nodes"][node - 1][0].get<double>() + 20.0;
    said = rt::StrCat("的节点", node, "不是 EF_DATA.ef 单元的端点,结果不属于本模型!");
    return true;
}

// Every column at the first beam node that has one.
bool RemoveColumn(json& m, std::string& said) {
    std::set<int> beamNodes;
    for (const json& b : m["fbeams"]) {
        beamNodes.insert(Int(b["i"]));
        beamNodes.insert(Int(b["j"]));
    }
    std::optional<int> node;
    for (const json& c : m["columns"])
        if (!node && beamNodes.count(Int(c["node"])) > 0)
            node = Int(c["node"]);
    if (!node || m.contains("columnCaps"))
        return false;
    json kept = json::array();
    for (const json& c : m["columns"])
        if (Int(c["node"]) != *node)
            kept.push_back(c);
    m["columns"] = kept;
    said = "有柱,zqdat.zq 此处没有柱,结果不属于本模型!";
    return true;
}

const Change kChanges[] = {
    {"a beam added between existing nodes", AddBeamBetweenNodes},
    {"a beam removed", RemoveBeam},
    {"a section's width changed", ChangeSection("b", 50)},
    {"a section's height changed", ChangeSection("h", 100)},
    {"a flange's width changed", ChangeSection("bottomWidth", 200)},
    {"a node moved 20 mm", MoveNode},
    {"a column removed", RemoveColumn},
};

const char* const kClean = "load\ndialog 2009 ok\nstart\nplan\ncommand DRAWFBGJBZ\n";
const char* const kAnnotateAndLeave =
    "load\nstart\ncommand DRAWFBGJBZ\ncommand RETURNMAIN\nunload\n";
const char* const kUserFiles[] = {"Fbpf.T", "fbeam.gj", "FBEAM_DAT.DATA", "施工图/detail.T"};

int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The model of the generator written to dir/model.json, its model file and derived results
// beside it; the generator's pressure.
void Generate(const Model& model, const fs::path& dir) {
    const fs::path out = dir / "pressure";
    std::string cmd = "python3 " + (testpaths::SourceDir() / "tests/support/modelgen.py").string() +
                      " " + model.seed + " " + (dir / "model.json").string();
    if (model.maxBays > 0)
        cmd += " --max-bays " + std::to_string(model.maxBays);
    ASSERT_EQ(Shell(cmd + " > " + out.string()), 0) << cmd;
    const std::string line = demorun::Slurp(out);
    ASSERT_EQ(line.rfind("pressure ", 0), 0U) << line;
    const std::string kPa = line.substr(9, line.find_first_of("\r\n") - 9);
    const std::string fixture = (testpaths::BinDir() / "orva-fixture").string();
    const std::string modelFile = (dir / "model.json").string();
    ASSERT_EQ(Shell(fixture + " model " + modelFile + " " + dir.string() + " >/dev/null"), 0);
    ASSERT_EQ(Shell(fixture + " results --derive " + modelFile + " --pressure " + kPa +
                    " --beam-table " + dir.string() + " >/dev/null"),
              0);
}

// The clean session: designed, annotated, a detail sheet of the first beam (picked at its
// middle), everything saved.
std::string CleanScript(const json& m) {
    const json& beam = m["fbeams"][0];
    const json& ni = m["nodes"][Int(beam["i"]) - 1];
    const json& nj = m["nodes"][Int(beam["j"]) - 1];
    return rt::StrCat(kClean, "pick ", (ni[0].get<double>() + nj[0].get<double>()) / 2, " ",
                      (ni[1].get<double>() + nj[1].get<double>()) / 2,
                      "\nesc\ndialog 2012 ok 1025=50 1026=20 1028=0\nfile 施工图/detail.T\n"
                      "command LMBREDRAW\ncommand RETURNMAIN\nunload\n");
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

TEST(GeneratedModels, ResultsOfTheModelBeforeAChangeAreRefused) {
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.seed);
        const TempFolder clean;
        Generate(model, clean.Path());
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const json generated = ReadJson(clean.Path() / "model.json");
        // Designed clean as generated.
        ASSERT_EQ(userfiles::DemoCopies::RunIn(clean.Path(), rt::GbkToUtf8(CleanScript(generated))),
                  0)
            << demorun::Slurp(clean.Path() / "err");
        EXPECT_NE(demorun::Slurp(clean.Path() / "err").find("orva: 0 warnings from the module"),
                  std::string::npos)
            << demorun::Slurp(clean.Path() / "err");
        for (const Change& change : kChanges) {
            SCOPED_TRACE(change.what);
            json changed = generated;
            std::string said;
            if (!change.apply(changed, said)) {
                std::printf("model %s offers no place for \"%s\"\n", model.seed, change.what);
                continue;
            }
            const TempFolder copy;
            fs::copy(clean.Path(), copy.Path(), fs::copy_options::recursive);
            std::ofstream(copy.Path() / "model.json") << changed.dump();
            const std::string cmd = (testpaths::BinDir() / "orva-fixture").string() + " model " +
                                    (copy.Path() / "model.json").string() + " " +
                                    copy.Path().string() + " >/dev/null";
            ASSERT_EQ(Shell(cmd), 0) << cmd;
            std::vector<std::string> before;
            for (const char* kept : kUserFiles)
                before.push_back(userfiles::Hash(copy.Path() / rt::GbkToUtf8(kept)));
            EXPECT_EQ(userfiles::DemoCopies::RunIn(copy.Path(), kAnnotateAndLeave), 1);
            const std::string out = rt::Utf8ToGbk(demorun::Slurp(copy.Path() / "out") +
                                                  demorun::Slurp(copy.Path() / "err"));
            EXPECT_NE(out.find(said), std::string::npos) << rt::GbkToUtf8(said) << "\n"
                                                         << rt::GbkToUtf8(out);
            for (std::size_t k = 0; k < std::size(kUserFiles); ++k) {
                EXPECT_NE(before[k], "missing") << kUserFiles[k];
                EXPECT_EQ(userfiles::Hash(copy.Path() / rt::GbkToUtf8(kUserFiles[k])), before[k])
                    << rt::GbkToUtf8(kUserFiles[k]);
            }
        }
    }
}

} // namespace
