// Entity access by group code: walks of the current drawing through the host that find, read,
// rewrite and delete the annotation entities, and the pick of one annotation text.
#include "annotation/plan/planentities.h"

#include "annotation/plan/collectivelayout.h"

#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int kTextRoom = annotation::EntityRecord::kTextRoom;
constexpr int kArrayRoom = annotation::EntityRecord::kArrayRoom;
constexpr int kLine = 2;
constexpr int kCircle = 7;
constexpr int kChineseText = 8;
constexpr int kText = 9;
constexpr int kDimension = 17;
constexpr int kGroupTexts = 6;
constexpr int kGroupTextChars = 80;

// One entity description as the host fills it. A single instance serves every walk and pick, so
// that they allocate nothing.
using Description = annotation::EntityRecord;

Description& Scratch() {
    static Description d;
    return d;
}

// Kind, group code and status of the walk's entity, without its text and points.
struct Brief {
    int kind = 0;
    int code = 0;
    int status = 0;
    int layer = 0;
};

Brief Peek() {
    int handle[3] = {};
    int attr[6] = {};
    int o1 = 0, o2 = 0, o3 = 0;
    cfgGetEntityData(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, attr,
                     o1, o2, o3);
    return {handle[0], attr[4], o2, attr[0]};
}

// The whole description of the walk's entity.
Description& Full() {
    Description& d = Scratch();
    std::memset(d.handle, 0, sizeof d.handle);
    cfgGetEntityData(d.handle, d.header, d.reals, d.x, d.y, d.z, d.values, d.text, kTextRoom,
                     d.attr, d.o1, d.o2, d.o3);
    return d;
}

// The description of the walk's entity but for its text, which the host would otherwise pad to
// the field's whole room: for walks that read points and numbers only.
Description& Geometry() {
    Description& d = Scratch();
    std::memset(d.handle, 0, sizeof d.handle);
    cfgGetEntityData(d.handle, d.header, d.reals, d.x, d.y, d.z, d.values, nullptr, 0, d.attr, d.o1,
                     d.o2, d.o3);
    return d;
}

bool InRange(int code, int low, int high) {
    return (low < 1 || code >= low) && (high < 1 || code <= high);
}

// Walks the drawing (filter 0: the current one) while visit answers true; the walk is closed
// with cfgEndEdit in every case. With both bounds of a code range given (at least 1) the host
// reaches only the entities whose group code lies in it, in drawing order; visit still sees
// each one as the whole walk would have shown it.
template <class F> void Walk(int filter, int low, int high, F&& visit) {
    const bool byCode = low >= 1 && high >= 1;
    const auto next = [&](int& handle) {
        if (byCode)
            cfgNextEntityByCode(filter, low, high, handle);
        else
            cfgNextEntity(filter, handle);
    };
    int handle = 0;
    next(handle);
    while (handle != 0 && visit()) {
        next(handle);
    }
    cfgEndEdit();
}

// The entity's text (header element 1 gives its length) into the caller's field, cut to the
// field less one character and followed by a NUL.
int CopyText(const Description& d, char* field, int fieldLen) {
    if (field == nullptr || fieldLen <= 0)
        return 0;
    const int n = std::clamp(d.header[0], 0, std::min(fieldLen - 1, kTextRoom));
    std::memcpy(field, d.text, static_cast<std::size_t>(n));
    field[n] = '\0';
    return n;
}

void SplitCode(int code, int base, int& beam, int& span, int& kind) {
    const int rel = code - base;
    beam = rel / 100000;
    span = (rel - 100000 * beam) / 10;
    kind = rel - 100000 * beam - 10 * span;
}

// Writes the changed entity back in its place; false when the host refuses it.
bool Rewrite(const Description& d) {
    int status = 0;
    cfgReplaceEntity(d.handle, d.header, d.reals, d.x, d.y, d.z, d.values, d.text, kTextRoom,
                     d.attr, 0, status);
    return status == 0;
}

// Deletes the entities of the range that `take` accepts, passing each one's header to `seen`.
template <class Take, class Seen> void DeleteRange(int low, int high, Take&& take, Seen&& seen) {
    Walk(0, low, high, [&] {
        const Brief b = Peek();
        if (InRange(b.code, low, high) && take(b)) {
            Description& d = Full();
            seen(d);
            int status = 0;
            cfgReplaceEntity(d.handle, d.header, d.reals, d.x, d.y, d.z, d.values, d.text,
                             kTextRoom, d.attr, -2, status);
        }
        return true;
    });
}

} // namespace

