// DXF export through dxflib: layers with colours and line types, every entity of the drawing as
// one DXF entity (lines, polylines, arcs, circles, texts in GBK under code page ANSI_936,
// dimensions with their geometry blocks, symbol inserts; other graphics as anonymous blocks).
#include "cadhost/export.h"
#include "cadhost/gbktext.h"

#include "rt/strcat.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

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

constexpr unsigned long BLOCK_RECORD_TABLE = 1; // the handle dxflib gives the table

// dxflib's ASCII writer flushes its file after every value; this one collects the text in
// memory (in one of several buffers, so that blocks and entities can be written in one pass)
// and the caller writes it out at once. The file dxflib's base class opens is /dev/null.
class CBufferedWriter final : public DL_WriterA {
public:
    CBufferedWriter() : DL_WriterA("/dev/null", DL_VERSION_2000) {}

    void Into(std::string& out) { out_ = &out; }
    unsigned long NextHandle() const { return m_handle; }
    void SetNextHandle(unsigned long h) { m_handle = h; }

    void dxfReal(int gc, double value) const override {
        char buf[40];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
        Code(gc);
        out_->append(s);
        // A real always shows a decimal point.
        if (s.find_first_of(".eEni") == std::string_view::npos)
            out_->append(".0");
        out_->push_back('\n');
    }
    void dxfInt(int gc, int value) const override {
        Code(gc);
        rt::StrAppend(*out_, value, "\n");
    }
    void dxfHex(int gc, int value) const override {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned>(value), 16);
        Code(gc);
        for (char* p = buf; p < r.ptr; ++p) {
            out_->push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
        }
        out_->push_back('\n');
    }
    void dxfString(int gc, const char* value) const override {
        Code(gc);
        out_->append(value == nullptr ? "" : value);
        out_->push_back('\n');
    }
    void dxfString(int gc, const std::string& value) const override {
        Code(gc);
        out_->append(value);
        out_->push_back('\n');
    }

private:
    void Code(int gc) const {
        if (gc < 10) {
            out_->append("  ");
        } else if (gc < 100) {
            out_->push_back(' ');
        }
        rt::StrAppend(*out_, gc, "\n");
    }

    std::string* out_ = nullptr;
};

// ---- Attributes

// The host's colour indices in the CAD colour numbers; 0 (black) and 7 (the usual pen colour)
// become 7, which shows black on white and white on black.
int Aci(int colour) {
    static constexpr int MAP[16] = {7, 5, 3, 4, 1, 6, 30, 7, 8, 5, 3, 4, 1, 6, 2, 7};
    return colour >= 0 && colour < 16 ? MAP[colour] : 7;
}

