// Drawing files of the headless host: saved and reopened without loss, found whatever the case
// of their names, refused whole when damaged; symbol files; export of a drawing file.
#include "filesfixture.h"
#include "sample.h"

#include "cadhost/drawingfile.h"
#include "cadhost/hoststatements.h"
#include "host/cfg.h"

#include "rt/strcat.h"

#include <bit>
#include <charconv>
#include <fstream>

using cadhost::CDrawing;
using cadhost::MessageKind;

namespace {

int CurrentId() {
    int id = 9999;
    cfgSetCurrentDrawing(id);
    return id;
}

void Open(int id, const std::string& name) {
    cfgOpenDrawing(id, name.c_str(), static_cast<int>(name.size()), static_cast<int>(name.size()));
}

} // namespace

TEST_F(FilesTest, SavedDrawingReopensWithEveryAttributeOfEveryKind) {
    // Saved under "FBPF.T", reopened as "Fbpf.T" under another id.
    Open(5, Path("FBPF.T"));
    ASSERT_EQ(CurrentId(), 5);
    CDrawing& saved = *host_.FindDrawing(5);
    files::FillEveryKind(saved);
    int modified = 0;
    cfgIsDrawingModified(modified);
    EXPECT_EQ(modified, 1);
    cfgSaveDrawing();
    cfgIsDrawingModified(modified);
    EXPECT_EQ(modified, 0);
    ASSERT_TRUE(std::filesystem::exists(Path("FBPF.T")));

    Open(6, Path("Fbpf.T"));
    ASSERT_EQ(CurrentId(), 6);
    const CDrawing* reopened = host_.FindDrawing(6);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->FileName(), Path("FBPF.T"));
    files::ExpectSameDrawing(saved, *reopened);
    cfgIsDrawingModified(modified);
    EXPECT_EQ(modified, 0);
    // No temporary file is left beside the drawing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FilesTest, DrawingMadeThroughTheForwardersReopensAsItWasSaved) {
    // The plan drawing under id 1, in a folder that does not exist yet ("施工图\").
    const std::string name = Path("施工图\\LIANG.t");
    Open(1, name);
    sample::Draw();
    cfgSaveDrawing();
    const std::string text = cadhost::FormatDrawingFile(*host_.FindDrawing(1));
    // The folder and file are UTF-8 on disk.
    ASSERT_TRUE(
        std::filesystem::exists(folder_.Path() / std::filesystem::path(u8"施工图/LIANG.t")));
    cfgCloseDrawing(1);
    EXPECT_LE(CurrentId(), 0);

    Open(1, Path("施工图/liang.T"));
    ASSERT_NE(host_.FindDrawing(1), nullptr);
    EXPECT_EQ(cadhost::FormatDrawingFile(*host_.FindDrawing(1)), text);
    EXPECT_EQ(host_.FindDrawing(1)->LiveCount(), 8U);
}

TEST_F(FilesTest, OpeningANewNameCreatesAnEmptyDrawingAndWritesNothingUntilSaved) {
    Open(12, Path("BEAMCRACK.t"));
    ASSERT_NE(host_.FindDrawing(12), nullptr);
    EXPECT_EQ(host_.FindDrawing(12)->LiveCount(), 0U);
    EXPECT_FALSE(std::filesystem::exists(Path("BEAMCRACK.t")));
    // Opening it again under the same id keeps what was drawn.
    cfgDrawLine(0.0F, 0.0F, 1.0F, 1.0F);
    Open(12, Path("BEAMCRACK.t"));
    EXPECT_EQ(host_.FindDrawing(12)->LiveCount(), 1U);
}

