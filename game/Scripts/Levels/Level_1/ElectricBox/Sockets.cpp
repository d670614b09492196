/*
 * Turns a pointer release into a connection made by a physics callback. onFrame records the
 * release, onFixedStep marks that a physics step has come, and the next onFrame then drops the
 * release. Until it is dropped, onTriggerStay can connect a matching plug.
 */
#include "game/Scripts/Levels/Level_1/ElectricBox/Sockets.h"

#include "engine/core/engine_context.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input_devices.h"

namespace game {

void Sockets::describe(dl::TypeBuilder<Sockets>& t) {
  t.field("electricShock_Clip", &Sockets::electricShock_Clip);
  t.field("color", &Sockets::color, PointControl::colorNames());
}

void Sockets::onCreate() { _audioSource = dl::Handle<dl::SoundSource>(object().find<dl::SoundSource>()); }

void Sockets::onFrame() {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (_steppedSinceRelease) _releaseUnseen = false;
  if (devices && devices->pointer().wentUp) {
    _releaseUnseen = true;
    // Without this reset, the mark left by an earlier step would drop the new release on the next
    // frame, before any step had seen it.
    _steppedSinceRelease = false;
  }
}

void Sockets::onFixedStep() {
  if (_releaseUnseen) _steppedSinceRelease = true;
}

void Sockets::onTriggerStay(dl::Component& other) {
  const dl::TypeInfo* type = other.typeInfo();
  log(other.object().path() + " (" + (type ? type->name : std::string("collider")) + ")");

  PointControl* point = other.object().find<PointControl>();
  if (!point) return;
  if (point->color != color || point->type != PointControl::Type::End || !_releaseUnseen) return;

  OnConnected.raise(this);
  // Listeners have already run here, before the plug is moved and disabled.
  point->object().setPosition(object().position());
  if (dl::SoundSource* source = _audioSource.get()) {
    source->volume = random().range(0.3f, 0.7f);
    source->pitch = random().range(0.8f, 1.2f);
    source->playOneShot(electricShock_Clip);
  }
  point->setEnabled(false);
  setEnabled(false);
}

}  // namespace game
