// DXF export through dxflib: every entity of the drawing as one DXF entity (lines, polylines,
// arcs, circles, texts in GBK under code page ANSI_936 in the style of their kind, dimensions
// with their geometry blocks, symbol inserts; other graphics as anonymous blocks), BYLAYER where
// the entity has its layer's pen. The document around them is written by dxftables.cpp.
#include "dxfwriter.h"

#include "cadhost/export.h"
#include "cadhost/gbktext.h"

#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace cadhost {

namespace {

// ---- Primitives

struct Prim {
    enum Kind { POLYLINE, FILL, ARC, DISC, TEXT } kind;
    bool closed = false;
    std::vector<double> xy; // points; ARC/DISC: cx cy r start end
    std::string text;       // TEXT: the bytes
    TextRun run;            // TEXT: layout (bytes not valid; see text)
};

class CCollectSink final : public CPrimitiveSink {
public:
    explicit CCollectSink(std::vector<Prim>& out) : out_(out) {}
    void Polyline(const double* xy, std::size_t n, bool closed) override {
        out_.push_back({Prim::POLYLINE, closed, {xy, xy + 2 * n}, {}, {}});
    }
    void Fill(const double* xy, std::size_t n) override {
        out_.push_back({Prim::FILL, true, {xy, xy + 2 * n}, {}, {}});
    }
    void Arc(double cx, double cy, double r, double s, double e) override {
        out_.push_back({Prim::ARC, false, {cx, cy, r, s, e}, {}, {}});
    }
    void Disc(double cx, double cy, double r) override {
        out_.push_back({Prim::DISC, false, {cx, cy, r, 0.0, 0.0}, {}, {}});
    }
    void Text(const TextRun& run) override {
        Prim p{Prim::TEXT, false, {}, std::string(run.bytes), run};
        p.run.bytes = {};
        out_.push_back(std::move(p));
    }

private:
    std::vector<Prim>& out_;
};

// Kinds written as DIMENSION entities, their geometry in an anonymous "*D" block.
bool IsDimension(EntityKind k) {
    return k == EntityKind::DIMENSION || k == EntityKind::ARC_DIMENSION;
}

// Kinds that always become one primitive and so one plain DXF entity.
bool IsSingle(EntityKind k) {
    switch (k) {
    case EntityKind::LINE:
    case EntityKind::POLYLINE:
    case EntityKind::POLYGON:
    case EntityKind::OUTLINE:
    case EntityKind::RECT:
    case EntityKind::ARC:
    case EntityKind::CIRCLE:
    case EntityKind::FILLED_CIRCLE:
    case EntityKind::TEXT:
    case EntityKind::CHINESE_TEXT:
    case EntityKind::FRAMED_TEXT:
    case EntityKind::PRISM_3D:
    case EntityKind::SLAB_3D:
    case EntityKind::FACE_3D:
    case EntityKind::BARS_3D:
        return true;
    default:
        return false;
    }
}

class CDxfWriter {
public:
    CDxfWriter(const RenderStyle& style, const CDrawing& drawing)
        : style_(style), drawing_(drawing) {}

    std::string Write();

private:
    void BlockRecords();
    void SymbolBlocks();
    void Entity(std::size_t index);
    void Primitive(const Prim& p, const DL_Attributes& attr);
    void Text(const TextRun& run, std::string_view bytes, const DL_Attributes& attr);
    void Dimension(const cadhost::Entity& e, const std::string& block, const DL_Attributes& attr);
    void ArcDimension(const cadhost::Entity& e, const std::string& block,
                      const DL_Attributes& attr);
    // The groups every DIMENSION begins with, up to its definition point (group 10).
    void DimensionHead(const std::string& block, const DL_Attributes& attr, double x, double y);
    DL_Attributes AttrOf(const cadhost::Entity& e) const;
    static DL_Attributes ByBlock();