void GETIFHAVEIFGZ(const int& code, const int& type, int& found) {
    found = 0;
    Walk(0, code, code, [&] {
        const Brief b = Peek();
        if (b.kind < 0 || b.status < 0)
            return true;
        if (b.kind == type && b.code == code) {
            found = 1;
            return false;
        }
        return true;
    });
}

void GETENT(int& /*unused1*/, const int& filter, const int& low, const int& high, int& type,
            float& x, float& y, float& width, float& height, char* text, int& beam, int& span,
            int& kind, int& /*unused2*/, int textLen) {
    type = 0;
    Walk(filter, low, high, [&] {
        const Brief b = Peek();
        if (b.kind != kText || !InRange(b.code, low, high))
            return true;
        const Description& d = Full();
        x = d.x[0];
        y = d.y[0];
        width = d.reals[0];
        height = d.reals[1];
        CopyText(d, text, textLen);
        SplitCode(b.code, annotation::kInSituBase, beam, span, kind);
        type = kText;
        return false;
    });
}

void GETENTNEW(int& /*unused1*/, const int& filter, const int& low, const int& high, int& type,
               float& /*unused2*/, float& /*unused3*/, float& /*unused4*/, float& /*unused5*/,
               const char* newText, const int& newLength, int& /*unused6*/, int& /*unused7*/,
               int& /*unused8*/, int& status, int newTextLen) {
    status = -9999;
    type = 0;
    Walk(filter, low, high, [&] {
        const Brief b = Peek();
        if (b.kind < 0 || b.status < 0 || (b.kind != kChineseText && b.kind != kText) ||
            !InRange(b.code, low, high)) {
            return true;
        }
        Description& d = Full();
        const int n =
            newText == nullptr ? 0 : std::clamp(newLength, 0, std::min(newTextLen, kTextRoom - 1));
        if (n > 0)
            std::memcpy(d.text, newText, static_cast<std::size_t>(n));
        d.text[n] = '\0';
        d.header[0] = n;
        int replaced = 1;
        cfgReplaceEntity(d.handle, d.header, d.reals, d.x, d.y, d.z, d.values, d.text, kTextRoom,
                         d.attr, 0, replaced);
        if (replaced == 0) {
            status = 0;
            return false;
        }
        return true;
    });
}

void GETGENRAL(const int& filter, const int& code, float& x1, float& y1, float& x2, float& y2,
               int& count, int* lengths, char* texts, float* x, float* y, int* kinds, int* codes,
               float& angle, float& width, float& height, int& layer, int& cursor) {
    const int low = code / 10 * 10;
    const int high = low + 9;
    Walk(filter, low, high, [&] {
        const Brief b = Peek();
        cursor = b.kind;
        if (b.code < low || b.code > high)
            return true;
        if (b.kind == kLine) {
            const Description& d = Full();
            x1 = d.x[0];
            y1 = d.y[0];
            x2 = d.x[1];
            y2 = d.y[1];
            codes[0] = b.code;
        } else if ((b.kind == kChineseText || b.kind == kText) && count >= 0 &&
                   count < kGroupTexts) {
            const Description& d = Full();
            const int n = ++count;
            lengths[n - 1] = d.header[0];
            x[n - 1] = d.x[0];
            y[n - 1] = d.y[0];
            CopyText(d, texts + static_cast<std::ptrdiff_t>(n - 1) * kGroupTextChars,
                     kGroupTextChars);
            width = d.reals[0];
            height = d.reals[1];
            angle = d.reals[2];
            layer = d.attr[0];
            kinds[n - 1] = b.kind == kChineseText ? 2 : 1;
            codes[n] = b.code;
        }
        return true;
    });
    cursor = 0;
}

