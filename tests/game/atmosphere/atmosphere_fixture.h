// The spells' strip (tests/data/atmosphere/atmosphere.scene.json) through the real loader:
// a weightless player that tests put down inside or outside the zones, the camera that
// follows it, the blink and flash covers and the volume they change.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/physics/physics_body.h"
#include "engine/render/effects_volume.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/Levels/Level_1/HiddenLvl_ChoosingOption.h"
#include "game/Scripts/Player/Sanity.h"
#include "game/Scripts/Player_Triggers/Flashback.h"
#include "game/Scripts/Player_Triggers/FlashbackTrigger.h"
#include "game/Scripts/Player_Triggers/Hellucinate.h"
#include "game/Scripts/Player_Triggers/HellucinateCollisionTrigger.h"
#include "support/game_world.h"

namespace dltest {

class Atmosphere : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  Atmosphere() {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/atmosphere/atmosphere.scene.json");
    player = find("Player");
    camera = find("Camera");
    sanity = player->find<game::Sanity>();
    body = player->find<dl::PhysicsBody>();
    profile = &find("Volume")->find<dl::EffectsVolume>()->profile;
    dream = find("Dream")->find<game::HellucinateCollisionTrigger>();
    memory = find("Memory")->find<game::FlashbackTrigger>();
    spot = find("Spot")->find<game::HiddenLvl_ChoosingOption>();
    world.frame();
  }

  dl::SceneObject* find(const char* path) const { return world.scene().find(path); }
  float opacity(const char* path) const { return find(path)->find<dl::UiGroup>()->opacity; }
  float blink() const { return opacity("Screen/Blink"); }
  float flash() const { return opacity("Screen/Flash"); }
  float fieldOfView() const { return camera->find<dl::ViewCamera>()->fieldOfView; }
  float focus() const { return profile->depthOfField.focusDistance; }
  const std::string& caption() const { return find("Screen/Captions")->find<dl::UiText>()->text; }
  void placeAt(float x, float y = 0) { player->setPosition({x, y, 0}); }
  // The player steps into the zone at `x` and the frame that reports the entry runs.
  void enterAt(float x) {
    placeAt(x);
    world.frame();
  }
  void interact() {
    world.devices->press("<Keyboard>/e");
    world.frame();
    world.devices->release("<Keyboard>/e");
    world.frame();
  }
  // Frames until `done` holds (at most `limit` seconds); the seconds it took.
  template <class F>
  float secondsUntil(F done, float limit = 20) {
    for (int n = 0; n < static_cast<int>(limit * 60); ++n) {
      if (done()) return static_cast<float>(n) * kFrame;
      world.frame();
    }
    ADD_FAILURE() << "never happened within " << limit << " s";
    return limit;
  }

  GameWorld world;
  dl::SceneObject* player = nullptr;
  dl::SceneObject* camera = nullptr;
  game::Sanity* sanity = nullptr;
  dl::PhysicsBody* body = nullptr;
  dl::EffectsProfile* profile = nullptr;
  game::HellucinateCollisionTrigger* dream = nullptr;
  game::FlashbackTrigger* memory = nullptr;
  game::HiddenLvl_ChoosingOption* spot = nullptr;
};

}  // namespace dltest
