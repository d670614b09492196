/*
 * Turns injected input into device state and tells listeners about it. Calls such as press or
 * setStick only queue a Pending; deliverFrame takes the queue once per frame and hands each entry
 * to apply, which updates the keys, pads or pointer. Key and pad changes are announced after the
 * state is written, so a listener that calls read sees the new value. Registrations live in a hub
 * shared with the Listening tokens, which lets listeners come and go during an announcement.
 */
#include "engine/input/input_devices.h"

#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace dl {

// Held jointly by InputDevices and its Listening tokens, so a token may outlive the devices.
// Serials are never reused, so a stale one finds nothing instead of a newer listener.
struct InputDevices::ListenerHub {
  InputDevices* devices = nullptr;
  std::uint64_t nextSerial = 0;
  std::vector<std::pair<std::uint64_t, InputListener*>> entries;

  InputListener* find(std::uint64_t serial) const {
    for (const auto& [s, l] : entries)
      if (s == serial) return l;
    return nullptr;
  }
};

static_assert(SDL_NUM_SCANCODES == 512, "the key table holds every SDL scancode");

InputDevices::InputDevices() : hub_(std::make_shared<ListenerHub>()) { hub_->devices = this; }

InputDevices::~InputDevices() {
  // Tokens may still hold the hub; from here their devices() returns null.
  hub_->devices = nullptr;
  closeControllers();
}

// --- listeners ---

InputDevices::Listening InputDevices::listen(InputListener& listener) {
  Listening l;
  l.hub_ = hub_;
  // Counting starts at 1, so 0 never names a registration. The hub stores only the listener's
  // address, so the listener must live at least as long as the returned token.
  l.serial_ = ++hub_->nextSerial;
  hub_->entries.emplace_back(l.serial_, &listener);
  return l;
}

// The source is left with a null hub, so its destructor removes nothing and the registration
// passes on intact.
InputDevices::Listening::Listening(Listening&& other) noexcept
    : hub_(std::move(other.hub_)), serial_(std::exchange(other.serial_, 0)) {}

InputDevices::Listening& InputDevices::Listening::operator=(Listening&& other) noexcept {
  if (this != &other) {
    // Takes over the present registration and ends it when old leaves this block, after the new
    // one is in place.
    Listening old(std::move(*this));
    hub_ = std::move(other.hub_);
    serial_ = std::exchange(other.serial_, 0);
  }
  return *this;
}

InputDevices::Listening::~Listening() {
  if (hub_) std::erase_if(hub_->entries, [this](const auto& e) { return e.first == serial_; });
}

InputDevices* InputDevices::Listening::devices() const { return hub_ ? hub_->devices : nullptr; }

// Listeners may register or unregister while hearing a change; each one is looked up
// by its serial right before it is called, so a listener removed meanwhile is skipped.
void InputDevices::announce(const ControlChange& change, double time) {
  // Serials are copied because a listener may change entries while it is called. A listener added
  // during the announcement does not hear this change.
  std::vector<std::uint64_t> serials;
  serials.reserve(hub_->entries.size());
  for (const auto& e : hub_->entries) serials.push_back(e.first);
  for (auto s : serials)
    if (InputListener* l = hub_->find(s)) l->controlChanged(*this, change, time);
}

void InputDevices::noteUse(DeviceRef device, Vec2 value) {
  // Half the range, as a button's press point: a resting stick's drift or a trigger
  // brushed in passing does not switch the prompts over.
  if (value.length() >= 0.5f) lastUsed_ = device;
}

void InputDevices::announceReadings(double time) {
  std::vector<std::uint64_t> serials;
  for (const auto& e : hub_->entries) serials.push_back(e.first);
  for (auto s : serials)
    if (InputListener* l = hub_->find(s)) l->readingsChanged(*this, time);
}

// --- injection ---

int InputDevices::resolveGamepad(int gamepad) {
  // kFirstGamepad means the pad that will be first once the queue is applied. With none, one is
  // attached, and its PadAttach enters the queue ahead of the control change that asked for it.
  if (gamepad != kFirstGamepad) return gamepad;
  if (padsAfterQueue_.empty()) return attachInjectedGamepad();
  return padsAfterQueue_.front();
}

