/*
 * Drives state machines through their parameters, exit times and direct jumps, and checks which
 * state they are in and what the clips leave on the object. Setting a parameter only records it;
 * transitions are weighed when the scene ticks, so tests set a value, run frames and then look.
 * play() is the exception and switches at once. Triggers differ from bools in being used up by the
 * transition they fire. Several tests share the kPlayer controller, and the others write a smaller
 * one for a single rule.
 */
#include <algorithm>

#include "anim_fixture.h"

namespace animtest {
namespace {

// Idle and a two-frame walk cycle, switched by a bool; a trigger for a one-shot scare.
const char* kPlayer = R"({
  "parameters": [ {"name": "isWalking", "type": "bool"}, {"name": "Scare", "type": "trigger"} ],
  "clips": [
    {"name": "idle", "frames": [{"field": "Puppet.sprite", "fps": 1, "sprites": ["a.png"]}]},
    {"name": "walk", "loop": true,
     "frames": [{"field": "Puppet.sprite", "fps": 10, "sprites": ["b.png", "c.png"]}]},
    {"name": "scare", "length": 0.5}
  ],
  "layers": [{
    "name": "Base", "default": "idle",
    "states": [ {"name": "idle", "clip": "idle"}, {"name": "walk", "clip": "walk"},
                {"name": "scare", "clip": "scare"} ],
    "transitions": [
      {"from": "idle", "to": "walk", "conditions": ["isWalking"]},
      {"from": "walk", "to": "idle", "conditions": ["!isWalking"]},
      {"from": "*", "to": "scare", "conditions": ["Scare"]},
      {"from": "scare", "to": "idle", "exitTime": 1}
    ]
  }]
})";

using AnimationStateMachineTest = AnimTest;

TEST_F(AnimationStateMachineTest, BoolSwitchesBetweenIdleAndWalkAndTheWalkFramesShow) {
  auto& m = actor(kPlayer);
  frames(2);
  EXPECT_EQ(m.currentStateName(), "idle");
  EXPECT_EQ(puppet(m).sprite.path, "a.png");

  m.setBool("isWalking", true);
  EXPECT_TRUE(m.getBool("isWalking"));
  EXPECT_EQ(m.currentStateName(), "idle") << "a parameter is seen when the machine next advances";
  frames(1);
  EXPECT_EQ(m.currentStateName(), "walk");
  EXPECT_EQ(puppet(m).sprite.path, "b.png");
  // At 10 sprites a second each one shows for 0.1 s, which is six frames. The clip gives no
  // length, so the loop lasts as long as its two sprites, 0.2 s.
  frames(6);  // 0.1 s into the cycle: the second frame
  EXPECT_EQ(puppet(m).sprite.path, "c.png");
  frames(6);  // the cycle loops back to its first frame
  EXPECT_EQ(puppet(m).sprite.path, "b.png");

  m.setBool("isWalking", false);
  frames(1);
  EXPECT_EQ(m.currentStateName(), "idle");
  EXPECT_EQ(puppet(m).sprite.path, "a.png");
}

TEST_F(AnimationStateMachineTest, TriggerFiresOneTransitionAndIsConsumed) {
  auto& m = actor(kPlayer);
  m.setTrigger("Scare");
  frames(1);
  EXPECT_EQ(m.currentStateName(), "scare");
  EXPECT_FALSE(m.getBool("Scare")) << "consumed by the transition it fired";
  // 20 frames are a third of a second, still short of the 0.5 s after which "scare" may be left.
  frames(20);  // the any-state transition would re-enter scare if the trigger had stayed set
  EXPECT_EQ(m.currentStateName(), "scare");
  // The name alone cannot tell a state that runs on from one entered again; a re-entry would have
  // put this time back near 0.
  EXPECT_GT(m.currentStateTime(), 0.3);
  // 36 frames since the trigger make 0.6 s, past the 0.5 s clip, so the exit time applies without
  // any condition.
  frames(15);
  EXPECT_EQ(m.currentStateName(), "idle") << "left at its exit time";

  m.setTrigger("Scare");
  // Withdrawn before the machine advances, so no transition gets to see it.
  m.resetTrigger("Scare");
  frames(1);
  EXPECT_EQ(m.currentStateName(), "idle");
}

