// The measuring host: every operation goes to the host as before, except that drawing only widens
// the extents of the item being drawn and pens, layers and coordinate systems stay untouched.
#include "detail/sheet/measure.h"

#include "drawkit/textextent.h"
#include "host/cfg.h"
#include "host/constants.h"

#include <algorithm>
#include <cmath>

namespace detail {

namespace {

// Passes every operation on to the host that was in place.
class ForwardingHost : public CCfgHost {
public:
    explicit ForwardingHost(CCfgHost* host) : host_(host) {}

#define CFG_PROC(Name, Params, Args)                                                               \
    void Name Params override {                                                                    \
        if (host_ != nullptr)                                                                      \
            host_->Name Args;                                                                      \
    }
#define CFG_FUNC(Ret, Name, Params, Args, Null)                                                    \
    Ret Name Params override {                                                                     \
        return host_ != nullptr ? host_->Name Args : Null;                                         \
    }
#define CFG_SPECIAL(Name, Params, Args) CFG_PROC(Name, Params, Args)
#define CFG_SPECIAL_FUNC(Ret, Name, Params, Args, Null) CFG_FUNC(Ret, Name, Params, Args, Null)
#include "cadhost/cfgops.inc"
#undef CFG_PROC
#undef CFG_FUNC
#undef CFG_SPECIAL
#undef CFG_SPECIAL_FUNC

private:
    CCfgHost* host_;
};

class MeasuringHost final : public ForwardingHost {
public:
    explicit MeasuringHost(CCfgHost* host) : ForwardingHost(host) {}

    std::vector<ItemReach> items;

    // ---- Coordinate systems: each one set begins an item.
    void SetUcs(const float* ucs) override {
        if (ucs == nullptr || ucs[0] == 9999.0F) {
            inItem_ = false;
            return;
        }
        f_ = ucs[3]; // the origin is the item's insertion point
        inItem_ = true;
        items.emplace_back();
    }
    void ApplyUcs() override { inItem_ = false; }

    // ---- Drawing: the points in the item's coordinates.
    void DrawLine(const float& x1, const float& y1, const float& x2, const float& y2) override {
        Add(x1, y1);
        Add(x2, y2);
    }
    void DrawPolyline(const int& n, const float* x, const float* y) override {
        for (int i = 0; i < n && x != nullptr && y != nullptr; ++i)
            Add(x[i], y[i]);
    }
    void DrawPolygon(const int& n, const float* x, const float* y, const int& /*mode*/) override {
        DrawPolyline(n, x, y);
    }
    void DrawRect(const float& x1, const float& y1, const float& x2, const float& y2,
                  const int& /*mode*/) override {
        DrawLine(x1, y1, x2, y2);
    }
    void DrawArc(const float& cx, const float& cy, const float& r, const float& /*startDeg*/,
                 const float& /*endDeg*/) override {
        DrawCircle(cx, cy, r); // the whole circle: an arc stays within it
    }
    void DrawCircle(const float& cx, const float& cy, const float& r) override {
        Add(cx - r, cy - r);
        Add(cx + r, cy + r);
    }
    void DrawFilledCircle(const float& cx, const float& cy, const float& r,
                          const int& /*fill*/) override {
        DrawCircle(cx, cy, r);
    }
    void DrawText(const int& n, const char* text, int textLen, const float& x, const float& y,
                  const float& width, const float& height, const int& hAlign, const int& vAlign,
                  const float& angleDeg) override {
        Text(n, text, textLen, x, y, width, height, hAlign, vAlign, angleDeg);
    }
    void DrawChineseText(const int& n, const char* text, int textLen, const float& x,
                         const float& y, const float& width, const float& height, const int& hAlign,
                         const int& vAlign, const float& angleDeg) override {
        Text(n, text, textLen, x, y, width, height, hAlign, vAlign, angleDeg);
    }
    // A dimension as the host lays it out from the measured points, the record (character width
    // and height, half tick, position of the dimension line, extension length and overshoot of
    // each end) and the code (1000 + orientation 0 aligned, 1 horizontal, 2 vertical, + 100 or
    // 200 for a text outside end 1 or 2, 400 for a text one height higher, 900 for a text whose
    // middle the record's seventh and tenth reals give).
    void DrawDimension(const int& n, const char* text, int textLen, const float* record,
                       const float& x1, const float& y1, const float& x2, const float& y2,
                       const float& /*zero*/, const float& /*a*/, const float& /*b*/,
                       const int& code) override {
        if (record == nullptr)
            return;
        const int c = std::abs(code % 1000000000) % 1000;
        const int orientation = c % 100 > 2 ? 0 : c % 100;
        const int placement = c / 100 * 100;
        const float pos = record[3];
        float d[4] = {x1, pos, x2, pos};
        if (orientation == 2) {
            d[0] = d[2] = pos;
            d[1] = y1;
            d[3] = y2;
        } else if (orientation == 0) {
            const float len = std::hypot(x2 - x1, y2 - y1);
            const float ux = len > 0.0F ? (x2 - x1) / len : 1.0F;
            const float uy = len > 0.0F ? (y2 - y1) / len : 0.0F;
            d[0] = x1 + pos * uy;
            d[1] = y1 - pos * ux;
            d[2] = x2 + pos * uy;
            d[3] = y2 - pos * ux;
        }
        // The dimension line with its ticks, and the extension lines from it towards the
        // measured points (their length) and past it (the overshoot, -1 for none).
        const float points[4] = {x1, y1, x2, y2};
        for (int k = 0; k < 4; k += 2) {
            DrawCircle(d[k], d[k + 1], std::fabs(record[2]) * 1.4143F);
            const float length = std::hypot(points[k] - d[k], points[k + 1] - d[k + 1]);
            if (length <= 0.0F)
                continue;
            const float tx = (points[k] - d[k]) / length;
            const float ty = (points[k + 1] - d[k + 1]) / length;
            const float extension = std::fabs(record[4 + 3 * k / 2]);
            const float overshoot = record[5 + 3 * k / 2] == -1.0F ? 0.0F : record[5 + 3 * k / 2];
            DrawLine(d[k] + tx * extension, d[k + 1] + ty * extension, d[k] - tx * overshoot,
                     d[k + 1] - ty * overshoot);
        }
        const int count = std::clamp(n, 0, std::max(textLen, 0));
        if (text == nullptr || count == 0 || record[1] == 0.0F)
            return;
        float angle = std::atan2(d[3] - d[1], d[2] - d[0]) / host::kDegree;
        if (d[0] == d[2] && d[1] == d[3])
            angle = orientation == 2 ? 90.0F : 0.0F;
        if (angle > 90.0F)
            angle -= 180.0F;
        if (angle <= -90.0F)
            angle += 180.0F;
        const float co = std::cos(angle * host::kDegree);
        const float si = std::sin(angle * host::kDegree);
        const float h = std::fabs(record[1]);
        float mx = 0.5F * (d[0] + d[2]);
        float my = 0.5F * (d[1] + d[3]);
        if (placement == 100 || placement == 200) {
            const float sign = placement == 100 ? -1.0F : 1.0F;
            const float along = (d[2] - d[0]) * co + (d[3] - d[1]) * si >= 0.0F ? 1.0F : -1.0F;
            const float shift =
                0.5F * std::hypot(d[2] - d[0], d[3] - d[1]) + 2.0F * std::fabs(record[0]);
            mx += sign * along * shift * co;
            my += sign * along * shift * si;
        } else if (placement == 400) {
            mx -= si * h;
            my += co * h;
        }
        const float gap = 0.25F * h;
        if (placement == 900) {
            // The text's middle where the caller placed it.
            Text(count, text, count, record[6], record[9], std::fabs(record[0]), h, 2, 2, angle);
            return;
        }
        Text(count, text, count, mx - si * gap, my + co * gap, std::fabs(record[0]), h, 2, 1,
             angle);
    }
    void DrawSymbol(const int& /*symbolId*/, const int& /*mode*/, const float& /*baseX*/,
                    const float& /*baseY*/, const float& /*baseZ*/,
                    const float* /*placement*/) override {}

