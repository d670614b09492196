// The caption board: the captions switch both ways (and an older settings file's key), a
// sound's side, voices by name, quiet and silent sounds, repeats, the line limit, loops
// that hold their caption or show it a moment, the three sizes and the plate.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/GameController/GameSettings.h"
#include "game/Scripts/GameController/PlayerOptions.h"
#include "game/Scripts/UI/CaptionBoard.h"
#include "support/game_world.h"

namespace dltest {
namespace {

namespace s = game::settings;

// Drives the captions the way a level does: a clip is played on one of the room's sources, a frame
// passes, and the text on screen is read back. Nothing asks the board directly, so a test sees
// only what a player would see. Every test gets its own world.
class Captions : public testing::Test {
 protected:
  void SetUp() override {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/captions/board.scene.json");
    // The first frame runs before any sound, so a test starts with the scene's objects already
    // updated once.
    world.frame();
  }
  dl::SoundSource& source(const char* name) { return *world.scene().find(name)->find<dl::SoundSource>(); }
  // The volume is set on the source itself and stays there after the call, so each play sets it
  // afresh, to full unless told otherwise. The frame at the end gives the board its chance to
  // notice the sound; without it the text would still be the old one.
  void play(const char* from, const std::string& clip, float volume = 1) {
    dl::SoundSource& s = source(from);
    s.volume = volume;
    s.playOneShot(world.ctx.assets.get<dl::SoundClip>(clip));
    world.frame();
  }
  // The whole text, with simultaneous captions joined by newlines, so an exact comparison also
  // proves that no other caption is up.
  const std::string& shown() { return world.scene().find("Captions/Line")->find<dl::UiText>()->text; }
  // Found even while it is switched off, which the checks for a hidden plate depend on.
  dl::SceneObject& plate() { return *world.scene().find("Captions/Plate"); }

