// The headless host's entity access: walks, entity descriptions, writing entities back or
// deleting them, erasing layers, layer states and listings, the erased-id list.
#include "cadhost/geometry.h"
#include "cadhost/headless.h"

#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace cadhost {

namespace {

// Serves entity and layer requests against the host's drawings, with results returned through
// caller-supplied arrays and blank-padded text fields. A walk started with handle 0 remembers its
// drawing and place in walkDrawing_ and walkIndex_, and GetEntityData and DeleteEntity then act on
// the entity the walk stopped at. Other calls address an entity by its one-based position, or fall
// back on the selection. Describe fills the arrays for both ways of asking, and ReplaceEntity
// reads the same layout back. Deletions pass through EraseEntity, which collects entity tags until
// GetErasedIds hands them out.
constexpr int kQuery = 9999;
// Room of the description's arrays: the reals array is 200 in the text editors' records (1000
// elsewhere), the point arrays 1000.
constexpr std::size_t kRealsRoom = 200;
constexpr std::size_t kPointsRoom = 1000;

// Where an entity's points stand among its reals: the first real of the first point, the
// stride, the number of points (x, y taken; the third real of a stride-3 point is z).
struct PointLayout {
    std::size_t first = 0;
    std::size_t stride = 2;
    std::size_t count = 0;
};

// The count is limited by the n reals the entity really has, so a short record gives fewer points
// instead of reads past its end. A LINE with 4 reals gives 2 points; an OUTLINE with 9 gives 3
// points of stride 3. Kinds not named here are taken to have one point in their first two reals,
// or none when n is below 2.
PointLayout PointsOf(EntityKind kind, std::size_t n) {
    switch (kind) {
    case EntityKind::LINE:
    case EntityKind::RECT:
    case EntityKind::HATCH_RECT:
    case EntityKind::FRAMED_TEXT:
    case EntityKind::AXIS_LABEL:
    case EntityKind::DIMENSION:
        return {0, 2, std::min<std::size_t>(2, n / 2)};
    case EntityKind::POLYLINE:
    case EntityKind::POLYGON:
        return {0, 2, n / 2};
    case EntityKind::OUTLINE:
    case EntityKind::FACE_3D:
    case EntityKind::BARS_3D:
        return {0, 3, n / 3};
    case EntityKind::PRISM_3D:
    case EntityKind::SLAB_3D:
        // n, then n points, then the levels: Describe bounds the count by the first real.
        return {1, 2, n > 1 ? (n - 1) / 2 : 0};
    default:
        return {0, 2, std::min<std::size_t>(1, n / 2)};
    }
}

// The field gets no terminating NUL: "AB" in a field of 5 becomes "AB" and three blanks. Longer
// text is cut by bytes at the field's end. An empty text blanks the whole field.
void CopyPadded(char* field, int fieldLen, std::string_view text) {
    if (field == nullptr || fieldLen <= 0)
        return;
    const auto room = static_cast<std::size_t>(fieldLen);
    std::fill(field, field + room, ' ');
    std::copy_n(text.data(), std::min(room, text.size()), field);
}

} // namespace

// Moves entity i by a displacement given in drawing coordinates. The values are changed in a copy
// and written back with Replace under the same kind, attributes and integers. The caller must pass
// a valid index, since none is checked here.
void MoveEntity(CDrawing& d, std::size_t i, double dx, double dy) {
    const Entity old = d.At(i);
    std::vector<float> v(d.Values(old).begin(), d.Values(old).end());
    const PointLayout p = PointsOf(old.kind, v.size());
    if (p.count == 0)
        return;
    // The displacement in the entity's own coordinate system: turned back and unscaled.
    const Ucs& u = d.UcsOf(old);
    // For a system turned by 90 degrees with both scales 2, dx 10 and dy 0 give a = -90 degrees,
    // so ux is 0 and uy is -5. A scale of 0 counts as 1, which keeps the divisions below defined.
    const double a = -u.RotationDeg() * kPi / 180.0;
    const double sx = u.v[3] != 0.0F ? u.v[3] : 1.0, sy = u.v[4] != 0.0F ? u.v[4] : 1.0;
    const double ux = (dx * std::cos(a) - dy * std::sin(a)) / sx;
    const double uy = (dx * std::sin(a) + dy * std::cos(a)) / sy;
    for (std::size_t k = 0; k < p.count; ++k) {
        // Only the first two reals of each point change; the z of a stride-3 point stays as it is.
        const std::size_t at = p.first + k * p.stride;
        v[at] = static_cast<float>(v[at] + ux);
        v[at + 1] = static_cast<float>(v[at + 1] + uy);
    }
    // A dimension's placed text moves with it.
    constexpr std::size_t kTextX = 10, kTextY = 13;
    if (old.kind == EntityKind::DIMENSION && HasPlacedText(old.i0) && v.size() > kTextY) {
        v[kTextX] = static_cast<float>(v[kTextX] + ux);
        v[kTextY] = static_cast<float>(v[kTextY] + uy);
    }
    // The text is copied out before Replace, so that SetText below does not depend on a view into
    // the entity's former storage.
    const std::string text(d.Text(old));
    float* out = d.Replace(i, old.kind, old.attr, v.size(), old.i0, old.i1);
    std::copy(v.begin(), v.end(), out);
    d.SetText(static_cast<std::uint32_t>(i), text.data(), text.size());
}

