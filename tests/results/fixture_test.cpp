// The result-file writer of orva-fixture: what it writes reads back through the store, the beam
// table has its 88-byte records, and an invalid description names its field.
#include "resultsfixture.h"
#include "storetest.h"
#include "testpaths.h"

#include <cstdlib>
#include <fstream>

namespace {

using nlohmann::json;

// Adds to the store fixture a way to compare the error text of a faulty description.
class FixtureTest : public StoreTest {
protected:
    // Writes the description into the current folder; the message of an invalid one.
    std::string Invalid(const char* text) {
        // Only a description error is turned into text; malformed JSON throws another type, which
        // passes through and fails the test.
        try {
            fixtures::WriteResults(json::parse(text), ".");
        } catch (const fixtures::DescriptionError& e) {
            return e.what();
        }
        // An empty result means that the description was accepted, so it can never match an
        // expected message.
        return "";
    }
};

// UTF-8, as description files are (the test's own literals are GBK).
const char8_t* const kDescriptionUtf8 = u8R"({
    "scalars": {"NJJ_": 2, "NP_": 0, "NB_": 1, "NHZS_": 3, "FDBG_": 1.2, "IZH_": 1,
                "NBL_": 1},
    "arrays": {
        "JXY": [[0.0, 0.0], [6000.0, 0.0]],
        "IBEM1": [[0, 1, 2, 1, 1, 0]],
        "GL": {"type": "float", "values": [6]},
        "IBEM": [5, 6],
        "ZFSU": ["地梁1"],
        "A_5": [[[1, 2, 3], [1, 2, 3], [1, 2, 3], [1, 2, 3], [1, 2, 3], [1, 2, 3],
                 [1, 2, 3], [1, 2, 3], [1, 2, 3], [1, 2, 3], [1, 2, 3.5]]]
    },
    "beams": [{"x1": 0, "y1": 0, "x2": 6000, "y2": 0, "F5": 10, "F6": 4, "F12": 45}]
})";
// The parser takes plain char, while a u8 literal has char8_t elements; viewing the same bytes as
// char changes none of them.
const std::string kDescription(reinterpret_cast<const char*>(kDescriptionUtf8));

// The writer gets a folder of its own, and the test then moves into it because the store is opened
// by its name in the current folder.
TEST_F(FixtureTest, TheStoreItWritesReadsBackByName) {
    fixtures::WriteResults(json::parse(kDescription), "out");
    std::filesystem::current_path("out");
    OpenForReading();
    ASSERT_EQ(results::LastOpenOutcome(), results::OpenOutcome::OK);
    std::int32_t nb = 0;
    float fdbg = 0;
    Read(1, "NB_", &nb);
    Read(1, "FDBG_", &fdbg);
    // Areas are filled column by column: with 2 rows, element (r, c) is at (c - 1) * 2 + r - 1, so
    // (2, 1) is index 1.
    float jxy[4] = {};
    Read(0, "JXY", jxy, 2);
    std::int32_t ibem1[6] = {};
    Read(0, "IBEM1", ibem1, 1);
    float gl = 0;
    Read(0, "GL", &gl);
    std::int32_t ibem[2] = {};
    Read(0, "IBEM", ibem, -1);
    char zfsu[8];
    Read(0, "ZFSU", zfsu);
    // One block of A_5 is 11 rows by 3 columns, 33 values; (11, 3) is at 2 * 11 + 10 = 32.
    std::vector<float> a5(33);
    Read(1, "A_5", a5.data(), 11);
    Close();
    EXPECT_EQ(nb, 1);
    EXPECT_EQ(fdbg, 1.2f);
    EXPECT_EQ(jxy[1], 6000.0f); // (2, 1) of a 2 x 2 area
    EXPECT_EQ(ibem1[2], 2);
    // The description gives a whole 6, but its "type" asks for floats, so the stored bits read
    // back as 6.0f.
    EXPECT_EQ(gl, 6.0f);
    EXPECT_EQ(ibem[1], 6);
    // The name is 7 bytes in UTF-8 but 5 in GBK, so three blanks fill the 8-byte element; the
    // match proves that the writer converts the text.
    EXPECT_EQ(std::string(zfsu, 8), "地梁1   ");
    EXPECT_EQ(a5[32], 3.5f); // (11, 3)
    EXPECT_EQ(a5[0], 1.0f);  // a list with any fraction is written as floats
    EXPECT_TRUE(Prompts().empty());
}

// A record is 88 bytes, or 22 words of 4 bytes. One segment thus gives 44 words: the count record,
// then the segment's record from word 22.
TEST_F(FixtureTest, TheBeamTableHasACountRecordAndOneRecordPerSegment) {
    fixtures::WriteResults(json::parse(kDescription), ".");
    const auto rec = Records("BEAMEF.ZJ");
    ASSERT_EQ(rec.size(), 2u * 22);
    EXPECT_EQ(rec[0], 1);
    // Takes a byte offset within the segment's record: byte 12 is word 22 + 3 = 25. Copying the
    // bytes reads the integer word as a float without breaking the aliasing rules.
    auto f = [&](int byte) {
        float v;
        std::memcpy(&v, &rec[22 + byte / 4], 4);
        return v;
    };
    EXPECT_EQ(rec[22], 2);     // the segment's own record number
    EXPECT_EQ(f(12), 6000.0f); // x2
    EXPECT_EQ(f(20), 10.0f);   // F5
    EXPECT_EQ(f(24), 4.0f);    // F6
    EXPECT_EQ(f(48), 45.0f);   // F12
    // The last word of the record, at byte 84, stays zero.
    EXPECT_EQ(rec[22 + 21], 0);
}

