// The headless host's state: drawings, the drawing target, pens and settings with the 9999
// query, coordinate systems, previews, the message log and the command bracket.
#include "cadhost/headless.h"

#include "cadhost/drawingfile.h"
#include "cadhost/export.h"
#include "cadhost/gbktext.h"
#include "cadhost/styles.h"
#include "rt/beep.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace cadhost {

namespace {

// Because the number marks a query, 9999 itself can never be stored through QueryOrSet.
constexpr int kQuery = 9999;

// The 9999 convention: a query writes the setting into the argument, any other value sets it.
void QueryOrSet(int& arg, int& setting) {
    // With a setting of 5, an argument of 9999 comes back as 5 and the setting stays; an argument
    // of 3 makes the setting 3 and is left as it is. The argument must therefore be a variable the
    // caller can read back.
    if (arg == kQuery) {
        arg = setting;
    } else {
        setting = arg;
    }
}

// The dash patterns (paper millimetres) the host draws until the module defines its own: the
// suite's line-type table, or the table's usual values when the suite is not connected.
std::vector<float> DefaultPattern(int type) {
    // The suite's table is asked first. An empty answer from it falls through to the values below,
    // so types 2 and 3 have a pattern either way.
    const auto& suite = GetSuiteStyles().lineType;
    if (suite) {
        std::vector<float> p = suite(type);
        if (!p.empty())
            return p;
    }
    // Positive lengths are drawn, negative ones are gaps and zero is a dot: 12 drawn, 3 gap, a
    // dot, 3 gap, repeating every 18 mm.
    if (type == 2)
        return {12.0F, -3.0F, 0.0F, -3.0F};
    if (type == 3)
        return {4.0F, -2.0F};
    // An empty pattern means there is nothing to break the line with.
    return {};
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char
        // above 127 can be. The comparison goes byte by byte.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

// The host starts with drawing 1 open and current. The members are set directly rather than
// through OpenDrawingId, so no OPENED or CURRENT event is sent for it.
CHeadlessHost::CHeadlessHost() {
    drawings_.emplace(1, std::make_unique<CDrawing>(1));
    current_ = 1;
    pen_.width = 1;
    pen_.colour = 7;
    for (std::size_t i = 0; i < palette_.size(); ++i)
        palette_[i] = ColourIndexRgb(static_cast<int>(i));
    // Until the module defines them: dash-dot and dashed (4 to 7 repeat them).
    lineTypes_[2] = DefaultPattern(2);
    lineTypes_[3] = DefaultPattern(3);
    // These are copies, so a later DefineLineType for type 2 or 3 leaves 4 to 7 as they were.
    lineTypes_[4] = lineTypes_[2];
    lineTypes_[5] = lineTypes_[3];
    lineTypes_[6] = lineTypes_[2];
    lineTypes_[7] = lineTypes_[3];
    // The run-time's beeps go to the message log, in their place among the prompts.
    rt::BeepListener previous = rt::SetBeepListener(
        {this, [this](int frequencyHz, int durationMs) {
             AddMessage(MessageKind::BEEP, rt::StrCat(frequencyHz, " Hz ", durationMs, " ms"));
         }});
    // The listener that was in place before is kept, so that the destructor can hand it back.
    previousBeepOwner_ = previous.owner;
    previousBeepHear_ = std::move(previous.hear);
    // An unset variable and an empty one both lead to the built-in folder.
    if (const char* suite = std::getenv("SORVEL_SUITE_DIR"); suite != nullptr && *suite != '\0') {
        SetSymbolFolder(suite);
    } else {
        SetSymbolFolder(SORVEL_DEFAULT_SUITE_DIR);
    }
    // Symbol drawings ("BTL.T", "HQL.T", ...) are drawing files of the host's own format; the
    // symbols they insert themselves are defined along with them.
    reader_ = [this](const std::string& path, CDrawing& out, std::string& error) {
        // The nested symbols are read into a local table first, so a failed read adds nothing to
        // the host's own symbols.
        SymbolTable nested;
        if (!ReadDrawingFile(path, out, &nested, error))
            return false;
        // A symbol the current drawing already has wins over one of the same number from the file.
        // The new ones are filed under the current drawing, so the drawing that needs them must be
        // current while its symbols are read.
        for (auto& [id, s] : nested) {
            if (Symbol(id) == nullptr)
                symbols_[current_][id] = std::move(s);
        }
        return true;
    };
}

CHeadlessHost::~CHeadlessHost() {
    // The listener set in the constructor captures this host, so it must not stay registered once
    // the host is gone.
    rt::RestoreBeepListener(this, {previousBeepOwner_, std::move(previousBeepHear_)});
}

// ---- Drawings

CDrawing* CHeadlessHost::Lookup(int id) const {
    // The last two drawings found are remembered, so switching back and forth between two ids
    // avoids the map search. The entries are plain pointers and have to be dropped when a drawing
    // is closed.
    for (const Found& f : found_) {
        if (f.drawing != nullptr && f.id == id)
            return f.drawing;
    }
    auto it = drawings_.find(id);
    if (it == drawings_.end())
        return nullptr;
    // The newest entry goes in front and the older of the two falls out. An id that is not found
    // is not remembered, so a drawing opened later under it is seen at once.
    found_[1] = found_[0];
    found_[0] = {id, it->second.get()};
    return found_[0].drawing;
}

CDrawing* CHeadlessHost::FindDrawing(int id) {
    return Lookup(id);
}

const CDrawing* CHeadlessHost::FindDrawing(int id) const {
    return Lookup(id);
}

CDrawing& CHeadlessHost::OpenDrawingId(int id, std::string_view fileName) {
    // The index operator creates an empty slot for an unknown id, and that empty slot is how a new
    // drawing is told from one already open.
    auto& slot = drawings_[id];
    const bool isNew = !slot;
    if (isNew)
        slot = std::make_unique<CDrawing>(id);
    if (!fileName.empty())
        slot->SetFileName(fileName);
    CDrawing& d = *slot;
    // Reopening a known id without a file name only makes it current and sends no OPENED event.
    // Where both events are sent, OPENED comes before CURRENT.
    if (isNew || !fileName.empty())
        Notify(DrawingEvent::OPENED, id, d.FileName());
    MakeCurrent(id);
    return d;
}

void CHeadlessHost::CloseDrawingId(int id) {
    if (drawings_.erase(id) == 0)
        return;
    // The remembered pointers may refer to the drawing just destroyed. They are cleared before
    // Notify, so a listener that looks the id up gets null.
    found_ = {};
    symbols_.erase(id);
    Notify(DrawingEvent::CLOSED, id);
    // The drawing is already out of the map here, so MakeCurrent does not record it as the
    // previous one. Id 0 stands for no current drawing.
    if (current_ == id)
        MakeCurrent(0);
    if (previousCurrent_ == id)
        previousCurrent_ = 0;
    if (walkDrawing_ == id)
        walkDrawing_ = 0;
    if (selectedDrawing_ == id)
        selected_ = selectedDrawing_ = 0;
    // Cleared whichever drawing was closed, so it cannot go on pointing at a destroyed one.
    attrDrawing_ = nullptr;
    StateChanged();
}

void CHeadlessHost::MakeCurrent(int id) {
    if (id == current_)
        return;
    // Only a drawing that still exists is remembered as the previous one; otherwise the earlier
    // value stays.
    if (current_ > 0 && FindDrawing(current_) != nullptr)
        previousCurrent_ = current_;
    current_ = id;
    StateChanged();
    Notify(DrawingEvent::CURRENT, id);
}

std::vector<int> CHeadlessHost::DrawingIds() const {
    std::vector<int> ids;
    for (const auto& [id, d] : drawings_)
        ids.push_back(id);
    return ids;
}

const CDrawing* CHeadlessHost::FindDrawingByName(std::string_view nameOrId) const {
    if (nameOrId == "current")
        return FindDrawing(current_);
    int id = 0;
    const auto r = std::from_chars(nameOrId.data(), nameOrId.data() + nameOrId.size(), id);
    // The whole text must be a number: "12" is looked up as an id, while "12a" stops early and is
    // taken as a file name. A number too large for an int is also tried as a name.
    if (r.ec == std::errc() && r.ptr == nameOrId.data() + nameOrId.size())
        return FindDrawing(id);
    // File names are kept as the path resolver wrote them ("/" for "\\").
    const std::string wanted = rt::NormalizePath(nameOrId);
    for (const auto& [did, d] : drawings_) {
        if (EqualNoCase(d->FileName(), wanted))
            return d.get();
    }
    return nullptr;
}

void CHeadlessHost::ClearTemporary() {
    temp_.Clear();
}

void CHeadlessHost::EndCommand() {
    // The module restores what it switched; a command that did not is noted (and the next
    // command starts with recording on and XOR off).
    if (recording_ == 0 || xor_ != 0 || drawTarget_ != 0) {
        // The text is built from the switches, so the note has to come before they are reset.
        Note(rt::StrCat("EndCommand: the command left", recording_ == 0 ? " recording off" : "",
                        xor_ != 0 ? " XOR on" : "", drawTarget_ != 0 ? " a preview target" : ""));
        recording_ = 1;
        xor_ = 0;
        drawTarget_ = 0;
        StateChanged();
    }
    ClearTemporary();
    cancelled_ = false;
    emptyAnswers_ = 0;
    selected_ = selectedDrawing_ = 0;
    menuLines_.clear();
}

// ---- Symbols

CDrawing& CHeadlessHost::DefineSymbol(int id) {
    auto& slot = symbols_[current_][id];
    // Defining a number again destroys the earlier symbol drawing, so pointers obtained from
    // Symbol for that number are no longer valid.
    slot = std::make_unique<CDrawing>(id);
    return *slot;
}

const CDrawing* CHeadlessHost::Symbol(int id) const {
    return SymbolsOf(current_)(id);
}

SymbolLookup CHeadlessHost::Symbols() const {
    // This lookup reads the current drawing at each call and so follows a change of drawing,
    // whereas one from SymbolsOf stays with the drawing it was made for.
    return [this](int id) { return Symbol(id); };
}

SymbolLookup CHeadlessHost::SymbolsOf(int drawing) const {
    // The table is searched at each call, so symbols defined after the lookup was made are found
    // too. The lookup holds a pointer to the host and must not outlive it.
    return [this, drawing](int id) -> const CDrawing* {
        const auto table = symbols_.find(drawing);
        if (table == symbols_.end())
            return nullptr;
        const auto it = table->second.find(id);
        return it == table->second.end() ? nullptr : it->second.get();
    };
}

void CHeadlessHost::SetSymbolFolder(std::string folder) {
    // Folders are kept with a closing slash so that a file name can be appended directly. An empty
    // folder stays empty, as a slash alone would mean the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    symbolFolder_ = std::move(folder);
}

// ---- State

std::span<const float> CHeadlessHost::LineTypePattern(int type) const {
    auto it = lineTypes_.find(type);
    if (it == lineTypes_.end())
        return {};
    // The span looks into the stored pattern and is valid only until DefineLineType changes or
    // removes that type.
    return it->second;
}

std::uint32_t CHeadlessHost::ColourRgb(int index) const {
    if (index < 0 || index >= static_cast<int>(palette_.size()))
        return 0x000000;
    return palette_[static_cast<std::size_t>(index)];
}

// Copies into the drawing the host's styles it depends on, so that it carries them itself:
// patterns of the line types used by its entities or layers, and colours that differ from the
// standard ones.
void CHeadlessHost::StampStyles(CDrawing& d) const {
    std::set<int> used;
    for (const EntityAttr& a : d.Attrs())
        used.insert(a.lineType);
    for (const auto& [number, layer] : d.Layers())
        used.insert(layer.lineType);
    for (const int type : used) {
        const std::span<const float> p = LineTypePattern(type);
        // A type for which the host has no pattern leaves whatever the drawing already holds for
        // it.
        if (!p.empty())
            d.LineTypes()[type].assign(p.begin(), p.end());
    }
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        if (palette_[i] != ColourIndexRgb(static_cast<int>(i)))
            d.Palette()[static_cast<int>(i)] = palette_[i];
    }
}

const PreviewTarget* CHeadlessHost::FindPreview(std::intptr_t dc) const {
    for (const auto& p : previews_) {
        if (p.dc == dc)
            return &p;
    }
    return nullptr;
}

double CHeadlessHost::PickDistance() const {
    // A distance set explicitly takes precedence over one derived from the drawing's size.
    if (pickDistance_ > 0.0)
        return pickDistance_;
    const CDrawing* d = FindDrawing(current_);
    if (d == nullptr)
        return 1.0;
    const Extents e = DrawingExtents(*d, Symbols());
    if (e.empty)
        return 1.0;
    // Half a percent of the longer side, but at least 0.5: a 420 by 297 drawing gives 2.1, while
    // one 60 wide and 40 high would give 0.3 and gets 0.5.
    return std::max(0.5, 0.005 * std::max(e.x2 - e.x1, e.y2 - e.y1));
}

// ---- Messages

void CHeadlessHost::AddMessage(MessageKind kind, std::string text) {
    messages_.push_back({kind, std::move(text)});
}

void CHeadlessHost::LogPrompt(const char* text, int textLen) {
    AddMessage(MessageKind::PROMPT, rt::FieldText(text, textLen));
}

std::vector<std::string> CHeadlessHost::Prompts() const {
    std::vector<std::string> out;
    for (const auto& m : messages_) {
        if (m.kind == MessageKind::PROMPT)
            out.push_back(m.text);
    }
    return out;
}

void CHeadlessHost::Note(std::string note) {
    diagnostics_.push_back(std::move(note));
}

void CHeadlessHost::Unhandled(const char* operation) {
    const std::string_view name(operation);
    // The host's own interactive commands: the module only starts them.
    if (name.starts_with("Cmd") || name == "ZoomStep" || name == "ApplyEditMode" ||
        name == "RefreshUcsIcon" || name == "SetUcsMode") {
        AddMessage(MessageKind::COMMAND, std::string(name));
        return;
    }
    unhandled_.emplace(name);
}

// ==== Pens, layers and output control

void CHeadlessHost::SetPen(int& layer, int& lineType, int& width, int& colour, int& tag) {
    // Only the layer is tested for the query, and then all five arguments are overwritten. A 9999
    // in one of the others is stored like any value.
    if (layer == kQuery) {
        layer = pen_.layer;
        lineType = pen_.lineType;
        width = pen_.width;
        colour = pen_.colour;
        tag = pen_.tag;
        return;
    }
    pen_.layer = layer;
    pen_.lineType = lineType;
    pen_.width = width;
    pen_.colour = colour;
    pen_.tag = tag;
    StateChanged();
}

void CHeadlessHost::DefineLineType(const int& typeNo, const int& n, const float* pattern) {
    // Without a pattern the type is removed, and LineTypePattern then answers empty; the
    // constructor's defaults do not come back.
    if (n <= 0 || pattern == nullptr) {
        lineTypes_.erase(typeNo);
        return;
    }
    // The module gives the pattern in drawing units, scaled for the drawing it works on; the
    // host keeps patterns in paper millimetres.
    const CDrawing* d = Current();
    // At a scale of 100, a dash of 400 drawing units is kept as 4 mm. The scale is that of the
    // drawing current now, so the right drawing must be current when the pattern is defined.
    const double scale = d != nullptr ? ExportScale(*d, {}) : kDefaultExportScale;
    std::vector<float>& kept = lineTypes_[typeNo];
    kept.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i] = static_cast<float>(pattern[i] / scale);
}

