// The drawing database of the headless host: one CDrawing per open drawing, holding its
// entities as compact records over a shared real pool and a shared text arena.
#pragma once

#include "cadhost/poolalloc.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cadhost {

// Entity kinds. The numbers are the kinds the host reports in entity descriptions (2 line,
// 8 Chinese text, 9 Western text are the ones the module tests).
enum class EntityKind : std::uint8_t {
    LINE = 2,           // x1 y1 x2 y2
    POLYLINE = 3,       // x0 y0 x1 y1 ...; open
    POLYGON = 4,        // x0 y0 x1 y1 ...; closed; i0 mode (1 filled)
    RECT = 5,           // x1 y1 x2 y2; i0 mode (1 filled, 2 outline)
    ARC = 6,            // cx cy r startDeg endDeg
    CIRCLE = 7,         // cx cy r
    CHINESE_TEXT = 8,   // x y width height angleDeg; i0 hAlign, i1 vAlign; text
    TEXT = 9,           // as CHINESE_TEXT
    FILLED_CIRCLE = 10, // cx cy r; i0 fill
    HATCH_RECT = 11,    // x1 y1 x2 y2; i0 pattern
    OUTLINE = 12,       // x0 y0 a0 x1 y1 a1 ...; closed plan outline; i0 flag
    FRAMED_TEXT = 14,   // x1 y1 x2 y2 size; a frame between the two positions
    DIMENSION = 17,     // x1 y1 x2 y2, record[10], zero a b; i0 code; text
    ARC_DIMENSION = 18, // cx cy r startDeg endDeg offset textHeight; i1 1: text only; text
    REBAR_MARK = 19,    // x y diameter scale angleDeg; i0 number, i1 flag; text (the number)
    SYMBOL = 21,        // baseX baseY baseZ placement[9]; i0 symbol id, i1 mode
    AXIS_BUBBLE = 22,   // x y radius; text (the label, may be empty)
    AXIS_LABEL = 23,    // x1 y1 x2 y2 textHeight; text
    CYLINDER_3D = 30,   // cx cy level radius startDeg endDeg height topRadius; i0 flag
    PRISM_3D = 31,      // n, x0 y0 ... (n points), then the levels; i0 flag, i1 colour
    FACE_3D = 32,       // x0 y0 z0 x1 y1 z1 ...; i0 attr
    BARS_3D = 33,       // x0 y0 z0 ...; i0 a, i1 b
    SLAB_3D = 34,       // as PRISM_3D
    SLAB_EDGE_3D = 35,  // na, na points, za, nb, nb points, zb; i0 count, i1 code
    SLAB_HOLE_3D = 36,  // as SLAB_EDGE_3D; i1 code
};

const char* EntityKindName(EntityKind kind);
// True for Western and Chinese texts.
inline bool IsTextKind(EntityKind kind) {
    return kind == EntityKind::TEXT || kind == EntityKind::CHINESE_TEXT;
}

// The pen and state every entity is stamped with when it is drawn.
struct EntityAttr {
    std::int32_t layer = 0;
    std::int32_t lineType = 1;
    std::int32_t width = 1;
    std::int32_t colour = 7;
    std::int32_t tag = 0;
    std::int32_t hostLayer = 0; // the layer selected with SetLayer
    std::uint32_t ucs = 0;      // index into the drawing's coordinate systems; 0 is the world
    std::uint8_t recorded = 1;  // 1 when drawn with entity recording on
    std::uint8_t xorDrawn = 0;  // 1 when drawn in XOR mode (temporary graphics only)
    std::uint8_t reserved[2] = {0, 0};

    bool operator==(const EntityAttr&) const = default;
};

// A user coordinate system: origin x, y, z; scale factors x, y, z; rotations about x, y, z in
// degrees. Points drawn in it are placed at origin + rotation(scale * p).
struct Ucs {
    std::array<float, 9> v{0.0F, 0.0F, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 0.0F};

    bool operator==(const Ucs&) const = default;
    bool IsWorld() const { return *this == Ucs{}; }
    // World coordinates of a point given in this system.
    void ToWorld(double x, double y, double& wx, double& wy) const;
    // Factor applied to lengths (the mean of the x and y scales) and the added rotation.
    double LengthScale() const;
    double RotationDeg() const { return v[8]; }
};

// One entity: 32 bytes. Its reals and text live in the drawing's pools. An entity's handle,
// as the host's operations hand it out, is its index + 1 (0 means none).
struct Entity {
    EntityKind kind = EntityKind::LINE;
    std::uint8_t flags = 0;
    std::uint16_t reserved = 0;
    std::uint32_t attr = 0;    // index into the drawing's attribute table
    std::uint32_t first = 0;   // first real in the real pool
    std::uint32_t count = 0;   // number of reals
    std::uint32_t text = 0;    // first byte in the text arena
    std::uint32_t textLen = 0; // bytes of text (GBK)
    std::int32_t i0 = 0;
    std::int32_t i1 = 0;

