// PuzzleOneController: the electric box's wire puzzle as a whole. It stays disabled, and
// the wires hidden, until the electric box enables it (the player brought the wires); its
// start-up then shows the wires, mutes the hum and listens to every socket. Once every
// socket is connected, pulling the breaker lever (a press on the controller's collider)
// puts the red lamp out, lights the green one, raises the hum and reports OnPuzzleComplete.
// A pull before that only drops the lever, which springs back after a second.
#pragma once

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/light_emitter.h"

namespace game {

class Sockets;

class PuzzleOneController : public dl::Behaviour {
 public:
  static constexpr float kLeverUp = 2;
  static constexpr float kLeverDown = -2;

  std::vector<dl::Handle<Sockets>> sockets;
  std::int32_t socketsConnected = 0;
  dl::Handle<dl::SceneObject> wires;
  bool allWiresConnected = false;
  dl::Handle<dl::LightEmitter> redLight;
  dl::Handle<dl::LightEmitter> greenLight;
  // A plain list: the electric box adds itself to it directly.
  dl::Event<> OnPuzzleComplete;
  // Shown by its vertical scale: kLeverUp or kLeverDown.
  dl::Handle<dl::SceneObject> lever;
  dl::Handle<dl::SoundSource> electricBuzzing_Source;
  dl::AssetRef<dl::SoundClip> breaker_Clip;
  dl::Handle<dl::SoundSource> audioSource;

  void onCreate() override;
  void onPointerOver() override;

  void OnSocketConnected(dl::Component* sender, const dl::EmptyArgs& args);
  dl::Routine PlaySwitchAnimation();
  void PlaySound(const dl::AssetRef<dl::SoundClip>& clip);

  bool allowLeverInteraction() const { return _allowLeverInteraction; }

  static void describe(dl::TypeBuilder<PuzzleOneController>& t);

 private:
  // Tweens the lever's vertical scale and waits until it gets there.
  void MoveLever(float to);

  bool _allowLeverInteraction = true;
};

}  // namespace game
