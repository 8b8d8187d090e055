// The forwarders that do not pass their arguments unchanged, the 9999 query of host settings
// and the pen discipline it serves.
#include "host/cfg.h"
#include "hostfixture.h"
#include "hostguard.h"

#include <array>
#include <functional>

namespace {

// Answers the 9999 query with the current value and takes any other value as the new one.
void Setting(int& state, int& arg) {
    // 9999 is a marker in the argument itself, so it can never be stored as a setting. With state
    // 100, an argument of 9999 becomes 100 and the state stays; an argument of 0 makes the state 0
    // and comes back unchanged.
    if (arg == 9999) {
        arg = state;
    } else {
        state = arg;
    }
}

// A host that keeps its settings as a real host does.
class SettingsHost final : public CCfgHost {
public:
    // Five different values in the order of SetPen's parameters, so that two swapped arguments
    // would show in a comparison with the whole array.
    std::array<int, 5> pen = {3, 2, 180, 7, 42};
    int layer = 100;
    int recording = 1;
    int scrollBars = 1;
    int snapMode = 2, snapA = 0, snapB = 0, snapC = 0;

    void SetPen(int& l, int& t, int& w, int& c, int& g) override {
        // The first argument alone decides between query and change. In a query the other four are
        // overwritten whatever they held, so a caller need not preset them.
        if (l == 9999) {
            l = pen[0];
            t = pen[1];
            w = pen[2];
            c = pen[3];
            g = pen[4];
        } else {
            pen = {l, t, w, c, g};
        }
    }
    void SetLayer(int& layerNo) override { Setting(layer, layerNo); }
    void SetEntityRecording(int& flag) override { Setting(recording, flag); }
    // The host is handed a pointer to a pointer, so two dereferences reach the flag; from there
    // the 9999 rule is the same as for the plain settings.
    void ShowScrollBars(int** flag) override { Setting(scrollBars, **flag); }
    // The snap command's input answers through the extra indirection of its first four.
    void SnapPoint(int** mode, int** a, int** b, int** c, float& x, float& y, float& z,
                   int& status) override {
        **mode = snapMode;
        **a = 11;
        **b = 12;
        **c = 13;
        x = 1.0F;
        y = 2.0F;
        z = 3.0F;
        status = 0;
    }
};

TEST(PenDiscipline, QueryChangeRestoreLeavesThePenAsBefore) {
    SettingsHost host;
    // Declared after the host object and therefore destroyed before it, so the host outlives the
    // scope that uses it.
    ScopedHost useHost(&host);
    // A copy, not a reference: the change below overwrites host.pen, and the restored pen is
    // compared with these values.
    const auto before = host.pen;

    // The zeros are placeholders for the answer; just the layer has to carry 9999.
    int layer = 9999, type = 0, width = 0, colour = 0, tag = 0;
    cfgSetPen(layer, type, width, colour, tag);
    EXPECT_EQ((std::array<int, 5>{layer, type, width, colour, tag}), before);

    cfgSetPen(999, 1, 2, 12, 100000105);
    EXPECT_EQ(host.pen, (std::array<int, 5>{999, 1, 2, 12, 100000105}));

    // The same variables as in the query, but layer now holds 3 instead of 9999, so this call is a
    // change and writes the five remembered values back.
    cfgSetPen(layer, type, width, colour, tag);
    EXPECT_EQ(host.pen, before);
    EXPECT_EQ(host.pen[4], 42); // the entity tag too
}

TEST(QuerySettings, AQueryAnswerLandsInTheCallersVariable) {
    SettingsHost host;
    ScopedHost useHost(&host);
    int layer = 9999;
    cfgSetLayer(layer);
    EXPECT_EQ(layer, 100);
    int recording = 9999;
    cfgSetEntityRecording(recording);
    EXPECT_EQ(recording, 1);
    cfgSetEntityRecording(0);
    // The variable still holds the 1 answered by the query, so passing it again undoes the 0 set
    // just before.
    cfgSetEntityRecording(recording);
    EXPECT_EQ(host.recording, 1);
}

TEST(ShowScrollBars, TheHostReachesTheCallersFlagThroughOneMoreIndirection) {
    SettingsHost host;
    ScopedHost useHost(&host);
    int flag = 9999;
    cfgShowScrollBars(flag);
    EXPECT_EQ(flag, 1);
    cfgShowScrollBars(0);
    EXPECT_EQ(host.scrollBars, 0);
    // The flag has to be armed again: it still holds the 1 of the first query, and passing that
    // would switch the bars on instead of asking for the 0.
    flag = 9999;
    cfgShowScrollBars(flag);
    EXPECT_EQ(flag, 0);
}

TEST_F(HostTest, ShowScrollBarsLogsTheFlagBehindTheIndirection) {
    cfgShowScrollBars(0);
    ASSERT_EQ(log_.Calls().size(), 1U);
    // The star in the logged text marks an argument that arrived through the extra pointer; the
    // value after it is the one the caller passed.
    EXPECT_EQ(log_.Calls()[0], "ShowScrollBars(*0)");
}

TEST(SnapPoint, TheFirstFourReachTheCallersVariablesThroughOneMoreIndirection) {
    SettingsHost host;
    ScopedHost useHost(&host);
    // a, b and c start at 0, so the 11, 12 and 13 checked below can only have been written by the
    // host through the double pointers.
    int mode = 2, a = 0, b = 0, c = 0, status = -1;
    float x = 0.0F, y = 0.0F, z = 0.0F;
    cfgSnapPoint(mode, a, b, c, x, y, z, status);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 12);
    EXPECT_EQ(c, 13);
    EXPECT_EQ(z, 3.0F);
    EXPECT_EQ(status, 0);
}

