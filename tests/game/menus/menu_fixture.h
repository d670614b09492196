// A context set up as the program sets it up (input, tweens, UI, silent sound, a settings
// store in a scratch folder, the scene manager), with two small scenes written as level
// data: "MainMenu" (main menu and settings panel) and "Level_1" (a player with PauseGame,
// the pause menu and a settings panel). Frames are a fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/data/project_settings.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_phase_system.h"
#include "engine/render/effects_volume.h"
#include "engine/settings/settings_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/install_ui.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "game/Scripts/Player/PauseGame.h"
#include "game/Scripts/UI/MainMenu.h"
#include "game/Scripts/UI/PauseMenu.h"
#include "game/Scripts/UI/SettingsMenu.h"
#include "game/register_types.h"

namespace menutest {

// The settings panel of either scene: four sliders above 0, two on/off drop-downs and a
// back button. `back` is the menu it returns to.
inline std::string settingsPanel(const std::string& back) {
  // The value 0.3 differs from what the panel should show, so a test can tell that the panel has
  // overwritten the scene's own number. The minimum 0.0001 keeps the logarithm finite: 20 *
  // log10(0.0001) is -80 dB.
  auto slider = [](const char* name) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "UiSlider", "fields": {"minValue": 0.0001, "maxValue": 1, "value": 0.3}}, {"type": "UiRect"}]})";
  };
  // The order of the options matters: the index is what gets stored, so 0 is "On" and 1 is "Off".
  auto choice = [](const char* name) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "UiDropdown", "fields": {"options": ["On", "Off"]}}, {"type": "UiRect"}]})";
  };
  // Paths are written out from the scene's root, so the panel works only as a direct child of an
  // object named "Canvas", next to a root object named "Effects".
  return R"({"name": "Settings", "components": [
      {"type": "SettingsMenu", "fields": {"previousMenu": ")" +
         back + R"(", "volume": "Effects",
        "bloomUI": "Canvas/Settings/Bloom", "filmGrainUI": "Canvas/Settings/Grain",
        "MasterSlider": "Canvas/Settings/Master", "SfxSlider": "Canvas/Settings/Sfx",
        "musicSlider": "Canvas/Settings/Music", "ambienceSlider": "Canvas/Settings/Ambience"}},
      {"type": "PanelBack", "fields": {"backButton": "Canvas/Settings/Back"}},
      {"type": "UiRect"}, {"type": "UiGroup"}],
    "children": [)" +
         slider("Master") + "," + slider("Sfx") + "," + slider("Music") + "," + slider("Ambience") + "," +
         choice("Bloom") + "," + choice("Grain") + R"(,
      {"name": "Back", "components": [{"type": "UiButton", "fields": {"onClickTargets": ["Canvas/Settings"], "onClickMethods": ["CloseSettings"]}}, {"type": "UiRect"}]}]})";
}

// Target and method are looked up by name when the scene runs, so a typo here still compiles. The
// arguments go into the JSON unescaped and must hold no quotes or backslashes.
inline std::string button(const char* name, const char* target, const char* method) {
  return std::string(R"({"name": ")") + name +
         R"(", "components": [{"type": "UiButton", "fields": {"onClickTargets": [")" + target +
         R"("], "onClickMethods": [")" + method + R"("]}}, {"type": "UiRect"}]})";
}

// Transition starts at opacity 1 and Loading at 0, the state before the fade-in; the tests watch
// both change from there.
inline std::string mainMenuScene() {
  return R"({"objects": [
    {"name": "Effects", "components": [{"type": "EffectsVolume"}]},
    {"name": "Canvas", "components": [{"type": "UiCanvas"}, {"type": "UiRect"}], "children": [
      {"name": "Menu", "components": [
          {"type": "MainMenu", "fields": {"settingsMenu": "Canvas/Settings", "transitionCg": "Canvas/Transition",
                                          "loadingBar": "Canvas/Loading"}},
          {"type": "UiRect"}, {"type": "UiGroup"}],
        "children": [)" +
         button("Play", "Canvas/Menu", "PlayGame") + "," + button("Options", "Canvas/Menu", "OpenSettings") + "," +
         button("Quit", "Canvas/Menu", "QuitGame") + R"(]},
      )" +
         settingsPanel("Canvas/Menu") + R"(,
      {"name": "Loading", "components": [{"type": "UiRect"}, {"type": "UiGroup", "fields": {"opacity": 0}}]},
      {"name": "Transition", "components": [{"type": "UiRect"}, {"type": "UiGroup", "fields": {"opacity": 1}}]}]}]})";
}

// The Title and Buttons positions are the closed ends of the slides; open, they sit at the
// mirrored values (-180 becomes 180, 75 becomes -75). The pause menu's PanelBack has "escape" off
// because Escape already toggles the menu through the Pause action on the player. The duration of
// 0.25 has to stay below the half second that settle() runs.
inline std::string levelScene() {
  return R"({"objects": [
    {"name": "Effects", "components": [{"type": "EffectsVolume"}]},
    {"name": "Player", "tag": "Player", "components": [
        {"type": "PlayerInputManager"},
        {"type": "PauseGame", "fields": {"pauseMenuCanvas": "Canvas/Pause", "pauseMenu": "Canvas/Pause",
          "settingsMenu": "Canvas/Settings", "duration": 0.25,
          "pauseMenuButtonsHolder": "Canvas/Pause/Buttons", "pauseText": "Canvas/Pause/Title"}}]},
    {"name": "Canvas", "components": [{"type": "UiCanvas"}, {"type": "UiRect"}], "children": [
      {"name": "Pause", "components": [
          {"type": "PauseMenu", "fields": {"settingsMenu": "Canvas/Settings", "transitionCg": "Canvas/Transition"}},
          {"type": "PanelBack", "fields": {"backButton": "Canvas/Pause/Buttons/Resume", "escape": false}},
          {"type": "UiRect"}, {"type": "UiGroup", "fields": {"opacity": 0}}],
        "children": [
          {"name": "Title", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [0, 75]}}]},
          {"name": "Buttons", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [-180, -100]}}], "children": [)" +
         button("Resume", "Canvas/Pause", "ResumeGame") + "," + button("Restart", "Canvas/Pause", "RestartGame") + "," +
         button("Options", "Canvas/Pause", "OpenSettingsMenu") + "," + button("Leave", "Canvas/Pause", "OpenMainMenu") +
         R"(]}]},
      )" +
         settingsPanel("Canvas/Pause") + R"(,
      {"name": "Transition", "components": [{"type": "UiRect"}, {"type": "UiGroup", "fields": {"opacity": 0}}]}]}]})";
}

