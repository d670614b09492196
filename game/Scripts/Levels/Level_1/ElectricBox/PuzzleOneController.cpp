/*
 * Counts socket connections and decides what a pull of the lever does. Each connection reported by
 * a socket raises the count, and a flag is set when it equals the length of the socket list. A
 * press on the collider starts a coroutine that reads this flag once, just after the swing begins.
 * Without the flag the lever comes back up and can be pulled again; with it the lamps and hum
 * tween to their powered levels and the lever stays locked.
 */
#include "game/Scripts/Levels/Level_1/ElectricBox/PuzzleOneController.h"

#include "engine/core/engine_context.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_devices.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/Sockets.h"

namespace game {

void PuzzleOneController::describe(dl::TypeBuilder<PuzzleOneController>& t) {
  t.field("sockets", &PuzzleOneController::sockets);
  t.field("socketsConnected", &PuzzleOneController::socketsConnected);
  t.field("wires", &PuzzleOneController::wires);
  t.field("allWiresConnected", &PuzzleOneController::allWiresConnected);
  t.field("redLight", &PuzzleOneController::redLight);
  t.field("greenLight", &PuzzleOneController::greenLight);
  t.field("lever", &PuzzleOneController::lever);
  t.field("electricBuzzing_Source", &PuzzleOneController::electricBuzzing_Source);
  t.field("breaker_Clip", &PuzzleOneController::breaker_Clip);
  t.field("audioSource", &PuzzleOneController::audioSource);
}

void PuzzleOneController::onCreate() {
  if (dl::SceneObject* w = wires.get()) w->setActive(true);
  if (dl::SoundSource* hum = electricBuzzing_Source.get()) hum->volume = 0;
  for (const auto& socket : sockets)
    if (Sockets* s = socket.get()) s->OnConnected.subscribe(this, &PuzzleOneController::OnSocketConnected);
}

void PuzzleOneController::OnSocketConnected(dl::Component*, const dl::EmptyArgs&) {
  // A socket disables itself after raising its event, so each adds one: with four sockets, the
  // fourth event sets the flag. An empty handle in the list still counts in size(), so every entry
  // has to be a real socket.
  ++socketsConnected;
  if (socketsConnected == static_cast<std::int32_t>(sockets.size())) allWiresConnected = true;
}

void PuzzleOneController::onPointerOver() {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  // The wentDown test limits this to the frame of the press, however long the pointer stays over
  // the collider.
  if (devices && devices->pointer().wentDown && _allowLeverInteraction) startRoutine(PlaySwitchAnimation());
}

// Starts the lever's half-second swing; the sequence goes on at once, so the breaker's
// sound comes with the pull and the spring-back timing counts from the pull.
void PuzzleOneController::MoveLever(float to) {
  if (dl::SceneObject* target = lever.get()) dl::scaleAxisTo(*scene(), *target, dl::Axis::Y, to, 0.5f);
}

dl::Routine PuzzleOneController::PlaySwitchAnimation() {
  _allowLeverInteraction = false;
  MoveLever(kLeverDown);
  PlaySound(breaker_Clip);
  if (!allWiresConnected) {
    // The swing down takes half of this second, so the lever rests at the bottom for the other
    // half.
    co_await dl::wait(1.0f);
    MoveLever(kLeverUp);
    _allowLeverInteraction = true;
    co_return;
  }
  dl::Scene& s = *scene();
  if (dl::LightEmitter* red = redLight.get())
    dl::tweenFloat(
        s, *red, [](dl::LightEmitter& l) { return l.intensity; }, [](dl::LightEmitter& l, float v) { l.intensity = v; },
        0.0f, 0.5f);
  if (dl::LightEmitter* green = greenLight.get())
    dl::tweenFloat(
        s, *green, [](dl::LightEmitter& l) { return l.intensity; },
        [](dl::LightEmitter& l, float v) { l.intensity = v; }, 0.1f, 0.5f);
  if (dl::SoundSource* hum = electricBuzzing_Source.get())
    dl::tweenFloat(
        s, *hum, [](dl::SoundSource& a) { return a.volume; }, [](dl::SoundSource& a, float v) { a.volume = v; }, 1.0f,
        1.0f);
  // No wait precedes this, so listeners run while the lights and the hum are still changing.
  OnPuzzleComplete.raise(this);
}

void PuzzleOneController::PlaySound(const dl::AssetRef<dl::SoundClip>& clip) {
  dl::SoundSource* source = audioSource.get();
  if (!source) return;
  source->volume = random().range(0.3f, 0.7f);
  source->pitch = random().range(0.8f, 1.2f);
  source->playOneShot(clip);
}

}  // namespace game
