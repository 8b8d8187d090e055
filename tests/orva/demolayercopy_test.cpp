// The demo's last step: "09" copies the crack widths of "施工图/BEAMCRACK.t" onto the reopened
// plan. The plan gains exactly the entities of the crack-width layer, and the files the demo
// saves stay as "RETURNMAIN" left them.
#include "demorun.h"
#include "textclashes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The exported plan with the widths, read by an independent reader: its audit, and the texts
// and lines on the crack-width layer.
const char* const kDxfCheck = R"(# -*- coding: gbk -*-
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1] + "/plan-cracks.dxf")
print("AUDIT", len(d.audit().errors))
msp = d.modelspace()
print("WIDTHS", len(msp.query('TEXT[layer=="基础裂缝宽度"]')), len(msp.query('LINE[layer=="基础裂缝宽度"]')))
)";

// The lines of a drawing file of the host's format that begin with the word (and a blank).
std::vector<std::string> LinesOf(const std::string& file, const std::string& word) {
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(word + " ", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// The layer of an entity line: "e KIND LAYER ...".
int LayerOf(const std::string& entity) {
    std::istringstream in(entity);
    std::string e;
    int kind = 0, layer = 0;
    in >> e >> kind >> layer;
    return layer;
}

class DemoLayerCopy : public demorun::DemoFolder {
protected:
    std::set<fs::path> Entries() const {
        std::set<fs::path> entries;
        for (const auto& e : fs::directory_iterator(dir_))
            entries.insert(e.path());
        return entries;
    }
};

TEST_F(DemoLayerCopy, ThePlanGainsTheCrackWidthLayerAndNothingElse) {
    const std::set<fs::path> inputs = Entries();
    ASSERT_EQ(RunDemo(), 0) << demorun::Slurp(dir_ / "err");
    EXPECT_TRUE(fs::exists(dir_ / "plan-cracks.png"));
    EXPECT_TRUE(fs::exists(dir_ / "plan-cracks.dxf"));
    std::ofstream(dir_ / "check.py") << kDxfCheck;
    const std::string check = "PYTHONIOENCODING=gbk /usr/bin/python3 " +
                              (dir_ / "check.py").string() + " " + dir_.string() + " > " +
                              (dir_ / "check").string() + " 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(check.c_str())), 0) << demorun::Slurp(dir_ / "check");
    const std::string dxf = demorun::Slurp(dir_ / "check");
    const std::string saved = demorun::Slurp(dir_ / "Fbpf.T");
    // (The folder's name is UTF-8 on the file system; the literals of the sources are GBK.)
    const std::string crack = demorun::Slurp(dir_ / fs::path(u8"施工图") / "BEAMCRACK.t");

    // The demo again from its inputs, with the plan saved right after "09".
    for (const fs::path& p : Entries()) {
        if (inputs.count(p) == 0)
            fs::remove_all(p);
    }
    std::string script = demorun::Slurp(testpaths::SourceDir() / "examples/demo/demo.orva");
    const std::string copy = "command 09\n";
    ASSERT_NE(script.find(copy), std::string::npos);
    script.insert(script.find(copy) + copy.size(), "save current\n");
    ASSERT_EQ(Run(script), 0) << demorun::Slurp(dir_ / "err");
    const std::string copied = demorun::Slurp(dir_ / "Fbpf.T");
    // The widths copied in stand over none of the plan's texts: column names, annotations, and
    // the name of the ring beam QL3, which lies on axis D's foundation beam and is named at the
    // middle of its run, where that beam's mid-span width stands too.
    EXPECT_EQ(textclashes::TextsOverTexts(dir_ / "Fbpf.T"), std::vector<std::string>{});

    // The crack-width layer 9: its lines and texts, after the plan's own entities, which had
    // none on it.
    // The crack drawing's title and lines' names stand on the title and axis-label layers,
    // which the copy leaves out.
    constexpr int kWidthLayer = 9;
    std::vector<std::string> widths;
    for (const std::string& w : LinesOf(crack, "e")) {
        if (LayerOf(w) == kWidthLayer)
            widths.push_back(w);
        else
            ASSERT_TRUE(LayerOf(w) == 100 || LayerOf(w) == 532) << w;
    }
    ASSERT_FALSE(widths.empty());
    std::vector<std::string> expected = LinesOf(saved, "e");
    for (const std::string& e : expected)
        ASSERT_NE(LayerOf(e), kWidthLayer) << e;
    expected.insert(expected.end(), widths.begin(), widths.end());
    EXPECT_EQ(LinesOf(copied, "e"), expected);
    const auto texts = std::count_if(widths.begin(), widths.end(),
                                     [](const std::string& w) { return w.rfind("e 9 ", 0) == 0; });
    EXPECT_EQ(dxf, "AUDIT 0\nWIDTHS " + std::to_string(texts) + " " +
                       std::to_string(widths.size() - static_cast<std::size_t>(texts)) + "\n");

    // The plan's layers and the crack-width layer with its name and pen; nothing else changed.
    std::vector<std::string> layers = LinesOf(saved, "layer");
    std::vector<std::string> widthLayer = LinesOf(crack, "layer");
    std::erase_if(widthLayer, [](const std::string& l) { return l.rfind("layer 9 ", 0) != 0; });
    ASSERT_EQ(widthLayer.size(), 1U);
    layers.push_back(widthLayer.front());
    std::vector<std::string> copiedLayers = LinesOf(copied, "layer");
    std::sort(layers.begin(), layers.end());
    std::sort(copiedLayers.begin(), copiedLayers.end());
    EXPECT_EQ(copiedLayers, layers);
    for (const char* word : {"SORVEL-DRAWING", "sheet", "info", "ucs", "linetype", "colour"})
        EXPECT_EQ(LinesOf(copied, word), LinesOf(saved, word)) << word;
}

} // namespace
