/*
 * Pins down the order in which a scene runs the steps of its behaviours: wake, enable, create,
 * frame, disable and destroy. A recorder component writes each step as "label:step" into a log
 * owned by the fixture, and the tests compare the whole log after start, tick, activation,
 * spawning or destruction. Wake can come as soon as an object is active, while enable and create
 * wait for the next tick. Destruction is likewise put off to the end of a frame. Later tests cover
 * lookup by tag, path and component.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "support/step_log.h"

using dltest::StepLog;
using dltest::StepRecorder;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct LifecycleTest : ::testing::Test {
  StepLog log;  // outlives the scene, whose end is logged too
  dl::EngineContext ctx;
  dl::Scene scene{"Test", ctx};

  // The log and label are set only after add returns, so a wake run inside add could not be
  // recorded under this label. The tests that expect a wake line rely on it coming later, from
  // start, tick or activation.
  StepRecorder& recorder(dl::SceneObject& o, std::string label) {
    auto& r = o.add<StepRecorder>();
    r.steps = &log;
    r.label = std::move(label);
    return r;
  }
};

TEST_F(LifecycleTest, WakeRunsForAllBeforeAnyCreationAndEnableJustBeforeCreation) {
  recorder(scene.create("A"), "a");
  recorder(scene.create("B"), "b");
  scene.start();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a:wake", "b:wake", "a:enable", "a:create", "b:enable", "b:create"}));
}

TEST_F(LifecycleTest, CreationComesBeforeTheFirstFrameStepAndOnlyOnce) {
  auto& r = recorder(scene.create("A"), "a");
  scene.tick(kFrame);
  scene.tick(kFrame);
  EXPECT_EQ(log.lines.front(), "a:wake");
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "a:create"), 1);
  auto create = std::find(log.lines.begin(), log.lines.end(), "a:create");
  auto frame = std::find(log.lines.begin(), log.lines.end(), "a:frame");
  // The log is searched by position because two ticks add more than one frame line; only the order
  // of the first ones matters here.
  EXPECT_LT(create, frame);
  EXPECT_EQ(r.frames, 2);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivatedAndCreatesBeforeItsFirstFrame) {
  auto& late = scene.create("Late");
  late.setActive(false);
  recorder(late, "late");
  scene.tick(kFrame);
  EXPECT_TRUE(log.lines.empty());

  // Activation wakes the behaviour at once, without a tick. Enable and create follow in the next
  // tick, just before its first frame step.
  late.setActive(true);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"late:wake"}));
  scene.tick(kFrame);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"late:wake", "late:enable", "late:create", "late:frame"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButIsNotCreatedUntilEnabled) {
  auto& r = recorder(scene.create("A"), "a");
  r.setEnabled(false);
  scene.tick(kFrame);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a:wake"}));
  r.setEnabled(true);
  scene.tick(kFrame);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a:wake", "a:enable", "a:create", "a:frame"}));
}

TEST_F(LifecycleTest, EnableAndDisableFollowActivationOfTheObjectAndItsParents) {
  auto& parent = scene.create("Parent");
  auto& child = scene.create("Child", &parent);
  recorder(child, "c");
  scene.tick(kFrame);
  // Drops the steps of the first tick, so that the comparison below would show a second wake or
  // create.
  log.clear();

  parent.setActive(false);
  EXPECT_FALSE(child.activeInScene());
  EXPECT_TRUE(child.activeSelf());
  // The tick under an inactive parent must add no frame line. The one frame in the expected log
  // comes from the tick after reactivation.
  scene.tick(kFrame);
  parent.setActive(true);
  scene.tick(kFrame);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"c:disable", "c:enable", "c:frame"}));
}

TEST_F(LifecycleTest, SpawnedCopyGetsItsStepsBeforeItsFirstFrame) {
  scene.tick(kFrame);
  dl::SceneObject prototype("Proto");
  recorder(prototype, "p");
  // The copy wakes inside spawn and logs as "p", so the recorder's log pointer and label were
  // already copied by then. The prototype itself is outside the scene and adds no lines.
  auto& copy = scene.spawn(prototype, {1, 2, 0}, dl::Quat::identity());
  EXPECT_EQ(copy.position(), (dl::Vec3{1, 2, 0}));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"p:wake"}));
  scene.tick(kFrame);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"p:wake", "p:enable", "p:create", "p:frame"}));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrame) {
  auto& a = scene.create("A");
  auto& r = recorder(a, "a");
  scene.tick(kFrame);
  log.clear();
  dl::Handle<dl::SceneObject> handle(&a);
  dl::Handle<StepRecorder> behaviour(&r);
  // Only marks the object: the handle stays alive, and the object still gets its frame step in the
  // coming tick before it is disabled and destroyed.
  scene.destroy(a);
  EXPECT_TRUE(handle.alive());
  scene.tick(kFrame);
  EXPECT_FALSE(handle.alive());
  EXPECT_FALSE(behaviour.alive());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a:frame", "a:disable", "a:destroy"}));
  EXPECT_EQ(scene.find("A"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  auto& a = scene.create("A");
  dl::Handle<dl::SceneObject> handle(&a);
  scene.tick(kFrame);
  scene.destroy(a, 0.5f);
  int frames = 0;
  // The cap of 100 keeps a destroy that does not happen from hanging the test. At 60 frames a
  // second, 0.5 seconds of game time make 30 ticks.
  while (handle.alive() && frames < 100) {
    scene.tick(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 30);

  auto& b = scene.create("B");
  dl::Handle<dl::SceneObject> hb(&b);
  scene.destroy(b, 0.1f);
  ctx.clock.setTimeScale(0);
  // At normal scale 0.1 seconds would be over after 6 ticks, so 30 leave no doubt that the delay
  // stands still.
  for (int i = 0; i < 30; ++i) scene.tick(kFrame);
  EXPECT_TRUE(hb.alive()) << "a delayed destroy counts game time, which stands still at scale 0";
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndHandlerMayDestroyMore) {
  struct Chain : dl::Behaviour {
    dl::Handle<dl::SceneObject> next;
    void onDestroy() override {
      // Runs while the parent's subtree is being destroyed and asks for one more destruction. The
      // expectations below want that request carried out in the same tick, not a frame later.
      if (next) scene()->destroy(*next);
    }
  };
  auto& parent = scene.create("Parent");
  auto& child = scene.create("Child", &parent);
  auto& other = scene.create("Other");
  child.add<Chain>().next = &other;
  dl::Handle<dl::SceneObject> hc(&child), ho(&other);
  scene.tick(kFrame);
  scene.destroy(parent);
  scene.tick(kFrame);
  EXPECT_FALSE(hc.alive());
  EXPECT_FALSE(ho.alive());
  EXPECT_TRUE(scene.roots().empty());
}

TEST_F(LifecycleTest, SceneEndDisablesAndDestroysEveryWokenBehaviour) {
  {
    // The scene lives only to the closing brace, so its destructor writes the last lines into the
    // fixture's log, which is still there to be read.
    dl::Scene local("Local", ctx);
    recorder(local.create("A"), "a");
    local.tick(kFrame);
    log.clear();
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, FindWithTagSkipsInactiveObjects) {
  auto& hidden = scene.create("Hidden");
  hidden.setTag("Player");
  hidden.setActive(false);
  auto& shown = scene.create("Shown");
  shown.setTag("Player");
  EXPECT_EQ(scene.findWithTag("Player"), &shown);
  // Both objects carry the tag, so a count of 1 shows that the inactive one is left out here too.
  EXPECT_EQ(scene.findAllWithTag("Player").size(), 1u);
  EXPECT_EQ(scene.findWithTag("Nobody"), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupsOnChildrenAndParents) {
  auto& root = scene.create("Root");
  auto& mid = scene.create("Mid", &root);
  auto& leaf = scene.create("Leaf", &mid);
  auto& r = recorder(leaf, "x");
  EXPECT_EQ(root.findInChildren<StepRecorder>(), &r);
  // The search upwards begins at the object itself: the recorder sits on leaf, not on a parent.
  // Plain find on root, in contrast, does not look at children.
  EXPECT_EQ(leaf.findInParent<StepRecorder>(), &r);
  EXPECT_EQ(root.find<StepRecorder>(), nullptr);
  // Leaf stays active in itself but is hidden by its inactive parent, so the search skips it
  // unless the argument true includes inactive objects.
  mid.setActive(false);
  EXPECT_EQ(root.findInChildren<StepRecorder>(), nullptr);
  EXPECT_EQ(root.findInChildren<StepRecorder>(true), &r);
  EXPECT_EQ(scene.find("Root/Mid/Leaf"), &leaf);
  EXPECT_EQ(leaf.path(), "Root/Mid/Leaf");
}

}  // namespace