CDrawing* CHeadlessHost::DrawingForWalk(int id) {
    return id == 0 || id == kQuery ? Current() : FindDrawing(id);
}

// Null when no walk is under way, when its last step found nothing, or when the entity has been
// erased since. walkIndex_ is one-based so that 0 can mean "no entity".
const Entity* CHeadlessHost::WalkEntity() {
    const CDrawing* d = FindDrawing(walkDrawing_);
    if (d == nullptr || walkIndex_ == 0 || walkIndex_ > d->Size())
        return nullptr;
    const Entity& e = d->At(walkIndex_ - 1);
    return e.IsErased() ? nullptr : &e;
}

// An index out of range or an entity already erased is ignored, so callers may pass an unchecked
// position. The tag is read before the erase and listed once however many entities share it; tag 0
// is not listed.
void CHeadlessHost::EraseEntity(CDrawing& d, std::size_t i) {
    if (i >= d.Size() || d.At(i).IsErased())
        return;
    const int tag = d.Attr(d.At(i)).tag;
    if (tag != 0 && std::find(erasedIds_.begin(), erasedIds_.end(), tag) == erasedIds_.end())
        erasedIds_.push_back(tag);
    d.Erase(i);
}

// ---- Walks

CDrawing* CHeadlessHost::WalkStep(int drawingId, int& handle, std::size_t& from) {
    CDrawing* d = nullptr;
    from = 0;
    if (handle == 0) {
        d = DrawingForWalk(drawingId);
        walkDrawing_ = d != nullptr ? d->Id() : 0;
    } else {
        d = FindDrawing(walkDrawing_);
        from = walkIndex_;
    }
    // Both are cleared before the search, so a walk that finds nothing more ends by itself: WalkTo
    // sets them again only on a hit.
    walkIndex_ = 0;
    handle = 0;
    return d;
}

// The handle a walk returns is the entity's kind, not its position; the position is kept in
// walkIndex_. An index at or past the drawing's size means no hit and leaves the walk ended.
void CHeadlessHost::WalkTo(const CDrawing& d, std::size_t i, int& handle) {
    if (i < d.Size()) {
        walkIndex_ = i + 1;
        handle = static_cast<int>(d.At(i).kind);
    }
}

void CHeadlessHost::NextEntity(const int& drawingId, int& handle) {
    std::size_t i = 0;
    const CDrawing* d = WalkStep(drawingId, handle, i);
    if (d == nullptr)
        return;
    while (i < d->Size() && d->At(i).IsErased())
        ++i;
    WalkTo(*d, i, handle);
}

void CHeadlessHost::NextEntityByCode(const int& drawingId, const int& low, const int& high,
                                     int& handle) {
    std::size_t from = 0;
    const CDrawing* d = WalkStep(drawingId, handle, from);
    // The search starts at the index after the previous hit, and WalkTo decides from the returned
    // index whether there was one.
    if (d != nullptr)
        WalkTo(*d, d->NextWithTag(low, high, from), handle);
}

void CHeadlessHost::EndEdit() {
    walkDrawing_ = 0;
    walkIndex_ = 0;
}

