// The layer copy "09": the layers offered (distinct, sorted, bounded, named), which walked
// entities are copied, the drawing they go into, and the file choices that copy nothing.
#include "plan/entries.h"
#include "plan/reopen/layercopy.h"

#include "hostguard.h"
#include "tempfolder.h"
#include "zqmain/followdrawings.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "model/file/records.h"
#include "rt/text.h"
#include "settings/entries.h"
#include "ui/driver.h"
#include "zqmain/functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The id that asks instead of switching: SetCurrentDrawing given 9999 writes the current drawing's
// number back into it.
constexpr int kQuery = 9999;

// ---- A host that lists scripted layers and walks scripted entities

struct ListedLayer {
    // The defaults of a and b lie within both bounds, so a layer given by its number alone is
    // offered.
    int number;
    int a = 1; // the two attribute words the listing bounds
    int b = 1;
};
// The length is held apart from the text so that a case can give one that disagrees with it: 1 for
// "CD", 100 for 80 characters, or a negative one.
struct ListedName {
    int number;
    int length;
    std::string text;
};
struct WalkedEntity {
    int type;
    int layer;
    int state = 0;
};

// The working drawing's number: neither 0 nor 99 nor the plan's 1, so that a copy into any of
// those shows.
constexpr int kWorking = 5;

// Stands in for the CAD host with lists instead of drawings. Layers, names and entities belong to
// drawing 78 alone, so a listing or walk of any other drawing ends at once. It tracks which
// drawings are open and which is current, and records each copy with the drawing it went into.
class ScriptedLayerHost final : public CCfgHost {
public:
    std::vector<ListedLayer> layers;
    std::vector<ListedName> names;
    std::vector<WalkedEntity> entities;
    std::set<int> open{kWorking};
    int current = kWorking;
    // Each copy: the walked entity's index and the drawing current when it was copied.
    std::vector<std::pair<std::size_t, int>> copied;
    // Counts the call that ends a walk too, so 0 means that no walk was even started.
    int walkSteps = 0;

    // Drops trailing blanks only. A zero byte counts as text: "\0" followed by blanks has length 1
    // here.
    int TrimmedLength(const char* text, int textLen) override {
        int n = textLen;
        while (n > 0 && text[n - 1] == ' ')
            --n;
        return n;
    }
    // Reads no file; the opened drawing becomes the current one, so the code under test has to
    // switch back before it copies.
    void OpenDrawing(const int& id, const char*, int, const int&) override {
        open.insert(id);
        current = id;
    }
    void CloseDrawing(const int& id) override {
        // Closing the current drawing leaves 0, no drawing, rather than the one before it. A run
        // that ends with the working drawing current has therefore made it current itself.
        open.erase(id);
        if (current == id)
            current = 0;
    }
    // Only open drawings are switched to: drawing 0 or 99 would be a drawing of another window.
    void SetCurrentDrawing(int& id) override {
        if (id == kQuery)
            id = current;
        else
            ActivateDrawing(id);
    }
    void ActivateDrawing(const int& id) override {
        // The expectation only records a failure; the switch still happens and the run goes on.
        EXPECT_EQ(open.count(id), 1U) << "drawing " << id << " is not open";
        current = id;
    }
    // Both listings list the current drawing's layers, as the host does: only drawing 78 has them.
    void GetLayerInfo(int& h, int& layer, int& a, int& b, int&, int&) override {
        // h is the listing's handle: 0 coming in starts from the first layer, 0 going out says
        // there are no more. Otherwise it returns the count listed so far, 1 after the first
        // layer. The place itself is kept in layerCursor_, so a nonzero h coming in just means "go
        // on".
        layerCursor_ = h == 0 ? 0 : layerCursor_;
        if (current != plan::kOtherDrawing || layerCursor_ >= layers.size()) {
            h = 0;
            return;
        }
        const ListedLayer& l = layers[layerCursor_++];
        h = static_cast<int>(layerCursor_);
        layer = l.number;
        a = l.a;
        b = l.b;
    }
    void NextLayer(int& h, const int&, int& layer, int& n, char* name, int nameLen) override {
        // Same handle rule as GetLayerInfo, with a cursor of its own so that the two listings do
        // not disturb each other.
        nameCursor_ = h == 0 ? 0 : nameCursor_;
        if (current != plan::kOtherDrawing || nameCursor_ >= names.size()) {
            h = 0;
            return;
        }
        const ListedName& l = names[nameCursor_++];
        h = static_cast<int>(nameCursor_);
        layer = l.number;
        // The scripted length is passed on as it is, even where it is negative or exceeds the
        // text.
        n = l.length;
        rt::CopyPadded(name, static_cast<std::size_t>(nameLen), l.text);
    }
    void NextEntity(const int& drawing, int& type) override {
        ++walkSteps;
        // A type of 0 coming in starts the walk, and 0 going out ends it. walk_ then stands one
        // past the entity just returned, which is why the two methods below read walk_ - 1.
        walk_ = type == 0 ? 0 : walk_;
        type =
            drawing == plan::kOtherDrawing && walk_ < entities.size() ? entities[walk_++].type : 0;
    }
    void GetEntityData(int*, int*, float*, float*, float*, float*, int*, char*, int, int* attr,
                       int&, int& state, int&) override {
        // With no entity walked yet, walk_ - 1 wraps to the largest size and at() throws instead
        // of reading outside the list.
        const WalkedEntity& e = entities.at(walk_ - 1);
        attr[0] = e.layer;
        attr[4] = 0;
        state = e.state;
    }
    // This call counts as the copy. It must name the type of the entity last walked, and the
    // drawing current at this moment is recorded as the target.
    void SetDrawingOwner(const int& type) override {
        EXPECT_EQ(type, entities.at(walk_ - 1).type);
        copied.emplace_back(walk_ - 1, current);
    }

private:
    std::size_t layerCursor_ = 0;
    std::size_t nameCursor_ = 0;
    std::size_t walk_ = 0;
};

