/*
 * Turns a held button into planks coming off one by one. The Interact callbacks only record the
 * button in _hold; onFrame reads it, moves _timeHeld up or down, and starts RemoveOne when the
 * hold is long enough. RemoveOne clears _allowToBreak for its whole length, so one plank at a time
 * is worked on, and erases the plank from activePlanks partway through. onFrame notices the empty
 * list on a later frame and calls complete, which ends the barricade.
 */
#include "game/Scripts/Interactables/Handle_Barricade.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_drawer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/GameController/AssistOptions.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

namespace {
constexpr float kPromptFadeOutSeconds = 2;
}  // namespace

void Handle_Barricade::describe(dl::TypeBuilder<Handle_Barricade>& t) {
  t.field("isInteractive", &Handle_Barricade::isInteractive);
  t.field("doesRemoveItem", &Handle_Barricade::doesRemoveItem);
  t.field("itemID", &Handle_Barricade::itemID);
  t.field("range", &Handle_Barricade::range);
  t.field("timeToRemoveOne", &Handle_Barricade::timeToRemoveOne);
  t.field("increaseMp", &Handle_Barricade::increaseMp);
  t.field("decreaseMp", &Handle_Barricade::decreaseMp);
  t.field("delayBetweenEachPlank", &Handle_Barricade::delayBetweenEachPlank);
  t.field("audioSource", &Handle_Barricade::audioSource);
  t.field("wooddropClip", &Handle_Barricade::wooddropClip);
  t.field("soundDelay", &Handle_Barricade::soundDelay);
  t.field("activePlanks", &Handle_Barricade::activePlanks);
  t.field("canvas", &Handle_Barricade::canvas);
  t.field("slider", &Handle_Barricade::slider);
  t.event("OnBarricadesRemoved", &Handle_Barricade::OnBarricadesRemoved);
}

void Handle_Barricade::onCreate() {
  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  _playerInputManager = playerInputManagerOf(player);
  if (_playerInputManager && _playerInputManager->playerInput) {
    auto& interact = _playerInputManager->playerInput->Player().Interact();
    interact.started.subscribe(this, &Handle_Barricade::OnButtonDown);
    interact.canceled.subscribe(this, &Handle_Barricade::OnButtonUp);
  } else {
    log("Handle_Barricade: " + object().path() + ": no player with a PlayerInputManager; the planks stay on");
  }
  if (slider) slider->maxValue = timeToRemoveOne;
  // The planks hang where they are nailed until they are pulled off.
  for (const auto& plank : activePlanks)
    if (plank) plank->gravityScale = 0;
}

void Handle_Barricade::OnButtonDown(const dl::ActionContext&) { _hold.press(settings::holdToToggle(context())); }
void Handle_Barricade::OnButtonUp(const dl::ActionContext&) { _hold.release(); }

// Looked up anew on each call, so gaining or losing the tool counts from the next frame within
// reach.
bool Handle_Barricade::playerHasTool() const {
  const Inventory_System* inventory = _player ? _player->find<Inventory_System>() : nullptr;
  return inventory && inventory->CheckForItem(itemID);
}

void Handle_Barricade::onFrame() {
  if (!isInteractive || _completed || !_player) return;
  // Tested before reach, so the barricade also completes when the player has walked away, and at
  // once if it starts with no planks.
  if (activePlanks.empty()) {
    complete();
    return;
  }
  const float dt = clock().deltaTime();
  _distance = spaceDistance(_player->position(), object().position());
  if (withinReach(_distance, range)) {
    if (canvas) fadePrompt(*scene(), *canvas, true, kPromptFadeOutSeconds);
    // Returning here skips the clamp and the slider update below, so this method leaves the
    // progress alone while the tool is missing or a plank is coming off.
    if (!playerHasTool() || !_allowToBreak) return;
    // With timeToRemoveOne 3 and increaseMp 1.5, an unbroken hold fills in 2 s; with decreaseMp 1,
    // letting go halfway, at 1.5, drains it in 1.5 s.
    _timeHeld += _hold.held() ? dt * increaseMp : -dt * decreaseMp;
    if (_timeHeld >= timeToRemoveOne) {
      log("e");
      _timeHeld = 0;
      startRoutine(RemoveOne());
    }
  } else {
    if (canvas) fadePrompt(*scene(), *canvas, false, kPromptFadeOutSeconds);
    _hold.leaveReach();
    _timeHeld -= dt * decreaseMp;
  }
  // The inner max keeps the upper bound from falling below 0, because std::clamp needs its bounds
  // in order.
  _timeHeld = std::clamp(_timeHeld, 0.0f, std::max(timeToRemoveOne, 0.0f));
  if (slider) slider->setValueSilently(_timeHeld);
}

