// The DXF document around the entities: the buffered writer, HEADER, the symbol tables (line
// types, named layers, text styles by kind, the dimension style), block records and OBJECTS,
// every record with its own handle and its owner's.
#include "dxfwriter.h"

#include "cadhost/gbktext.h"

#include "rt/strcat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cadhost {

// ---- The writer

void CBufferedWriter::Code(int gc) const {
    // Pads the group code to three characters, so 5 becomes "  5", 62 becomes " 62" and 370 stays
    // as it is. CDxfWriter::Write() searches the header for "$HANDSEED" followed by "  5", so a
    // change to this padding must be made there too.
    if (gc < 10) {
        out_->append("  ");
    } else if (gc < 100) {
        out_->push_back(' ');
    }
    rt::StrAppend(*out_, gc, "\n");
}

// Both dxfString overloads end here, which lets the writer follow the stream: group 0 tells which
// entity is being written, and the class marker AcDbEntity is the moment to slip in the owner.
// BLOCK and ENDBLK are left out because BlockEntity() writes their owner itself. An owner_ of 0
// turns the insertion off.
void CBufferedWriter::Value(int gc, std::string_view value) const {
    // A new entity type ends the current polyline unless it is VERTEX or SEQEND, which still
    // belong to it.
    if (gc == 0) {
        type_ = value;
        if (value != "VERTEX" && value != "SEQEND")
            polyline_ = 0;
    } else if (gc == 100 && value == "AcDbEntity" && owner_ != 0 && type_ != "BLOCK" &&
               type_ != "ENDBLK") {
        // dxflib writes no owner: it goes between the handle and the entity's class.
        const bool inPolyline = (type_ == "VERTEX" || type_ == "SEQEND") && polyline_ != 0;
        // Vertices and the closing SEQEND are owned by their polyline, the rest by owner_. With
        // owner 1F and a polyline of handle 40, the POLYLINE gets 330/1F and its vertices get
        // 330/40. The polyline's own handle must already have gone out as group 5, since
        // lastHandle_ is read just below.
        Handle(330, inPolyline ? polyline_ : owner_);
        if (type_ == "POLYLINE")
            polyline_ = lastHandle_;
    }
    Code(gc);
    out_->append(value);
    out_->push_back('\n');
}

// std::to_chars gives the shortest text that reads back as the same double and takes no notice of
// the locale, so the decimal sign cannot turn into a comma. That text is at most 24 characters
// long and fits the buffer.
void CBufferedWriter::dxfReal(int gc, double value) const {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    Code(gc);
    // 2 is written as "2.0", while "0.5" and "1e+20" stay as they are. The letters n and i in the
    // test below keep "nan" and "inf" from getting a suffix.
    out_->append(s);
    // A real always shows a decimal point.
    if (s.find_first_of(".eEni") == std::string_view::npos)
        out_->append(".0");
    out_->push_back('\n');
}

void CBufferedWriter::dxfInt(int gc, int value) const {
    Code(gc);
    rt::StrAppend(*out_, value, "\n");
}

// Goes through unsigned so that a negative int keeps its 32-bit pattern instead of being
// sign-extended to a longer handle. A value that arrives here under group 5 is remembered by
// Handle() as well.
void CBufferedWriter::dxfHex(int gc, int value) const {
    Handle(gc, static_cast<unsigned>(value));
}

// Handles are upper-case hexadecimal without a prefix: 255 is written as "FF". A 64-bit value
// needs 16 digits, so the buffer has room to spare.
void CBufferedWriter::Handle(int gc, unsigned long h) const {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, h, 16);
    Code(gc);
    for (char* p = buf; p < r.ptr; ++p)
        out_->push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
    out_->push_back('\n');
    // Group 5 is an object's own handle. References such as 330, 340 and 350 must not replace
    // lastHandle_, or vertices would be given the wrong polyline as owner.
    if (gc == 5)
        lastHandle_ = h;
}

// A null pointer is written as an empty value, because building a string_view from null is
// undefined. The group's two lines still appear, which keeps code and value lines in step.
void CBufferedWriter::dxfString(int gc, const char* value) const {
    Value(gc, value == nullptr ? std::string_view() : std::string_view(value));
}

