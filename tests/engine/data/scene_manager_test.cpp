#include "engine/data/scene_manager.h"

#include <gtest/gtest.h>

#include "data_fixture.h"

namespace {

using dltest::Marker;
using dltest::Probe;

// Asks the scene manager for a switch from inside a frame step, as the game does.
struct Switcher : dl::Behaviour {
  std::string next;
  std::string nextAtOnce;
  bool reload = false;
  bool* sawNewSceneDuringFrame = nullptr;  // owned by the test: the scene does not outlive the switch
  void onFrame() override {
    auto* manager = context().service<dl::SceneManager>();
    if (reload) manager->reloadActive();
    if (!next.empty()) manager->load(next);
    if (!nextAtOnce.empty()) manager->loadNow(nextAtOnce);
    // The switch waits for the end of the frame: this scene is still the active one.
    if (sawNewSceneDuringFrame) *sawNewSceneDuringFrame = manager->activeScene() != scene();
  }
  static void describe(dl::TypeBuilder<Switcher>& t) {
    t.field("next", &Switcher::next);
    t.field("nextAtOnce", &Switcher::nextAtOnce);
    t.field("reload", &Switcher::reload);
  }
};

class SceneManagerTest : public dltest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    dl::registerType<Switcher>("Switcher");
    auto& project = *ctx.service<dl::ProjectSettings>();
    project.scenes = {{"A", "a.scene.json"}, {"B", "b.scene.json"}, {"Broken", "broken.scene.json"}};
    write("a.scene.json", R"({"objects": [
      {"name": "Door", "components": [{"type": "Marker", "fields": {"id": 1}}, {"type": "Switcher", "fields": {"next": "B"}}]},
      {"name": "Lamp", "children": [{"name": "Bulb", "components": [{"type": "Marker", "fields": {"id": 2}}]}]}]})");
    write("b.scene.json",
          R"({"objects": [{"name": "Hall", "components": [{"type": "Probe", "fields": {"count": 1}}]}]})");
    write("broken.scene.json",
          R"({"objects": [{"name": "Hall", "components": [{"type": "Probe", "fields": {"count": 1.5}}]}]})");
    manager = &ctx.provide(std::make_unique<dl::SceneManager>(ctx));
  }
  // Marks every Marker of the active scene so its end is recorded.
  void watchEnds() {
    for (Marker* m : manager->activeScene()->findAllComponents<Marker>(true)) m->destroyed = &ended;
  }

  dl::SceneManager* manager = nullptr;
  std::vector<int> ended;
};

TEST_F(SceneManagerTest, ALoadAskedForInAFrameSwitchesAtItsEndAndEndsTheOldSceneWhole) {
  ASSERT_EQ(manager->loadNow("A"), "");
  EXPECT_EQ(manager->activeSceneName(), "A");
  watchEnds();
  bool sawNewScene = true;
  manager->activeScene()->find("Door")->find<Switcher>()->sawNewSceneDuringFrame = &sawNewScene;
  manager->runFrame(1 / 60.0f);
  EXPECT_FALSE(sawNewScene);
  EXPECT_EQ(manager->activeSceneName(), "B");
  EXPECT_EQ(ended, (std::vector<int>{1, 2}));
  ASSERT_NE(manager->activeScene()->find("Hall"), nullptr);
  EXPECT_EQ(manager->activeScene()->find("Door"), nullptr);
  EXPECT_TRUE(manager->activeScene()->started());
}

TEST_F(SceneManagerTest, AFailedLoadAtRunTimeKeepsTheCurrentSceneAndLogsTheMessage) {
  ASSERT_EQ(manager->loadNow("B"), "");
  dl::Scene* before = manager->activeScene();
  manager->activeScene()->find("Hall")->find<Probe>()->count = 5;
  manager->load("Broken");
  manager->runFrame(1 / 60.0f);
  EXPECT_EQ(manager->activeScene(), before);
  EXPECT_EQ(manager->activeSceneName(), "B");
  EXPECT_EQ(manager->activeScene()->find("Hall")->find<Probe>()->count, 5);
  EXPECT_TRUE(ctx.log.contains("scene \"Broken\" not loaded, \"B\" goes on: " + (root / "broken.scene.json").string() +
                               ": Hall: Probe.count: expected a whole number, got 1.5"));
  manager->load("Nowhere");
  EXPECT_TRUE(ctx.log.contains("scene load refused: no scene is named \"Nowhere\" (the project lists: A, B, Broken)"));
  EXPECT_EQ(manager->loadNow("Nowhere"), "no scene is named \"Nowhere\" (the project lists: A, B, Broken)");
}