// Here handle is the entity's one-based position. Each output array may be null and is then
// skipped. On failure the result is false with o2 at -1 and the kind 0, while the other arrays and
// the text field are left untouched.
bool CHeadlessHost::Describe(CDrawing* d, int handle, int* kindOut, int* header, float* reals,
                             float* x, float* y, float* z, int* values, char* text, int textLen,
                             int* attr, int& o1, int& o2, int& o3) {
    o1 = 0;
    o2 = -1;
    o3 = 0;
    if (kindOut != nullptr)
        *kindOut = 0;
    if (d == nullptr || handle < 1 || static_cast<std::size_t>(handle) > d->Size() ||
        d->At(static_cast<std::size_t>(handle - 1)).IsErased()) {
        return false;
    }
    const Entity& e = d->At(static_cast<std::size_t>(handle - 1));
    const EntityAttr& a = d->Attr(e);
    const auto v = d->Values(e);
    const std::string_view t = d->Text(e);
    if (kindOut != nullptr)
        *kindOut = static_cast<int>(e.kind);
    if (header != nullptr) {
        // The full length of the text, which may exceed textLen; o1 below gives the length that
        // fits the field. Elements 6 and 7 name the entity and its drawing, and ReplaceEntity
        // finds its target by them.
        header[0] = static_cast<int>(t.size());
        header[1] = static_cast<int>(v.size());
        header[2] = e.i0;
        header[3] = e.i1;
        header[4] = a.layer;
        header[5] = a.colour;
        header[6] = handle;
        header[7] = d->Id();
    }
    if (reals != nullptr) {
        // A text's first two values are its point and go out through x and y, so reals carries
        // values 2 to 4, with 0 for a missing one. ReplaceEntity puts them back at the same
        // offset.
        if (IsTextKind(e.kind)) {
            for (std::size_t k = 0; k < 3; ++k)
                reals[k] = 2 + k < v.size() ? v[2 + k] : 0.0F;
        } else {
            std::copy_n(v.begin(), std::min(kRealsRoom, v.size()), reals);
        }
    }
    // A walk that asks only for the pen passes no point arrays: the points are not looked at.
    const bool wantsPoints = x != nullptr || y != nullptr || z != nullptr;
    const PointLayout p = wantsPoints ? PointsOf(e.kind, v.size()) : PointLayout{};
    std::size_t points = std::min(kPointsRoom, p.count);
    // Only prisms and slabs have their first point at 1. With 9 reals and a first real of 3,
    // PointsOf offers 4 points, the last being really the two levels; the bound brings it to 3. A
    // negative count gives none.
    if (p.first == 1 && points > 0)
        points = std::min(points, static_cast<std::size_t>(std::max(0.0F, v[0])));
    for (std::size_t k = 0; k < points; ++k) {
        const std::size_t at = p.first + k * p.stride;
        if (x != nullptr)
            x[k] = v[at];
        if (y != nullptr)
            y[k] = v[at + 1];
        if (z != nullptr)
            z[k] = p.stride == 3 ? v[at + 2] : 0.0F;
    }
    if (values != nullptr) {
        values[0] = e.i0;
        values[1] = e.i1;
        values[2] = static_cast<int>(a.ucs);
    }
    CopyPadded(text, textLen, t);
    if (attr != nullptr) {
        attr[0] = a.layer;
        attr[1] = a.lineType;
        attr[2] = a.width;
        attr[3] = a.colour;
        attr[4] = a.tag;
        attr[5] = a.hostLayer;
    }
    o1 = static_cast<int>(std::min<std::size_t>(t.size(), textLen > 0 ? textLen : 0));
    o2 = 0;
    o3 = handle;
    return true;
}

void CHeadlessHost::GetEntityData(int* handle, int* header, float* reals, float* x, float* y,
                                  float* z, int* values, char* text, int textLen, int* attr,
                                  int& o1, int& o2, int& o3) {
    // With no walk entity walkIndex_ is 0, which Describe refuses, so the caller sees o2 at -1.
    Describe(FindDrawing(walkDrawing_), static_cast<int>(walkIndex_), handle, header, reals, x, y,
             z, values, text, textLen, attr, o1, o2, o3);
}

// handle is read as well as written: a positive handle[1] names the position and handle[2] the
// drawing, otherwise the selection is described. Describe writes only handle[0], so the request
// survives the call. o4 is the drawing's id, or 0 on failure.
void CHeadlessHost::GetEntity(int* handle, int* header, float* reals, float* x, float* y, float* z,
                              int* values, char* text, int textLen, int* attr, int& o1, int& o2,
                              int& o3, int& o4) {
    int h = selected_;
    int id = selectedDrawing_;
    if (handle != nullptr && handle[1] > 0) {
        h = handle[1];
        id = handle[2];
    }
    CDrawing* d = FindDrawing(id);
    o4 = Describe(d, h, handle, header, reals, x, y, z, values, text, textLen, attr, o1, o2, o3)
             ? id
             : 0;
}