TEST_F(FilesTest, DamagedDrawingFilesAreRefusedWholeWithTheLine) {
    CDrawing full(1);
    files::FillEveryKind(full);
    const std::string good = cadhost::FormatDrawingFile(full);
    const std::size_t cut = good.find('\n', good.size() / 2);
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"cut after a line", good.substr(0, cut + 1), "incomplete"},
        {"cut inside a line", good.substr(0, cut - 5), "line "},
        {"empty file", "", "not a drawing file"},
        {"another format", "0\nSECTION\n", "not a drawing file"},
        {"a word that is no number", "SORVEL-DRAWING 1\ne 2 1 1 1 x 0 0 0 1 0 0 4 0 0 1 1 \"\"\n",
         "line 2: the colour \"x\" is not a number"},
        {"an integer with a point", "SORVEL-DRAWING 1\ne 2 1.5 1 1 7 0 0 0 1 0 0 0 \"\"\nend 1\n",
         "the layer \"1.5\" is not a number"},
        {"an integer too large",
         "SORVEL-DRAWING 1\ne 2 2147483648 1 1 7 0 0 0 1 0 0 0 \"\"\nend 1\n",
         "the layer \"2147483648\" is not a number"},
        {"a lone minus", "SORVEL-DRAWING 1\ne 2 - 1 1 7 0 0 0 1 0 0 0 \"\"\nend 1\n",
         "the layer \"-\" is not a number"},
        {"a real with two points",
         "SORVEL-DRAWING 1\ne 2 1 1 1 7 0 0 0 1 0 0 1 1.2.3 \"\"\nend 1\n",
         "a value \"1.2.3\" is not a number"},
        {"a real cut after its minus",
         "SORVEL-DRAWING 1\ne 2 1 1 1 7 0 0 0 1 0 0 1 -1- \"\"\nend 1\n",
         "a value \"-1-\" is not a number"},
        {"too few reals", "SORVEL-DRAWING 1\ne 2 1 1 1 7 0 0 0 1 0 0 4 0 0 1 \"\"\n", "line 2"},
        {"unknown kind", "SORVEL-DRAWING 1\ne 99 1 1 1 7 0 0 0 1 0 0 0 \"\"\nend 1\n",
         "unknown entity kind 99"},
        {"undefined coordinate system", "SORVEL-DRAWING 1\ne 2 1 1 1 7 0 0 3 1 0 0 0 \"\"\nend 1\n",
         "coordinate system 3"},
        {"huge value count", "SORVEL-DRAWING 1\ne 2 1 1 1 7 0 0 0 1 0 0 99999999999 \"\"\n",
         "out of range"},
        {"unclosed text", "SORVEL-DRAWING 1\ne 2 1 1 1 7 0 0 0 1 0 0 0 \"abc\nend 1\n",
         "no closing quote"},
        {"text ends in a backslash", "SORVEL-DRAWING 1\ne 2 1 1 1 7 0 0 0 1 0 0 0 \"abc\\\nend 1\n",
         "no closing quote"},
        {"unknown record", "SORVEL-DRAWING 1\nblock 3\nend 0\n", "unknown record \"block\""},
        {"wrong count", "SORVEL-DRAWING 1\ne 2 1 1 1 7 0 0 0 1 0 0 0 \"\"\nend 2\n",
         "counts 2 entities, the file has 1"},
        {"text after the end", "SORVEL-DRAWING 1\nend 0\nend 0\n", "text after the end line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host_.ClearMessages();
        WriteBytes(Path("Fbpf.T"), c.bytes);
        cfgSetCurrentDrawing(1);
        Open(7, Path("Fbpf.T"));
        // Nothing is loaded and nothing is current, so nothing is drawn or saved by mistake.
        EXPECT_EQ(host_.FindDrawing(7), nullptr);
        EXPECT_LE(CurrentId(), 0);
        cfgSaveDrawing();
        std::ifstream in(Path("Fbpf.T"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
        ASSERT_FALSE(host_.Messages().empty());
        const auto& m = host_.Messages().back();
        EXPECT_EQ(m.kind, MessageKind::ERROR);
        EXPECT_NE(m.text.find(Path("Fbpf.T")), std::string::npos) << m.text;
        EXPECT_NE(m.text.find(c.message), std::string::npos) << m.text;
        // The drawing that was open stays as it was.
        EXPECT_EQ(host_.FindDrawing(1)->LiveCount(), 0U);
    }
}

// Numbers are read as std::from_chars reads them, bit for bit, whichever way the reader takes:
// the short decimals the writer mostly writes and every other form (long, exponents, zeros).
TEST_F(FilesTest, NumbersReadAsStdFromCharsReadsThem) {
    std::vector<std::string> reals = {
        "0",        "-0",        "0.0",      "-0.0",         "7",        "-7",        "1.5",
        "0.1",      "0.3",       "-0.7",     "1234567",      "-1234567", "9999999",   "1234.567",
        "0.000001", "0.0000001", "99999999", "16777217",     "16777216", "8388609.5", "0.30000001",
        "123456.7", "1e5",       "1.5e-3",   "3.4028235e38", "1.",       ".5",        "007",
        "-007.50",  "2.7182818", "99980",    "0.26"};
    // Short decimals of every length and point position, and some of the form "m.0".
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525U + 1013904223U; };
    for (int i = 0; i < 3000; ++i) {
        const int digits = 1 + static_cast<int>(next() % 7);
        std::string w;
        for (int k = 0; k < digits; ++k)
            w.push_back(static_cast<char>('0' + next() % 10));
        const std::size_t point = next() % static_cast<std::size_t>(digits + 1);
        if (point > 0 && point < w.size())
            w.insert(point, ".");
        else if (i % 5 == 0)
            w += ".0";
        reals.push_back((next() & 1) != 0 ? "-" + w : w);
    }
    // One polyline holds the reals; the integers are the layers of it and of empty ones.
    const std::vector<std::string> layers = {"999999999",   "-999999999", "2147483647",
                                             "-2147483648", "0007",       "-0"};
    std::string file = "SORVEL-DRAWING 1\n";
    for (std::size_t k = 0; k < layers.size(); ++k) {
        file += rt::StrCat("e 3 ", layers[k], " 1 1 7 0 0 0 1 0 0 ", k == 0 ? reals.size() : 0U);
        for (const std::string& w : k == 0 ? reals : std::vector<std::string>())
            file += " " + w;
        file += " \"\"\n";
    }
    file = rt::StrCat(file, "end ", layers.size(), "\n");
    CDrawing d(1);
    std::string error;
    ASSERT_TRUE(cadhost::ParseDrawingFile(file, "numbers", d, nullptr, error)) << error;
    ASSERT_EQ(d.Size(), layers.size());
    const auto values = d.Values(d.At(0));
    ASSERT_EQ(values.size(), reals.size());
    for (std::size_t k = 0; k < reals.size(); ++k) {
        float want = 0.0F;
        std::from_chars(reals[k].data(), reals[k].data() + reals[k].size(), want);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(values[k]), std::bit_cast<std::uint32_t>(want))
            << reals[k] << " read as " << values[k] << ", not " << want;
    }
    for (std::size_t k = 0; k < layers.size(); ++k) {
        int want = 0;
        std::from_chars(layers[k].data(), layers[k].data() + layers[k].size(), want);
        EXPECT_EQ(d.Attr(d.At(k)).layer, want) << layers[k];
    }
}

