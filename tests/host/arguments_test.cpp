// With a host object: each forwarder hands its arguments to the operation of its name, unchanged
// and in order, exactly once; aliases reach the operation they name.
#include "host/cfg.h"
#include "hostfixture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A blank-padded field of N bytes holding the text, as the module's callers pass texts.
template <std::size_t N> std::array<char, N> Field(const char* text) {
    std::array<char, N> field;
    field.fill(' ');
    std::memcpy(field.data(), text, std::min(N, std::strlen(text)));
    return field;
}

struct CallCase {
    std::function<void()> call;
    const char* logged;
};

void ExpectLogged(const cadhost::CCallLogHost& log, const CallCase& c) {
    ASSERT_EQ(log.Calls().size(), 1U) << c.logged;
    EXPECT_EQ(log.Calls()[0], c.logged);
}

const float kXs[] = {1.0F, 2.0F, 3.0F};
const float kYs[] = {4.0F, 5.0F, 6.0F};

// ---- Drawing

const CallCase kDrawingCases[] = {
    {[] { cfgSetPen(400, 1, 1, 12, 7); }, "SetPen(400, 1, 1, 12, 7)"},
    {[] { cfgSetLayer(212); }, "SetLayer(212)"},
    {[] { cfgDefineLineType(2, 3, kXs); }, "DefineLineType(2, 3, [])"},
    {[] { cfgSetPreviewView(320, 200, 1500.5F, 900.0F, -10.0F, -20.0F); },
     "SetPreviewView(320, 200, 1500.5, 900, -10, -20)"},
    {[] { cfgDrawLine(1.0F, 2.0F, 3.5F, -4.0F); }, "DrawLine(1, 2, 3.5, -4)"},
    {[] { cfgDrawRect(0.0F, 0.0F, 10.0F, 5.0F, 2); }, "DrawRect(0, 0, 10, 5, 2)"},
    {[] { cfgDrawArc(1.0F, 2.0F, 3.0F, 0.0F, 360.0F); }, "DrawArc(1, 2, 3, 0, 360)"},
    {[] { cfgDrawFilledCircle(1.0F, 2.0F, 0.4F, 1); }, "DrawFilledCircle(1, 2, 0.4, 1)"},
    {[] { cfgDrawText(4, Field<80>("4B20").data(), 80, 10.0F, 20.0F, 2.5F, 3.5F, 2, 1, 90.0F); },
     "DrawText(4, \"4B20\", 10, 20, 2.5, 3.5, 2, 1, 90)"},
    {[] { cfgDrawChineseText(4, "编号", 4, 0.0F, 0.0F, 3.0F, 3.0F, 3, 1, 0.0F); },
     "DrawChineseText(4, \"编号\", 0, 0, 3, 3, 3, 1, 0)"},
    {[] { cfgDrawFramedText(400, 1, 1, 12, 0, 5.0F, 6.0F, 300.0F); },
     "DrawFramedText(400, 1, 1, 12, 0, 5, 6, 300)"},
    {[] { cfgMirrorDrawing(-101); }, "MirrorDrawing(-101)"},
    {[] {
         int status = 0;
         float extent[6] = {};
         cfgInsertSymbolFile(Field<80>("BTL.T").data(), 80, 998, extent, status);
     },
     "InsertSymbolFile(\"BTL.T\", 998, [], 0)"},
    {[] {
         const float record[10] = {};
         cfgDrawDimension(4, Field<80>("1500").data(), 80, record, 0.0F, 0.0F, 1500.0F, 0.0F, 0.0F,
                          0.0F, 0.0F, 1000001001);
     },
     "DrawDimension(4, \"1500\", [], 0, 0, 1500, 0, 0, 0, 0, 1000001001)"},
    {[] { cfgDrawAxisDim(12.5F, 0.1F, 0.2F, 0.0F, 0.0F, 500.0F, 100.0F, 1); },
     "DrawAxisDim(12.5, 0.1, 0.2, 0, 0, 500, 100, 1)"},
    {[] { cfgDraw3DCylinder(1.0F, 2.0F, -1.5F, 400.0F, 0.0F, 360.0F, 0.0F, 0.0F, 2); },
     "Draw3DCylinder(1, 2, -1.5, 400, 0, 360, 0, 0, 2)"},
    {[] { cfgDraw3DSlabHole(3, kXs, kYs, -1.0F, 3, kXs, kYs, 0.5F, 12); },
     "Draw3DSlabHole(3, [], [], -1, 3, [], [], 0.5, 12)"},
};

