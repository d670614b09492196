/*
 * Answers questions about the running scene by reading it. A refresh walks the object tree, files
 * handles to the objects under the type names of their components, and reads the light layers from
 * the player; the type queries and the search for lit floor work from that stored result, so
 * objects made later stay unseen until the next refresh. Typed field readers share one JSON lookup
 * and turn a missing or mismatched field into a neutral value. Screen queries give points in the
 * input devices' fixed reference size, with y growing downwards.
 */
#include "app/autoplay_world.h"

#include <algorithm>

#include "app/field_probe.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/data/field_access.h"
#include "engine/data/scene_file.h"
#include "engine/input/input_devices.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera_projection.h"
#include "engine/render/light_emitter.h"
#include "engine/render/light_reach.h"
#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_system.h"

namespace dlapp::autoplay {

WorldView::WorldView(dl::Scene& scene, const dl::EngineContext& context) : scene_(scene), context_(context) {
  refresh();
}

// The walk uses its own stack. Roots and children are pushed in reverse, so popping visits them in
// tree order, a parent before its children, and the lists in byType_ keep that order.
void WorldView::refresh() {
  byType_.clear();
  std::vector<dl::SceneObject*> stack;
  for (auto it = scene_.roots().rbegin(); it != scene_.roots().rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    dl::SceneObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components())
      if (const dl::TypeInfo* info = c->typeInfo()) {
        auto& list = byType_[info->name];
        // An object can carry several components of one type. They are visited one after another,
        // so comparing with the last entry is enough to list the object once.
        if (list.empty() || list.back().get() != o) list.emplace_back(o);
      }
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  player_ = scene_.findWithTag("Player");
  // Cleared before the player is looked at: with no player, or no such array, the list stays empty
  // and litSpans finds no lamps at all.
  lightLayers_.clear();
  if (dl::SceneObject* p = player_.get()) {
    const nlohmann::json layers = field(*p, "DetectLight.lightLayer");
    if (layers.is_array())
      for (const auto& name : layers)
        if (name.is_string()) lightLayers_.push_back(name.get<std::string>());
  }
}

std::vector<dl::SceneObject*> WorldView::withTypeAnyState(std::string_view type) const {
  std::vector<dl::SceneObject*> out;
  auto it = byType_.find(type);
  if (it == byType_.end()) return out;
  // A handle may have gone null since the last refresh; such entries are skipped, not removed.
  for (const auto& h : it->second)
    if (dl::SceneObject* o = h.get()) out.push_back(o);
  return out;
}

std::vector<dl::SceneObject*> WorldView::withType(std::string_view type) const {
  std::vector<dl::SceneObject*> out = withTypeAnyState(type);
  // Activity is tested at the time of the call, so an object switched on or off since the last
  // refresh is still sorted correctly.
  std::erase_if(out, [](dl::SceneObject* o) { return !o->activeInScene(); });
  return out;
}

dl::SceneObject* WorldView::player() const { return player_.get(); }

nlohmann::json WorldView::field(const dl::SceneObject& object, std::string_view componentDotField) const {
  dl::FieldDump dump = dl::dumpField(object, componentDotField, dl::projectSettingsOf(context_));
  // A failed dump becomes JSON null, which is no boolean, number, string or array, so the readers
  // below reach their fallback without an error path of their own.
  return dump.ok() ? std::move(dump.value) : nlohmann::json();
}

bool WorldView::flag(const dl::SceneObject& object, std::string_view componentDotField) const {
  const nlohmann::json v = field(object, componentDotField);
  return v.is_boolean() && v.get<bool>();
}

double WorldView::number(const dl::SceneObject& object, std::string_view componentDotField, double fallback) const {
  const nlohmann::json v = field(object, componentDotField);
  return v.is_number() ? v.get<double>() : fallback;
}

std::string WorldView::text(const dl::SceneObject& object, std::string_view componentDotField) const {
  const nlohmann::json v = field(object, componentDotField);
  return v.is_string() ? v.get<std::string>() : std::string();
}

dl::SceneObject* WorldView::reference(const dl::SceneObject& object, std::string_view componentDotField) const {
  const nlohmann::json v = field(object, componentDotField);
  if (!v.is_string()) return nullptr;
  std::string error;
  return findSceneObject(scene_, v.get<std::string>(), error);
}

std::vector<dl::SceneObject*> WorldView::references(const dl::SceneObject& object,
                                                    std::string_view componentDotField) const {
  std::vector<dl::SceneObject*> out;
  const nlohmann::json v = field(object, componentDotField);
  if (!v.is_array()) return out;
  for (const auto& path : v) {
    std::string error;
    // An entry that is not a string becomes null instead of being dropped, so result i belongs to
    // element i of the field. Callers must check each pointer.
    out.push_back(path.is_string() ? findSceneObject(scene_, path.get<std::string>(), error) : nullptr);
  }
  return out;
}

std::optional<ScreenPoint> WorldView::onScreen(const dl::SceneObject& object) const {
  return pointOnScreen(object.position());
}

std::optional<ScreenPoint> WorldView::pointOnScreen(dl::Vec3 world) const {
  dl::ViewCamera* camera = dl::RenderRegistry::of(scene_).activeCamera();
  if (!camera) return std::nullopt;
  const dl::Vec2 reference = dl::InputDevices::kReferenceSize;
  const dl::Vec3 p = dl::CameraProjection::of(*camera, reference).worldToScreen(world);
  // Only z is tested here: a point past the edges of the picture is still returned, with
  // coordinates outside the reference size.
  if (p.z <= 0) return std::nullopt;
  // The projection's origin is the bottom-left corner; the pointer's the top-left.
  return ScreenPoint{p.x, reference.y - p.y};
}

std::optional<ScreenPoint> WorldView::uiCentre(const dl::SceneObject& object) const {
  const dl::Vec2 reference = dl::InputDevices::kReferenceSize;
  for (const dl::UiNode& n : dl::UiSystem::of(scene_).layOut(reference)) {
    if (&n.element->object() != &object) continue;
    // Half the size is the element's middle in its own space; toCanvas carries it to canvas space.
    // Both branches below then yield a point with y upwards, which the return flips.
    const dl::Vec2 c = n.layout.toCanvas.apply(n.layout.size * 0.5f);
    dl::Vec2 window;
    if (n.canvas->space == dl::UiCanvasSpace::Screen) {
      window = c * n.canvas->pixelsPerUnit(reference);
    } else {
      dl::ViewCamera* camera = dl::RenderRegistry::of(scene_).activeCamera();
      if (!camera) return std::nullopt;
      const dl::Vec3 w = n.canvas->canvasToWorld().transformPoint({c.x, c.y, 0});
      window = dl::CameraProjection::of(*camera, reference).worldToScreen(w).xy();
    }
    return ScreenPoint{window.x, reference.y - window.y};
  }
  return std::nullopt;
}

bool WorldView::solidIn(dl::Vec2 centre, dl::Vec2 size, const nlohmann::json& layerNames) const {
  dl::PhysicsWorld* physics = dl::PhysicsWorld::of(&scene_);
  // Without a physics world or a list of names the answer is false, the same as for an empty box.
  if (!physics || !layerNames.is_array()) return false;
  const dl::ProjectSettings& project = dl::projectSettingsOf(context_);
  dl::LayerMask mask;
  // Builds one bit per named layer: names matching layers 0 and 3 give 1 | 8 = 9. A name that
  // matches no layer adds nothing.
  for (int layer = 0; layer < dl::kLayerCount; ++layer)
    for (const auto& name : layerNames)
      if (name.is_string() && project.layerName(layer) == name.get<std::string>()) mask.bits |= 1u << layer;
  return physics->overlapBox(centre, size, mask) != nullptr;
}

// Samples the floor every 0.1 units and joins neighbouring lit samples into spans. Lit samples at
// 2.0, 2.1 and 2.2 give the span 2.0 to 2.2; a single one gives a span of zero width. Edges are
// therefore only as exact as the step.
std::vector<LitSpan> WorldView::litSpans(dl::Vec3 feet, float fromX, float toX, bool cautious) const {
  const dl::ProjectSettings& project = dl::projectSettingsOf(context_);
  std::vector<const dl::LightEmitter*> lamps;
  for (dl::SceneObject* o : withType("LightEmitter")) {
    const std::string& layer = project.layerName(o->layer());
    if (std::find(lightLayers_.begin(), lightLayers_.end(), layer) == lightLayers_.end()) continue;
    const auto* light = o->find<dl::LightEmitter>();
    if (!light || !light->enabled()) continue;
    if (light->intensity <= 0 && !cautious) continue;
    // Lamps far from the stretch cannot light it.
    const dl::Vec3 at = o->position();
    if (at.x + light->outerRadius < fromX || at.x - light->outerRadius > toX) continue;
    // The extra unit keeps lamps just out of reach in height: with a radius of 4, a lamp 5 above
    // the feet stays and one 5.5 above is dropped. The exact test is left to lightReach.
    if (std::abs(at.y - feet.y) > light->outerRadius + 1) continue;
    lamps.push_back(light);
  }
  std::vector<LitSpan> spans;
  constexpr float kStep = 0.1f;
  bool inSpan = false;
  // Adding the step repeatedly gathers rounding error, and the small slack keeps the sample at toX
  // from being lost to it. If toX lies clearly left of fromX, no sample is taken and the result is
  // empty.
  for (float x = fromX; x <= toX + 1e-4f; x += kStep) {
    bool lit = false;
    for (const dl::LightEmitter* light : lamps) {
      if (dl::lightReach(*light, {x, feet.y, feet.z}).inside) {
        lit = true;
        break;
      }
    }
    if (lit && !inSpan) spans.push_back({x, x});
    if (lit) spans.back().right = x;
    inSpan = lit;
  }
  return spans;
}

}  // namespace dlapp::autoplay