// "name|number": a layer entry's name (up to its zero byte, trailing blanks not shown) and number.
std::string LayerRow(std::string_view name, int number) {
    // find gives npos where there is no zero byte; min then keeps the whole name.
    name = name.substr(0, std::min(name.size(), name.find('\0')));
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return std::string(name) + "|" + std::to_string(number);
}

// The rows dialog 2019 showed the last time it ran, as Row gives them.
std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    const auto& records = ui::ScriptedDriver().Records();
    // Searches from the newest record back, so an earlier run's dialog is not taken for the latest
    // one.
    const auto shown = std::find_if(records.rbegin(), records.rend(),
                                    [](const ui::DialogRecord& r) { return r.id == 2019; });
    // No rows also stands for "never shown", which the tests of bad file choices rely on.
    if (shown == records.rend() || shown->Shown("1250") == nullptr)
        return rows;
    // "name|number||check" each, separated by ";".
    const std::string& all = shown->Shown("1250")->value;
    // For "轴线|3||1;|6||1" the first row ends at the semicolon and its first bar splits off the
    // name; stoi reads 3 and stops at the next bar. The second row has an empty name and gives
    // "|6".
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = std::min(all.find(';', at), all.size());
        const std::string row = all.substr(at, end - at);
        const std::size_t bar = row.find('|');
        rows.push_back(LayerRow(row.substr(0, bar), std::stoi(row.substr(bar + 1))));
        at = end + 1;
    }
    return rows;
}

// The layer table that stays in CDRAWSIZE, as Row gives its entries.
std::vector<std::string> TableRows() {
    std::vector<std::string> rows;
    for (int i = 0; i < CDRAWSIZE.layerTableCount; ++i) {
        LayerCopyEntry e{};
        // The table is addressed by byte offset, so each entry is copied out into a proper object
        // rather than read in place.
        std::memcpy(&e, CDRAWSIZE.layerTable + static_cast<std::size_t>(i) * sizeof e, sizeof e);
        rows.push_back(LayerRow(std::string_view(e.name, sizeof e.name), e.layer));
    }
    return rows;
}

