// The program's side of the player's settings: what is stored at start, and every change
// the panel writes, reaches the renderer and the shakes; nothing reaches a window that a
// headless run does not have.
#include "app/settings_applier.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_phase_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/settings/settings_store.h"
#include "engine/shake/shake_system.h"
#include "engine/ui/ui_system.h"
#include "game/Scripts/GameController/GameSettings.h"
#include "game/Scripts/GameController/PlayerOptions.h"

namespace {

namespace s = game::settings;

// Stands in for the real renderer and keeps only the last gamma it was given, so the tests need no
// graphics. The start value of -1 cannot be mistaken for a brightness that was applied.
class GammaRenderer : public dl::Renderer {
 public:
  void render(dl::Scene&) override {}
  void resize(int, int) override {}
  bool saveScreenshot(const std::string&, std::string&) override { return false; }
  void setGamma(float value) override { gamma = value; }
  float gamma = -1;  // never set
};

// The context is declared first because the store is created inside it by the next initialiser.
// The store lives in memory, so each test starts with nothing stored and leaves nothing on disk.
struct SettingsApplierTest : ::testing::Test {
  dl::EngineContext ctx;
  dl::SettingsStore& store = ctx.provide(dl::SettingsStore::inMemory(ctx.log));
  GammaRenderer renderer;
};

TEST_F(SettingsApplierTest, StoredValuesApplyAtStartAndEachChangeAtOnce) {
  // Both values are stored before the applier exists, so they can only arrive through
  // applyAtStart, not as a change it is told about.
  store.setFloat(s::kBrightness, 1.6f);
  store.setFloat(s::kCameraShake, 0.25f);
  // The null window stands for a headless run.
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
  // For this option 1 means off, as the StoredWindowSettings test below shows.
  store.setInt(s::kVSync, 1);
  store.setInt(s::kBloom, 1);
  // With no window there is no mode to read back, so the stored 2 has to stay.
  applier.displayModeToggled();
  EXPECT_EQ(store.getInt(s::kDisplayMode), 2);
  EXPECT_EQ(renderer.gamma, 0.7f);
}

// The applier lives only in the inner block. With nothing stored, applyAtStart sets the default
// gamma of 1.0, and that value must remain after the later change to 1.8.
TEST_F(SettingsApplierTest, AfterTheApplierIsGoneChangesGoNowhere) {
  {
    dlapp::SettingsApplier applier(ctx, nullptr, renderer);
    applier.applyAtStart();
  }
  store.setFloat(s::kBrightness, 1.8f);  // would reach a destroyed applier otherwise
  EXPECT_EQ(renderer.gamma, 1.0f);
}

// With nothing stored the window is windowed with vsync on. Mode 2 is full screen and vsync option
// 1 is off. The value 5 belongs to neither option and gives the defaults again, not the values
// that were stored before it.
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
  // SDL reads this variable when its video part starts, so it must be set before the window is
  // opened. The last argument replaces a value that is already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  dl::WindowSettings small;
  small.width = 160;
  small.height = 90;
  small.vsync = false;
  auto window = dl::Window::open(small, error);
  ASSERT_TRUE(window) << error;
  // applyAtStart is not called here, so the window can only follow the changes made after this
  // point.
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
  // The window handles the key itself and reports the switch. The test then passes that report on
  // to the applier by hand.
  ASSERT_TRUE(window->handleEvent(f11).displayModeToggled);
  applier.displayModeToggled();
  // The window was borderless, stored as 1, and F11 takes it to windowed, stored as 0.
  EXPECT_EQ(store.getInt(s::kDisplayMode), 0);
  EXPECT_EQ(window->displayMode(), dl::DisplayMode::Windowed);
}

