// A behaviour that writes every step it receives into a shared list, for order tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace dltest {

struct StepLog {
  std::vector<std::string> lines;
  void clear() { lines.clear(); }
};

class StepRecorder : public dl::Behaviour {
 public:
  StepLog* steps = nullptr;
  std::string label;
  int frames = 0, fixedSteps = 0;

  void onWake() override { note("wake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onCreate() override { note("create"); }
  void onFrame() override {
    ++frames;
    note("frame");
  }
  // Counted, not listed: how many fall in a frame depends on the frame time.
  void onFixedStep() override { ++fixedSteps; }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* step) {
    if (steps) steps->lines.push_back(label + ":" + step);
  }
};

}  // namespace dltest
