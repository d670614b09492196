/*
 * Builds, inverts and composes 2D affine maps. A product m * n applies n first, so the map nearer
 * to a rect's own frame goes on the right.
 */
#include "engine/ui/ui_affine.h"

#include <cmath>

namespace dl {

UiAffine UiAffine::rotationScale(float degrees, Vec2 scale) {
  const float r = degrees * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, {}};
}

bool UiAffine::inverse(UiAffine& out) const {
  const float det = determinant();
  // Written as a negated test so that a NaN determinant also fails; `out` is then left untouched.
  if (!(std::fabs(det) > 1e-12f)) return false;
  const float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  out.t = {-(out.a * t.x + out.b * t.y), -(out.c * t.x + out.d * t.y)};
  return true;
}

UiAffine operator*(const UiAffine& m, const UiAffine& n) {
  UiAffine r;
  r.a = m.a * n.a + m.b * n.c;
  r.b = m.a * n.b + m.b * n.d;
  r.c = m.c * n.a + m.d * n.c;
  r.d = m.c * n.b + m.d * n.d;
  r.t = m.apply(n.t);
  return r;
}

}  // namespace dl
