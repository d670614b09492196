/*
 * Keeps the window, picture, camera shake, text and sound in step with the stored player options.
 * A change in the store calls back into this object, which applies the one setting behind that
 * key. In the other direction, a display mode toggle and a settled window placement are written to
 * the store. The store's listener and both focus subscriptions point at this object, so it must be
 * destroyed while the context, store and window still exist.
 */
#include "app/settings_applier.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine_context.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input_devices.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/settings/settings_store.h"
#include "engine/shake/shake_system.h"
#include "engine/ui/ui_system.h"
#include "game/Scripts/GameController/GameSettings.h"
#include "game/Scripts/GameController/PlayerOptions.h"

namespace dlapp {

namespace s = game::settings;

// A setting that is not stored keeps the WindowSettings default.
dl::WindowSettings storedWindowSettings(dl::EngineContext& context) {
  dl::WindowSettings settings;
  settings.fitDisplay = true;
  settings.displayMode = s::displayMode(context).value_or(settings.displayMode);
  settings.vsync = s::vsyncOn(context).value_or(settings.vsync);
  const dl::SettingsStore& store = dl::settingsStore(context);
  // Width and height count only as a pair, as do x and y below, so half a stored placement is
  // never mixed with defaults.
  const auto width = store.findInt(s::kWindowWidth), height = store.findInt(s::kWindowHeight);
  // A size too small to play in is a broken file, not a choice.
  if (width && height && *width >= dl::WindowSettings::kMinWidth && *height >= dl::WindowSettings::kMinHeight) {
    settings.width = *width;
    settings.height = *height;
  }
  const auto x = store.findInt(s::kWindowX), y = store.findInt(s::kWindowY);
  if (x && y) {
    settings.x = *x;
    settings.y = *y;
  }
  return settings;
}

SettingsApplier::SettingsApplier(dl::EngineContext& context, dl::Window* window, dl::Renderer& renderer)
    : context_(context), store_(dl::settingsStore(context)), window_(window), renderer_(renderer) {
  store_.setChangeListener([this](std::string_view key) { changed(key); });
  if (auto* devices = context_.service<dl::InputDevices>()) {
    focusLost_ = devices->windowFocusLost.subscribe([this](dl::Component*, const dl::EmptyArgs&) {
      background_ = true;
      applySoundGain();
    });
    focusGained_ = devices->windowFocusGained.subscribe([this](dl::Component*, const dl::EmptyArgs&) {
      background_ = false;
      applySoundGain();
    });
  }
  // Every scene that loads shows its text at the player's size. The setup reads the store
  // itself, so it stays right after this applier is gone.
  dl::EngineContext& ctx = context_;
  context_.addSceneSetup([&ctx](dl::Scene& scene) { dl::UiSystem::of(scene).setTextScale(s::textScale(ctx)); });
}

// A placement still waiting to settle is written now, or the last move before closing would be
// lost.
SettingsApplier::~SettingsApplier() {
  if (placedAt_) storePlacement();
  store_.setChangeListener({});
  if (auto* devices = context_.service<dl::InputDevices>()) {
    devices->windowFocusLost.unsubscribe(focusLost_);
    devices->windowFocusGained.unsubscribe(focusGained_);
  }
}

// Display mode and vsync are left out here; storedWindowSettings supplies those.
void SettingsApplier::applyAtStart() {
  renderer_.setGamma(s::brightnessGamma(context_));
  dl::setShakeScale(context_, s::cameraShakeStrength(context_));
  applyTextScale();
}

// Keys without a branch, such as the window's place and size, need no action: those values were
// read from the window itself.
void SettingsApplier::changed(std::string_view key) {
  if (key == s::kDisplayMode)
    applyDisplayMode();
  else if (key == s::kVSync)
    applyVSync();
  else if (key == s::kBrightness)
    renderer_.setGamma(s::brightnessGamma(context_));
  else if (key == s::kCameraShake)
    dl::setShakeScale(context_, s::cameraShakeStrength(context_));
  else if (key == s::kTextSize)
    applyTextScale();
  else if (key == s::kBackgroundSound)
    applySoundGain();
}

// The window's current mode is what gets stored, so when the change comes back, applyDisplayMode
// finds both modes equal and stops instead of switching again.
void SettingsApplier::displayModeToggled() {
  if (window_) store_.setInt(s::kDisplayMode, s::displayModeOption(window_->displayMode()));
}

// Each call restarts the wait: moves at 10.0 and 10.2 s are stored once, kPlacementSettle after
// the second.
void SettingsApplier::windowPlaced(double now) {
  // Only the window's own place and size: a full-screen mode's are the display's.
  if (window_ && window_->displayMode() == dl::DisplayMode::Windowed) placedAt_ = now;
}

void SettingsApplier::tick(double now) {
  if (placedAt_ && now - *placedAt_ >= kPlacementSettle) storePlacement();
}

// A cap of 60 gives 1/60 s, about 0.0167; no cap gives no minimum.
std::optional<double> SettingsApplier::shortestFrame() const {
  const std::optional<int> cap = s::frameCap(context_);
  if (!cap) return std::nullopt;
  return 1.0 / *cap;
}

void SettingsApplier::applyDisplayMode() {
  const auto mode = s::displayMode(context_);
  if (!window_ || !mode || *mode == window_->displayMode()) return;
  if (!window_->setDisplayMode(*mode))
    context_.log.write(std::string("display mode: the video driver refused the switch (") + SDL_GetError() + ")");
}

void SettingsApplier::applyVSync() {
  const auto on = s::vsyncOn(context_);
  if (!window_ || !on || *on == window_->vsync()) return;
  if (!window_->setVSync(*on))
    context_.log.write(std::string("vsync: the driver cannot switch it (") + SDL_GetError() + ")");
}

// Only the scene already running needs this; later ones get their size from the scene setup.
void SettingsApplier::applyTextScale() {
  auto* scenes = context_.service<dl::SceneManager>();
  if (dl::Scene* scene = scenes ? scenes->activeScene() : nullptr)
    dl::UiSystem::of(*scene).setTextScale(s::textScale(context_));
}

// The background option matters only while the window lacks focus, where changing it is heard at
// once; with focus the gain is full.
void SettingsApplier::applySoundGain() {
  if (auto* audio = context_.service<dl::AudioSystem>())
    audio->setOutputGain(background_ ? s::backgroundGain(context_) : 1.0f);
}

void SettingsApplier::storePlacement() {
  // Clearing the mark before the checks means a window that left windowed mode before settling
  // drops its pending placement, instead of trying again on every tick.
  placedAt_.reset();
  if (!window_ || window_->displayMode() != dl::DisplayMode::Windowed) return;
  const dl::WindowPlacement p = window_->placement();
  store_.setInt(s::kWindowX, p.x);
  store_.setInt(s::kWindowY, p.y);
  store_.setInt(s::kWindowWidth, p.width);
  store_.setInt(s::kWindowHeight, p.height);
}

}  // namespace dlapp
