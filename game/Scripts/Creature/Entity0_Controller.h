// Entity0_Controller: the shadow that follows the player in the dark.
//
// After a wait (drawn once, between minDelay and maxDelay) it is allowed: it keeps to a
// point behind the player, and darkness reports show it after activationDelay. A lamp on
// the layer "Light" hides it at once and cancels every appearance on its way. Lit on
// "Player_Light" while it shows, it stares: the countdown drains sanity, and at
// maxStareTime it lunges at the player (0.3 s) and the jump scare follows. A lunge or a
// broken-off stare sends it back to its wait; the stare time left over from a lunge makes
// its next allowed frame break off at once, so after a scare it waits twice.
//
// It moves in world space, so it may sit under a room's object in the level, and it makes
// one follow move at a time (each followSpeed seconds long), re-aiming when one ends.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_drawer.h"
#include "engine/tween/tween_runner.h"
#include "game/Scripts/Player/DetectLight.h"
#include "game/Scripts/Player/PlayerJumpscare.h"

namespace game {

class Entity0_Controller : public dl::Behaviour {
 public:
  static constexpr const char* kBanishingLayer = "Light";
  static constexpr const char* kStaringLayer = "Player_Light";
  static constexpr float kLungeSeconds = 0.3f;

  float maxDelay = 0;
  float minDelay = 0;
  bool allowEntityToSpawn = false;
  dl::Handle<dl::SceneObject> player;
  dl::Handle<PlayerJumpscare> playerJumpscare;
  dl::Handle<DetectLight> detectLight;
  dl::Handle<dl::SpriteDrawer> entitySprite;
  float range = 0;
  dl::AssetRef<dl::SoundClip> screamClip;
  float sanityLossAmt = 0;
  float activationDelay = 0;
  // Seconds of each follow move.
  float followSpeed = 0;
  // Where it stands from the player; the x sign is turned every frame to point behind.
  dl::Vec2 entityOffset;
  bool allowCountdown = false;
  float maxStareTime = 0;

  void LightDetectionResult(dl::Component* sender, const DetectLight::LightDetectionResultArgs& e);
  void JumpScarePlayer();

  void onCreate() override;
  void onFrame() override;

  float currStareTime() const { return _currStareTime; }
  float delay() const { return _delay; }
  float currTime() const { return _currTime; }
  bool visible() const { return entitySprite && entitySprite->visible; }

  static void describe(dl::TypeBuilder<Entity0_Controller>& t);

 private:
  dl::Routine EnableSprite();
  void setVisible(bool shown);
  void followPlayer();
  void countDown();
  void lunge();
  void breakOffStare();
  Sanity* playerSanity() const;

  float _currStareTime = 0;
  float _delay = 0;
  float _currTime = 0;
  dl::TweenBuilder _follow;
};

}  // namespace game
