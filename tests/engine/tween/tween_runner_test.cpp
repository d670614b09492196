#include <gtest/gtest.h>

#include <memory>

#include "tween_fixture.h"

using dltest::Dial;
using dltest::TweenTest;

namespace {

TEST_F(TweenTest, StartValueIsReadWhenTheTweenIsCreated) {
  Dial& d = dial();
  d.value = 2;
  tweenValue(d, 10, 1.0f);
  d.value = 100;  // a later change is overwritten by the tween's own path from 2
  frames(5);
  EXPECT_NEAR(d.value, 6.0f, 1e-4f);
  frames(5);
  EXPECT_EQ(d.value, 10.0f);  // the end value exactly
  EXPECT_EQ(runner().poolSize(), 0u);
}

TEST_F(TweenTest, DefaultEasingIsTheOneDeclaredDefault) {
  Dial& d = dial();
  dl::tweenFloat(scene, d, dltest::getValue, dltest::setValue, 1.0f, 1.0f);
  frames(3);
  EXPECT_NEAR(d.value, dl::evaluateEase(dl::kDefaultEase, 0.3f), 1e-5f);
}

// Overlap: every tween writes each frame in start order, so the newest wins; a tween that
// ends writes its end value in its last frame, then the older one takes over again.
TEST_F(TweenTest, OverlappingTweensWriteInStartOrderAndTheNewestWins) {
  Dial& d = dial();
  auto writer = [](int tag) {
    return [tag](Dial& x, float v) {
      x.value = v;
      x.writes.push_back({tag, v});
    };
  };
  dl::tweens(scene).start<float>(d, 0, 10, 1.0f, writer(1)).ease(dl::Ease::Linear);
  dl::tweens(scene).start<float>(d, 0, -4, 0.2f, writer(2)).ease(dl::Ease::Linear);
  frames(1);
  ASSERT_EQ(d.writes.size(), 2u);
  EXPECT_EQ(d.writes[0].first, 1);
  EXPECT_EQ(d.writes[1].first, 2);
  EXPECT_NEAR(d.value, -2.0f, 1e-5f);  // the newer tween's value
  frames(1);
  EXPECT_EQ(d.value, -4.0f);  // the newer one ended this frame: its end value, written last
  frames(1);
  EXPECT_NEAR(d.value, 3.0f, 1e-5f);  // only the older one is left
  EXPECT_EQ(d.writes.back().first, 1);
}

TEST_F(TweenTest, StoppingATargetEndsItsTweensWithoutCompletion) {
  Dial& a = dial("A");
  Dial& b = dial("B");
  int completions = 0;
  tweenValue(a, 10, 1.0f).onComplete([&] { ++completions; });
  tweenValue(a, 20, 1.0f).onComplete([&] { ++completions; });
  tweenValue(b, 10, 1.0f).onComplete([&] { ++completions; });
  frames(5);
  dl::stopTweens(scene, a);
  const float held = a.value;
  frames(10);
  EXPECT_EQ(a.value, held);
  EXPECT_EQ(b.value, 10.0f);
  EXPECT_EQ(completions, 1);  // only b's
}

struct TimeScaleCase {
  bool unscaled;
  float expected;
};

class TweenTimeScale : public TweenTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TweenTimeScale, OnlyUnscaledTweensRunAtTimeScaleZero) {
  Dial& d = dial();
  ctx.clock.setTimeScale(0);
  tweenValue(d, 10, 1.0f).unscaled(GetParam().unscaled);
  frames(5);
  EXPECT_NEAR(d.value, GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, TweenTimeScale,
                         ::testing::Values(TimeScaleCase{true, 5.0f}, TimeScaleCase{false, 0.0f}));

TEST_F(TweenTest, ACompletionMayStartTheNextTweenFromWhereTheFirstEnded) {
  Dial& d = dial();
  int firstDone = 0;
  tweenValue(d, 10, 0.2f).onComplete([&] {
    ++firstDone;
    tweenValue(d, 0, 0.2f);
  });
  frames(2);
  EXPECT_EQ(d.value, 10.0f);
  EXPECT_EQ(firstDone, 1);
  frames(1);  // the second one takes its first step in the frame after
  EXPECT_NEAR(d.value, 5.0f, 1e-4f);
  frames(1);
  EXPECT_EQ(d.value, 0.0f);
  EXPECT_EQ(firstDone, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
  dl::SceneObject& o = scene.create("Doomed");
  Dial& d = o.add<Dial>();
  bool completed = false;
  auto t = tweenValue(d, 10, 1.0f).onComplete([&] { completed = true; });
  frames(3);
  scene.destroy(o);
  frames(1);  // destroyed at the end of this frame
  EXPECT_FALSE(t.running());
  frames(20);
  EXPECT_FALSE(completed);
  EXPECT_EQ(runner().poolSize(), 0u);
}

TEST_F(TweenTest, GrowingPastTheCapacityKeepsLiveTweensAndLogsOnce) {
  runner().setCapacity(8, 1);
  std::vector<Dial*> dials;
  for (int i = 0; i < 12; ++i) {
    dials.push_back(&dial("D" + std::to_string(i)));
    tweenValue(*dials.back(), static_cast<float>(i + 1), 1.0f);
  }
  frames(5);
  // A pass that grows the pool again from inside completions, while the rest run on.
  tweenValue(*dials[0], 0, 0.1f).onComplete([&] {
    for (int i = 0; i < 20; ++i) tweenValue(*dials[1], -1, 10.0f);
  });
  frames(1);
  for (int i = 2; i < 12; ++i) EXPECT_NEAR(dials[i]->value, (i + 1) * 0.6f, 1e-4f) << i;
  frames(5);
  for (int i = 2; i < 12; ++i) EXPECT_EQ(dials[i]->value, static_cast<float>(i + 1)) << i;
  EXPECT_EQ(runner().runningCount(), 20u);
  const auto& lines = ctx.log.captured();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("more than 8 tweens") != std::string::npos; }),
            1);
  EXPECT_GE(runner().tweenCapacity(), 32u);
}

