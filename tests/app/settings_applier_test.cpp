// The program's side of the player's settings: what is stored at start, and every change
// the panel writes, reaches the renderer and the shakes; nothing reaches a window that a
// headless run does not have.
#include "app/settings_applier.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine_context.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/settings/settings_store.h"
#include "engine/shake/shake_system.h"
#include "game/Scripts/GameController/GameSettings.h"

namespace {

namespace s = game::settings;

class GammaRenderer : public dl::Renderer {
 public:
  void render(dl::Scene&) override {}
  void resize(int, int) override {}
  bool saveScreenshot(const std::string&, std::string&) override { return false; }
  void setGamma(float value) override { gamma = value; }
  float gamma = -1;  // never set
};

struct SettingsApplierTest : ::testing::Test {
  dl::EngineContext ctx;
  dl::SettingsStore& store = ctx.provide(dl::SettingsStore::inMemory(ctx.log));
  GammaRenderer renderer;
};

TEST_F(SettingsApplierTest, StoredValuesApplyAtStartAndEachChangeAtOnce) {
  store.setFloat(s::kBrightness, 1.6f);
  store.setFloat(s::kCameraShake, 0.25f);
  dlapp::SettingsApplier applier(ctx, nullptr, renderer);
  EXPECT_EQ(renderer.gamma, -1.0f);  // nothing before the start
  applier.applyAtStart();
  EXPECT_EQ(renderer.gamma, 1.6f);
  EXPECT_EQ(dl::shakeScale(ctx), 0.25f);

  store.setFloat(s::kBrightness, 0.7f);
  EXPECT_EQ(renderer.gamma, 0.7f);
  store.setFloat(s::kCameraShake, 0);
  EXPECT_EQ(dl::shakeScale(ctx), 0.0f);
  // Display options without a window, and keys of no option, change nothing and break nothing.
  store.setInt(s::kDisplayMode, 2);
  store.setInt(s::kVSync, 1);
  store.setInt(s::kBloom, 1);
  applier.displayModeToggled();
  EXPECT_EQ(store.getInt(s::kDisplayMode), 2);
  EXPECT_EQ(renderer.gamma, 0.7f);
}

TEST_F(SettingsApplierTest, AfterTheApplierIsGoneChangesGoNowhere) {
  {
    dlapp::SettingsApplier applier(ctx, nullptr, renderer);
    applier.applyAtStart();
  }
  store.setFloat(s::kBrightness, 1.8f);  // would reach a destroyed applier otherwise
  EXPECT_EQ(renderer.gamma, 1.0f);
}

TEST(StoredWindowSettings, TheStoredModeAndVsyncOpenTheWindowAndUnknownValuesKeepTheDefaults) {
  dl::EngineContext ctx;
  dl::SettingsStore& store = ctx.provide(dl::SettingsStore::inMemory(ctx.log));
  EXPECT_EQ(dlapp::storedWindowSettings(ctx).displayMode, dl::DisplayMode::Windowed);
  EXPECT_TRUE(dlapp::storedWindowSettings(ctx).vsync);
  store.setInt(s::kDisplayMode, 2);
  store.setInt(s::kVSync, 1);
  EXPECT_EQ(dlapp::storedWindowSettings(ctx).displayMode, dl::DisplayMode::Fullscreen);
  EXPECT_FALSE(dlapp::storedWindowSettings(ctx).vsync);
  store.setInt(s::kDisplayMode, 5);
  store.setInt(s::kVSync, 5);
  EXPECT_EQ(dlapp::storedWindowSettings(ctx).displayMode, dl::DisplayMode::Windowed);
  EXPECT_TRUE(dlapp::storedWindowSettings(ctx).vsync);
}

// With a window (offscreen, so it runs with the screenshot tests): the panel's choice
// switches it, and F11's switch is stored.
TEST_F(SettingsApplierTest, ScreenshotWindowFollowsThePanelAndF11IsStored) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  dl::WindowSettings small;
  small.width = 160;
  small.height = 90;
  small.vsync = false;
  auto window = dl::Window::open(small, error);
  ASSERT_TRUE(window) << error;
  dlapp::SettingsApplier applier(ctx, window.get(), renderer);
  store.setInt(s::kDisplayMode, 2);
  EXPECT_EQ(window->displayMode(), dl::DisplayMode::Fullscreen);
  store.setInt(s::kDisplayMode, 9);  // no such mode: the window stays as it is
  EXPECT_EQ(window->displayMode(), dl::DisplayMode::Fullscreen);
  store.setInt(s::kDisplayMode, 1);
  EXPECT_EQ(window->displayMode(), dl::DisplayMode::Borderless);

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  ASSERT_TRUE(window->handleEvent(f11).displayModeToggled);
  applier.displayModeToggled();
  EXPECT_EQ(store.getInt(s::kDisplayMode), 0);
  EXPECT_EQ(window->displayMode(), dl::DisplayMode::Windowed);
}

}  // namespace
