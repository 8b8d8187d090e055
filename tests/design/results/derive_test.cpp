// Results derived from the demo model read back by the design: elements, nodes, beam groups and
// sections where the design looks for them, and the internal forces and areas of the deriving
// formulas; invalid models are refused with the field named.
#include "design/results/readresults.h"
#include "design/results/records.h"

#include "derivefixture.h"
#include "results/efdata.h"
#include "resultsfixture.h"
#include "storereset.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

using design::At;
using nlohmann::json;

json DemoModel() {
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    return json::parse(in);
}

class DeriveTest : public ResultStoreTest {
protected:
    // Block e of A_5 (11 rows x 3 columns) and the AG table, read as the design driver does.
    void ReadElementValues(int e, float (&a5)[3][11], std::vector<float>& ag) {
        char signature[20];
        std::memset(signature, ' ', sizeof signature);
        std::copy_n("EFDA1.EF", 8, signature);
        const int mode = 0, one = 1, whole = 0, lead11 = 11, lead3501 = 3501;
        WRITE_EFDAT(mode, "OPEN ", 5, signature, one);
        ASSERT_EQ(EFDataIndex.isOpen, 1);
        READ_EFDAT(e, "A_5", 3, &a5[0][0], lead11);
        ag.assign(std::size_t{22} * 3501, 0.0F);
        READ_EFDAT(whole, "AG", 2, ag.data(), lead3501);
        WRITE_EFDAT(whole, "CLOSE ", 6, nullptr, one);
    }

    TempFolder folder_{TempFolder::Cwd::ENTER};
    const std::filesystem::path dir_ = folder_.Path();
};

// AG(e, c) of a table read with lead 3501.
float AgAt(const std::vector<float>& ag, int e, int c) {
    return ag[static_cast<std::size_t>(e - 1) + static_cast<std::size_t>(c - 1) * 3501];
}

