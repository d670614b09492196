// InputDevices: the engine-wide input service. It holds the state of the keyboard, of
// every connected gamepad and of the pointer, fed by SDL events (handleEvent) or by
// injection (press, release, setStick, setPointer, pointerDown/Up, typeText).
//
// Both feeds go into one queue, and nothing changes until the queue is delivered at
// the start of a frame (deliverFrame, called by the scene's input phase): the state is
// updated change by change, in arrival order, and every listener (the action sets)
// hears each change as it is applied. So a key pressed and released between two frames
// still gives one press, and everything a frame step reads is the state at that
// frame's start.
//
// Stick response: a radial dead zone on the two axes together. A stick tilted less than
// kStickDeadZone of its range reads (0, 0); from there the reading rises linearly in
// the same direction and reaches length 1 at kStickFullTilt; beyond that it stays 1.
// Up is +y (SDL's raw y axis points down and is flipped here).
//
// The pointer: its position in window coordinates (origin top-left, y down) and the
// same point in the 1920x1080 reference units of the UI (each axis scaled on its own,
// so the whole window maps onto the whole reference rectangle), whether the primary
// button is held, and whether it went down or up during this frame.
//
// While a UI text field has keyboard focus (setTextFocus), the keyboard reads as
// released to the action sets: typing "f" into a console does not switch the
// flashlight. Gamepads and the pointer are not affected.
//
// The window losing focus (the player switching to another program) is queued like an
// input too, and windowFocusLost is raised when the delivery reaches it, so a game can
// pause itself at a frame that a recording repeats; windowFocusGained likewise when it
// comes back.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/input/control.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace dl {

class InputDevices;

// One control changing its value during a delivery. Buttons and triggers carry their
// value in x; sticks carry both axes after the dead zone.
struct ControlChange {
  DeviceRef device;
  ControlId control;
  Vec2 previous;
  Vec2 value;
};

// Hears the deliveries of an InputDevices.
class InputListener {
 public:
  virtual ~InputListener() = default;
  // At the start of each delivery, before its first change.
  virtual void deliveryBegins(const InputDevices&, double /*time*/) {}
  virtual void controlChanged(const InputDevices&, const ControlChange& change, double time) = 0;
  // Something that can change many readings at once without a control changing (the
  // keyboard blocked or unblocked by text focus).
  virtual void readingsChanged(const InputDevices&, double time) = 0;
};

struct PointerState {
  Vec2 position;   // window coordinates, origin top-left, y down
  Vec2 reference;  // the same point in 1920x1080 reference units
  bool held = false;
  bool wentDown = false;  // the primary button went down during this frame
  bool wentUp = false;    // ... or up (both, for a click within one frame)
};

class InputDevices {
 public:
  static constexpr float kStickDeadZone = 0.125f;
  static constexpr float kStickFullTilt = 0.925f;
  static constexpr Vec2 kReferenceSize{1920, 1080};
  // As a gamepad argument: the first connected pad; if none is connected, one injected
  // pad is attached for the purpose.
  static constexpr int kFirstGamepad = std::numeric_limits<int>::min();

  InputDevices();
  ~InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // --- feeding from SDL ---
  // Keyboard, game-controller, mouse, text, window-size and window-focus events; others
  // are ignored.
  // SDL's game-controller subsystem must be initialised for pads to open.
  void handleEvent(const SDL_Event& event);
  // Adds SDL controller mappings from a file in the gamecontrollerdb.txt format; the
  // number added, or -1 (with SDL's error) if the file cannot be read.
  int addControllerMappings(const std::string& file);

  // --- feeding by injection (tests, input scripts, replays) ---
  // False for a path that names no control (nothing is queued).
  bool press(std::string_view path, int gamepad = kFirstGamepad);
  bool release(std::string_view path, int gamepad = kFirstGamepad);
  // A stick's raw tilt, before the dead zone; false if the path is not a stick.
  bool setStick(std::string_view path, Vec2 value, int gamepad = kFirstGamepad);
  // A pad with no hardware behind it; returns its id (negative).
  int attachInjectedGamepad(GamepadFamily family = GamepadFamily::Generic);
  // Unplugs a pad (injected or real) as of the next delivery.
  void detachGamepad(int id);
  void setPointer(float x, float y);
  void setPointerReference(float x, float y);
  void pointerDown();
  void pointerUp();
  void typeText(std::string_view text);
  void setWindowSize(int width, int height);
  // The game's window stopped receiving the keyboard.
  void loseWindowFocus();
  // And receives it again.
  void gainWindowFocus();

