// The preview picture: adding primitives, the view fitted to them and drawing them all.
#include "annotation/preview/temppicture.h"

#include "rt/strcat.h"

#include <cmath>
#include <utility>

CTempPicture* g_pCurrentPicture = nullptr;

namespace {

constexpr float kPi = 3.1415926F;
constexpr float kHalfPi = 1.5707963F;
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
    px = Trunc((x - p->m_fOriginX) / p->m_fScale);
    py = p->m_nViewHeight - Trunc((y - p->m_fOriginY) / p->m_fScale);
}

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
    x = static_cast<float>(px) * p->m_fScale + p->m_fOriginX;
    y = p->m_fOriginY + p->m_fScale * static_cast<float>(p->m_nViewHeight - py);
}

float PixelsToWorld(int n) {
    return g_pCurrentPicture != nullptr ? static_cast<float>(n) * g_pCurrentPicture->m_fScale
                                        : static_cast<float>(n);
}

// ---- CTempPicture

CTempPicture::~CTempPicture() {
    Clear();
    if (g_pCurrentPicture == this)
        g_pCurrentPicture = nullptr;
}

void CTempPicture::AddLine(int colour, int width, float x1, float y1, float x2, float y2) {
    auto l = std::make_unique<CLineTemp>();
    l->SetAttributes(colour, 1, width, 0, 1, 0);
    l->m_x1 = x1;
    l->m_y1 = y1;
    l->m_x2 = x2;
    l->m_y2 = y2;
    m_arrLines.push_back(std::move(l));
}

void CTempPicture::AddLine(int colour, int width, int x1, int y1, int x2, int y2) {
    AddLine(colour, width, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
            static_cast<float>(y2));
}

void CTempPicture::AddRect(int colour, int width, float x1, float y1, float x2, float y2) {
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
    auto a = std::make_unique<CArcTemp>();
    a->Set(colour, 1, width, 0, 1, 0, x, y, r, 0, start, end);
    m_arrArcs.push_back(std::move(a));
}

void CTempPicture::AddText(int colour, float x, float y, float angle, float height, float width,
                           float gap, std::string_view text, int horizontal, int vertical) {
    const float a = angle * kPi / 180.0F;
    const float c = std::cos(a), s = std::sin(a);
    const float l = static_cast<float>(text.size()) * width;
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
    t->Set(colour, x, y, angle, angle, height, width, gap, 0, text);
    t->SetAttributes(colour, 1, 1, 1, 1, 1);
    m_arrTexts.push_back(std::move(t));
}

void CTempPicture::AddDimension(int colour, float offset, float extension, float tick, float x1,
                                float y1, float x2, float y2, float textHeight) {
    const float na = std::atan2(y2 - y1, x2 - x1) + kHalfPi;
    const float nx = std::cos(na), ny = std::sin(na);
    const float p1x = x1 + offset * nx, p1y = y1 + offset * ny;
    const float p2x = p1x + extension * nx, p2y = p1y + extension * ny;
    const float p3x = p2x + tick * nx, p3y = p2y + tick * ny;
    const float q1x = x2 + offset * nx, q1y = y2 + offset * ny;
    const float q2x = q1x + extension * nx, q2y = q1y + extension * ny;
    const float q3x = q2x + tick * nx, q3y = q2y + tick * ny;
    AddLine(colour, 1, p2x, p2y, q2x, q2y);
    AddLine(colour, 1, p1x, p1y, p3x, p3y);
    AddLine(colour, 1, q1x, q1y, q3x, q3y);
    const float s = offset == 0.0F ? extension : tick;
    const float a1 = na - 0.78539815F, a2 = na + 2.35619445F;
    for (const auto& [px, py] : {std::pair{p2x, p2y}, std::pair{q2x, q2y}})
        AddLine(colour, 2, px + s * std::cos(a1), py + s * std::sin(a1), px + s * std::cos(a2),
                py + s * std::sin(a2));
    const auto length = static_cast<int>(std::hypot(x2 - x1, y2 - y1));
    AddText(colour, (p2x + q2x) / 2.0F, (p2y + q2y) / 2.0F, (na + kHalfPi) * 180.0F / kPi,
            textHeight, textHeight / 1.4F, 0.0F, rt::StrCat(length), 2, 1);
}

void CTempPicture::AddBarPair(int colour, int leftFace, int leftBarX, int lowerY, int upperY,
                              int rightBarX, int rightFace, int tieDiameter) {
    const int r = std::abs(upperY - lowerY) / 2;
    const int m = (lowerY + upperY) / 2;
    for (int x : {leftBarX, rightBarX})
        AddCircle(colour, colour, 1, 0, 1, 0, static_cast<float>(x), static_cast<float>(m),
                  static_cast<float>(r), 1);
    if (tieDiameter <= 0)
        return;
    AddLine(colour, 2, leftFace, lowerY, rightFace, lowerY);
    AddLine(colour, 2, leftFace, upperY, leftBarX + 3 * r, upperY);
    AddLine(colour, 2, rightBarX - 3 * r, upperY, rightFace, upperY);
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
    const float sx = dx / w, sy = dy / h;
    if (sx >= sy) {
        m_fScale = sx;
        m_fOriginX = b.minX - kMargin * m_fScale;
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
    g_pCurrentPicture = this;
    for (auto it = m_arrLines.rbegin(); it != m_arrLines.rend(); ++it)
        (*it)->Draw(dc, mode, highlight, value);
    for (auto it = m_arrCircles.rbegin(); it != m_arrCircles.rend(); ++it)
        (*it)->Draw(dc, mode, highlight, value);
    for (auto it = m_arrArcs.rbegin(); it != m_arrArcs.rend(); ++it)
        (*it)->Draw(dc, mode, highlight, value);
    for (auto it = m_arrTexts.rbegin(); it != m_arrTexts.rend(); ++it)
        (*it)->Draw(dc, mode, highlight, value);
}