TEST_F(AnimationStateMachineTest, TriggerStaysSetUntilATransitionNeedsIt) {
  auto& m = actor(R"({
    "parameters": [ {"name": "Go", "type": "trigger"} ],
    "clips": [ {"name": "one", "length": 1} ],
    "layers": [{ "states": [ {"name": "a", "clip": "one"}, {"name": "b", "clip": "one"}, {"name": "c"} ],
      "transitions": [ {"from": "a", "to": "b", "conditions": ["Go"], "exitTime": 1},
                       {"from": "b", "to": "c", "conditions": ["Go"]} ] }]
  })");
  m.setTrigger("Go");
  // At 0.5 s the condition holds but the exit time does not, so the transition must wait without
  // using up the trigger.
  frames(30);
  EXPECT_EQ(m.currentStateName(), "a");
  EXPECT_TRUE(m.getBool("Go"));
  // 61 frames in all, one more than the 1 s the exit time needs, so rounding in the summed steps
  // cannot leave the machine just short of it.
  frames(31);
  EXPECT_EQ(m.currentStateName(), "b") << "one trigger, one transition: b does not go on to c";
  EXPECT_FALSE(m.getBool("Go"));
  m.setTrigger("Go");
  frames(1);
  EXPECT_EQ(m.currentStateName(), "c");
}

TEST_F(AnimationStateMachineTest, ExitTimeInALongFrameCarriesTheRestIntoTheNextState) {
  auto& m = actor(R"({
    "clips": [ {"name": "short", "length": 0.5},
               {"name": "next", "length": 2, "events": [{"time": 0.1, "method": "Step"}]} ],
    "layers": [{ "states": [ {"name": "a", "clip": "short"}, {"name": "b", "clip": "next"} ],
      "transitions": [ {"from": "a", "to": "b", "exitTime": 1} ] }]
  })");
  // The exit time counts in clip lengths, so 1 means 0.5 s here. The remaining 0.3 s is spent in
  // "b", which takes it past the event at 0.1 s within the same frame.
  frames(1, 0.8f);
  EXPECT_EQ(m.currentStateName(), "b");
  EXPECT_NEAR(m.currentStateTime(), 0.3, 1e-6);
  EXPECT_EQ(calls(m), std::vector<std::string>{"Step"});
}

TEST_F(AnimationStateMachineTest, ClipCountIsThatOfTheCurrentStateOfTheFirstLayer) {
  auto& m = actor(R"({
    "parameters": [ {"name": "climbLedge", "type": "bool"} ],
    "clips": [ {"name": "x", "length": 1}, {"name": "y", "length": 2} ],
    "layers": [
      { "states": [ {"name": "stand", "clip": "x"}, {"name": "climb", "clips": ["x", "y"]}, {"name": "none"} ],
        "transitions": [ {"from": "stand", "to": "climb", "conditions": ["climbLedge"]},
                         {"from": "climb", "to": "none", "conditions": ["!climbLedge"]} ] },
      { "states": [ {"name": "other", "clips": ["x", "y"]} ] }
    ]
  })");
  // No frame has run yet, but the default states already count.
  EXPECT_EQ(m.currentClipCount(), 1);
  EXPECT_EQ(m.currentClipCount(1), 2);
  m.setBool("climbLedge", true);
  EXPECT_EQ(m.currentClipCount(), 1) << "read at once after setting: still the state before";
  frames(1);
  EXPECT_EQ(m.currentClipCount(), 2);
  m.setBool("climbLedge", false);
  frames(1);
  // "none" has no clip at all, and the next line asks for a layer that does not exist; both give 0
  // rather than an error.
  EXPECT_EQ(m.currentClipCount(), 0);
  EXPECT_EQ(m.currentClipCount(7), 0);
}