  // The UI sets this while one of its text fields has keyboard focus.
  void setTextFocus(bool focused);
  bool textFocus() const { return textFocusRequested_; }

  // --- delivery ---
  // Applies and announces everything queued since the last delivery and starts the
  // frame's pointer edges and typed text afresh. A second call for the same frame
  // number does nothing, so several scenes or an explicit call in the main loop cannot
  // clear a frame's edges twice.
  void deliverFrame(std::uint64_t frame, double time);

  // --- state, as of the last delivery ---
  bool connected(DeviceRef device) const;
  // Keyboard ids and pad instance ids in the order they were connected.
  const std::vector<int>& gamepads() const { return gamepadOrder_; }
  // The layout of a connected pad; Generic for the keyboard or an unknown pad.
  GamepadFamily gamepadFamily(int id) const;
  // A control's reading on a device (0 for an unknown device). Buttons and triggers in
  // x; sticks after the dead zone.
  Vec2 read(DeviceRef device, ControlId control) const;
  // The keyboard reads as released to the action sets (text focus).
  bool keyboardBlocked() const { return keyboardBlocked_; }
  const PointerState& pointer() const { return pointer_; }
  // The device whose key, button or stick was last pressed or tilted past half its range
  // (prompts show that device's control). The keyboard until something is used.
  DeviceRef lastUsedDevice() const { return lastUsed_; }
  // The keys and pad buttons (not sticks) pressed during this frame's delivery, in order,
  // also keys under text focus: what a "press a key" prompt takes.
  struct Press {
    DeviceRef device;
    ControlId control;
  };
  const std::vector<Press>& pressedThisFrame() const { return pressed_; }
  // Text typed during this frame (UTF-8).
  const std::string& typedText() const { return typedText_; }
  Vec2 windowSize() const { return windowSize_; }

  // Raised during a delivery for each loss of window focus queued before it (no sender).
  Event<> windowFocusLost;
  // The same for each return of window focus.
  Event<> windowFocusGained;

  // --- listeners ---
  struct ListenerHub;
  // Keeps a listener registered while it lives; safe to outlive the devices.
  class Listening {
   public:
    Listening() = default;
    Listening(Listening&& other) noexcept;
    Listening& operator=(Listening&& other) noexcept;
    ~Listening();
    InputDevices* devices() const;

   private:
    friend class InputDevices;
    std::shared_ptr<ListenerHub> hub_;
    std::uint64_t serial_ = 0;
  };
  Listening listen(InputListener& listener);

 private:
  enum class ChangeType {
    Key,
    PadAttach,
    PadDetach,
    PadControl,
    PadAxis,
    PadStick,
    PointerMove,
    PointerButton,
    TextFocus,
    Text,
    WindowFocusLost,
    WindowFocusGained
  };
  struct Pending {
    ChangeType type;
    int device = 0;  // pad id
    int code = 0;    // scancode, GamepadControl or SDL axis
    Vec2 value;
    std::string text;
  };
  struct Gamepad {
    int id = 0;
    GamepadFamily family = GamepadFamily::Generic;
    std::array<Vec2, kGamepadControlCount> values{};
    Vec2 rawLeft, rawRight;  // stick tilt before the dead zone
  };
  static constexpr int kKeyCount = 512;

  bool queueControl(std::string_view path, float value, int gamepad);
  int resolveGamepad(int gamepad);
  void apply(const Pending& change, double time);
  void setControl(DeviceRef device, ControlId control, Vec2 value, double time);
  void announce(const ControlChange& change, double time);
  void noteUse(DeviceRef device, Vec2 value);
  void announceReadings(double time);
  Gamepad* findPad(int id);
  const Gamepad* findPad(int id) const;
  static Vec2 applyDeadZone(Vec2 raw);
  void closeControllers();

  std::vector<Pending> queue_;
  std::vector<int> padsAfterQueue_;
  int nextInjectedPad_ = -1;
  bool textFocusRequested_ = false;

  std::array<bool, kKeyCount> keys_{};
  std::vector<Gamepad> pads_;
  std::vector<int> gamepadOrder_;
  std::vector<std::pair<int, SDL_GameController*>> opened_;
  bool keyboardBlocked_ = false;
  DeviceRef lastUsed_;
  PointerState pointer_;
  std::string typedText_;
  std::vector<Press> pressed_;
  Vec2 windowSize_ = kReferenceSize;
  std::uint64_t deliveredFrame_ = std::numeric_limits<std::uint64_t>::max();
  std::shared_ptr<ListenerHub> hub_;
};

}  // namespace dl