void CHeadlessHost::SetLayer(int& layerNo) {
    // This sets the pen's hostLayer, which is separate from the layer that SetPen sets.
    QueryOrSet(layerNo, pen_.hostLayer);
    StateChanged();
}

void CHeadlessHost::DefineColour(const int& red, const int& green, const int& blue,
                                 const int& index) {
    if (index < 0 || index >= static_cast<int>(palette_.size()))
        return;
    // Six bits a component.
    auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 63) * 255 / 63); };
    // Each component is clamped to 0 to 63 and spread over 0 to 255 with the fraction dropped, red
    // in the highest byte: 63, 32, 0 becomes 255, 129, 0, or 0xFF8100.
    palette_[static_cast<std::size_t>(index)] = (c(red) << 16) | (c(green) << 8) | c(blue);
}

void CHeadlessHost::SetFillDisplay(const int& mode) {
    fillDisplay_ = mode;
}

void CHeadlessHost::SetEntityRecording(int& flag) {
    QueryOrSet(flag, recording_);
    StateChanged();
}

void CHeadlessHost::SetKindList(const int* /*list*/) {
    // The list's length is not passed; the host keeps nothing of it.
}

void CHeadlessHost::SetPreviewWindow(const int& width, const int& height, const int& /*zero*/,
                                     const float& realHeight) {
    if (drawTarget_ <= 0) {
        Note("SetPreviewWindow without a preview target");
        return;
    }
    // The target is a number counted from 1, with 0 for none, hence the subtraction. SetDrawTarget
    // stores only numbers that have an entry here.
    PreviewTarget& p = previews_[static_cast<std::size_t>(drawTarget_ - 1)];
    p.pixelWidth = width;
    p.pixelHeight = height;
    // Drawing units are pixels: the window shows realHeight units over its height.
    p.extentY = realHeight;
    // The width follows the window's proportions, so both directions have the same scale: 400 by
    // 200 pixels with a realHeight of 100 gives 200 across. A height of zero would divide by zero
    // and gets a square extent instead.
    p.extentX = height > 0 ? realHeight * static_cast<float>(width) / static_cast<float>(height)
                           : realHeight;
    p.originX = 0.0F;
    p.originY = 0.0F;
    p.hasView = true;
}

