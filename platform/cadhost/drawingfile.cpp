// The host's drawing files: writing a drawing as text, one entity a line, and reading it back
// whole or not at all. The format is described in drawingfile.h.
#include "cadhost/drawingfile.h"

#include "cadhost/export.h"
#include "cadhost/headless.h"
#include "filecause.h"

#include "rt/atomicfile.h"
#include "rt/filereport.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <set>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace cadhost {

namespace {

// ---- Writing

void PutReal(std::string& out, float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.push_back(' ');
    out.append(buf, r.ptr);
}

void PutInt(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.push_back(' ');
    out.append(buf, r.ptr);
}

void PutQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.append(" \"");
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\' || b == '"') {
            out.push_back('\\');
            out.push_back(c);
        } else if (b < 0x20 || b == 0x7F) {
            out.append("\\x");
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

// The body of a drawing or a symbol: coordinate systems, entities, layers. Answers the number
// of entities written.
std::size_t PutBody(std::string& out, const CDrawing& d) {
    const auto& ucs = d.UcsTable();
    for (std::size_t i = 1; i < ucs.size(); ++i) {
        out.append("ucs");
        PutInt(out, static_cast<long long>(i));
        for (const float v : ucs[i].v)
            PutReal(out, v);
        out.push_back('\n');
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const Entity& e = d.At(i);
        if (e.IsErased())
            continue;
        const EntityAttr& a = d.Attr(e);
        out.append("e");
        PutInt(out, static_cast<int>(e.kind));
        PutInt(out, a.layer);
        PutInt(out, a.lineType);
        PutInt(out, a.width);
        PutInt(out, a.colour);
        PutInt(out, a.tag);
        PutInt(out, a.hostLayer);
        PutInt(out, a.ucs);
        PutInt(out, (a.recorded != 0 ? 1 : 0) | (a.xorDrawn != 0 ? 2 : 0));
        PutInt(out, e.i0);
        PutInt(out, e.i1);
        const auto values = d.Values(e);
        PutInt(out, static_cast<long long>(values.size()));
        for (const float v : values)
            PutReal(out, v);
        PutQuoted(out, d.Text(e));
        out.push_back('\n');
        ++count;
    }
    for (const auto& [number, layer] : d.Layers()) {
        out.append("layer");
        PutInt(out, number);
        PutInt(out, layer.colour);
        PutInt(out, layer.lineType);
        PutInt(out, layer.visible ? 1 : 0);
        PutInt(out, layer.state);
        PutQuoted(out, layer.name);
        PutInt(out, layer.width);
        out.push_back('\n');
    }
    return count;
}

// The ids of the symbols a drawing inserts, nested ones included, in the order they must be
// defined (every symbol before the symbols that insert it).
void CollectSymbols(const CDrawing& d, const SymbolLookup& symbols, std::set<int>& seen,
                    std::vector<int>& order, int depth) {
    if (!symbols || depth > 8)
        return;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const Entity& e = d.At(i);
        if (e.IsErased() || e.kind != EntityKind::SYMBOL || seen.count(e.i0) != 0)
            continue;
        const CDrawing* s = symbols(e.i0);
        if (s == nullptr)
            continue;
        seen.insert(e.i0);
        CollectSymbols(*s, symbols, seen, order, depth + 1);
        order.push_back(e.i0);
    }
}

// ---- Reading

bool KnownKind(int k) {
    switch (static_cast<EntityKind>(k)) {
    case EntityKind::LINE:
    case EntityKind::POLYLINE:
    case EntityKind::POLYGON:
    case EntityKind::RECT:
    case EntityKind::ARC:
    case EntityKind::CIRCLE:
    case EntityKind::CHINESE_TEXT:
    case EntityKind::TEXT:
    case EntityKind::FILLED_CIRCLE:
    case EntityKind::HATCH_RECT:
    case EntityKind::OUTLINE:
    case EntityKind::FRAMED_TEXT:
    case EntityKind::DIMENSION:
    case EntityKind::ARC_DIMENSION:
    case EntityKind::REBAR_MARK:
    case EntityKind::SYMBOL:
    case EntityKind::AXIS_BUBBLE:
    case EntityKind::AXIS_LABEL:
    case EntityKind::CYLINDER_3D:
    case EntityKind::PRISM_3D:
    case EntityKind::FACE_3D:
    case EntityKind::BARS_3D:
    case EntityKind::SLAB_3D:
    case EntityKind::SLAB_EDGE_3D:
    case EntityKind::SLAB_HOLE_3D:
        return k >= 0 && k < 256;
    }
    return false;
}