TEST_F(AnimationStateMachineTest, TimeScaleZeroFreezesTimeTransitionsTracksAndEvents) {
  auto& m = actor(R"({
    "parameters": [ {"name": "isWalking", "type": "bool"} ],
    "clips": [ {"name": "fade", "loop": true, "events": [{"time": 0.25, "method": "Step"}],
                "tracks": [{"field": "Puppet.opacity", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]} ],
    "layers": [{ "states": [ {"name": "idle", "clip": "fade"}, {"name": "walk"} ],
      "transitions": [ {"from": "idle", "to": "walk", "conditions": ["isWalking"]} ] }]
  })");
  // 0.1 s in, before the event at 0.25 s. The 120 frames below would pass it twice if time still
  // ran, so an empty call list proves the freeze.
  frames(6);
  const double time = m.currentStateTime();
  const float opacity = puppet(m).opacity;
  ctx.clock.setTimeScale(0);
  m.setBool("isWalking", true);
  frames(120);
  // Compared exactly, since a frozen machine must not add even a rounding error.
  EXPECT_EQ(m.currentStateTime(), time);
  EXPECT_EQ(puppet(m).opacity, opacity);
  EXPECT_EQ(m.currentStateName(), "idle");
  EXPECT_TRUE(calls(m).empty());
  ctx.clock.setTimeScale(1);
  // The bool set during the freeze was kept, and the first frame with running time acts on it.
  frames(1);
  EXPECT_EQ(m.currentStateName(), "walk");
}

TEST_F(AnimationStateMachineTest, PlayJumpsToAStateAndUnknownNamesAreLoggedOnce) {
  auto& m = actor(kPlayer);
  // Works before any frame has run, and the new state can be read straight away.
  EXPECT_TRUE(m.play("walk"));
  EXPECT_EQ(m.currentStateName(), "walk");
  EXPECT_FALSE(m.play("run"));
  EXPECT_FALSE(m.setBool("isWalkin", true));
  // Repeated on purpose: both calls must fail, but the count below allows only one line in the
  // log.
  EXPECT_FALSE(m.setBool("isWalkin", true));
  EXPECT_FALSE(m.setTrigger("isWalking")) << "a bool is not a trigger";
  // The refused setTrigger must not have switched the bool on.
  EXPECT_FALSE(m.getBool("isWalking"));
  const auto& lines = ctx.log.captured();
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("test.json: no parameter 'isWalkin'") != std::string::npos; }),
            1);
  EXPECT_TRUE(ctx.log.contains("test.json: no state 'run'"));
  EXPECT_TRUE(ctx.log.contains("'isWalking' is a bool, not a trigger"));
}

TEST_F(AnimationStateMachineTest, CopyStartsFromTheDefaultStateWithDefaultParameters) {
  auto& m = actor(kPlayer);
  m.setBool("isWalking", true);
  frames(3);
  // Spawned while the original is walking, so a copied state or parameter would show at once.
  auto& copy = *scene->spawn(m.object()).find<dl::AnimationStateMachine>();
  EXPECT_EQ(copy.currentStateName(), "idle");
  EXPECT_FALSE(copy.getBool("isWalking"));
  // A parameter carried over unseen would take the copy to "walk" in this frame.
  frames(1);
  EXPECT_EQ(copy.currentStateName(), "idle");
  EXPECT_EQ(m.currentStateName(), "walk");
}

TEST_F(AnimationStateMachineTest, LayersRunTheirOwnStatesAndLaterLayersWriteLast) {
  auto& m = actor(R"({
    "parameters": [ {"name": "hurt", "type": "bool"} ],
    "clips": [ {"name": "dim", "tracks": [{"field": "Puppet.opacity", "keys": [{"time": 0, "value": 0.5}]}]},
               {"name": "flash", "tracks": [{"field": "Puppet.opacity", "keys": [{"time": 0, "value": 1}]}]} ],
    "layers": [ { "states": [ {"name": "base", "clip": "dim"} ] },
                { "states": [ {"name": "calm"}, {"name": "hit", "clip": "flash"} ],
                  "transitions": [ {"from": "calm", "to": "hit", "conditions": ["hurt"]} ] } ]
  })");
  // The second layer is in "calm", which has no clip and writes nothing, so the 0.5 of the first
  // layer stands.
  frames(1);
  EXPECT_FLOAT_EQ(puppet(m).opacity, 0.5f);
  m.setBool("hurt", true);
  frames(1);
  EXPECT_EQ(m.currentStateName(0), "base");
  EXPECT_EQ(m.currentStateName(1), "hit");
  // "dim" is still playing on the first layer and writes 0.5 to the same field; 1 remains because
  // the second layer writes after it.
  EXPECT_FLOAT_EQ(puppet(m).opacity, 1.0f);
}

}  // namespace
}  // namespace animtest