    // ---- The host's state stays as it was.
    void SetPen(int& /*layer*/, int& /*lineType*/, int& /*width*/, int& /*colour*/,
                int& /*tag*/) override {}
    void SetLayer(int& /*layerNo*/) override {}
    void SetXorMode(int& /*flag*/) override {}
    void ShowPrompt(const char* /*text*/, int /*textLen*/) override {}
    void ClearPrompt() override {}

private:
    void Add(float x, float y) {
        if (!inItem_ || items.empty() || !std::isfinite(x) || !std::isfinite(y))
            return;
        items.back().Add(f_ * x, f_ * y);
    }

    // The text's box, corner by corner, as the host lays it out (alignment 1 ends, 2 centres and
    // 3 begins it at x; 1 stands it on y, 2 centres it, 3 hangs it below).
    void Text(int n, const char* text, int textLen, float x, float y, float width, float height,
              int hAlign, int vAlign, float angleDeg) {
        const int count = std::clamp(n, 0, std::max(textLen, 0));
        if (text == nullptr || count == 0)
            return;
        const float w = drawkit::TextExtent({text, static_cast<std::size_t>(count)}, width);
        const float h = std::fabs(height);
        float dx = 0.0F;
        float dy = 0.0F;
        if (hAlign % 100 == 1)
            dx = -w;
        else if (hAlign % 100 == 2)
            dx = -0.5F * w;
        if (vAlign % 100 == 2)
            dy = -0.5F * h;
        else if (vAlign % 100 == 3)
            dy = -h;
        const float c = std::cos(angleDeg * host::kDegree);
        const float s = std::sin(angleDeg * host::kDegree);
        const float corners[4][2] = {{dx, dy}, {dx + w, dy}, {dx + w, dy + h}, {dx, dy + h}};
        for (const auto& p : corners)
            Add(x + p[0] * c - p[1] * s, y + p[0] * s + p[1] * c);
    }

    float f_ = 1.0F;
    bool inItem_ = false;
};

} // namespace

std::vector<ItemReach> MeasureItems(const std::function<void()>& draw) {
    struct Swap {
        CCfgHost* host = m_pCfg;
        ~Swap() { m_pCfg = host; }
    } swap;
    MeasuringHost measuring(swap.host);
    m_pCfg = &measuring;
    draw();
    return std::move(measuring.items);
}

} // namespace detail
