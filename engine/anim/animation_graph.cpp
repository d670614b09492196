/*
 * Samples the keyed values of a property track at a clip time and looks up states and parameters
 * by name, giving -1 for an unknown name.
 */
#include "engine/anim/animation_graph.h"

#include <algorithm>

namespace dl {

namespace {

// The kind of a decides the branch, and b must hold the same kind. Kinds without a branch return a
// unchanged.
FieldValue mix(const FieldValue& a, const FieldValue& b, float t) {
  if (auto* x = a.as<double>()) return *x + (*b.as<double>() - *x) * static_cast<double>(t);
  if (auto* x = a.as<Vec2>()) {
    const Vec2 y = *b.as<Vec2>();
    return Vec2{lerp(x->x, y.x, t), lerp(x->y, y.y, t)};
  }
  if (auto* x = a.as<Vec3>()) {
    const Vec3 y = *b.as<Vec3>();
    return Vec3{lerp(x->x, y.x, t), lerp(x->y, y.y, t), lerp(x->z, y.z, t)};
  }
  if (auto* x = a.as<Color>()) {
    const Color y = *b.as<Color>();
    return Color{lerp(x->r, y.r, t), lerp(x->g, y.g, t), lerp(x->b, y.b, t), lerp(x->a, y.a, t)};
  }
  return a;
}

}  // namespace

// Needs at least one key. With keys at 0, 1 and 3, t = 1.5 finds i = 2 and blends a quarter of the
// way from the second value to the third.
FieldValue PropertyTrack::sample(double t) const {
  // The first key after t; the key before it holds or starts the segment.
  const auto next = std::upper_bound(times.begin(), times.end(), t);
  if (next == times.begin()) return values.front();
  if (next == times.end()) return values.back();
  const auto i = static_cast<std::size_t>(next - times.begin());
  if (stepped) return values[i - 1];
  // Above zero, since times[i] is after t and times[i - 1] is not.
  const double span = times[i] - times[i - 1];
  return mix(values[i - 1], values[i], static_cast<float>((t - times[i - 1]) / span));
}

int AnimLayer::stateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimationGraph::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace dl