namespace {

// Asks for picks until exactly one entity is selected and leaves its entity edit open; 0 then,
// 1 when the picking was ended (the edit ended too). Each round takes one answer from the user;
// Esc, or the end of the input, ends the loop. A host that gives no answer ends it too.
int PickOne() {
    for (;;) {
        cfgSetPickFilter(0, 0.0F);
        int a = 0, b = 0, c = 0;
        float px = 0.0F, py = 0.0F, pz = 0.0F;
        int pick = 1;
        cfgPickEntity(0, a, b, c, px, py, pz, pick);
        if (pick == 1 || pick == 2 || cfgIsCancelled() != 0) {
            cfgEndEntityEdit();
            cfgRedraw();
            return 1;
        }
        int current = 9999;
        cfgSetCurrentDrawing(current);
        int found = 0;
        cfgFindEntityAt(current, px, py, pz, found);
        cfgActivateDrawing(current);
        cfgEndEntityEdit();
        if (found == 0) {
            cfgRedraw();
            continue;
        }
        cfgSetSelectionMode(1, found);
        int selected = 0;
        cfgBeginEntityEdit(selected);
        if (selected == 1)
            return 0;
        cfgEndEntityEdit();
        cfgRedraw();
    }
}

// The lines a linear dimension draws from its two measured points and its record (reals 4 on:
// character width and height, half tick, the dimension line's position, then the extension
// length and overshoot of each end at 8, 9 and 11, 12): the dimension line at the position
// (a y for a horizontal one, an x for a vertical one, an offset to the right of the measured
// line for an aligned one) and each extension line from it towards its point, past it by the
// overshoot (none with an overshoot of -1).
annotation::Segment DimensionLine(const float* reals, int code) {
    const float x1 = reals[0], y1 = reals[1], x2 = reals[2], y2 = reals[3], at = reals[7];
    const int orientation = std::abs(code % 1000000000) % 1000 % 100;
    if (orientation == 1)
        return {x1, at, x2, at};
    if (orientation == 2)
        return {at, y1, at, y2};
    const float len = std::hypot(x2 - x1, y2 - y1);
    const float nx = len > 0.0F ? (y2 - y1) / len : 0.0F;
    const float ny = len > 0.0F ? -(x2 - x1) / len : -1.0F;
    return {x1 + at * nx, y1 + at * ny, x2 + at * nx, y2 + at * ny};
}

void AddDimensionLines(std::vector<annotation::Segment>& out, const float* reals, int code) {
    const float x1 = reals[0], y1 = reals[1], x2 = reals[2], y2 = reals[3];
    const annotation::Segment line = DimensionLine(reals, code);
    const float d1x = line.x1, d1y = line.y1, d2x = line.x2, d2y = line.y2;
    out.push_back(line);
    const auto extension = [&](float px, float py, float dx, float dy, float len, float over) {
        const float l = std::hypot(px - dx, py - dy);
        if (over == -1.0F || l <= 0.0F)
            return;
        const float tx = (px - dx) / l, ty = (py - dy) / l;
        out.push_back({dx + tx * len, dy + ty * len, dx - tx * over, dy - ty * over});
    };
    extension(x1, y1, d1x, d1y, std::fabs(reals[8]), reals[9]);
    extension(x2, y2, d2x, d2y, std::fabs(reals[11]), reals[12]);
    // The ends' 45-degree ticks, as the host draws them: a tick reaches into a text standing at
    // the end of the line where the extension line only runs along its edge.
    const float half = std::fabs(reals[6]), len = std::hypot(d2x - d1x, d2y - d1y);
    if (half > 0.0F && len > 0.0F) {
        const float ux = (d2x - d1x) / len, uy = (d2y - d1y) / len;
        const float dx = half * (ux - uy), dy = half * (uy + ux);
        out.push_back({d1x - dx, d1y - dy, d1x + dx, d1y + dy});
        out.push_back({d2x - dx, d2y - dy, d2x + dx, d2y + dy});
    }
}

// The number of a linear dimension where the host writes it, from its record and code (placement
// 100 or 200 outside end 1 or 2, 400 a text height above the line, 900 the record's own point,
// else the line's middle): its baseline's middle a quarter of a text height off the dimension
// line, reading the way NumberAngle turns it.
annotation::PlanText DimensionNumber(const float* reals, int code, std::string text) {
    const annotation::Segment line = DimensionLine(reals, code);
    const int c = std::abs(code % 1000000000) % 1000;
    const int placement = c / 100 * 100;
    const double height = std::fabs(reals[5]);
    const int beyond = placement == 100 ? -1 : placement == 200 ? 1 : 0;
    const double gap = placement == 400 ? 1.25 * height : 0.25 * height;
    annotation::NumberSpot at =
        annotation::NumberOnLine(line.x1, line.y1, line.x2, line.y2, beyond, std::fabs(reals[4]),
                                 placement == 900 ? -0.5 * height : gap, c % 100 == 2 ? 90.0 : 0.0);
    if (placement == 900) { // the record's own point, half a height under the baseline's middle
        const double rad = at.angle * host::kPiDouble / 180.0;
        at.x = reals[10] + std::sin(rad) * 0.5 * height;
        at.y = reals[13] - std::cos(rad) * 0.5 * height;
    }
    annotation::PlanText t;
    t.text = std::move(text);
    t.x = static_cast<float>(at.x);
    t.y = static_cast<float>(at.y);
    t.width = std::fabs(reals[4]);
    t.height = static_cast<float>(height);
    t.angle = static_cast<float>(at.angle);
    t.hAlign = 2;
    t.vAlign = 1;
    t.code = code;
    return t;
}

} // namespace