TEST_F(DeriveTest, DemoResultsReadBackIntoTheDesignRecords) {
    fixtures::WriteResults(fixtures::DeriveResults(DemoModel(), {}), ".");
    ASSERT_EQ(RD_EFDATA(), 0);
    EXPECT_EQ(CFBCTRL.NB_, 26);
    EXPECT_EQ(CFBCTRL.NJJ_, 18); // every plan node of the demo carries a beam
    EXPECT_EQ(CFBCTRL.KBM_, 2);
    EXPECT_EQ(CFBCTRL.M2_, 0);
    // The bar classes whose strengths the areas are derived with (fy 360, fyv 210, fy 300).
    EXPECT_EQ(CFBCTRL.IG0_, 3);
    EXPECT_EQ(CFBCTRL.IG1_, 1);
    EXPECT_EQ(CFBCTRL.IG2_, 2);
    // The stirrups' strength in the analysis's units, kN/m².
    EXPECT_FLOAT_EQ(CFBCTRL.RG1_, 210000.0F);

    // Analysis node n is plan node n here; whole millimetres in the integer table.
    struct NodeCase {
        int node, x, y;
    };
    for (const NodeCase& c : {NodeCase{1, 0, 0}, NodeCase{3, 13200, 0}, NodeCase{16, 19200, 19800},
                              NodeCase{17, 21000, 0}, NodeCase{18, 0, -1800}}) {
        EXPECT_EQ(At(CFBSPAN.JXY, c.node, 1), c.x) << "node " << c.node;
        EXPECT_EQ(At(CFBSPAN.JXY, c.node, 2), c.y) << "node " << c.node;
    }

    // Beam groups, axis line by axis line along the line: A (4 elements, ending in the
    // cantilever to node 17), B, C, D (3 each), 1 (4, starting with the cantilever from node 18),
    // 2, 3, 4 (3 each).
    ASSERT_EQ(CFBSPAN.IZH_, 8);
    const int groups[8][3] = {{1, 4, 4},   {5, 7, 3},   {8, 10, 3},  {11, 13, 3},
                              {14, 17, 4}, {18, 20, 3}, {21, 23, 3}, {24, 26, 3}};
    for (int g = 1; g <= 8; ++g) {
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(At(CFBSPAN.IGROP, g, c), groups[g - 1][c - 1]) << "group " << g;
        EXPECT_EQ(At(CFBSPAN.IGROP, g, 4), 3) << "group " << g << ": the length of its name JLg";
        EXPECT_EQ(At(CFBSPAN.IGROP, g, 5), g);
    }
    EXPECT_EQ(std::string(CFBSPAN.ZFSU[4], 8), "JL5     ");

    // Elements: direction in tenths of a degree, nodes, section, axis line, place along the
    // line; lengths in mm. The cantilevers (4 free at its end, 14 free at its start) carry their
    // section negated, as the analysis marks them.
    struct ElementCase {
        int e, direction, ni, nj, section, axis, place;
        float length;
    };
    for (const ElementCase& c :
         {ElementCase{1, 0, 1, 2, 1, 1, 1, 6000.0F}, ElementCase{2, 0, 2, 3, 1, 1, 2, 7200.0F},
          ElementCase{4, 0, 4, 17, -1, 1, 4, 1800.0F},
          ElementCase{14, 900, 18, 1, -1, 5, 1, 1800.0F},
          ElementCase{19, 900, 6, 10, 2, 6, 2, 6600.0F}}) {
        EXPECT_EQ(At(CFBSPAN.IBEM1, c.e, 1), c.direction) << "element " << c.e;
        EXPECT_EQ(At(CFBSPAN.IBEM1, c.e, 2), c.ni) << "element " << c.e;
        EXPECT_EQ(At(CFBSPAN.IBEM1, c.e, 3), c.nj) << "element " << c.e;
        EXPECT_EQ(At(CFBSPAN.IBEM1, c.e, 4), c.section) << "element " << c.e;
        EXPECT_EQ(At(CFBSPAN.IBEM1, c.e, 5), c.axis) << "element " << c.e;
        EXPECT_EQ(At(CFBSPAN.IBEM1, c.e, 6), c.place) << "element " << c.e;
        EXPECT_EQ(At(CFBSPAN.GL, c.e), c.length) << "element " << c.e;
    }
    // Elements at a node; the column under it.
    EXPECT_EQ(At(CFBDESIGN.JBEM, 1, 1), 1);
    EXPECT_EQ(At(CFBDESIGN.JBEM, 1, 2), 14);
    EXPECT_EQ(At(CFBDESIGN.JBEM, 1, 3), 15);
    EXPECT_EQ(At(CFBDESIGN.JBEM, 1, 4), 0);
    EXPECT_EQ(At(CFBDESIGN.LZ, 6, 1), 2);
    EXPECT_EQ(At(CFBDESIGN.LZ, 17, 1), 0);
    // The column offset from its node: the demo's column at node 11 stands 100 mm off in x.
    const int offsets[][3] = {{11, 100, 0}, {6, 0, 0}, {1, 0, 0}};
    for (const auto& o : offsets) {
        EXPECT_EQ(At(CFBDESIGN.LZ, o[0], 2), o[1]) << "node " << o[0];
        EXPECT_EQ(At(CFBDESIGN.LZ, o[0], 3), o[2]) << "node " << o[0];
    }
    EXPECT_EQ(At(CFBDESIGN.NZ, 2, 7), 600);
    // Section 1: b 500, web 1200 - (300 + 200) / 2, bottom width 1800, in whole mm.
    EXPECT_EQ(At(CFBSPAN.BEE, 1, 1), 500.0F);
    EXPECT_EQ(At(CFBSPAN.BEE, 1, 2), 950.0F);
    EXPECT_EQ(At(CFBSPAN.BEE, 1, 3), 1800.0F);
}

