/*
 * Supplies the sound, rumble, credits and scene change of the ride as separate callbacks. They
 * share little state: StartShake tweens the amplitude, and onFrame passes its current value to the
 * camera shaker, so the rumble changes smoothly between calls. The noise callbacks and the credits
 * share one volume fade. Missing sources, animation controller or shaker are skipped, so the
 * remaining effects still work.
 */
#include "game/Scripts/Levels/Level_1/Elevator/Lvl1_ElevatorScene.h"

#include "engine/core/scene.h"
#include "engine/data/scene_manager.h"
#include "engine/tween/tweens.h"

namespace game {

void Lvl1_ElevatorScene::describe(dl::TypeBuilder<Lvl1_ElevatorScene>& t) {
  t.field("animController", &Lvl1_ElevatorScene::animController);
  t.field("sfxSource", &Lvl1_ElevatorScene::sfxSource);
  t.field("ambienceSource", &Lvl1_ElevatorScene::ambienceSource);
  t.field("gearSource", &Lvl1_ElevatorScene::gearSource);
  t.field("creditsMusic", &Lvl1_ElevatorScene::creditsMusic);
  t.field("levelBed", &Lvl1_ElevatorScene::levelBed);
  t.field("creditsMusicVolume", &Lvl1_ElevatorScene::creditsMusicVolume);
  t.field("shakeParams", &Lvl1_ElevatorScene::shakeParams);
  t.field("minAmp", &Lvl1_ElevatorScene::minAmp);
  t.field("maxAmp", &Lvl1_ElevatorScene::maxAmp);
  // These methods are registered by name along with the fields; they are the ones that the ride's
  // animation frames call.
  t.method("PlaySFXSound", &Lvl1_ElevatorScene::PlaySFXSound);
  t.method("DisableElevatorNoise", &Lvl1_ElevatorScene::DisableElevatorNoise);
  t.method("DisableGearNoise", &Lvl1_ElevatorScene::DisableGearNoise);
  t.method("StartShake", &Lvl1_ElevatorScene::StartShake);
  t.method("PlayCredits", &Lvl1_ElevatorScene::PlayCredits);
  t.method("TeleportToNextLvl", &Lvl1_ElevatorScene::TeleportToNextLvl);
}

void Lvl1_ElevatorScene::onCreate() {
  // Looked up once for the whole scene; if no shaker is found now, onFrame adds no rumble later.
  if (auto* shaker = scene()->findComponent<dl::CameraShaker>()) _shaker = dl::Handle<dl::CameraShaker>(shaker);
}

void Lvl1_ElevatorScene::onFrame() {
  // No source position: the rumble is as strong wherever the camera is.
  if (_shaker && shakeParams) _shaker->shake(shakeParams->params, _amp);
}

void Lvl1_ElevatorScene::StartShake(std::int32_t mp) {
  // With the default limits, 0 gives 0.1, 1 gives 1.0, 2 gives 1.9 and -1 gives 0. The tween
  // starts from the present amplitude, so a call during the ride glides to the new strength over
  // one second.
  const float target = mp >= 0 ? minAmp + (maxAmp - minAmp) * static_cast<float>(mp) : 0.0f;
  dl::tweenFloat(
      *scene(), *this, [](Lvl1_ElevatorScene& s) { return s._amp; }, [](Lvl1_ElevatorScene& s, float v) { s._amp = v; },
      target, kAmpSeconds);
}

void Lvl1_ElevatorScene::PlaySFXSound(const dl::AssetRef<dl::SoundClip>& clip) {
  // Checked before the source is touched, so an empty clip leaves its volume and pitch as they
  // were.
  if (!sfxSource || !clip) return;
  // The car's creaks are low and muffled: quieter and deeper than other one-shots.
  sfxSource->volume = random().range(0.3f, 0.7f);
  sfxSource->pitch = random().range(0.3f, 0.7f);
  sfxSource->playOneShot(clip);
}

// Only lowers the volume over two seconds; the source is not stopped and plays on silently.
void Lvl1_ElevatorScene::fadeOut(dl::SoundSource& source) {
  dl::tweenFloat(
      *scene(), source, [](dl::SoundSource& s) { return s.volume; }, [](dl::SoundSource& s, float v) { s.volume = v; },
      0.0f, kNoiseFadeSeconds);
}

void Lvl1_ElevatorScene::DisableElevatorNoise() {
  if (ambienceSource) fadeOut(*ambienceSource);
}

void Lvl1_ElevatorScene::DisableGearNoise() {
  if (gearSource) fadeOut(*gearSource);
}

void Lvl1_ElevatorScene::PlayCredits() {
  if (animController) animController->setTrigger("ShowCredits");
  if (levelBed) fadeOut(*levelBed);
  if (dl::SoundSource* music = creditsMusic.get()) {
    // Silenced before play() so that the music does not start at its old volume. It rises over
    // three seconds while the level's bed falls over two, so the two overlap.
    music->volume = 0;
    music->play();
    dl::tweenFloat(
        *scene(), *music, [](dl::SoundSource& s) { return s.volume; },
        [](dl::SoundSource& s, float v) { s.volume = v; }, creditsMusicVolume, kMusicFadeSeconds);
  }
}

void Lvl1_ElevatorScene::TeleportToNextLvl() {
  // The load happens at the end of the frame, after the animation that called this.
  if (auto* scenes = context().service<dl::SceneManager>()) scenes->load(kMenuScene);
}

}  // namespace game
