// Creature_Chase_AI: one creature from its appearance to the end of its chase. The spawner
// places it at one end of its crossing (CalculateDestination) and starts the eased pass to
// the other end (DoSearch). From its creation on it shakes the camera every frame, harder
// the closer it is to the player, and it catches a player who is within 2 units while in
// light. Either way SearchEndResult reports the end of the chase; a creature that passed
// by is destroyed half a second later, one that caught the player stays where it stood.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_state_machine.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/shake/camera_shaker.h"
#include "engine/shake/shake_preset.h"

namespace game {

class DetectLight;

class Creature_Chase_AI : public dl::Behaviour {
 public:
  struct SearchEndResultArgs {
    bool didCatchPlayer = false;
    // Only set on a catch.
    std::string deathTxt;
  };

  // Fixed by design, not level data: the reach of a creature's claws.
  static constexpr float kCatchDistance = 2.0f;
  static constexpr float kDestroyDelay = 0.5f;

  // Seconds of the crossing; the spawner divides it by its speedMp.
  float speed = 0;
  std::string deathTxt;
  // Taken from the creature's own object at creation.
  dl::Handle<dl::AnimationStateMachine> anim;
  dl::Handle<dl::SoundSource> audioSource;
  dl::AssetRef<dl::SoundClip> growlClip;
  dl::AssetRef<dl::SoundClip> footstepClip;
  // Optional: without it the catch growls.
  dl::AssetRef<dl::SoundClip> roarClip;
  dl::Event<SearchEndResultArgs> SearchEndResult;
  dl::AssetRef<dl::ShakePreset> perlinShake;
  // Creature-to-player distance (world units) to the shake's maximum amplitude.
  dl::Curve amplitudeDistanceCurve;

  // Stands the creature at one of the first two points, facing the other, where the
  // crossing will end. The points are read now only.
  void CalculateDestination(const std::vector<dl::Handle<dl::SceneObject>>& cameraCornerPoints);
  // Moves the crossing's ends along x (a wider view than the points were placed for) and
  // stretches its time by the same proportion, so the creature keeps its pace.
  void StretchCrossing(float startX, float endX);
  void DoSearch();
  // The crossing's completion: no catch.
  void SearchEnd();
  bool IsFacingRight() const;

  void RandomizeAudioSettings();
  void PlayGrowl();
  void PlayFootstep();
  void PlayRoar();

  void onCreate() override;
  void onFrame() override;

  bool chaseEnded() const { return _chaseEnd; }
  dl::Vec3 targetDestination() const { return _targetDestination; }

  static void describe(dl::TypeBuilder<Creature_Chase_AI>& t);

 private:
  dl::AnimationStateMachine* animator();
  void shakeCamera(float distance);
  void playOnce(const dl::AssetRef<dl::SoundClip>& clip);

  dl::Vec3 _targetDestination;
  dl::Handle<dl::SceneObject> _player;
  dl::Handle<DetectLight> _detectLight;
  dl::Handle<dl::CameraShaker> _shaker;
  bool _chaseEnd = false;
};

}  // namespace game