TEST_F(DeriveTest, MomentsShearsAndAreasFollowTheStatedFormulas) {
    fixtures::WriteResults(fixtures::DeriveResults(DemoModel(), {}), ".");
    // Axis A, section 1: q = 150 kPa x 1.8 m = 270 kN/m. Element 2 (6.0 m | 7.2 m | 6.0 m):
    // both supports interior, M = (270 x 6.0^2 / 12 + 270 x 7.2^2 / 12) / 2 = 988.2 kN.m;
    // mid-span 988.2 - 270 x 7.2^2 / 8 = -761.4; shears 270 x 7.2 / 2 = 972 at both ends, each
    // the force its support gives the element.
    float a5[3][11] = {};
    std::vector<float> ag;
    ReadElementValues(2, a5, ag);
    for (int col = 0; col < 3; ++col) {
        EXPECT_NEAR(a5[col][0], 972.0F, 0.01F);
        EXPECT_NEAR(a5[col][1], 972.0F, 0.01F);
        EXPECT_NEAR(a5[col][2], 988.2F, 0.01F);
        EXPECT_NEAR(a5[col][6], -761.4F, 0.01F);
        EXPECT_NEAR(a5[col][10], 988.2F, 0.01F);
    }
    // A = M / (0.9 h0 fy): 988.2e6 / (0.9 x 1160 x 360) mm2 = 26.29 cm2; two layers h0 = 1135.
    EXPECT_NEAR(AgAt(ag, 2, 3), 26.29F, 0.006F);
    EXPECT_NEAR(AgAt(ag, 2, 7), -20.26F, 0.006F);
    EXPECT_NEAR(AgAt(ag, 2, 14), 26.87F, 0.006F);
    // Stirrups of the declared class IG1_ 1, fyv 210: V = 0.7 ft b h0 + 1.25 fyv Asv / s h0,
    // (972e3 - 0.7 x 1.43 x 500 x 1160) x 200 / (1.25 x 210 x 1160) = 391420 x 200 / 304500
    // = 257.1 mm2 = 2.57 cm2.
    EXPECT_NEAR(AgAt(ag, 2, 1), 2.57F, 0.006F);

    // Element 3 ends at node 4, the root of the 1.8 m cantilever to node 17:
    // M = 270 x 1.8^2 / 2 = 437.4 at node 4, on both sides; the cantilever's tip carries 0.
    ReadElementValues(3, a5, ag);
    EXPECT_NEAR(a5[0][10], 437.4F, 0.01F);
    ReadElementValues(4, a5, ag);
    EXPECT_NEAR(a5[0][2], 437.4F, 0.01F);
    EXPECT_NEAR(a5[0][10], 0.0F, 0.01F);
    EXPECT_NEAR(a5[0][0], 486.0F, 0.01F); // q a
    EXPECT_NEAR(a5[0][1], 0.0F, 0.01F);
    // The end support at node 1 of the first span: q l^2 / 24 = 270 x 36 / 24 = 405.
    ReadElementValues(1, a5, ag);
    EXPECT_NEAR(a5[0][2], 405.0F, 0.01F);
    // Stirrups where the concrete carries the shear: the least ratio, 0.24 x 1.43 / 210 x 500 x
    // 200 mm2 = 163.4 mm2 = 1.63 cm2.
    EXPECT_NEAR(AgAt(ag, 4, 2), 1.63F, 0.006F);
}

TEST_F(DeriveTest, FlangeAreaFromTheFlangeCantilever) {
    // A = p c^2 / 2 / (0.9 h0 fy), fy 300, h0 = flange1 - 40, p 150 kPa unless said.
    struct Case {
        const char* what;
        int width, flange1; // of section 1 (b 500)
        double pressure;
        float area; // cm2 per metre
    };
    const Case cases[] = {
        // c 0.65 m: M = 150 x 0.65^2 / 2 = 31.69 kN.m/m, / (0.9 x 260 x 300) = 451.4 mm2.
        {"demo JL1", 1800, 300, 150, 4.51F},
        // Twice the reaction, twice the area: 902.8 mm2.
        {"300 kPa", 1800, 300, 300, 9.03F},
        // c 0.25 m, h0 160: 4.6875e6 / 43200 = 108.5 mm2.
        {"short flange", 1000, 200, 150, 1.09F},
        {"no flange", 500, 300, 150, 0.0F},
        {"flange no thicker than the cover", 1800, 40, 150, 0.0F},
    };
    for (const Case& c : cases) {
        SetUp();
        json model = DemoModel();
        model["fbeamSections"][0]["bottomWidth"] = c.width;
        model["fbeamSections"][0]["flange1"] = c.flange1;
        fixtures::DeriveOptions options;
        options.pressure = c.pressure;
        fixtures::WriteResults(fixtures::DeriveResults(model, options), ".");
        float a5[3][11] = {};
        std::vector<float> ag;
        ReadElementValues(2, a5, ag);
        EXPECT_NEAR(AgAt(ag, 2, 12), c.area, 0.006F) << c.what;
        // JL2 (b 400, bottom width 1500, flange 250): c 0.55 m, M 22.69 kN.m/m, h0 210:
        // 400.1 mm2 at 150 kPa.
        EXPECT_NEAR(AgAt(ag, 5, 12), 4.0F * static_cast<float>(c.pressure / 150.0), 0.006F)
            << c.what;
        EXPECT_EQ(AgAt(ag, 2, 13), 0.0F) << c.what;
    }
}

