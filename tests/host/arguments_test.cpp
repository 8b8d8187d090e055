// With a host object: a forwarder of each generated form (inputs, in/out values, arrays, texts
// with their declared length, output fields, results, second names) hands its arguments to the
// operation of its name, unchanged and in order, exactly once. The hand-written forwarders have
// tests of their own.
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
    const char* form;
    std::function<void()> call;
    const char* logged;
};

const float kArgXs[] = {1.0F, 2.0F, 3.0F};
const float kArgYs[] = {4.0F, 5.0F, 6.0F};

const CallCase kFormCases[] = {
    {"no arguments", [] { cfgClearPrompt(); }, "ClearPrompt()"},
    {"input values", [] { cfgDrawLine(1.0F, 2.0F, 3.5F, -4.0F); }, "DrawLine(1, 2, 3.5, -4)"},
    {"arrays", [] { cfgDraw3DSlabHole(3, kArgXs, kArgYs, -1.0F, 3, kArgXs, kArgYs, 0.5F, 12); },
     "Draw3DSlabHole(3, [], [], -1, 3, [], [], 0.5, 12)"},
    {"in/out values",
     [] {
         float x = 5.0F, y = 6.0F;
         int status = 2;
         cfgDragRubberBand(0, 1.0F, 2.0F, x, y, status);
     },
     "DragRubberBand(0, 1, 2, 5, 6, 2)"},
    {"a text in a field of its declared length",
     [] { cfgDrawText(4, Field<80>("4B20").data(), 80, 10.0F, 20.0F, 2.5F, 3.5F, 2, 1, 90.0F); },
     "DrawText(4, \"4B20\", 10, 20, 2.5, 3.5, 2, 1, 90)"},
    {"a GBK text of an exact length",
     [] {
         int type = 5;
         cfgShowMessage("注意该梁没给出跨中钢筋!", 24, type);
     },
     "ShowMessage(\"注意该梁没给出跨中钢筋!\", 5)"},
    {"an output field",
     [] {
         char text[80];
         int n = 0, status = 0;
         cfgAskText("字符内容: \\", 11, text, 80, n, status);
     },
     "AskText(\"字符内容: \\\", <field 80>, 0, 0)"},
    {"a second name", [] { cfgDrawArc3Points(1.0F, 0.0F, 0.0F, 1.0F, 0.7F, 0.7F); },
     "DrawDiagonalMark(1, 0, 0, 1, 0.7, 0.7)"},
    {"a second name with a result", [] { cfgCheckDrawingFile(Field<260>("a.T").data(), 260); },
     "RestoreCurrentPath(\"a.T\")"},
};

TEST_F(HostTest, EachForwarderFormHandsOverItsArguments) {
    for (const CallCase& c : kFormCases) {
        log_.Clear();
        c.call();
        ASSERT_EQ(log_.Calls().size(), 1U) << c.form;
        EXPECT_EQ(log_.Calls()[0], c.logged) << c.form;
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
        int RestoreCurrentPath(const char*, int) override { return 3; }
    } inner;
    log_.SetInner(&inner);
    EXPECT_EQ(cfgIsCancelled(), 1);
    EXPECT_EQ(cfgDistance(0.0F, 0.0F, 3.0F, 4.0F), 5.0F);
    EXPECT_EQ(cfgTrimmedLength(Field<80>("FBEDITGJ").data(), 80), 8);
    EXPECT_EQ(cfgCheckDrawingFile(Field<260>("a.T").data(), 260), 3); // through its second name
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
    cfgDrawPolyline(3, kArgXs, kArgYs);
    char field[80];
    int n = 0;
    cfgFormatReal(7, field, 80, n);
    log_.SetInner(nullptr);
    EXPECT_EQ(inner.x, kArgXs);
    EXPECT_EQ(inner.y, kArgYs);
    EXPECT_EQ(inner.text, field);
}

} // namespace