TEST_F(HostTest, DrawingOperationsReceiveTheirArguments) {
    for (const auto& c : kDrawingCases) {
        log_.Clear();
        c.call();
        ExpectLogged(log_, c);
    }
}

// ---- Interaction

const CallCase kInteractionCases[] = {
    {[] { cfgPauseMessage(1, 30); }, "PauseMessage(1, 30)"},
    {[] { cfgClearPrompt(); }, "ClearPrompt()"},
    {[] {
         int type = 5;
         cfgShowMessage("注意该梁没给出跨中钢筋!", 24, type);
     },
     "ShowMessage(\"注意该梁没给出跨中钢筋!\", 5)"},
    {[] { cfgAddMenuLine(43, Field<80>("help").data(), 80, 14, 13, 1039); },
     "AddMenuLine(43, \"help\", 14, 13, 1039)"},
    {[] {
         char text[80];
         int n = 0, status = 0;
         cfgAskText("字符内容: \\", 11, text, 80, n, status);
     },
     "AskText(\"字符内容: \\\", <field 80>, 0, 0)"},
    {[] {
         float values[3] = {1.0F, 0.5F, 0.0F};
         int status = 0;
         cfgAskReals("?", 1, 3, values, status);
     },
     "AskReals(\"?\", 3, [], 0)"},
    {[] {
         int value = 0, choice = 6;
         cfgChooseFromMenu(2, "<前菜单> 绘制图框 ", 18, value, choice);
     },
     "ChooseFromMenu(2, \"<前菜单> 绘制图框\", 0, 6)"},
    {[] {
         float x = 0.0F, y = 0.0F;
         int status = -1;
         cfgGetPoint(0, 100.0F, 200.0F, x, y, status);
     },
     "GetPoint(0, 100, 200, 0, 0, -1)"},
    {[] {
         int found = 0;
         cfgFindEntityAt(3, 1.0F, 2.0F, 0.0F, found);
     },
     "FindEntityAt(3, 1, 2, 0, 0)"},
    {[] {
         float x = 5.0F, y = 6.0F;
         int status = 2;
         cfgDragRubberBand(0, 1.0F, 2.0F, x, y, status);
     },
     "DragRubberBand(0, 1, 2, 5, 6, 2)"},
    {[] { cfgDragEntities(2, 0, 9); }, "DragEntities(2, 0, 9)"},
    {[] { cfgCmdScale(0, 0, 8); }, "CmdScale(0, 0, 8)"},
    {[] { cfgCmdChangeText(3, 2); }, "CmdChangeText(3, 2)"},
    {[] { cfgCmdEditByCode(16); }, "CmdEditByCode(16)"},
    {[] { cfgCmdZoomPrevious(); }, "CmdZoomPrevious()"},
};

TEST_F(HostTest, InteractionOperationsReceiveTheirArguments) {
    for (const auto& c : kInteractionCases) {
        log_.Clear();
        c.call();
        ExpectLogged(log_, c);
    }
}

// ---- Drawings, entities, views and settings

const CallCase kDrawingFileCases[] = {
    {[] { cfgSetDrawingMode(80800); }, "SetDrawingMode(80800)"},
    {[] { cfgOpenDrawing(12, Field<80>("LIANG.t").data(), 80, 7); },
     "OpenDrawing(12, \"LIANG.t\", 7)"},
    {[] {
         int value = 0;
         cfgSetOpenMode(1, " ", 1, 0, value);
     },
     "SetOpenMode(1, \"\", 0, 0)"},
    {[] { cfgSetDrawingLimits(841.0F, 594.0F, 1, 1.0F); }, "SetDrawingLimits(841, 594, 1, 1)"},
    {[] { cfgEraseLayer(999); }, "EraseLayer(999)"},
    {[] { cfgSetLayerState(1, 107, 0); }, "SetLayerState(1, 107, 0)"},
    {[] {
         int handle = 0;
         cfgNextEntity(78, handle);
     },
     "NextEntity(78, 0)"},
    {[] {
         int h = 0, layer = 0, n = 0;
         char name[80];
         cfgNextLayer(h, 24, layer, n, name, 80);
     },
     "NextLayer(0, 24, 0, 0, <field 80>)"},
    {[] { cfgSetGridSpacing(100.0F, 100.0F, 0.0F); }, "SetGridSpacing(100, 100, 0)"},
    {[] {
         char folder[256];
         int n = 0;
         cfgGetModulePath("QX_LZB", 6, 6, folder, 256, n);
     },
     "GetModulePath(\"QX_LZB\", 6, <field 256>, 0)"},
    {[] { cfgSetModuleKey("ZQ", 2); }, "SetModuleKey(\"ZQ\")"},
    {[] { cfgZoomExtents(); }, "ZoomExtents()"},
};