void CHeadlessHost::SetPreviewView(const int& width, const int& height, const float& extentX,
                                   const float& extentY, const float& originX,
                                   const float& originY) {
    if (drawTarget_ <= 0) {
        Note("SetPreviewView without a preview target");
        return;
    }
    PreviewTarget& p = previews_[static_cast<std::size_t>(drawTarget_ - 1)];
    p.pixelWidth = width;
    p.pixelHeight = height;
    // Here the caller gives both extents and the origin, so the view is taken as it is and nothing
    // is derived from the pixel size.
    p.extentX = extentX;
    p.extentY = extentY;
    p.originX = originX;
    p.originY = originY;
    p.hasView = true;
}

void CHeadlessHost::SetDisplayLevel(const int& level) {
    displayLevel_ = level;
}

int CHeadlessHost::SetDrawTarget(std::intptr_t dc, const CfgRect& rect, int on) {
    // The target in force before the call is the answer, which lets paints nest: opening a second
    // one inside target 1 returns 1, and passing that 1 to the closing call makes target 1 active
    // again.
    const int previous = drawTarget_;
    if (on == 1) {
        auto it = std::find_if(previews_.begin(), previews_.end(),
                               [dc](const PreviewTarget& p) { return p.dc == dc; });
        if (it == previews_.end()) {
            previews_.emplace_back();
            // Adding an element invalidates the iterator, so it is taken anew.
            it = previews_.end() - 1;
            it->dc = dc;
        }
        // A new paint replaces what the window showed.
        it->list.Clear();
        // The entry is reused for the same dc, and the view set for it earlier stays until
        // SetPreviewWindow or SetPreviewView replaces it.
        it->rect = rect;
        drawTarget_ = static_cast<int>(it - previews_.begin()) + 1;
    } else {
        // The closing call passes back the target the opening call answered.
        const auto back = static_cast<long long>(dc);
        // In a closing call dc carries a target number, not a device context. Anything outside the
        // existing entries, including 0, ends drawing to a preview.
        drawTarget_ = back > 0 && back <= static_cast<long long>(previews_.size())
                          ? static_cast<int>(back)
                          : 0;
    }
    attrDrawing_ = nullptr;
    StateChanged();
    return previous;
}

