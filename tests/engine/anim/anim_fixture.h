// Shared set-up of the animation tests: a scene with the animation system, a component
// with animatable fields (standing in for a sprite drawer or a UI group) and a behaviour
// whose bindable methods write down each call.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_state_machine.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/graph_loader.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace animtest {

struct TestSprite {
  static constexpr const char* kAssetKind = "test-sprite";
  std::string name;
};
struct TestSound {
  static constexpr const char* kAssetKind = "test-sound";
};

class Puppet : public dl::Component {
 public:
  dl::AssetRef<TestSprite> sprite;
  float opacity = 1;
  dl::Vec2 anchored;
  dl::Color tint;
  bool lit = false;
  int frameCounter = 0;

  static void describe(dl::TypeBuilder<Puppet>& t) {
    t.field("sprite", &Puppet::sprite);
    t.field("opacity", &Puppet::opacity);
    t.field("anchored", &Puppet::anchored);
    t.field("tint", &Puppet::tint);
    t.field("lit", &Puppet::lit);
    t.field("frameCounter", &Puppet::frameCounter);
  }
};

class CallRecorder : public dl::Behaviour {
 public:
  std::vector<std::string> calls;
  std::function<void()> onStep;  // runs inside Step(), for tests of what a called method may do

  void Step() {
    calls.push_back("Step");
    if (onStep) onStep();
  }
  void Shake(int amount) { calls.push_back("Shake " + std::to_string(amount)); }
  void Say(std::string line) { calls.push_back("Say " + line); }
  void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
  void PlaySound(dl::AssetRef<TestSound> clip) { calls.push_back("PlaySound " + clip.path + (clip ? "" : " (none)")); }

  static void describe(dl::TypeBuilder<CallRecorder>& t) {
    t.method("Step", &CallRecorder::Step);
    t.method("Shake", &CallRecorder::Shake);
    t.method("Say", &CallRecorder::Say);
    t.method("Volume", &CallRecorder::Volume);
    t.method("PlaySound", &CallRecorder::PlaySound);
  }
};

// Same method name as CallRecorder::Shake, another argument: files must name the type.
class OtherShaker : public dl::Behaviour {
 public:
  void Shake(float) {}
  static void describe(dl::TypeBuilder<OtherShaker>& t) { t.method("Shake", &OtherShaker::Shake); }
};

inline void registerTestTypes() {
  dl::registerAnimationTypes();
  dl::registerType<Puppet>("Puppet");
  dl::registerType<CallRecorder>("CallRecorder");
  dl::registerType<OtherShaker>("OtherShaker");
}

struct AnimTest : ::testing::Test {
  dl::EngineContext ctx;
  std::unique_ptr<dl::Scene> scene;

  AnimTest() {
    registerTestTypes();
    dl::installAnimation(ctx);
    ctx.log.setCapture(true);
    ctx.log.setSink([](std::string_view) {});
    for (const char* name : {"a.png", "b.png", "c.png"})
      ctx.assets.store(TestSprite::kAssetKind, name, std::make_shared<TestSprite>(TestSprite{name}));
    ctx.assets.store(TestSound::kAssetKind, "ding.wav", std::make_shared<TestSound>());
    scene = std::make_unique<dl::Scene>("Test", ctx);
    ctx.prepareScene(*scene);
  }

  std::shared_ptr<const dl::AnimationGraph> parse(const std::string& text) {
    dl::GraphLoadResult r = dl::parseAnimationGraph(text, "test.json", ctx.assets);
    EXPECT_EQ(r.error, "");
    return r.graph;
  }

  // An object with a state machine playing `text`, a Puppet and a CallRecorder.
  dl::AnimationStateMachine& actor(const std::string& text, const std::string& name = "Actor") {
    auto& o = scene->create(name);
    o.add<Puppet>();
    o.add<CallRecorder>();
    auto& m = o.add<dl::AnimationStateMachine>();
    m.controller = dl::AssetRef<dl::AnimationGraph>{"test.json", parse(text)};
    return m;
  }

  static Puppet& puppet(dl::AnimationStateMachine& m) { return *m.object().find<Puppet>(); }
  static std::vector<std::string>& calls(dl::AnimationStateMachine& m) {
    return m.object().find<CallRecorder>()->calls;
  }

  void frames(int n, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) scene->tick(seconds);
  }
};

}  // namespace animtest
