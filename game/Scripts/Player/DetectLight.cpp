#include "game/Scripts/Player/DetectLight.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/light_emitter.h"
#include "engine/render/light_reach.h"

namespace game {

void DetectLight::describe(dl::TypeBuilder<DetectLight>& t) {
  t.field("isInLight", &DetectLight::isInLight);
  t.field("lightLayer", &DetectLight::lightLayer);
  t.field("detectionRadius", &DetectLight::detectionRadius);
  t.field("isFlashLightOn", &DetectLight::isFlashLightOn);
  t.event("LightDetectionResult", &DetectLight::LightDetectionResult);
}

void DetectLight::onFrame() {
  if (isInLight) report(true, _currLightsLayer);
  FindLightSources();
}

void DetectLight::report(bool inLight, dl::LayerMask layer) {
  if (LightDetectionResult.subscriberCount() == 0) return;
  LightDetectionResult.raise(this, LightDetectionResultArgs{inLight, layer});
}

void DetectLight::FindLightSources() {
  if (isFlashLightOn) {
    report(true, {});
    isInLight = true;
    return;
  }
  const dl::Vec3 position = object().position();
  _lightSourcesCollider.clear();
  if (dl::PhysicsWorld* world = dl::PhysicsWorld::of(scene())) {
    world->overlapCircleAll(position.xy(), detectionRadius, lightLayer, _hits);
    for (dl::Collider* c : _hits) _lightSourcesCollider.emplace_back(c);
  }

  for (const auto& collider : _lightSourcesCollider) {
    if (!collider || !lightsPlayer(*collider, position)) continue;
    isInLight = true;
    _currLightsLayer = dl::LayerMask{static_cast<std::uint32_t>(collider->object().layer())};
    return;
  }
  report(false, {});
  isInLight = false;
}

bool DetectLight::lightsPlayer(const dl::Collider& collider, dl::Vec3 playerPosition) {
  const dl::SceneObject& lamp = collider.object();
  const dl::LightEmitter* light = lamp.find<dl::LightEmitter>();
  if (!light) {
    // Level data put a collider on a light layer without a light: it lights nothing.
    const std::string path = lamp.path();
    if (std::find(_reportedWithoutLight.begin(), _reportedWithoutLight.end(), path) == _reportedWithoutLight.end()) {
      _reportedWithoutLight.push_back(path);
      log("DetectLight: " + path + " has a collider on a light layer but no LightEmitter");
    }
    return false;
  }
  // A switched-off emitter draws nothing, so it lights nothing either.
  if (light->intensity == 0 || !light->enabled() || !lamp.activeInScene()) return false;
  return dl::lightReach(*light, playerPosition).inside;
}

}  // namespace game
