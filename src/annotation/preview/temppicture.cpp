// The preview picture: adding primitives, the view fitted to them and drawing them all.
#include "annotation/preview/temppicture.h"

#include "host/constants.h"
#include "rt/strcat.h"

#include <cmath>
#include <utility>

// Builds a picture out of world-coordinate primitives, fits a view to them and paints them.
// Rectangles, dimensions, bar pairs, marks and hatching are all broken down into plain lines,
// circles and texts, so fitting and drawing know only four kinds. Adding a primitive does not
// refit the view: call SetViewRect or ZoomExtents after the last one and before DrawAll. The
// primitives hold no link to their picture, so DrawAll publishes it in this pointer for the
// transform helpers. It stays set after drawing, until another picture is drawn or this one is
// destroyed.
CTempPicture* g_pCurrentPicture = nullptr;

namespace {
// Pixels kept free on each side of the fitted picture.
constexpr float kMargin = 10.0F;

// Truncation toward zero into an int, as the transform rounds.
int Trunc(float v) {
    return static_cast<int>(v);
}

} // namespace

// ---- The transform of the current picture

void WorldToScreen(float x, float y, int& px, int& py) {
    const CTempPicture* p = g_pCurrentPicture;
    if (p == nullptr) {
        px = py = 0;
        return;
    }
    // The origin is the window's bottom-left corner and screen y runs downward, so y is subtracted
    // from the height. With origin (10, 20), scale 0.5 and height 200, the point (30, 40) lands on
    // pixel (40, 160).
    px = Trunc((x - p->m_fOriginX) / p->m_fScale);
    py = p->m_nViewHeight - Trunc((y - p->m_fOriginY) / p->m_fScale);
}

// The minimum of 1 keeps small radii and font sizes visible: length 3 at scale 4 truncates to 0
// and gives 1. A small negative length also gives 1, while -8 at scale 4 stays -2. Without a
// current picture the result is 1.
int WorldToPixels(float length) {
    const CTempPicture* p = g_pCurrentPicture;
    const int n = p != nullptr ? Trunc(length / p->m_fScale) : 0;
    return n == 0 ? 1 : n;
}

void ScreenToWorld(int px, int py, float& x, float& y) {
    const CTempPicture* p = g_pCurrentPicture;
    if (p == nullptr) {
        x = y = 0;
        return;
    }
    // Inverse of WorldToScreen up to the truncation: pixel (40, 160) with origin (10, 20), scale
    // 0.5 and height 200 gives (30, 40) again.
    x = static_cast<float>(px) * p->m_fScale + p->m_fOriginX;
    y = p->m_fOriginY + p->m_fScale * static_cast<float>(p->m_nViewHeight - py);
}

// Without a current picture one pixel counts as one world unit.
float PixelsToWorld(int n) {
    return g_pCurrentPicture != nullptr ? static_cast<float>(n) * g_pCurrentPicture->m_fScale
                                        : static_cast<float>(n);
}

// ---- CTempPicture

CTempPicture::~CTempPicture() {
    Clear();
    // Clears the pointer only if it refers to this picture, so that the helpers never follow it
    // into a destroyed object and another current picture stays current.
    if (g_pCurrentPicture == this)
        g_pCurrentPicture = nullptr;
}

void CTempPicture::AddLine(int colour, int width, float x1, float y1, float x2, float y2) {
    auto l = std::make_unique<CLineTemp>();
    // The short form fixes fill colour 1, style 0, fifth attribute 1 and draw mode 0. The overload
    // with all attributes calls it and then overwrites them.
    l->SetAttributes(colour, 1, width, 0, 1, 0);
    l->m_x1 = x1;
    l->m_y1 = y1;
    l->m_x2 = x2;
    l->m_y2 = y2;
    m_arrLines.push_back(std::move(l));
}

void CTempPicture::AddLine(int colour, int width, int x1, int y1, int x2, int y2) {
    // The casts select the float overload; without them the call would resolve to this function
    // again.
    AddLine(colour, width, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
            static_cast<float>(y2));
}

void CTempPicture::AddRect(int colour, int width, float x1, float y1, float x2, float y2) {
    // Two sides start at the first corner and two at the opposite one, so the corners may be given
    // in any order.
    AddLine(colour, width, x1, y1, x2, y1);
    AddLine(colour, width, x1, y1, x1, y2);
    AddLine(colour, width, x2, y2, x1, y2);
    AddLine(colour, width, x2, y2, x2, y1);
}

