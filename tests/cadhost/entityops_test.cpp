// Entity access of the headless host as the module's roads use it: walks, descriptions, the
// editors' pick-read-write-back, replace modes, erasing layers, layer listings, the layer copy.
#include "filesfixture.h"

#include "cadhost/drawingfile.h"
#include "cadhost/styles.h"
#include "host/cfg.h"

#include <cstring>
#include <iterator>
#include <vector>

using cadhost::EntityKind;

namespace {

// The description record the module passes, with the field sizes of the text editors (the
// smallest the callers pass).
struct Description {
    int handle[3] = {0, 0, 0};
    int header[8] = {};
    float reals[200] = {};
    float x[1000] = {};
    float y[1000] = {};
    float z[1000] = {};
    int values[200] = {};
    char text[8192];
    int attr[6] = {};
    int o1 = 0, o2 = 0, o3 = 0, o4 = 0;

    void ReadWalk() {
        cfgGetEntityData(handle, header, reals, x, y, z, values, text, 8192, attr, o1, o2, o3);
    }
    void ReadPicked() {
        cfgGetEntity(handle, header, reals, x, y, z, values, text, 8192, attr, o1, o2, o3, o4);
    }
    int Replace(int mode) {
        int status = 9;
        cfgReplaceEntity(handle, header, reals, x, y, z, values, text, 8192, attr, mode, status);
        return status;
    }
    std::string Text() const { return std::string(text, static_cast<std::size_t>(o1)); }
};

void DrawText(const char* text, float x, float y) {
    const Field80 f(text);
    cfgDrawChineseText(f.Significant(), f.bytes, 80, x, y, 300.0F, 350.0F, 1, 1, 30.0F);
}

// The kinds a walk of the current drawing (or the given one) reaches, in order.
std::vector<int> WalkKinds(int drawing = 0) {
    std::vector<int> kinds;
    int value = 0;
    do {
        cfgNextEntity(drawing, value);
        if (value != 0)
            kinds.push_back(value);
    } while (value != 0 && kinds.size() < 1000);
    cfgEndEdit();
    return kinds;
}

} // namespace

TEST_F(FilesTest, WalkOverAnEmptyOrMissingDrawingEndsAtOnce) {
    for (const int drawing : {0, 1, 9999, 78}) {
        int value = 0;
        cfgNextEntity(drawing, value);
        EXPECT_EQ(value, 0) << drawing;
        Description d;
        d.ReadWalk();
        EXPECT_EQ(d.handle[0], 0);
        EXPECT_LT(d.o2, 0);
    }
}

TEST_F(FilesTest, WalkDescribesEachEntityAndTheCallersValueMayBeOverwritten) {
    cfgSetPen(3, 2, 4, 5, 100000101);
    cfgDrawLine(1.0F, 2.0F, 30.0F, 40.0F);
    cfgSetPen(6, 1, 1, 7, 100000102);
    DrawText("基础梁", 500.0F, 600.0F);
    cfgDrawLine(0.0F, 0.0F, 1.0F, 1.0F);
    cfgDeleteEntity(3); // by handle, outside a walk

    // The module reads each entity into the walk's own variable: the walk goes on regardless.
    Description d;
    std::vector<int> tags;
    int& value = d.handle[0];
    value = 0;
    for (;;) {
        cfgNextEntity(0, value);
        if (value == 0)
            break;
        d.ReadWalk();
        ASSERT_EQ(d.o2, 0);
        tags.push_back(d.attr[4]);
        if (d.handle[0] == 2) {
            EXPECT_EQ(d.header[4], 3);
            EXPECT_FLOAT_EQ(d.x[0], 1.0F);
            EXPECT_FLOAT_EQ(d.y[1], 40.0F);
            EXPECT_EQ(std::vector<int>(d.attr, d.attr + 5),
                      (std::vector<int>{3, 2, 4, 5, 100000101}));
        } else {
            EXPECT_EQ(d.handle[0], 8);
            EXPECT_EQ(d.Text(), "基础梁");
            EXPECT_EQ(d.header[0], 6);
            EXPECT_FLOAT_EQ(d.reals[0], 300.0F);
            EXPECT_FLOAT_EQ(d.reals[1], 350.0F);
            EXPECT_FLOAT_EQ(d.reals[2], 30.0F);
            EXPECT_FLOAT_EQ(d.x[0], 500.0F);
            EXPECT_EQ(d.text[6], ' ');
        }
    }
    cfgEndEdit();
    EXPECT_EQ(tags, (std::vector<int>{100000101, 100000102}));
}