void CHeadlessHost::SetHighlight(const int& flag) {
    highlight_ = flag;
}

// ==== Coordinate systems and settings

void CHeadlessHost::BeginEntityEdit(int& n) {
    // The answer is a count, and at most one entity can be selected.
    n = selected_ > 0 ? 1 : 0;
}

void CHeadlessHost::EndEntityEdit() {
    selected_ = selectedDrawing_ = 0;
}

void CHeadlessHost::SetUcs(const float* ucs) {
    // A null pointer or 9999 as the first value returns to world coordinates. Otherwise nine
    // values must be present.
    if (ucs == nullptr || ucs[0] == 9999.0F) {
        ucs_ = Ucs{};
        ucsActive_ = false;
    } else {
        std::copy(ucs, ucs + 9, ucs_.v.begin());
        // A system equal to the world one counts as none, so HasUcs answers 0 for it.
        ucsActive_ = !ucs_.IsWorld();
    }
    StateChanged();
}

void CHeadlessHost::ApplyUcs() {
    // Ends the placed item: what follows is drawn in world coordinates again.
    ucs_ = Ucs{};
    ucsActive_ = false;
    StateChanged();
}

int CHeadlessHost::HasUcs() {
    return ucsActive_ ? 1 : 0;
}

void CHeadlessHost::GetUcsState(int& flag) {
    flag = ucsActive_ ? 1 : 0;
}