// Reads one line's words; every read fails once the line is used up or a word is wrong, and
// the first failure is kept.
class LineReader {
public:
    explicit LineReader(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

    bool Ok() const { return what_.empty(); }
    const std::string& What() const { return what_; }
    void Fail(std::string what) {
        if (what_.empty())
            what_ = std::move(what);
    }

    std::string_view Word() {
        if (!Ok())
            return {};
        if (p_ < end_ && *p_ == ' ')
            ++p_;
        const char* start = p_;
        while (p_ < end_ && *p_ != ' ')
            ++p_;
        if (p_ == start)
            Fail("the line ends too early");
        return {start, static_cast<std::size_t>(p_ - start)};
    }
    template <typename T> T Number(const char* field) {
        T v{};
        if (Ok() && Plain(v))
            return v;
        return Parsed<T>(field);
    }
    int Int(const char* field) { return Number<int>(field); }
    // A real must be a finite number: "nan" and "inf" read as numbers but mean nothing here.
    float Real(const char* field) {
        const float v = Number<float>(field);
        if (Ok() && !std::isfinite(v))
            NotFinite(field, v);
        return v;
    }

    // The text between quotes, its escapes undone: a view into the line when it has none, else
    // into a buffer of the reader; valid until the next call.
    std::string_view Quoted(const char* field) {
        if (!Ok())
            return {};
        if (p_ < end_ && *p_ == ' ')
            ++p_;
        if (p_ >= end_ || *p_ != '"') {
            Fail(rt::StrCat("the ", field, " is not quoted"));
            return {};
        }
        ++p_;
        const char* const start = p_;
        const char* plain = start;
        while (plain < end_ && *plain != '"' && *plain != '\\')
            ++plain;
        if (plain < end_ && *plain == '"') {
            p_ = plain + 1;
            return {start, static_cast<std::size_t>(plain - start)};
        }
        std::string& text = quoted_;
        text.assign(start, plain);
        p_ = plain;
        while (p_ < end_ && *p_ != '"') {
            if (*p_ != '\\') {
                text.push_back(*p_++);
                continue;
            }
            if (end_ - p_ < 2) {
                Fail(rt::StrCat("the ", field, " has no closing quote"));
                return text;
            }
            const char c = p_[1];
            if (c == '\\' || c == '"') {
                text.push_back(c);
                p_ += 2;
            } else if (c == 'x' && end_ - p_ >= 4 && Hex(p_[2]) >= 0 && Hex(p_[3]) >= 0) {
                text.push_back(static_cast<char>(Hex(p_[2]) * 16 + Hex(p_[3])));
                p_ += 4;
            } else {
                Fail(rt::StrCat("the ", field, " holds an unknown escape"));
                return text;
            }
        }
        if (p_ >= end_) {
            Fail(rt::StrCat("the ", field, " has no closing quote"));
            return text;
        }
        ++p_;
        return text;
    }

    bool AtEnd() const { return p_ == end_; }

    void End() {
        if (Ok() && p_ != end_)
            Fail("the line goes on after its last field");
    }

private:
    // The next word when it is a plain decimal: a whole number of at most nine digits, which
    // no integer read here overflows; or a real of at most seven digits, a point among them
    // and no exponent, which with its power of ten a float holds exactly, so that one division
    // rounds it as std::from_chars does. Every other word, a wrong one too, is left to
    // std::from_chars (and its messages). These are the numbers the writer mostly writes.
    template <typename T> bool Plain(T& v) {
        constexpr bool kReal = std::is_floating_point_v<T>;
        constexpr std::size_t kMostDigits = kReal ? 7 : 9;
        const char* const end = end_;
        const char* p = p_ < end && *p_ == ' ' ? p_ + 1 : p_;
        const bool negative = p < end && *p == '-';
        p += negative ? 1 : 0;
        std::uint32_t digits = 0; // wraps only past the digits taken here
        const auto take = [&digits, &p, end] {
            const char* const first = p;
            for (unsigned d = 0; p < end && (d = static_cast<unsigned>(*p - '0')) < 10; ++p)
                digits = digits * 10 + d;
            return static_cast<std::size_t>(p - first);
        };
        std::size_t count = take();
        std::size_t decimals = 0;
        if (kReal && count > 0 && p < end && *p == '.') {
            ++p;
            decimals = take();
            if (decimals == 0)
                return false;
            count += decimals;
        }
        // Unsigned: no digits at all wraps past the most too.
        if (count - 1 >= kMostDigits || (p < end && *p != ' '))
            return false;
        if constexpr (kReal) {
            static constexpr float kTens[] = {1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F, 1e6F, 1e7F};
            const float magnitude = static_cast<float>(digits) / kTens[decimals];
            v = negative ? -magnitude : magnitude;
        } else {
            const auto magnitude = static_cast<T>(digits);
            v = negative ? -magnitude : magnitude;
        }
        p_ = p;
        return true;
    }
    [[gnu::noinline]] void NotFinite(const char* field, float v) {
        Fail(rt::StrCat(field, " \"", v, "\" is not a finite number"));
    }
    // The next word read by std::from_chars, which tells what is wrong with it. Kept out of
    // line: the plain words' path then stays short.
    template <typename T> [[gnu::noinline]] T Parsed(const char* field) {
        T v{};
        const std::string_view w = Word();
        if (!Ok())
            return v;
        const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
        if (r.ec != std::errc() || r.ptr != w.data() + w.size())
            Fail(rt::StrCat(field, " \"", w, "\" is not a number"));
        return v;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    }

    const char* p_;
    const char* end_;
    std::string what_;
    std::string quoted_; // a quoted text with escapes, undone
};

// The positions of an entity's reals that are angles in degrees.
std::span<const int> AngleFields(EntityKind kind) {
    static constexpr int kOne[] = {4};
    static constexpr int kArc[] = {3, 4};
    static constexpr int kSymbol[] = {9, 10, 11};
    static constexpr int kCylinder[] = {4, 5};
    switch (kind) {
    case EntityKind::TEXT:
    case EntityKind::CHINESE_TEXT:
    case EntityKind::REBAR_MARK:
        return kOne;
    case EntityKind::ARC:
    case EntityKind::ARC_DIMENSION:
        return kArc;
    case EntityKind::SYMBOL:
        return kSymbol;
    case EntityKind::CYLINDER_3D:
        return kCylinder;
    default:
        return {};
    }
}

// Empty when the point count at v[at] is a whole number whose points, and `after` values
// behind them, fit in the values; else what is wrong with it. `next` becomes the position after
// them.
std::string CheckPointCount(std::span<const float> v, std::size_t at, std::size_t after,
                            std::size_t& next) {
    const std::size_t rest = v.size() - at - 1;
    const std::size_t most = rest < after ? 0 : (rest - after) / 2;
    const float c = v[at];
    if (c < 0.0F || c != std::floor(c) || static_cast<double>(c) > static_cast<double>(most)) {
        return rt::StrCat("point count ", c, " (value ", at + 1,
                          ") is not a whole number from 0 to ", most,
                          ", as many as the values hold");
    }
    if (rest < after)
        return rt::StrCat("the values end before the level after the points of value ", at + 1);
    next = at + 1 + 2 * static_cast<std::size_t>(c) + after;
    return {};
}

// Empty when the entity's angles and point counts are in range, else what is wrong.
std::string CheckEntityValues(EntityKind kind, std::span<const float> v) {
    for (const int k : AngleFields(kind)) {
        const auto at = static_cast<std::size_t>(k);
        if (at < v.size() && std::fabs(v[at]) > kDrawingFileMaxAngle) {
            return rt::StrCat("angle ", v[at], " (value ", at + 1, ") is out of range (at most ",
                              kDrawingFileMaxAngle, " degrees either way)");
        }
    }
    std::size_t next = 0;
    switch (kind) {
    case EntityKind::PRISM_3D:
    case EntityKind::SLAB_3D:
        return v.empty() ? std::string() : CheckPointCount(v, 0, 0, next);
    case EntityKind::SLAB_EDGE_3D:
    case EntityKind::SLAB_HOLE_3D:
        // Two rings, each a count, its points and a level; the second may be left out.
        for (int ring = 0; ring < 2 && next < v.size(); ++ring) {
            std::string why = CheckPointCount(v, next, 1, next);
            if (!why.empty())
                return why;
        }
        return {};
    default:
        return {};
    }
}

// The bytes of a file block by block: each refill keeps the line not yet parsed and reads
// after it, so a large file is never held whole.
constexpr std::size_t kReadBlock = std::size_t{64} << 10;

class Parser {
public:
    // Parses bytes at hand.
    Parser(std::string_view bytes, const std::string& name)
        : window_(bytes), size_(bytes.size()), name_(name) {}
    // Parses what is read from the file, opened.
    Parser(rt::FileReader& file, const std::string& name)
        : file_(&file), size_(file.Size()), name_(name) {}