    const RenderStyle& style_;
    const CDrawing& drawing_;
    DxfDocument doc_;
    DL_Dxf dxf_;
    CBufferedWriter w_;
    std::string head_, blocks_, entities_;
    std::map<int, unsigned long> symbolRecords_; // symbol id -> block record handle
    struct BlockRef {
        unsigned long record;
        std::string name;
    };
    std::vector<BlockRef> entityBlocks_; // per entity drawn as a block, in order
    std::size_t nextBlock_ = 0;
    std::vector<Prim> prims_;
};

std::string CDxfWriter::Write() {
    doc_.drawing = &drawing_;
    doc_.style = &style_;
    doc_.extents = DrawingExtents(drawing_, style_.symbols);
    doc_.layerNames = DxfLayerNames(drawing_);
    std::set<int> lineTypes;
    auto use = [&](int lt) {
        if (lt != 1 && style_.lineType && !style_.lineType(lt).empty())
            lineTypes.insert(lt);
    };
    for (std::size_t i = 0; i < drawing_.Size(); ++i) {
        const cadhost::Entity& e = drawing_.At(i);
        if (!e.IsErased())
            use(drawing_.Attr(e).lineType);
    }
    for (const auto& [number, layer] : drawing_.Layers())
        use(layer.lineType);
    doc_.lineTypes.assign(lineTypes.begin(), lineTypes.end());
    for (int k = 0; k < kTextKindCount; ++k)
        doc_.textStyles.push_back(TextStyleOf(static_cast<TextKind>(k)));
    AllocateDxfHandles(w_, doc_.handles);
    w_.Into(head_);
    WriteDxfHeader(w_, doc_);
    BlockRecords();
    EndDxfTables(w_);
    w_.Into(blocks_);
    w_.dxfString(0, "SECTION");
    w_.dxfString(2, "BLOCKS");
    WriteDxfBlockBegin(w_, "*Model_Space", 0, doc_.handles.modelRecord);
    WriteDxfBlockEnd(w_, doc_.handles.modelRecord);
    WriteDxfBlockBegin(w_, "*Paper_Space", 0, doc_.handles.paperRecord, true);
    WriteDxfBlockEnd(w_, doc_.handles.paperRecord, true);
    SymbolBlocks();
    w_.Into(entities_);
    w_.dxfString(0, "SECTION");
    w_.dxfString(2, "ENTITIES");
    w_.SetOwner(doc_.handles.modelRecord);
    for (std::size_t i = 0; i < drawing_.Size(); ++i) {
        if (!drawing_.At(i).IsErased())
            Entity(i);
    }
    w_.dxfString(0, "ENDSEC");
    w_.SetOwner(0);
    WriteDxfObjects(w_, doc_);
    w_.dxfString(0, "EOF");
    w_.Into(blocks_);
    w_.dxfString(0, "ENDSEC");
    // The handle seed must lie above every handle written.
    char seed[20];
    auto r = std::to_chars(seed, seed + sizeof seed, w_.NextHandle(), 16);
    std::string seedText(seed, r.ptr);
    for (char& c : seedText)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string marker = "$HANDSEED\n  5\n";
    if (auto pos = head_.find(marker); pos != std::string::npos) {
        const auto start = pos + marker.size();
        const auto end = head_.find('\n', start);
        head_.replace(start, end - start, seedText);
    }
    std::string out;
    out.reserve(head_.size() + blocks_.size() + entities_.size());
    out += head_;
    out += blocks_;
    out += entities_;
    return out;
}

// Block records: one per symbol used and one per entity drawn as a block (dimensions and
// compound graphics), in the order the entities come.
void CDxfWriter::BlockRecords() {
    std::set<int> symbols;
    std::size_t blocks = 0;
    for (std::size_t i = 0; i < drawing_.Size(); ++i) {
        const cadhost::Entity& e = drawing_.At(i);
        if (e.IsErased())
            continue;
        if (e.kind == EntityKind::SYMBOL) {
            symbols.insert(e.i0);
        } else if (e.kind == EntityKind::DIMENSION || !IsSingle(e.kind)) {
            ++blocks;
        }
    }
    WriteDxfTables(w_, doc_, static_cast<int>(symbols.size() + blocks));
    std::size_t dims = 0, others = 0;
    for (std::size_t i = 0; i < drawing_.Size(); ++i) {
        const cadhost::Entity& e = drawing_.At(i);
        if (e.IsErased())
            continue;
        if (e.kind == EntityKind::SYMBOL) {
            if (!symbolRecords_.contains(e.i0)) {
                symbolRecords_[e.i0] = WriteDxfBlockRecord(w_, doc_, rt::StrCat("SYMBOL", e.i0));
            }
        } else if (e.kind == EntityKind::DIMENSION || !IsSingle(e.kind)) {
            std::string name =
                IsDimension(e.kind) ? rt::StrCat("*D", ++dims) : rt::StrCat("*U", ++others);
            const unsigned long h = WriteDxfBlockRecord(w_, doc_, name);
            entityBlocks_.push_back({h, std::move(name)});
        }
    }
}

// Each symbol's drawing in its own coordinates (a cross when the host has none for the id).
void CDxfWriter::SymbolBlocks() {
    for (const auto& [id, record] : symbolRecords_) {
        WriteDxfBlockBegin(w_, rt::StrCat("SYMBOL", id), 0, record);
        w_.SetOwner(record);
        const CDrawing* sym = style_.symbols ? style_.symbols(id) : nullptr;
        if (sym == nullptr) {
            const double cross[2][4] = {{-2.5, 0.0, 2.5, 0.0}, {0.0, -2.5, 0.0, 2.5}};
            for (const auto& c : cross) {
                dxf_.writeLine(w_, DL_LineData(c[0], c[1], 0.0, c[2], c[3], 0.0), ByBlock());
            }
        } else {
            prims_.clear();
            CCollectSink sink(prims_);
            FlattenSymbolDrawing(*sym, sink, style_.symbols);
            for (const Prim& p : prims_)
                Primitive(p, ByBlock());
        }
        WriteDxfBlockEnd(w_, record);
    }
}

DL_Attributes CDxfWriter::ByBlock() {
    DL_Attributes a("0", 0, -2, "BYBLOCK", 1.0);
    return a;
}

// The entity's pen; each of colour, line type and width that is its layer's is BYLAYER.
DL_Attributes CDxfWriter::AttrOf(const cadhost::Entity& e) const {
    const EntityAttr& a = drawing_.Attr(e);
    const auto& layers = drawing_.Layers();
    const auto it = layers.find(a.layer);
    const LayerInfo* layer = it != layers.end() ? &it->second : nullptr;
    const bool known =
        std::find(doc_.lineTypes.begin(), doc_.lineTypes.end(), a.lineType) != doc_.lineTypes.end();
    const std::string lineType = layer != nullptr && layer->lineType == a.lineType
                                     ? std::string("ByLayer")
                                 : known ? LineTypeDxfName(a.lineType)
                                         : std::string("Continuous");
    const int colour = layer != nullptr && layer->colour == a.colour ? 256
                       : a.colour <= 0 || a.colour > 255             ? 7
                                                                     : a.colour;
    const int weight =
        layer != nullptr && IsSamePenWidth(a.width, layer->width) ? -1 : DxfLineWeight(a.width);
    const auto named = doc_.layerNames.find(a.layer);
    return DL_Attributes(named != doc_.layerNames.end() ? named->second
                                                        : DxfText(drawing_.LayerName(a.layer)),
                         colour, weight, lineType, 1.0);
}

void CDxfWriter::Entity(std::size_t index) {
    const cadhost::Entity& e = drawing_.At(index);
    const DL_Attributes attr = AttrOf(e);
    if (e.kind == EntityKind::SYMBOL) {
        const std::span<const float> v = drawing_.Values(e);
        if (v.size() < 12)
            return;
        // The placement through the entity's coordinate system.
        const Ucs& u = drawing_.UcsOf(e);
        double ix = 0.0, iy = 0.0;
        u.ToWorld(v[3], v[4], ix, iy);
        const bool ownBase = v[0] == 9999.0F && v[1] == 9999.0F && v[2] == 9999.0F;
        const double sx = (v[6] == 0.0F ? 1.0 : v[6]) * u.v[3];
        const double sy = (v[7] == 0.0F ? 1.0 : v[7]) * u.v[4];
        // A base point other than the symbol's own is moved to the insertion point: insert
        // the block at the point that places the base there.
        const double bx = ownBase ? 0.0 : v[0], by = ownBase ? 0.0 : v[1];
        const double rot = v[11] + u.RotationDeg();
        const double c = std::cos(rot * kDeg), s = std::sin(rot * kDeg);
        const double px = ix - (bx * sx * c - by * sy * s);
        const double py = iy - (bx * sx * s + by * sy * c);
        dxf_.writeInsert(w_,
                         DL_InsertData(rt::StrCat("SYMBOL", e.i0), px, py, 0.0, sx, sy, 1.0, rot, 1,
                                       1, 0.0, 0.0),
                         attr);
        return;
    }
    prims_.clear();
    CCollectSink sink(prims_);
    FlattenEntity(drawing_, e, sink, style_.symbols);
    if (IsSingle(e.kind)) {
        for (const Prim& p : prims_)
            Primitive(p, attr);
        return;
    }
    // A block of its own: written into the blocks section while the entity goes to the
    // entities section.
    if (nextBlock_ >= entityBlocks_.size())
        return;
    const unsigned long record = entityBlocks_[nextBlock_].record;
    const std::string& name = entityBlocks_[nextBlock_].name;
    ++nextBlock_;
    const bool isDim = e.kind == EntityKind::DIMENSION;
    const bool isArcDim = e.kind == EntityKind::ARC_DIMENSION;
    w_.Into(blocks_);
    WriteDxfBlockBegin(w_, name, 1, record);
    w_.SetOwner(record);
    for (const Prim& p : prims_)
        Primitive(p, ByBlock());
    WriteDxfBlockEnd(w_, record);
    w_.Into(entities_);
    w_.SetOwner(doc_.handles.modelRecord);
    if (isDim) {
        Dimension(e, name, attr);
    } else if (isArcDim) {
        ArcDimension(e, name, attr);
    } else {
        dxf_.writeInsert(w_, DL_InsertData(name, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 0.0, 1, 1, 0.0, 0.0),
                         attr);
    }
}

void CDxfWriter::Primitive(const Prim& p, const DL_Attributes& attr) {
    switch (p.kind) {
    case Prim::POLYLINE: {
        const std::size_t n = p.xy.size() / 2;
        if (n == 2 && !p.closed) {
            dxf_.writeLine(w_, DL_LineData(p.xy[0], p.xy[1], 0.0, p.xy[2], p.xy[3], 0.0), attr);
            return;
        }
        if (n < 2)
            return;
        dxf_.writePolyline(w_, DL_PolylineData(static_cast<int>(n), 0, 0, p.closed ? 1 : 0), attr);
        for (std::size_t i = 0; i < n; ++i) {
            dxf_.writeVertex(w_, DL_VertexData(p.xy[2 * i], p.xy[2 * i + 1], 0.0, 0.0));
        }
        dxf_.writePolylineEnd(w_);
        return;
    }
    case Prim::FILL: {
        const std::size_t n = p.xy.size() / 2;
        const auto& q = p.xy;
        // A solid's corners go 1, 2, 4, 3; an area of more corners is a fan of triangles.
        if (n == 4) {
            dxf_.writeSolid(w_,
                            DL_SolidData(q[0], q[1], 0.0, q[2], q[3], 0.0, q[6], q[7], 0.0, q[4],
                                         q[5], 0.0, 0.0),
                            attr);
            return;
        }
        for (std::size_t k = 1; k + 1 < n; ++k) {
            const std::size_t b = 2 * k, c = 2 * (k + 1);
            dxf_.writeSolid(w_,
                            DL_SolidData(q[0], q[1], 0.0, q[b], q[b + 1], 0.0, q[c], q[c + 1], 0.0,
                                         q[c], q[c + 1], 0.0, 0.0),
                            attr);
        }
        return;
    }
    case Prim::ARC: {
        const double cx = p.xy[0], cy = p.xy[1], r = p.xy[2];
        if (p.xy[4] - p.xy[3] >= 360.0) {
            dxf_.writeCircle(w_, DL_CircleData(cx, cy, 0.0, r), attr);
        } else {
            dxf_.writeArc(w_, DL_ArcData(cx, cy, 0.0, r, p.xy[3], p.xy[4]), attr);
        }
        return;
    }
    case Prim::DISC: {
        // A closed polyline of two half circles as wide as the radius: a filled dot.
        const double cx = p.xy[0], cy = p.xy[1], r = p.xy[2];
        dxf_.writePolyline(w_, DL_PolylineData(2, 0, 0, 1), attr);
        w_.dxfReal(43, r);
        dxf_.writeVertex(w_, DL_VertexData(cx - 0.5 * r, cy, 0.0, 1.0));
        dxf_.writeVertex(w_, DL_VertexData(cx + 0.5 * r, cy, 0.0, 1.0));
        dxf_.writePolylineEnd(w_);
        return;
    }
    case Prim::TEXT:
        Text(p.run, p.text, attr);
        return;
    }
}

// A TEXT entity: height, width factor (character width over height), rotation and the
// alignment of the host's codes (1 ends, 2 centres, 3 begins at the point; 1 stands on,
// 2 centres on, 3 hangs below it).
void CDxfWriter::Text(const TextRun& run, std::string_view bytes, const DL_Attributes& attr) {
    const std::string text = DxfText(bytes);
    if (text.empty())
        return;
    const double h = run.height > 0.0 ? run.height : 1.0;
    const double width = std::clamp(run.width / h, 0.1, 10.0);
    int hj = 0, vj = 0;
    switch (run.hAlign % 100) {
    case 1:
        hj = 2;
        break;
    case 2:
        hj = 1;
        break;
    default:
        break;
    }
    switch (run.vAlign % 100) {
    case 2:
        vj = 2;
        break;
    case 3:
        vj = 3;
        break;
    default:
        break;
    }
    const TextKind kind = TextKindOf(bytes, run.chinese);
    dxf_.writeText(w_,
                   DL_TextData(run.x, run.y, 0.0, run.x, run.y, 0.0, h, width, 0, hj, vj, text,
                               doc_.textStyles[static_cast<int>(kind)].name, run.angleDeg * kDeg),
                   attr);
}

// The dimension entity, written by hand: dxflib writes no reference to the geometry block.
void CDxfWriter::Dimension(const cadhost::Entity& e, const std::string& block,
                           const DL_Attributes& attr) {
    const std::span<const float> v = drawing_.Values(e);
    if (v.size() < 14)
        return;
    const DimensionFrame f = DimensionGeometry(v, e.i0);
    const Ucs& u = drawing_.UcsOf(e);
    auto world = [&u](double x, double y, double& wx, double& wy) { u.ToWorld(x, y, wx, wy); };
    double d2x = 0.0, d2y = 0.0, tx = 0.0, ty = 0.0, p1x = 0.0, p1y = 0.0, p2x = 0.0, p2y = 0.0;
    world(f.d2x, f.d2y, d2x, d2y);
    // Group 11 is the middle of the text: half its height above the base point it stands on.
    const double half = 0.5 * std::fabs(v[4 + 1]), a = f.angleDeg * kDeg;
    world(f.tx - std::sin(a) * half, f.ty + std::cos(a) * half, tx, ty);
    world(v[0], v[1], p1x, p1y);
    world(v[2], v[3], p2x, p2y);
    DimensionHead(block, attr, d2x, d2y);
    w_.coord(11, tx, ty);
    // 0 rotated (horizontal, vertical) or 1 aligned; 32: the block belongs to this dimension;
    // 128: the text stands where the host put it. An aligned dimension between points on one
    // horizontal or vertical line is that rotated dimension, and is written as one: a reader
    // that regenerates it keeps it square to the drawing.
    int rotated = f.orientation == 2 ? 90 : 0;
    bool aligned = f.orientation == 0;
    if (aligned) {
        const double dx = std::fabs(double{v[2]} - v[0]), dy = std::fabs(double{v[3]} - v[1]);
        constexpr double kSquare = 1e-4; // the other way's share of the length
        if (dy <= kSquare * dx) {
            aligned = false;
        } else if (dx <= kSquare * dy) {
            aligned = false;
            rotated = 90;
        }
    }
    w_.dxfInt(70, (aligned ? 1 : 0) | 32 | 128);
    const std::string text = DxfText(drawing_.Text(e));
    w_.dxfString(1, text.empty() ? std::string(" ") : text);
    w_.dxfString(3, "Standard"); // the dimension style
    w_.dxfString(100, "AcDbAlignedDimension");
    w_.coord(13, p1x, p1y);
    w_.coord(14, p2x, p2y);
    if (!aligned) {
        w_.dxfReal(50, rotated + u.RotationDeg());
        w_.dxfString(100, "AcDbRotatedDimension");
    }
}

void CDxfWriter::DimensionHead(const std::string& block, const DL_Attributes& attr, double x,
                               double y) {
    w_.entity("DIMENSION");
    w_.dxfString(100, "AcDbEntity");
    w_.entityAttributes(attr);
    w_.dxfString(100, "AcDbDimension");
    w_.dxfString(2, block);
    w_.coord(10, x, y);
}

// An arc-length or angle dimension as a three-point angular DIMENSION: the vertex at the
// centre, the two definition points on the arc at its ends, the dimension arc through its
// middle; the printed value (an arc length, or the angle with its degree sign) as the text.
void CDxfWriter::ArcDimension(const cadhost::Entity& e, const std::string& block,
                              const DL_Attributes& attr) {
    const std::span<const float> v = drawing_.Values(e);
    if (v.size() < 7)
        return;
    const Ucs& u = drawing_.UcsOf(e);
    const double r = double{v[2]} + v[5];
    const double a1 = v[3], a2 = v[4] < v[3] ? v[4] + 360.0 : v[4];
    const double mid = 0.5 * (a1 + a2);
    auto at = [&](double radius, double deg, double& wx, double& wy) {
        u.ToWorld(v[0] + radius * std::cos(deg * kDeg), v[1] + radius * std::sin(deg * kDeg), wx,
                  wy);
    };
    double cx = 0.0, cy = 0.0, p1x = 0.0, p1y = 0.0, p2x = 0.0, p2y = 0.0, mx = 0.0, my = 0.0;
    double tx = 0.0, ty = 0.0;
    u.ToWorld(v[0], v[1], cx, cy);
    at(r, a1, p1x, p1y);
    at(r, a2, p2x, p2y);
    at(r, mid, mx, my);
    at(r + 0.75 * std::fabs(v[6]), mid, tx, ty);
    DimensionHead(block, attr, mx, my);
    w_.coord(11, tx, ty);
    // 5 three-point angular; 32: the block belongs to this dimension; 128: the text stands
    // where the host put it.
    w_.dxfInt(70, 5 | 32 | 128);
    const std::string text = DxfText(drawing_.Text(e));
    w_.dxfString(1, text.empty() ? std::string(" ") : text);
    w_.dxfString(3, "Standard");
    w_.dxfString(100, "AcDb3PointAngularDimension");
    w_.coord(13, p1x, p1y);
    w_.coord(14, p2x, p2y);
    w_.coord(15, cx, cy);
}

} // namespace

bool WriteDxf(const RenderStyle& style, const CDrawing& drawing, const std::string& path,
              std::string& error) {
    CDxfWriter writer(style, drawing);
    return WriteExportFile(path, writer.Write(), error);
}

} // namespace cadhost