void CTempPicture::AddCircle(int colour, int fillColour, int width, int style, int fifth,
                             int drawMode, float x, float y, float r, int fill) {
    auto c = std::make_unique<CCircleTemp>();
    c->SetAttributes(colour, fillColour, width, style, fifth, drawMode);
    c->m_x = x;
    c->m_y = y;
    c->m_r = r;
    c->m_nFill = fill;
    m_arrCircles.push_back(std::move(c));
}

void CTempPicture::AddArc(int colour, int width, float x, float y, float r, float start,
                          float end) {
    AddArc(colour, 1, width, 0, 1, 0, x, y, r, 0, start, end);
}

void CTempPicture::AddText(int colour, float x, float y, float angle, float height, float width,
                           float gap, std::string_view text, int horizontal, int vertical) {
    const float a = angle * host::kPiCut / 180.0F;
    const float c = std::cos(a), s = std::sin(a);
    // The alignment length is bytes times character width, without the gap.
    const float l = static_cast<float>(text.size()) * width;
    // Horizontal 2 centres the text on the point, 1 ends it there, and other values start it
    // there. Vertical 2 puts the point at half height, 3 at the top, and other values on the base
    // line. Shifts follow the text's angle. At angle 0, 4 bytes of width 10 and height 8 at (100,
    // 50) with 2 and 3 start at (80, 42).
    if (horizontal == 2) {
        x -= l / 2.0F * c;
        y -= l / 2.0F * s;
    } else if (horizontal == 1) {
        x -= l * c;
        y -= l * s;
    }
    if (vertical == 2) {
        x += height / 2.0F * s;
        y -= height / 2.0F * c;
    } else if (vertical == 3) {
        x += height * s;
        y -= height * c;
    }
    auto t = std::make_unique<CTextTemp>();
    // The angle is passed twice so that the characters turn with the base line. SetAttributes has
    // to follow, because Set fills in only the colour among the shared attributes.
    t->Set(colour, x, y, angle, angle, height, width, gap, 0, text);
    t->SetAttributes(colour, 1, 1, 1, 1, 1);
    m_arrTexts.push_back(std::move(t));
}

void CTempPicture::AddDimension(int colour, float offset, float extension, float tick, float x1,
                                float y1, float x2, float y2, float textHeight) {
    // The displayed measure is cut, not rounded: points 99.9 apart show 99.
    const auto length = static_cast<int>(std::hypot(x2 - x1, y2 - y1));
    AddDimensionLines(colour, offset, extension, tick, x1, y1, x2, y2, textHeight,
                      textHeight / 1.4F, rt::StrCat(length));
}

void CTempPicture::AddDimension(int colour, float offset, float extension, float tick, float x1,
                                float y1, float x2, float y2, float textHeight,
                                std::string_view text) {
    AddDimensionLines(colour, offset, extension, tick, x1, y1, x2, y2, textHeight,
                      0.7F * textHeight, text);
}

void CTempPicture::AddDimensionLines(int colour, float offset, float extension, float tick,
                                     float x1, float y1, float x2, float y2, float textHeight,
                                     float charWidth, std::string_view text) {
    // The normal is the direction from the first point to the second turned 90 degrees
    // counter-clockwise, so swapping the points moves the dimension to the other side. For (0, 0)
    // to (100, 0) with offset 5, extension 20 and tick 3, p1, p2 and p3 lie at heights 5, 25 and
    // 28 above x = 0, and the q points likewise above x = 100.
    const float na = std::atan2(y2 - y1, x2 - x1) + host::kHalfPiCut;
    const float nx = std::cos(na), ny = std::sin(na);
    const float p1x = x1 + offset * nx, p1y = y1 + offset * ny;
    const float p2x = p1x + extension * nx, p2y = p1y + extension * ny;
    const float p3x = p2x + tick * nx, p3y = p2y + tick * ny;
    const float q1x = x2 + offset * nx, q1y = y2 + offset * ny;
    const float q2x = q1x + extension * nx, q2y = q1y + extension * ny;
    const float q3x = q2x + tick * nx, q3y = q2y + tick * ny;
    // The dimension line joins p2 and q2; the extension lines start at the offset and overshoot it
    // by the tick.
    AddLine(colour, 1, p2x, p2y, q2x, q2y);
    AddLine(colour, 1, p1x, p1y, p3x, p3y);
    AddLine(colour, 1, q1x, q1y, q3x, q3y);
    const float s = offset == 0.0F ? extension : tick;
    // The two angles are the normal minus 45 and plus 135 degrees, opposite directions, so each
    // stroke is centred on the end of the dimension line and is 2 * s long.
    const float a1 = na - 0.78539815F, a2 = na + 2.35619445F;
    for (const auto& [px, py] : {std::pair{p2x, p2y}, std::pair{q2x, q2y}})
        AddLine(colour, 2, px + s * std::cos(a1), py + s * std::sin(a1), px + s * std::cos(a2),
                py + s * std::sin(a2));
    // The text runs opposite to the direction from the first point to the second. Points given
    // right to left have a normal of 270 degrees, so the text gets 360 and stands upright on the
    // line.
    AddText(colour, (p2x + q2x) / 2.0F, (p2y + q2y) / 2.0F,
            (na + host::kHalfPiCut) * 180.0F / host::kPiCut, textHeight, charWidth, 0.0F, text, 2,
            1);
}

