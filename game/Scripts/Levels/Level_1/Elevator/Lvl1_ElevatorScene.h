// Lvl1_ElevatorScene: what the ride's animation calls at its frames: one-shot effects, the
// rumble's strength, the fading of the running and gear noises, the credits (with their
// music) and the return to "MainMenu". From the moment its object is active it adds one noise shake a
// frame at the current rumble amplitude; that amplitude is 0 until StartShake is called,
// so the shakes move nothing before the ride.
#pragma once

#include <cstdint>

#include "engine/anim/animation_state_machine.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/shake/camera_shaker.h"
#include "engine/shake/shake_preset.h"

namespace game {

class Lvl1_ElevatorScene : public dl::Behaviour {
 public:
  static constexpr float kAmpSeconds = 1;
  static constexpr float kNoiseFadeSeconds = 2;
  static constexpr float kMusicFadeSeconds = 3;
  static constexpr const char* kMenuScene = "MainMenu";

  // Shows the credits once it gets "ShowCredits".
  dl::Handle<dl::AnimationStateMachine> animController;
  dl::Handle<dl::SoundSource> sfxSource;
  dl::Handle<dl::SoundSource> ambienceSource;
  dl::Handle<dl::SoundSource> gearSource;
  // At the credits the music fades in to creditsMusicVolume and the level's bed fades out.
  dl::Handle<dl::SoundSource> creditsMusic;
  dl::Handle<dl::SoundSource> levelBed;
  float creditsMusicVolume = 1;
  dl::AssetRef<dl::ShakePreset> shakeParams;
  float minAmp = 0.1f;
  float maxAmp = 1;

  void onCreate() override;
  void onFrame() override;

  // Called by the ride's animation frames.
  void PlaySFXSound(const dl::AssetRef<dl::SoundClip>& clip);
  void DisableElevatorNoise();
  void DisableGearNoise();
  // 0 rumbles at minAmp, 1 at maxAmp (and beyond above 1); below 0 the rumble dies out.
  void StartShake(std::int32_t mp);
  void PlayCredits();
  void TeleportToNextLvl();

  float amp() const { return _amp; }

  static void describe(dl::TypeBuilder<Lvl1_ElevatorScene>& t);

 private:
  void fadeOut(dl::SoundSource& source);

  float _amp = 0;
  dl::Handle<dl::CameraShaker> _shaker;
};

}  // namespace game