TEST_F(HostTest, DrawingFileOperationsReceiveTheirArguments) {
    for (const auto& c : kDrawingFileCases) {
        log_.Clear();
        c.call();
        ExpectLogged(log_, c);
    }
}

// ---- Geometry and text helpers

const CallCase kGeometryCases[] = {
    {[] {
         float a = 0.0F;
         cfgLineAngle(a, 0.0F, 0.0F, 10.0F, -10.0F);
     },
     "LineAngle(0, 0, 0, 10, -10)"},
    {[] {
         float x = 0.0F, y = 0.0F;
         cfgPolarPoint(1.0F, 2.0F, 3.1416F, 50.0F, x, y);
     },
     "PolarPoint(1, 2, 3.1416, 50, 0, 0)"},
    {[] {
         float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
         cfgOffsetSegment(0.0F, 0.0F, 10.0F, 0.0F, x1, y1, x2, y2, 250.0F, -1);
     },
     "OffsetSegment(0, 0, 10, 0, 0, 0, 0, 0, 250, -1)"},
    {[] {
         float fw = 0.0F, fh = 0.0F, bind = 0.0F, margin = 0.0F, step = 0.0F;
         cfgGetPaperSize(1, 0.25F, 0.0F, fw, fh, bind, margin, step);
     },
     "GetPaperSize(1, 0.25, 0, 0, 0, 0, 0, 0)"},
    {[] {
         float a = 1.5F, b = -2.5F;
         cfgSwapValues(a, b);
     },
     "SwapValues(1.5, -2.5)"},
    {[] {
         int values[5] = {};
         cfgParseNumbers(Field<80>("4B20+2B18").data(), 80, values, 2);
     },
     "ParseNumbers(\"4B20+2B18\", [], 2)"},
    {[] {
         char text[7];
         int n = 0;
         cfgFormatReal(1500, text, 7, n);
     },
     "FormatReal(1500, <field 7>, 0)"},
};

TEST_F(HostTest, GeometryAndTextHelpersReceiveTheirArguments) {
    for (const auto& c : kGeometryCases) {
        log_.Clear();
        c.call();
        ExpectLogged(log_, c);
    }
}

TEST_F(HostTest, ResultsComeBackFromTheHost) {
    // The call-log host answers what its inner host answers.
    struct Answering final : CCfgHost {
        int IsCancelled() override { return 1; }
        float Distance(const float&, const float&, const float&, const float&) override {
            return 5.0F;
        }
        int TrimmedLength(const char*, int) override { return 8; }
    } inner;
    log_.SetInner(&inner);
    EXPECT_EQ(cfgIsCancelled(), 1);
    EXPECT_EQ(cfgDistance(0.0F, 0.0F, 3.0F, 4.0F), 5.0F);
    EXPECT_EQ(cfgTrimmedLength(Field<80>("FBEDITGJ").data(), 80), 8);
    log_.SetInner(nullptr);
}

// ---- Texts and arrays

TEST_F(HostTest, APaddedFieldLogsItsSignificantPart) {
    char field[80];
    std::memset(field, ' ', sizeof field);
    const char prompt[] = "请选择基础梁,[Esc]退出) \\";
    std::memcpy(field, prompt, sizeof prompt - 1);
    cfgShowPrompt(field, 80);
    ASSERT_EQ(log_.Calls().size(), 1U);
    // The trailing backslash is part of the text; the blanks after it are not.
    EXPECT_EQ(log_.Calls()[0], std::string("ShowPrompt(\"") + prompt + "\")");
}

TEST_F(HostTest, ArraysAndFieldsReachTheHostAsTheCallersOwn) {
    struct Capturing final : CCfgHost {
        const float* x = nullptr;
        const float* y = nullptr;
        char* text = nullptr;
        void DrawPolyline(const int&, const float* px, const float* py) override {
            x = px;
            y = py;
        }
        void FormatReal(const int&, char* t, int, int&) override { text = t; }
    } inner;
    log_.SetInner(&inner);
    cfgDrawPolyline(3, kXs, kYs);
    char field[80];
    int n = 0;
    cfgFormatReal(7, field, 80, n);
    log_.SetInner(nullptr);
    EXPECT_EQ(inner.x, kXs);
    EXPECT_EQ(inner.y, kYs);
    EXPECT_EQ(inner.text, field);
}