// A setter that starts tweens past the capacity grows the pool while it runs; its own
// captures lived in the pool, so under AddressSanitizer a setter read from the old pool
// shows as a use after free.
TEST_F(TweenTest, ASetterMayGrowThePoolWhileItRuns) {
  runner().setCapacity(4, 1);
  Dial& d = dial("Source");
  Dial& other = dial("Other");
  struct Grower {
    dl::Scene* scene;
    Dial* other;
    void operator()(Dial& x, float v) const {
      x.value = v;
      if (v > 0.5f && x.writes.empty()) {
        x.writes.push_back({0, v});
        for (int i = 0; i < 40; ++i)
          dl::tweenFloat(*scene, *other, dltest::getValue, dltest::setValue, 9.0f, 0.2f).ease(dl::Ease::Linear);
        x.value = other->value + v;  // still running from the setter's own captures
      }
    }
  };
  dl::tweens(scene).start<float>(d, 0, 1, 1.0f, Grower{&scene, &other}).ease(dl::Ease::Linear);
  frames(6);
  EXPECT_NEAR(d.value, 0.6f, 1e-5f);
  frames(2);
  EXPECT_EQ(other.value, 9.0f);
  EXPECT_GE(runner().tweenCapacity(), 41u);
}

// A setter that destroys another tween's target in the middle of a pass: the later tween
// must not write to it.
TEST_F(TweenTest, ATargetDestroyedByASetterIsNotWrittenLater) {
  auto first = std::make_unique<dl::SceneObject>("Loose");
  Dial& doomed = first->add<Dial>();
  Dial& d = dial();
  dl::tweens(scene).start<float>(d, 0, 1, 1.0f, [&first](Dial& x, float v) {
    x.value = v;
    first.reset();
  });
  tweenValue(doomed, 5, 1.0f);
  frames(2);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(runner().runningCount(), 1u);
}

// At time scale 0, a tween started every frame on the same target and setter replaces its
// unmoved twin, so a long pause does not pile them up; the resume plays as one tween would.
struct FrozenTwinCase {
  const char* name;
  bool olderHasCompletion;
  float olderDuration;
  bool olderUnscaled;
  std::size_t poolAfterPause;
};

class FrozenTwins : public dltest::TweenTest, public ::testing::WithParamInterface<FrozenTwinCase> {};