    // The state of the file's reading: not OK when a read failed, whatever the parse said;
    // errno as that read left it.
    rt::IoStatus ReadStatus() const { return readStatus_; }
    int ReadErrno() const { return readErrno_; }

    bool Run(CDrawing& out, SymbolTable* symbols, std::string& error) {
        CDrawing drawing(out.Id());
        // An entity line takes some 30 bytes at least and a real 2: room reserved for as many
        // costs only address space, and a large file's entities are not moved as they come.
        constexpr std::size_t kShortestEntityLine = 30;
        constexpr std::size_t kShortestReal = 2;
        drawing.Reserve(size_ / kShortestEntityLine, size_ / kShortestReal);
        SymbolTable table;
        std::string_view line;
        if (!NextLine(line) || line != kDrawingFileSignature) {
            error = rt::StrCat("drawing file ", name_,
                               ": not a drawing file of this host (it must start with \"",
                               kDrawingFileSignature, "\")");
            return false;
        }
        if (!Body(drawing, &table, "end")) {
            error = error_;
            return false;
        }
        std::string_view rest;
        if (NextLine(rest)) {
            error = Message("text after the end line");
            return false;
        }
        if (readStatus_ != rt::IoStatus::OK) {
            error = Message("the file cannot be read to its end");
            return false;
        }
        if (!CheckExpansion(table)) {
            error = error_;
            return false;
        }
        drawing.SetFileName(out.FileName());
        drawing.SetModified(false);
        out = std::move(drawing);
        if (symbols != nullptr) {
            for (auto& [id, s] : table)
                (*symbols)[id] = std::move(s);
        }
        return true;
    }

private:
    // The next line that is not empty or a comment, without its line end; false at the end.
    // The line stays valid until the next call.
    bool NextLine(std::string_view& line) {
        for (;;) {
            std::size_t nl = window_.find('\n', pos_);
            while (nl == std::string_view::npos && Refill())
                nl = window_.find('\n', pos_);
            if (pos_ >= window_.size())
                return false;
            const std::size_t stop = nl == std::string_view::npos ? window_.size() : nl;
            line = window_.substr(pos_, stop - pos_);
            pos_ = nl == std::string_view::npos ? window_.size() : nl + 1;
            ++lineNo_;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (!line.empty() && line.front() != '#')
                return true;
        }
    }

