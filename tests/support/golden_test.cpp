// The golden-file harness: normalising, the line diff, and the files a mismatch leaves.
#include "golden.h"

#include "entitydump.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads in binary so that the comparisons see the exact bytes. A file that cannot be opened gives
// "", so the tests ask fs::exists where presence matters.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct NormaliseCase {
    const char* text;
    int decimals;
    const char* expected;
};

class GoldenFiles : public ::testing::Test {
protected:
    // An UPDATE_GOLDENS=1 set for the whole run would make the expected mismatches succeed, so
    // each test starts without it.
    void SetUp() override { ::unsetenv("UPDATE_GOLDENS"); }
    void TearDown() override { ::unsetenv("UPDATE_GOLDENS"); }
    TempFolder folder_;
    // Initialised from folder_, so it must stay declared after it.
    const fs::path dir_ = folder_.Path();
};

} // namespace

TEST(GoldenNormalise, RoundsRealsAndDropsVersionLines) {
    const NormaliseCase cases[] = {
        {"x 1.23456 y\n", 3, "x 1.235 y\n"},
        {"1.0004999", 3, "1.000\n"},                             // a line break is added at the end
        {"-0.0004 -0.0006", 3, "0.000 -0.001\n"},                // no negative zero
        {"12 -7 100", 3, "12 -7 100\n"},                         // integers stay as they are
        {"1e3 2.5E-1", 2, "1000.00 0.25\n"},                     // exponents are reals
        {"JL12 a1.5 v1.2.3 12ab", 1, "JL12 a1.5 v1.2.3 12ab\n"}, // parts of words are not numbers
        {"(3.14159,-2.71828)", 2, "(3.14,-2.72)\n"},
        {"a  \t\r\nb\r\n", 3, "a\nb\n"}, // trailing blanks and carriage returns go
    };
    for (const NormaliseCase& c : cases)
        EXPECT_EQ(golden::Normalise(c.text, c.decimals), c.expected) << c.text;
    EXPECT_EQ(golden::Normalise("SORVEL-DRAWING 1\nline 0.5\nversion 2.1\n", 1,
                                {"SORVEL-DRAWING", "version"}),
              "line 0.5\n");
}

TEST(GoldenNormalise, RealRoundsToTheGivenPlaces) {
    EXPECT_EQ(golden::Real(2.5, 0), "2"); // to the even neighbour, as the exact value lies
    // 0.125 is exact in binary, midway between 0.12 and 0.13, and goes to the even last digit.
    EXPECT_EQ(golden::Real(0.125, 2), "0.12");
    EXPECT_EQ(golden::Real(-1.0 / 3.0, 4), "-0.3333");
    EXPECT_EQ(golden::Real(-1e-9, 2), "0.00");
}

TEST(GoldenDiff, NamesTheLinesThatDifferOnBothSides) {
    EXPECT_EQ(golden::LineDiff("a\nb\nc\n", "a\nb\nc\n"), "");
    EXPECT_EQ(golden::LineDiff("a\nb\nc\nd\n", "a\nx\nc\nd\ne\n"), "-2: b\n+2: x\n+5: e\n");
    EXPECT_EQ(golden::LineDiff("a\nb\n", "b\n"), "-1: a\n");
}

TEST_F(GoldenFiles, MismatchLeavesTheDumpAndTheDiffBesideTheGolden) {
    // The variable may share the namespace's name: a name before :: is looked up only among
    // namespaces and types.
    const fs::path golden = dir_ / "plan.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // MatchesGolden reads it.
    std::ofstream(golden) << "line 1\nline 2\n";

    const ::testing::AssertionResult r = golden::MatchesGolden("line 1\nline 3\n", golden);
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("-2: line 2\n+2: line 3"), std::string::npos)
        << r.message();
    EXPECT_EQ(Slurp(dir_ / "plan.txt.out"), "line 1\nline 3\n");
    EXPECT_EQ(Slurp(dir_ / "plan.txt.diff"), "-2: line 2\n+2: line 3\n");
    EXPECT_EQ(Slurp(golden), "line 1\nline 2\n") << "a mismatch never changes the golden";

    // A match clears what the mismatch left.
    EXPECT_TRUE(golden::MatchesGolden("line 1\nline 2\n", golden));
    EXPECT_FALSE(fs::exists(dir_ / "plan.txt.out"));
    EXPECT_FALSE(fs::exists(dir_ / "plan.txt.diff"));
}

TEST_F(GoldenFiles, MissingGoldenFailsUnlessUpdatesAreAccepted) {
    // The folder "new" does not exist yet, so accepting the dump has to create it too.
    const fs::path golden = dir_ / "new" / "sheet.txt";
    EXPECT_FALSE(golden::MatchesGolden("text\n", golden));
    EXPECT_FALSE(fs::exists(golden));

    ::setenv("UPDATE_GOLDENS", "1", 1);
    EXPECT_TRUE(golden::MatchesGolden("text\n", golden));
    EXPECT_EQ(Slurp(golden), "text\n");
    EXPECT_TRUE(golden::MatchesGolden("changed\n", golden));
    EXPECT_EQ(Slurp(golden), "changed\n");

    // Any other value compares.
    ::setenv("UPDATE_GOLDENS", "0", 1);
    // The golden holds "changed" by now, so "text" is a real mismatch and would pass only if "0"
    // counted as accepting.
    EXPECT_FALSE(golden::MatchesGolden("text\n", golden));
}

TEST(GoldenEntityDump, OneLinePerLiveEntityWithoutXorGraphics) {
    cadhost::CDrawing drawing;
    drawing.Layer(3).name = "基础"; // GBK bytes, dumped in UTF-8
    cadhost::EntityAttr pen;
    pen.layer = 3;
    pen.colour = 2;
    const std::uint32_t attr = drawing.InternAttr(pen);
    auto line = drawing.AddEntity(cadhost::EntityKind::LINE, attr, 4);
    // Covers the rounding to two places: -0.001 loses its sign, 1000.125 is an exact tie and goes
    // to the even 1000.12, and two thirds gives 0.67.
    const float ends[] = {0.0F, -0.001F, 1000.125F, 2.0F / 3.0F};
    std::copy(std::begin(ends), std::end(ends), line.values);
    auto text = drawing.AddEntity(cadhost::EntityKind::TEXT, attr, 1, 2, 1);
    text.values[0] = 5.0F;
    drawing.SetText(text.index, "JL1", 3);
    // Drawn with the same pen as the line and the text, so only the erasure can keep it out of the
    // dump.
    auto erased = drawing.AddEntity(cadhost::EntityKind::CIRCLE, attr, 0);
    drawing.Erase(erased.index);
    // Changes only the local pen; the line and the text keep the attributes interned before, and
    // still appear in the dump.
    pen.xorDrawn = 1;
    // Not erased, so only xorDrawn can keep this circle out.
    drawing.AddEntity(cadhost::EntityKind::CIRCLE, drawing.InternAttr(pen), 0);

    // The layer name is spelled as UTF-8 byte escapes, so the expected bytes do not depend on this
    // source's encoding.
    EXPECT_EQ(golden::DumpEntities(drawing),
              "line [\xE5\x9F\xBA\xE7\xA1\x80] pen 1 1 2 0 i 0 0 : 0.00 0.00 1000.12 0.67\n"
              "text [\xE5\x9F\xBA\xE7\xA1\x80] pen 1 1 2 0 i 2 1 : 5.00 \"JL1\"\n");
}