    static constexpr std::uint8_t kErased = 1;
    bool IsErased() const { return (flags & kErased) != 0; }
};
static_assert(sizeof(Entity) == 32);

// A numbered layer of a drawing. Layers come into being when something is drawn on them or
// when they are named; names are GBK. A layer the suite's layer table holds takes its name and
// pen from there; any other takes the pen of the first entity drawn on it.
struct LayerInfo {
    std::string name;
    std::int32_t colour = -1; // -1: the pen is not known yet
    std::int32_t lineType = 1;
    std::int32_t width = 1; // pen width (styles.h)
    bool visible = true;
    std::int32_t state = 0;
};

// The sheet of a drawing: extent, unit and scale (SetDrawingLimits, GetDrawingScale).
struct SheetInfo {
    float width = 0.0F;
    float height = 0.0F;
    std::int32_t unit = 1;
    float scale = 1.0F;

    bool operator==(const SheetInfo&) const = default;
};

class CDrawing {
public:
    explicit CDrawing(int id = 0) : id_(id) {}

    int Id() const { return id_; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string_view name) { fileName_ = name; }
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    const SheetInfo& Sheet() const { return sheet_; }
    void SetSheet(const SheetInfo& sheet) {
        sheet_ = sheet;
        modified_ = true;
    }
    // The record another library keeps with the drawing (its bytes as that library wrote
    // them), saved in the drawing's file.
    const std::string& Info() const { return info_; }
    void SetInfo(std::string info) { info_ = std::move(info); }

    // ---- Adding. Reals are written straight into the pool: AddEntity reserves room for
    // nValues reals and returns where to write them, so nothing is copied twice.
    std::uint32_t InternAttr(const EntityAttr& attr);
    std::uint32_t InternUcs(const Ucs& ucs);
    // Appends a coordinate system without looking for an equal one (reading a drawing file,
    // whose systems keep their indexes).
    std::uint32_t AddUcs(const Ucs& ucs) {
        ucs_.push_back(ucs);
        return static_cast<std::uint32_t>(ucs_.size() - 1);
    }
    struct NewEntity {
        std::uint32_t index;
        float* values;
    };
    NewEntity AddEntity(EntityKind kind, std::uint32_t attr, std::size_t nValues, int i0 = 0,
                        int i1 = 0);
    // The same with the reals at hand (read from a file, copied from another drawing): they go
    // into the pool once. Answers the new entity's index.
    std::uint32_t AddEntity(EntityKind kind, std::uint32_t attr, std::span<const float> values,
                            int i0 = 0, int i1 = 0);
    // Stores the text of the entity just added (one copy into the arena).
    void SetText(std::uint32_t index, const char* text, std::size_t n);
    // Room for this many more entities and reals, so that adding them moves nothing (reading a
    // large drawing file).
    void Reserve(std::size_t entities, std::size_t reals) {
        entities_.reserve(entities_.size() + entities);
        reals_.reserve(reals_.size() + reals);
    }
    // Before entities are added one at a time when about this many more are to come (a copy
    // entity by entity): when they do not fit, room for them all is made at once, at least
    // twice the room there was, so that what is added is not moved again and again.
    void ExpectMore(std::size_t entities, std::size_t reals) {
        Expect(entities_, entities);
        Expect(reals_, reals);
    }

    // ---- Reading.
    std::size_t Size() const { return entities_.size(); }
    // Reals in the pool, those of replaced entities included.
    std::size_t RealCount() const { return reals_.size(); }
    std::size_t LiveCount() const { return entities_.size() - erased_; }
    const Entity& At(std::size_t i) const { return entities_[i]; }
    std::span<const float> Values(const Entity& e) const {
        return {reals_.data() + e.first, e.count};
    }
    std::string_view Text(const Entity& e) const { return {texts_.data() + e.text, e.textLen}; }
    const EntityAttr& Attr(const Entity& e) const { return attrs_[e.attr]; }
    const Ucs& UcsOf(const Entity& e) const { return ucs_[attrs_[e.attr].ucs]; }
    const std::vector<EntityAttr>& Attrs() const { return attrs_; }
    const std::vector<Ucs>& UcsTable() const { return ucs_; }
    // Puts the origin of coordinate system i at (x, y): everything drawn in it moves there.
    void MoveUcsOrigin(std::uint32_t i, float x, float y) {
        ucs_[i].v[0] = x;
        ucs_[i].v[1] = y;
        modified_ = true;
    }