int annotation::PickEach(std::string_view prompt, const std::function<bool()>& onSelected) {
    ShowPickPrompt(prompt);
    for (;;) {
        if (PickOne() != 0)
            return 1;
        const bool done = onSelected();
        cfgEndEntityEdit();
        cfgRedraw();
        if (done)
            return 0;
    }
}

void annotation::ShowPickPrompt(std::string_view prompt) {
    cfgClearPrompt();
    host::ShowPrompt(prompt);
}

int annotation::PickEntity(PickedEntity& picked) {
    if (PickOne() != 0)
        return 1;
    const Description& d = ReadSelected(false);
    picked.type = d.handle[0];
    picked.code = d.attr[4];
    return 0;
}

annotation::EntityRecord& annotation::ReadSelected(bool cleared) {
    Description& d = Scratch();
    if (cleared) {
        std::memset(&d, 0, sizeof d);
        d.text[0] = '\\';
    }
    int a = 0, b = 0, c = 0;
    cfgGetPickedEntity(d.handle[0], d.handle[1], d.handle[2], a, b, c);
    d.handle[0] = 0;
    int o4 = 0;
    cfgGetEntity(d.handle, d.header, d.reals, d.x, d.y, d.z, d.values, d.text, kTextRoom, d.attr,
                 d.o1, d.o2, d.o3, o4);
    return d;
}

bool annotation::IsTextRecord(const EntityRecord& record) {
    return record.handle[0] == kChineseText || record.handle[0] == kText;
}

int annotation::WriteBack(const EntityRecord& record) {
    const Description& d = record;
    int status = 0;
    cfgReplaceEntity(d.handle, d.header, d.reals, d.x, d.y, d.z, d.values, d.text, kTextRoom,
                     d.attr, 0, status);
    return status;
}

int annotation::PickText(PickedText& picked, char* text, int textLen) {
    return PickEach(kMovePickPrompt, [&] {
        const Description& d = ReadSelected(false);
        if (!IsTextRecord(d))
            return false;
        picked.x = d.x[0];
        picked.y = d.y[0];
        picked.width = d.reals[0];
        picked.height = d.reals[1];
        picked.angle = d.reals[2];
        picked.length = CopyText(d, text, textLen);
        picked.layer = d.attr[0];
        picked.code = d.attr[4];
        return true;
    });
}

bool annotation::IsStirrupCode(int code) {
    return code >= kStirrupBase && code < kStirrupBase + 100000000;
}

void annotation::SplitPickedCode(int code, int& beam, int& span, int& kind) {
    SplitCode(code, IsStirrupCode(code) ? kStirrupBase : kInSituBase, beam, span, kind);
}

void GETZFNR(int& layer, float& x, float& y, float& angle, float& width, float& height, char* text,
             int& length, int& beam, int& span, int& kind, int& status, int textLen) {
    annotation::PickedText picked;
    status = annotation::PickText(picked, text, textLen);
    if (status != 0)
        return;
    layer = picked.layer;
    x = picked.x;
    y = picked.y;
    angle = picked.angle;
    width = picked.width;
    height = picked.height;
    length = picked.length;
    annotation::SplitPickedCode(picked.code, beam, span, kind);
}