// With no "beams" in the description there is no beam table at all, while the store is still
// complete enough to open. The version is the sixth word of the store.
TEST_F(FixtureTest, AnOldVersionAndTheEmptyDescriptionStillMakeAStore) {
    fixtures::WriteResults(json::parse(R"({"version": 200301})"), ".");
    EXPECT_EQ(Records()[5], 200301);
    EXPECT_FALSE(std::filesystem::exists("BEAMEF.ZJ"));
    OpenForReading();
    EXPECT_EQ(results::LastOpenOutcome(), results::OpenOutcome::OK);
    Close();
}

// Each case has one fault, and the message must match in full. List positions in the messages
// count from 0, as in "arrays.AG[0]", and sizes come from the scalars: NB_ = 2 makes GL 2 x 1, so
// one value is too few.
TEST_F(FixtureTest, AnInvalidDescriptionNamesTheOffendingField) {
    struct Case {
        const char* description;
        const char* message;
    };
    const Case cases[] = {
        {R"({"scalar": {}})", "scalar: not a field of the description (see --help)"},
        {R"({"scalars": {"NOPE_": 1}})", "scalars.NOPE_: not a scalar of the store"},
        {R"({"scalars": {"NB_": 2.5}})",
         "scalars.NB_: a whole number is expected (32-bit integer)"},
        {R"({"arrays": {"GL": [1]}})", "arrays.GL: its size needs scalars.NB_"},
        {R"({"scalars": {"NB_": 2}, "arrays": {"GL": [1]}})",
         "arrays.GL: 1 values given, 2 expected (2 x 1)"},
        {R"({"scalars": {"NB_": 1}, "arrays": {"AG": [[1, 2]]}})",
         "arrays.AG[0]: a row of 22 numbers is expected"},
        {R"({"arrays": {"NOPE": [1]}})", "arrays.NOPE: not an array of the store"},
        {R"({"scalars": {"NZX_": 1}, "arrays": {"X123": ["TOOLONG"]}})",
         "arrays.X123[0]: longer than 5 bytes"},
        {R"({"scalars": {"NJAN_": 1}, "arrays": {"JAN": [40000]}})",
         "arrays.JAN[0]: a 16-bit integer is expected"},
        {R"({"beams": [{"x1": 0, "y1": 0, "x2": 1}]})", "beams[0].y2: missing"},
        {R"({"beams": [{"x1": 0, "y1": 0, "x2": 1, "y2": 0, "F13": 1}]})",
         "beams[0].F13: not a field of a segment"},
        {R"({"signature": "EFDA1.EF-THAT-IS-TOO-LONG"})", "signature: longer than 20 characters"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Invalid(c.description), c.message) << c.description;
    // A count beyond the capacity is refused by the store itself.
    const std::string big = Invalid(R"({"scalars": {"NBO_": 31},
                                        "arrays": {"JBZ": {"type": "int", "values": []}}})");
    EXPECT_EQ(big, "arrays.JBZ: 0 values given, 62 expected (31 x 2)");
}

// The sample is found through the source folder because the test runs in another one. It guards
// the shipped file against drifting from what the writer accepts.
TEST_F(FixtureTest, TheSampleDescriptionMakesBothResultFiles) {
    std::ifstream in(testpaths::SourceDir() / "tools/fixtures/samples/two-spans.json");
    fixtures::WriteResults(json::parse(in), ".");
    EXPECT_EQ(Records("BEAMEF.ZJ")[0], 2);
    OpenForReading();
    float gl[2] = {};
    Read(0, "GL", gl);
    std::vector<float> a5(33);
    Read(2, "A_5", a5.data(), 11);
    Close();
    EXPECT_EQ(gl[1], 4.0f);
    // The first argument of Read chose block 2, so this also shows that the blocks do not
    // overwrite each other.
    EXPECT_FLOAT_EQ(a5[0], 84.0f); // block 2, (1, 1)
    EXPECT_TRUE(Prompts().empty());
}

// Runs the built program through the shell, since exit codes and printed messages cannot be seen
// by calling the writer directly.
TEST_F(FixtureTest, TheProgramExitsNonZeroForAnInvalidDescription) {
    const auto tool = testpaths::BinDir() / "orva-fixture";
    std::ofstream("bad.json") << R"({"scalars": {"NOPE_": 1}})";
    std::ofstream("good.json") << R"({"scalars": {"KBM_": 1}})";
    const auto run = [&](const std::string& args) {
        // Both output streams go to out.txt, so the test need not know which one carries the
        // message. Each run overwrites the file.
        return std::system((tool.string() + " " + args + " >out.txt 2>&1").c_str());
    };
    EXPECT_NE(run("results bad.json dir"), 0);
    // Must be read before the next run replaces it.
    std::ifstream out("out.txt");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("scalars.NOPE_"), std::string::npos) << text;
    // Leaving out the description and the folder is an error, whereas asking for help below counts
    // as success.
    EXPECT_NE(run("results"), 0);
    EXPECT_EQ(run("results good.json dir"), 0);
    EXPECT_TRUE(std::filesystem::exists("dir/EF_DATA.ef"));
    EXPECT_EQ(run("--help"), 0);
}

} // namespace
