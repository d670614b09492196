// The Music group carries the menu's theme and the credits' music, so its slider is
// heard; every menu answers hover, moves and choices with the UI sounds on the SFX group.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_slider.h"
#include "game/Scripts/Levels/Level_1/Elevator/Lvl1_ElevatorScene.h"
#include "support/game_world.h"

namespace dltest {
namespace {

// Each test loads a scene into a fresh GameWorld, acts through a slider, a component call or a key
// press, lets frames run and then reads the outcome from world.audio. There are two kinds of
// evidence: playedGain tells how loud a source is at that moment, and played() is a log of started
// clips. Both are compared with a value taken earlier in the same test, so the scenes' own volumes
// and earlier sounds don't matter.
class MusicAndMenuSounds : public ::testing::Test {
 protected:
  template <class T>
  T& at(const std::string& path) {
    // ASSERT_NE can't be used in a function that returns a value, so callers must name an object
    // that exists and carries a T.
    dl::SceneObject* o = world.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->find<T>();
  }
  int plays(const std::string& clip) const {
    int n = 0;
    for (const auto& r : world.audio->played())
      if (r.clip == clip) ++n;
    return n;
  }
  GameWorld world;
};

TEST_F(MusicAndMenuSounds, TheMusicSliderScalesThePlayingMenuTheme) {
  world.load("MainMenu");
  world.frames(2);
  dl::SoundSource& theme = at<dl::SoundSource>("Ambience");
  ASSERT_EQ(theme.output, dl::SoundGroup::Music);
  ASSERT_TRUE(theme.isPlaying());
  // The theme's gain before any slider moves is the yardstick for the checks below; the floor of
  // 0.1 keeps them from comparing silence with silence.
  const float full = world.audio->playedGain(theme);
  ASSERT_GT(full, 0.1f);

  at<dl::UiSlider>("Canvas/Settings/Music").setValue(0.5f);
  world.frame();
  EXPECT_NEAR(world.audio->playedGain(theme), full * 0.5f, full * 1e-3f);
  // If this slider also reached the theme, its gain would drop from 0.5 to 0.125 of full.
  at<dl::UiSlider>("Canvas/Settings/Sfx").setValue(0.25f);
  world.frame();
  EXPECT_NEAR(world.audio->playedGain(theme), full * 0.5f, full * 1e-3f) << "another group's slider";
  at<dl::UiSlider>("Canvas/Settings/Music").setValue(0);
  world.frame();
  EXPECT_EQ(world.audio->playedGain(theme), 0.0f);
}

TEST_F(MusicAndMenuSounds, TheCreditsBringInTheirMusicOnTheMusicGroupAndFadeTheBed) {
  world.load("Level_1");
  world.frames(2);
  dl::SoundSource& music = at<dl::SoundSource>("Ambience/CreditsMusic");
  dl::SoundSource& bed = at<dl::SoundSource>("Ambience");
  EXPECT_FALSE(music.isPlaying());
  at<game::Lvl1_ElevatorScene>("ElevatorLobby/Elevator/Ride").PlayCredits();
  // Long enough for both fades to end: the music at its target volume, the bed at exactly 0.
  world.seconds(3.5f);
  ASSERT_TRUE(music.isPlaying());
  EXPECT_EQ(music.output, dl::SoundGroup::Music);
  EXPECT_NEAR(music.volume, at<game::Lvl1_ElevatorScene>("ElevatorLobby/Elevator/Ride").creditsMusicVolume, 1e-4f);
  EXPECT_EQ(bed.volume, 0.0f);
  const float full = world.audio->playedGain(music);
  // 20 * log10(0.5) is -6.0206 dB, so the gain must halve. No frame runs in between: the new level
  // counts at once.
  world.audio->mixer().setLevel(dl::SoundGroup::Music, -6.0206f);
  EXPECT_NEAR(world.audio->playedGain(music), full * 0.5f, full * 1e-3f);
}

TEST_F(MusicAndMenuSounds, EveryMenuAnswersMovesAndChoices) {
  struct Case {
    const char* scene;
    const char* openKey;  // what brings the menu up
  };
  for (const Case c : {Case{"MainMenu", nullptr}, Case{"Level_1", "<Keyboard>/escape"}}) {
    SCOPED_TRACE(c.scene);
    world.load(c.scene);
    world.frames(90);  // past the menu's fade-in
    if (c.openKey) {
      world.devices->press(c.openKey);
      world.frame();
      world.devices->release(c.openKey);
      world.frames(30);
    }
    // Counted after the menu is up, so sounds from opening it are left out.
    const int moves = plays("sounds/ui/move.wav"), confirms = plays("sounds/ui/confirm.wav");
    world.devices->press("<Keyboard>/downArrow");
    world.frame();
    world.devices->release("<Keyboard>/downArrow");
    world.frames(2);
    // Exactly one more after three frames: neither holding the key nor releasing it may add a
    // play.
    EXPECT_EQ(plays("sounds/ui/move.wav"), moves + 1);
    world.devices->press("<Keyboard>/downArrow");
    world.frame();
    world.devices->release("<Keyboard>/downArrow");
    world.frames(2);
    EXPECT_EQ(plays("sounds/ui/move.wav"), moves + 2);
    world.devices->press("<Keyboard>/enter");
    world.frame();
    world.devices->release("<Keyboard>/enter");
    world.frames(2);
    EXPECT_EQ(plays("sounds/ui/confirm.wav"), confirms + 1);
    // Keeps the latest match, which the count above ties to this Enter press.
    const dl::PlayRecord* last = nullptr;
    for (const auto& r : world.audio->played())
      if (r.clip == "sounds/ui/confirm.wav") last = &r;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->group, dl::SoundGroup::SFX);
  }
}

}  // namespace
}  // namespace dltest
