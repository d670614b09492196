// What the autoplay sees of the running game: objects found by the types of their
// components, fields read through the same reflection as a script's `dump`, placements,
// where things show on screen, and which stretches of floor the lamps light. It never
// writes anything; the pilot acts through input only.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_moves.h"
#include "app/script_player.h"
#include "engine/core/tracked.h"

namespace dl {
class EngineContext;
class Scene;
class SceneObject;
}  // namespace dl

namespace dlapp::autoplay {

class WorldView {
 public:
  WorldView(dl::Scene& scene, const dl::EngineContext& context);

  dl::Scene& scene() const { return scene_; }
  // Looks again for objects made or removed since (creatures come and go).
  void refresh();

  // Live objects carrying a component of this type, active in the scene, in tree order.
  std::vector<dl::SceneObject*> withType(std::string_view type) const;
  // The same, also those switched off (a locker's items, a hidden camera).
  std::vector<dl::SceneObject*> withTypeAnyState(std::string_view type) const;
  dl::SceneObject* player() const;

  // "Component.field" of the object as JSON (null when the object has no such field).
  nlohmann::json field(const dl::SceneObject& object, std::string_view componentDotField) const;
  bool flag(const dl::SceneObject& object, std::string_view componentDotField) const;
  double number(const dl::SceneObject& object, std::string_view componentDotField, double fallback = 0) const;
  std::string text(const dl::SceneObject& object, std::string_view componentDotField) const;
  // The object a reference field points at, or null.
  dl::SceneObject* reference(const dl::SceneObject& object, std::string_view componentDotField) const;
  std::vector<dl::SceneObject*> references(const dl::SceneObject& object, std::string_view componentDotField) const;

  // Where a world object shows through the active camera, in pointer units.
  std::optional<ScreenPoint> onScreen(const dl::SceneObject& object) const;
  std::optional<ScreenPoint> pointOnScreen(dl::Vec3 world) const;
  // The centre of a UI element (a button, a text field), in pointer units.
  std::optional<ScreenPoint> uiCentre(const dl::SceneObject& object) const;

  // The stretches of the floor at `feet` (its y and z) that lamps light between `fromX`
  // and `toX`. With `cautious`, a lamp that is only dimmed (flickering to nothing for a
  // moment) counts as lit.
  // Whether a box (centre, size) holds any collider on the named layers: a floor, a slab.
  bool solidIn(dl::Vec2 centre, dl::Vec2 size, const nlohmann::json& layerNames) const;

  std::vector<LitSpan> litSpans(dl::Vec3 feet, float fromX, float toX, bool cautious) const;

 private:
  dl::Scene& scene_;
  const dl::EngineContext& context_;
  std::map<std::string, std::vector<dl::Handle<dl::SceneObject>>, std::less<>> byType_;
  dl::Handle<dl::SceneObject> player_;
  std::vector<std::string> lightLayers_;
};

}  // namespace dlapp::autoplay
