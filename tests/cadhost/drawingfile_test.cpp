// Drawing files of the headless host: saved and reopened without loss, found whatever the case
// of their names, refused whole when damaged; symbol files; export of a drawing file.
#include "filesfixture.h"
#include "sample.h"

#include "cadhost/drawingfile.h"
#include "cadhost/hoststatements.h"
#include "host/cfg.h"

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
