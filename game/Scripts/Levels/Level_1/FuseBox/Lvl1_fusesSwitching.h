// Lvl1_fusesSwitching: the fuse switch panel. Whenever a switch reports a flip it looks at
// all of them; the first time none is off, it unlocks the maintenance locker, raises
// OnPuzzle2Complete, wakes the creature spawner held by the EnableSpawner on its own
// object (if any), brings the buzzing up to half volume, plays the unlock sound and
// freezes every switch.
//
// `lamps` (optional, one under each switch, in the order of `fuseSwitches`) show the goal:
// a lamp glows while its switch is on, so the panel is solved when every lamp is lit, and
// on success they all burn bright.
#pragma once

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_drawer.h"

namespace game {

class EnableSpawner;
class FuseSwitch;
class Locker;

class Lvl1_fusesSwitching : public dl::Behaviour {
 public:
  static constexpr float kBuzzingVolume = 0.5f;
  static constexpr dl::Color kLampDark{0.35f, 0.07f, 0.05f, 1};
  static constexpr dl::Color kLampGlowing{0.2f, 0.55f, 0.25f, 1};
  static constexpr dl::Color kLampSolved{0.3f, 1, 0.4f, 1};

  dl::Handle<dl::SoundSource> buzzingSource;
  dl::Handle<dl::SoundSource> lockerUnlock;
  std::vector<dl::Handle<FuseSwitch>> fuseSwitches;
  bool isPuzzleComplete = false;
  dl::Handle<Locker> lockerToOpen;
  std::vector<dl::Handle<dl::SpriteDrawer>> lamps;
  dl::Event<> OnPuzzle2Complete;

  void onCreate() override;

  void OnFuseSwitch(dl::Component* sender, const dl::EmptyArgs& args);
  void CheckAllSwitches();

  static void describe(dl::TypeBuilder<Lvl1_fusesSwitching>& t);

 private:
  void showLamps();

  dl::Handle<EnableSpawner> _enableSpawner;
};

}  // namespace game