// A positive handle is a position in the current drawing; any other value asks for the selected
// entity in the drawing it was selected in. A position out of range blanks the field and leaves n
// at 0.
void CHeadlessHost::GetEntityText(const int& handle, char* text, int textLen, int& n) {
    n = 0;
    CDrawing* d = handle > 0 ? Current() : FindDrawing(selectedDrawing_);
    const int h = handle > 0 ? handle : selected_;
    if (d == nullptr || h < 1 || static_cast<std::size_t>(h) > d->Size()) {
        CopyPadded(text, textLen, {});
        return;
    }
    const std::string_view t = d->Text(d->At(static_cast<std::size_t>(h - 1)));
    CopyPadded(text, textLen, t);
    n = static_cast<int>(std::min<std::size_t>(t.size(), textLen > 0 ? textLen : 0));
}

// ---- Changing and deleting

void CHeadlessHost::ReplaceEntity(const int* handle, const int* header, const float* reals,
                                  const float* x, const float* y, const float* /*z*/,
                                  const int* /*values*/, const char* text, int textLen,
                                  const int* attr, const int& mode, int& status) {
    // Status stays 1 on each early return and becomes 0 only after a deletion or a completed
    // write.
    status = 1;
    CDrawing* d = nullptr;
    int h = 0;
    // The header's own handle and drawing id, as Describe fills them, take precedence over those
    // in the handle array.
    if (header != nullptr && header[6] > 0) {
        h = header[6];
        d = FindDrawing(header[7]);
    } else if (handle != nullptr && handle[1] > 0) {
        h = handle[1];
        d = FindDrawing(handle[2]);
    }
    if (d == nullptr || h < 1 || static_cast<std::size_t>(h) > d->Size() ||
        d->At(static_cast<std::size_t>(h - 1)).IsErased()) {
        return;
    }
    const auto i = static_cast<std::size_t>(h - 1);
    if (mode == -1 || mode == -2) {
        EraseEntity(*d, i);
        attrDrawing_ = nullptr;
        status = 0;
        return;
    }
    if (mode != 0) {
        Note(rt::StrCat("ReplaceEntity: mode ", mode, " is not 0, -1 or -2"));
        return;
    }
    const Entity old = d->At(i);
    // Starting from the old values keeps whatever the caller does not supply, such as reals beyond
    // the first kRealsRoom.
    std::vector<float> v(d->Values(old).begin(), d->Values(old).end());
    if (IsTextKind(old.kind) && v.size() >= 5) {
        if (x != nullptr && y != nullptr) {
            v[0] = x[0];
            v[1] = y[0];
        }
        if (reals != nullptr)
            std::copy_n(reals, 3, v.begin() + 2);
    } else if (old.kind == EntityKind::LINE && v.size() >= 4 && x != nullptr && y != nullptr) {
        v = {x[0], y[0], x[1], y[1]};
    } else if (reals != nullptr) {
        std::copy_n(reals, std::min(kRealsRoom, v.size()), v.begin());
    }
    // Starting from the old attributes keeps those the attr array does not carry, among them the
    // coordinate system.
    EntityAttr a = d->Attr(old);
    if (attr != nullptr) {
        a.layer = attr[0];
        a.lineType = attr[1];
        a.width = attr[2];
        a.colour = attr[3];
        a.tag = attr[4];
        a.hostLayer = attr[5];
    }
    std::string_view t = d->Text(old);
    std::string newText;
    if (text != nullptr && textLen > 0 && header != nullptr) {
        // The length is held within the caller's field, then the text is cut at the first NUL.
        // With header[0] 10, textLen 8 and a NUL at index 5, 5 bytes remain. Without text or
        // header the old text is kept.
        const auto n = static_cast<std::size_t>(std::clamp(header[0], 0, textLen));
        std::string_view given(text, n);
        newText = std::string(given.substr(0, given.find('\0')));
        t = newText;
    } else {
        newText = std::string(t);
        t = newText;
    }
    const int i0 = header != nullptr ? header[2] : old.i0;
    const int i1 = header != nullptr ? header[3] : old.i1;
    // The kind cannot be changed by this call: it is taken from the old entity, whatever kind the
    // caller's arrays name.
    float* out = d->Replace(i, old.kind, d->InternAttr(a), v.size(), i0, i1);
    std::copy(v.begin(), v.end(), out);
    d->SetText(static_cast<std::uint32_t>(i), t.data(), t.size());
    attrDrawing_ = nullptr;
    status = 0;
}

// The handle may be the kind a walk returned or a one-based position in the current drawing. The
// walk's entity is tried first, so a number that fits both readings deletes that one. walkIndex_
// stays set, and the walk can go on behind the deleted entity.
void CHeadlessHost::DeleteEntity(const int& handle) {
    const Entity* w = WalkEntity();
    if (w != nullptr && static_cast<int>(w->kind) == handle) {
        EraseEntity(*FindDrawing(walkDrawing_), walkIndex_ - 1);
        return;
    }
    if (CDrawing* d = Current(); d != nullptr && handle > 0)
        EraseEntity(*d, static_cast<std::size_t>(handle - 1));
}