// GoogleTest builds a new fixture for each test, so context, store, mixer and scenes are never
// carried over from one test to the next.
class MenuTest : public ::testing::Test {
 protected:
  // The types are registered and the services installed before any scene is loaded; the scene
  // manager goes in last and is the first to be shut down.
  MenuTest() {
    game::registerGameTypes();
    dl::registerUiTypes();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together give each test its own folder, so tests run in parallel do not
    // share a store. In parameterized tests both names contain a slash, which makes nested
    // folders; that is why create_directories is used below.
    root = std::filesystem::temp_directory_path() / "dimlight_menu_tests" /
           (std::string(info->test_suite_name()) + "." + info->name());
    // A run that was cut short may have left its settings behind, and tests that expect nothing
    // stored would then read them.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    write("MainMenu.scene.json", mainMenuScene());
    write("Level_1.scene.json", levelScene());

    // Captured lines are what ctx.log.contains() searches; the empty sink keeps them out of the
    // test output.
    ctx.log.setCapture(true);
    ctx.log.setSink([](std::string_view) {});
    // Fixed steps make time countable in frames: 30 frames are 0.5 s, whatever the speed of the
    // machine.
    ctx.clock.setFixedFrameTime(1.0f / 60);
    // The scene file names in the project settings below are relative to this root, where the two
    // files were just written.
    ctx.assets.setRoot(root.string());
    auto project = std::make_unique<dl::ProjectSettings>();
    project->tags = {"Untagged", "Player"};
    project->layerNames[0] = "Default";
    project->scenes = {{"MainMenu", "MainMenu.scene.json"}, {"Level_1", "Level_1.scene.json"}};
    ctx.provide(std::move(project));
    devices = &dl::installInput(ctx);
    dl::installTweens(ctx);
    dl::installUi(ctx);
    dl::AudioSystemOptions audio;
    audio.device.kind = dl::AudioDeviceKind::Null;
    mixer = &dl::AudioSystem::install(ctx, audio).mixer();
    // The store must be there before a scene loads, since the settings panel reads it in its start
    // step.
    openStore();
    scenes = &ctx.provide(std::make_unique<dl::SceneManager>(ctx));
  }
  ~MenuTest() override {
    // Scenes end here while the context and its services still exist; the members are destroyed
    // only after this body has finished.
    scenes->shutDown();
    std::filesystem::remove_all(root);
  }

  void write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it. Binary mode keeps line ends as written on every platform.
    std::ofstream(root / name, std::ios::binary) << text;
  }
  // A new store on the same folder: what the next run of the program reads.
  void openStore() { store = &ctx.provide(dl::SettingsStore::open(root / "config", ctx.log)); }

  // loadNow returns an error text, empty on success. A failed ASSERT leaves only this helper, so
  // the calling test goes on to its next line.
  void load(const char* name) { ASSERT_EQ(scenes->loadNow(name), ""); }
  void frames(int n) {
    // The step passed here matches the clock's fixed frame time; change both together.
    for (int i = 0; i < n; ++i) scenes->runFrame(1.0f / 60);
  }
  // Lets the pause menu's slides and fades (0.25 s) finish.
  void settle() { frames(30); }

  // Looked up on each call because a load or restart replaces the scene. Something must have been
  // loaded first.
  dl::Scene& scene() const { return *scenes->activeScene(); }
  // Finds inactive objects too, so a hidden panel can be examined. The path must exist and carry a
  // T. EXPECT is used because ASSERT needs a function returning void. Do not keep the reference
  // across a scene change.
  template <class T>
  T& at(const char* path) const {
    dl::SceneObject* object = scene().find(path);
    EXPECT_NE(object, nullptr) << path;
    T* component = object ? object->find<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }
  // Calls the button directly, with no pointer involved and no frame run; a test that needs the
  // next frame's effects must run it itself.
  void click(const char* path) const { at<dl::UiButton>(path).click(); }
  // The press needs a frame to be noticed, and the release needs another so that a second tap
  // counts as a new press. Each tap therefore adds two frames to a test's count.
  void tap(const char* path) {
    devices->press(path);
    frames(1);
    devices->release(path);
    frames(1);
  }
  void tapEscape() { tap("<Keyboard>/escape"); }
  float timeScale() const { return ctx.clock.timeScale(); }

  std::filesystem::path root;
  dl::EngineContext ctx;
  // These pointers refer to services held by ctx and own nothing. openStore() points store at a
  // new object, so do not keep copies of the old one.
  dl::InputDevices* devices = nullptr;
  dl::SoundMixer* mixer = nullptr;
  dl::SettingsStore* store = nullptr;
  dl::SceneManager* scenes = nullptr;
};

}  // namespace menutest