void CTempPicture::AddBarPair(int colour, int leftFace, int leftBarX, int lowerY, int upperY,
                              int rightBarX, int rightFace, int tieDiameter) {
    // Integer halves: lowerY 10 and upperY 31 give radius 10 and middle 20.
    const int r = std::abs(upperY - lowerY) / 2;
    const int m = (lowerY + upperY) / 2;
    for (int x : {leftBarX, rightBarX})
        AddCircle(colour, colour, 1, 0, 1, 0, static_cast<float>(x), static_cast<float>(m),
                  static_cast<float>(r), 1);
    // The diameter only decides whether the tie is drawn; its lines are 2 wide whatever its value.
    if (tieDiameter <= 0)
        return;
    AddLine(colour, 2, leftFace, lowerY, rightFace, lowerY);
    // The upper lines stop three radii past each bar, leaving the middle open. With leftBarX 50
    // and r = 10 the left one ends at 80.
    AddLine(colour, 2, leftFace, upperY, leftBarX + 3 * r, upperY);
    AddLine(colour, 2, rightBarX - 3 * r, upperY, rightFace, upperY);
}

// ---- Operations no command of the module reaches

void CTempPicture::AddLine(int colour, int fillColour, int width, int style, int fifth,
                           int drawMode, float x1, float y1, float x2, float y2) {
    AddLine(colour, width, x1, y1, x2, y2);
    // Relies on the call above having just appended its line, so that back() is that line.
    m_arrLines.back()->SetAttributes(colour, fillColour, width, style, fifth, drawMode);
}

void CTempPicture::AddLineAt(int colour, int fillColour, int width, int style, int fifth,
                             int drawMode, float x, float y, float length, float angle) {
    const float a = angle * host::kPiCut / 180.0F;
    AddLine(colour, fillColour, width, style, fifth, drawMode, x, y, x + length * std::cos(a),
            y + length * std::sin(a));
}

void CTempPicture::AddLineAt(int colour, int width, float x, float y, float length, float angle) {
    AddLineAt(colour, 1, width, 0, 1, 0, x, y, length, angle);
}

void CTempPicture::AddArrow(int colour, float x, float y, float length, float angle,
                            std::string_view label) {
    AddLineAt(colour, 1, x, y, length, angle);
    // The fan in one-degree steps forms a wedge with its tip at (x, y). For length 40 and angle 0
    // its lines are 20 long and spread about 3.5 to either side.
    for (int i = -10; i <= 10; ++i)
        AddLineAt(colour, 1, x, y, length / 2.0F, angle + static_cast<float>(i));
    AddText(colour, x, y, 0.0F, length / 2.0F, 0.375F * length, 0.0F, label, 3, 1);
}

void CTempPicture::AddArc(int colour, int fillColour, int width, int style, int fifth, int drawMode,
                          float x, float y, float r, int fill, float start, float end) {
    NewArc()->Set(colour, fillColour, width, style, fifth, drawMode, x, y, r, fill, start, end);
}

void CTempPicture::AddText(const CTextTemp& record) {
    // The record may be one of this picture's own texts: growing the array moves the owning
    // pointers, not the texts they point to.
    CTextTemp* t = NewText();
    t->Set(record.m_nColor, record.m_x, record.m_y, record.m_fAngle, record.m_fEscapement,
           record.m_fHeight, record.m_fWidth, record.m_fGap, record.m_cFlag, record.m_strText);
    t->SetAttributes(record.m_nColor, record.m_nFillColor, record.m_nWidth, record.m_nStyle,
                     record.m_nFifth, record.m_nDrawMode);
    // Neither Set nor SetAttributes carries the hidden flag, so it is copied by hand.
    t->m_bHidden = record.m_bHidden;
}

