#include "game/Scripts/Player/PauseGame.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/input/input_devices.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/GameController/PlayerOptions.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/UI/BackPress.h"
#include "game/Scripts/UI/SettingsMenu.h"

namespace game {

namespace {
constexpr dl::Vec2 kButtonsSlide{360, 0};
constexpr dl::Vec2 kTitleSlide{0, -150};
}  // namespace

void PauseGame::onCreate() {
  if (pauseMenuButtonsHolder) _buttonsHidden = pauseMenuButtonsHolder->anchoredPosition;
  if (pauseText) _titleHidden = pauseText->anchoredPosition;
  ClosePauseMenu();
  _playerInputManager = object().find<PlayerInputManager>();
  if (_playerInputManager && _playerInputManager->playerInput)
    _playerInputManager->playerInput->Player().Pause().performed.subscribe(
        *this, [this](const dl::ActionContext& c) { Interact(c); });
  if (pauseMenu) pauseMenu->PauseMenuEvent.subscribe(this, &PauseGame::PauseGameEventHandeler);
  if (auto* devices = context().service<dl::InputDevices>())
    devices->windowFocusLost.subscribe(*this, [this](dl::Component*, const dl::EmptyArgs&) { OnWindowFocusLost(); });
}

void PauseGame::OnWindowFocusLost() {
  if (isOpen || !live() || !settings::pauseOnFocusLoss(context())) return;
  if (pauseMenu && pauseMenu->isLeaving()) return;
  OpenPauseMenu();
}

void PauseGame::onFrame() {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  const bool east = _eastEdge.pressed(devices && padEastHeld(*devices));
  // While the menu is open its own panels take the east button; a press that has just
  // closed the menu is spent.
  if (!east || isOpen || _closedAtFrame == clock().frameCount() + 1) return;
  if (_playerInputManager) _playerInputManager->backToNewestCloseUp();
}

void PauseGame::Interact(const dl::ActionContext&) {
  // Closing the menu now would deactivate the panel whose sequence is taking the player
  // to the main menu, and leave the game in the level instead.
  if (pauseMenu && pauseMenu->isLeaving()) return;
  // Another page (the settings) shows in the menu's place: its own back press returns to
  // the menu, one level at a time.
  if (isOpen && pauseMenu && !pauseMenu->object().activeSelf()) return;
  // A close-up the player is in steps back first; the menu opens with the next press.
  if (!isOpen && _playerInputManager && _playerInputManager->backToNewestCloseUp()) return;
  if (isOpen)
    ClosePauseMenu();
  else
    OpenPauseMenu();
}

void PauseGame::stopSlides() {
  dl::Scene& s = *scene();
  if (pauseMenuCanvas) dl::stopTweens(s, *pauseMenuCanvas);
  if (pauseMenuButtonsHolder) dl::stopTweens(s, *pauseMenuButtonsHolder);
  if (pauseText) dl::stopTweens(s, *pauseText);
}

void PauseGame::OpenPauseMenu() {
  dl::Scene& s = *scene();
  // Without this, a closing fade still running would deactivate the menu just opened.
  stopSlides();
  if (pauseMenuCanvas) dl::fadeTo(s, *pauseMenuCanvas, 1, duration).unscaled();
  if (pauseMenuButtonsHolder)
    dl::anchoredPositionTo(s, *pauseMenuButtonsHolder, _buttonsHidden + kButtonsSlide, duration).unscaled();
  if (pauseText) dl::anchoredPositionTo(s, *pauseText, _titleHidden + kTitleSlide, duration).unscaled();
  isOpen = true;
  context().clock.setTimeScale(0);
  if (pauseMenu) pauseMenu->object().setActive(true);
}

void PauseGame::ClosePauseMenu() {
  dl::Scene& s = *scene();
  context().clock.setTimeScale(1);
  stopSlides();
  if (pauseMenuButtonsHolder) dl::anchoredPositionTo(s, *pauseMenuButtonsHolder, _buttonsHidden, duration).unscaled();
  if (pauseText) dl::anchoredPositionTo(s, *pauseText, _titleHidden, duration).unscaled();
  if (settingsMenu) {
    settingsMenu->object().setActive(false);
    settingsMenu->isOpen = false;
  }
  if (pauseMenuCanvas) {
    dl::Handle<dl::UiGroup> canvas = pauseMenuCanvas;
    dl::fadeTo(s, *pauseMenuCanvas, 0, duration).unscaled().onComplete([canvas] {
      if (canvas) canvas->object().setActive(false);
    });
  }
  isOpen = false;
  _closedAtFrame = clock().frameCount() + 1;
}

void PauseGame::PauseGameEventHandeler(dl::Component*, const PauseMenu::PauseMenuEventArgs& e) {
  if (e.unPause) ClosePauseMenu();
}

void PauseGame::describe(dl::TypeBuilder<PauseGame>& t) {
  t.field("isOpen", &PauseGame::isOpen);
  t.field("pauseMenuCanvas", &PauseGame::pauseMenuCanvas);
  t.field("pauseMenu", &PauseGame::pauseMenu);
  t.field("settingsMenu", &PauseGame::settingsMenu);
  t.field("duration", &PauseGame::duration);
  t.field("pauseMenuButtonsHolder", &PauseGame::pauseMenuButtonsHolder);
  t.field("pauseText", &PauseGame::pauseText);
  t.method("ClosePauseMenu", &PauseGame::ClosePauseMenu);
}

}  // namespace game