// The sound while the window is in the background, through the input devices' focus
// notices as the program delivers them.
struct BackgroundSoundTest : SettingsApplierTest {
  // The base class has already built the context at this point, so input and audio can be
  // installed in it before a test makes its applier.
  BackgroundSoundTest() {
    devices = &dl::installInput(ctx);
    dl::AudioSystemOptions options;
    options.device.kind = dl::AudioDeviceKind::Loopback;
    audio = &dl::AudioSystem::install(ctx, options);
  }
  // Losing or gaining focus is only noted by the devices, and the frame delivered afterwards is
  // what carries the notice to its listeners. The frame number goes up on each call, so no frame
  // is delivered twice.
  void focus(bool gained) {
    if (gained)
      devices->gainWindowFocus();
    else
      devices->loseWindowFocus();
    ++frame;
    devices->deliverFrame(frame, static_cast<double>(frame));
  }
  dl::InputDevices* devices = nullptr;
  dl::AudioSystem* audio = nullptr;
  std::uint64_t frame = 0;
};

TEST_F(BackgroundSoundTest, FocusLossMutesOrLowersAsChosenAndFocusBackRestores) {
  struct Case {
    std::optional<int> option;
    float gain;
  };
  // The order matters: the store is kept from case to case, so the one with nothing stored has to
  // come first. Nothing stored and option 0 both mute, 1 lowers, 2 leaves the sound at full
  // volume, and the unknown 9 mutes like the default.
  for (const Case& c :
       {Case{std::nullopt, 0}, Case{0, 0}, Case{1, s::kLoweredBackgroundGain}, Case{2, 1}, Case{9, 0}}) {
    SCOPED_TRACE(c.option ? std::to_string(*c.option) : "nothing stored");
    if (c.option) store.setInt(s::kBackgroundSound, *c.option);
    // Each case has its own applier, which is gone before the next option is stored.
    dlapp::SettingsApplier applier(ctx, nullptr, renderer);
    focus(false);
    EXPECT_EQ(audio->outputGain(), c.gain);
    focus(true);
    // Full volume comes back whichever option was chosen, so the next case also starts from 1.
    EXPECT_EQ(audio->outputGain(), 1.0f);
  }
}

// The sound starts out muted, as nothing is stored. The new choice has to change the gain without
// a further focus notice, but only while the window is in the background.
TEST_F(BackgroundSoundTest, AChoiceMadeWhileInTheBackgroundAppliesAtOnce) {
  dlapp::SettingsApplier applier(ctx, nullptr, renderer);
  focus(false);
  EXPECT_EQ(audio->outputGain(), 0.0f);
  store.setInt(s::kBackgroundSound, 1);
  EXPECT_EQ(audio->outputGain(), s::kLoweredBackgroundGain);
  focus(true);
  store.setInt(s::kBackgroundSound, 0);
  EXPECT_EQ(audio->outputGain(), 1.0f) << "in front, the game plays at full volume whatever the choice";
}

TEST_F(SettingsApplierTest, TheFrameCapIsTheChosenRateOrNone) {
  dlapp::SettingsApplier applier(ctx, nullptr, renderer);
  EXPECT_EQ(applier.shortestFrame(), 1.0 / 240) << "240 when nothing is stored";
  // Options 0 to 3 are caps of 30, 60, 120 and 240 frames a second, given as the shortest time a
  // frame may take. Option 4 has no cap and so no time at all. The unknown 12 falls back to 240,
  // not to uncapped.
  const std::pair<int, std::optional<double>> cases[] = {{0, 1.0 / 30},  {1, 1.0 / 60},     {2, 1.0 / 120},
                                                         {3, 1.0 / 240}, {4, std::nullopt}, {12, 1.0 / 240}};
  for (const auto& [option, frame] : cases) {
    store.setInt(s::kFrameCap, option);
    EXPECT_EQ(applier.shortestFrame(), frame) << "option " << option;
  }
}

