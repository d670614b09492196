/*
 * Checks how controller text becomes an animation graph and how mistakes in it are reported. One
 * test hands broken texts straight to the parser; the other goes through the asset library, first
 * with files in a temporary directory and then with a controller from the content directory, which
 * it also plays. Both rely on the types and assets the fixture registers, because those decide
 * which fields, methods and asset names the parser accepts. Changing the fixture can therefore
 * change the messages expected here.
 */
#include <filesystem>
#include <fstream>

#include "anim_fixture.h"

namespace animtest {
namespace {

using GraphLoaderTest = AnimTest;

// A valid file with one thing replaced.
std::string withClip(const std::string& clip, const std::string& extraParameter = "",
                     const std::string& transitions = "") {
  // The pieces are pasted in as they are. An extra parameter follows isWalking in its list and so
  // must bring its own leading comma, while transitions go into an empty list and need none. The
  // state "idle" plays the clip "c", so a clip of any other name breaks the file by itself, which
  // the case with "d" uses.
  return R"({ "parameters": [ {"name": "isWalking", "type": "bool"} )" + extraParameter + R"( ],
    "clips": [ )" +
         clip + R"( ],
    "layers": [{ "default": "idle", "states": [ {"name": "idle", "clip": "c"}, {"name": "walk"} ],
                 "transitions": [ )" +
         transitions + R"( ] }] })";
}

// The message is only a part of the expected error, so a case can leave out the file name or the
// place.
struct BadFile {
  std::string text;
  std::string message;
};

TEST_F(GraphLoaderTest, BadFilesFailToLoadWithTheFileAndThePlace) {
  // Some cases depend on the fixture: a bare "Shake" is ambiguous only because two registered
  // types have it with different arguments, and "missing.wav" fails because only "ding.wav" was
  // stored. Others sit beyond a limit: 3000000000 does not fit a 32-bit int, whose largest value
  // is 2147483647, and 200 nested brackets exceed the 64 levels allowed.
  const std::vector<BadFile> cases = {
      {withClip(R"({"name": "c", "length": 1, "events": [{"time": 0.5, "method": "PlayFootStep"}]})"),
       "clip 'c', event 1: unknown method 'PlayFootStep'"},
      {withClip(R"({"name": "c", "events": [{"time": 0.5, "method": "Puppet.Step"}]})"),
       "the type 'Puppet' has no bindable method 'Step'"},
      {withClip(R"({"name": "c", "events": [{"time": 0.5, "method": "Shake", "argument": 1}]})"),
       "'Shake' takes different arguments on 'CallRecorder' and 'OtherShaker'"},
      {withClip(R"({"name": "c", "events": [{"time": 0.5, "method": "CallRecorder.Shake"}]})"),
       "'Shake' takes an argument of kind int; give one"},
      {withClip(R"({"name": "c", "events": [{"time": 0.5, "method": "Step", "argument": 1}]})"),
       "'Step' takes no argument"},
      {withClip(R"({"name": "c", "events": [{"time": 0.5, "method": "CallRecorder.Shake", "argument": 2.5}]})"),
       "event 1, argument: expected a whole number"},
      {withClip(R"({"name": "c", "events": [{"time": 0.5, "method": "CallRecorder.Shake", "argument": 3000000000}]})"),
       "number out of range"},
      {withClip(R"({"name": "c", "events": [{"time": 0.5, "method": "PlaySound", "argument": "missing.wav"}]})"),
       "missing.wav: no loader for assets of kind 'test-sound'"},
      {withClip(R"({"name": "c", "length": 0.2, "events": [{"time": 0.5, "method": "Step"}]})"),
       "the event 'Step' lies after the clip's length"},
      {withClip(R"({"name": "c"})", "", R"({"from": "idle", "to": "walk", "conditions": ["isWalkin"]})"),
       "layer 'Layer 1', transition 1: unknown parameter 'isWalkin'"},
      {withClip(R"({"name": "c"})", R"(, {"name": "Go", "type": "trigger"})",
                R"({"from": "idle", "to": "walk", "conditions": ["!Go"]})"),
       "a trigger cannot be negated"},
      {withClip(R"({"name": "c"})", "", R"({"from": "idle", "to": "run", "conditions": ["isWalking"]})"),
       "unknown state 'run'"},
      {withClip(R"({"name": "c"})", "", R"({"from": "idle", "to": "walk"})"),
       "a transition needs a condition or an exit time"},
      {withClip(R"({"name": "d"})"), "layer 'Layer 1', state 1: unknown clip 'c'"},
      {withClip(R"({"name": "c", "tracks": [{"field": "Sprite.sprite", "keys": [{"time": 0, "value": "a.png"}]}]})"),
       "clip 'c', track 1: unknown component type 'Sprite'"},
      {withClip(R"({"name": "c", "tracks": [{"field": "Puppet.alpha", "keys": [{"time": 0, "value": 1}]}]})"),
       "the type 'Puppet' has no field 'alpha'"},
      {withClip(R"({"name": "c", "tracks": [{"field": "Puppet.opacity.x", "keys": [{"time": 0, "value": 1}]}]})"),
       "'Puppet.opacity.x' names no part of the field"},
      {withClip(R"({"name": "c", "tracks": [{"field": "Puppet.tint", "keys": [{"time": 0, "value": [1, 1]}]}]})"),
       "key 1: expected [r, g, b] or [r, g, b, a]"},
      {withClip(
           R"({"name": "c", "tracks": [{"field": "Puppet.opacity", "keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]}]})"),
       "key 2: keys must be in order of time"},
      {withClip(R"({"name": "c", "frames": [{"field": "Puppet.opacity", "fps": 10, "sprites": ["a.png"]}]})"),
       "frames go to an asset field"},
      {withClip(R"({"name": "c", "loop": true})"), "a looping clip needs a length above 0"},
      {withClip(R"({"name": "c", "lenght": 1})"), "clip 1: unknown key 'lenght'"},
      {withClip(R"({"name": "c", "length": 1, "length": 2})"), "duplicate key \"length\""},
      {R"({"layers": []})", "a controller needs at least one layer"},
      {R"({"layers": [{"states": [{"name": "a"}], "default": "b"}]})", "unknown default state 'b'"},
      {R"({"layers": [{"states": [{"name": "a"}, {"name": "a"}]}]})", "a second state named 'a'"},
      {R"({"layers": [ )", "line 1, column"},
      {std::string(200, '[') + std::string(200, ']'), "nested deeper than 64 levels"},
  };
  for (const auto& c : cases) {
    // The path only labels the errors here; the text comes from the case, not from disk.
    dl::GraphLoadResult r = dl::parseAnimationGraph(c.text, "animations/bad.json", ctx.assets);
    EXPECT_EQ(r.graph, nullptr) << c.message;
    // rfind with start position 0 can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(r.error.rfind("animations/bad.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << "wanted: " << c.message << "\n   got: " << r.error;
  }
}