    // Moves the bytes not yet parsed to the front of the buffer and reads more after them (the
    // buffer doubles when they fill it: one line longer than a block); false when nothing more
    // comes.
    bool Refill() {
        if (file_ == nullptr || readStatus_ != rt::IoStatus::OK || atEnd_)
            return false;
        const std::size_t kept = window_.size() - pos_;
        if (kept > 0)
            std::memmove(buffer_.data(), window_.data() + pos_, kept);
        if (buffer_.empty())
            buffer_.resize(kReadBlock);
        else if (kept == buffer_.size())
            buffer_.resize(2 * buffer_.size());
        std::size_t got = 0;
        errno = 0;
        readStatus_ = file_->Read(buffer_.data() + kept, buffer_.size() - kept, got);
        readErrno_ = errno;
        atEnd_ = got == 0;
        window_ = std::string_view(buffer_.data(), kept + got);
        pos_ = 0;
        return readStatus_ == rt::IoStatus::OK && !atEnd_;
    }

    std::string Message(std::string_view what, std::size_t line = 0) const {
        return rt::StrCat("drawing file ", name_, ": line ", line != 0 ? line : lineNo_, ": ",
                          what);
    }
    bool Fail(std::string_view what, std::size_t line = 0) {
        error_ = Message(what, line);
        return false;
    }