TEST_F(HostTest, SnapPointLogsItsArgumentsInOrder) {
    float x = 0.0F, y = 0.0F, z = 0.0F;
    int status = 0;
    cfgSnapPoint(2, 0, 0, 0, x, y, z, status);
    ASSERT_EQ(log_.Calls().size(), 1U);
    EXPECT_EQ(log_.Calls()[0], "SnapPoint(*2, *0, *0, *0, 0, 0, 0, 0)");
}

TEST_F(HostTest, SetRegenModePassesTheValue) {
    struct Regen final : CCfgHost {
        int received = -1;
        void SetRegenMode(int flag) override { received = flag; }
    } inner;
    log_.SetInner(&inner);
    int flag = 1;
    cfgSetRegenMode(flag);
    // Detached before the checks because inner is a local of this test, while log_ belongs to the
    // fixture and lives longer.
    log_.SetInner(nullptr);
    EXPECT_EQ(inner.received, 1);
    EXPECT_EQ(log_.Calls(), (std::vector<std::string>{"SetRegenMode(1)"}));
}

TEST(FormatInteger, TheHostReceivesValueFieldAndCountWithoutALength) {
    struct Digits final : CCfgHost {
        const char* field = nullptr;
        void FormatInteger(const int& value, char* text, int& n) override {
            field = text;
            // The count is the host's answer: for 42 it is 2, so the second character is written
            // too and the rest of the field is left alone.
            n = value < 10 ? 1 : 2;
            text[0] = '4';
            if (n == 2)
                text[1] = '2';
        }
    } host;
    ScopedHost useHost(&host);
    char text[80];
    std::fill(std::begin(text), std::end(text), ' ');
    int n = 0;
    cfgFormatInteger(42, text, n);
    // The same address, not merely equal text: the host writes straight into the caller's field.
    EXPECT_EQ(host.field, text);
    EXPECT_EQ(n, 2);
    // The host writes no terminator, so the string is built from an explicit length of 2; the
    // blank at index 2 shows that nothing was written past the count.
    EXPECT_EQ(std::string(text, 2), "42");
    EXPECT_EQ(text[2], ' ');
}

TEST(SetDrawTarget, TheRectangleTravelsAsOneValueAndThePreviousTargetComesBack) {
    struct Target final : CCfgHost {
        std::intptr_t current = 5;
        CfgRect rect;
        int on = -1;
        int SetDrawTarget(std::intptr_t dc, const CfgRect& r, int o) override {
            // Saved before current is overwritten, since the old target is the result. It is held
            // as intptr_t but returned as int, hence the cast.
            const auto previous = current;
            current = dc;
            rect = r;
            on = o;
            return static_cast<int>(previous);
        }
    } host;
    ScopedHost useHost(&host);
    // Four different coordinates, so that a mix-up while they are gathered into the rectangle
    // would show in the field checks below.
    const int previous = cfgSetDrawTarget(77, 10, 20, 330, 220, 1);
    EXPECT_EQ(previous, 5);
    EXPECT_EQ(host.current, 77);
    EXPECT_EQ(host.rect.left, 10);
    EXPECT_EQ(host.rect.top, 20);
    EXPECT_EQ(host.rect.right, 330);
    EXPECT_EQ(host.rect.bottom, 220);
    EXPECT_EQ(host.on, 1);

    // Hands the returned 5 back as the target, the way a caller ends a redirected drawing; the 77
    // this call returns is not needed.
    cfgSetDrawTarget(previous, 10, 20, 330, 220, 0);
    EXPECT_EQ(host.current, 5);
    EXPECT_EQ(host.on, 0);
}

TEST_F(HostTest, SetDrawTargetLogsTheRectangle) {
    cfgSetDrawTarget(3, 1, 2, 3, 4, 1);
    EXPECT_EQ(log_.Calls(), (std::vector<std::string>{"SetDrawTarget(3, {1, 2, 3, 4}, 1)"}));
}

// ---- Constants passed to the query settings

