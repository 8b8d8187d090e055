// The drawing database: entities over a shared real pool and text arena, interned pens and
// coordinate systems, numbered layers.
#include "cadhost/drawing.h"
#include "cadhost/geometry.h"
#include "cadhost/styles.h"

#include "rt/strcat.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace cadhost {

// Stores a drawing as flat tables: an entity holds offsets into the shared reals and text bytes,
// and an index into the interned pens. Callers intern a pen first, then add the entity, then set
// its text. Adding, replacing and erasing keep three things in step: the entity's erased flag, the
// live count of its pen and the sorted list of its group code. Erasing only flags an entity, so
// indices stay valid until Clear. The first use of a layer also gives that layer a pen.
const char* EntityKindName(EntityKind kind) {
    switch (kind) {
    case EntityKind::LINE:
        return "line";
    case EntityKind::POLYLINE:
        return "polyline";
    case EntityKind::POLYGON:
        return "polygon";
    case EntityKind::RECT:
        return "rect";
    case EntityKind::ARC:
        return "arc";
    case EntityKind::CIRCLE:
        return "circle";
    case EntityKind::CHINESE_TEXT:
        return "chinese-text";
    case EntityKind::TEXT:
        return "text";
    case EntityKind::FILLED_CIRCLE:
        return "filled-circle";
    case EntityKind::HATCH_RECT:
        return "hatch-rect";
    case EntityKind::OUTLINE:
        return "outline";
        return "diagonal-mark";
    case EntityKind::FRAMED_TEXT:
        return "framed-text";
    case EntityKind::DIMENSION:
        return "dimension";
    case EntityKind::ARC_DIMENSION:
        return "arc-dimension";
    case EntityKind::REBAR_MARK:
        return "rebar-mark";
        return "pile-mark";
    case EntityKind::SYMBOL:
        return "symbol";
    case EntityKind::AXIS_BUBBLE:
        return "axis-bubble";
    case EntityKind::AXIS_LABEL:
        return "axis-label";
        return "axis-dim";
    case EntityKind::CYLINDER_3D:
        return "cylinder-3d";
    case EntityKind::PRISM_3D:
        return "prism-3d";
    case EntityKind::FACE_3D:
        return "face-3d";
    case EntityKind::BARS_3D:
        return "bars-3d";
    case EntityKind::SLAB_3D:
        return "slab-3d";
    case EntityKind::SLAB_EDGE_3D:
        return "slab-edge-3d";
    case EntityKind::SLAB_HOLE_3D:
        return "slab-hole-3d";
    }
    return "unknown";
}

// ---- Coordinate systems

void Ucs::ToWorld(double x, double y, double& wx, double& wy) const {
    // Scales first, then turns by v[8] degrees, then shifts. With origin (10, 0), both scales 2
    // and a turn of 90, the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    const double sx = x * v[3];
    const double sy = y * v[4];
    const double a = v[8] * kDeg;
    if (a == 0.0) {
        wx = v[0] + sx;
        wy = v[1] + sy;
        return;
    }
    const double c = std::cos(a);
    const double s = std::sin(a);
    wx = v[0] + sx * c - sy * s;
    wy = v[1] + sx * s + sy * c;
}

double Ucs::LengthScale() const {
    // A length has no direction, so it takes the mean of both scales, with mirroring ignored:
    // scales 2 and -4 give 3.
    return 0.5 * (std::fabs(v[3]) + std::fabs(v[4]));
}

// ---- Interning

std::size_t CDrawing::AttrHash::operator()(const EntityAttr& a) const {
    std::size_t h = 1469598103934665603ULL;
    // FNV-1a, fed a 32-bit word at a time. A field mixed in here must also count in the equality
    // of EntityAttr, or equal pens could hash apart and be stored twice.
    auto mix = [&h](std::uint32_t v) { h = (h ^ v) * 1099511628211ULL; };
    mix(static_cast<std::uint32_t>(a.layer));
    mix(static_cast<std::uint32_t>(a.lineType));
    mix(static_cast<std::uint32_t>(a.width));
    mix(static_cast<std::uint32_t>(a.colour));
    mix(static_cast<std::uint32_t>(a.tag));
    mix(static_cast<std::uint32_t>(a.hostLayer));
    mix(a.ucs);
    mix(static_cast<std::uint32_t>(a.recorded) | (static_cast<std::uint32_t>(a.xorDrawn) << 8));
    return h;
}

std::uint32_t CDrawing::InternAttr(const EntityAttr& attr) {
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    // A small cache in front of the hash index. The sum is unsigned, so a negative layer or colour
    // still gives a valid slot. Pens that differ only in hostLayer or ucs share a slot and push
    // each other out, which costs a lookup but not correctness.
    const std::uint32_t slot = (u(attr.layer) * 7 + u(attr.tag) * 5 + u(attr.colour) * 3 +
                                u(attr.lineType) + u(attr.width)) %
                               recentAttrs_.size();
    std::uint32_t& recent = recentAttrs_[slot];
    // Slots hold the index plus one, leaving 0 to mean an empty slot.
    if (recent != 0 && attrs_[recent - 1] == attr)
        return recent - 1;
    auto it = attrIndex_.find(attr);
    if (it == attrIndex_.end()) {
        it = attrIndex_.emplace(attr, static_cast<std::uint32_t>(attrs_.size())).first;
        attrs_.push_back(attr);
        // attrLive_ runs parallel to attrs_: both must grow together.
        attrLive_.push_back(0);
    }
    recent = it->second + 1;
    return it->second;
}