    // Symbols that insert symbols multiply: each definition, and the drawing's insertions
    // together, must stay within what can be drawn, however the symbols insert one another.
    bool CheckExpansion(const SymbolTable& table) {
        const SymbolLookup lookup = [&table](int id) -> const CDrawing* {
            const auto it = table.find(id);
            return it == table.end() ? nullptr : it->second.get();
        };
        for (const auto& [id, line] : symbolLines_) {
            if (SymbolExpansion(id, lookup, kMaxSymbolExpansion) > kMaxSymbolExpansion) {
                return Fail(rt::StrCat("symbol ", id, " expands to more than ", kMaxSymbolExpansion,
                                       " entities through the symbols it inserts"),
                            line);
            }
        }
        std::size_t total = 0;
        for (const auto& [id, line] : inserts_) {
            total += 1 + SymbolExpansion(id, lookup, kMaxSymbolExpansion);
            if (total > kDrawingFileMaxExpansion) {
                return Fail(rt::StrCat("the drawing's symbol insertions expand to more than ",
                                       kDrawingFileMaxExpansion, " entities"),
                            line);
            }
        }
        return true;
    }

    // Records until the terminator ("end", or "endsymbol" inside a symbol); symbols only at
    // the top level.
    bool Body(CDrawing& d, SymbolTable* symbols, std::string_view terminator) {
        std::size_t count = 0;
        std::string_view line;
        while (NextLine(line)) {
            LineReader r(line);
            const std::string_view key = r.Word();
            if (key == "e") {
                if (!Entity(r, d, symbols != nullptr))
                    return false;
                ++count;
            } else if (key == "ucs") {
                const auto index = static_cast<std::size_t>(r.Int("the index"));
                Ucs u;
                for (float& v : u.v)
                    v = r.Real("a value");
                r.End();
                if (!r.Ok())
                    return Fail(r.What());
                for (std::size_t k = 6; k < u.v.size(); ++k) {
                    if (std::fabs(u.v[k]) > kDrawingFileMaxAngle)
                        return Fail(rt::StrCat("rotation ", u.v[k], " is out of range"));
                }
                if (index != d.UcsTable().size())
                    return Fail("coordinate systems must be numbered 1, 2, ... in order");
                d.AddUcs(u);
            } else if (key == "layer") {
                const int number = r.Int("the layer number");
                LayerInfo info;
                info.colour = r.Int("the colour");
                info.lineType = r.Int("the line type");
                const int visible = r.Int("the visibility");
                info.state = r.Int("the state");
                info.name = r.Quoted("name");
                // The pen width came later; files without it keep the default.
                if (!r.AtEnd())
                    info.width = r.Int("the width");
                r.End();
                if (!r.Ok())
                    return Fail(r.What());
                info.visible = visible != 0;
                d.Layer(number) = std::move(info);
            } else if ((key == "linetype" || key == "colour") && symbols != nullptr) {
                if (!Style(r, key, d))
                    return false;
            } else if (key == "sheet" && symbols != nullptr) {
                SheetInfo s;
                s.width = r.Real("the width");
                s.height = r.Real("the height");
                s.unit = r.Int("the unit");
                s.scale = r.Real("the scale");
                r.End();
                if (!r.Ok())
                    return Fail(r.What());
                d.SetSheet(s);
            } else if (key == "info" && symbols != nullptr) {
                std::string info(r.Quoted("the information record"));
                r.End();
                if (!r.Ok())
                    return Fail(r.What());
                d.SetInfo(std::move(info));
            } else if (key == "symbol" && symbols != nullptr) {
                const int id = r.Int("the symbol id");
                r.End();
                if (!r.Ok())
                    return Fail(r.What());
                symbolLines_[id] = lineNo_;
                auto s = std::make_unique<CDrawing>(id);
                if (!Body(*s, nullptr, "endsymbol"))
                    return false;
                s->SetModified(false);
                (*symbols)[id] = std::move(s);
            } else if (key == terminator) {
                const long long want = r.Number<long long>("the count");
                r.End();
                if (!r.Ok())
                    return Fail(r.What());
                if (want < 0 || static_cast<std::size_t>(want) != count) {
                    return Fail(rt::StrCat("the end line counts ", want, " entities, the file has ",
                                           count));
                }
                return true;
            } else if (!r.Ok()) {
                return Fail(r.What());
            } else {
                return Fail(rt::StrCat("unknown record \"", key, "\""));
            }
        }
        return Fail(
            rt::StrCat("the file ends without its \"", terminator, "\" line (it is incomplete)"));
    }

