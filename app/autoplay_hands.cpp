/*
 * Turns wishes such as walking, holding and tapping into input events; hold and mouse send one
 * only when the state changes. Taps and clicks go down at once and are queued, and the next
 * startFrame lets them go, so it has to run before the frame's new input.
 */
#include "app/autoplay_hands.h"

#include <cstdio>

#include "app/input_feed.h"

namespace dlapp::autoplay {

void Hands::send(RecordedOp op, const std::string& target, float x, float y, const std::string& text) {
  RecordedInput in(op, target);
  in.x = x, in.y = y, in.text = text;
  if (std::string error = feed_.apply(in); !error.empty()) std::fprintf(stderr, "autoplay: %s\n", error.c_str());
}

void Hands::startFrame() {
  for (const auto& key : releaseNext_) {
    held_.erase(key);
    send(RecordedOp::Release, key);
  }
  releaseNext_.clear();
  if (mouseUpNext_) {
    mouseUpNext_ = false;
    mouse(false);
  }
}

void Hands::walk(int direction) {
  if (direction == walking_) return;
  walking_ = direction;
  hold(keys::kLeft, direction < 0);
  hold(keys::kRight, direction > 0);
}

void Hands::hold(const std::string& key, bool down) {
  if (down == holding(key)) return;
  if (down)
    held_.insert(key);
  else
    held_.erase(key);
  send(down ? RecordedOp::Press : RecordedOp::Release, key);
}

void Hands::tap(const std::string& key) {
  // A key already down is left alone: queuing its release here would cut a longer hold short at
  // the next frame.
  if (holding(key)) return;
  hold(key, true);
  releaseNext_.push_back(key);
}

void Hands::pointAt(ScreenPoint p) { send(RecordedOp::Pointer, {}, p.x, p.y); }

void Hands::click() {
  if (mouseDown_) return;
  mouse(true);
  mouseUpNext_ = true;
}

void Hands::mouse(bool down) {
  if (down == mouseDown_) return;
  mouseDown_ = down;
  send(down ? RecordedOp::MouseDown : RecordedOp::MouseUp);
}

void Hands::type(const std::string& text) { send(RecordedOp::Type, {}, 0, 0, text); }

void Hands::releaseAll() {
  walk(0);
  // Loops over a copy, since hold erases from held_ as it goes.
  for (auto key : std::set<std::string>(held_)) hold(key, false);
  releaseNext_.clear();
  mouseUpNext_ = false;
  mouse(false);
}

}  // namespace dlapp::autoplay
