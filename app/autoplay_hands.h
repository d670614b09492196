// The autoplay's hands on the controls: keys held and tapped, the pointer moved and
// clicked, text typed, each as an input through the run's InputFeed, the one way a
// script's or a player's input reaches the game (and the recording).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/input_recording.h"
#include "app/script_player.h"

namespace dlapp {
class InputFeed;
}

namespace dlapp::autoplay {

namespace keys {
inline constexpr const char* kLeft = "<Keyboard>/a";
inline constexpr const char* kRight = "<Keyboard>/d";
inline constexpr const char* kInteract = "<Keyboard>/e";
inline constexpr const char* kFlashlight = "<Keyboard>/f";
inline constexpr const char* kUp = "<Keyboard>/w";
inline constexpr const char* kDown = "<Keyboard>/s";
inline constexpr const char* kLedgeClimb = "<Keyboard>/space";
inline constexpr const char* kEnter = "<Keyboard>/enter";
inline constexpr const char* kBackspace = "<Keyboard>/backspace";
}  // namespace keys

class Hands {
 public:
  explicit Hands(InputFeed& feed) : feed_(feed) {}

  // At the start of each frame, before any new input: lets go of last frame's taps.
  void startFrame();
  // Holds the key for walking left (-1), right (+1) or neither (0).
  void walk(int direction);
  int walking() const { return walking_; }
  void hold(const std::string& key, bool down);
  bool holding(const std::string& key) const { return held_.count(key) != 0; }
  // Down now, up at the next frame's start.
  void tap(const std::string& key);
  void pointAt(ScreenPoint p);
  void click();
  void mouse(bool down);
  void type(const std::string& text);
  // Everything let go (between runs, or when the game takes the controls away).
  void releaseAll();

 private:
  void send(RecordedOp op, const std::string& target = {}, float x = 0, float y = 0, const std::string& text = {});

  InputFeed& feed_;
  std::set<std::string> held_;
  std::vector<std::string> releaseNext_;
  int walking_ = 0;
  bool mouseDown_ = false;
  bool mouseUpNext_ = false;
};

}  // namespace dlapp::autoplay