void CHeadlessHost::GetUcs(float& originX, float& originY, float& angle) {
    originX = ucs_.v[0];
    originY = ucs_.v[1];
    angle = ucs_.v[8];
}

void CHeadlessHost::UcsToWorld(const float& x, const float& y, const float& z, const float* ucs,
                               float& wx, float& wy, float& wz) {
    // The conversion uses only the system passed in, not the host's active one. Null or a leading
    // 9999 leaves the default, as in SetUcs.
    Ucs u;
    if (ucs != nullptr && ucs[0] != 9999.0F)
        std::copy(ucs, ucs + 9, u.v.begin());
    double ox = 0.0, oy = 0.0;
    u.ToWorld(x, y, ox, oy);
    wx = static_cast<float>(ox);
    wy = static_cast<float>(oy);
    // Height is handled apart from the plane, by element 5 as factor and element 2 as offset: z =
    // 3 with a factor of 2 and an offset of 100 gives 106.
    wz = u.v[2] + z * u.v[5];
}

void CHeadlessHost::SetArcPrecision(int& value) {
    QueryOrSet(value, arcPrecision_);
}
void CHeadlessHost::ShowPromptArea(int& flag) {
    QueryOrSet(flag, promptArea_);
}
void CHeadlessHost::ShowScrollBars(int** flag) {
    // The flag comes through two pointers; if either is null, nothing is read or set.
    if (flag != nullptr && *flag != nullptr)
        QueryOrSet(**flag, scrollBars_);
}
void CHeadlessHost::ShowToolbars(int& flag) {
    QueryOrSet(flag, toolbars_);
}
void CHeadlessHost::SetUiOption(int& value, const int& option) {
    int& setting = uiOptions_[option];
    QueryOrSet(value, setting);
}
void CHeadlessHost::SetTextEditMode(int& flag) {
    QueryOrSet(flag, textEditMode_);
}

} // namespace cadhost