TEST_F(DeriveTest, BeamTableHoldsOneSegmentPerElementInElementOrder) {
    fixtures::DeriveOptions options;
    options.beamTable = true;
    fixtures::WriteResults(fixtures::DeriveResults(DemoModel(), options), ".");
    std::ifstream in("BEAMEF.ZJ", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 27U * 88U);
    std::int32_t count = 0;
    std::memcpy(&count, bytes.data(), 4);
    EXPECT_EQ(count, 26);
    float f[12];
    std::memcpy(f, bytes.data() + std::ptrdiff_t{2} * 88 + 4, sizeof f); // element 2
    EXPECT_EQ(f[0], 6000.0F);
    EXPECT_EQ(f[2], 13200.0F);
    EXPECT_NEAR(f[4], 26.29F, 0.006F); // F5: the support area
    EXPECT_NEAR(f[5], 20.26F, 0.006F); // F6: minus the mid-span area
    EXPECT_NEAR(f[6], 26.87F, 0.006F); // F7
    EXPECT_NEAR(f[8], 972.0F, 0.01F);  // F9 = Vi
    EXPECT_NEAR(f[10], 972.0F, 0.01F); // F11 = Vj
    EXPECT_NEAR(f[9], 2.57F, 0.006F);  // F10
}

TEST(DeriveErrors, InvalidModelsAreRefusedNamingTheField) {
    struct Case {
        const char* what;
        json model;
        const char* field;
    };
    const json nodes = {{0, 0}, {6000, 0}};
    const json section = {{{"b", 500}, {"h", 1000}, {"bottomWidth", 1500}}};
    const json axes = {{{"name", "A"}, {"nodes", {1, 2}}}};
    // One beam on axis A, with the list `key` as given.
    const auto oneBeam = [&](const char* key, const json& list) {
        json model = {{"nodes", nodes},
                      {"axes", axes},
                      {"fbeamSections", section},
                      {"fbeams", {{{"section", 1}, {"i", 1}, {"j", 2}, {"axis", 1}}}}};
        model[key] = list;
        return model;
    };
    const Case cases[] = {
        {"no beams", {{"nodes", nodes}, {"fbeamSections", section}}, "fbeams:"},
        {"missing node",
         {{"nodes", nodes},
          {"axes", axes},
          {"fbeamSections", section},
          {"fbeams", {{{"section", 1}, {"i", 1}, {"j", 3}, {"axis", 1}}}}},
         "fbeams[0].j:"},
        {"missing section",
         {{"nodes", nodes},
          {"axes", axes},
          {"fbeams", {{{"section", 1}, {"i", 1}, {"j", 2}, {"axis", 1}}}}},
         "fbeams[0].section:"},
        {"zero length",
         {{"nodes", {{0, 0}, {0, 0.5}}},
          {"axes", axes},
          {"fbeamSections", section},
          {"fbeams", {{{"section", 1}, {"i", 1}, {"j", 2}, {"axis", 1}}}}},
         "fbeams[0]:"},
        {"section without height",
         {{"nodes", nodes},
          {"axes", axes},
          {"fbeamSections", {{{"b", 500}}}},
          {"fbeams", {{{"section", 1}, {"i", 1}, {"j", 2}, {"axis", 1}}}}},
         "fbeamSections[0]:"},
        {"nodes in metres",
         {{"nodes", {{0, 0}, {6.0, 0}}},
          {"axes", axes},
          {"fbeamSections", section},
          {"fbeams", {{{"section", 1}, {"i", 1}, {"j", 2}, {"axis", 1}}}}},
         "fbeams: the longest foundation beam is 6 mm long: node coordinates are in mm"},
        {"an elevation in millimetres",
         {{"nodes", nodes},
          {"axes", axes},
          {"fbeamSections", {{{"b", 500}, {"h", 1000}, {"bottom", -2000}}}},
          {"fbeams", {{{"section", 1}, {"i", 1}, {"j", 2}, {"axis", 1}}}}},
         "fbeamSections[0].bottom: -2000 m"},
        // What orva-fixture model refuses, the derived results refuse with its words.
        {"a tie beam's elevation in millimetres",
         oneBeam("tieSections", {{{"b", 300}, {"h", 600}, {"elevation", -1300}}}),
         "tieSections[0].elevation: -1300 m"},
        {"a strip footing's bottom in millimetres",
         oneBeam("stripSections", {{{"kind", 1}, {"b", 1000}, {"bottom", -3000}}}),
         "stripSections[0].bottom: -3000 m"},
        {"a width of half a millimetre", oneBeam("fbeamSections", {{{"b", 0.5}, {"h", 1000}}}),
         "fbeamSections[0].b:"},
        {"not an object", json::array(), "model:"},
    };
    for (const Case& c : cases) {
        try {
            fixtures::DeriveResults(c.model, {});
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const fixtures::DescriptionError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.field, 0), 0U) << c.what << ": " << e.what();
        }
    }
    fixtures::DeriveOptions negative;
    negative.pressure = -10;
    EXPECT_THROW(fixtures::DeriveResults(DemoModel(), negative), fixtures::DescriptionError);
}