// Runs the layer copy against the scripted host. Calls pass through log_, which records them, on
// to host_. The members depend on their order: host_ must exist before log_ wraps it, and log_
// before use_ installs it; destruction undoes this in reverse.
class LayerCopy : public ::testing::Test {
protected:
    void SetUp() override {
        zqmain::ResetDrawings();
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
        folder_.Write("other.t", "any bytes: the scripted host reads no file");
    }
    // An answer still queued means that a dialog the test expected was never shown.
    void TearDown() override { EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U); }

    // Starts after the file choice, with the name already given and padded with blanks to 256
    // characters. The answer is queued first because the dialog takes it during the call.
    void Run(const ui::DialogAnswer& answer) {
        ui::ScriptedDriver().QueueDialog(answer);
        char name[256];
        rt::CopyPadded(name, sizeof name, "other.t");
        LYR_STAT_NEW(name, sizeof name);
    }
    TempFolder folder_{TempFolder::Cwd::ENTER};
    ScriptedLayerHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost use_{&log_};
};

std::vector<ListedLayer> Numbered(std::initializer_list<int> numbers) {
    std::vector<ListedLayer> layers;
    for (const int n : numbers)
        layers.push_back({n});
    return layers;
}

// rows holds the expected result in LayerRow's form, used for both the dialog and the table left
// in CDRAWSIZE.
struct ListingCase {
    const char* what;
    std::vector<ListedLayer> layers;
    std::vector<ListedName> names;
    std::vector<std::string> rows;
};

std::vector<ListingCase> ListingCases() {
    // In the names case layer 9 claims 100 bytes and keeps 80. Layer 4 is named twice, and the
    // later "CD" with length 1 leaves "C". Layer 6 stays unnamed, since one of its names comes
    // under -6 and the other has length -3. The name for 12 adds no row because that layer is not
    // listed.
    std::vector<ListingCase> cases = {
        {"sorted by number", Numbered({5, 3, 9}), {}, {"|3", "|5", "|9"}},
        {"a negative number as its absolute value, once",
         Numbered({-7, 7, 2, -2}),
         {},
         {"|2", "|7"}},
        {"attribute words within 0..100 and 0..1000000",
         {{1, -1, 5}, {2, 101, 5}, {3, 5, -1}, {4, 5, 1000001}, {5, 0, 0}, {6, 100, 1000000}},
         {},
         {"|5", "|6"}},
        // A layer passed over for its words does not block a later listing of its number.
        {"a number offered after a listing out of bounds", {{8, 200, 0}, {8, 3, 0}}, {}, {"|8"}},
        {"names: cut to 80 bytes, a later name wins, negative numbers and lengths",
         Numbered({3, 9, 4, 6}),
         {{3, 4, "轴线"},
          {9, 100, std::string(80, 'N')},
          {4, 2, "AB"},
          {4, 1, "CD"},
          {-6, 2, "XY"},
          {6, -3, "ZZ"},
          {12, 2, "QQ"}},
         {"轴线|3", "C|4", "|6", std::string(80, 'N') + "|9"}},
    };
    // More than a table full: the first hundred distinct numbers listed, then sorted.
    ListingCase many{"a hundred layers at most", {}, {}, {}};
    for (int n = 150; n >= 1; --n)
        many.layers.push_back({n});
    // The repeat of 150 comes eleventh, after 150 to 141. The first hundred distinct numbers are
    // then 150 down to 51; if the repeat took a place, 51 would be missing from the rows below.
    many.layers.insert(many.layers.begin() + 10, {150}); // a repeat takes no place
    for (int n = 51; n <= 150; ++n)
        many.rows.push_back("|" + std::to_string(n));
    cases.push_back(many);
    return cases;
}

TEST_F(LayerCopy, OffersTheOtherDrawingsLayersDistinctSortedAndNamed) {
    for (const ListingCase& c : ListingCases()) {
        SCOPED_TRACE(c.what);
        host_.layers = c.layers;
        host_.names = c.names;
        // Without this, a run that shows no dialog would be judged by the rows of the case before.
        ui::ScriptedDriver().ClearLog();
        // Cancelling is enough here: the rows are shown and the table filled before the answer
        // counts.
        Run({2019, "cancel", {}});
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(TableRows(), c.rows);
        EXPECT_EQ(host_.open, std::set<int>{kWorking});
    }
}

// copied holds indices into entities, in the order the copies are expected.
struct CopyCase {
    const char* what;
    std::vector<WalkedEntity> entities;
    const char* action;
    const char* ticks; // rows 3, 5, 9
    std::vector<std::size_t> copied;
    bool walked = true; // drawing 78 walked: only with a chosen layer
};