// The group-code walk: only the entities whose code lies in the range, in drawing order, through
// rewrites that change an entity's code and deletions made during a walk.
TEST_F(FilesTest, AWalkByCodeReachesItsRangeInDrawingOrderThroughChanges) {
    // Lines at y = 1..6 with these codes (0: none).
    const int codes[] = {100000105, 0, 100000101, 100000103, 100000101, 100000109};
    for (int i = 0; i < 6; ++i) {
        cfgSetPen(7, 1, 1, 7, codes[i]);
        cfgDrawLine(0.0F, static_cast<float>(i + 1), 10.0F, static_cast<float>(i + 1));
    }
    // The y of each line reached; `change` may rewrite or delete the one the walk stands on.
    const auto walk = [](int low, int high, auto&& change) {
        std::vector<float> ys;
        Description d;
        int value = 0;
        for (;;) {
            cfgNextEntityByCode(0, low, high, value);
            if (value == 0)
                break;
            d.ReadWalk();
            ys.push_back(d.y[0]);
            change(d);
        }
        cfgEndEdit();
        return ys;
    };
    const auto none = [](Description&) {};
    EXPECT_EQ(walk(100000101, 100000103, none), (std::vector<float>{3.0F, 4.0F, 5.0F}));
    EXPECT_EQ(walk(100000104, 100000108, none), (std::vector<float>{1.0F}));
    EXPECT_TRUE(walk(100000110, 100000200, none).empty());

    // During one walk: the first line of code ...101 takes code ...109, the one of ...103 goes.
    const auto edit = [](Description& d) {
        if (d.y[0] == 3.0F) {
            d.attr[4] = 100000109;
            EXPECT_EQ(d.Replace(0), 0);
        } else if (d.y[0] == 4.0F) {
            EXPECT_EQ(d.Replace(-2), 0);
        }
    };
    EXPECT_EQ(walk(100000101, 100000103, edit), (std::vector<float>{3.0F, 4.0F, 5.0F}));
    EXPECT_EQ(walk(100000101, 100000103, none), (std::vector<float>{5.0F}));
    EXPECT_EQ(walk(100000109, 100000109, none), (std::vector<float>{3.0F, 6.0F}));
    // The whole walk still reaches every live entity, the one without a code too.
    EXPECT_EQ(WalkKinds().size(), 5U);
}

// Walks by code over ranges narrow and wide on a drawing of many codes, some entities erased:
// each reaches the live entities of its range in drawing order, as a look at every entity finds
// them (a wide range's walk reads the drawing once rather than every code's list at each step).
TEST_F(FilesTest, AWalkByCodeOverAWideRangeReachesWhatALookAtEveryEntityFinds) {
    constexpr int kBase = 100000000, kCodes = 400;
    // Codes in a scattered order, three lines each, every seventh line without a code.
    for (int i = 0; i < 3 * kCodes; ++i) {
        const int code = i % 7 == 3 ? 0 : kBase + (i * 37) % kCodes;
        cfgSetPen(7, 1, 1, 7, code);
        cfgDrawLine(0.0F, static_cast<float>(i), 10.0F, static_cast<float>(i));
    }
    for (std::size_t i = 5; i < Drawing().Size(); i += 11)
        host_.FindDrawing(1)->Erase(i);
    const auto walk = [](int low, int high) {
        std::vector<float> ys;
        Description d;
        int value = 0;
        for (cfgNextEntityByCode(0, low, high, value); value != 0;
             cfgNextEntityByCode(0, low, high, value)) {
            d.ReadWalk();
            ys.push_back(d.y[0]);
        }
        cfgEndEdit();
        return ys;
    };
    const auto seen = [this](int low, int high) {
        std::vector<float> ys;
        const cadhost::CDrawing& d = Drawing();
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            const int tag = d.Attr(e).tag;
            if (!e.IsErased() && tag >= low && tag <= high)
                ys.push_back(d.Values(e)[1]);
        }
        return ys;
    };
    const std::pair<int, int> ranges[] = {
        {kBase, kBase},          {kBase + 17, kBase + 19},   {kBase + 1, kBase + 60},
        {kBase, kBase + kCodes}, {kBase + 150, kBase + 399}, {kBase + kCodes, kBase + 900}};
    for (const auto& [low, high] : ranges) {
        const std::vector<float> want = seen(low, high);
        EXPECT_EQ(walk(low, high), want) << low - kBase << ".." << high - kBase;
        // Every range of several codes below the last holds some.
        if (high > low + 2 && low < kBase + kCodes) {
            EXPECT_FALSE(want.empty());
        }
    }
}