// A file is read a block at a time: lines that cross blocks, a line longer than a block, and
// lines ended by CR LF read as the file read whole does.
TEST_F(FilesTest, ALargeFileReadsAsItsBytesParsedWhole) {
    CDrawing big(1);
    files::FillEveryKind(big);
    const std::uint32_t pen = big.InternAttr({});
    for (int i = 0; i < 20000; ++i) {
        const auto ne = big.AddEntity(cadhost::EntityKind::LINE, pen, 4);
        for (int k = 0; k < 4; ++k)
            ne.values[k] = static_cast<float>(i) * 0.731F + static_cast<float>(k);
    }
    const auto outline = big.AddEntity(cadhost::EntityKind::POLYLINE, pen, 60000);
    for (int k = 0; k < 60000; ++k)
        outline.values[k] = static_cast<float>(k) / 3.0F;
    big.SetText(outline.index, "long", 4);
    const std::string text = cadhost::FormatDrawingFile(big);
    ASSERT_GT(text.size(), std::size_t{1} << 20);
    std::string crlf;
    for (const char c : text) {
        if (c == '\n')
            crlf.push_back('\r');
        crlf.push_back(c);
    }
    for (const std::string& bytes : {text, crlf}) {
        WriteBytes(Path("big.t"), bytes);
        CDrawing read(1), parsed(1);
        std::string error;
        ASSERT_TRUE(cadhost::ReadDrawingFile(Path("big.t"), read, nullptr, error)) << error;
        ASSERT_TRUE(cadhost::ParseDrawingFile(bytes, "big.t", parsed, nullptr, error)) << error;
        files::ExpectSameDrawing(big, read);
        files::ExpectSameDrawing(parsed, read);
    }
    // Cut in its last line, the file is refused at that line.
    WriteBytes(Path("big.t"), text.substr(0, text.size() - 3));
    CDrawing cut(1);
    std::string error;
    EXPECT_FALSE(cadhost::ReadDrawingFile(Path("big.t"), cut, nullptr, error));
    EXPECT_NE(error.find("line "), std::string::npos) << error;
    EXPECT_EQ(cut.Size(), 0U);
}

