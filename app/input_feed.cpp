/*
 * Applies inputs to the devices or the active scene and, while a recorder is set, logs them under
 * the current frame number. With a recorder, handleDeviceEvent turns keys, mouse, text and focus
 * changes into RecordedInput values and sends them through apply, the same path a replay takes;
 * without one, events go straight to the devices. The frame number has to be set before a frame's
 * inputs arrive, because apply stamps them with the stored one.
 */
#include "app/input_feed.h"

#include <SDL2/SDL.h>

#include "app/field_probe.h"
#include "engine/data/scene_manager.h"
#include "engine/input/control.h"
#include "engine/input/input_devices.h"

namespace dlapp {

std::string InputFeed::apply(const RecordedInput& in) {
  switch (in.op) {
    case RecordedOp::Press:
    case RecordedOp::Release: {
      const bool ok = in.op == RecordedOp::Press ? devices_.press(in.target) : devices_.release(in.target);
      if (!ok) return "\"" + in.target + "\" names no control";
      break;
    }
    case RecordedOp::Stick:
      if (!devices_.setStick(in.target, {in.x, in.y})) return "\"" + in.target + "\" is not a stick";
      break;
    case RecordedOp::Pointer:
      devices_.setPointerReference(in.x, in.y);
      break;
    case RecordedOp::MouseDown:
      devices_.pointerDown();
      break;
    case RecordedOp::MouseUp:
      devices_.pointerUp();
      break;
    case RecordedOp::Type:
      devices_.typeText(in.text);
      break;
    case RecordedOp::FocusLost:
      devices_.loseWindowFocus();
      break;
    case RecordedOp::FocusGained:
      devices_.gainWindowFocus();
      break;
    case RecordedOp::Pad: {
      // The pad in the player's hands becomes one of this family: pads attached by
      // injection before it are unplugged, so pad presses go to this one.
      const auto family = padFamilyNamed(in.text);
      if (!family) return "\"" + in.text + "\" is not a pad family";
      // Walks a copy of the ids, so detaching a pad cannot disturb the loop. Injected pads are the
      // ones with negative ids.
      for (int id : std::vector<int>(devices_.gamepads()))
        if (id < 0) devices_.detachGamepad(id);
      devices_.attachInjectedGamepad(*family);
      break;
    }
    case RecordedOp::Set: {
      dl::Scene* scene = scenes_.activeScene();
      if (!scene) return "no scene is running";
      if (std::string error = writeObjectField(*scene, in.target, in.field, in.value, context_); !error.empty())
        return error;
      break;
    }
  }
  // Every refusal above has already returned, so only inputs that took effect are written.
  if (recorder_) recorder_->input(frame_, in);
  return {};
}

void InputFeed::handleDeviceEvent(const SDL_Event& event) {
  if (!recorder_) {
    devices_.handleEvent(event);
    return;
  }
  RecordedInput in;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats are dropped, so a held key is recorded as one press.
      if (event.key.repeat) return;
      in.op = event.type == SDL_KEYDOWN ? RecordedOp::Press : RecordedOp::Release;
      // A scancode names the key's physical position, not the letter the layout gives it.
      in.target = dl::controlPath({dl::DeviceKind::Keyboard, static_cast<int>(event.key.keysym.scancode)});
      apply(in);
      return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The pointer goes in as reference units, which do not depend on the window's size.
      const dl::Vec2 size = devices_.windowSize();
      const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
      const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
      // MouseDown and MouseUp carry no button, so only the left one has a recorded form.
      if (event.type != SDL_MOUSEMOTION && event.button.button != SDL_BUTTON_LEFT) return;
      in.op = RecordedOp::Pointer;
      // With a reference width of 1920, x = 480 in a window 960 wide becomes 960. A window size of
      // 0 gives 0 instead of a division by zero.
      in.x = size.x > 0 ? static_cast<float>(x) * dl::InputDevices::kReferenceSize.x / size.x : 0;
      in.y = size.y > 0 ? static_cast<float>(y) * dl::InputDevices::kReferenceSize.y / size.y : 0;
      // The position goes in before the button, so a press lands where the click happened and not
      // where the last motion ended.
      apply(in);
      if (event.type == SDL_MOUSEMOTION) return;
      in = {};
      in.op = event.type == SDL_MOUSEBUTTONDOWN ? RecordedOp::MouseDown : RecordedOp::MouseUp;
      apply(in);
      return;
    }
    case SDL_TEXTINPUT:
      in.op = RecordedOp::Type;
      in.text = event.text.text;
      apply(in);
      return;
    case SDL_WINDOWEVENT:
      // The game may pause on this: a replay must do the same at the same frame.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        apply(RecordedInput(RecordedOp::FocusLost));
        return;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        apply(RecordedInput(RecordedOp::FocusGained));
        return;
      }
      devices_.handleEvent(event);
      return;
    default:
      // Pads: their buttons and sticks are played but not recorded.
      devices_.handleEvent(event);
      return;
  }
}

}  // namespace dlapp
