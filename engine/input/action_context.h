// What an action's handlers receive: which action, in which phase, when, from which
// control, and the action's value at that moment.
#pragma once

#include <type_traits>

#include "engine/core/math.h"
#include "engine/input/control.h"

namespace dl {

class Action;
struct Binding;

enum class ActionPhase { Disabled, Waiting, Started, Performed, Canceled };

struct ActionContext {
  Action* action = nullptr;
  ActionPhase phase = ActionPhase::Disabled;
  double time = 0;                   // the delivery's time (unscaled seconds)
  double startTime = 0;              // when the current press or movement started
  const Binding* binding = nullptr;  // the binding that drove it; null when nothing did
  DeviceRef device;
  Vec2 reading;  // buttons: actuation in x; 2D vectors: the vector

  bool started() const { return phase == ActionPhase::Started; }
  bool performed() const { return phase == ActionPhase::Performed; }
  bool canceled() const { return phase == ActionPhase::Canceled; }

  // float: a button's actuation or a vector's length; bool: pressed (actuation of at
  // least one half); Vec2: the vector (a button gives (actuation, 0)).
  template <class T>
  T value() const {
    if constexpr (std::is_same_v<T, Vec2>) {
      return reading;
    } else if constexpr (std::is_same_v<T, bool>) {
      return magnitude() >= 0.5f;
    } else {
      static_assert(std::is_same_v<T, float>, "actions give float, bool or Vec2");
      return magnitude();
    }
  }

 private:
  float magnitude() const { return reading.y == 0 ? reading.x : reading.length(); }
};

}  // namespace dl