void Handle_Barricade::complete() {
  // The object exists for another 1.01 s with an empty list. Without this flag onFrame would come
  // back here every frame, removing the item and raising the event again.
  _completed = true;
  if (doesRemoveItem && _player)
    if (Inventory_System* inventory = _player->find<Inventory_System>()) inventory->RemoveItem(itemID);
  if (canvas) dl::fadeTo(*scene(), *canvas, 0, kFadeSeconds);
  scene()->destroy(object(), kDestroyDelay);
  OnBarricadesRemoved.raise(this, {});
}

dl::Routine Handle_Barricade::RemoveOne() {
  // Needs a non-empty list, which onFrame has checked before starting the routine. The handle is
  // copied because the entry is erased before the plank's body is removed.
  dl::Handle<dl::PhysicsBody> plank = activePlanks.front();
  _allowToBreak = false;
  dl::tweenFloat(
      *scene(), *this, [](Handle_Barricade& b) { return b._timeHeld; },
      [](Handle_Barricade& b, float v) { b._timeHeld = v; }, 0.0f, decreaseMp);
  if (slider)
    dl::tweenFloat(
        *scene(), *slider, [](dl::UiSlider& s) { return s.value; },
        [](dl::UiSlider& s, float v) { s.setValueSilently(v); }, 0.0f, decreaseMp);
  dl::SpriteDrawer* sprite = plank ? plank->object().find<dl::SpriteDrawer>() : nullptr;
  // Keeps the sprite's own colour and changes only alpha, so the plank fades without a shift in
  // tint.
  dl::Color faded = sprite ? sprite->color : dl::Color{1, 1, 1, 1};
  faded.a = 0;
  if (plank) plank->gravityScale = 1;

  co_await dl::wait(soundDelay);
  PlaySound(wooddropClip);
  // The two waits add up to 1 s: a soundDelay of 0.4 is followed by 0.6, so the fade starts 1 s
  // after the release for delays up to 1.
  co_await dl::wait(1 - soundDelay);

  // The plank may have gone with its object while it fell; the list still loses its entry.
  if (plank) {
    if (dl::SpriteDrawer* drawer = plank->object().find<dl::SpriteDrawer>())
      dl::tweenColor(
          *scene(), *drawer, [](dl::SpriteDrawer& s) { return s.color; },
          [](dl::SpriteDrawer& s, dl::Color c) { s.color = c; }, faded, kFadeSeconds);
    if (dl::CollisionBox* box = plank->object().find<dl::CollisionBox>()) box->setEnabled(false);
    // Runs as a routine of its own, so its 1.01 s wait does not hold up the next plank; the body
    // goes just after the 1 s fade.
    startRoutine(RemoveBodyLater(plank));
  }
  // Erasing the last entry lets onFrame complete the barricade without waiting for the delay
  // below.
  if (!activePlanks.empty()) activePlanks.erase(activePlanks.begin());

  // Adds to the 1 s above: with a delay of 0.5, work on the next plank can start about 1.5 s after
  // this one's release.
  co_await dl::wait(delayBetweenEachPlank);
  _allowToBreak = true;
}

dl::Routine Handle_Barricade::RemoveBodyLater(dl::Handle<dl::PhysicsBody> body) {
  co_await dl::wait(kBodyRemovalDelay);
  // Without its body the faded plank stops falling and stays where it is, unseen.
  if (body) scene()->destroy(*body);
}

void Handle_Barricade::PlaySound(const dl::AssetRef<dl::SoundClip>& clip) {
  // Without a source or a clip the plank still falls and fades, just silently.
  if (!audioSource || !clip) return;
  audioSource->volume = random().range(0.8f, 1.2f);
  audioSource->pitch = random().range(0.8f, 1.2f);
  audioSource->playOneShot(clip);
}

}  // namespace game