// In the 10006 case, the one at index 1 drops everything up to the 10007 at index 5, so index 6 is
// copied. The one at index 8 lies on the unticked layer 5 and still drops index 9. Another at
// index 10 does not nest: the single 10007 at index 11 ends both, and index 12 is copied. In the
// negative state case the 10006 at index 1 starts nothing and the 10007 at index 4 ends nothing,
// which leaves indices 2 and 7.
const CopyCase kCopyCases[] = {
    {"types",
     {{1, 3},
      {36, 9},
      {10000, 3},
      {10001, 3},
      {10002, 3},
      {10003, 9},
      {10004, 9},
      {10005, 3},
      {10008, 9},
      {1, 5},
      {10008, 5},
      {1, 4}},
     "ok",
     "1,0,1",
     {0, 1, 2, 7, 8}},
    {"a 10006 passes over what follows up to the next 10007, on any layer",
     {{1, 3},
      {10006, 3},
      {1, 3},
      {10008, 9},
      {10005, 9},
      {10007, 3},
      {1, 3},
      {10007, 9},
      {10006, 5},
      {1, 9},
      {10006, 3},
      {10007, 5},
      {10008, 3}},
     "ok",
     "1,0,1",
     {0, 6, 12}},
    {"an entity of negative state is passed over, also a 10006 or 10007",
     {{1, 3, -1},
      {10006, 3, -1},
      {1, 3},
      {10006, 9},
      {10007, 9, -1},
      {1, 9},
      {10007, 9},
      {10008, 9}},
     "ok",
     "1,0,1",
     {2, 7}},
    {"one chosen layer", {{1, 3}, {1, 5}, {1, 9}, {10005, 5}}, "ok", "0,1,0", {1, 3}},
    {"none ticked", {{1, 3}, {1, 5}, {1, 9}}, "ok", "0,0,0", {}, false},
    {"放弃 copies nothing, whatever was ticked",
     {{1, 3}, {1, 5}, {1, 9}},
     "cancel",
     "1,1,1",
     {},
     false},
};

TEST_F(LayerCopy, CopiesTheTickedLayersCopyableEntitiesIntoTheWorkingDrawing) {
    // Listed out of order on purpose: the ticks belong to the sorted rows, so "1,0,1" means layers
    // 3 and 9, not 5 and 9.
    host_.layers = Numbered({5, 3, 9});
    for (const CopyCase& c : kCopyCases) {
        SCOPED_TRACE(c.what);
        host_.entities = c.entities;
        host_.copied.clear();
        host_.walkSteps = 0;
        log_.Clear();
        Run({2019, c.action, {{"1250", c.ticks}}});
        std::vector<std::size_t> copied;
        for (const auto& [index, drawing] : host_.copied) {
            copied.push_back(index);
            EXPECT_EQ(drawing, kWorking) << index;
        }
        EXPECT_EQ(copied, c.copied);
        // Drawing 78 is closed either way and the working drawing is current again.
        EXPECT_EQ(host_.walkSteps > 0, c.walked);
        EXPECT_EQ(host_.open, std::set<int>{kWorking});
        EXPECT_EQ(host_.current, kWorking);
        EXPECT_EQ(log_.CallsOf("CloseDrawing").back(), "CloseDrawing(78)");
        // The view is restored last, after drawing 78 is closed, on a cancelled run as well.
        EXPECT_EQ(log_.Calls().back(), "RestoreView()");
    }
}

TEST_F(LayerCopy, CopiesIntoTheDrawingCurrentAtTheStartWhateverItsNumber) {
    host_.layers = Numbered({3});
    host_.entities = {{1, 3}, {2, 3}};
    for (const int working : {1, 99, 812}) {
        SCOPED_TRACE(working);
        // kWorking stays open beside the drawing under test, so a copy wrongly sent to it shows up
        // in the recorded target instead of as a drawing that is not open.
        host_.open = {kWorking, working};
        host_.current = working;
        host_.copied.clear();
        Run({2019, "ok", {{"1250", "1"}}});
        EXPECT_EQ(host_.copied,
                  (std::vector<std::pair<std::size_t, int>>{{0, working}, {1, working}}));
        EXPECT_EQ(host_.current, working);
    }
}