void DEL_LK_GJ_NEF(const int& /*unused1*/, const int& low, const int& high,
                   const int& /*unused2*/) {
    DeleteRange(
        low, high, [](const Brief&) { return true; }, [](const Description&) {});
}

void DEL_LK_GJ_NEF9(const int& /*unused*/, const int& low, const int& high, int* header) {
    DeleteRange(
        low, high, [](const Brief& b) { return b.kind == kText; },
        [&](const Description& d) {
            if (header != nullptr)
                std::copy_n(d.header, 8, header);
        });
}

void DEL_GRF_BY_FGZ(const int& low, const int& high) {
    DeleteRange(
        low, high, [](const Brief& b) { return b.kind >= 0; }, [](const Description&) {});
}

namespace annotation {

void DeleteSectionNames(int beamLayer, int elements) {
    if (elements < 1)
        return;
    DeleteRange(
        1, elements,
        [beamLayer](const Brief& b) {
            return b.status >= 0 && b.layer == beamLayer &&
                   (b.kind == kText || b.kind == kChineseText);
        },
        [](const Description&) {});
}

void DrawingTexts(std::vector<PlanText>& out, int below, std::vector<PlanCircle>* circles,
                  const std::function<bool(int code)>& take) {
    Walk(0, 0, 0, [&] {
        const Brief b = Peek();
        if (b.kind < 0 || b.status < 0 || b.code >= below || (take && !take(b.code)))
            return true;
        if (b.kind == kCircle && circles != nullptr) {
            const Description& d = Full();
            circles->push_back({d.reals[0], d.reals[1], d.reals[2]});
            return true;
        }
        if (b.kind != kChineseText && b.kind != kText)
            return true;
        const Description& d = Full();
        const int n = std::clamp(d.header[0], 0, kTextRoom);
        out.push_back({std::string(d.text, static_cast<std::size_t>(n)), d.x[0], d.y[0], d.reals[0],
                       d.reals[1], d.reals[2], d.values[0], d.values[1], b.code, b.layer});
        return true;
    });
}

void DrawingLines(std::vector<Segment>& out, const std::function<bool(int code)>& take,
                  bool dimensions) {
    Walk(0, 0, 0, [&] {
        const Brief b = Peek();
        const bool dimension = dimensions && b.kind == kDimension;
        if ((b.kind != kLine && !dimension) || b.status < 0 || !take(b.code))
            return true;
        const Description& d = Geometry();
        if (!dimension)
            out.push_back({d.x[0], d.y[0], d.x[1], d.y[1]});
        else if (d.header[1] >= 14)
            AddDimensionLines(out, d.reals, d.values[0]);
        return true;
    });
}

double NumberAngle(double lineDegrees) {
    constexpr double kVertical = 0.01;
    if (lineDegrees > 90.0 + kVertical)
        return lineDegrees - 180.0;
    if (lineDegrees <= -90.0 + kVertical)
        return lineDegrees + 180.0;
    return lineDegrees;
}

NumberSpot NumberOnLine(double x1, double y1, double x2, double y2, int beyond, double w,
                        double gap, double idleDegrees) {
    const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    NumberSpot at;
    at.angle = NumberAngle(len > 0.0 ? std::atan2(dy, dx) * 180.0 / host::kPiDouble : idleDegrees);
    const double c = std::cos(at.angle * host::kPiDouble / 180.0);
    const double s = std::sin(at.angle * host::kPiDouble / 180.0);
    double mx = 0.5 * (x1 + x2), my = 0.5 * (y1 + y2);
    if (beyond != 0) {
        const double along = dx * c + dy * s >= 0.0 ? 1.0 : -1.0;
        const double shift = beyond * along * (0.5 * len + 2.0 * std::fabs(w));
        mx += shift * c;
        my += shift * s;
    }
    at.x = mx - s * gap;
    at.y = my + c * gap;
    return at;
}

void DimensionTexts(std::vector<PlanText>& out, const std::function<bool(int code)>& take) {
    Walk(0, 0, 0, [&] {
        const Brief b = Peek();
        if (b.kind != kDimension || b.status < 0 || !take(b.code))
            return true;
        const Description& d = Full();
        const int n = std::clamp(d.header[0], 0, kTextRoom);
        if (d.header[1] >= 14 && n > 0 && d.reals[5] != 0.0F) {
            out.push_back(DimensionNumber(d.reals, d.values[0],
                                          std::string(d.text, static_cast<std::size_t>(n))));
            out.back().code = b.code;
            out.back().layer = b.layer;
        }
        return true;
    });
}

void LayerPieces(std::vector<Segment>& out, int layer) {
    constexpr int kPolyline = 3;
    Walk(0, 0, 0, [&] {
        const Brief b = Peek();
        if ((b.kind != kLine && b.kind != kPolyline) || b.status < 0 || b.layer != layer)
            return true;
        const Description& d = Geometry();
        const int points = b.kind == kLine ? 2 : std::clamp(d.header[1] / 2, 0, kArrayRoom);
        for (int k = 0; k + 1 < points; ++k)
            out.push_back({d.x[k], d.y[k], d.x[k + 1], d.y[k + 1]});
        return true;
    });
}

bool MoveText(int layer, std::string_view text, float x, float y, float toX, float toY, int hAlign,
              int vAlign) {
    constexpr float kSame = 0.01F;
    bool moved = false;
    Walk(0, 0, 0, [&] {
        const Brief b = Peek();
        if ((b.kind != kChineseText && b.kind != kText) || b.status < 0 || b.layer != layer)
            return true;
        Description& d = Full();
        const int n = std::clamp(d.header[0], 0, kTextRoom);
        if (std::string_view(d.text, static_cast<std::size_t>(n)) != text ||
            std::fabs(d.x[0] - x) > kSame || std::fabs(d.y[0] - y) > kSame)
            return true;
        d.x[0] = toX;
        d.y[0] = toY;
        d.header[2] = hAlign;
        if (vAlign != 0)
            d.header[3] = vAlign;
        moved = Rewrite(d);
        return false;
    });
    return moved;
}

bool MoveMark(int layer, int number, float x, float y, float toX, float toY) {
    constexpr int kRebarMark = 19;
    constexpr float kSame = 0.01F;
    bool moved = false;
    Walk(0, 0, 0, [&] {
        const Brief b = Peek();
        if (b.kind != kRebarMark || b.status < 0 || b.layer != layer)
            return true;
        Description& d = Full();
        // Its reals: the centre, the circle's diameter, the scale and the number's angle.
        if (d.header[2] != number || std::fabs(d.reals[0] - x) > kSame ||
            std::fabs(d.reals[1] - y) > kSame)
            return true;
        d.reals[0] = toX;
        d.reals[1] = toY;
        moved = Rewrite(d);
        return false;
    });
    return moved;
}

void MoveTexts(int code, float dx, float dy) {
    Walk(0, code, code, [&] {
        const Brief b = Peek();
        if (b.code != code || b.status < 0 || (b.kind != kChineseText && b.kind != kText))
            return true;
        Description& d = Full();
        // The insertion point and the alignment point.
        for (int k = 0; k < 2; ++k) {
            d.x[k] += dx;
            d.y[k] += dy;
        }
        int status = 0;
        cfgReplaceEntity(d.handle, d.header, d.reals, d.x, d.y, d.z, d.values, d.text, kTextRoom,
                         d.attr, 0, status);
        return true;
    });
}

void DeleteLines(int low, int high) {
    DeleteRange(
        low, high, [](const Brief& b) { return b.kind == kLine; }, [](const Description&) {});
}

bool TakeOverText(int code, int layer, float& x, float& y, float& width, float& height) {
    bool found = false;
    Walk(0, code, code, [&] {
        const Brief b = Peek();
        if (b.kind != kText || b.status < 0 || b.code != code)
            return true;
        Description& d = Full();
        if (d.attr[0] != layer)
            return true;
        x = d.x[0];
        y = d.y[0];
        width = d.reals[0];
        height = d.reals[1];
        int status = 0;
        cfgReplaceEntity(d.handle, d.header, d.reals, d.x, d.y, d.z, d.values, d.text, kTextRoom,
                         d.attr, -2, status);
        found = true;
        return false;
    });
    return found;
}

} // namespace annotation
