// The point-inside test of rotated rectangles.
#include "model/geometry/pointinrect.h"

#include "model/geometry/rotatedrect.h"

float SIGNEDAREA2(const float& x1, const float& y1, const float& x2, const float& y2,
                  const float& x3, const float& y3) {
    return x1 * y2 + x2 * y3 + x3 * y1 - y2 * x3 - x2 * y1 - x1 * y3;
}

void SNAPRECTGL(const float& x, const float& y, const float& width, const float& height,
                const float& angle, const float& px, const float& py, int& inside) {
    float cx[5];
    float cy[5];
    GETRCTGL_P(x, y, width, height, angle, cx, cy);
    // The diagonal from the lower-left to the upper-right corner splits the rectangle into the
    // triangles (1, 2, 3) and (3, 4, 1); a point inside one of them, edges included, is inside.
    const int triangles[2][3] = {{0, 1, 2}, {2, 3, 0}};
    inside = 0;
    for (const auto& t : triangles) {
        bool left = true;
        for (int e = 0; e < 3 && left; ++e) {
            const int a = t[e];
            const int b = t[(e + 1) % 3];
            left = SIGNEDAREA2(cx[a], cy[a], cx[b], cy[b], px, py) >= 0.0F;
        }
        if (left) {
            inside = 1;
            return;
        }
    }
}