std::uint32_t CDrawing::InternUcs(const Ucs& ucs) {
    // Drawings use few systems (one per sheet item), so a scan from the newest is enough.
    for (std::size_t i = ucs_.size(); i-- > 0;) {
        if (ucs_[i] == ucs)
            return static_cast<std::uint32_t>(i);
    }
    ucs_.push_back(ucs);
    return static_cast<std::uint32_t>(ucs_.size() - 1);
}

// ---- Adding

CDrawing::NewEntity CDrawing::AddEntity(EntityKind kind, std::uint32_t attr, std::size_t nValues,
                                        int i0, int i1) {
    // The caller fills the new reals through the returned pointer, and must do so before anything
    // else is added, since growth of the pool can move it.
    const std::size_t first = reals_.size();
    reals_.resize(first + nValues);
    return Append(kind, attr, first, i0, i1);
}

std::uint32_t CDrawing::AddEntity(EntityKind kind, std::uint32_t attr,
                                  std::span<const float> values, int i0, int i1) {
    const std::size_t first = reals_.size();
    reals_.insert(reals_.end(), values.begin(), values.end());
    return Append(kind, attr, first, i0, i1).index;
}

CDrawing::NewEntity CDrawing::Append(EntityKind kind, std::uint32_t attr, std::size_t first, int i0,
                                     int i1) {
    assert(attr < attrs_.size());
    Entity e;
    e.kind = kind;
    e.attr = attr;
    e.first = static_cast<std::uint32_t>(first);
    // The entity owns whatever was put in the pool since `first`, so its reals must already be
    // there, at the very end: 10 reals before and 14 now give first 10, count 4.
    e.count = static_cast<std::uint32_t>(reals_.size() - first);
    e.text = static_cast<std::uint32_t>(texts_.size());
    e.i0 = i0;
    e.i1 = i1;
    entities_.push_back(e);
    ++attrLive_[attr];
    modified_ = true;
    TouchLayer(attrs_[attr]);
    IndexTag(entities_.size() - 1);
    return {static_cast<std::uint32_t>(entities_.size() - 1), reals_.data() + e.first};
}

void CDrawing::SetText(std::uint32_t index, const char* text, std::size_t n) {
    Entity& e = entities_[index];
    // The bytes go to the end of the arena; a text set earlier stays there, no longer referred to.
    e.text = static_cast<std::uint32_t>(texts_.size());
    e.textLen = static_cast<std::uint32_t>(n);
    if (n > 0)
        texts_.insert(texts_.end(), text, text + n);
}

float* CDrawing::Replace(std::size_t i, EntityKind kind, std::uint32_t attr, std::size_t nValues,
                         int i0, int i1) {
    assert(i < entities_.size() && attr < attrs_.size());
    Entity& e = entities_[i];
    // An erased entity stays erased when replaced, so it must enter neither the live counts nor
    // the tag lists.
    const bool live = !e.IsErased();
    if (live) {
        // Must run before e.attr changes, because the list to remove it from is found through the
        // old pen's tag.
        UnindexTag(i);
        --attrLive_[e.attr];
        ++attrLive_[attr];
    }
    e.kind = kind;
    e.attr = attr;
    // The index, and with it the place in the drawing order, is kept, while the values move to
    // fresh space at the end of the pool.
    e.first = static_cast<std::uint32_t>(reals_.size());
    e.count = static_cast<std::uint32_t>(nValues);
    e.textLen = 0;
    e.i0 = i0;
    e.i1 = i1;
    reals_.resize(reals_.size() + nValues);
    modified_ = true;
    TouchLayer(attrs_[attr]);
    if (live)
        IndexTag(i);
    return reals_.data() + e.first;
}

// ---- Removing

void CDrawing::Erase(std::size_t i) {
    // Leaving early on an entity already erased keeps its pen's live count from dropping twice.
    if (i >= entities_.size() || entities_[i].IsErased())
        return;
    UnindexTag(i);
    --attrLive_[entities_[i].attr];
    entities_[i].flags |= Entity::kErased;
    ++erased_;
    modified_ = true;
}

std::size_t CDrawing::EraseLayer(int layer) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        const Entity& e = entities_[i];
        if (!e.IsErased() && attrs_[e.attr].layer == layer) {
            Erase(i);
            ++n;
        }
    }
    return n;
}