// ---- Aliases

const CallCase kAliasCases[] = {
    {[] { cfgDrawArc3Points(1.0F, 0.0F, 0.0F, 1.0F, 0.7F, 0.7F); },
     "DrawDiagonalMark(1, 0, 0, 1, 0.7, 0.7)"},
    {[] {
         float angle = 0.0F;
         cfgOutlineLabelAngle(4, kXs, kYs, 1.0F, 2.0F, angle);
     },
     "DrawCapOutline(4, [], [], 1, 2, 0)"},
    {[] {
         int value = 0, status = 0;
         cfgSelectFileDialog(Field<80>("FBEAM1.T").data(), 80, 991, 0, Field<80>("PBEAM").data(),
                             80, value, status);
     },
     "LoadSymbolDrawing(\"FBEAM1.T\", 991, 0, \"PBEAM\", 0, 0)"},
    {[] {
         float x = 0.0F, y = 0.0F, second = 0.0F;
         int count = 0;
         cfgSegmentArcIntersection(0.0F, 0.0F, 50.0F, 0.0F, 90.0F, -10.0F, 10.0F, 100.0F, 10.0F,
                                   0.01F, x, y, second, count);
     },
     "DrawArcDimension(0, 0, 50, 0, 90, -10, 10, 100, 10, 0.01, 0, 0, 0, 0)"},
    {[] {
         const int starts[] = {1, 4};
         cfgDraw3DFaceWithHoles(3, kXs, kYs, kXs, 1, starts, 32);
     },
     "Draw3DBars(3, [], [], [], 1, [], 32)"},
    {[] {
         float values[2] = {};
         int status = 5;
         cfgAskValues("?", 1, 2, values, status);
     },
     "AskNumbers(\"?\", 2, [], 5)"},
    {[] {
         float values[1] = {};
         int status = 0;
         cfgAskInteger("?", 1, 1, values, status);
     },
     "AskNumbers(\"?\", 1, [], 0)"},
    {[] { cfgSetPickFilter(0, 0.0F); }, "GetPickSettings(0, 0)"},
    {[] {
         char path[260];
         int n = 0;
         cfgBrowseDrawingFile(path, 260, n);
     },
     "SaveCurrentPath(<field 260>, 0)"},
    {[] { cfgCheckDrawingFile(Field<260>("a.T").data(), 260); }, "RestoreCurrentPath(\"a.T\")"},
    {[] {
         float fx = 0.0F, fy = 0.0F, d = 0.0F;
         int on = 0;
         cfgPointToLine(0.0F, 0.0F, 10.0F, 0.0F, 5.0F, 3.0F, fx, fy, d, on, 0.01F);
     },
     "IntersectLines(0, 0, 10, 0, 5, 3, 0, 0, 0, 0, 0.01)"},
    {[] {
         float a = 0.0F, b = 0.0F, c = 0.0F;
         cfgLineThroughPoints(0.0F, 0.0F, 1.0F, 1.0F, a, b, c);
     },
     "CircleFrom3Points(0, 0, 1, 1, 0, 0, 0)"},
    {[] {
         int n = 3;
         float x[3] = {}, y[3] = {};
         cfgOffsetPolygon(n, x, y, 0.001F, 100.0F);
     },
     "RemoveDuplicatePoints(3, [], [], 0.001, 100)"},
    {[] {
         float x[3] = {}, y[3] = {}, arcs[3] = {};
         cfgDrawArcPolygon(3, x, y, arcs, 1);
     },
     "OrientPolygon(3, [], [], [], 1)"},
    {[] {
         int count = 1, word = 0;
         int starts[2] = {1, 4};
         float sx[3] = {}, sy[3] = {};
         cfgUnitePolygons(count, starts, sx, sy, 3, kXs, kYs, 1.0F, word);
     },
     "SplitPolygonByLine(1, [], [], [], 3, [], [], 1, 0)"},
    {[] {
         int a = 3, b = 4;
         cfgSwapRecords(a, b);
     },
     "SwapIntegers(3, 4)"},
    {[] { cfgSignificantLength(Field<80>("END").data(), 80); }, "CountTextLines(\"END\")"},
};

TEST_F(HostTest, AliasesReachTheOperationTheyName) {
    for (const auto& c : kAliasCases) {
        log_.Clear();
        c.call();
        ExpectLogged(log_, c);
    }
}

} // namespace