int LineWeight(int width) {
    static constexpr int WEIGHTS[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                      53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    const double want = PenWidthMm(width) * 100.0;
    int best = WEIGHTS[0];
    for (int w : WEIGHTS) {
        if (std::fabs(w - want) < std::fabs(best - want))
            best = w;
    }
    return best;
}

std::string LineTypeName(int type) {
    return rt::StrCat("LT", type);
}

// Module text in DXF: GBK bytes as they are (the file declares ANSI_936); grade codes as
// %%130..%%133 (see gbktext.h); a byte that is no character as "?".
std::string DxfText(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size() + 8);
    for (std::size_t i = 0; i < gbk.size();) {
        const GbkUnit u = NextGbkUnit(gbk, i);
        switch (u.kind) {
        case GbkUnitKind::PAIR:
            out.append(gbk.substr(i, 2));
            break;
        case GbkUnitKind::GRADE:
            rt::StrAppend(out, "%%", 129 + u.grade);
            break;
        case GbkUnitKind::INVALID:
            out.push_back('?');
            break;
        case GbkUnitKind::ASCII: {
            const char c = gbk[i];
            out.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
            break;
        }
        }
        i += u.size;
    }
    return out;
}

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
    void Header(const Extents& ext);
    void Tables();
    void LineTypes();
    void Layers();
    void Styles();
    void BlockRecords();
    void BlockBegin(const std::string& name, int flags, unsigned long record, double bx = 0.0,
                    double by = 0.0);
    void BlockEnd(unsigned long record);
    void StandardBlocks();
    void SymbolBlocks();
    void Entity(std::size_t index);
    void Primitive(const Prim& p, const DL_Attributes& attr);
    void Text(const TextRun& run, std::string_view bytes, const DL_Attributes& attr);
    void Dimension(const cadhost::Entity& e, const std::string& block, const DL_Attributes& attr);
    DL_Attributes AttrOf(const cadhost::Entity& e) const;
    static DL_Attributes ByBlock();

    const RenderStyle& style_;
    const CDrawing& drawing_;
    DL_Dxf dxf_;
    CBufferedWriter w_;
    std::string head_, blocks_, entities_;
    std::set<int> lineTypes_;                    // numbers with a pattern, used by entities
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
    const Extents ext = DrawingExtents(drawing_, style_.symbols);
    for (std::size_t i = 0; i < drawing_.Size(); ++i) {
        const cadhost::Entity& e = drawing_.At(i);
        if (e.IsErased())
            continue;
        const int lt = drawing_.Attr(e).lineType;
        if (lt != 1 && style_.lineType && !style_.lineType(lt).empty())
            lineTypes_.insert(lt);
    }
    w_.Into(head_);
    Header(ext);
    Tables();
    w_.Into(blocks_);
    w_.sectionBlocks();
    StandardBlocks();
    SymbolBlocks();
    w_.Into(entities_);
    w_.sectionEntities();
    for (std::size_t i = 0; i < drawing_.Size(); ++i) {
        if (!drawing_.At(i).IsErased())
            Entity(i);
    }
    w_.sectionEnd();
    dxf_.writeObjects(w_);
    dxf_.writeObjectsEnd(w_);
    w_.dxfEOF();
    w_.Into(blocks_);
    w_.sectionEnd();
    // The handle seed must lie above every handle written.
    char seed[20];
    auto r = std::to_chars(seed, seed + sizeof seed, w_.NextHandle() + 1, 16);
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

void CDxfWriter::Header(const Extents& ext) {
    dxf_.writeHeader(w_);
    // The header is still open: texts are GBK, so the file says so.
    w_.dxfString(9, "$DWGCODEPAGE");
    w_.dxfString(3, "ANSI_936");
    w_.dxfString(9, "$INSUNITS");
    w_.dxfInt(70, 4);
    w_.dxfString(9, "$EXTMIN");
    w_.coord(10, ext.empty ? 0.0 : ext.x1, ext.empty ? 0.0 : ext.y1);
    w_.dxfString(9, "$EXTMAX");
    w_.coord(10, ext.empty ? 0.0 : ext.x2, ext.empty ? 0.0 : ext.y2);
    w_.sectionEnd();
}

void CDxfWriter::Tables() {
    w_.sectionTables();
    dxf_.writeVPort(w_);
    LineTypes();
    Layers();
    Styles();
    dxf_.writeView(w_);
    dxf_.writeUcs(w_);
    w_.tableAppid(1);
    dxf_.writeAppid(w_, "ACAD");
    w_.tableEnd();
    dxf_.writeDimStyle(w_, 1.0, 1.0, 1.0, 1.0, 2.5);
    BlockRecords();
    w_.sectionEnd();
}

