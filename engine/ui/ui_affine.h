// A 2D affine map of the UI: p -> (a*x + b*y + tx, c*x + d*y + ty). Rect layouts chain
// these from a rect's own frame to its canvas's frame.
#pragma once

#include "engine/core/math.h"

namespace dl {

struct UiAffine {
  float a = 1, b = 0, c = 0, d = 1;
  Vec2 t;

  static UiAffine translation(Vec2 v) { return {1, 0, 0, 1, v}; }
  // Rotation by `degrees` counter-clockwise, then scale applied first: R * S.
  static UiAffine rotationScale(float degrees, Vec2 scale);

  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  float determinant() const { return a * d - b * c; }
  // The inverse map; a degenerate map (a rect scaled to zero) gives false.
  bool inverse(UiAffine& out) const;

  friend UiAffine operator*(const UiAffine& m, const UiAffine& n);
};

}  // namespace dl
