// The headless host's drawing files and drawing ids: opening (reading the host's format or
// creating), saving through a temporary file, closing, the current drawing with the 9999
// query, and the sheet settings the drawing roads set.
#include "cadhost/drawingfile.h"
#include "cadhost/headless.h"

#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <unistd.h>

namespace cadhost {

namespace {

constexpr int kQuery = 9999;

DrawingAttachment& Attachment() {
    static DrawingAttachment attachment;
    return attachment;
}

} // namespace

void SetDrawingAttachment(DrawingAttachment attachment) {
    Attachment() = std::move(attachment);
}

void CHeadlessHost::SetDrawingObserver(DrawingObserver observer) {
    observer_ = std::move(observer);
    for (const auto& [id, d] : drawings_)
        Notify(DrawingEvent::OPENED, id, d->FileName());
    Notify(DrawingEvent::CURRENT, FindDrawing(current_) != nullptr ? current_ : 0);
}

// ---- Opening, saving, closing

void CHeadlessHost::NewDrawing() {
    // The next OpenDrawing makes the drawing; a headless host has no window to prepare.
}

void CHeadlessHost::OpenDrawing(const int& id, const char* fileName, int fileNameLen,
                                const int& n) {
    const int len = std::clamp(n, 0, std::max(fileNameLen, 0));
    const std::string given = rt::FieldText(fileName, len);
    if (given.empty()) {
        Note(rt::StrCat("OpenDrawing: no file name for drawing ", id));
        return;
    }
    OpenDrawingPath(id, rt::ResolvePath(given), true);
}

void CHeadlessHost::OpenEmptyDrawing(int id, std::string_view fileName) {
    OpenDrawingPath(id, rt::ResolvePath(std::string(fileName)), false);
}

void CHeadlessHost::OpenDrawingPath(int id, const std::string& path, bool readFile) {
    if (CDrawing* open = FindDrawing(id)) {
        if (readFile && open->FileName() == path) {
            // Already open under this id: it stays as it is and becomes current.
            MakeCurrent(id);
            return;
        }
        if (open->IsModified() && open->LiveCount() > 0) {
            Note(rt::StrCat("OpenDrawing: drawing ", id, " (", open->FileName(),
                            ") was modified and is replaced by ", path, " without saving"));
        }
        CloseDrawingId(id);
    }
    for (const auto& [other, d] : drawings_) {
        if (d->FileName() == path) {
            // Two copies of one file: whichever is saved last wins.
            Note(rt::StrCat("OpenDrawing: ", path, " is open as drawing ", other,
                            " too; it is opened again as drawing ", id));
        }
    }
    auto loaded = std::make_unique<CDrawing>(id);
    SymbolTable symbols;
    if (readFile && rt::FileExists(path)) {
        std::string error;
        if (!ReadDrawingFile(path, *loaded, &symbols, error)) {
            // Nothing of a damaged file is loaded, and no drawing is current, so that nothing
            // is drawn into another drawing or saved over the damaged file by mistake.
            AddMessage(MessageKind::ERROR, error);
            Note(rt::StrCat("OpenDrawing: ", error));
            MakeCurrent(0);
            return;
        }
    }
    // The drawing's symbols are those of its file.
    symbols_[id] = std::move(symbols);
    loaded->SetFileName(path);
    loaded->SetModified(false);
    if (Attachment().load)
        Attachment().load(id, loaded->Info());
    drawings_[id] = std::move(loaded);
    found_ = {};
    attrDrawing_ = nullptr;
    Notify(DrawingEvent::OPENED, id, path);
    if (current_ == id) {
        // The same id was current before: the observer still learns of the new drawing.
        Notify(DrawingEvent::CURRENT, id);
    }
    MakeCurrent(id);
    StateChanged();
}

void CHeadlessHost::SaveDrawing() {
    CDrawing* d = Current();
    if (d == nullptr)
        return;
    if (d->FileName().empty()) {
        Note(rt::StrCat("SaveDrawing: drawing ", d->Id(), " has no file name"));
        return;
    }
    // The construction-drawing folder ("施工图\") may not exist yet.
    // (A failure here is told by the write below.)
    if (const std::size_t slash = d->FileName().rfind('/'); slash != std::string::npos && slash > 0)
        rt::MakeFolders(d->FileName().substr(0, slash));
    StampStyles(*d);
    if (Attachment().save)
        d->SetInfo(Attachment().save(d->Id()));
    std::string error;
    if (!WriteDrawingFile(*d, d->FileName(), SymbolsOf(d->Id()), error)) {
        AddMessage(MessageKind::ERROR, error);
        Note(rt::StrCat("SaveDrawing: ", error));
        return;
    }
    d->SetModified(false);
}

void CHeadlessHost::CloseDrawing(const int& id) {
    CloseDrawingId(id);
}

void CHeadlessHost::CloseAllDrawings() {
    for (const int id : DrawingIds())
        CloseDrawingId(id);
}

void CHeadlessHost::SetCurrentDrawing(int& id) {
    if (id == kQuery) {
        id = FindDrawing(current_) != nullptr ? current_ : 0;
        return;
    }
    if (FindDrawing(id) == nullptr) {
        if (id == kBackToWorkingDrawing && FindDrawing(previousCurrent_) != nullptr) {
            MakeCurrent(previousCurrent_);
            return;
        }
        Note(rt::StrCat("SetCurrentDrawing: drawing ", id, " is not open"));
        return;
    }
    MakeCurrent(id);
}

void CHeadlessHost::ActivateDrawing(const int& id) {
    if (FindDrawing(id) != nullptr)
        MakeCurrent(id);
}

void CHeadlessHost::IsDrawingModified(int& flag) {
    const CDrawing* d = Current();
    flag = d != nullptr && d->IsModified() ? 1 : 0;
}

// Copies the entity the walk stands on (in the walked drawing) into the current drawing; the
// value is the kind the walk gave, which names nothing more.
void CHeadlessHost::SetDrawingOwner(const int& /*kind*/) {
    const Entity* walked = WalkEntity();
    CDrawing* from = FindDrawing(walkDrawing_);
    CDrawing* to = Current();
    if (walked == nullptr || to == nullptr || from == to)
        return;
    const Entity& e = *walked;
    // A walk copies entity after entity: the rest of the walked drawing may follow this one.
    to->ExpectMore(from->Size() - (walkIndex_ - 1), from->RealCount() - e.first);
    EntityAttr a = from->Attr(e);
    a.ucs = a.ucs == 0 ? 0 : to->InternUcs(from->UcsOf(e));
    const std::uint32_t index =
        to->AddEntity(e.kind, to->InternAttr(a), from->Values(e), e.i0, e.i1);
    const std::string_view text = from->Text(e);
    to->SetText(index, text.data(), text.size());
    to->NameLayer(a.layer, [from, &a] { return from->LayerName(a.layer); });
}

// ---- Sheets and modes

void CHeadlessHost::SetDrawingMode(const int& mode) {
    drawingMode_ = mode;
}

void CHeadlessHost::SetDrawingLimits(const float& width, const float& height, const int& unit,
                                     const float& scale) {
    if (CDrawing* d = Current())
        d->SetSheet({width, height, unit, scale});
}

void CHeadlessHost::GetDrawingScale(const int& /*value*/, float& scale) {
    const CDrawing* d = Current();
    scale = d != nullptr ? d->Sheet().scale : 1.0F;
}

void CHeadlessHost::SetSheetParams(const float& a, const float& b) {
    sheetA_ = a;
    sheetB_ = b;
}

void CHeadlessHost::SetPaperScale(const int& value) {
    paperScale_ = value;
}

void CHeadlessHost::SetSheetFlag(const int& flag) {
    sheetFlag_ = flag;
}

void CHeadlessHost::SetOpenMode(const int& a, const char* /*text*/, int /*textLen*/,
                                const int& /*b*/, int& value) {
    openMode_ = a;
    value = 0;
}

void CHeadlessHost::SetRegenMode(int flag) {
    regenMode_ = flag;
}

void CHeadlessHost::SetInitFlag(const int& flag) {
    initFlag_ = flag;
}

void CHeadlessHost::SetInitSwitch(const int& flag) {
    initSwitch_ = flag;
}

void CHeadlessHost::SetUpdateMode(const int& mode) {
    updateMode_ = mode;
}

void CHeadlessHost::ResetDrawingState() {
    ucs_ = Ucs{};
    ucsActive_ = false;
    StateChanged();
}

void CHeadlessHost::CloseGraphics() {
    graphicsOpen_ = false;
}

void CHeadlessHost::ShutdownGraphics() {
    graphicsOpen_ = false;
}

// ---- The current folder around the module's file dialog

int CHeadlessHost::SaveCurrentPath(char* path, int pathLen, int& n) {
    n = 0;
    if (path == nullptr || pathLen <= 0)
        return 0;
    const std::string cwd = rt::CurrentFolder();
    std::fill(path, path + pathLen, ' ');
    // A folder that does not fit the field is not cut: a cut path names another folder.
    if (cwd.empty() || cwd.size() >= static_cast<std::size_t>(pathLen))
        return 0;
    std::copy(cwd.begin(), cwd.end(), path);
    path[cwd.size()] = '\0';
    n = static_cast<int>(cwd.size());
    return n;
}

int CHeadlessHost::RestoreCurrentPath(const char* path, int pathLen) {
    const std::string folder = rt::FieldText(path, pathLen);
    if (folder.empty())
        return 0;
    if (chdir(rt::OsPath(folder).c_str()) != 0) {
        Note(rt::StrCat("RestoreCurrentPath: cannot return to ", folder));
        return 0;
    }
    return 1;
}

} // namespace cadhost