  GameWorld world;
};

TEST_F(Captions, TheSwitchTurnsCaptionsOffAndOnAgain) {
  play("Left", "sounds/creature/growl.wav");
  EXPECT_EQ(shown(), "[something growls to the left]");
  world.settingsStore->setInt(s::kCaptions, 1);  // the panel's "Off"
  world.frame();
  EXPECT_EQ(shown(), "");
  play("Right", "sounds/creature/roar.wav");
  EXPECT_EQ(shown(), "");
  world.settingsStore->setInt(s::kCaptions, 0);  // "On"
  world.frame();
  EXPECT_EQ(shown(), "") << "nothing heard while off is kept for later";
  play("Right", "sounds/creature/roar.wav");
  EXPECT_EQ(shown(), "[a deafening roar to the right]");
}

// The two keys have opposite senses: 0 means on under the new key and off under the old one. With
// 0 under both, the new key says on and the old says off, and the result is on. No scene is
// needed, since the answer comes from the settings store alone.
TEST(CaptionsSetting, OneKeyDecidesAndAnOlderFilesKeyStillCounts) {
  struct Case {
    const char* name;
    std::optional<int> captions, oldCaptions;  // "Captions" (0 on, 1 off) and the telephone's old "captions"
    bool on;
  };
  const Case cases[] = {
      {"nothing stored: on", std::nullopt, std::nullopt, true},
      {"panel on", 0, std::nullopt, true},
      {"panel off", 1, std::nullopt, false},
      {"old file, off", std::nullopt, 0, false},
      {"old file, on", std::nullopt, 1, true},
      {"the panel's choice wins over the old key", 0, 0, true},
      {"the panel's off wins over the old key", 1, 1, false},
  };
  for (const Case& c : cases) {
    dl::EngineContext ctx;
    dl::SettingsStore& store = ctx.provide(dl::SettingsStore::inMemory(ctx.log));
    // A key is written only when the case gives a value, because a missing key and a stored 0 must
    // be told apart.
    if (c.captions) store.setInt(s::kCaptions, *c.captions);
    if (c.oldCaptions) store.setInt(s::kOldCaptions, *c.oldCaptions);
    EXPECT_EQ(s::captionsOn(ctx), c.on) << c.name;
  }
}

TEST_F(Captions, APlacedSoundSaysItsSideAndOthersDoNot) {
  struct Case {
    const char* from;
    const char* clip;
    const char* caption;
  };
  const Case cases[] = {
      {"Left", "sounds/doors/door_locked.wav", "[the door rattles: locked to the left]"},
      {"Near", "sounds/doors/door_locked.wav", "[the door rattles: locked]"},
      {"Right", "sounds/puzzles/spark.wav", "[sparks crackle to the right]"},
      {"Left", "sounds/scares/jumpscare_scream.wav", "[a scream behind you]"},
  };
  for (const Case& c : cases) {
    // Loads the room again for each case, or the last case's caption could still be in the text
    // that is compared.
    Captions::SetUp();
    play(c.from, c.clip);
    EXPECT_EQ(shown(), c.caption) << c.clip << " from " << c.from;
  }
}

TEST_F(Captions, QuietClipsAndSoundsPlayedAtNoVolumeShowNothing) {
  play("Near", "sounds/player/footstep_1.wav");
  play("Near", "sounds/creature/growl.wav", 0);
  play("Near", "sounds/player/heartbeat.wav", 0.3f);  // a calm heart: heard only from 0.5
  EXPECT_EQ(shown(), "");
  EXPECT_FALSE(plate().activeSelf());
  // The same clip at 0.7 does show, so the silence at 0.3 came from the volume and not from a
  // missing caption.
  play("Near", "sounds/player/heartbeat.wav", 0.7f);
  EXPECT_EQ(shown(), "[your heart pounds]");
}

TEST_F(Captions, ARepeatRefreshesItsLineAndTheOldestLineGivesWayPastTheLimit) {
  play("Left", "sounds/creature/footstep.wav");
  world.seconds(2);
  play("Left", "sounds/creature/footstep.wav");
  EXPECT_EQ(shown(), "[heavy footsteps to the left]");
  world.seconds(1);
  EXPECT_EQ(shown(), "[heavy footsteps to the left]") << "the repeat started its time again";

  // With the footsteps these make four captions, and three fit: the footsteps go, and the rest
  // stand oldest first.
  play("Near", "sounds/puzzles/console_beep.wav");
  play("Near", "sounds/environment/plank_drop.wav");
  play("Near", "sounds/puzzles/breaker_lever.wav");
  EXPECT_EQ(shown(), "[the console beeps]\n[a plank clatters to the floor]\n[a breaker lever clunks]");
  world.seconds(game::CaptionBoard::kMinSeconds + 2);
  EXPECT_EQ(shown(), "");
}

TEST_F(Captions, AVoiceIsNamedAndItsWordsJoinUntilAPause) {
  const char* digits[] = {"sounds/telephone/voice_4.wav", "sounds/telephone/voice_7.wav"};
  play("Right", digits[0]);
  world.seconds(0.5f);
  play("Right", digits[1]);
  EXPECT_EQ(shown(), "Man's voice: 4 7");
  // The next word starts a new caption in place of the old one: neither "4 7 4" nor two lines.
  world.seconds(1.4f);  // longer than the pause between the two
  play("Right", digits[0]);
  EXPECT_EQ(shown(), "Man's voice: 4");
}

TEST_F(Captions, AHoldingLoopIsCaptionedWhileHeardAndAnotherLoopForAMoment) {
  world.seconds(1);
  EXPECT_EQ(shown(), "") << "both loops wake silent";
  source("Ring").volume = 1;
  source("Hum").volume = 1;
  world.frame();
  EXPECT_EQ(shown(), "[telephone ringing to the right]\n[electricity hums to the left]");
  world.seconds(game::CaptionBoard::kLoopSeconds + 0.1f);
  EXPECT_EQ(shown(), "[telephone ringing to the right]") << "the ring holds its caption, the hum does not";
  world.scene().find("Player")->setPosition({8, 0, 0});
  world.frame();
  EXPECT_EQ(shown(), "[telephone ringing]") << "the side follows the player";
  source("Ring").volume = 0;
  world.frame();
  EXPECT_EQ(shown(), "");
  // The silent frame between the two volumes matters: set back to 1 within the same frame, the hum
  // would look as if it had never stopped, and no new caption would be due.
  source("Hum").volume = 0;
  world.frame();
  source("Hum").volume = 1;
  world.frame();
  EXPECT_EQ(shown(), "[electricity hums to the left]") << "heard again after a silence";
}

TEST_F(Captions, ThreeSizesAndAPlateThatFitsTheText) {
  play("Near", "sounds/puzzles/console_beep.wav");
  ASSERT_TRUE(plate().activeSelf());
  float lastWidth = 0, lastHeight = 0;
  for (int option : {0, 1, 2}) {
    // Written straight to the store while the caption is up, so the new size must reach text
    // already on screen. Each pass must beat the width and height of the one before.
    world.settingsStore->setInt(s::kCaptionSize, option);
    world.frame();
    const auto& text = *world.scene().find("Captions/Line")->find<dl::UiText>();
    EXPECT_EQ(text.fontSize, s::kCaptionFontSizes[option]);
    const dl::Vec2 size = plate().find<dl::UiRect>()->size;
    EXPECT_GT(size.x, lastWidth) << "size option " << option;
    EXPECT_GT(size.y, lastHeight) << "size option " << option;
    EXPECT_LT(size.x, 1500) << "a short caption gets a short plate";
    lastWidth = size.x;
    lastHeight = size.y;
  }
  world.seconds(game::CaptionBoard::kMinSeconds + 0.1f);
  EXPECT_FALSE(plate().activeSelf()) << "no plate without a caption";
}

}  // namespace
}  // namespace dltest
