// Sockets: one socket of the electric box's wire puzzle, a trigger area on the panel. A
// plug (a PointControl of type End) of the socket's colour that the player lets go of
// while it lies in the area connects: the plug snaps to the socket's centre with a spark,
// the plug can no longer be dragged and the socket switches itself off. Each socket is
// connected once; OnConnected tells the puzzle's controller.
#pragma once

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/PointControl.h"

namespace game {

class Sockets : public dl::Behaviour {
 public:
  using Color = PointControl::Color;

  dl::AssetRef<dl::SoundClip> electricShock_Clip;
  Color color = Color::Red;
  // A plain list: the controller adds itself to it directly.
  dl::Event<> OnConnected;

  void onCreate() override;
  void onFrame() override;
  void onFixedStep() override;
  void onTriggerStay(dl::Component& other) override;

  static void describe(dl::TypeBuilder<Sockets>& t);

 private:
  dl::Handle<dl::SoundSource> _audioSource;
  // A release of the pointer button counts until a physics step has seen it: at 60 frames
  // a second and 50 steps, one frame in six has no step, and a plug let go of in such a
  // frame would otherwise stay on its socket unconnected.
  bool _releaseUnseen = false;
  bool _steppedSinceRelease = false;
};

}  // namespace game