// A polyline of 600 vertices: its reals are cut to the caller's 200, its points are all given,
// and writing it back keeps every vertex.
TEST_F(FilesTest, LargeEntitiesAreCutToTheCallersArraysAndWrittenBackWhole) {
    std::vector<float> xs(600), ys(600);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        xs[i] = static_cast<float>(i);
        ys[i] = static_cast<float>(i * i % 97);
    }
    cfgDrawPolyline(600, xs.data(), ys.data());
    const auto before = Drawing().Values(Drawing().At(0));
    const std::vector<float> kept(before.begin(), before.end());
    Description d;
    int value = 0;
    cfgNextEntity(0, value);
    ASSERT_EQ(value, 3);
    d.ReadWalk();
    EXPECT_EQ(d.header[1], 1200);
    EXPECT_FLOAT_EQ(d.reals[199], kept[199]);
    EXPECT_FLOAT_EQ(d.x[599], 599.0F);
    EXPECT_FLOAT_EQ(d.y[599], ys[599]);
    EXPECT_EQ(d.Replace(0), 0);
    cfgEndEdit();
    const auto after = Drawing().Values(Drawing().At(0));
    EXPECT_EQ(std::vector<float>(after.begin(), after.end()), kept);
}

// The annotation clean-up: every entity of the group range deleted with mode -2 during the
// walk; the walk reaches the rest.
TEST_F(FilesTest, ReplaceModesWriteBackOrDelete) {
    for (int g = 1; g <= 6; ++g) {
        cfgSetPen(7, 1, 1, 7, 100000100 + g);
        cfgDrawLine(0.0F, static_cast<float>(g), 10.0F, static_cast<float>(g));
    }
    Description d;
    int value = 0;
    for (;;) {
        cfgNextEntity(0, value);
        if (value == 0)
            break;
        d.ReadWalk();
        const int group = d.attr[4] - 100000100;
        if (group >= 2 && group <= 3) {
            EXPECT_EQ(d.Replace(-2), 0);
        } else if (group == 5) {
            EXPECT_EQ(d.Replace(-1), 0);
        }
    }
    cfgEndEdit();
    EXPECT_EQ(Drawing().LiveCount(), 3U);
    // Writing back a deleted entity finds nothing.
    EXPECT_EQ(d.Replace(0), 0); // group 6 is live
    d.header[6] = 2;
    EXPECT_EQ(d.Replace(0), 1);
    EXPECT_EQ(d.Replace(-2), 1);
    EXPECT_EQ(WalkKinds(), (std::vector<int>{2, 2, 2}));
}

// The text editors: pick, select, read, change the text and write it back with mode 0; the
// entity keeps its handle, point, size, pen and group.
TEST_F(FilesTest, PickedTextIsRewrittenInPlace) {
    cfgSetPen(9, 1, 1, 3, 100000101);
    DrawText("4B20", 100.0F, 100.0F);
    DrawText("A8-100(4)", 1000.0F, 100.0F);
    host_.SetPickDistance(50.0);
    int found = 0;
    cfgFindEntityAt(0, 1000.0F, 100.0F, 0.0F, found);
    ASSERT_EQ(found, 2);
    cfgSetSelectionMode(1, found);
    int n = 0;
    cfgBeginEntityEdit(n);
    ASSERT_EQ(n, 1);
    int p[6];
    cfgGetPickedEntity(p[0], p[1], p[2], p[3], p[4], p[5]);
    Description d;
    d.handle[1] = p[1];
    d.handle[2] = p[2];
    d.ReadPicked();
    ASSERT_EQ(d.handle[0], 8);
    EXPECT_EQ(d.o4, 1);
    EXPECT_EQ(d.Text(), "A8-100(4)");
    const char* edited = "A10-150(2)";
    std::memcpy(d.text, edited, 10);
    d.text[10] = '\0';
    d.header[0] = 10;
    EXPECT_EQ(d.Replace(0), 0);
    cfgEndEntityEdit();
    cfgEndEdit();

    const auto& e = Drawing().At(1);
    EXPECT_EQ(Drawing().Text(e), edited);
    EXPECT_EQ(Drawing().Attr(e).tag, 100000101);
    EXPECT_EQ(Drawing().Attr(e).colour, 3);
    const auto v = Drawing().Values(e);
    EXPECT_EQ(std::vector<float>(v.begin(), v.end()),
              (std::vector<float>{1000.0F, 100.0F, 300.0F, 350.0F, 30.0F}));
    EXPECT_EQ(Drawing().LiveCount(), 2U);
}

