// The SDL side of InputDevices: turning SDL's events into queued changes, and opening
// and closing game controllers as they are plugged in and out.
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/input_devices.h"

namespace dl {
namespace {

// Maps by position: SDL's A, the lower face button, becomes ButtonSouth. Buttons without a case,
// such as the guide button, give nullopt, and handleEvent then queues nothing for them.
std::optional<GamepadControl> fromSdlButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadControl::ButtonSouth;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadControl::ButtonEast;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadControl::ButtonWest;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadControl::ButtonNorth;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadControl::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadControl::Select;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadControl::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadControl::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadControl::LeftStickPress;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadControl::RightStickPress;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadControl::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadControl::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadControl::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadControl::DpadRight;
    default:
      return std::nullopt;
  }
}

// Asked once, when the pad is opened; the answer travels in the code field of the PadAttach
// change, so the delivery needs no SDL handle to learn the family.
GamepadFamily familyOf(SDL_GameController* controller) {
  switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return GamepadFamily::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return GamepadFamily::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return GamepadFamily::Nintendo;
    default:
      return GamepadFamily::Generic;
  }
}

// SDL axes run from -32768 to 32767; both ends read as full tilt.
float normalizedAxis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// Shutting down SDL's game-controller subsystem already closes the controllers still open, so the
// handles are touched only while it is running; closing them after that would use freed memory.
// The list keeps its entries, so the handles in it must not be used after this call.
void InputDevices::closeControllers() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (auto& [id, controller] : opened_) SDL_GameControllerClose(controller);
}

int InputDevices::addControllerMappings(const std::string& file) {
  return SDL_GameControllerAddMappingsFromFile(file.c_str());
}

// Translates one event into queued changes without touching the readings; those wait for
// deliverFrame. Only the SDL side acts at once: controllers are opened and closed here, with
// opened_ updated to match. Events must come in SDL's order, since the queue keeps the order of
// the calls.
void InputDevices::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is not a new press.
      if (event.key.repeat) return;
      // The scancode names the key's physical place, so a binding stays on the same key whatever
      // the keyboard layout. A value of 1 means down, 0 up.
      queue_.push_back({ChangeType::Key,
                        0,
                        static_cast<int>(event.key.keysym.scancode),
                        {event.type == SDL_KEYDOWN ? 1.0f : 0.0f, 0},
                        {}});
      return;
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here, valid only now; from here on the pad is known by
      // its instance id, which no other pad's unplugging can shift.
      const int index = event.cdevice.which;
      // Looked up before opening, because SDL counts opens of the same controller: a second open
      // would need a second close, and removal closes each entry only once. A negative id means
      // the index no longer names a device.
      const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);
      if (instance < 0 || std::any_of(opened_.begin(), opened_.end(), [&](auto& o) { return o.first == instance; }))
        return;  // SDL announces pads present at start-up again; each is opened once
      // Buttons by position, on Nintendo pads too (SDL would otherwise swap A and B, X and
      // Y there to match the labels): bindings and prompts name positions.
      SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
      SDL_GameController* controller = SDL_GameControllerOpen(index);
      // Nothing has been recorded yet, so a later added event for the same pad can try again.
      if (!controller) return;
      opened_.emplace_back(instance, controller);
      padsAfterQueue_.push_back(instance);
      // The pad is in opened_ and padsAfterQueue_ from now on, but its readings start only when
      // the delivery reaches this change. Button and axis events that follow queue up behind it.
      queue_.push_back({ChangeType::PadAttach, instance, static_cast<int>(familyOf(controller)), {}, {}});
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const int instance = event.cdevice.which;  // an instance id for this event
      // A pad that was never opened here, for instance because opening failed, has no entry and
      // nothing to detach.
      auto it = std::find_if(opened_.begin(), opened_.end(), [&](auto& o) { return o.first == instance; });
      if (it == opened_.end()) return;
      // The handle goes now, the pad's state only at the delivery. Changes queued earlier still
      // apply, as they carry the instance id and not the handle. Closing comes before the erase,
      // which invalidates the iterator.
      SDL_GameControllerClose(it->second);
      opened_.erase(it);
      detachGamepad(instance);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto control = fromSdlButton(event.cbutton.button))
        queue_.push_back({ChangeType::PadControl,
                          event.cbutton.which,
                          static_cast<int>(*control),
                          {event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f, 0},
                          {}});
      return;
    case SDL_CONTROLLERAXISMOTION: {
      // Half tilt, raw 16384, gives about 0.5; raw -32768 would give slightly less than -1 and is
      // clamped.
      const float v = normalizedAxis(event.caxis.value);
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          // SDL reports one axis per event, but the dead zone needs both, so the raw tilt is
          // queued. The code tells the axes apart: 0 and 1 are left x and y, 2 and 3 right x and
          // y. The value travels in x, for vertical axes too.
          queue_.push_back({ChangeType::PadAxis, event.caxis.which, 0, {v, 0}, {}});
          return;
        case SDL_CONTROLLER_AXIS_LEFTY:
          // A stick pushed fully up arrives as -32768, so v is -1 and +1 is queued.
          queue_.push_back({ChangeType::PadAxis, event.caxis.which, 1, {-v, 0}, {}});
          return;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          queue_.push_back({ChangeType::PadAxis, event.caxis.which, 2, {v, 0}, {}});
          return;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          queue_.push_back({ChangeType::PadAxis, event.caxis.which, 3, {-v, 0}, {}});
          return;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          // A trigger has no partner axis to wait for, so its value is queued as a control's, like
          // a button's but anywhere from 0 to 1. A negative raw value counts as released.
          queue_.push_back({ChangeType::PadControl,
                            event.caxis.which,
                            static_cast<int>(GamepadControl::LeftTrigger),
                            {std::max(v, 0.0f), 0},
                            {}});
          return;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          queue_.push_back({ChangeType::PadControl,
                            event.caxis.which,
                            static_cast<int>(GamepadControl::RightTrigger),
                            {std::max(v, 0.0f), 0},
                            {}});
          return;
        default:
          return;
      }
    }
    case SDL_MOUSEMOTION:
      setPointer(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Other mouse buttons are dropped whole, including the position they carry.
      if (event.button.button != SDL_BUTTON_LEFT) return;
      // The position is queued ahead of the button, so the press or release takes effect where the
      // click happened even if no motion event came first.
      setPointer(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        pointerDown();
      else
        pointerUp();
      return;
    case SDL_TEXTINPUT:
      typeText(event.text.text);
      return;
    case SDL_WINDOWEVENT:
      // SDL sends SIZE_CHANGED both when the user resizes the window and when the program does, so
      // the RESIZED event needs no handling.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) setWindowSize(event.window.data1, event.window.data2);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) loseWindowFocus();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) gainWindowFocus();
      return;
    default:
      return;
  }
}

}  // namespace dl
