// Plane geometry shared by the detail drawings and the plan.
#pragma once

// Twice the signed area of the triangle; positive when the three points turn anticlockwise.
float SIGNEDAREA2(const float& x1, const float& y1, const float& x2, const float& y2,
                  const float& x3, const float& y3);