TEST_F(FilesTest, ErasedLayersAndEntitiesReportTheirGroupsOnce) {
    cfgSetPen(3, 1, 1, 7, 11);
    cfgDrawLine(0.0F, 0.0F, 1.0F, 0.0F);
    cfgDrawLine(0.0F, 1.0F, 1.0F, 1.0F);
    cfgSetPen(3, 1, 1, 7, 12);
    cfgDrawCircle(0.0F, 0.0F, 1.0F);
    cfgSetPen(4, 1, 1, 7, 13);
    cfgDrawLine(0.0F, 2.0F, 1.0F, 2.0F);
    cfgSetPen(5, 1, 1, 7, 0);
    cfgDrawLine(0.0F, 3.0F, 1.0F, 3.0F);
    cfgEraseLayer(3);
    cfgEraseLayer(5);
    EXPECT_EQ(WalkKinds(), (std::vector<int>{2}));

    int ids[8];
    std::fill(std::begin(ids), std::end(ids), -1);
    int n = 0;
    cfgGetErasedIds(n, ids);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(std::vector<int>(ids, ids + 3), (std::vector<int>{11, 12, 0}));
    cfgGetErasedIds(n, ids);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ids[0], 0);
}

TEST_F(FilesTest, LayerListingsGiveEveryLayerOnceAndNamesCutToTheField) {
    // Without the suite's layer table, so that only the layers named here have names.
    // A copy: the table is replaced below and restored from it at the end.
    const cadhost::SuiteStyles suite = // NOLINT(performance-unnecessary-copy-initialization)
        cadhost::GetSuiteStyles();
    cadhost::SetSuiteStyles({});
    struct Restore {
        const cadhost::SuiteStyles& styles;
        ~Restore() { cadhost::SetSuiteStyles(styles); }
    } restore{suite};
    cadhost::CDrawing& d = *host_.FindDrawing(1);
    for (int layer = 1; layer <= 150; ++layer) {
        cfgSetPen(layer, 1, 1, layer, 0);
        cfgDrawLine(0.0F, 0.0F, 1.0F, static_cast<float>(layer));
    }
    cfgSetPen(7, 1, 1, 7, 0);
    cfgDrawLine(0.0F, 0.0F, 2.0F, 2.0F);
    d.Layer(7).name = std::string(100, 'N');
    d.Layer(9).name = "基础梁水平原位标注";
    cfgSetLayerVisible(9, 0);
    cfgSetLayerState(1, 9, 4);

    // The layer-information walk: 0 starts, -1 goes on, 0 back ends; a and b within the bounds
    // the layer copy accepts.
    std::vector<int> layers;
    int h = 0, layer = 0, a = 0, b = 0, c = 0, s = 0;
    do {
        cfgGetLayerInfo(h, layer, a, b, c, s);
        if (h == 0)
            break;
        layers.push_back(layer);
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 100);
        EXPECT_EQ(b, layer == 7 ? 2 : 1);
        if (layer == 9) {
            EXPECT_EQ(a, 0);
            EXPECT_EQ(s, 4);
        }
        h = -1;
    } while (layers.size() < 1000);
    ASSERT_EQ(layers.size(), 150U);
    EXPECT_TRUE(std::is_sorted(layers.begin(), layers.end()));

    // A caller that stops early starts over with 0.
    h = 0;
    cfgGetLayerInfo(h, layer, a, b, c, s);
    EXPECT_EQ(layer, 1);

    // Named layers only; a name longer than the caller's 80 bytes is cut to them.
    std::vector<std::pair<int, std::string>> named;
    h = 0;
    char name[80];
    int n = 0;
    for (;;) {
        cfgNextLayer(h, 24, layer, n, name, 80);
        if (h == 0)
            break;
        named.emplace_back(layer, std::string(name, static_cast<std::size_t>(n)));
        h = -1;
    }
    ASSERT_EQ(named.size(), 2U);
    EXPECT_EQ(named[0], (std::pair<int, std::string>{7, std::string(80, 'N')}));
    EXPECT_EQ(named[1].first, 9);
    EXPECT_EQ(named[1].second, "基础梁水平原位标注");
}

