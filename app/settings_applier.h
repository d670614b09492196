// Puts the player's display and comfort settings into effect: display mode and vsync on
// the window, brightness on the renderer, camera shake strength on every scene's shakes,
// the text size on every scene's UI, the sound while the window is in the background,
// and the frame cap the main loop holds to. The window opens with the stored mode, vsync,
// size and place (storedWindowSettings); the rest is applied at start (applyAtStart);
// after that each value again whenever the settings store says it changed (the panel
// writes there), so a choice shows at once.
//
// F11 and Alt+Enter switch the window themselves; the new mode is then written to the
// store, so the panel shows it and the next run starts in it. Moving or resizing the
// window is stored too, a moment after the player lets go (windowPlaced, then tick), so
// the next run opens where this one was.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/render/window.h"

namespace dl {
class EngineContext;
class Renderer;
class SettingsStore;
}  // namespace dl

namespace dlapp {

// The player's window: the stored display mode, vsync, size and place over the defaults,
// no larger than the display.
dl::WindowSettings storedWindowSettings(dl::EngineContext& context);

class SettingsApplier {
 public:
  // A moved or resized window is stored once it kept still this long.
  static constexpr double kPlacementSettle = 0.5;

  // `window` may be null (a headless run). Listens to the context's settings store and
  // to the window's focus until destroyed; both must outlive it.
  SettingsApplier(dl::EngineContext& context, dl::Window* window, dl::Renderer& renderer);
  ~SettingsApplier();
  SettingsApplier(const SettingsApplier&) = delete;
  SettingsApplier& operator=(const SettingsApplier&) = delete;

  // Brightness, camera shake and text size.
  void applyAtStart();
  // The store's change notification.
  void changed(std::string_view key);
  // After the window switched its own display mode.
  void displayModeToggled();
  // After the window was moved or resized, at unscaled time `now`.
  void windowPlaced(double now);
  // Each frame: stores a placement that has settled.
  void tick(double now);
  // The shortest frame the main loop makes (seconds); empty without a cap.
  std::optional<double> shortestFrame() const;
  bool inBackground() const { return background_; }

 private:
  void applyDisplayMode();
  void applyVSync();
  void applyTextScale();
  void applySoundGain();
  void storePlacement();

  dl::EngineContext& context_;
  dl::SettingsStore& store_;
  dl::Window* window_;
  dl::Renderer& renderer_;
  dl::SubscriptionId focusLost_ = 0, focusGained_ = 0;
  bool background_ = false;
  std::optional<double> placedAt_;
};

}  // namespace dlapp