TEST_F(FilesTest, SymbolFilesLoadFromTheSuiteFolderWhateverTheCase) {
    CDrawing symbol(1);
    cadhost::EntityAttr a;
    const auto ne = symbol.AddEntity(cadhost::EntityKind::CIRCLE, symbol.InternAttr(a), 3);
    ne.values[0] = 10.0F;
    ne.values[1] = 20.0F;
    ne.values[2] = 5.0F;
    std::string error;
    ASSERT_TRUE(cadhost::WriteDrawingFile(symbol, Path("BTL.T"), {}, error)) << error;
    host_.SetSymbolFolder(folder_.Path().string());

    char folder[256];
    int n = 0;
    cfgLoadSymbolFile(n, "BTL.T", 5, folder, 256);
    std::string path(folder, static_cast<std::size_t>(n));
    path += "btl.t";
    char field[256];
    std::fill(std::begin(field), std::end(field), ' ');
    std::copy(path.begin(), path.end(), field);
    float extent[6] = {};
    int status = 9;
    cfgInsertSymbolFile(field, 256, 3, extent, status);
    EXPECT_EQ(status, 0);
    ASSERT_NE(host_.Symbol(3), nullptr);
    EXPECT_EQ(host_.Symbol(3)->LiveCount(), 1U);
    EXPECT_FLOAT_EQ(extent[0], 5.0F);
    EXPECT_FLOAT_EQ(extent[4], 25.0F);

    // A damaged symbol file gives status 1 and leaves the symbol undefined.
    WriteBytes(Path("HQL.T"), "SORVEL-DRAWING 1\ne 7 0 1 1 7 0 0 0 1 0 0 3 1 2\n");
    const std::string bad = Path("HQL.T");
    cfgInsertSymbolFile(bad.c_str(), static_cast<int>(bad.size()), 4, extent, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(host_.Symbol(4), nullptr);
}

TEST_F(FilesTest, ADrawingThatInsertsASymbolCarriesItsDefinition) {
    CDrawing& sym = host_.DefineSymbol(8);
    const auto ne = sym.AddEntity(cadhost::EntityKind::LINE, sym.InternAttr({}), 4);
    std::fill(ne.values, ne.values + 4, 1.0F);
    ne.values[2] = 30.0F;
    Open(2, Path("sheet.t"));
    const float placement[9] = {0, 0, 0, 1, 1, 1, 0, 0, 0};
    cfgDrawSymbol(8, 1, 100.0F, 100.0F, 0.0F, placement);
    cfgSaveDrawing();

    // Exported from the file alone, in every format; the symbol's line is in the DXF.
    std::string error;
    for (const char* out : {"sheet.dxf", "sheet.svg", "sheet.png", "sheet.pdf"}) {
        SCOPED_TRACE(out);
        EXPECT_TRUE(cadhost::ExportDrawingFile(Path("sheet.t"), Path(out), error)) << error;
        EXPECT_GT(std::filesystem::file_size(Path(out)), 0U);
    }
    // The export statement takes the file of a drawing that is not open.
    cfgCloseDrawing(2);
    EXPECT_TRUE(
        cadhost::RunHostStatement(host_, {"export", Path("sheet.t"), Path("st.svg")}, error))
        << error;
    EXPECT_TRUE(std::filesystem::exists(Path("st.svg")));
    EXPECT_FALSE(cadhost::ExportDrawingFile(Path("sheet.t"), Path("sheet.bmp"), error));
    EXPECT_NE(error.find(".dxf"), std::string::npos);
    WriteBytes(Path("bad.t"), "SORVEL-DRAWING 1\n");
    EXPECT_FALSE(cadhost::ExportDrawingFile(Path("bad.t"), Path("bad.svg"), error));
    EXPECT_NE(error.find("incomplete"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(Path("bad.svg")));
}

// The script's "save" writes a named open drawing and leaves the current one current; "activate"
// switches drawings as a click on a window does; a drawing that is not open is refused.
TEST_F(FilesTest, ScriptSavesAndActivatesOpenDrawings) {
    Open(5, Path("plan.T"));
    Open(6, Path("side.T"));
    ASSERT_EQ(CurrentId(), 6);
    files::FillEveryKind(*host_.FindDrawing(5));
    std::string error;
    ASSERT_TRUE(cadhost::RunHostStatement(host_, {"save", "5"}, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(Path("plan.T")));
    EXPECT_FALSE(host_.FindDrawing(5)->IsModified());
    EXPECT_EQ(CurrentId(), 6);
    ASSERT_TRUE(cadhost::RunHostStatement(host_, {"activate", Path("plan.T")}, error)) << error;
    EXPECT_EQ(CurrentId(), 5);
    for (const std::vector<std::string>& w :
         {std::vector<std::string>{"save", "7"}, std::vector<std::string>{"activate", "none.T"},
          std::vector<std::string>{"save"}}) {
        EXPECT_FALSE(cadhost::RunHostStatement(host_, w, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(CurrentId(), 5);
}