TEST_F(LayerCopy, ANameThatTrimsToNothingDoesNothing) {
    char name[256];
    std::memset(name, ' ', sizeof name);
    LYR_STAT_NEW(name, sizeof name);
    // Now a zero byte followed by blanks. The host's TrimmedLength gives 1 for this, yet it has to
    // count as no name too.
    name[0] = '\0';
    LYR_STAT_NEW(name, sizeof name);
    EXPECT_FALSE(log_.Called("OpenDrawing"));
    EXPECT_FALSE(log_.Called("ShowPrompt"));
}

TEST_F(LayerCopy, WithoutACurrentDrawingNoFileIsAskedFor) {
    host_.current = 0;
    COPYLYR();
    EXPECT_TRUE(ui::ScriptedDriver().Log().empty());
    // Exactly one prompt tells the user why nothing happens; the empty driver log shows that
    // neither the file choice nor the layer dialog came up.
    EXPECT_EQ(log_.CallsOf("ShowPrompt").size(), 1U);
    EXPECT_FALSE(log_.Called("OpenDrawing"));
}

// ---- The headless host with drawing files written by the test

class LayerCopyFiles : public ::testing::Test {
protected:
    void SetUp() override {
        zqmain::FollowDrawings(host_);
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
        // The other drawing: two lines on layer 12, a text on 13, a circle on 14, named layers.
        Open(50, "other.t");
        Draw(12, 2);
        DrawText(13, "基础裂缝宽度");
        Draw(14, 0, true);
        // Names are set before saving, so they reach the copy only through the file.
        host_.FindDrawing(50)->Layer(12).name = "轴线";
        host_.FindDrawing(50)->Layer(14).name = "柱";
        host_.SaveDrawing();
        host_.CloseDrawing(50);
        // The plan, and the working drawing with a line of its own on layer 12, saved.
        Open(1, "Fbpf.T");
        Open(kWork, "work.t");
        Draw(12, 1);
        // Saved so that the drawing starts unmodified; the test of bad choices checks that it
        // stays so. Being opened last, it is also the current drawing.
        host_.SaveDrawing();
        host_.ClearMessages();
    }
    void TearDown() override {
        EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U);
        host_.SetDrawingObserver({});
        zqmain::ResetDrawings();
    }

    void Open(int id, const char* file) {
        const int n = static_cast<int>(std::strlen(file));
        host_.OpenDrawing(id, file, n, n);
    }
    void Draw(int layer, int lines, bool circle = false) {
        int type = 1, width = 1, colour = 7, tag = 0;
        host_.SetPen(layer, type, width, colour, tag);
        // Line i lies at y = i, which tells the lines apart after copying.
        for (int i = 0; i < lines; ++i)
            host_.DrawLine(0.0F, static_cast<float>(i), 10.0F, static_cast<float>(i));
        if (circle)
            host_.DrawCircle(5.0F, 5.0F, 2.0F);
    }
    void DrawText(int layer, const std::string& text) {
        int type = 1, width = 1, colour = 7, tag = 0;
        host_.SetPen(layer, type, width, colour, tag);
        const int n = static_cast<int>(text.size());
        host_.DrawChineseText(n, text.data(), n, 1.0F, 2.0F, 3.0F, 3.5F, 1, 1, 0.0F);
    }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(folder_.Path())) {
            const std::string name = fs::relative(e.path(), folder_.Path()).string();
            files[name] = e.is_regular_file() ? folder_.Read(name) : "<folder>";
        }
        return files;
    }
    std::string LastPrompt() const {
        // Goes from the newest message back and passes over other kinds; an empty string means no
        // prompt since the messages were last cleared.
        for (auto it = host_.Messages().rbegin(); it != host_.Messages().rend(); ++it) {
            if (it->kind == cadhost::MessageKind::PROMPT)
                return it->text;
        }
        return {};
    }

    static constexpr int kWork = 105;
    TempFolder folder_{TempFolder::Cwd::ENTER};
    cadhost::CHeadlessHost host_;
    ScopedHost use_{&host_};
};