TEST(DeriveModel, AxisLinesAfterTheLastBeamsLineAreNotAnalysed) {
    // Lines A and C carry the beams; B between them stays, D and E after the last are walls'.
    json axes = json::array();
    for (const char* name : {"A", "B", "C", "D", "E"})
        axes.push_back({{"name", name}, {"nodes", {1, 2}}});
    json model = {{"nodes", {{0, 0}, {6000, 0}}},
                  {"axes", axes},
                  {"fbeamSections", {{{"b", 500}, {"h", 1000}, {"bottomWidth", 1500}}}},
                  {"fbeams",
                   {{{"section", 1}, {"i", 1}, {"j", 2}, {"axis", 1}},
                    {{"section", 1}, {"i", 1}, {"j", 2}, {"axis", 3}}}}};
    json d = fixtures::DeriveResults(model, {});
    EXPECT_EQ(d["scalars"]["NZX_"], 3);
    EXPECT_EQ(d["arrays"]["X123"].size(), 3U);
    // Without beams on any line the analysis lists them all.
    model["fbeams"][0]["axis"] = 0;
    model["fbeams"][1]["axis"] = 0;
    d = fixtures::DeriveResults(model, {});
    EXPECT_EQ(d["scalars"]["NZX_"], 5);
}

TEST(DeriveModel, LoneBeamWithoutSupportsIsASimpleSpan) {
    // No column and no other beam: both ends free, taken as a simple span of 6 m under
    // q = 100 x 1.5: M = 0 at the ends and -150 x 36 / 8 = -675 at mid-span.
    const json model = {{"nodes", {{0, 0}, {6000, 0}}},
                        {"axes", {{{"name", "A"}, {"nodes", {1, 2}}}}},
                        {"fbeamSections", {{{"b", 500}, {"h", 1000}, {"bottomWidth", 1500}}}},
                        {"fbeams", {{{"section", 1}, {"i", 2}, {"j", 1}, {"axis", 1}}}}};
    fixtures::DeriveOptions options;
    options.pressure = 100;
    const json d = fixtures::DeriveResults(model, options);
    const json& block = d["arrays"]["A_5"]["blocks"][0];
    EXPECT_DOUBLE_EQ(block[2][0].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(block[6][0].get<double>(), -675.0);
    EXPECT_DOUBLE_EQ(block[0][0].get<double>(), 450.0);
    EXPECT_DOUBLE_EQ(block[1][0].get<double>(), 450.0);
    // Turned to run along its axis line: from node 1 to node 2.
    EXPECT_EQ(d["arrays"]["IBEM1"]["rows"][0][1], 1);
    EXPECT_EQ(d["arrays"]["IBEM1"]["rows"][0][2], 2);
}

TEST_F(DeriveTest, DemoDescriptionsWriteBothKindsThroughTheCommandLine) {
    const auto tool = testpaths::BinDir() / "orva-fixture";
    const auto demo = testpaths::SourceDir() / "examples/demo";
    struct Case {
        const char* description;
        bool beamTable;
    };
    for (const Case& c : {Case{"results.json", false}, Case{"results-beamtable.json", true}}) {
        const auto out = dir_ / c.description;
        const std::string command = "\"" + tool.string() + "\" results \"" +
                                    (demo / c.description).string() + "\" \"" + out.string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_TRUE(std::filesystem::exists(out / "EF_DATA.ef")) << c.description;
        EXPECT_EQ(std::filesystem::exists(out / "BEAMEF.ZJ"), c.beamTable) << c.description;
    }
    // The deriving command line form; a pressure that is not a number is refused.
    const std::string derive = "\"" + tool.string() + "\" results --derive \"" +
                               (demo / "foundation.json").string() + "\" --pressure 120 \"" +
                               (dir_ / "cli").string() + "\"";
    EXPECT_EQ(std::system(derive.c_str()), 0) << derive;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "cli" / "EF_DATA.ef"));
    const std::string bad = "\"" + tool.string() + "\" results --derive \"" +
                            (demo / "foundation.json").string() + "\" --pressure x \"" +
                            (dir_ / "bad").string() + "\" 2>/dev/null";
    const int status = std::system(bad.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

} // namespace