TEST(StoredWindowSettings, TheStoredSizeAndPlaceOpenTheWindowAndATinyOrHalfStoredOneIsIgnored) {
  dl::EngineContext ctx;
  dl::SettingsStore& store = ctx.provide(dl::SettingsStore::inMemory(ctx.log));
  const dl::WindowSettings defaults;
  EXPECT_EQ(dlapp::storedWindowSettings(ctx).width, defaults.width);
  // The place is optional, and leaving it empty is different from storing 0.
  EXPECT_FALSE(dlapp::storedWindowSettings(ctx).x);
  store.setInt(s::kWindowWidth, 1024);
  // Width and height count only as a pair, so 1024 alone is ignored.
  EXPECT_EQ(dlapp::storedWindowSettings(ctx).width, defaults.width) << "a width without a height";
  store.setInt(s::kWindowHeight, 768);
  store.setInt(s::kWindowX, 40);
  // A negative coordinate is a valid place and must come back unchanged.
  store.setInt(s::kWindowY, -20);
  const dl::WindowSettings stored = dlapp::storedWindowSettings(ctx);
  EXPECT_EQ(stored.width, 1024);
  EXPECT_EQ(stored.height, 768);
  EXPECT_EQ(stored.x, 40);
  EXPECT_EQ(stored.y, -20);
  store.setInt(s::kWindowHeight, 12);
  // A height of 12 is too small to use, so the default height is given even though the stored
  // width of 1024 is a good one.
  EXPECT_EQ(dlapp::storedWindowSettings(ctx).height, defaults.height);
}

// A real window (offscreen, so it runs with the screenshot tests): it opens at the stored
// size, and a resize is stored once it settles, for the next run.
TEST_F(SettingsApplierTest, ScreenshotWindowOpensAtTheRememberedSizeAndStoresANewOne) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  store.setInt(s::kWindowWidth, 1024);
  store.setInt(s::kWindowHeight, 768);
  std::string error;
  dl::WindowSettings settings = dlapp::storedWindowSettings(ctx);
  settings.vsync = false;
  auto window = dl::Window::open(settings, error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->placement().width, 1024);
  EXPECT_EQ(window->placement().height, 768);

  dlapp::SettingsApplier applier(ctx, window.get(), renderer);
  // Opening the window made its GL context current, which is how the test gets at the SDL window
  // behind it.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 600);
  SDL_Event moved{};
  moved.type = SDL_WINDOWEVENT;
  moved.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The event is built by hand and not taken from SDL's queue, so it has to name the window it is
  // about.
  moved.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  ASSERT_TRUE(window->handleEvent(moved).placed);
  // This starts the wait at 10.0 s. The tick at 10.2 s comes too early to store anything, and the
  // one at exactly the settle time already counts as settled.
  applier.windowPlaced(10.0);
  applier.tick(10.2);
  EXPECT_EQ(store.getInt(s::kWindowWidth), 1024) << "not while the player may still be dragging";
  applier.tick(10.0 + dlapp::SettingsApplier::kPlacementSettle);
  EXPECT_EQ(store.getInt(s::kWindowWidth), 800);
  EXPECT_EQ(store.getInt(s::kWindowHeight), 600);
  EXPECT_EQ(dlapp::storedWindowSettings(ctx).width, 800);

  // A full-screen mode's size is the display's, not the window's.
  store.setInt(s::kDisplayMode, 1);
  applier.windowPlaced(20.0);
  // Ten seconds is well past the settle time, so the mode and not the wait is what keeps the size
  // from being stored.
  applier.tick(30.0);
  EXPECT_EQ(store.getInt(s::kWindowWidth), 800);
}

TEST_F(SettingsApplierTest, EverySceneShowsItsTextAtTheChosenSize) {
  dlapp::SettingsApplier applier(ctx, nullptr, renderer);
  // The unknown option 7 comes last and must give a scale of 1, whatever was chosen before it.
  for (int option : {1, 2, 0, 7}) {
    store.setInt(s::kTextSize, option);
    // A new scene is made after each change, since the size is handed to a scene when the context
    // prepares it.
    dl::Scene scene("menu", ctx);
    ctx.prepareScene(scene);
    // The condition also keeps 7 from being used as an index into the table of scales.
    EXPECT_EQ(dl::UiSystem::of(scene).textScale(), option == 7 ? 1.0f : s::kTextScales[option]) << "option " << option;
  }
}

}  // namespace