void CBufferedWriter::dxfString(int gc, const std::string& value) const {
    Value(gc, value);
}

// ---- Texts and pens

std::string DxfText(std::string_view gbk) {
    std::string out;
    // The result can be longer than the input, as a grade sign grows to five characters; the extra
    // 8 bytes spare a reallocation for a text with few of them.
    out.reserve(gbk.size() + 8);
    for (std::size_t i = 0; i < gbk.size();) {
        const GbkUnit u = NextGbkUnit(gbk, i);
        switch (u.kind) {
        case GbkUnitKind::PAIR:
            // Both bytes are copied together. The second byte of a GBK pair can lie in the ASCII
            // range, so looking at it alone could mistake half a character for a sign of its own.
            out.append(gbk.substr(i, 2));
            break;
        case GbkUnitKind::GRADE:
            // A bar grade sign becomes a %% code counted from 129: grade 1 gives "%%130" and grade
            // 2 gives "%%131".
            rt::StrAppend(out, "%%", 129 + u.grade);
            break;
        case GbkUnitKind::INVALID:
            out.push_back('?');
            break;
        case GbkUnitKind::ASCII: {
            const char c = gbk[i];
            // A control character such as a line feed would end the value early and make the
            // reader take the rest of the text for a group code, so it becomes a blank.
            out.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
            break;
        }
        }
        i += u.size;
    }
    return out;
}

