#include "app/script_player.h"

#include <algorithm>

namespace dlapp {

bool ScriptPlayer::finished() const {
  return quit_ || (next_ >= script_.commands.size() && releaseNextFrame_.empty() && !mouseUpNextFrame_ &&
                   holds_.empty() && drags_.empty());
}

void ScriptPlayer::startFrame(double runTime, ScriptTarget& target) {
  if (quit_) return;
  // What the last frame left: the second half of taps and clicks.
  for (const auto& path : releaseNextFrame_) target.release(path);
  releaseNextFrame_.clear();
  if (mouseUpNextFrame_) target.mouseUp();
  mouseUpNextFrame_ = false;

  const double due = runTime + kScriptTimeTolerance;
  // Drags in progress move on (a drag started in this frame waits for the next).
  std::erase_if(drags_, [&](Drag& d) { return advanceDrag(d, runTime, target); });
  // Releases of held controls, in the order their holds began.
  std::erase_if(holds_, [&](const HeldRelease& h) {
    if (h.time > due) return false;
    target.release(h.path);
    return true;
  });
  while (next_ < script_.commands.size() && script_.commands[next_].time <= due && !quit_)
    run(script_.commands[next_++], target);
}

void ScriptPlayer::run(const ScriptCommand& c, ScriptTarget& target) {
  switch (c.op) {
    case ScriptOp::Press:
      target.press(c.target);
      break;
    case ScriptOp::Release:
      target.release(c.target);
      break;
    case ScriptOp::Tap:
      target.press(c.target);
      releaseNextFrame_.push_back(c.target);
      break;
    case ScriptOp::Hold:
      target.press(c.target);
      holds_.push_back({c.time + c.duration, c.target});
      break;
    case ScriptOp::Stick:
      target.stick(c.target, c.x, c.y);
      break;
    case ScriptOp::Pointer:
      target.pointer(c.x, c.y);
      break;
    case ScriptOp::PointerAt: {
      std::string error;
      if (auto p = target.objectOnScreen(c.target, error))
        target.pointer(p->x, p->y);
      else
        target.commandFailed(c, error);
      break;
    }
    case ScriptOp::MouseDown:
      target.mouseDown();
      break;
    case ScriptOp::MouseUp:
      target.mouseUp();
      break;
    case ScriptOp::Click:
      target.mouseDown();
      mouseUpNextFrame_ = true;
      break;
    case ScriptOp::Drag: {
      std::string error;
      auto from = target.objectOnScreen(c.target, error);
      if (!from) {
        target.commandFailed(c, error);
        break;
      }
      target.pointer(from->x, from->y);
      target.mouseDown();
      drags_.push_back({&c, *from});
      break;
    }
    case ScriptOp::Type:
      target.type(c.text);
      break;
    case ScriptOp::KeyEnter:
      target.press(kEnterKey);
      releaseNextFrame_.push_back(kEnterKey);
      break;
    case ScriptOp::FocusLost:
      target.focusLost();
      break;
    case ScriptOp::FocusGained:
      target.focusGained();
      break;
    case ScriptOp::Pad:
      target.pad(c.text);
      break;
    case ScriptOp::Dump:
      target.dump(c);
      break;
    case ScriptOp::Set:
      target.set(c);
      break;
    case ScriptOp::Expect:
      target.expect(c);
      break;
    case ScriptOp::Screenshot:
      target.screenshot(c);
      break;
    case ScriptOp::Quit:
      quit_ = true;
      target.quit();
      break;
  }
}

// Moves the pointer from where the drag pressed towards the second object (where it is
// now: the dragged object itself follows the pointer); at the end, drops it there. True once the drag is over.
bool ScriptPlayer::advanceDrag(Drag& drag, double runTime, ScriptTarget& target) {
  const ScriptCommand& c = *drag.command;
  std::string error;
  auto to = target.objectOnScreen(c.target2, error);
  if (!to) {
    // The drop target is gone: let go where the pointer is.
    target.commandFailed(c, error);
    target.mouseUp();
    return true;
  }
  const ScreenPoint start = drag.start;
  const double progress = std::clamp((runTime - c.time) / c.duration, 0.0, 1.0);
  const bool done = runTime + kScriptTimeTolerance >= c.time + c.duration;
  const float f = done ? 1.0f : static_cast<float>(progress);
  target.pointer(start.x + (to->x - start.x) * f, start.y + (to->y - start.y) * f);
  if (done) target.mouseUp();
  return done;
}

}  // namespace dlapp
