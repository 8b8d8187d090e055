// Layout of a collective annotation: rows laid out along a leader, an annotation read back from
// the drawing into CBZEDIT, and the projection of a point onto a beam line.
#include "annotation/plan/collectivelayout.h"

#include "annotation/plan/planentities.h"
#include "host/cfg.h"
#include "host/constants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

annotation::LayoutRecord CBZEDIT{};

namespace {
constexpr float kRowPitch = 1.2F;

// Rows i = from..6 at (i - 1) row pitches from the base point along the angle.
void ExtendRows(int from, float baseX, float baseY, float angle) {
    for (int i = from; i <= annotation::kRows; ++i) {
        cfgPolarPoint(baseX, baseY, angle,
                      static_cast<float>(i - 1) * CBZEDIT.TextHeight * kRowPitch,
                      CBZEDIT.RowDx[i - 1], CBZEDIT.RowDy[i - 1]);
    }
}

// Leader vector and row positions made relative to the anchor.
void RelativeToAnchor(float endX, float endY) {
    CBZEDIT.LeaderDx = endX - CBZEDIT.AnchorX;
    CBZEDIT.LeaderDy = endY - CBZEDIT.AnchorY;
    for (int k = 0; k < annotation::kRows; ++k) {
        CBZEDIT.RowDx[k] -= CBZEDIT.AnchorX;
        CBZEDIT.RowDy[k] -= CBZEDIT.AnchorY;
    }
}

} // namespace

void JSZB(const float& ax, const float& ay, const float& ex, const float& ey) {
    CBZEDIT.AnchorX = ax;
    CBZEDIT.AnchorY = ay;
    const float dx = ex - ax, dy = ey - ay;
    const float a = std::atan2(dy, dx);
    CBZEDIT.LeaderAngle = a;
    if (CBZEDIT.RowCount == 0)
        CBZEDIT.RowCount = annotation::kRows;
    const float h = CBZEDIT.TextHeight;
    const int n = std::min(CBZEDIT.RowCount, annotation::kRows);
    const float back = host::kPiCut + a;
    // The sectors are told from the leader's vector, so that a leader at exactly 45 degrees
    // (dx = dy) lays out in the right sector and one at exactly -45 degrees in the down sector.
    const bool right = (dx > 0.0F && dy > -dx && dy <= dx) || (dx == 0.0F && dy == 0.0F);
    const bool down = dy < 0.0F && dy <= -dx && dy < dx;
    const float degrees = a * 180.0F / host::kPiCut;
    if (!right && !down) {
        for (int k = 1; k <= n; ++k) {
            cfgPolarPoint(ex, ey, back, static_cast<float>(k - 1) * kRowPitch * h,
                          CBZEDIT.RowDx[k - 1], CBZEDIT.RowDy[k - 1]);
        }
        CBZEDIT.TextAngle = degrees - 90.0F;
    } else {
        for (int k = 1; k <= n; ++k) {
            cfgPolarPoint(ex, ey, back, static_cast<float>(k) * kRowPitch * h, CBZEDIT.RowDx[n - k],
                          CBZEDIT.RowDy[n - k]);
        }
        CBZEDIT.TextAngle = degrees + 90.0F;
    }
    RelativeToAnchor(ex, ey);
}

void GETJZBZBYFGZ(const int& code) {
    for (int k = 0; k < annotation::kRows; ++k) {
        CBZEDIT.RowLength[k] = 0;
        std::memset(CBZEDIT.RowText[k], ' ', annotation::kRowChars);
        CBZEDIT.RowDx[k] = CBZEDIT.RowDy[k] = 0.0F;
    }
    std::memset(CBZEDIT.PartCode, 0, sizeof CBZEDIT.PartCode);
    CBZEDIT.TextAngle = 0.0F;
    CBZEDIT.AnchorX = CBZEDIT.AnchorY = CBZEDIT.LeaderDx = CBZEDIT.LeaderDy = 0.0F;
    CBZEDIT.RowCount = 0;

    char texts[annotation::kRows][annotation::kRowChars];
    std::memset(texts, ' ', sizeof texts);
    float endX = 0.0F, endY = 0.0F;
    GETGENRAL(0, code, CBZEDIT.AnchorX, CBZEDIT.AnchorY, endX, endY, CBZEDIT.RowCount,
              CBZEDIT.RowLength, &texts[0][0], CBZEDIT.RowDx, CBZEDIT.RowDy, CBZEDIT.RowKind,
              CBZEDIT.PartCode, CBZEDIT.TextAngle, CBZEDIT.TextWidth, CBZEDIT.TextHeight,
              CBZEDIT.TextLayer, CBZEDIT.ScanCursor);
    std::memcpy(CBZEDIT.RowText, texts, sizeof texts);
    if (CBZEDIT.RowCount >= 1) {
        const float d =
            std::hypot(CBZEDIT.RowDx[0] - CBZEDIT.AnchorX, CBZEDIT.RowDy[0] - CBZEDIT.AnchorY);
        if (d < 10.0F) {
            CBZEDIT.LeaderAngle = std::atan2(endY - CBZEDIT.AnchorY, endX - CBZEDIT.AnchorX);
            ExtendRows(CBZEDIT.RowCount + 1, CBZEDIT.AnchorX, CBZEDIT.AnchorY, CBZEDIT.LeaderAngle);
        } else {
            CBZEDIT.LeaderAngle = std::atan2(CBZEDIT.AnchorY - endY, CBZEDIT.AnchorX - endX);
            ExtendRows(CBZEDIT.RowCount + 1, endX, endY, CBZEDIT.LeaderAngle);
        }
    }
    RelativeToAnchor(endX, endY);
}

bool annotation::IsTextSize(float width, float height) {
    return std::isfinite(width) && std::isfinite(height) && width > 0.0F && height > 0.0F;
}

void LINVP_NEF(const float& x, const float& y, const float& angle, const float& px, const float& py,
               float& fx, float& fy, float& d) {
    const float x2 = x + 1000.0F * std::cos(angle);
    const float y2 = y + 1000.0F * std::sin(angle);
    cfgProjectPoint(x, y, x2, y2, px, py, 0.1F, fx, fy, d);
}