// The picture keeps ownership; the pointer is valid until Clear or the destructor removes the
// primitive.
CLineTemp* CTempPicture::NewLine() {
    return m_arrLines.emplace_back(std::make_unique<CLineTemp>()).get();
}
CCircleTemp* CTempPicture::NewCircle() {
    return m_arrCircles.emplace_back(std::make_unique<CCircleTemp>()).get();
}
CArcTemp* CTempPicture::NewArc() {
    return m_arrArcs.emplace_back(std::make_unique<CArcTemp>()).get();
}
CTextTemp* CTempPicture::NewText() {
    return m_arrTexts.emplace_back(std::make_unique<CTextTemp>()).get();
}

void CTempPicture::AddHatchedRect(float x1, float y1, float x2, float y2, float spacing) {
    constexpr int kHatch = 2;
    AddRect(kHatch, 1, x1, y1, x2, y2);
    const float left = std::fmin(x1, x2), right = std::fmax(x1, x2);
    const float bottom = std::fmin(y1, y2), top = std::fmax(y1, y2);
    // The outline is already added at this point. A spacing of zero or less would never bring c
    // down to its limit, so no hatching is attempted.
    if (spacing <= 0.0F)
        return;
    // Lines x - y = c across the box, c from the bottom-right corner to the top-left one; each
    // clipped to the box.
    for (float c = right - bottom - spacing; c > left - top; c -= spacing) {
        // For x - y = c, the bottom edge is met at x = c + bottom and the top edge at x = c + top.
        // In a box 10 wide and 5 high at the origin with spacing 5, c = 5 gives (5, 0) to (10, 5)
        // and c = 0 gives (0, 0) to (5, 5); c = -5 ends the loop.
        const float xa = std::fmax(left, c + bottom), xb = std::fmin(right, c + top);
        if (xa < xb)
            AddLine(kHatch, 1, xa, xa - c, xb, xb - c);
    }
}

void CTempPicture::AddLevelMark(int colour, float x, float y, float size, std::string_view text) {
    AddLine(colour, 1, x, y, x - size, y + size);
    AddLine(colour, 1, x, y, x + size, y + size);
    // Each byte of the text counts as one size wide, matching the character width passed to
    // AddText below.
    const float under = static_cast<float>(text.size()) * size;
    AddLine(colour, 1, x - size, y + size, x + under, y + size);
    AddText(colour, x, y + size, 0.0F, size, size, 0.0F, text, 3, 1);
}

void CTempPicture::AddPolygon(int colour, int width, const float* xs, const float* ys, int n) {
    // Fewer than two points add nothing. The modulo joins the last point to the first; with two
    // points the same segment is added twice, once each way.
    for (int i = 0; i < n && n > 1; ++i) {
        const int j = (i + 1) % n;
        AddLine(colour, width, xs[i], ys[i], xs[j], ys[j]);
    }
}

void CTempPicture::CircleThrough(float x1, float y1, float x2, float y2, float x3, float y3,
                                 float& cx, float& cy, float& r, float& start, float& end) {
    // This is four times the signed area of the triangle, so it vanishes for collinear or
    // coinciding points and would otherwise be divided by.
    const float d = 2.0F * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
    if (std::fabs(d) < 1e-6F) {
        // Collinear: a very large circle through the middle point.
        r = 10000.0F;
        cx = x2;
        cy = y2 - r;
        // The centre lies straight below the middle point, so both angles point up at it.
        start = end = host::kHalfPiCut;
        return;
    }
    const float a = x1 * x1 + y1 * y1, b = x2 * x2 + y2 * y2, c = x3 * x3 + y3 * y3;
    cx = (a * (y2 - y3) + b * (y3 - y1) + c * (y1 - y2)) / d;
    cy = (a * (x3 - x2) + b * (x1 - x3) + c * (x2 - x1)) / d;
    r = std::hypot(x1 - cx, y1 - cy);
    // The angles lie between -pi and pi. Arcs run counter-clockwise, so the one from start to end
    // passes the middle point only when the points are given counter-clockwise. The points (1, 0),
    // (0, 1), (-1, 0) give centre (0, 0), radius 1, start 0 and end pi.
    start = std::atan2(y1 - cy, x1 - cx);
    end = std::atan2(y3 - cy, x3 - cx);
}