TEST_P(FrozenTwins, ReplaceOnlyWhatChangesNothing) {
  const FrozenTwinCase& c = GetParam();
  Dial& d = dial();
  int completions = 0;
  ctx.clock.setTimeScale(0);
  auto older = tweenValue(d, 4, c.olderDuration).unscaled(c.olderUnscaled);
  if (c.olderHasCompletion) older.onComplete([&] { ++completions; });
  frames(1);
  for (int i = 0; i < 50; ++i) {
    tweenValue(d, 10, 1.0f);
    frames(1);
  }
  EXPECT_EQ(runner().poolSize(), c.poolAfterPause);
  ctx.clock.setTimeScale(1);
  frames(10);
  EXPECT_EQ(d.value, 10.0f);
  EXPECT_EQ(completions, c.olderHasCompletion ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Pause, FrozenTwins,
                         ::testing::Values(FrozenTwinCase{"SameLength", false, 1.0f, false, 1},
                                           FrozenTwinCase{"Shorter", false, 0.5f, false, 1},
                                           FrozenTwinCase{"OlderLonger", false, 2.0f, false, 2},
                                           FrozenTwinCase{"OlderCompletes", true, 1.0f, false, 2},
                                           FrozenTwinCase{"OlderUnscaled", false, 1.0f, true, 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TweenTest, TweensStartedWhileRunningAreNotReplacedAtTimeScaleZero) {
  Dial& d = dial();
  tweenValue(d, 10, 1.0f);
  frames(2);
  ctx.clock.setTimeScale(0);
  tweenValue(d, 10, 1.0f);
  frames(3);
  EXPECT_EQ(runner().poolSize(), 2u);
}

TEST_F(TweenTest, LoopsRestartFromTheStartValue) {
  Dial& d = dial();
  int done = 0;
  tweenValue(d, 10, 1.0f).loops(2).onComplete([&] { ++done; });
  frames(13);
  EXPECT_NEAR(d.value, 3.0f, 1e-3f);
  frames(7);
  EXPECT_EQ(d.value, 10.0f);
  EXPECT_EQ(done, 1);
  auto forever = tweenValue(d, 1, 0.5f).loops(-1);
  frames(100);
  EXPECT_TRUE(forever.running());
}

TEST_F(TweenTest, ACurveCanBeTheEasing) {
  Dial& d = dial();
  // Up to the end value in the first half, then hold it.
  const dl::Curve curve({{0, 0, {}, {}}, {0.5f, 1, {}, {}}, {1, 1, {}, {}}}, dl::Curve::Mode::Linear);
  tweenValue(d, 8, 1.0f).ease(curve);
  frames(3);
  EXPECT_NEAR(d.value, 8 * 0.6f, 1e-4f);
  frames(3);
  EXPECT_NEAR(d.value, 8.0f, 1e-4f);
}

TEST_F(TweenTest, AReflectedFieldTweensByNameAndBadNamesAreReported) {
  Dial& d = dial();
  d.precise = 1;
  dl::tweenField(scene, d, "precise", 3, 1.0f).ease(dl::Ease::Linear);
  dl::tweenField(scene, d, "value", 5, 1.0f).ease(dl::Ease::Linear);
  EXPECT_FALSE(dl::tweenField(scene, d, "missing", 1, 1.0f).running());
  EXPECT_FALSE(dl::tweenField(scene, d, "label", 1, 1.0f).running());
  frames(5);
  EXPECT_NEAR(d.precise, 2.0, 1e-5);
  EXPECT_NEAR(d.value, 2.5f, 1e-5f);
  EXPECT_TRUE(ctx.log.contains("Dial has no field 'missing'"));
  EXPECT_TRUE(ctx.log.contains("Dial field 'label' is not a number"));
}

TEST_F(TweenTest, CapturingSettersTooLargeToKeepInlineStillWork) {
  Dial& d = dial();
  const std::string suffix = "-tweened";
  dl::tweens(scene).start<float>(d, 0, 1, 0.2f, [suffix](Dial& x, float v) {
    x.value = v;
    x.label = "dial" + suffix;
  });
  frames(2);
  EXPECT_EQ(d.value, 1.0f);
  EXPECT_EQ(d.label, "dial-tweened");
}

TEST_F(TweenTest, SequencePlaysTweensPausesAndCallsInOrder) {
  Dial& d = dial();
  std::vector<std::string> order;
  dl::tweens(scene)
      .sequence(d)
      .then([&](dl::TweenRunner&) { return tweenValue(d, 10, 0.2f); })
      .call([&] { order.push_back("after first at " + std::to_string(static_cast<int>(d.value))); })
      .wait(0.3f)
      .then([&](dl::TweenRunner&) { return tweenValue(d, 0, 0.2f); })
      .onComplete([&] { order.push_back("done"); });
  frames(3);  // begins this frame, the tween steps in the next two
  EXPECT_EQ(d.value, 10.0f);
  EXPECT_EQ(order, std::vector<std::string>{"after first at 10"});
  frames(3);
  EXPECT_EQ(d.value, 10.0f);  // still pausing
  frames(3);
  EXPECT_EQ(d.value, 0.0f);
  EXPECT_EQ(order.back(), "done");
  EXPECT_EQ(dl::tweens(scene).runningSequenceCount(), 0u);
}

TEST_F(TweenTest, StoppingATargetEndsItsSequenceAndItsCurrentTween) {
  Dial& d = dial();
  bool reached = false;
  auto seq = dl::tweens(scene).sequence(d).then([&](dl::TweenRunner&) { return tweenValue(d, 10, 1.0f); }).call([&] {
    reached = true;
  });
  frames(4);
  dl::stopTweens(scene, d);
  const float held = d.value;
  frames(20);
  EXPECT_FALSE(seq.running());
  EXPECT_FALSE(reached);
  EXPECT_EQ(d.value, held);
}

}  // namespace
