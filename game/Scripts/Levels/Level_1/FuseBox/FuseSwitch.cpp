#include "game/Scripts/Levels/Level_1/FuseBox/FuseSwitch.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/Interactables/OneShotSound.h"

namespace game {

namespace {
// How many linked flips deep the chain under way is. A chain longer than any panel could
// need means the links loop (a pulls b, b pulls a, in the states that keep it going), and
// it stops there instead of overflowing the stack.
int gChainDepth = 0;
constexpr int kMaxChainDepth = 64;
}  // namespace

void FuseSwitch::describe(dl::TypeBuilder<FuseSwitch>& t) {
  t.field("isInteractable", &FuseSwitch::isInteractable);
  t.field("currState", &FuseSwitch::currState, {{"On", 0}, {"Off", 1}});
  t.field("switchToAlter", &FuseSwitch::switchToAlter);
  t.field("alterWhenOn", &FuseSwitch::alterWhenOn);
  t.field("alterWhenOff", &FuseSwitch::alterWhenOff);
  t.event("OnStateAlter", &FuseSwitch::OnStateAlter);
  t.method("AlterState", &FuseSwitch::AlterState);
  t.method("Press", &FuseSwitch::Press);
}

void FuseSwitch::onCreate() { _source = object().find<dl::SoundSource>(); }

void FuseSwitch::onPointerDown() { Press(); }

void FuseSwitch::Press() {
  if (enabled() && isInteractable) AlterState();
}

void FuseSwitch::AlterState() {
  if (gChainDepth >= kMaxChainDepth) {
    log("FuseSwitch: " + object().path() + ": the switch links form a loop; the chain stops here");
    return;
  }
  if (_source) playVariedOneShot(_source.get(), _source->clip, random(), {0.8f, 1.2f});
  // A flip still under way stops where it is and the new one mirrors from there.
  dl::stopTweens(*scene(), object());
  _targetYPos = -object().localScale().y;
  dl::scaleAxisTo(*scene(), object(), dl::Axis::Y, _targetYPos, kFlipSeconds);
  if (_targetYPos < 0) currState = CurrentState::Off;
  if (_targetYPos > 0) currState = CurrentState::On;
  if (switchToAlter &&
      ((alterWhenOn && currState == CurrentState::On) || (alterWhenOff && currState == CurrentState::Off))) {
    ++gChainDepth;
    switchToAlter->AlterState();
    --gChainDepth;
  }
  OnStateAlter.raise(this);
}

}  // namespace game
