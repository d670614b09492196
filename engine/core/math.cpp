/*
 * Rotation and transform arithmetic for quaternions and 4x4 matrices. Angles enter and leave in
 * degrees and are converted to radians inside. Matrices are stored column by column with the
 * translation in elements 12 to 14, and both products apply the right-hand operand first.
 */
#include "engine/core/math.h"

namespace dl {

Quat Quat::fromAxisAngle(Vec3 axis, float degrees) {
  const float len = axis.length();
  if (len == 0) return {};
  const float half = degrees * kDegToRad * 0.5f;
  // Dividing by the length here normalises the axis, so callers may pass one of any length but
  // zero.
  const float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::fromEuler(Vec3 d) {
  const Quat qx = fromAxisAngle({1, 0, 0}, d.x);
  const Quat qy = fromAxisAngle({0, 1, 0}, d.y);
  const Quat qz = fromAxisAngle({0, 0, 1}, d.z);
  // Turns about z first, then x, then y; euler() undoes exactly this order.
  return (qy * qx * qz).normalized();
}

namespace {
// Brings an angle into 0 up to but not including 360: -90 becomes 270.
float wrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  // Tiny negative results of the atan2 round-trip would otherwise show as 359.99999.
  if (360.0f - r < 1e-4f) r = 0;
  return r;
}
}  // namespace

Vec3 Quat::euler() const {
  // Inverse of fromEuler's y * x * z composition.
  const float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // Pitched straight up or down, y and z turn about the same line and can't be told apart. All of
  // it goes to y: angles (90, 30, 10) read back as (90, 20, 0).
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quat Quat::normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len == 0) return {};
  return {x / len, y / len, z / len, w / len};
}

// Gives the same result as q * v * conjugate(q) with two cross products; it holds only for a unit
// quaternion.
Vec3 Quat::rotate(Vec3 v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = 2.0f * Vec3::cross(u, v);
  return v + w * t + Vec3::cross(u, t);
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float Quat::angle(Quat a, Quat b) {
  // q and -q are the same rotation, hence the absolute value. The cap keeps rounding above 1 from
  // making acos return NaN.
  const float d = std::fmin(std::fabs(dot(a, b)), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  float d = dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) nears zero and the division below would lose precision,
  // so blend linearly and restore unit length.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
  // Each column is the image of one axis, scaled before it is rotated.
  const Vec3 cx = r.rotate({1, 0, 0}) * s.x;
  const Vec3 cy = r.rotate({0, 1, 0}) * s.y;
  const Vec3 cz = r.rotate({0, 0, 1}) * s.z;
  Mat4 out;
  out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
  out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
  out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
  out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
  return out;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      // Row r, column c lives at c * 4 + r.
      for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + r] * b.m[c * 4 + k];
      out.m[c * 4 + r] = sum;
    }
  return out;
}

Mat4 Mat4::inverseAffine() const {
  // Invert the 3x3 part by cofactors, then the translation.
  const float* a = m;
  const float c00 = a[5] * a[10] - a[9] * a[6], c01 = a[8] * a[6] - a[4] * a[10], c02 = a[4] * a[9] - a[8] * a[5];
  const float det = a[0] * c00 + a[1] * c01 + a[2] * c02;
  Mat4 out;
  // A scale of zero on some axis can't be undone; the result is then a default Mat4.
  if (det == 0) return out;
  const float inv = 1.0f / det;
  out.m[0] = c00 * inv;
  out.m[4] = c01 * inv;
  out.m[8] = c02 * inv;
  out.m[1] = (a[9] * a[2] - a[1] * a[10]) * inv;
  out.m[5] = (a[0] * a[10] - a[8] * a[2]) * inv;
  out.m[9] = (a[8] * a[1] - a[0] * a[9]) * inv;
  out.m[2] = (a[1] * a[6] - a[5] * a[2]) * inv;
  out.m[6] = (a[4] * a[2] - a[0] * a[6]) * inv;
  out.m[10] = (a[0] * a[5] - a[4] * a[1]) * inv;
  const Vec3 t{a[12], a[13], a[14]};
  // The inverse's translation is the original one taken through the inverted 3x3 part and negated,
  // so that part must be filled in first.
  const Vec3 it = out.transformVector(t);
  out.m[12] = -it.x, out.m[13] = -it.y, out.m[14] = -it.z;
  return out;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as directions and offsets need.
Vec3 Mat4::transformVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace dl