bool InputDevices::queueControl(std::string_view path, float value, int gamepad) {
  const auto control = parseControlPath(path);
  // A stick needs two numbers, so it is refused here and goes through setStick.
  if (!control || control->isStick()) return false;
  if (control->device == DeviceKind::Keyboard) {
    queue_.push_back({ChangeType::Key, 0, control->code, {value, 0}, {}});
  } else {
    queue_.push_back({ChangeType::PadControl, resolveGamepad(gamepad), control->code, {value, 0}, {}});
  }
  return true;
}

bool InputDevices::press(std::string_view path, int gamepad) { return queueControl(path, 1, gamepad); }
bool InputDevices::release(std::string_view path, int gamepad) { return queueControl(path, 0, gamepad); }

bool InputDevices::setStick(std::string_view path, Vec2 value, int gamepad) {
  const auto control = parseControlPath(path);
  // Everything is checked before resolveGamepad runs, so a refused call attaches no pad as a side
  // effect.
  if (!control || !control->isStick() || !std::isfinite(value.x) || !std::isfinite(value.y)) return false;
  queue_.push_back({ChangeType::PadStick, resolveGamepad(gamepad), control->code, value, {}});
  return true;
}

int InputDevices::attachInjectedGamepad(GamepadFamily family) {
  // The id is usable at once for queueing, though the pad itself appears only at delivery.
  // padsAfterQueue_ bridges the gap by listing the pads as they will stand after the queue.
  const int id = nextInjectedPad_--;
  queue_.push_back({ChangeType::PadAttach, id, static_cast<int>(family), {}, {}});
  padsAfterQueue_.push_back(id);
  return id;
}

void InputDevices::detachGamepad(int id) {
  // An unknown pad, or one whose detach is already queued, is ignored.
  if (std::find(padsAfterQueue_.begin(), padsAfterQueue_.end(), id) == padsAfterQueue_.end()) return;
  std::erase(padsAfterQueue_, id);
  queue_.push_back({ChangeType::PadDetach, id, 0, {}, {}});
}

void InputDevices::setPointer(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  queue_.push_back({ChangeType::PointerMove, 0, 0, {x, y}, {}});
}

void InputDevices::setPointerReference(float x, float y) {
  // Undoes the scaling that apply does for reference: with a window twice as wide as the
  // reference, x 100 becomes 200. The window size is the one at the time of this call, not at
  // delivery.
  setPointer(x * windowSize_.x / kReferenceSize.x, y * windowSize_.y / kReferenceSize.y);
}

void InputDevices::pointerDown() { queue_.push_back({ChangeType::PointerButton, 0, 0, {1, 0}, {}}); }
void InputDevices::pointerUp() { queue_.push_back({ChangeType::PointerButton, 0, 0, {0, 0}, {}}); }

void InputDevices::typeText(std::string_view text) {
  if (!text.empty()) queue_.push_back({ChangeType::Text, 0, 0, {}, std::string(text)});
}

void InputDevices::setWindowSize(int width, int height) {
  // Zero sizes must not get through, as positions are divided by the window size. Unlike the other
  // inputs, the size takes effect at once, and the unmoved pointer gets a new reference position.
  if (width <= 0 || height <= 0) return;
  windowSize_ = {static_cast<float>(width), static_cast<float>(height)};
  pointer_.reference = {pointer_.position.x * kReferenceSize.x / windowSize_.x,
                        pointer_.position.y * kReferenceSize.y / windowSize_.y};
}

void InputDevices::loseWindowFocus() { queue_.push_back({ChangeType::WindowFocusLost, 0, 0, {}, {}}); }

void InputDevices::gainWindowFocus() { queue_.push_back({ChangeType::WindowFocusGained, 0, 0, {}, {}}); }

void InputDevices::setTextFocus(bool focused) {
  // Compares with the last request, not with keyboardBlocked_, which follows only at delivery. So
  // gaining and losing focus within one frame queues both steps.
  if (focused == textFocusRequested_) return;
  textFocusRequested_ = focused;
  queue_.push_back({ChangeType::TextFocus, 0, 0, {focused ? 1.0f : 0.0f, 0}, {}});
}

// --- delivery ---