TEST_F(LayerCopyFiles, CopiesTheTickedLayersOfTheChosenFileAndWritesNoFile) {
    const auto before = Files();
    // COPYLYR asks for the file first and shows the layer dialog after it, so both answers must be
    // waiting before the call.
    ui::ScriptedDriver().QueueFile("other.t");
    ui::ScriptedDriver().QueueDialog({2019, "ok", {{"1250", "1,0,1"}}});
    COPYLYR();

    const std::string& asked = ui::ScriptedDriver().Log().front();
    for (const char* shown :
         {"选择要复制图层所在的文件", "ORVA图文件(*.T)|*.T|所有文件(*.*)|*.*||", "PM1.T"})
        EXPECT_NE(asked.find(shown), std::string::npos) << shown;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"轴线|12", "|13", "柱|14"}));

    // The working drawing gains the lines of layer 12 and the circle of layer 14, after its own
    // line, with the layers' names; the plan gains nothing.
    const cadhost::CDrawing& work = *host_.FindDrawing(kWork);
    // One line of its own, two lines from layer 12 and the circle from layer 14; the text on the
    // unticked layer 13 stays out.
    ASSERT_EQ(work.LiveCount(), 4U);
    const cadhost::EntityKind kinds[] = {cadhost::EntityKind::LINE, cadhost::EntityKind::LINE,
                                         cadhost::EntityKind::LINE, cadhost::EntityKind::CIRCLE};
    const int layers[] = {12, 12, 12, 14};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(work.At(i).kind, kinds[i]) << i;
        EXPECT_EQ(work.Attr(work.At(i)).layer, layers[i]) << i;
    }
    // Index 0 is the drawing's own line and index 1 the first copied one, both at y 0; only index
    // 2 lies at y 1.
    EXPECT_EQ(work.Values(work.At(2))[1], 1.0F); // the other drawing's second line
    EXPECT_EQ(work.LayerName(14), "柱");
    EXPECT_EQ(host_.FindDrawing(1)->LiveCount(), 0U);
    EXPECT_EQ(host_.FindDrawing(plan::kOtherDrawing), nullptr);
    EXPECT_EQ(host_.CurrentId(), kWork);
    // The copy changes the working drawing in memory only; its file keeps the bytes it had before.
    EXPECT_EQ(Files(), before);
}

// why leaves out the ending ", 未复制图层" that all the messages share; the test appends it.
struct BadChoice {
    const char* what;
    std::string name;
    std::string why; // "" for no message
};

TEST_F(LayerCopyFiles, AFileThatCannotBeCopiedFromIsReportedAndNothingChanges) {
    fs::create_directory("sub");
    std::string whole = folder_.Read("other.t");
    // Everything before the last "end " is kept, which gives a drawing file that starts properly
    // but breaks off.
    folder_.Write("cut.t", whole.substr(0, whole.rfind("end ")));
    folder_.Write("text.t", "not a drawing\n");
    // The same file under its full path: the drawing's own file must be recognised however it is
    // spelled.
    const std::string absolute = (folder_.Path() / "work.t").string();
    const BadChoice cases[] = {
        {"missing", "nothing.t", "文件nothing.t不存在"},
        {"a folder", "sub", "sub是文件夹, 不是图形文件"},
        {"damaged: no end line", "cut.t", "文件cut.t不能读取"},
        {"damaged: not a drawing", "text.t", "文件text.t不能读取"},
        {"the working drawing's own file", "work.t", "work.t是当前图形自己的文件"},
        {"its own file in other case", "WORK.T", "WORK.T是当前图形自己的文件"},
        {"its own file by its full name", absolute, absolute + "是当前图形自己的文件"},
        {"blank", "   ", ""},
    };
    // Taken after the damaged files and the folder are made, so they belong to the state that must
    // not change.
    const auto before = Files();
    for (const BadChoice& c : cases) {
        SCOPED_TRACE(c.what);
        host_.ClearMessages();
        // No dialog answer is queued, as each of these choices must end before the layer dialog.
        ui::ScriptedDriver().QueueFile(c.name);
        COPYLYR();
        EXPECT_EQ(LastPrompt(), c.why.empty() ? "" : c.why + ", 未复制图层");
        EXPECT_EQ(Rows(), std::vector<std::string>{}); // dialog 2019 never shown
        EXPECT_EQ(host_.CurrentId(), kWork);
        EXPECT_EQ(host_.FindDrawing(kWork)->LiveCount(), 1U);
        EXPECT_FALSE(host_.FindDrawing(kWork)->IsModified());
        EXPECT_EQ(host_.FindDrawing(plan::kOtherDrawing), nullptr);
        EXPECT_EQ(Files(), before);
    }
}

} // namespace