// Deletes through EraseEntity, so the tags of the layer's entities reach the erased-id list. The
// layer is also cleared in temp_, even when there is no current drawing.
void CHeadlessHost::EraseLayer(const int& layer) {
    if (CDrawing* d = Current()) {
        for (std::size_t i = 0; i < d->Size(); ++i) {
            if (!d->At(i).IsErased() && d->Attr(d->At(i)).layer == layer)
                EraseEntity(*d, i);
        }
    }
    temp_.EraseLayer(layer);
}

// Hands out the oldest ids first and removes them from the list, so repeated calls fetch a long
// list in batches. ids needs room for kErasedIdsCapacity entries. A shorter batch is closed by a
// 0, which cannot be mistaken for an id because EraseEntity does not list tag 0.
void CHeadlessHost::GetErasedIds(int& n, int* ids) {
    n = static_cast<int>(std::min<std::size_t>(erasedIds_.size(), kErasedIdsCapacity));
    if (ids != nullptr) {
        std::copy_n(erasedIds_.begin(), n, ids);
        if (n < kErasedIdsCapacity)
            ids[n] = 0;
    }
    erasedIds_.erase(erasedIds_.begin(), erasedIds_.begin() + n);
}

// ---- Layers

void CHeadlessHost::SetLayerVisible(const int& layer, const int& flag) {
    if (CDrawing* d = Current())
        d->Layer(layer).visible = flag != 0;
}

// State 1 (what 1) switches the layer off with value 0 and on with value 1, as SetLayerVisible
// does: a layer switched off is left out of the pictures and exports. Any other value is kept
// as the layer's state word and changes nothing else.
void CHeadlessHost::SetLayerState(const int& what, const int& layer, const int& value) {
    if (CDrawing* d = Current()) {
        LayerInfo& info = d->Layer(layer);
        // The state word is stored for each value of what, including the 0 and 1 that also switch
        // visibility. With what 2 and value 0, state becomes 0 and the layer stays as visible as
        // it was.
        info.state = value;
        if (what == 1 && (value == 0 || value == 1))
            info.visible = value == 1;
        d->SetModified(true);
        StateChanged();
    }
}

// Lists the named layers of the current drawing, one a call: h 0 starts, any other value goes
// on; h comes back 0 after the last. The name is cut to the caller's field.
void CHeadlessHost::NextLayer(int& h, const int& /*selector*/, int& layer, int& n, char* name,
                              int nameLen) {
    if (h == 0)
        layerListCursor_ = 0;
    const CDrawing* d = Current();
    n = 0;
    if (d != nullptr) {
        int position = 0;
        for (const auto& [number, info] : d->Layers()) {
            // Unnamed layers are passed over before the position is counted. For an unnamed layer
            // followed by A and B, A is 1 and B is 2; with the cursor at 1, A is skipped and B
            // returned. The cursor, not h, holds the place, so h matters only as zero or not.
            if (info.name.empty() || ++position <= layerListCursor_)
                continue;
            layerListCursor_ = position;
            h = position;
            layer = number;
            CopyPadded(name, nameLen, info.name);
            n = static_cast<int>(
                std::min<std::size_t>(info.name.size(), nameLen > 0 ? nameLen : 0));
            return;
        }
    }
    h = 0;
    layerListCursor_ = 0;
}

// Walks the layers of the current drawing, one a call (h 0 starts, -1 goes on, 0 back ends):
// a is 1 when the layer is visible, b its number of live entities, c its colour, d its state.
void CHeadlessHost::GetLayerInfo(int& h, int& layer, int& a, int& b, int& c, int& d) {
    if (h == 0)
        layerInfoCursor_ = 0;
    const CDrawing* dr = Current();
    if (dr != nullptr) {
        int position = 0;
        for (const auto& [number, info] : dr->Layers()) {
            // Unnamed layers count here, unlike in NextLayer. This listing has its own cursor, so
            // the two can run side by side without disturbing each other.
            if (++position <= layerInfoCursor_)
                continue;
            layerInfoCursor_ = position;
            h = position;
            layer = number;
            a = info.visible ? 1 : 0;
            b = static_cast<int>(dr->LiveOnLayer(number));
            c = info.colour;
            d = info.state;
            return;
        }
    }
    // Reached after the last layer or without a current drawing; the other outputs keep the
    // caller's values, so h must be tested before they are used.
    h = 0;
    layerInfoCursor_ = 0;
}

} // namespace cadhost