// Writes into every argument it is given, as a host answering a query would.
class ScribblingHost final : public CCfgHost {
public:
    // Differs from the 9999 and the 0 that the tests start from, so a write can't be mistaken for
    // an untouched variable.
    static constexpr int kScribble = 77;
    void SetPen(int& l, int& t, int& w, int& c, int& g) override { l = t = w = c = g = kScribble; }
    void SetLayer(int& v) override { v = kScribble; }
    void SetEntityRecording(int& v) override { v = kScribble; }
    void SetXorMode(int& v) override { v = kScribble; }
    void SetCurrentDrawing(int& v) override { v = kScribble; }
    void ShowScrollBars(int** v) override { **v = kScribble; }
    void ShowToolbars(int& v) override { v = kScribble; }
    void ShowPromptArea(int& v) override { v = kScribble; }
    void SetUiOption(int& v, const int&) override { v = kScribble; }
    void SetTextEditMode(int& v) override { v = kScribble; }
    void SetArcPrecision(int& v) override { v = kScribble; }
    // The pick-filter test below counts on cfgSetPickFilter arriving here; no other override of
    // this class takes an int and a float.
    void GetPickSettings(int& mode, float& distance) override {
        mode = kScribble;
        distance = kScribble;
    }
    // Writes through the four double pointers and leaves the coordinates and the status alone.
    void SnapPoint(int** m, int** a, int** b, int** c, float&, float&, float&, int&) override {
        **m = **a = **b = **c = kScribble;
    }
};

// Two callables per operation, because the constness of the argument selects the forwarder's
// overload: int& picks the one that brings the answer back, const int& the one that must not.
struct OverloadCase {
    const char* name;
    std::function<void(int&)> withVariable;
    std::function<void(const int&)> withConstant;
};

// Where an operation has several query arguments, one variable is passed for them all, so a write
// through any of them shows up in that single variable.
const OverloadCase kOverloadCases[] = {
    {"SetPen", [](int& v) { cfgSetPen(v, v, v, v, v); },
     [](const int& v) { cfgSetPen(v, v, v, v, v); }},
    {"SetLayer", [](int& v) { cfgSetLayer(v); }, [](const int& v) { cfgSetLayer(v); }},
    {"SetEntityRecording", [](int& v) { cfgSetEntityRecording(v); },
     [](const int& v) { cfgSetEntityRecording(v); }},
    {"SetXorMode", [](int& v) { cfgSetXorMode(v); }, [](const int& v) { cfgSetXorMode(v); }},
    {"SetCurrentDrawing", [](int& v) { cfgSetCurrentDrawing(v); },
     [](const int& v) { cfgSetCurrentDrawing(v); }},
    {"ShowScrollBars", [](int& v) { cfgShowScrollBars(v); },
     [](const int& v) { cfgShowScrollBars(v); }},
    {"ShowToolbars", [](int& v) { cfgShowToolbars(v); }, [](const int& v) { cfgShowToolbars(v); }},
    {"ShowPromptArea", [](int& v) { cfgShowPromptArea(v); },
     [](const int& v) { cfgShowPromptArea(v); }},
    {"SetUiOption", [](int& v) { cfgSetUiOption(v, 8); },
     [](const int& v) { cfgSetUiOption(v, 8); }},
    {"SetTextEditMode", [](int& v) { cfgSetTextEditMode(v); },
     [](const int& v) { cfgSetTextEditMode(v); }},
    {"SetArcPrecision", [](int& v) { cfgSetArcPrecision(v); },
     [](const int& v) { cfgSetArcPrecision(v); }},
    {"SnapPoint",
     [](int& v) {
         float x = 0.0F, y = 0.0F, z = 0.0F;
         int status = 0;
         cfgSnapPoint(v, v, v, v, x, y, z, status);
     },
     [](const int& v) {
         float x = 0.0F, y = 0.0F, z = 0.0F;
         int status = 0;
         cfgSnapPoint(v, v, v, v, x, y, z, status);
     }},
};

TEST(QueryOverloads, VariablesTakeTheAnswerAndConstantsAreNeverWritten) {
    ScribblingHost host;
    ScopedHost useHost(&host);
    for (const auto& c : kOverloadCases) {
        int variable = 9999;
        c.withVariable(variable);
        EXPECT_EQ(variable, ScribblingHost::kScribble) << c.name;

        // A constant view of a variable: only a forwarder that wrongly passed it on could
        // change it.
        int behind = 9999;
        // The variable behind the reference is not const itself, so a stray write would be well
        // defined and visible in it. A literal would not do here: the write would land in a
        // temporary and be lost.
        const int& constant = behind;
        c.withConstant(constant);
        EXPECT_EQ(behind, 9999) << c.name;
    }
}

TEST(QueryOverloads, ThePickFilterConstantsAreNeverWritten) {
    ScribblingHost host;
    ScopedHost useHost(&host);
    int mode = 0;
    const int& constMode = mode;
    float distance = 0.0F;
    const float& constDistance = distance;
    cfgSetPickFilter(constMode, constDistance);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(distance, 0.0F);
    // The same two variables without const now select the writing overload, so mode goes from 0 to
    // 77. This shows that the host does write, and that the zeros above were kept by the constant
    // overload.
    cfgSetPickFilter(mode, distance);
    EXPECT_EQ(mode, ScribblingHost::kScribble);
}

} // namespace