    // Gives entity i new contents in place (its index, and so its handle, stays): room for
    // nValues reals at the end of the pool, where to write them is returned. The old reals and
    // text stay in the pools, unused, until the drawing is rewritten.
    float* Replace(std::size_t i, EntityKind kind, std::uint32_t attr, std::size_t nValues,
                   int i0 = 0, int i1 = 0);

    // ---- Removing. Erased entities keep their place so that indexes stay valid.
    void Erase(std::size_t i);
    // Erases every entity whose pen layer is the given one; answers how many.
    std::size_t EraseLayer(int layer);
    // XOR drawing: when a live entity before the given one is equal to it (same kind, pen,
    // reals, integers and text), both are erased, since drawing the same graphics twice
    // removes them. Answers whether that happened.
    bool CancelXorPair(std::uint32_t index);
    void Clear();

    // ---- Group codes. The first live entity at index from or after whose pen's group code
    // (EntityAttr::tag) lies in [low, high] (both at least 1), Size() when there is none. The
    // live entities of each code are kept in drawing order as they are added, replaced, erased
    // and cleared, so a search by code does not visit the rest of the drawing.
    std::size_t NextWithTag(std::int32_t low, std::int32_t high, std::size_t from) const;

    // ---- Layers.
    LayerInfo& Layer(int number) {
        penKnownOn_ = kNoLayer; // the caller may change the pen or the name
        namedLayer_ = kNoLayer;
        return layers_[number];
    }
    // Names the layer `name()` when it has none yet (a copy from another drawing).
    template <typename F> void NameLayer(int number, F&& name) {
        if (number == namedLayer_)
            return;
        LayerInfo& info = layers_[number];
        if (info.name.empty())
            info.name = std::forward<F>(name)();
        if (!info.name.empty())
            namedLayer_ = number;
    }
    const std::map<int, LayerInfo>& Layers() const { return layers_; }
    // The layer's name, or its number as text when it has none.
    std::string LayerName(int number) const;
    // How many live entities are drawn on the layer (their pen's layer).
    std::size_t LiveOnLayer(int number) const;

    // ---- Styles kept with the drawing in its file: line-type patterns (paper millimetres)
    // and palette entries that differ from the colour indices' own RGB.
    std::map<int, std::vector<float>>& LineTypes() { return lineTypes_; }
    const std::map<int, std::vector<float>>& LineTypes() const { return lineTypes_; }
    std::map<int, std::uint32_t>& Palette() { return palette_; }
    const std::map<int, std::uint32_t>& Palette() const { return palette_; }

private:
    // The entity whose reals were just put at the pool's end from `first` on.
    NewEntity Append(EntityKind kind, std::uint32_t attr, std::size_t first, int i0, int i1);
    template <typename V> static void Expect(V& v, std::size_t more) {
        if (v.capacity() - v.size() < more)
            v.reserve(std::max(v.size() + more, 2 * v.capacity()));
    }
    // Gives the layer of a newly drawn entity its name and pen when it has none yet.
    void TouchLayer(const EntityAttr& a);
    // Entity i into, or out of, the list of its group code (code 0 is not indexed).
    void IndexTag(std::size_t i);
    void UnindexTag(std::size_t i);

    struct AttrHash {
        std::size_t operator()(const EntityAttr& a) const;
    };

    int id_ = 0;
    std::string fileName_;
    bool modified_ = false;
    std::string info_;
    SheetInfo sheet_;
    std::vector<Entity, PoolAllocator<Entity>> entities_;
    std::vector<float, PoolAllocator<float>> reals_;
    std::vector<char, PoolAllocator<char>> texts_;
    std::vector<EntityAttr> attrs_;
    std::vector<std::uint32_t> attrLive_; // live entities of each attribute, so of each layer
    std::unordered_map<EntityAttr, std::uint32_t, AttrHash> attrIndex_;
    // The attributes interned last (index + 1, 0 for none) in slots by a few of their fields:
    // entities come in runs and turns of a few pens, so most are found here without hashing.
    std::array<std::uint32_t, 64> recentAttrs_{};
    std::vector<Ucs> ucs_ = std::vector<Ucs>(1); // 0: the world
    std::size_t erased_ = 0;
    std::map<std::int32_t, std::vector<std::uint32_t>> byTag_; // live entities, in index order
    std::map<int, LayerInfo> layers_;
    // The layers last found with a known pen and with a name: entities come in runs on one
    // layer, and these spare a search of the layers for each. Forgotten when a caller is given a
    // layer to change.
    static constexpr std::int64_t kNoLayer = std::int64_t{1} << 40;
    std::int64_t penKnownOn_ = kNoLayer;
    std::int64_t namedLayer_ = kNoLayer;
    std::map<int, std::vector<float>> lineTypes_;
    std::map<int, std::uint32_t> palette_;
};

} // namespace cadhost
