/*
 * Plays clips from small controller texts on an object in a scene and checks what reaches the
 * components: event calls, with their order and arguments, and values written by tracks. Each test
 * passes its JSON to actor(), which parses it and gives the object a Puppet for the tracks to
 * write to and a CallRecorder for the events to call. frames() then advances the scene, with many
 * short steps or a few long ones, since a long step must not lose events. What happened is read
 * back from the recorder's list, the object's placement or the log.
 */
#include <algorithm>

#include "anim_fixture.h"

namespace animtest {
namespace {

using ClipTest = AnimTest;

// Compares whole strings, so "Step" does not count the entry "Say step".
int count(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

TEST_F(ClipTest, EventsAreCalledOncePerPassAlsoWhenALongFramePassesSeveral) {
  auto& m = actor(R"({
    "clips": [ {"name": "walk", "loop": true, "length": 0.5,
                "events": [ {"time": 0, "method": "Say", "argument": "step"}, {"time": 0.25, "method": "Step"} ]} ],
    "layers": [{ "states": [ {"name": "walk", "clip": "walk"} ] }]
  })");
  // Stopping one frame short of 1 s keeps the event due at 1.0 out of the counts, however the
  // summed frame times round.
  frames(59);  // 0.98 s: passes 0, 0.25, 0.5 and 0.75
  EXPECT_EQ(count(calls(m), "Step"), 2);
  EXPECT_EQ(count(calls(m), "Say step"), 2);
  EXPECT_EQ(calls(m).front(), "Say step") << "the event at time 0 is called when the state starts";

  // Cleared so that the size and order checks below see only the calls of the single long frame.
  calls(m).clear();
  frames(1, 1.6f);  // 0.98 s to 2.58 s: 1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5
  // Step falls at 1.25, 1.75 and 2.25; the event at the start of a pass falls at 1.0, 1.5, 2.0 and
  // 2.5.
  EXPECT_EQ(count(calls(m), "Step"), 3);
  EXPECT_EQ(count(calls(m), "Say step"), 4);
  ASSERT_EQ(calls(m).size(), 7u);
  EXPECT_EQ(calls(m)[0], "Say step") << "called in order of their times";
  EXPECT_EQ(calls(m)[1], "Step");
}

TEST_F(ClipTest, EventArgumentsReachTheMethodWithTheirKinds) {
  auto& m = actor(R"({
    "clips": [ {"name": "ride", "length": 1, "events": [
      {"time": 0.1, "method": "CallRecorder.Shake", "argument": -1},
      {"time": 0.2, "method": "Say", "argument": "credits"},
      {"time": 0.3, "method": "Volume", "argument": 0.5},
      {"time": 0.4, "method": "PlaySound", "argument": "ding.wav"},
      {"time": 0.4, "method": "Step"} ]} ],
    "layers": [{ "states": [ {"name": "ride", "clip": "ride"} ] }]
  })");
  // One frame of 2 s runs past the whole 1 s clip, so all five events fall due together. The two
  // at 0.4 s keep their order in the file. PlaySound without " (none)" shows that the name was
  // resolved to the stored sound, and std::to_string writes 0.5 with six decimals.
  frames(1, 2.0f);
  EXPECT_EQ(calls(m),
            (std::vector<std::string>{"Shake -1", "Say credits", "Volume 0.500000", "PlaySound ding.wav", "Step"}));
  frames(10);
  EXPECT_EQ(calls(m).size(), 5u) << "a clip that does not loop calls each event once";
}

TEST_F(ClipTest, PropertyTracksReachTheirKeysAndHoldTheLastOne) {
  auto& m = actor(R"({
    "clips": [ {"name": "ride", "tracks": [
      {"field": "Placement.localPosition", "object": "Car",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [4, -10, 0]}]},
      {"field": "Placement.localScale.x", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
      {"field": "Placement.localEuler.z", "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 90}]},
      {"field": "Puppet.anchored", "keys": [{"time": 1, "value": [0, -100]}, {"time": 2, "value": [0, 300]}]},
      {"field": "Puppet.tint.a", "interpolation": "step", "keys": [{"time": 0, "value": 1}, {"time": 1.5, "value": 0.25}]},
      {"field": "Puppet.lit", "keys": [{"time": 0, "value": false}, {"time": 1, "value": true}]},
      {"field": "Puppet.frameCounter", "keys": [{"time": 0, "value": 0}, {"time": 1.9, "value": 7}]}
    ]} ],
    "layers": [{ "states": [ {"name": "ride", "clip": "ride"} ] }]
  })");
  // The first track names the child "Car", so it has to exist before the clip plays.
  auto& car = scene->create("Car", &m.object());
  m.object().setLocalScale({1, 2, 3});
  Puppet& p = puppet(m);
  p.tint = {0.2f, 0.4f, 0.6f, 1};

