// One running tween as the runner stores it. The pool keeps two parallel arrays: these
// records, which hold only what a frame's update reads (80 bytes, no heap memory), and
// the runner's colder bookkeeping (handle, id, loops, callbacks) beside them.
// The setter is called through a plain function pointer; its captures live inline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/tracked.h"
#include "engine/tween/ease.h"

namespace dl {

struct TweenRecord;

// Writes the value at eased progress `eased` to the target.
using TweenApply = void (*)(Tracked& target, const TweenRecord& record, float eased);

struct TweenRecord {
  static constexpr std::size_t kSetterBytes = 16;
  // Flags.
  static constexpr std::uint8_t kUnscaled = 1;
  static constexpr std::uint8_t kEnded = 2;  // finished or stopped; leaves at the next pass
  static constexpr std::uint8_t kCurveEase = 4;
  static constexpr std::uint8_t kZeroLength = 8;
  // Started at time scale 0 and not yet moved by scaled time.
  static constexpr std::uint8_t kUnmoved = 16;

  // The target as a plain pointer: the runner checks the handle kept beside the record
  // whenever anything tracked was destroyed, so the update reads no life token.
  Tracked* target = nullptr;
  TweenApply apply = nullptr;
  alignas(8) unsigned char setter[kSetterBytes] = {};
  float from[4] = {};
  float to[4] = {};
  // Progress from 0 to 1, advanced by frame time times `rate` (1 / duration): the hot
  // loop multiplies instead of dividing. A zero-length tween has the largest rate.
  float progress = 0;
  float rate = 0;
  Ease ease = kDefaultEase;
  std::uint8_t flags = 0;
};

static_assert(sizeof(TweenRecord) == 80, "the update reads whole records: keep them small");

// How each tweened value type is stored in a record and interpolated.
template <class V>
struct TweenValue;

template <>
struct TweenValue<float> {
  static void store(float* out, float v) { out[0] = v; }
  static float at(const TweenRecord& r, float e) { return e == 1 ? r.to[0] : r.from[0] + (r.to[0] - r.from[0]) * e; }
};

template <>
struct TweenValue<Vec2> {
  static void store(float* out, Vec2 v) { out[0] = v.x, out[1] = v.y; }
  static Vec2 at(const TweenRecord& r, float e) {
    if (e == 1) return {r.to[0], r.to[1]};
    return {r.from[0] + (r.to[0] - r.from[0]) * e, r.from[1] + (r.to[1] - r.from[1]) * e};
  }
};

template <>
struct TweenValue<Vec3> {
  static void store(float* out, Vec3 v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
  static Vec3 at(const TweenRecord& r, float e) {
    if (e == 1) return {r.to[0], r.to[1], r.to[2]};
    return {r.from[0] + (r.to[0] - r.from[0]) * e, r.from[1] + (r.to[1] - r.from[1]) * e,
            r.from[2] + (r.to[2] - r.from[2]) * e};
  }
};

template <>
struct TweenValue<Color> {
  static void store(float* out, Color v) { out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a; }
  static Color at(const TweenRecord& r, float e) {
    if (e == 1) return {r.to[0], r.to[1], r.to[2], r.to[3]};
    return {r.from[0] + (r.to[0] - r.from[0]) * e, r.from[1] + (r.to[1] - r.from[1]) * e,
            r.from[2] + (r.to[2] - r.from[2]) * e, r.from[3] + (r.to[3] - r.from[3]) * e};
  }
};

// Rotations turn the short way (spherical interpolation).
template <>
struct TweenValue<Quat> {
  static void store(float* out, Quat v) { out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w; }
  static Quat at(const TweenRecord& r, float e) {
    const Quat b{r.to[0], r.to[1], r.to[2], r.to[3]};
    if (e == 1) return b;
    return Quat::slerp({r.from[0], r.from[1], r.from[2], r.from[3]}, b, e);
  }
};

template <class V>
concept Tweenable = requires(TweenRecord& r, V v) {
  TweenValue<V>::store(r.from, v);
  { TweenValue<V>::at(r, 0.5f) } -> std::convertible_to<V>;
};

namespace tween_detail {

// A setter whose captures fit the record is kept inline.
template <class F>
inline constexpr bool kFitsInline = sizeof(F) <= TweenRecord::kSetterBytes && alignof(F) <= 8 &&
                                    std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>;

// The setter is copied out of the pool before it runs: it may start tweens, and a pool
// that grows then moves every record, its own captures included.
template <class T, class V, class F>
void applyInline(Tracked& target, const TweenRecord& r, float eased) {
  alignas(F) unsigned char copy[sizeof(F)];
  std::memcpy(copy, r.setter, sizeof(F));
  const V value = TweenValue<V>::at(r, eased);
  (*std::launder(reinterpret_cast<F*>(copy)))(static_cast<T&>(target), value);
}

// A larger setter lives on the heap (owned by the runner's extras); the record keeps its address.
template <class T, class V, class F>
void applyBoxed(Tracked& target, const TweenRecord& r, float eased) {
  F* set = nullptr;
  static_assert(sizeof(set) <= TweenRecord::kSetterBytes);
  std::memcpy(&set, r.setter, sizeof(set));
  const V value = TweenValue<V>::at(r, eased);
  (*set)(static_cast<T&>(target), value);
}

}  // namespace tween_detail
}  // namespace dl
