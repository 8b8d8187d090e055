// Damaged and hostile drawing files: every entity kind with each of its reals made huge,
// negative, not a number or infinite, 3-D point counts that overflow, symbols that insert
// themselves or each other; each refused with its line named, or opened and exported finite
// and quickly. Also the causes of files that cannot be read or written.
#include "filesfixture.h"

#include "cadhost/drawingfile.h"
#include "cadhost/export.h"
#include "host/cfg.h"
#include "rt/strcat.h"

#include "timebound.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include <time.h>

using cadhost::CDrawing;

namespace {

constexpr double kSecond = testsupport::kCaseSeconds;

// One valid entity of a kind, as a drawing file line gives it, and which of its reals are
// angles and point counts (where a file may not give any value it likes).
struct KindSample {
    int kind;
    const char* name;
    int i0;
    std::vector<float> values;
    std::vector<std::size_t> angles;
    std::vector<std::size_t> counts;
    const char* text = "";
};

const std::vector<KindSample>& Samples() {
    static const std::vector<KindSample> samples = {
        {2, "line", 0, {0, 0, 100, 50}, {}, {}},
        {3, "polyline", 0, {0, 0, 10, 0, 10, 10}, {}, {}},
        {4, "polygon", 0, {0, 0, 10, 0, 10, 10}, {}, {}},
        {5, "rectangle", 0, {0, 0, 10, 10}, {}, {}},
        {6, "arc", 0, {0, 0, 10, 0, 90}, {3, 4}, {}},
        {7, "circle", 0, {0, 0, 10}, {}, {}},
        {8, "Chinese text", 2, {0, 0, 2.5F, 3.5F, 30}, {4}, {}, "AB"},
        {9, "text", 2, {0, 0, 2.5F, 3.5F, 30}, {4}, {}, "AB"},
        {10, "filled circle", 0, {0, 0, 5}, {}, {}},
        {11, "hatched rectangle", 0, {0, 0, 10, 10}, {}, {}},
        {12, "outline", 0, {0, 0, 0, 10, 0, 0, 10, 10, 0}, {}, {}},
        {14, "framed text", 0, {0, 0, 10, 5}, {}, {}},
        {17,
         "dimension",
         1000001001,
         {0, 0, 100, 0, 1.8F, 2.5F, 1, -10, 2, 2, 0, 2, 2, 0},
         {},
         {},
         "100"},
        {18, "arc dimension", 0, {0, 0, 10, 0, 90, 2, 2.5F}, {3, 4}, {}, "R10"},
        {19, "rebar mark", 1, {0, 0, 5, 1, 0}, {4}, {}, "1"},
        {21, "symbol", 5, {9999, 9999, 9999, 0, 0, 0, 1, 1, 1, 0, 0, 0}, {9, 10, 11}, {}},
        {22, "axis bubble", 0, {0, 0, 4}, {}, {}, "A"},
        {23, "axis label", 0, {0, 0, 10, 0, 2.5F}, {}, {}, "1"},
        {30, "cylinder", 0, {0, 0, 0, 5, 0, 360, 10, 5}, {4, 5}, {}},
        {31, "prism", 0, {3, 0, 0, 10, 0, 10, 10, 0, 5}, {}, {0}},
        {32, "face", 0, {0, 0, 0, 10, 0, 0, 10, 10, 0}, {}, {}},
        {33, "bars", 0, {0, 0, 0, 10, 0, 0}, {}, {}},
        {34, "slab", 0, {3, 0, 0, 10, 0, 10, 10, 0, 5}, {}, {0}},
        {35, "slab edge", 0, {2, 0, 0, 10, 0, 0, 2, 0, 5, 10, 5, 0}, {}, {0, 6}},
        {36, "slab hole", 0, {2, 0, 0, 10, 0, 0, 2, 0, 5, 10, 5, 0}, {}, {0, 6}},
    };
    return samples;
}

// A drawing file of one entity (on line 3) whose reals are given as words.
std::string OneEntityFile(const KindSample& s, const std::vector<std::string>& words) {
    std::ostringstream f;
    f << "SORVEL-DRAWING 1\nsheet 0 0 1 1\ne " << s.kind << " 1 1 1 7 0 0 0 0 " << s.i0 << " 0 "
      << words.size();
    for (const std::string& w : words)
        f << ' ' << w;
    f << " \"" << s.text << "\"\nend 1\n";
    return f.str();
}

std::vector<std::string> Words(const std::vector<float>& values) {
    std::vector<std::string> words;
    for (const float v : values) {
        std::ostringstream w;
        w << v;
        words.push_back(w.str());
    }
    return words;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The processor time of this process, so a busy machine does not make a bounded case look
// slow (<chrono> does not compile with the GBK execution character set).
double Now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

} // namespace

class HostileFilesTest : public FilesTest {
protected:
    // The file is opened as a drawing and exported from its file. Refused: the opening leaves
    // no drawing, the message names the file's line 3 and holds `why`, and no export is
    // written. Accepted: the DXF and the picture hold only finite numbers. Either way within a
    // second.
    void Expect(const std::string& bytes, bool refused, const std::string& why = "") {
        host_.ClearMessages();
        WriteBytes(Path("Fbpf.T"), bytes);
        std::filesystem::remove(Path("out.dxf"));
        std::filesystem::remove(Path("out.svg"));
        const double t0 = Now();
        const std::string name = Path("Fbpf.T");
        cfgOpenDrawing(7, name.c_str(), static_cast<int>(name.size()),
                       static_cast<int>(name.size()));
        std::string dxfError, svgError;
        const bool dxf = cadhost::ExportDrawingFile(name, Path("out.dxf"), dxfError);
        const bool svg = cadhost::ExportDrawingFile(name, Path("out.svg"), svgError);
        EXPECT_LT(Now() - t0, kSecond);
        if (refused) {
            EXPECT_EQ(host_.FindDrawing(7), nullptr);
            ASSERT_FALSE(host_.Messages().empty());
            const std::string& m = host_.Messages().back().text;
            EXPECT_NE(m.find(": line 3: "), std::string::npos) << m;
            EXPECT_NE(m.find(why), std::string::npos) << m;
            EXPECT_FALSE(dxf);
            EXPECT_FALSE(svg);
            EXPECT_EQ(dxfError, m);
            EXPECT_FALSE(std::filesystem::exists(Path("out.dxf")));
            // Nothing is saved over the refused file.
            cfgSaveDrawing();
            EXPECT_EQ(Slurp(name), bytes);
            return;
        }
        EXPECT_NE(host_.FindDrawing(7), nullptr);
        ASSERT_TRUE(dxf) << dxfError;
        // A page is the paper: a drawing that huge coordinates make larger than it is refused.
        ASSERT_TRUE(svg || svgError.find("is larger than the paper A1") != std::string::npos)
            << svgError;
        EXPECT_EQ(std::filesystem::exists(Path("out.svg")), svg);
        for (const char* out : {"out.dxf", "out.svg"}) {
            if (!std::filesystem::exists(Path(out)))
                continue;
            const std::string text = Slurp(Path(out));
            for (const char* word : {"nan", "inf", "NaN", "Inf"})
                EXPECT_EQ(text.find(word), std::string::npos) << out << " holds " << word;
        }
        cfgCloseDrawing(7);
    }
};

TEST_F(HostileFilesTest, EverySampleKindOpensAndExports) {
    for (const KindSample& s : Samples()) {
        SCOPED_TRACE(s.name);
        Expect(OneEntityFile(s, Words(s.values)), false);
    }
}

TEST_F(HostileFilesTest, NonFiniteRealsAreRefusedWhereverTheyStand) {
    for (const KindSample& s : Samples()) {
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            for (const char* bad : {"nan", "-inf", "infinity"}) {
                SCOPED_TRACE(::testing::Message() << s.name << ", value " << k + 1 << " " << bad);
                std::vector<std::string> words = Words(s.values);
                words[k] = bad;
                Expect(OneEntityFile(s, words), true, "is not a finite number");
            }
            // Beyond the range of a real of the file.
            SCOPED_TRACE(::testing::Message() << s.name << ", value " << k + 1 << " 1e39");
            std::vector<std::string> words = Words(s.values);
            words[k] = "1e39";
            Expect(OneEntityFile(s, words), true, "is not a number");
        }
    }
}

