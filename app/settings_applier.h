// Puts the player's display and comfort settings into effect: display mode and vsync on
// the window, brightness on the renderer, camera shake strength on every scene's shakes.
// The window opens with the stored mode and vsync (storedWindowSettings); the rest is
// applied at start (applyAtStart); after that each value again whenever the settings
// store says it changed (the panel writes there), so a choice shows at once.
//
// F11 and Alt+Enter switch the window themselves; the new mode is then written to the
// store, so the panel shows it and the next run starts in it.
#pragma once

#include <string_view>

#include "engine/render/window.h"

namespace dl {
class EngineContext;
class Renderer;
class SettingsStore;
}  // namespace dl

namespace dlapp {

// The player's window: the stored display mode and vsync over the defaults.
dl::WindowSettings storedWindowSettings(dl::EngineContext& context);

class SettingsApplier {
 public:
  // `window` may be null (a headless run). Listens to the context's settings store until
  // destroyed; both must outlive it.
  SettingsApplier(dl::EngineContext& context, dl::Window* window, dl::Renderer& renderer);
  ~SettingsApplier();
  SettingsApplier(const SettingsApplier&) = delete;
  SettingsApplier& operator=(const SettingsApplier&) = delete;

  // Brightness and camera shake.
  void applyAtStart();
  // The store's change notification.
  void changed(std::string_view key);
  // After the window switched its own display mode.
  void displayModeToggled();

 private:
  void applyDisplayMode();
  void applyVSync();

  dl::EngineContext& context_;
  dl::SettingsStore& store_;
  dl::Window* window_;
  dl::Renderer& renderer_;
};

}  // namespace dlapp