// The layer copy: the other drawing opened as 78, its layers listed, back to the working
// drawing with 99, the entities of a chosen layer copied in with SetDrawingOwner, 78 closed.
TEST_F(FilesTest, LayerCopyReadsDrawing78AndCopiesIntoTheWorkingDrawing) {
    {
        cadhost::CDrawing other(1);
        files::FillEveryKind(other);
        std::string error;
        ASSERT_TRUE(cadhost::WriteDrawingFile(other, Path("PM1.T"), {}, error)) << error;
    }
    const std::string name = Path("pm1.t");
    cfgCloseDrawing(78);
    cfgOpenDrawing(78, name.c_str(), static_cast<int>(name.size()), static_cast<int>(name.size()));
    cfgSetCurrentDrawing(78);
    int h = 0, layer = 0, a = 0, b = 0, c = 0, s = 0;
    cfgGetLayerInfo(h, layer, a, b, c, s);
    EXPECT_EQ(layer, 12);
    cfgSetCurrentDrawing(99);
    int id = 9999;
    cfgSetCurrentDrawing(id);
    ASSERT_EQ(id, 1);

    int value = 0;
    Description d;
    for (;;) {
        cfgNextEntity(78, value);
        if (value == 0)
            break;
        d.ReadWalk();
        if (d.o2 >= 0 && (d.attr[0] == 12 || d.attr[0] == 13)) {
            cfgSetCurrentDrawing(1);
            cfgSetDrawingOwner(value);
        }
    }
    cfgCloseDrawing(78);
    cfgSetCurrentDrawing(1);
    EXPECT_EQ(host_.FindDrawing(78), nullptr);

    // Five entities on each of the two layers, in the other drawing's order, with their pens,
    // coordinate systems (those of layer 13 are rotated) and the layers' names.
    const auto& work = Drawing();
    ASSERT_EQ(work.LiveCount(), 10U);
    for (std::size_t i = 0; i < work.Size(); ++i) {
        const auto& e = work.At(i);
        const int want = i % 2 == 0 ? 12 : 13;
        EXPECT_EQ(work.Attr(e).layer, want);
        EXPECT_EQ(work.UcsOf(e).IsWorld(), want == 12);
    }
    EXPECT_EQ(work.LayerName(12), "基础梁水平集中标注");
    EXPECT_EQ(work.LayerName(13), "layer \"eleven\" \\");
}

namespace {

// A dimension moved (as a drag moves it) takes its measured points along, and its placed number
// with them; an unplaced dimension's record keeps its zeros.
TEST_F(FilesTest, AMovedDimensionTakesItsPlacedNumberAlong) {
    host_.FindDrawing(1)->Clear();
    const struct {
        const char* what;
        int code;
        float tx, ty; // the record's seventh and tenth reals
        float wantX, wantY;
    } cases[] = {
        {"placed", 1000001901, 7500.0F, -900.0F, 7900.0F, -600.0F},
        {"unplaced", 1000001001, 0.0F, 0.0F, 0.0F, 0.0F},
    };
    for (const auto& c : cases) {
        const float record[10] = {150.0F, 200.0F, 70.0F,  -600.0F, 500.0F,
                                  100.0F, c.tx,   500.0F, 100.0F,  c.ty};
        cfgDrawDimension(4, "6000", 4, record, 0.0F, 0.0F, 6000.0F, 0.0F, 0.0F, 0.0F, 0.0F, c.code);
    }
    cadhost::CDrawing& d = *host_.FindDrawing(1);
    ASSERT_EQ(d.Size(), std::size(cases));
    for (std::size_t i = 0; i < d.Size(); ++i) {
        cadhost::MoveEntity(d, i, 400.0, 300.0);
        const auto v = d.Values(d.At(i));
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(v.size(), 17U);
        EXPECT_EQ((std::vector<float>{v[0], v[1], v[2], v[3]}),
                  (std::vector<float>{400.0F, 300.0F, 6400.0F, 300.0F}));
        EXPECT_EQ(v[10], cases[i].wantX);
        EXPECT_EQ(v[13], cases[i].wantY);
    }
}

} // namespace
