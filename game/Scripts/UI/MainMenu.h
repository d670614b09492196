// MainMenu: the main menu panel of the scene "MainMenu". Fades the screen in, keeps the
// loading indicator spinning, and offers play, settings and quit. Play fades out, shows
// the loading indicator for a moment and loads "Level_1", always 5 s after the press.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/asset.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"

namespace game {

class SettingsMenu;

class MainMenu : public dl::Behaviour {
 public:
  dl::Handle<SettingsMenu> settingsMenu;
  dl::Handle<dl::UiGroup> transitionCg;
  // The spinner; its own UI group shows and hides it.
  dl::Handle<dl::UiRect> loadingBar;
  dl::Handle<dl::SoundSource> audioSource;
  dl::AssetRef<dl::SoundClip> gameStartClip;

  void onCreate() override;

  void PlayGame();
  void OpenSettings();
  void QuitGame();

  static void describe(dl::TypeBuilder<MainMenu>& t);

 private:
  dl::Routine StartGame();
  dl::UiGroup* loadingBarGroup() const;
};

}  // namespace game