  // At 1 s the tracks with keys at 0 and 2 are halfway: 4 becomes 2, -10 becomes -5 and 90 degrees
  // becomes 45. The scale track is at its last key, 0.
  frames(1, 1.0f);
  EXPECT_FLOAT_EQ(car.localPosition().x, 2);
  EXPECT_FLOAT_EQ(car.localPosition().y, -5);
  EXPECT_FLOAT_EQ(m.object().localScale().x, 0);
  EXPECT_FLOAT_EQ(m.object().localScale().y, 2) << "a part track leaves the other parts alone";
  EXPECT_NEAR(m.object().localEuler().z, 45, 1e-3);
  EXPECT_FLOAT_EQ(p.anchored.y, -100) << "before its first key a track holds that key";
  EXPECT_FLOAT_EQ(p.tint.a, 1);
  EXPECT_TRUE(p.lit);
  EXPECT_EQ(p.frameCounter, 0) << "whole numbers step";

  // At 1.5 s anchored.y is halfway from -100 to 300, which is 100, and the step track reaches its
  // second key. 1.0 and 0.5 are exact in binary, so the sum lands on that key.
  frames(1, 0.5f);
  EXPECT_FLOAT_EQ(p.anchored.y, 100);
  EXPECT_FLOAT_EQ(p.tint.a, 0.25f);
  EXPECT_FLOAT_EQ(p.tint.g, 0.4f);

  // Now at 4.5 s, past the last key of each track, so the end values must hold.
  frames(3, 1.0f);
  EXPECT_FLOAT_EQ(car.localPosition().x, 4);
  EXPECT_FLOAT_EQ(car.localPosition().y, -10);
  EXPECT_FLOAT_EQ(p.anchored.y, 300);
  EXPECT_NEAR(m.object().localEuler().z, 90, 1e-3);
  EXPECT_EQ(p.frameCounter, 7);
}

// The text loads without error because the types, the field and the method are registered; only
// playing it on this object shows that the child and the component are absent.
TEST_F(ClipTest, TargetsMissingOnTheObjectAreReportedWithFileClipAndName) {
  auto& m = actor(R"({
    "clips": [ {"name": "roar", "length": 1,
                "tracks": [{"field": "Puppet.opacity", "object": "Head", "keys": [{"time": 0, "value": 0}]}],
                "events": [{"time": 0.5, "method": "OtherShaker.Shake", "argument": 2}]} ],
    "layers": [{ "states": [ {"name": "roar", "clip": "roar"} ] }]
  })",
                  "Creature");
  frames(60);
  EXPECT_TRUE(ctx.log.contains("test.json: clip 'roar': 'Creature' has no child 'Head'"));
  EXPECT_TRUE(ctx.log.contains(
      "test.json: clip 'roar', event at 0.5 s: nothing on 'Creature' has the method 'OtherShaker.Shake'"));
  // The object's CallRecorder has a Shake too, but a name qualified with another type must not
  // fall back to it.
  EXPECT_TRUE(calls(m).empty());
}

TEST_F(ClipTest, AMethodMayStopItsMachineOrChangeItsStateSafely) {
  auto& m = actor(R"({
    "clips": [ {"name": "a", "length": 1, "events": [{"time": 0.1, "method": "Step"}, {"time": 0.2, "method": "Say", "argument": "late"}]},
               {"name": "b", "length": 1, "events": [{"time": 0, "method": "Say", "argument": "b"}]} ],
    "layers": [{ "states": [ {"name": "a", "clip": "a"}, {"name": "b", "clip": "b"} ] }]
  })");
  CallRecorder& rec = *m.object().find<CallRecorder>();
  rec.onStep = [&m] { m.play("b"); };
  // The frame passes both events of "a", at 0.1 and 0.2 s. Step switches to "b" during the first,
  // so "late" is dropped, and b's own event at time 0 waits for the next frame.
  frames(1, 0.5f);
  EXPECT_EQ(m.currentStateName(), "b");
  EXPECT_EQ(rec.calls, std::vector<std::string>{"Step"}) << "the rest of the left state's events are not called";
  frames(1);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"Step", "Say b"}));

  rec.onStep = [&m] { m.object().setActive(false); };
  rec.calls.clear();
  m.object().setActive(true);
  m.play("a");
  frames(1, 0.5f);
  EXPECT_EQ(rec.calls, std::vector<std::string>{"Step"});
  EXPECT_FALSE(m.live());

  // Destroys the object from inside a method its own machine is calling. Afterwards `m` and `rec`
  // may refer to something gone, so the last check looks the object up by name instead.
  rec.onStep = [this, &m] { scene->destroy(m.object()); };
  m.object().setActive(true);
  m.play("a");
  frames(1, 0.5f);
  frames(1, 0.5f);
  EXPECT_EQ(scene->find("Actor"), nullptr);
}

}  // namespace
}  // namespace animtest
