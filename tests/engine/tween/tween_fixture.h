// A scene with fixed 0.1 s frames and a component holding numbers to tween.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tweens.h"

namespace dltest {

struct Dial : dl::Component {
  float value = 0;
  double precise = 0;
  // Reflected although it is not a number, so tweening it by field name can be tested as an error.
  std::string label;
  // (writer, value) for every write, for order tests.
  std::vector<std::pair<int, float>> writes;

  static void describe(dl::TypeBuilder<Dial>& t) {
    t.field("value", &Dial::value);
    t.field("precise", &Dial::precise);
    t.field("label", &Dial::label);
  }
};

// Passing the same two functions each time gives repeated tweens on a dial an identical setter,
// which the replacement of frozen twins depends on.
inline float getValue(Dial& d) { return d.value; }
inline void setValue(Dial& d, float v) { d.value = v; }

struct TweenTest : ::testing::Test {
  static constexpr float kFrame = 0.1f;
  dl::EngineContext ctx;
  // Declared after ctx because it is constructed from it.
  dl::Scene scene{"Tweens", ctx};

  TweenTest() {
    ctx.clock.setFixedFrameTime(kFrame);
    ctx.log.setCapture(true);
    ctx.log.setSink([](std::string_view) {});
    dl::registerType<Dial>("Dial");
    scene.start();
  }
  dl::TweenRunner& runner() { return dl::tweens(scene); }
  Dial& dial(const std::string& name = "Dial") { return scene.create(name).add<Dial>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.tick(kFrame);
  }
  // The start value is read from the dial at this call. Linear easing keeps expectations simple: 0
  // to 10 over 1 s reaches 5 after five frames.
  dl::TweenBuilder tweenValue(Dial& d, float to, float duration) {
    return dl::tweenFloat(scene, d, getValue, setValue, to, duration).ease(dl::Ease::Linear);
  }
};

}  // namespace dltest