void InputDevices::deliverFrame(std::uint64_t frame, double time) {
  // Several callers may ask for the same frame; only the first delivers. The resets below
  // therefore run once per frame, and what they clear lasts until the next delivery.
  if (frame == deliveredFrame_) return;
  deliveredFrame_ = frame;
  pointer_.wentDown = pointer_.wentUp = false;
  typedText_.clear();
  pressed_.clear();
  {
    std::vector<std::uint64_t> serials;
    for (const auto& e : hub_->entries) serials.push_back(e.first);
    for (auto s : serials)
      if (InputListener* l = hub_->find(s)) l->deliveryBegins(*this, time);
  }
  // Listeners may inject while they hear a change; that goes to the next delivery.
  std::vector<Pending> changes;
  // The swap comes after deliveryBegins, so input a listener queues there still belongs to this
  // frame.
  changes.swap(queue_);
  for (const auto& c : changes) apply(c, time);
}

Vec2 InputDevices::applyDeadZone(Vec2 raw) {
  const float length = raw.length();
  // Written as a negated comparison so that a NaN length also gives zero.
  if (!(length > kStickDeadZone)) return {};
  // Rescales the length so output starts at 0 at the dead zone's edge rather than jumping: halfway
  // from there to full tilt gives 0.5, and anything beyond full tilt gives 1. The direction is
  // kept.
  const float response = std::min((length - kStickDeadZone) / (kStickFullTilt - kStickDeadZone), 1.0f);
  return raw * (response / length);
}

void InputDevices::apply(const Pending& c, double time) {
  switch (c.type) {
    case ChangeType::Key:
      if (c.code >= 0 && c.code < kKeyCount) {
        const bool down = c.value.x >= 0.5f;
        // A repeated key-down changes nothing and is dropped, so pressed_ and the listeners get
        // one entry per real press.
        if (keys_[static_cast<std::size_t>(c.code)] == down) return;
        keys_[static_cast<std::size_t>(c.code)] = down;
        noteUse({DeviceKind::Keyboard, 0}, {down ? 1.0f : 0.0f, 0});
        // Recorded before the text focus check, so pressed_ includes keys typed into a focused
        // field.
        if (down) pressed_.push_back({{DeviceKind::Keyboard, 0}, {DeviceKind::Keyboard, c.code}});
        if (keyboardBlocked_) return;  // the focused text field has it; nothing to announce
        const ControlChange change{{DeviceKind::Keyboard, 0},
                                   {DeviceKind::Keyboard, c.code},
                                   {down ? 0.0f : 1.0f, 0},
                                   {down ? 1.0f : 0.0f, 0}};
        announce(change, time);
      }
      return;
    case ChangeType::PadAttach:
      if (!findPad(c.device)) {
        pads_.push_back(Gamepad{c.device, static_cast<GamepadFamily>(c.code), {}, {}, {}});
        gamepadOrder_.push_back(c.device);
      }
      return;
    case ChangeType::PadDetach: {
      const Gamepad* pad = findPad(c.device);
      if (!pad) return;
      // Everything the pad held is let go first, so actions it drove are canceled.
      for (int code = 0; code < kGamepadControlCount; ++code) {
        // setControl calls listeners, so the pad is looked up anew on each pass instead of keeping
        // a pointer across those calls.
        pad = findPad(c.device);
        if (pad && pad->values[static_cast<std::size_t>(code)] != Vec2{})
          setControl({DeviceKind::Gamepad, c.device}, {DeviceKind::Gamepad, code}, {}, time);
      }
      // The pad goes only after its releases are announced: setControl needs it, and listeners can
      // still read it meanwhile.
      std::erase_if(pads_, [&](const Gamepad& p) { return p.id == c.device; });
      std::erase(gamepadOrder_, c.device);
      return;
    }
    case ChangeType::PadControl:
      setControl({DeviceKind::Gamepad, c.device}, {DeviceKind::Gamepad, c.code}, {std::clamp(c.value.x, 0.0f, 1.0f), 0},
                 time);
      return;
    case ChangeType::PadStick: {
      Gamepad* pad = findPad(c.device);
      if (!pad) return;
      // The raw position is stored apart from the filtered one, because a later PadAxis change
      // replaces just one axis of it.
      Vec2& raw = c.code == static_cast<int>(GamepadControl::LeftStick) ? pad->rawLeft : pad->rawRight;
      raw = c.value;
      setControl({DeviceKind::Gamepad, c.device}, {DeviceKind::Gamepad, c.code}, applyDeadZone(raw), time);
      return;
    }
    case ChangeType::PadAxis: {
      // One axis of a stick (code: 0 left x, 1 left y, 2 right x, 3 right y; y already up).
      Gamepad* pad = findPad(c.device);
      if (!pad) return;
      // Codes 0 and 1 are the left stick, and even codes are x: code 3 sets the right stick's y
      // and keeps its x. The dead zone is then applied to both axes together, as it depends on the
      // combined length.
      const bool left = c.code < 2;
      Vec2& raw = left ? pad->rawLeft : pad->rawRight;
      (c.code % 2 == 0 ? raw.x : raw.y) = c.value.x;
      const auto stick = left ? GamepadControl::LeftStick : GamepadControl::RightStick;
      setControl({DeviceKind::Gamepad, c.device}, {DeviceKind::Gamepad, static_cast<int>(stick)}, applyDeadZone(raw),
                 time);
      return;
    }
    case ChangeType::PointerMove:
      pointer_.position = c.value;
      pointer_.reference = {c.value.x * kReferenceSize.x / windowSize_.x, c.value.y * kReferenceSize.y / windowSize_.y};
      return;
    case ChangeType::PointerButton: {
      const bool down = c.value.x > 0;
      // Repeats are dropped. A press and release within one delivery leave held false but both
      // wentDown and wentUp true, so a quick click is not lost.
      if (down == pointer_.held) return;
      pointer_.held = down;
      (down ? pointer_.wentDown : pointer_.wentUp) = true;
      return;
    }
    case ChangeType::TextFocus: {
      const bool blocked = c.value.x > 0;
      if (blocked == keyboardBlocked_) return;
      keyboardBlocked_ = blocked;
      // No key changed its value, so there is no ControlChange to send; listeners are told to look
      // at the readings again instead.
      announceReadings(time);
      return;
    }
    case ChangeType::Text:
      // Several texts in one frame are joined in queue order.
      typedText_ += c.text;
      return;
    case ChangeType::WindowFocusLost:
      windowFocusLost.raise(nullptr, {});
      return;
    case ChangeType::WindowFocusGained:
      windowFocusGained.raise(nullptr, {});
      return;
  }
}