    // "linetype INDEX N V1 .. VN" or "colour INDEX RRGGBB".
    bool Style(LineReader& r, std::string_view key, CDrawing& d) {
        const int index = r.Int("the index");
        if (key == "colour") {
            const std::string_view hex = r.Word();
            std::uint32_t rgb = 0;
            const auto res = std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
            if (r.Ok() &&
                (res.ec != std::errc() || res.ptr != hex.data() + hex.size() || hex.size() != 6)) {
                r.Fail(rt::StrCat("the colour \"", hex, "\" is not six hexadecimal digits"));
            }
            r.End();
            if (!r.Ok())
                return Fail(r.What());
            if (index < 0 || index > 255)
                return Fail(rt::StrCat("colour index ", index, " is not 0 to 255"));
            d.Palette()[index] = rgb;
            return true;
        }
        const int n = r.Int("the number of values");
        if (r.Ok() && (n < 0 || n > static_cast<int>(kDrawingFileMaxDashes)))
            r.Fail(rt::StrCat("dash count ", n, " is not 0 to ", kDrawingFileMaxDashes));
        std::vector<float> pattern;
        for (int i = 0; r.Ok() && i < n; ++i)
            pattern.push_back(r.Real("a dash"));
        r.End();
        if (!r.Ok())
            return Fail(r.What());
        if (index < 1 || index > 255)
            return Fail(rt::StrCat("line type ", index, " is not 1 to 255"));
        d.LineTypes()[index] = std::move(pattern);
        return true;
    }

    bool Entity(LineReader& r, CDrawing& d, bool top) {
        const int kind = r.Int("the kind");
        EntityAttr a;
        a.layer = r.Int("the layer");
        a.lineType = r.Int("the line type");
        a.width = r.Int("the width");
        a.colour = r.Int("the colour");
        a.tag = r.Int("the tag");
        a.hostLayer = r.Int("the host layer");
        const long long ucs = r.Number<long long>("the coordinate system");
        const int flags = r.Int("the flags");
        const int i0 = r.Int("the first integer");
        const int i1 = r.Int("the second integer");
        const long long n = r.Number<long long>("the number of values");
        if (!r.Ok())
            return Fail(r.What());
        if (!KnownKind(kind))
            return Fail(rt::StrCat("unknown entity kind ", kind));
        if (ucs < 0 || static_cast<std::size_t>(ucs) >= d.UcsTable().size())
            return Fail(rt::StrCat("coordinate system ", ucs, " is not defined before its use"));
        if (flags < 0 || flags > 3)
            return Fail(rt::StrCat("flags ", flags, " are not 0 to 3"));
        if (n < 0 || static_cast<std::size_t>(n) > kDrawingFileMaxValues)
            return Fail(rt::StrCat("value count ", n, " is out of range"));
        a.ucs = static_cast<std::uint32_t>(ucs);
        a.recorded = (flags & 1) != 0 ? 1 : 0;
        a.xorDrawn = (flags & 2) != 0 ? 1 : 0;
        values_.resize(static_cast<std::size_t>(n));
        for (float& v : values_)
            v = r.Real("a value");
        const std::string_view text = r.Quoted("text");
        r.End();
        if (!r.Ok())
            return Fail(r.What());
        if (std::string why = CheckEntityValues(static_cast<EntityKind>(kind), values_);
            !why.empty()) {
            return Fail(why);
        }
        if (top && kind == static_cast<int>(EntityKind::SYMBOL))
            inserts_.emplace_back(i0, lineNo_);
        const std::uint32_t index =
            d.AddEntity(static_cast<EntityKind>(kind), d.InternAttr(a), values_, i0, i1);
        if (!text.empty())
            d.SetText(index, text.data(), text.size());
        return true;
    }

    std::string_view window_; // the bytes at hand, from the buffer when a file is read
    rt::FileReader* file_ = nullptr;
    std::string buffer_;
    rt::IoStatus readStatus_ = rt::IoStatus::OK;
    int readErrno_ = 0;
    bool atEnd_ = false;
    std::size_t size_ = 0; // of the file or the bytes
    const std::string& name_;
    std::size_t pos_ = 0;
    std::size_t lineNo_ = 0;
    std::string error_;
    std::vector<float> values_;
    std::map<int, std::size_t> symbolLines_;           // symbol id -> its "symbol" line
    std::vector<std::pair<int, std::size_t>> inserts_; // the drawing's insertions and lines
};

} // namespace