void CDxfWriter::LineTypes() {
    w_.tableLinetypes(static_cast<int>(3 + lineTypes_.size()));
    dxf_.writeLinetype(w_, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf_.writeLinetype(w_, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf_.writeLinetype(w_, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    for (int lt : lineTypes_) {
        const std::span<const float> p = style_.lineType(lt);
        const bool allPositive = std::all_of(p.begin(), p.end(), [](float v) { return v > 0.0F; });
        std::vector<double> dashes;
        double total = 0.0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const double v = allPositive && i % 2 == 1 ? -p[i] : p[i];
            dashes.push_back(v);
            total += std::fabs(v);
        }
        dxf_.writeLinetype(w_,
                           DL_LinetypeData(LineTypeName(lt), rt::StrCat("Line type ", lt), 0,
                                           static_cast<int>(dashes.size()), total, dashes.data()));
    }
    w_.tableEnd();
}

void CDxfWriter::Layers() {
    const auto& layers = drawing_.Layers();
    w_.tableLayers(static_cast<int>(layers.size() + 1));
    dxf_.writeLayer(w_, DL_LayerData("0", 0), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
    for (const auto& [number, info] : layers) {
        const std::string name = DxfText(drawing_.LayerName(number));
        if (name == "0")
            continue;
        const int aci = Aci(info.colour < 0 ? 7 : info.colour);
        dxf_.writeLayer(w_, DL_LayerData(name, 0),
                        DL_Attributes("", info.visible ? aci : -aci, 25, "CONTINUOUS", 1.0));
    }
    w_.tableEnd();
}

// The text style, written by hand because dxflib leaves out the big font in this version.
void CDxfWriter::Styles() {
    w_.tableStyle(1);
    w_.dxfString(0, "STYLE");
    w_.handle();
    w_.dxfString(100, "AcDbSymbolTableRecord");
    w_.dxfString(100, "AcDbTextStyleTableRecord");
    w_.dxfString(2, "Standard");
    w_.dxfInt(70, 0);
    w_.dxfReal(40, 0.0);
    w_.dxfReal(41, 1.0);
    w_.dxfReal(50, 0.0);
    w_.dxfInt(71, 0);
    w_.dxfReal(42, 2.5);
    w_.dxfString(3, "txt");
    w_.dxfString(4, "gbcbig");
    w_.tableEnd();
}

// Block records: model and paper space, one per symbol used and one per entity drawn as a
// block (dimensions and compound graphics), in the order the entities come.
void CDxfWriter::BlockRecords() {
    dxf_.writeBlockRecord(w_);
    auto record = [this](const std::string& name) {
        w_.dxfString(0, "BLOCK_RECORD");
        const unsigned long h = w_.handle();
        w_.dxfHex(330, BLOCK_RECORD_TABLE);
        w_.dxfString(100, "AcDbSymbolTableRecord");
        w_.dxfString(100, "AcDbBlockTableRecord");
        w_.dxfString(2, name);
        w_.dxfHex(340, 0);
        return h;
    };
    std::size_t dims = 0, others = 0;
    for (std::size_t i = 0; i < drawing_.Size(); ++i) {
        const cadhost::Entity& e = drawing_.At(i);
        if (e.IsErased())
            continue;
        if (e.kind == EntityKind::SYMBOL) {
            if (!symbolRecords_.contains(e.i0)) {
                symbolRecords_[e.i0] = record(rt::StrCat("SYMBOL", e.i0));
            }
        } else if (e.kind == EntityKind::DIMENSION || !IsSingle(e.kind)) {
            std::string name = e.kind == EntityKind::DIMENSION ? rt::StrCat("*D", ++dims)
                                                               : rt::StrCat("*U", ++others);
            const unsigned long h = record(name);
            entityBlocks_.push_back({h, std::move(name)});
        }
    }
    w_.tableEnd();
}

void CDxfWriter::BlockBegin(const std::string& name, int flags, unsigned long record, double bx,
                            double by) {
    w_.dxfString(0, "BLOCK");
    w_.handle();
    w_.dxfHex(330, static_cast<int>(record));
    w_.dxfString(100, "AcDbEntity");
    w_.dxfString(8, "0");
    w_.dxfString(100, "AcDbBlockBegin");
    w_.dxfString(2, name);
    w_.dxfInt(70, flags);
    w_.coord(10, bx, by);
    w_.dxfString(3, name);
    w_.dxfString(1, "");
}

void CDxfWriter::BlockEnd(unsigned long record) {
    w_.dxfString(0, "ENDBLK");
    w_.handle();
    w_.dxfHex(330, static_cast<int>(record));
    w_.dxfString(100, "AcDbEntity");
    w_.dxfString(8, "0");
    w_.dxfString(100, "AcDbBlockEnd");
}

void CDxfWriter::StandardBlocks() {
    dxf_.writeBlock(w_, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf_.writeEndBlock(w_, "*Model_Space");
    dxf_.writeBlock(w_, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf_.writeEndBlock(w_, "*Paper_Space");
    dxf_.writeBlock(w_, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf_.writeEndBlock(w_, "*Paper_Space0");
}

// Each symbol's drawing in its own coordinates (a cross when the host has none for the id).
void CDxfWriter::SymbolBlocks() {
    for (const auto& [id, record] : symbolRecords_) {
        BlockBegin(rt::StrCat("SYMBOL", id), 0, record);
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
        BlockEnd(record);
    }
}

DL_Attributes CDxfWriter::ByBlock() {
    DL_Attributes a("0", 0, -2, "BYBLOCK", 1.0);
    return a;
}

DL_Attributes CDxfWriter::AttrOf(const cadhost::Entity& e) const {
    const EntityAttr& a = drawing_.Attr(e);
    const std::string lt =
        lineTypes_.contains(a.lineType) ? LineTypeName(a.lineType) : std::string("CONTINUOUS");
    return DL_Attributes(DxfText(drawing_.LayerName(a.layer)), Aci(a.colour), LineWeight(a.width),
                         lt, 1.0);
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
        const double c = std::cos(rot * DEG), s = std::sin(rot * DEG);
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
    w_.Into(blocks_);
    BlockBegin(name, 1, record);
    for (const Prim& p : prims_)
        Primitive(p, ByBlock());
    BlockEnd(record);
    w_.Into(entities_);
    if (isDim) {
        Dimension(e, name, attr);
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
    dxf_.writeText(w_,
                   DL_TextData(run.x, run.y, 0.0, run.x, run.y, 0.0, h, width, 0, hj, vj, text,
                               "Standard", run.angleDeg * DEG),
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
    world(f.tx, f.ty, tx, ty);
    world(v[0], v[1], p1x, p1y);
    world(v[2], v[3], p2x, p2y);
    w_.entity("DIMENSION");
    w_.dxfString(100, "AcDbEntity");
    w_.entityAttributes(attr);
    w_.dxfString(100, "AcDbDimension");
    w_.dxfString(2, block);
    w_.coord(10, d2x, d2y);
    w_.coord(11, tx, ty);
    // 0 rotated (horizontal, vertical) or 1 aligned; 32: the block belongs to this dimension;
    // 128: the text stands where the host put it.
    const bool aligned = f.orientation == 0;
    w_.dxfInt(70, (aligned ? 1 : 0) | 32 | 128);
    const std::string text = DxfText(drawing_.Text(e));
    w_.dxfString(1, text.empty() ? std::string(" ") : text);
    w_.dxfString(3, "Standard");
    w_.dxfString(100, "AcDbAlignedDimension");
    w_.coord(13, p1x, p1y);
    w_.coord(14, p2x, p2y);
    if (!aligned) {
        w_.dxfReal(50, (f.orientation == 2 ? 90.0 : 0.0) + u.RotationDeg());
        w_.dxfString(100, "AcDbRotatedDimension");
    }
}

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string& error) {
    const std::string tmp = path + ".tmp~";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            error = rt::StrCat("cannot write ", path);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        error = rt::StrCat("cannot write ", path, ": ", ec.message());
        return false;
    }
    return true;
}

} // namespace

bool WriteDxf(const RenderStyle& style, const CDrawing& drawing, const std::string& path,
              std::string& error) {
    CDxfWriter writer(style, drawing);
    return WriteFileAtomically(path, writer.Write(), error);
}

} // namespace cadhost