TEST_F(HostileFilesTest, HugeAndNegativeRealsAreRefusedAsAnglesOrCountsAndDrawnFiniteElsewhere) {
    const float values[] = {3.4e38F, -3.4e38F, 1e12F, -1e12F, 9.223372e18F, -1.0F, 0.5F};
    for (const KindSample& s : Samples()) {
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            const bool isAngle = std::find(s.angles.begin(), s.angles.end(), k) != s.angles.end();
            const bool isCount = std::find(s.counts.begin(), s.counts.end(), k) != s.counts.end();
            for (const float v : values) {
                SCOPED_TRACE(::testing::Message() << s.name << ", value " << k + 1 << " " << v);
                std::vector<float> changed = s.values;
                changed[k] = v;
                if (isCount) {
                    Expect(OneEntityFile(s, Words(changed)), true, "point count");
                } else if (isAngle && std::fabs(v) > 1e6F) {
                    Expect(OneEntityFile(s, Words(changed)), true, "angle");
                } else {
                    Expect(OneEntityFile(s, Words(changed)), false);
                }
            }
        }
    }
}

TEST_F(HostileFilesTest, ValueCountsOutOfRangeAreRefused) {
    const KindSample& line = Samples()[0];
    for (const char* count : {"-1", "9223372036854775807", "9223372036854775808", "1048577"}) {
        SCOPED_TRACE(count);
        std::string bytes = OneEntityFile(line, Words(line.values));
        bytes.replace(bytes.find(" 4 0 0 100"), 2, std::string(" ") + count);
        Expect(bytes, true, "");
    }
}

