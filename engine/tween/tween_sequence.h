// The runner's record of one sequence (SequenceBuilder is how code makes and steers it).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/tracked.h"
#include "engine/tween/tween_runner.h"

namespace dl {

class TweenSequence {
 public:
  struct Step {
    enum class Kind { Tween, Wait, Call } kind = Kind::Call;
    float seconds = 0;
    SequenceBuilder::StartTween start;
    std::function<void()> call;
  };

  SequenceId id = 0;
  Handle<Tracked> target;
  std::vector<Step> steps;
  std::function<void()> onComplete;
  bool unscaled = false;
  bool stopped = false;
  // Progress through the steps.
  std::size_t current = 0;
  bool stepBegun = false;
  TweenId tween = 0;
  float waitLeft = 0;

  // Back to empty, keeping the memory for the next sequence.
  void reset() {
    id = 0;
    target.reset();
    steps.clear();
    onComplete = nullptr;
    unscaled = stopped = stepBegun = false;
    current = 0;
    tween = 0;
    waitLeft = 0;
  }
};

}  // namespace dl
