#include "app/settings_applier.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/engine_context.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/settings/settings_store.h"
#include "engine/shake/shake_system.h"
#include "game/Scripts/GameController/GameSettings.h"
#include "game/Scripts/GameController/PlayerOptions.h"

namespace dlapp {

namespace s = game::settings;

dl::WindowSettings storedWindowSettings(dl::EngineContext& context) {
  dl::WindowSettings settings;
  settings.displayMode = s::displayMode(context).value_or(settings.displayMode);
  settings.vsync = s::vsyncOn(context).value_or(settings.vsync);
  return settings;
}

SettingsApplier::SettingsApplier(dl::EngineContext& context, dl::Window* window, dl::Renderer& renderer)
    : context_(context), store_(dl::settingsStore(context)), window_(window), renderer_(renderer) {
  store_.setChangeListener([this](std::string_view key) { changed(key); });
}

SettingsApplier::~SettingsApplier() { store_.setChangeListener({}); }

void SettingsApplier::applyAtStart() {
  renderer_.setGamma(s::brightnessGamma(context_));
  dl::setShakeScale(context_, s::cameraShakeStrength(context_));
}

void SettingsApplier::changed(std::string_view key) {
  if (key == s::kDisplayMode)
    applyDisplayMode();
  else if (key == s::kVSync)
    applyVSync();
  else if (key == s::kBrightness)
    renderer_.setGamma(s::brightnessGamma(context_));
  else if (key == s::kCameraShake)
    dl::setShakeScale(context_, s::cameraShakeStrength(context_));
}

void SettingsApplier::displayModeToggled() {
  if (window_) store_.setInt(s::kDisplayMode, s::displayModeOption(window_->displayMode()));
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

}  // namespace dlapp