TEST_F(HostileFilesTest, ArcsWithFarAnglesAreRefusedAndTheirNeighboursDrawnInBounds) {
    // Start and end 1e12 degrees: the case that once spun the extents for ever.
    const KindSample& arc = Samples()[4];
    Expect(OneEntityFile(arc, {"0", "0", "10", "1e12", "1e12"}), true, "angle 1e+12");
    const KindSample& arcDim = Samples()[13];
    Expect(OneEntityFile(arcDim, {"0", "0", "10", "nan", "90", "2", "2.5"}), true,
           "not a finite number");
    // Far but allowed: 998919 degrees is 279 past 2774 turns, an arc from 279 to 369 degrees.
    WriteBytes(Path("far.t"), OneEntityFile(arc, {"0", "0", "10", "998919", "999009"}));
    CDrawing d(1);
    std::string error;
    ASSERT_TRUE(cadhost::ReadDrawingFile(Path("far.t"), d, nullptr, error)) << error;
    const cadhost::Extents e = cadhost::DrawingExtents(d);
    // Through 0 degrees: from (1.564, -9.877) to (9.877, 1.564), reaching x = 10.
    EXPECT_NEAR(e.x1, 10.0 * std::cos(279.0 * cadhost::kDeg), 1e-3);
    EXPECT_NEAR(e.x2, 10.0, 1e-6);
    EXPECT_NEAR(e.y1, 10.0 * std::sin(279.0 * cadhost::kDeg), 1e-3);
    EXPECT_NEAR(e.y2, 10.0 * std::sin(9.0 * cadhost::kDeg), 1e-3);
    // A pick near the drawn part is close, one on the far side of the circle is not.
    EXPECT_NEAR(cadhost::DistanceToEntity(d, d.At(0), 11.0, 0.0), 1.0, 1e-6);
    EXPECT_NEAR(cadhost::DistanceToEntity(d, d.At(0), -11.0, 0.0),
                std::hypot(-11.0 - 10.0 * std::cos(279.0 * cadhost::kDeg),
                           10.0 * std::sin(279.0 * cadhost::kDeg)),
                1e-3);
}