float CTempPicture::XAtY(float x1, float y1, float x2, float y2, float y) {
    if (y2 == y1)
        return x1;
    // The result is not limited to the segment: for (0, 0) to (10, 20), y = 5 gives 2.5 and y = 40
    // gives 20.
    return x1 + (x2 - x1) * (y - y1) / (y2 - y1);
}

void CTempPicture::Clear() {
    // Each array from its last primitive to its first.
    while (!m_arrLines.empty())
        m_arrLines.pop_back();
    while (!m_arrCircles.empty())
        m_arrCircles.pop_back();
    while (!m_arrArcs.empty())
        m_arrArcs.pop_back();
    while (!m_arrTexts.empty())
        m_arrTexts.pop_back();
}

void CTempPicture::SetViewRect(int left, int top, int right, int bottom) {
    // Only the size of the rectangle is kept. It must be known before the fit, which turns it into
    // the scale.
    m_nViewWidth = right - left;
    m_nViewHeight = bottom - top;
    ZoomExtents();
}

void CTempPicture::ZoomExtents() {
    Box b;
    std::size_t n = 0;
    for (const auto& e : m_arrLines)
        e->AddExtents(b), ++n;
    for (const auto& e : m_arrCircles)
        e->AddExtents(b), ++n;
    for (const auto& e : m_arrArcs)
        e->AddExtents(b), ++n;
    for (const auto& e : m_arrTexts)
        e->AddExtents(b), ++n;
    // An empty picture keeps its previous view. Hidden primitives are counted and measured like
    // the others.
    if (n == 0)
        return;
    const float dx = b.maxX - b.minX, dy = b.maxY - b.minY;
    const auto w = static_cast<float>(m_nViewWidth) - 2.0F * kMargin;
    const auto h = static_cast<float>(m_nViewHeight) - 2.0F * kMargin;
    // A picture without extent, or a window without room inside the margins: one world unit a
    // pixel, the picture's middle in the window's middle.
    if ((dx <= 0.0F && dy <= 0.0F) || w <= 0.0F || h <= 0.0F) {
        m_fScale = 1.0F;
        m_fOriginX = (b.minX + b.maxX) / 2.0F - static_cast<float>(m_nViewWidth) / 2.0F;
        m_fOriginY = (b.minY + b.maxY) / 2.0F - static_cast<float>(m_nViewHeight) / 2.0F;
        return;
    }
    // Both scales are world units per pixel, and the larger one lets both directions fit.
    // Whichever branch runs, its divisor dx or dy is above zero, because the case of both being
    // zero has returned.
    const float sx = dx / w, sy = dy / h;
    if (sx >= sy) {
        m_fScale = sx;
        m_fOriginX = b.minX - kMargin * m_fScale;
        // The pixels left over in the other direction are split evenly. An extent of 400 by 100 in
        // a 220 by 120 window gives scale 2 and free = 50, so the origin lies 20 units left of the
        // extent and 70 below it.
        const float free = h - w * dy / dx;
        m_fOriginY = b.minY - (free / 2.0F + kMargin) * m_fScale;
    } else {
        m_fScale = sy;
        const float free = w - h * dx / dy;
        m_fOriginX = b.minX - (free / 2.0F + kMargin) * m_fScale;
        m_fOriginY = b.minY - kMargin * m_fScale;
    }
}

void CTempPicture::DrawAll(ui::CDC* dc, int mode, int highlight, int value) {
    // Must come before the first Draw, since every primitive converts its coordinates through this
    // pointer.
    g_pCurrentPicture = this;
    // Each array is drawn from the last added to the first, so in copy mode earlier primitives end
    // up on top of later ones of their kind, and texts, drawn last, on top of everything.
    for (auto it = m_arrLines.rbegin(); it != m_arrLines.rend(); ++it)
        (*it)->Draw(dc, mode, highlight, value);
    for (auto it = m_arrCircles.rbegin(); it != m_arrCircles.rend(); ++it)
        (*it)->Draw(dc, mode, highlight, value);
    for (auto it = m_arrArcs.rbegin(); it != m_arrArcs.rend(); ++it)
        (*it)->Draw(dc, mode, highlight, value);
    for (auto it = m_arrTexts.rbegin(); it != m_arrTexts.rend(); ++it)
        (*it)->Draw(dc, mode, highlight, value);
}