std::string FormatDrawingFile(const CDrawing& drawing, const SymbolLookup& symbols) {
    std::string out;
    out.reserve(64 + drawing.Size() * 72);
    out.append(kDrawingFileSignature);
    out.push_back('\n');
    const SheetInfo& s = drawing.Sheet();
    out.append("sheet");
    PutReal(out, s.width);
    PutReal(out, s.height);
    PutInt(out, s.unit);
    PutReal(out, s.scale);
    out.push_back('\n');
    if (!drawing.Info().empty()) {
        out.append("info");
        PutQuoted(out, drawing.Info());
        out.push_back('\n');
    }
    for (const auto& [index, pattern] : drawing.LineTypes()) {
        out.append("linetype");
        PutInt(out, index);
        PutInt(out, static_cast<long long>(pattern.size()));
        for (const float v : pattern)
            PutReal(out, v);
        out.push_back('\n');
    }
    for (const auto& [index, rgb] : drawing.Palette()) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        out.append("colour");
        PutInt(out, index);
        out.push_back(' ');
        for (int shift = 20; shift >= 0; shift -= 4)
            out.push_back(kHex[(rgb >> shift) & 15U]);
        out.push_back('\n');
    }
    std::set<int> seen;
    std::vector<int> order;
    CollectSymbols(drawing, symbols, seen, order, 0);
    for (const int id : order) {
        out.append("symbol");
        PutInt(out, id);
        out.push_back('\n');
        const std::size_t n = PutBody(out, *symbols(id));
        out.append("endsymbol");
        PutInt(out, static_cast<long long>(n));
        out.push_back('\n');
    }
    const std::size_t n = PutBody(out, drawing);
    out.append("end");
    PutInt(out, static_cast<long long>(n));
    out.push_back('\n');
    return out;
}

bool ParseDrawingFile(std::string_view bytes, const std::string& name, CDrawing& out,
                      SymbolTable* symbols, std::string& error) {
    Parser parser(bytes, name);
    return parser.Run(out, symbols, error);
}

bool WriteDrawingFile(const CDrawing& drawing, const std::string& path, const SymbolLookup& symbols,
                      std::string& error) {
    const std::string resolved = rt::ResolvePath(path);
    if (const std::string why = WriteCause(resolved); !why.empty()) {
        error = rt::StrCat("drawing file ", path, " cannot be written: ", why);
        rt::ReportFile(rt::FileEvent::UNWRITTEN, rt::OsPath(path), why);
        return false;
    }
    const std::string text = FormatDrawingFile(drawing, symbols);
    rt::AtomicFile file;
    errno = 0;
    rt::IoStatus st = file.Open(path);
    if (st == rt::IoStatus::OK)
        st = file.Write(text);
    if (st == rt::IoStatus::OK)
        st = file.Commit();
    if (st != rt::IoStatus::OK) {
        const int err = errno;
        file.Abort();
        error = rt::StrCat("drawing file ", path, " cannot be written: ", SystemCause(err));
        return false;
    }
    return true;
}

bool ReadDrawingFile(const std::string& path, CDrawing& out, SymbolTable* symbols,
                     std::string& error) {
    rt::FileReader file;
    errno = 0;
    rt::IoStatus st = file.Open(path);
    int err = errno;
    bool parsed = false;
    if (st == rt::IoStatus::OK) {
        Parser parser(file, path);
        parsed = parser.Run(out, symbols, error);
        st = parser.ReadStatus();
        err = parser.ReadErrno();
    }
    if (st != rt::IoStatus::OK) {
        // A failed read is told rather than what the parse made of the bytes before it.
        error = rt::StrCat("drawing file ", path,
                           " cannot be read: ", ReadCause(rt::ResolvePath(path), st, err));
        return false;
    }
    return parsed;
}

bool ExportDrawingFile(const std::string& in, const std::string& out, std::string& error,
                       const ExportOptions& options) {
    if (FormatOf(out) == ExportFormat::UNKNOWN) {
        error = rt::StrCat("cannot tell the format of ", out,
                           " (the extension must be .dxf, .svg, .png or .pdf)");
        return false;
    }
    CHeadlessHost host;
    CDrawing drawing(1);
    SymbolTable symbols;
    if (!ReadDrawingFile(in, drawing, &symbols, error))
        return false;
    for (auto& [id, s] : symbols)
        host.DefineSymbol(id) = std::move(*s);
    return ExportDrawing(host, drawing, out, error, options);
}

} // namespace cadhost
