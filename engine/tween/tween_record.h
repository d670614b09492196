// One running tween as the runner stores it. The pool keeps parallel arrays: these
// records, which hold only what a frame's update of a float tween with a captureless
// setter reads (40 bytes, no heap memory); beside them the wider values and the setter's
// captures (TweenWide), and the runner's bookkeeping (handle, id, loops, callbacks).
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

struct TweenWide;

// Writes the value at eased progress `eased` to the target.
using TweenApply = void (*)(Tracked& target, const TweenRecord& record, const TweenWide& wide, float eased);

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
  // Progress from 0 to 1, advanced by frame time times `rate` (1 / duration): the hot
  // loop multiplies instead of dividing. A zero-length tween has the largest rate.
  float progress = 0;
  float rate = 0;
  float from = 0, to = 0;  // a float tween's values
  Ease ease = kDefaultEase;
  std::uint8_t flags = 0;
};

static_assert(sizeof(TweenRecord) == 40, "the update reads whole records: keep them small");

// What only some tweens read: values of more than one component, and setter captures.
struct TweenWide {
  alignas(8) unsigned char setter[TweenRecord::kSetterBytes] = {};
  float from[4] = {};
  float to[4] = {};
};

// How each tweened value type is stored in a record and interpolated.
template <class V>
struct TweenValue;

template <>
struct TweenValue<float> {
  static void store(TweenRecord& r, TweenWide&, float from, float to) { r.from = from, r.to = to; }
  static float at(const TweenRecord& r, const TweenWide&, float e) {
    return e == 1 ? r.to : r.from + (r.to - r.from) * e;
  }
};

template <>
struct TweenValue<Vec2> {
  static void store(TweenRecord&, TweenWide& w, Vec2 from, Vec2 to) {
    w.from[0] = from.x, w.from[1] = from.y, w.to[0] = to.x, w.to[1] = to.y;
  }
  static Vec2 at(const TweenRecord&, const TweenWide& w, float e) {
    if (e == 1) return {w.to[0], w.to[1]};
    return {w.from[0] + (w.to[0] - w.from[0]) * e, w.from[1] + (w.to[1] - w.from[1]) * e};
  }
};

template <>
struct TweenValue<Vec3> {
  static void store(TweenRecord&, TweenWide& w, Vec3 from, Vec3 to) {
    w.from[0] = from.x, w.from[1] = from.y, w.from[2] = from.z;
    w.to[0] = to.x, w.to[1] = to.y, w.to[2] = to.z;
  }
  static Vec3 at(const TweenRecord&, const TweenWide& w, float e) {
    if (e == 1) return {w.to[0], w.to[1], w.to[2]};
    return {w.from[0] + (w.to[0] - w.from[0]) * e, w.from[1] + (w.to[1] - w.from[1]) * e,
            w.from[2] + (w.to[2] - w.from[2]) * e};
  }
};

template <>
struct TweenValue<Color> {
  static void store(TweenRecord&, TweenWide& w, Color from, Color to) {
    w.from[0] = from.r, w.from[1] = from.g, w.from[2] = from.b, w.from[3] = from.a;
    w.to[0] = to.r, w.to[1] = to.g, w.to[2] = to.b, w.to[3] = to.a;
  }
  static Color at(const TweenRecord&, const TweenWide& w, float e) {
    if (e == 1) return {w.to[0], w.to[1], w.to[2], w.to[3]};
    return {w.from[0] + (w.to[0] - w.from[0]) * e, w.from[1] + (w.to[1] - w.from[1]) * e,
            w.from[2] + (w.to[2] - w.from[2]) * e, w.from[3] + (w.to[3] - w.from[3]) * e};
  }
};

// Rotations turn the short way (spherical interpolation).
template <>
struct TweenValue<Quat> {
  static void store(TweenRecord&, TweenWide& w, Quat from, Quat to) {
    w.from[0] = from.x, w.from[1] = from.y, w.from[2] = from.z, w.from[3] = from.w;
    w.to[0] = to.x, w.to[1] = to.y, w.to[2] = to.z, w.to[3] = to.w;
  }
  static Quat at(const TweenRecord&, const TweenWide& w, float e) {
    const Quat b{w.to[0], w.to[1], w.to[2], w.to[3]};
    if (e == 1) return b;
    return Quat::slerp({w.from[0], w.from[1], w.from[2], w.from[3]}, b, e);
  }
};

template <class V>
concept Tweenable = requires(TweenRecord& r, TweenWide& w, V v) {
  TweenValue<V>::store(r, w, v, v);
  { TweenValue<V>::at(r, w, 0.5f) } -> std::convertible_to<V>;
};

namespace tween_detail {

// A setter whose captures fit the record is kept inline.
template <class F>
inline constexpr bool kFitsInline =
    sizeof(F) <= TweenRecord::kSetterBytes &&
    alignof(F) <= 8 && std::is_trivially_copyable_v<F>&& std::is_trivially_destructible_v<F>;

// The setter is copied out of the pool before it runs: it may start tweens, and a pool
// that grows then moves every record, its own captures included.
// A setter without captures is made afresh and its record's captures are never read.
template <class T, class V, class F>
void applyInline(Tracked& target, const TweenRecord& r, const TweenWide& w, float eased) {
  const V value = TweenValue<V>::at(r, w, eased);
  if constexpr (std::is_empty_v<F> && std::is_default_constructible_v<F>) {
    F set{};
    set(static_cast<T&>(target), value);
  } else {
    alignas(F) unsigned char copy[sizeof(F)];
    std::memcpy(copy, w.setter, sizeof(F));
    (*std::launder(reinterpret_cast<F*>(copy)))(static_cast<T&>(target), value);
  }
}

// A larger setter lives on the heap (owned by the runner's extras); the record keeps its address.
template <class T, class V, class F>
void applyBoxed(Tracked& target, const TweenRecord& r, const TweenWide& w, float eased) {
  F* set = nullptr;
  static_assert(sizeof(set) <= TweenRecord::kSetterBytes);
  std::memcpy(&set, w.setter, sizeof(set));
  const V value = TweenValue<V>::at(r, w, eased);
  (*set)(static_cast<T&>(target), value);
}

}  // namespace tween_detail
}  // namespace dl