bool CDrawing::CancelXorPair(std::uint32_t index) {
    const Entity& n = entities_[index];
    const std::string_view text = Text(n);
    // Searches back from the newest, so of several equal figures the latest one is paired. Drawing
    // the same figure twice in XOR mode restores the screen, hence both are erased.
    for (std::size_t i = index; i-- > 0;) {
        const Entity& e = entities_[i];
        // Pens can be compared by index because interning gives equal pens the same one.
        if (e.IsErased() || e.kind != n.kind || e.attr != n.attr || e.i0 != n.i0 || e.i1 != n.i1 ||
            e.count != n.count || Text(e) != text) {
            continue;
        }
        // Compares bits, not numbers: 0.0 and -0.0 count as different.
        if (std::memcmp(reals_.data() + e.first, reals_.data() + n.first,
                        n.count * sizeof(float)) == 0) {
            Erase(i);
            Erase(index);
            return true;
        }
    }
    return false;
}

void CDrawing::Clear() {
    byTag_.clear();
    entities_.clear();
    reals_.clear();
    texts_.clear();
    // The pens stay, so indices handed out earlier remain valid; only their counts return to zero.
    std::fill(attrLive_.begin(), attrLive_.end(), 0);
    erased_ = 0;
    modified_ = true;
}

// ---- Group codes

void CDrawing::IndexTag(std::size_t i) {
    const std::int32_t tag = attrs_[entities_[i].attr].tag;
    if (tag == 0)
        return;
    auto& list = byTag_[tag];
    const auto index = static_cast<std::uint32_t>(i);
    // Keeps the list ascending for the binary searches. A new entity lands at the end, a replaced
    // one possibly in the middle.
    list.insert(std::upper_bound(list.begin(), list.end(), index), index);
}

void CDrawing::UnindexTag(std::size_t i) {
    const auto it = byTag_.find(attrs_[entities_[i].attr].tag);
    if (it == byTag_.end())
        return;
    auto& list = it->second;
    const auto at = std::lower_bound(list.begin(), list.end(), static_cast<std::uint32_t>(i));
    if (at != list.end() && *at == i)
        list.erase(at);
    // Dropping empty lists keeps NextWithTag from stepping over codes with no live entity.
    if (list.empty())
        byTag_.erase(it);
}

std::size_t CDrawing::NextWithTag(std::int32_t low, std::int32_t high, std::size_t from) const {
    std::size_t next = entities_.size();
    if (low < 1 || high < low)
        return next;
    // Two searches side by side, a step of each in turn, and the first to finish answers: the
    // lists of the codes in the range, and the drawing read on from `from`. A walk over a few
    // codes reads their lists; a walk over a wide range (every element's code) reads the drawing
    // once, where asking each code's list at every step would cost the codes times the entities.
    auto it = byTag_.lower_bound(low);
    // With from = 5, code 10 at {2, 9} and code 12 at {7}, the first step lowers next to 9, the
    // second to 7, and the third finds no list left and answers 7.
    for (std::size_t i = from;; ++i) {
        if (it == byTag_.end() || it->first > high)
            return next;
        const auto& list = it->second;
        const auto at = std::lower_bound(list.begin(), list.end(), from);
        if (at != list.end())
            next = std::min<std::size_t>(next, *at);
        ++it;
        // next starts at the entity count and only falls, so this test also keeps the read below
        // within bounds.
        if (i >= next)
            return next; // no live entity of the range lies before it
        const Entity& e = entities_[i];
        const std::int32_t tag = attrs_[e.attr].tag;
        if (!e.IsErased() && tag >= low && tag <= high)
            return i;
    }
}

void CDrawing::TouchLayer(const EntityAttr& a) {
    // Consecutive entities often share a layer; remembering the last one known to have a pen saves
    // the map lookup.
    if (a.layer == penKnownOn_)
        return;
    LayerInfo& info = layers_[a.layer];
    // A negative colour marks a layer without a pen. The style table is asked first; failing that,
    // the pen of the entity that touched the layer becomes the layer's own.
    if (info.colour >= 0) {
        penKnownOn_ = a.layer;
        return;
    }
    LayerStyle style;
    const auto& table = GetSuiteStyles().layer;
    if (table && table(a.layer, style)) {
        // A name already given to the layer wins over the one in the table.
        if (info.name.empty())
            info.name = std::move(style.name);
        info.colour = style.colour;
        info.lineType = style.lineType;
        info.width = PenWidthOf(style.widthMm);
        return;
    }
    info.colour = a.colour;
    info.lineType = a.lineType;
    info.width = a.width;
}

std::string CDrawing::LayerName(int number) const {
    auto it = layers_.find(number);
    if (it != layers_.end() && !it->second.name.empty())
        return it->second.name;
    return rt::StrCat(number);
}

std::size_t CDrawing::LiveOnLayer(int number) const {
    std::size_t n = 0;
    // Sums over pens rather than entities: if two pens lie on the layer with 4 and 2 live
    // entities, the answer is 6.
    for (std::size_t a = 0; a < attrs_.size(); ++a) {
        if (attrs_[a].layer == number)
            n += attrLive_[a];
    }
    return n;
}

} // namespace cadhost