// Symbols: a file's symbol definitions, then a drawing that inserts them.
namespace {

std::string Insert(int id, float x) {
    std::ostringstream f;
    f << "e 21 1 1 1 7 0 0 0 0 " << id << " 0 12 9999 9999 9999 " << x
      << " 0 0 0.5 0.5 1 0 0 0 \"\"\n";
    return f.str();
}

std::string Symbol(int id, const std::vector<int>& inserts) {
    std::ostringstream f;
    f << "symbol " << id << "\ne 7 1 1 1 7 0 0 0 0 0 0 3 0 0 1 \"\"\n";
    for (std::size_t i = 0; i < inserts.size(); ++i)
        f << Insert(inserts[i], static_cast<float>(i));
    f << "endsymbol " << inserts.size() + 1 << "\n";
    return f.str();
}

} // namespace

TEST_F(HostileFilesTest, SymbolsThatInsertThemselvesOrEachOtherAreBoundedOrRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        bool refused;
        const char* why;
    };
    const std::vector<Case> cases = {
        // 16 copies of itself, nested four deep: 16 (1 + 16 (1 + 16 (1 + 16))) entities.
        {"itself 16 times",
         "SORVEL-DRAWING 1\n" + Symbol(1, std::vector<int>(16, 1)) + Insert(1, 0) + "end 1\n", true,
         "symbol 1 expands to more than 50000"},
        {"itself 6 times",
         "SORVEL-DRAWING 1\n" + Symbol(1, std::vector<int>(6, 1)) + Insert(1, 0) + "end 1\n", false,
         ""},
        {"each other 20 times",
         "SORVEL-DRAWING 1\n" + Symbol(1, std::vector<int>(20, 2)) +
             Symbol(2, std::vector<int>(20, 1)) + Insert(2, 0) + "end 1\n",
         true, "expands to more than"},
        {"each other 8 times",
         "SORVEL-DRAWING 1\n" + Symbol(1, std::vector<int>(8, 2)) +
             Symbol(2, std::vector<int>(8, 1)) + Insert(1, 0) + Insert(2, 0) + "end 2\n",
         false, ""},
        {"a symbol that is not defined", "SORVEL-DRAWING 1\n" + Insert(77, 0) + "end 1\n", false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.ClearMessages();
        WriteBytes(Path("Fbpf.T"), c.bytes);
        const double t0 = Now();
        std::string error;
        const bool exported = cadhost::ExportDrawingFile(Path("Fbpf.T"), Path("s.dxf"), error);
        EXPECT_LT(Now() - t0, kSecond);
        EXPECT_EQ(exported, !c.refused) << error;
        if (c.refused) {
            // Named at the line of the first definition ("symbol 1" on line 2).
            EXPECT_NE(error.find(": line 2: "), std::string::npos) << error;
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
}

TEST_F(HostileFilesTest, InsertionsTogetherExpandingTooFarAreRefusedAtTheLineThatCrosses) {
    // Symbol 1 inserts symbol 2 100 times, which inserts symbol 3 199 times: an insertion of
    // symbol 1 is 1 + 100 (1 + 1 + 199 (1 + 1)) = 40,001 entities, within the bound of one.
    // The drawing's hundredth insertion passes 4,000,000 in all.
    std::string bytes = "SORVEL-DRAWING 1\nsymbol 3\ne 2 1 1 1 7 0 0 0 0 0 0 4 0 0 1 1 \"\"\n"
                        "endsymbol 1\n" +
                        Symbol(2, std::vector<int>(199, 3)) + Symbol(1, std::vector<int>(100, 2));
    // The header, symbol 3 (3 lines), symbol 2 (202 lines), symbol 1 (103 lines).
    const std::size_t firstInsertLine = 1 + 3 + 202 + 103 + 1;
    CDrawing one(1);
    std::string error;
    ASSERT_TRUE(
        cadhost::ParseDrawingFile(bytes + Insert(1, 0) + "end 1\n", "one", one, nullptr, error))
        << error;
    for (int i = 0; i < 100; ++i)
        bytes += Insert(1, static_cast<float>(i));
    bytes += "end 100\n";
    WriteBytes(Path("many.t"), bytes);
    CDrawing d(1);
    EXPECT_FALSE(cadhost::ReadDrawingFile(Path("many.t"), d, nullptr, error));
    EXPECT_NE(error.find(rt::StrCat(": line ", firstInsertLine + 99, ": ")), std::string::npos)
        << error;
    EXPECT_NE(error.find("more than 4000000"), std::string::npos) << error;
}

TEST_F(HostileFilesTest, LiveSymbolsStopDrawingAtTheirShare) {
    // Drawn by the module rather than read from a file: nothing refuses them, so the drawing
    // stops at kMaxSymbolExpansion entities an insertion.
    CDrawing& sym = host_.DefineSymbol(4);
    for (int i = 0; i < 16; ++i) {
        const auto ne = sym.AddEntity(cadhost::EntityKind::SYMBOL, sym.InternAttr({}), 12, 4);
        const float v[12] = {9999, 9999, 9999, static_cast<float>(i), 0, 0, 1, 1, 1, 0, 0, 0};
        std::copy(std::begin(v), std::end(v), ne.values);
    }
    const float placement[9] = {0, 0, 0, 1, 1, 1, 0, 0, 0};
    cfgDrawSymbol(4, 1, 0.0F, 0.0F, 0.0F, placement);
    struct Counter final : cadhost::CPrimitiveSink {
        std::size_t n = 0;
        void Polyline(const double*, std::size_t, bool) override { ++n; }
        void Fill(const double*, std::size_t) override { ++n; }
        void Arc(double, double, double, double, double) override { ++n; }
        void Disc(double, double, double) override { ++n; }
        void Text(const cadhost::TextRun&) override { ++n; }
    } counter;
    const CDrawing& d = Drawing();
    cadhost::FlattenEntity(d, d.At(d.Size() - 1), counter, host_.Symbols());
    // Each innermost insertion draws its cross of two lines; 16^4 of them would be 131,072.
    EXPECT_GT(counter.n, 0U);
    EXPECT_LE(counter.n, 2 * cadhost::kMaxSymbolExpansion);
    EXPECT_EQ(cadhost::SymbolExpansion(4, host_.Symbols(), 1000000),
              16U * (1 + 16 * (1 + 16 * 17)));
}

TEST_F(HostileFilesTest, FilesThatCannotBeReadOrWrittenSayWhy) {
    CDrawing d(1);
    const auto ne = d.AddEntity(cadhost::EntityKind::LINE, d.InternAttr({}), 4);
    std::fill(ne.values, ne.values + 4, 1.0F);
    std::string error;
    ASSERT_TRUE(cadhost::WriteDrawingFile(d, Path("ok.t"), {}, error)) << error;
    std::filesystem::create_directories(Path("folder"));
    WriteBytes(Path("plain"), "x");
    struct Case {
        const char* what;
        std::string in;
        std::string out;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"input is a folder", Path("folder"), Path("x.dxf"), "it is a folder"},
        {"input is missing", Path("none.t"), Path("x.dxf"), "it does not exist"},
        {"output is a folder", Path("ok.t"), Path("folder/sub.dxf"), "it is a folder"},
        {"output folder is missing", Path("ok.t"), Path("nofolder/x.png"),
         "nofolder does not exist"},
        {"output folder is a file", Path("ok.t"), Path("plain/x.svg"), "plain is not a folder"},
    };
    std::filesystem::create_directories(Path("folder/sub.dxf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(cadhost::ExportDrawingFile(c.in, c.out, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        for (const char* vague : {"input/output error", "file not found"})
            EXPECT_EQ(error.find(vague), std::string::npos) << error;
    }
    // A drawing file saved where it cannot go says why too, and leaves the folder as it was.
    EXPECT_FALSE(cadhost::WriteDrawingFile(d, Path("folder"), {}, error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
    EXPECT_FALSE(cadhost::WriteDrawingFile(d, Path("nofolder/x.t"), {}, error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

TEST_F(HostileFilesTest, LiveEntitiesWithHostileValuesDrawNothingAndStopTheirLoops) {
    // Drawn straight into a drawing, as the module could: no reader stands in between.
    CDrawing& d = host_.DefineSymbol(1); // any drawing will do; this one is not shown
    struct Bad {
        cadhost::EntityKind kind;
        std::vector<float> values;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Bad> bad = {
        {cadhost::EntityKind::PRISM_3D, {9.223372e18F, 0, 0, 10, 0, 10, 10}},
        {cadhost::EntityKind::SLAB_3D, {1e30F, 0, 0, 10, 0, 10, 10}},
        {cadhost::EntityKind::SLAB_EDGE_3D, {2, 0, 0, 10, 0, 0, 9.223372e18F, 0, 0}},
        {cadhost::EntityKind::ARC, {0, 0, 10, 1e12F, 1e12F}},
        {cadhost::EntityKind::ARC, {0, 0, 10, nan, 90}},
        {cadhost::EntityKind::ARC_DIMENSION, {0, 0, 10, -1e30F, 1e30F, 2, 2.5F}},
        {cadhost::EntityKind::HATCH_RECT, {-inf, 0, inf, 10}},
        {cadhost::EntityKind::LINE, {0, nan, 10, 10}},
        {cadhost::EntityKind::TEXT, {0, 0, 2.5F, inf, 0}},
    };
    for (const Bad& b : bad) {
        const auto ne = d.AddEntity(b.kind, d.InternAttr({}), b.values.size());
        std::copy(b.values.begin(), b.values.end(), ne.values);
        d.SetText(ne.index, "A", 1);
    }
    // A sane line, the only thing whose extents are known.
    const auto line = d.AddEntity(cadhost::EntityKind::LINE, d.InternAttr({}), 4);
    const float xy[4] = {1, 2, 3, 4};
    std::copy(std::begin(xy), std::end(xy), line.values);
    const double t0 = Now();
    const cadhost::Extents e = cadhost::DrawingExtents(d);
    EXPECT_FALSE(e.empty);
    // The arc from 1e12 to 1e12 degrees has no sweep (a point at 144 degrees: the float is
    // 999999995904); the arc dimension from -1e30 to 1e30 degrees is a full circle of radius
    // 10 + 2 with its text on top; the rest draws nothing or stays inside.
    EXPECT_DOUBLE_EQ(e.x1, -12.0);
    EXPECT_DOUBLE_EQ(e.x2, 12.0);
    EXPECT_DOUBLE_EQ(e.y1, -12.0);
    EXPECT_GT(e.y2, 12.0);
    EXPECT_LT(e.y2, 12.0 + 2 * 2.5);
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const double dist = cadhost::DistanceToEntity(d, d.At(i), 0.0, 0.0);
        EXPECT_FALSE(std::isnan(dist)) << i;
    }
    std::string error;
    cadhost::RenderStyle style;
    for (const char* out : {"live.dxf", "live.svg", "live.png"}) {
        SCOPED_TRACE(out);
        const bool ok =
            std::string(out).ends_with(".dxf")
                ? cadhost::WriteDxf(style, d, Path(out), error)
                : cadhost::RenderDrawing(style, d, cadhost::FormatOf(Path(out)), Path(out), error);
        EXPECT_TRUE(ok) << error;
    }
    EXPECT_LT(Now() - t0, 2 * kSecond);
    const std::string dxf = Slurp(Path("live.dxf"));
    EXPECT_EQ(dxf.find("nan"), std::string::npos);
    EXPECT_EQ(dxf.find("inf"), std::string::npos);
}