TEST_F(GraphLoaderTest, TheAssetLibraryLoadsControllerFilesAndNamesTheFileOnError) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("dimlight_anim_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "animations");
  // The stream is a temporary, closed at the end of this statement, so the file is completely
  // written before it is loaded.
  std::ofstream(dir / "animations" / "broken.json")
      << withClip(R"({"name": "c", "events": [{"time": 0, "method": "Roar"}]})");
  ctx.assets.setRoot(dir.string());

  dl::AssetLoadResult broken = ctx.assets.load("animation", "animations/broken.json");
  EXPECT_EQ(broken.data, nullptr);
  // The error names the path relative to the root, as it was asked for, without the temporary
  // directory.
  EXPECT_EQ(broken.error.rfind("animations/broken.json: clip 'c', event 1: unknown method 'Roar'", 0), 0u)
      << broken.error;
  EXPECT_EQ(ctx.assets.load("animation", "animations/none.json").error, "animations/none.json: cannot open the file");
  std::filesystem::remove_all(dir);

  // The root is replaced, so the paths below are looked up in the content directory.
  ctx.assets.setRoot(DIMLIGHT_CONTENT_DIR);
  auto lamp = ctx.assets.get<dl::AnimationGraph>("animations/example_lamp.json");
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp->file, "animations/example_lamp.json");

  auto& o = scene->create("Lamp");
  // The jolt moves this child by its name, as the checks on its position show, so it must exist
  // under the lamp before the machine runs.
  auto& bulb = scene->create("Bulb", &o);
  auto& m = o.add<dl::AnimationStateMachine>();
  m.controller = lamp;
  frames(20);
  EXPECT_EQ(m.currentStateName(), "sway");
  EXPECT_NE(o.localEuler().z, 0);
  m.setTrigger("Knock");
  // Six frames are 0.1 s, enough to enter the jolt and still be inside it.
  frames(6);
  EXPECT_EQ(m.currentStateName(), "jolt");
  EXPECT_LT(bulb.localPosition().y, 0);
  // Cleared while the jolt is still playing; the machine may act on it only once the jolt is over,
  // and 30 more frames, 0.5 s, leave time for that.
  m.setBool("isSwinging", false);
  frames(30);
  EXPECT_EQ(m.currentStateName(), "still");
  EXPECT_FLOAT_EQ(bulb.localPosition().y, 0) << "the jolt played to its end before leaving";
}

}  // namespace
}  // namespace animtest
