// Plane geometry shared by the detail drawings and the plan.
#include "detail/sheet/geometry.h"

float SIGNEDAREA2(const float& x1, const float& y1, const float& x2, const float& y2,
                  const float& x3, const float& y3) {
    return x1 * y2 + x2 * y3 + x3 * y1 - y2 * x3 - x2 * y1 - x1 * y3;
}
