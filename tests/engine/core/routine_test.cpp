/*
 * Tests coroutines run by a behaviour: starting one runs it to its first wait, and later ticks of
 * the scene resume it. The sequencer leaves text marks as its routines pass certain points, and
 * the tests count ticks until a mark appears. They cover waits in game and real time, conditions,
 * nested routines, awaiting a handle, and the ways a routine is stopped: by handle, all together,
 * from inside, or with its object.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Sequencer : dl::Behaviour {
  std::vector<std::string> marks;
  bool flag = false;

  dl::Routine Timed(float seconds) {
    marks.push_back("start");
    co_await dl::wait(seconds);
    marks.push_back("after-wait");
  }
  dl::Routine Real(float seconds) {
    co_await dl::waitRealtime(seconds);
    marks.push_back("after-real");
  }
  dl::Routine UntilFlag() {
    co_await dl::waitUntil([this] { return flag; });
    marks.push_back("flag");
  }
  // Has no end of its own, so a routine started from it runs until something stops it. That makes
  // it the probe for the stopping tests.
  dl::Routine Forever() {
    for (;;) {
      co_await dl::nextFrame();
      marks.push_back("tick");
    }
  }
  dl::Routine Child() {
    marks.push_back("child-start");
    co_await dl::wait(0.1f);
    marks.push_back("child-end");
  }
  dl::Routine Parent() {
    co_await Child();
    marks.push_back("parent-after-child");
  }
  dl::Routine StopsItself() {
    marks.push_back("before");
    // Called from inside the running routine, which cannot be cut off mid-step. It goes on to its
    // next co_await and is not resumed from there.
    stopAllRoutines();
    co_await dl::nextFrame();
    marks.push_back("never");
  }
};

struct RoutineTest : ::testing::Test {
  dl::EngineContext ctx;
  dl::Scene scene{"T", ctx};
  dl::SceneObject* obj = nullptr;
  Sequencer* seq = nullptr;
  void SetUp() override {
    obj = &scene.create("A");
    seq = &obj->add<Sequencer>();
    // One tick takes the behaviour through its creation, so the frame counts in the tests start
    // from a settled object.
    scene.tick(kFrame);
  }
  // Ticks first and looks afterwards, so the smallest answer is 1, even for a mark that is already
  // there. Marks are not cleared between calls. It gives -1 if the limit runs out.
  int framesUntil(const std::string& mark, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      scene.tick(kFrame);
      if (std::find(seq->marks.begin(), seq->marks.end(), mark) != seq->marks.end()) return i;
    }
    return -1;
  }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesAfterTheGameTime) {
  seq->startRoutine(seq->Timed(0.5f));
  EXPECT_EQ(seq->marks, (std::vector<std::string>{"start"}));
  // 0.5 seconds at 60 frames a second are 30 ticks.
  EXPECT_EQ(framesUntil("after-wait"), 30);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealTimeWaitsGoOn) {
  seq->startRoutine(seq->Timed(0.1f));
  seq->startRoutine(seq->Real(0.1f));
  ctx.clock.setTimeScale(0);
  // 60 ticks are one real second, well past the 0.1 of the real-time wait, while game time has not
  // moved.
  for (int i = 0; i < 60; ++i) scene.tick(kFrame);
  EXPECT_EQ(seq->marks, (std::vector<std::string>{"start", "after-real"}));
  ctx.clock.setTimeScale(1);
  // The full 0.1 seconds, 6 ticks, are still to come, so nothing was counted while time stood
  // still.
  EXPECT_EQ(framesUntil("after-wait"), 6);
}

TEST_F(RoutineTest, ConditionIsCheckedEachFrameAndNeverInTheFrameTheWaitBegan) {
  // The condition is true before the routine starts, yet it must not pass at once: the first check
  // comes with the next tick.
  seq->flag = true;
  seq->startRoutine(seq->UntilFlag());
  EXPECT_TRUE(seq->marks.empty());
  EXPECT_EQ(framesUntil("flag"), 1);
}

TEST_F(RoutineTest, StopOneOrAll) {
  auto h = seq->startRoutine(seq->Forever());
  // Its wait lasts 0.05 seconds, or 3 ticks. It is stopped after one, so its second mark must not
  // appear.
  seq->startRoutine(seq->Timed(0.05f));
  EXPECT_TRUE(h.running());
  scene.tick(kFrame);
  seq->stopRoutine(h);
  EXPECT_FALSE(h.running());
  const auto ticks = std::count(seq->marks.begin(), seq->marks.end(), "tick");
  EXPECT_EQ(ticks, 1);
  seq->stopAllRoutines();
  for (int i = 0; i < 10; ++i) scene.tick(kFrame);
  EXPECT_EQ(std::count(seq->marks.begin(), seq->marks.end(), "tick"), 1);
  EXPECT_EQ(std::count(seq->marks.begin(), seq->marks.end(), "after-wait"), 0);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesButDisablingTheBehaviourDoesNot) {
  auto h = seq->startRoutine(seq->Forever());
  seq->setEnabled(false);
  scene.tick(kFrame);
  EXPECT_TRUE(h.running());
  seq->setEnabled(true);
  obj->setActive(false);
  EXPECT_FALSE(h.running());
  // Activating the object again does not bring the routine back: the count stays at the one tick
  // made while the behaviour was disabled.
  obj->setActive(true);
  scene.tick(kFrame);
  EXPECT_EQ(std::count(seq->marks.begin(), seq->marks.end(), "tick"), 1);
}

TEST_F(RoutineTest, RoutinesStopWhenTheObjectIsDestroyedAndStartOnInactiveObjectsIsRefused) {
  auto h = seq->startRoutine(seq->Forever());
  scene.destroy(*obj);
  scene.tick(kFrame);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(scene.routines().runningCount(), 0u);

  auto& other = scene.create("B");
  auto& s2 = other.add<Sequencer>();
  other.setActive(false);
  // Capturing keeps the log text, so the test can check that the refusal also gave a reason.
  ctx.log.setCapture(true);
  EXPECT_FALSE(s2.startRoutine(s2.Forever()).running());
  EXPECT_TRUE(ctx.log.contains("inactive"));
}

TEST_F(RoutineTest, AwaitingAChildWaitsForItsEnd) {
  seq->startRoutine(seq->Parent());
  // The child starts within the same call that started the parent, without waiting for a frame.
  EXPECT_EQ(seq->marks, (std::vector<std::string>{"child-start"}));
  const int childEnd = framesUntil("child-end");
  EXPECT_EQ(childEnd, 6);
  // The count starts at 1, so this accepts the parent going on in the same tick as the child's end
  // or in the next one.
  EXPECT_EQ(framesUntil("parent-after-child"), 1);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  seq->startRoutine(seq->StopsItself());
  for (int i = 0; i < 5; ++i) scene.tick(kFrame);
  EXPECT_EQ(seq->marks, (std::vector<std::string>{"before"}));
  EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, AHandleCanBeAwaitedByAnotherRoutine) {
  struct Waiter : dl::Behaviour {
    dl::RoutineHandle target;
    bool done = false;
    dl::Routine WaitForIt() {
      co_await target;
      done = true;
    }
  };
  auto& w = obj->add<Waiter>();
  // The target must be set before the waiter starts, because WaitForIt runs at once and reads it
  // at its first co_await.
  w.target = seq->startRoutine(seq->Timed(0.2f));
  w.startRoutine(w.WaitForIt());
  int frames = 0;
  while (!w.done && frames < 100) {
    scene.tick(kFrame);
    ++frames;
  }
  // The timed routine ends after 0.2 seconds, 12 ticks. The waiter may notice that in the same
  // tick or one later, depending on which is resumed first.
  EXPECT_GE(frames, 12);
  EXPECT_LE(frames, 13);
}

}  // namespace