// Gives the layers their DXF names in two passes. Names without trailing blanks are claimed first;
// the others, and those that clash, are altered in the second pass. Layers() and
// CDxfWriter::AttrOf() both use this map, so an entity's layer name matches its record.
std::map<int, std::string> DxfLayerNames(const CDrawing& drawing) {
    // The folded copy serves as the comparison key alone; the name written keeps its case. "Wall"
    // and "WALL" therefore count as the same name.
    const auto folded = [](std::string name) {
        for (char& c : name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return name;
    };
    std::map<int, std::string> names;
    // "0" is taken from the start because Layers() writes that record itself. A drawing layer
    // named "0" maps to it directly, without a suffix.
    std::set<std::string> taken{"0"};
    // The names as they are first, so that a layer named without a blank keeps its name.
    std::vector<std::pair<int, std::string>> pending;
    for (const auto& entry : drawing.Layers()) {
        const int number = entry.first;
        std::string name = DxfText(drawing.LayerName(number));
        if (name == "0") {
            names[number] = name;
            continue;
        }
        std::size_t end = name.find_last_not_of(' ');
        end = end == std::string::npos ? 0 : end + 1;
        // The order of the two tests matters: a name with trailing blanks must not reach insert(),
        // or it would reserve a key it is not going to use.
        if (end == name.size() && taken.insert(folded(name)).second)
            names[number] = name;
        else
            pending.emplace_back(number, name);
    }
    for (auto& [number, name] : pending) {
        std::size_t end = name.find_last_not_of(' ');
        end = end == std::string::npos ? 0 : end + 1;
        // Trailing blanks turn into underscores one for one, so "WALL  " becomes "WALL__" and a
        // name of blanks alone becomes all underscores.
        std::replace(name.begin() + static_cast<std::ptrdiff_t>(end), name.end(), ' ', '_');
        std::string unique = name;
        // The insert in the condition both tests and reserves the name. If "WALL" is taken, "Wall"
        // tries "Wall$2", then "Wall$3", until one is free.
        for (int k = 2; !taken.insert(folded(unique)).second; ++k)
            unique = rt::StrCat(name, "$", k);
        names[number] = unique;
    }
    return names;
}

// A single grade sign decides for BAR at once, whatever else the text holds. Otherwise one GBK
// pair is enough for CHINESE, and a text entity flagged as Chinese stays CHINESE even when its
// bytes are plain ASCII. The result indexes doc.textStyles, so that list must stay in TextKind
// order.
TextKind TextKindOf(std::string_view gbk, bool chineseEntity) {
    bool pair = false;
    for (std::size_t i = 0; i < gbk.size();) {
        const GbkUnit u = NextGbkUnit(gbk, i);
        if (u.kind == GbkUnitKind::GRADE)
            return TextKind::BAR;
        pair = pair || u.kind == GbkUnitKind::PAIR;
        i += u.size;
    }
    return pair || chineseEntity ? TextKind::CHINESE : TextKind::WESTERN;
}

// Rounds a pen to the nearest weight in the list, which is in hundredths of a millimetre. A pen of
// 0.32 mm gives 32, which is 2 from 30 and 3 from 35, so the result is 30. Anything above 2.11 mm
// ends at 211.
int DxfLineWeight(int width) {
    static constexpr int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                       53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    const double want = PenWidthMm(width) * 100.0;
    int best = kWeights[0];
    for (int w : kWeights) {
        // The strict comparison leaves a tie with the thinner weight, as the list ascends.
        if (std::fabs(w - want) < std::fabs(best - want))
            best = w;
    }
    return best;
}

// ---- Header

void AllocateDxfHandles(CBufferedWriter& w, DxfHandles& h) {
    // These handles are referred to before their objects are written; the model space block
    // record, for example, names a layout that comes in the OBJECTS section. They must therefore
    // be allocated before the first table goes out.
    h.modelRecord = w.Allocate();
    h.paperRecord = w.Allocate();
    h.modelLayout = w.Allocate();
    h.paperLayout = w.Allocate();
    h.rootDictionary = w.Allocate();
    h.groupDictionary = w.Allocate();
    h.layoutDictionary = w.Allocate();
    h.blockRecordTable = w.Allocate();
    for (unsigned long& s : h.textStyles)
        s = w.Allocate();
}

namespace {

// CDxfWriter writes the same name as a literal in group 3 of its DIMENSION entities. Change both
// together, or the dimensions refer to a style that has no record.
constexpr const char* kDimStyle = "Standard";

void Variable(CBufferedWriter& w, const char* name) {
    w.dxfString(9, name);
}

// A table's start; answers its handle.
unsigned long TableBegin(CBufferedWriter& w, const char* name, int count,
                         unsigned long handle = 0) {
    w.dxfString(0, "TABLE");
    w.dxfString(2, name);
    // Zero asks for a fresh handle. The block record table passes one allocated beforehand,
    // because WriteDxfBlockRecord() takes the owner of later records from doc.handles.
    const unsigned long h = handle != 0 ? handle : w.Allocate();
    w.Handle(5, h);
    w.Handle(330, 0);
    w.dxfString(100, "AcDbSymbolTable");
    w.dxfInt(70, count);
    return h;
}

void TableEnd(CBufferedWriter& w) {
    w.dxfString(0, "ENDTAB");
}

// A table record's start: type, handle, owner, classes and name.
void Record(CBufferedWriter& w, const char* type, unsigned long table, const char* cls,
            const std::string& name, unsigned long handle = 0, int handleCode = 5) {
    w.dxfString(0, type);
    // A handle allocated here is not returned, so a caller that must refer to the record later
    // passes its own. The group code is a parameter because a DIMSTYLE record carries its handle
    // in group 105 instead of 5.
    w.Handle(handleCode, handle != 0 ? handle : w.Allocate());
    w.Handle(330, table);
    w.dxfString(100, "AcDbSymbolTableRecord");
    w.dxfString(100, cls);
    w.dxfString(2, name);
    // Ends the part common to the record types; the caller adds the groups of its own class
    // straight after this.
    w.dxfInt(70, 0);
}

void ViewPorts(CBufferedWriter& w, const DxfDocument& doc) {
    const unsigned long t = TableBegin(w, "VPORT", 1);
    Record(w, "VPORT", t, "AcDbViewportTableRecord", "*Active");
    const Extents& e = doc.extents;
    const double cx = e.empty ? 0.0 : 0.5 * (e.x1 + e.x2);
    const double cy = e.empty ? 0.0 : 0.5 * (e.y1 + e.y2);
    // The view is a tenth higher than the drawing and at least 1 high, which also keeps the
    // division below from meeting zero for a flat drawing. Extents of 2000 by 1000 give a height
    // of 1100 and an aspect of about 1.82; very narrow or wide drawings are held between 0.2 and
    // 5.
    const double height = e.empty ? 100.0 : std::max(1.0, 1.1 * (e.y2 - e.y1));
    const double aspect = e.empty ? 1.0 : std::clamp((e.x2 - e.x1) / height, 0.2, 5.0);
    w.coord(10, 0.0, 0.0);
    w.coord(11, 1.0, 1.0);
    w.dxfReal(12, cx);
    w.dxfReal(22, cy);
    w.coord(13, 0.0, 0.0);
    w.coord(14, 10.0, 10.0);
    w.coord(15, 10.0, 10.0);
    w.coord(16, 0.0, 0.0, 1.0);
    w.coord(17, 0.0, 0.0, 0.0);
    w.dxfReal(40, height);
    w.dxfReal(41, aspect);
    w.dxfReal(42, 50.0);
    w.dxfInt(71, 0);
    w.dxfInt(72, 1000);
    w.dxfInt(73, 1);
    w.dxfInt(74, 3);
    w.dxfInt(75, 0);
    w.dxfInt(76, 0);
    w.dxfInt(77, 0);
    w.dxfInt(78, 0);
    TableEnd(w);
}

// Line types in paper millimetres; $LTSCALE gives the drawing's scale.
void LineTypes(CBufferedWriter& w, const DxfDocument& doc) {
    // The 3 counts the fixed records ByBlock, ByLayer and Continuous, which have no pattern
    // elements. CDxfWriter::Write() has already left number 1 and types with an empty pattern out
    // of doc.lineTypes.
    const unsigned long t = TableBegin(w, "LTYPE", static_cast<int>(3 + doc.lineTypes.size()));
    auto plain = [&](const char* name, const char* description) {
        Record(w, "LTYPE", t, "AcDbLinetypeTableRecord", name);
        w.dxfString(3, description);
        w.dxfInt(72, 65);
        w.dxfInt(73, 0);
        w.dxfReal(40, 0.0);
    };
    plain("ByBlock", "");
    plain("ByLayer", "");
    plain("Continuous", "Solid line");
    for (const int lt : doc.lineTypes) {
        const std::span<const float> p = doc.style->lineType(lt);
        // Patterns come in two forms. One with signs is written as it stands; one with positive
        // values throughout alternates dash and gap, so its odd elements are negated. {6, 2, 1, 2}
        // becomes 6, -2, 1, -2. A zero element makes the pattern count as signed.
        const bool allPositive = std::all_of(p.begin(), p.end(), [](float v) { return v > 0.0F; });
        double total = 0.0;
        // Absolute values give the same pattern length for both forms: 11 for the example {6, 2,
        // 1, 2}.
        for (const float v : p)
            total += std::fabs(v);
        Record(w, "LTYPE", t, "AcDbLinetypeTableRecord", LineTypeDxfName(lt));
        w.dxfString(3, LineTypeDescription(lt));
        w.dxfInt(72, 65);
        w.dxfInt(73, static_cast<int>(p.size()));
        w.dxfReal(40, total);
        for (std::size_t i = 0; i < p.size(); ++i) {
            w.dxfReal(49, allPositive && i % 2 == 1 ? -p[i] : p[i]);
            w.dxfInt(74, 0);
        }
    }
    TableEnd(w);
}

// A layer may refer only to a line type that has a record in the LTYPE table, so one that was not
// collected falls back to Continuous. CDxfWriter::AttrOf() follows the same rule for entities.
std::string LineTypeRef(const DxfDocument& doc, int lineType) {
    return std::find(doc.lineTypes.begin(), doc.lineTypes.end(), lineType) != doc.lineTypes.end()
               ? LineTypeDxfName(lineType)
               : std::string("Continuous");
}

void Layers(CBufferedWriter& w, const DxfDocument& doc) {
    const auto& layers = doc.drawing->Layers();
    const unsigned long t = TableBegin(w, "LAYER", static_cast<int>(layers.size() + 1));
    Record(w, "LAYER", t, "AcDbLayerTableRecord", "0");
    w.dxfInt(62, 7);
    w.dxfString(6, "Continuous");
    w.dxfInt(370, -3);
    for (const auto& [number, info] : layers) {
        // at() would throw for an unknown number; DxfLayerNames() fills the map from the same
        // Layers(), so each number has its entry.
        const std::string& name = doc.layerNames.at(number);
        if (name == "0")
            continue;
        const int colour = info.colour <= 0 || info.colour > 255 ? 7 : info.colour;
        Record(w, "LAYER", t, "AcDbLayerTableRecord", name);
        // A negative colour marks the layer as switched off. The line above has brought the colour
        // into 1 to 255, so the sign cannot get lost on a zero.
        w.dxfInt(62, info.visible ? colour : -colour);
        w.dxfString(6, LineTypeRef(doc, info.lineType));
        w.dxfInt(370, DxfLineWeight(info.width));
    }
    TableEnd(w);
}

void Styles(CBufferedWriter& w, const DxfDocument& doc) {
    const unsigned long t = TableBegin(w, "STYLE", static_cast<int>(1 + doc.textStyles.size()));
    auto style = [&](const std::string& name, unsigned long h, double widthFactor,
                     const std::string& font, const std::string& bigFont, double height) {
        Record(w, "STYLE", t, "AcDbTextStyleTableRecord", name, h);
        // Callers pass a height of 0, which leaves the style without a fixed height, so the height
        // in each TEXT entity applies.
        w.dxfReal(40, height);
        w.dxfReal(41, widthFactor);
        w.dxfReal(50, 0.0);
        w.dxfInt(71, 0);
        w.dxfReal(42, 2.5);
        w.dxfString(3, font);
        w.dxfString(4, bigFont);
    };
    style("Standard", 0, 1.0, "txt.shx", "gbcbig.shx", 0.0);
    for (std::size_t k = 0; k < doc.textStyles.size(); ++k) {
        const TextStyle& s = doc.textStyles[k];
        // The handle comes from the list allocated in advance, at the same index as the style,
        // because DimStyles() refers to the dimension text style by handle.
        style(s.name, doc.handles.textStyles[k], s.widthFactor, s.font, s.bigFont, 0.0);
    }
    TableEnd(w);
}

// ---- The dimension style
//
// The variables of the one dimension style, as the host draws its dimension entities (see
// dimension.cpp), in paper millimetres times DIMSCALE: oblique ticks instead of arrows, the
// text of the dimension text style above the line and along it, whole millimetres. The header
// and the DIMSTYLE record write the same list, so a reader that redraws a dimension from either
// draws what the geometry block holds.

struct DimVariable {
    const char* name; // the header variable without "$"
    int styleCode;    // its group code in the DIMSTYLE record
    bool isInteger;
    // Integer variables are held as double too, so that one table serves both sorts; isInteger
    // decides the cast when they are written.
    double value;
};

std::vector<DimVariable> DimVariables(const DxfDocument& doc) {
    // The text styles must be in the document before this is called, which holds for both the
    // header and the tables. With a text height of 2.5, DIMGAP comes to 0.625; a tick of 1.25
    // gives a DIMTSZ of about 0.884.
    const TextStyle& text = doc.textStyles[static_cast<int>(TextKind::DIMENSION)];
    const double textHeight = text.heightMm > 0.0 ? text.heightMm : 2.5;
    const double tick = DimensionSizeMm("尺寸起止符号", 1.25);
    const double extension = DimensionSizeMm("尺寸外伸线", 2.0);
    const double spacing = DimensionSizeMm("尺寸线间距离", 8.0);
    return {
        {"DIMSCALE", 40, false, doc.style->scale},
        {"DIMASZ", 41, false, tick},
        // The gap to the measured point is each dimension's own; the overshoot stands in.
        {"DIMEXO", 42, false, extension},
        {"DIMDLI", 43, false, spacing},
        {"DIMEXE", 44, false, extension},
        {"DIMTXT", 140, false, textHeight},
        // The host's tick reaches 0.7071 of the tick size along and across the line from the
        // end point (a stroke as long as twice the size); an oblique stroke of size t reaches t.
        {"DIMTSZ", 142, false, tick * 0.7071},
        // The text stands a quarter of its height above the line.
        {"DIMGAP", 147, false, 0.25 * textHeight},
        {"DIMTIH", 73, true, 0.0},
        {"DIMTOH", 74, true, 0.0},
        {"DIMTAD", 77, true, 1.0},
        {"DIMZIN", 78, true, 8.0},
        // The dimension line is drawn between the extension lines even when the text is outside.
        {"DIMTOFL", 172, true, 1.0},
        {"DIMDEC", 271, true, 0.0},
        {"DIMLUNIT", 277, true, 2.0},
        {"DIMDSEP", 278, true, 46.0},
    };
}

// Written out instead of through TableBegin(), because this table has a second class marker and a
// group 71 after its count.
void DimStyles(CBufferedWriter& w, const DxfDocument& doc) {
    w.dxfString(0, "TABLE");
    w.dxfString(2, "DIMSTYLE");
    const unsigned long t = w.Allocate();
    w.Handle(5, t);
    w.Handle(330, 0);
    w.dxfString(100, "AcDbSymbolTable");
    w.dxfInt(70, 1);
    w.dxfString(100, "AcDbDimStyleTable");
    w.dxfInt(71, 0);
    Record(w, "DIMSTYLE", t, "AcDbDimStyleTableRecord", kDimStyle, 0, 105);
    for (const DimVariable& v : DimVariables(doc)) {
        if (v.isInteger) {
            w.dxfInt(v.styleCode, static_cast<int>(v.value));
        } else {
            w.dxfReal(v.styleCode, v.value);
        }
    }
    // Kept out of DimVariables() because the two places name the style differently: by handle
    // here, by its name in the header's $DIMTXSTY.
    w.Handle(340, doc.handles.textStyles[static_cast<int>(TextKind::DIMENSION)]); // DIMTXSTY
    TableEnd(w);
}

} // namespace

void WriteDxfHeader(CBufferedWriter& w, const DxfDocument& doc) {
    w.dxfString(0, "SECTION");
    w.dxfString(2, "HEADER");
    Variable(w, "$ACADVER");
    w.dxfString(1, "AC1015");
    Variable(w, "$HANDSEED");
    // The placeholder must directly follow its variable name, since CDxfWriter::Write() finds it
    // by that text and replaces everything up to the line's end. The length may change, as the
    // sections are joined afterwards.
    w.Handle(5, 0xFFFFFF); // patched at the end
    // Texts are GBK, so the file says so.
    Variable(w, "$DWGCODEPAGE");
    w.dxfString(3, "ANSI_936");
    Variable(w, "$INSBASE");
    w.coord(10, 0.0, 0.0);
    const Extents& e = doc.extents;
    Variable(w, "$EXTMIN");
    // An empty drawing gets zeros, so the coordinates of empty extents do not reach the file.
    w.coord(10, e.empty ? 0.0 : e.x1, e.empty ? 0.0 : e.y1);
    Variable(w, "$EXTMAX");
    w.coord(10, e.empty ? 0.0 : e.x2, e.empty ? 0.0 : e.y2);
    Variable(w, "$LTSCALE");
    w.dxfReal(40, doc.style->scale);
    Variable(w, "$DIMSTYLE");
    w.dxfString(2, kDimStyle);
    for (const DimVariable& v : DimVariables(doc)) {
        // The temporary string lives until the call returns, and Variable() has written the name
        // by then.
        Variable(w, rt::StrCat("$", v.name).c_str());
        // In the header the groups are 70 for integers and 40 for reals whatever the variable;
        // styleCode applies to the DIMSTYLE record alone.
        if (v.isInteger) {
            w.dxfInt(70, static_cast<int>(v.value));
        } else {
            w.dxfReal(40, v.value);
        }
    }
    Variable(w, "$DIMTXSTY");
    w.dxfString(7, doc.textStyles[static_cast<int>(TextKind::DIMENSION)].name);
    Variable(w, "$TEXTSTYLE");
    w.dxfString(7, doc.textStyles[static_cast<int>(TextKind::CHINESE)].name);
    Variable(w, "$CLAYER");
    w.dxfString(8, "0");
    Variable(w, "$MEASUREMENT");
    w.dxfInt(70, 1);
    Variable(w, "$INSUNITS");
    w.dxfInt(70, 4);
    Variable(w, "$LUNITS");
    w.dxfInt(70, 2);
    Variable(w, "$LUPREC");
    w.dxfInt(70, 0);
    w.dxfString(0, "ENDSEC");
}

// Leaves the BLOCK_RECORD table open on purpose. The caller adds its records with
// WriteDxfBlockRecord(), as many as blockRecords says, and then closes table and section with
// EndDxfTables().
void WriteDxfTables(CBufferedWriter& w, const DxfDocument& doc, int blockRecords) {
    w.dxfString(0, "SECTION");
    w.dxfString(2, "TABLES");
    ViewPorts(w, doc);
    LineTypes(w, doc);
    Layers(w, doc);
    Styles(w, doc);
    TableBegin(w, "VIEW", 0);
    TableEnd(w);
    TableBegin(w, "UCS", 0);
    TableEnd(w);
    const unsigned long apps = TableBegin(w, "APPID", 1);
    Record(w, "APPID", apps, "AcDbRegAppTableRecord", "ACAD");
    TableEnd(w);
    DimStyles(w, doc);
    // The 2 stands for the model and paper space records written here: 3 symbols and 4 drawn
    // blocks make a count of 9.
    TableBegin(w, "BLOCK_RECORD", blockRecords + 2, doc.handles.blockRecordTable);
    const DxfHandles& h = doc.handles;
    Record(w, "BLOCK_RECORD", h.blockRecordTable, "AcDbBlockTableRecord", "*Model_Space",
           h.modelRecord);
    w.Handle(340, h.modelLayout);
    Record(w, "BLOCK_RECORD", h.blockRecordTable, "AcDbBlockTableRecord", "*Paper_Space",
           h.paperRecord);
    w.Handle(340, h.paperLayout);
}

unsigned long WriteDxfBlockRecord(CBufferedWriter& w, const DxfDocument& doc,
                                  const std::string& name, unsigned long /*layout*/) {
    // The returned handle ties the block together: the caller passes it to WriteDxfBlockBegin()
    // and WriteDxfBlockEnd() and sets it as owner of the entities between them.
    const unsigned long h = w.Allocate();
    Record(w, "BLOCK_RECORD", doc.handles.blockRecordTable, "AcDbBlockTableRecord", name, h);
    return h;
}

void EndDxfTables(CBufferedWriter& w) {
    TableEnd(w);
    w.dxfString(0, "ENDSEC");
}

namespace {

// The start of BLOCK and ENDBLK: type, handle, owner, space and layer.
void BlockEntity(CBufferedWriter& w, const char* type, unsigned long record, bool paperSpace) {
    w.dxfString(0, type);
    // BLOCK and ENDBLK each get a handle of their own; the block record's handle appears as their
    // owner.
    w.Handle(5, w.Allocate());
    w.Handle(330, record);
    w.dxfString(100, "AcDbEntity");
    if (paperSpace)
        w.dxfInt(67, 1);
    w.dxfString(8, "0");
}

} // namespace

// The caller writes the block's entities after this and closes with WriteDxfBlockEnd(), giving the
// same record and space. Flag 1 marks the anonymous "*D" and "*U" blocks; symbols and the two
// spaces use 0.
void WriteDxfBlockBegin(CBufferedWriter& w, const std::string& name, int flags,
                        unsigned long record, bool paperSpace) {
    BlockEntity(w, "BLOCK", record, paperSpace);
    w.dxfString(100, "AcDbBlockBegin");
    w.dxfString(2, name);
    w.dxfInt(70, flags);
    // With its base at the origin, a block inserted at 0, 0 with scale 1 shows its geometry at the
    // coordinates written. The placement of symbols in CDxfWriter::Entity() counts on this base as
    // well.
    w.coord(10, 0.0, 0.0);
    w.dxfString(3, name);
    w.dxfString(1, "");
}

void WriteDxfBlockEnd(CBufferedWriter& w, unsigned long record, bool paperSpace) {
    BlockEntity(w, "ENDBLK", record, paperSpace);
    w.dxfString(100, "AcDbBlockEnd");
}

namespace {

// Group codes mean something different under AcDbPlotSettings and AcDbLayout: 1 and 70 occur in
// both. The groups must therefore stay below the class marker they belong to.
void Layout(CBufferedWriter& w, const DxfHandles& h, bool model) {
    w.dxfString(0, "LAYOUT");
    w.Handle(5, model ? h.modelLayout : h.paperLayout);
    w.Handle(330, h.layoutDictionary);
    w.dxfString(100, "AcDbPlotSettings");
    w.dxfString(1, "");
    w.dxfString(2, "none_device");
    w.dxfString(4, "");
    w.dxfString(6, "");
    for (int gc = 40; gc <= 49; ++gc)
        w.dxfReal(gc, 0.0);
    w.dxfReal(140, 0.0);
    w.dxfReal(141, 0.0);
    w.dxfReal(142, 1.0);
    w.dxfReal(143, 1.0);
    w.dxfInt(70, model ? 1712 : 688);
    w.dxfInt(72, 0);
    w.dxfInt(73, 0);
    w.dxfInt(74, model ? 0 : 5);
    w.dxfString(7, "");
    w.dxfInt(75, model ? 0 : 16);
    w.dxfReal(147, 1.0);
    w.dxfReal(148, 0.0);
    w.dxfReal(149, 0.0);
    w.dxfString(100, "AcDbLayout");
    w.dxfString(1, model ? "Model" : "Layout1");
    w.dxfInt(70, 1);
    w.dxfInt(71, model ? 0 : 1);
    w.dxfReal(10, 0.0);
    w.dxfReal(20, 0.0);
    w.dxfReal(11, 420.0);
    w.dxfReal(21, 297.0);
    w.coord(12, 0.0, 0.0);
    w.coord(14, 0.0, 0.0);
    w.coord(15, 0.0, 0.0);
    w.dxfReal(146, 0.0);
    w.coord(13, 0.0, 0.0);
    w.coord(16, 1.0, 0.0);
    w.coord(17, 0.0, 1.0);
    w.dxfInt(76, 0);
    // This second 330 is no owner but the link back to the block record, whose group 340 names
    // this layout. The two must agree for model and paper space alike.
    w.Handle(330, model ? h.modelRecord : h.paperRecord);
}

} // namespace

// Uses handles from AllocateDxfHandles() alone, as the dictionaries and layouts refer to each
// other in both directions. The root dictionary comes first, the place where a DXF reader expects
// it.
void WriteDxfObjects(CBufferedWriter& w, const DxfDocument& doc) {
    const DxfHandles& h = doc.handles;
    w.dxfString(0, "SECTION");
    w.dxfString(2, "OBJECTS");
    w.dxfString(0, "DICTIONARY");
    w.Handle(5, h.rootDictionary);
    w.Handle(330, 0);
    w.dxfString(100, "AcDbDictionary");
    w.dxfInt(281, 1);
    // A dictionary entry is a pair: the name in group 3, then the handle of its object in group
    // 350. The group dictionary below has no entries but must exist, as it is named here.
    w.dxfString(3, "ACAD_GROUP");
    w.Handle(350, h.groupDictionary);
    w.dxfString(3, "ACAD_LAYOUT");
    w.Handle(350, h.layoutDictionary);
    w.dxfString(0, "DICTIONARY");
    w.Handle(5, h.groupDictionary);
    w.Handle(330, h.rootDictionary);
    w.dxfString(100, "AcDbDictionary");
    w.dxfInt(281, 1);
    w.dxfString(0, "DICTIONARY");
    w.Handle(5, h.layoutDictionary);
    w.Handle(330, h.rootDictionary);
    w.dxfString(100, "AcDbDictionary");
    w.dxfInt(281, 1);
    // The entry names must match the names Layout() writes in group 1 of AcDbLayout.
    w.dxfString(3, "Layout1");
    w.Handle(350, h.paperLayout);
    w.dxfString(3, "Model");
    w.Handle(350, h.modelLayout);
    Layout(w, h, true);
    Layout(w, h, false);
    w.dxfString(0, "ENDSEC");
}

} // namespace cadhost