// Pad buttons, triggers and sticks all end here. An unknown pad, a code out of range or an
// unchanged value does nothing.
void InputDevices::setControl(DeviceRef device, ControlId control, Vec2 value, double time) {
  Gamepad* pad = findPad(device.id);
  if (!pad || control.code < 0 || control.code >= kGamepadControlCount) return;
  Vec2& slot = pad->values[static_cast<std::size_t>(control.code)];
  if (slot == value) return;
  // Built before slot is overwritten, because it carries the old value as well as the new.
  const ControlChange change{device, control, slot, value};
  // Counts as a press only when the value crosses the half-way point: a trigger going from 0.3 to
  // 0.6 does, from 0.6 to 0.9 does not. Sticks are left out.
  if (!control.isStick() && slot.x < 0.5f && value.x >= 0.5f) pressed_.push_back({device, control});
  slot = value;
  noteUse(device, value);
  announce(change, time);
}

// The pointer holds only until pads_ next changes, since attaching or erasing a pad can move the
// elements.
InputDevices::Gamepad* InputDevices::findPad(int id) {
  for (auto& p : pads_)
    if (p.id == id) return &p;
  return nullptr;
}

const InputDevices::Gamepad* InputDevices::findPad(int id) const {
  for (const auto& p : pads_)
    if (p.id == id) return &p;
  return nullptr;
}

// --- state ---

bool InputDevices::connected(DeviceRef device) const {
  // There is one keyboard, id 0, and it always counts as connected.
  return device.kind == DeviceKind::Keyboard ? device.id == 0 : findPad(device.id) != nullptr;
}

GamepadFamily InputDevices::gamepadFamily(int id) const {
  const Gamepad* pad = findPad(id);
  return pad ? pad->family : GamepadFamily::Generic;
}

// A mismatched kind, an unknown device or a code out of range reads as zero, just like a control
// at rest. Text focus is not considered here: a held key still reads 1 while the keyboard is
// blocked.
Vec2 InputDevices::read(DeviceRef device, ControlId control) const {
  if (device.kind != control.device) return {};
  if (device.kind == DeviceKind::Keyboard) {
    if (device.id != 0 || control.code < 0 || control.code >= kKeyCount) return {};
    return {keys_[static_cast<std::size_t>(control.code)] ? 1.0f : 0.0f, 0};
  }
  const Gamepad* pad = findPad(device.id);
  if (!pad || control.code < 0 || control.code >= kGamepadControlCount) return {};
  return pad->values[static_cast<std::size_t>(control.code)];
}

}  // namespace dl
