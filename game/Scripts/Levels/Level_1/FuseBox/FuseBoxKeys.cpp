/*
 * Turns keys and gamepad buttons into single steps and presses on a list of targets. Each frame
 * that the camera looks at the panel, onFrame packs the five commands into a bit mask and compares
 * it with the last frame's to find new presses. Moves are applied first, then the highlight is
 * placed, then the chosen target is pressed, so a move and a press in the same frame act on the
 * new choice.
 */
#include "game/Scripts/Levels/Level_1/FuseBox/FuseBoxKeys.h"

#include <array>

#include "engine/core/engine_context.h"
#include "engine/input/control.h"
#include "engine/input/input_devices.h"
#include "game/Scripts/Levels/Level_1/FuseBox/FuseCode_Arrow.h"
#include "game/Scripts/Levels/Level_1/FuseBox/FuseSwitch.h"

namespace game {

namespace {

// The values are bit positions in the masks and must keep the same order as the rows of kControls.
enum Command : std::uint8_t { Left, Right, Up, Down, Press, kCommandCount };

bool held(const dl::InputDevices& devices, const char* key, dl::GamepadControl button) {
  if (const auto control = dl::parseControlPath(key))
    if (!devices.keyboardBlocked() && devices.read({dl::DeviceKind::Keyboard, 0}, *control).x >= 0.5f) return true;
  for (int pad : devices.gamepads())
    if (devices.read({dl::DeviceKind::Gamepad, pad}, {dl::DeviceKind::Gamepad, static_cast<int>(button)}).x >= 0.5f)
      return true;
  return false;
}

}  // namespace

void FuseBoxKeys::describe(dl::TypeBuilder<FuseBoxKeys>& t) {
  t.field("view", &FuseBoxKeys::view);
  t.field("targets", &FuseBoxKeys::targets);
  t.field("columns", &FuseBoxKeys::columns);
  t.field("highlight", &FuseBoxKeys::highlight);
}

bool FuseBoxKeys::looking() const {
  if (!view || !view->activeInScene()) return false;
  return (view->position().xy() - object().position().xy()).length() <= kLookReach;
}

void FuseBoxKeys::onFrame() {
  dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (!devices || targets.empty() || !looking()) {
    showHighlight(false);
    // Forgets the held keys, so one still down when the view returns counts as a new press.
    _held = 0;
    return;
  }
  static constexpr std::array<std::pair<const char*, dl::GamepadControl>, kCommandCount> kControls{{
      {"<Keyboard>/leftArrow", dl::GamepadControl::DpadLeft},
      {"<Keyboard>/rightArrow", dl::GamepadControl::DpadRight},
      {"<Keyboard>/upArrow", dl::GamepadControl::DpadUp},
      {"<Keyboard>/downArrow", dl::GamepadControl::DpadDown},
      {"<Keyboard>/enter", dl::GamepadControl::ButtonSouth},
  }};
  std::uint8_t now = 0;
  for (std::size_t i = 0; i < kControls.size(); ++i)
    if (held(*devices, kControls[i].first, kControls[i].second)) now = static_cast<std::uint8_t>(now | (1u << i));
  // Keeps the bits set now but not last frame: with Left held and Right just pressed, 00011 &
  // ~00001 leaves 00010, Right alone.
  const std::uint8_t pressed = static_cast<std::uint8_t>(now & ~_held);
  _held = now;
  // A width of zero or less would make Up and Down stand still or swap, so it becomes 1.
  const std::int32_t width = columns > 0 ? columns : 1;
  if (pressed & (1u << Left)) move(-1);
  if (pressed & (1u << Right)) move(1);
  if (pressed & (1u << Up)) move(-width);
  if (pressed & (1u << Down)) move(width);
  showHighlight(true);
  if (pressed & (1u << Press)) pressChosen();
}

void FuseBoxKeys::move(std::int32_t step) {
  const auto count = static_cast<std::int32_t>(targets.size());
  const std::int32_t next = _chosen + step;
  // Off the edge of the grid the choice stays where it is.
  if (next < 0 || next >= count) return;
  // Only the ends of the list limit a step. With 8 targets in 3 columns, Down from 5 would give 8
  // and is refused, while Right from 2 gives 3, the start of the next row.
  _chosen = next;
}

void FuseBoxKeys::pressChosen() {
  dl::SceneObject* target = targets[static_cast<std::size_t>(_chosen)].get();
  if (!target) return;
  if (FuseCode_Arrow* arrow = target->find<FuseCode_Arrow>()) arrow->Press();
  if (FuseSwitch* fuse = target->find<FuseSwitch>()) fuse->Press();
}

void FuseBoxKeys::showHighlight(bool visible) {
  if (!highlight) return;
  if (highlight->activeSelf() != visible) highlight->setActive(visible);
  // Hiding has to return before the lookup below, because onFrame also hides the highlight when
  // targets is empty.
  if (!visible) return;
  if (dl::SceneObject* target = targets[static_cast<std::size_t>(_chosen)].get()) {
    const dl::Vec3 at = target->position();
    // Takes x and y from the target but keeps the highlight's own depth.
    highlight->setPosition({at.x, at.y, highlight->position().z});
  }
}

}  // namespace game
