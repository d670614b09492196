/*
 * Watches a set of switches and runs its success steps once none of them is off. A flip event runs
 * the check first and repaints the lamps second, so the flip that solves the panel also shows the
 * solved colour. isPuzzleComplete is the latch that keeps the success steps from running again.
 */
#include "game/Scripts/Levels/Level_1/FuseBox/Lvl1_fusesSwitching.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/Creature/EnableSpawner.h"
#include "game/Scripts/Interactables/Locker.h"
#include "game/Scripts/Levels/Level_1/FuseBox/FuseSwitch.h"

namespace game {

void Lvl1_fusesSwitching::describe(dl::TypeBuilder<Lvl1_fusesSwitching>& t) {
  t.field("buzzingSource", &Lvl1_fusesSwitching::buzzingSource);
  t.field("lockerUnlock", &Lvl1_fusesSwitching::lockerUnlock);
  t.field("fuseSwitches", &Lvl1_fusesSwitching::fuseSwitches);
  t.field("isPuzzleComplete", &Lvl1_fusesSwitching::isPuzzleComplete);
  t.field("lockerToOpen", &Lvl1_fusesSwitching::lockerToOpen);
  t.field("lamps", &Lvl1_fusesSwitching::lamps);
  t.event("OnPuzzle2Complete", &Lvl1_fusesSwitching::OnPuzzle2Complete);
  t.method("CheckAllSwitches", &Lvl1_fusesSwitching::CheckAllSwitches);
}

void Lvl1_fusesSwitching::onCreate() {
  isPuzzleComplete = false;
  _enableSpawner = object().find<EnableSpawner>();
  for (const auto& fuse : fuseSwitches)
    if (fuse) fuse->OnStateAlter.subscribe(this, &Lvl1_fusesSwitching::OnFuseSwitch);
  // Shows the starting states without checking them: a panel that begins with no switch off stays
  // unsolved until a flip is reported or CheckAllSwitches is called.
  showLamps();
}

void Lvl1_fusesSwitching::OnFuseSwitch(dl::Component*, const dl::EmptyArgs&) {
  CheckAllSwitches();
  showLamps();
}

void Lvl1_fusesSwitching::showLamps() {
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    dl::SpriteDrawer* lamp = lamps[i].get();
    if (!lamp) continue;
    // Lamps and switches pair by index; a lamp with no switch at its index stays dark until the
    // panel is solved.
    const FuseSwitch* fuse = i < fuseSwitches.size() ? fuseSwitches[i].get() : nullptr;
    if (isPuzzleComplete)
      lamp->color = kLampSolved;
    else
      lamp->color = fuse && fuse->currState == FuseSwitch::CurrentState::On ? kLampGlowing : kLampDark;
  }
}

void Lvl1_fusesSwitching::CheckAllSwitches() {
  // An unset handle does not count as off, and any_of over an empty list is false, so a panel
  // without switches passes the check.
  const bool anyOff = std::any_of(fuseSwitches.begin(), fuseSwitches.end(), [](const dl::Handle<FuseSwitch>& fuse) {
    return fuse && fuse->currState == FuseSwitch::CurrentState::Off;
  });
  if (isPuzzleComplete || anyOff) return;
  log("True");
  // Set before the event is raised, so a listener that leads back into this method returns early.
  isPuzzleComplete = true;
  if (lockerToOpen) lockerToOpen->isLocked = false;
  OnPuzzle2Complete.raise(this);
  if (_enableSpawner) _enableSpawner->EnableDesiredSpawner();
  if (dl::SoundSource* buzzing = buzzingSource.get())
    dl::tweenFloat(
        *scene(), *buzzing, [](dl::SoundSource& a) { return a.volume; },
        [](dl::SoundSource& a, float v) { a.volume = v; }, kBuzzingVolume, 1.0f);
  if (lockerUnlock) lockerUnlock->playOneShot(lockerUnlock->clip);
  for (const auto& fuse : fuseSwitches) {
    if (!fuse) continue;
    // Press refuses on either of these flags, but AlterState tests neither.
    fuse->isInteractable = false;
    fuse->setEnabled(false);
  }
}

}  // namespace game