TEST_F(SceneManagerTest, AReloadRebuildsEverythingFromTheFile) {
  ASSERT_EQ(manager->loadNow("B"), "");
  dl::Scene& first = *manager->activeScene();
  first.find("Hall")->find<Probe>()->count = 42;
  first.create("Stray");
  // The file changed meanwhile: the reload reads it, not the old scene.
  write("b.scene.json", R"({"objects": [{"name": "Hall", "components": [{"type": "Probe", "fields": {"count": 2}},
                                                                         {"type": "Switcher", "fields": {"reload": true}}]}]})");
  manager->reloadActive();
  manager->runFrame(1 / 60.0f);
  dl::Scene& second = *manager->activeScene();
  EXPECT_EQ(manager->activeSceneName(), "B");
  EXPECT_EQ(second.find("Hall")->find<Probe>()->count, 2);
  EXPECT_EQ(second.find("Stray"), nullptr);
  // A reload asked for by the scene itself, frame after frame, gives a fresh scene each
  // time (addresses can repeat, so the change made to each scene tells them apart).
  for (int i = 0; i < 3; ++i) {
    manager->activeScene()->find("Hall")->find<Probe>()->count = 100 + i;
    manager->runFrame(1 / 60.0f);
    EXPECT_EQ(manager->activeScene()->find("Hall")->find<Probe>()->count, 2);
  }
}

// A reload from a saved state builds the scene from the document, under the scene's own
// name and file; one that does not read falls back to the file rather than leaving the old
// scene running.
TEST_F(SceneManagerTest, AReloadFromASavedStateBuildsThatStateAndABadOneTheFile) {
  ASSERT_EQ(manager->loadNow("B"), "");
  dl::Json saved = dl::Json::parse(R"({"objects": [{"name": "Hall", "components": [
      {"type": "Probe", "fields": {"count": 7}}]}, {"name": "Kept"}]})");
  manager->activeScene()->create("Stray");
  manager->reloadActiveFrom(saved);
  manager->runFrame(1 / 60.0f);
  EXPECT_EQ(manager->activeSceneName(), "B");
  EXPECT_EQ(manager->activeScene()->find("Hall")->find<Probe>()->count, 7);
  EXPECT_NE(manager->activeScene()->find("Kept"), nullptr);
  EXPECT_EQ(manager->activeScene()->find("Stray"), nullptr);

  saved["objects"][0]["components"][0]["fields"]["count"] = 1.5;
  manager->reloadActiveFrom(saved);
  manager->runFrame(1 / 60.0f);
  EXPECT_EQ(manager->activeScene()->find("Hall")->find<Probe>()->count, 1);  // the file's
  EXPECT_EQ(manager->activeScene()->find("Kept"), nullptr);
  EXPECT_TRUE(ctx.log.contains(
      "scene \"B\": the saved state does not read, its file is loaded: " + (root / "b.scene.json").string() +
      " (a saved state): Hall: Probe.count: expected a whole number, got 1.5"));
}

TEST_F(SceneManagerTest, AScenePathLoadsToo) {
  // A listed file takes its listed name; any other is named after the file.
  ASSERT_EQ(manager->loadNow((root / "b.scene.json").string()), "");
  EXPECT_EQ(manager->activeSceneName(), "B");
  const std::string other = write("extra/Cellar.scene.json", R"({"objects": [{"name": "Cellar"}]})");
  ASSERT_EQ(manager->loadNow(other), "");
  EXPECT_EQ(manager->activeSceneName(), "Cellar");
  EXPECT_EQ(manager->activeScene()->name(), "Cellar");
  manager->reloadActive();
  manager->runFrame(1 / 60.0f);
  EXPECT_EQ(manager->activeSceneFile(), other);
  EXPECT_NE(manager->activeScene()->find("Cellar"), nullptr);
  EXPECT_EQ(manager->loadNow((root / "none.scene.json").string()),
            (root / "none.scene.json").string() + ": cannot open the file");
  EXPECT_EQ(manager->activeSceneName(), "Cellar");
}

// A load "at once" from inside a step would destroy the scene under its own feet.
TEST_F(SceneManagerTest, AnImmediateLoadFromInsideAFrameWaitsForTheFrameEnd) {
  write("c.scene.json", R"({"objects": [{"name": "Exit", "components": [{"type": "Marker", "fields": {"id": 3}},
                                                                         {"type": "Switcher", "fields": {"nextAtOnce": "B"}}]}]})");
  ctx.service<dl::ProjectSettings>()->scenes["C"] = "c.scene.json";
  ASSERT_EQ(manager->loadNow("C"), "");
  watchEnds();
  manager->runFrame(1 / 60.0f);
  EXPECT_EQ(manager->activeSceneName(), "B");
  EXPECT_EQ(ended, (std::vector<int>{3}));
}

TEST_F(SceneManagerTest, QuitIsARequestAndShutDownEndsTheActiveScene) {
  EXPECT_FALSE(manager->quitRequested());
  manager->quit();
  EXPECT_TRUE(manager->quitRequested());
  ASSERT_EQ(manager->loadNow("A"), "");
  watchEnds();
  manager->shutDown();
  EXPECT_EQ(manager->activeScene(), nullptr);
  EXPECT_EQ(ended, (std::vector<int>{1, 2}));
}

}  // namespace
