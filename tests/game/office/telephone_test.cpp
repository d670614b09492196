// Telephone: silent until the scare, a ring 2 s after it, the voice reading the code last
// digit first while the receiver is up, a new code at the second pick-up, silence after
// the named puzzle, and every code made reaching the code lock through OnCodeGenerated.
#include <algorithm>
#include <string>

#include "game/Scripts/UI/CaptionBoard.h"
#include "office_fixture.h"

namespace dltest {
namespace {

constexpr const char* kPickUp = "sounds/telephone/receiver_pickup.wav";
constexpr const char* kPutDown = "sounds/telephone/receiver_putdown.wav";

TEST_F(Office, BeforeTheScareTheTelephoneShowsNoPromptAndIgnoresPresses) {
  EXPECT_EQ(source("Telephone/Ring").volume, 0);
  EXPECT_EQ(source("Telephone/Static").volume, 0);
  placeAt(10);
  world.seconds(3);
  interact();
  world.seconds(3);
  EXPECT_FALSE(phone->isUsing);
  EXPECT_EQ(phone->noOfInteraction, 0);
  EXPECT_EQ(promptOpacity("Telephone/Prompt"), 0);
  EXPECT_EQ(plays(kPickUp, "Telephone/Sfx"), 0);
  EXPECT_TRUE(phone->codeDigits.empty());
}

TEST_F(Office, TheScareMakesACodeAndTheTelephoneRingsTwoSecondsLater) {
  placeAt(0);
  world.frame();
  interact();
  EXPECT_NE(phone->code, 0);  // made at the scare, within the same press
  world.seconds(1.8f);
  EXPECT_FALSE(phone->allowInteraction);
  EXPECT_EQ(source("Telephone/Ring").volume, 0);
  world.seconds(0.3f);
  EXPECT_TRUE(phone->allowInteraction);
  EXPECT_EQ(source("Telephone/Ring").volume, 1);
}

TEST_F(Office, EveryCodeHasSixDigitsAndIsReadLastDigitFirst) {
  for (int i = 0; i < 2000; ++i) {
    phone->GenerateCode();
    ASSERT_GE(phone->code, 123456);
    ASSERT_LT(phone->code, 999999);
    ASSERT_EQ(phone->codeDigits, reversedDigits(phone->code)) << phone->code;
    std::string reversed = std::to_string(phone->code);
    std::reverse(reversed.begin(), reversed.end());
    ASSERT_EQ(phone->reverseCode, std::stoi(reversed));
  }
}

TEST_F(Office, ACodeEndingInZeroIsReadWithALeadingZero) {
  switchAndWaitForTheRing();
  while (phone->code % 10 != 0) phone->GenerateCode();
  EXPECT_EQ(phone->codeDigits.size(), 6u);
  EXPECT_EQ(phone->codeDigits.front(), 0);
  EXPECT_LT(phone->reverseCode, 100000);  // five digits as a number
  pickUpOrPutDown();
  world.seconds(0.5f * 6 + 0.1f);
  EXPECT_EQ(spokenDigits(), reversedDigits(phone->code));
}

TEST_F(Office, TheVoiceRepeatsTheCodeWithTwiceTheDelayBetweenReadings) {
  switchAndWaitForTheRing();
  pickUpOrPutDown();
  EXPECT_TRUE(phone->isUsing);
  EXPECT_EQ(source("Telephone/Ring").volume, 0);
  EXPECT_EQ(source("Telephone/Static").volume, 1);
  EXPECT_EQ(plays(kPickUp, "Telephone/Sfx"), 1);
  // Six digits 0.5 s apart from 0.5 s on, then 1 s to the first digit of the next reading.
  world.seconds(3.4f);
  EXPECT_EQ(spokenDigits(), reversedDigits(phone->code));
  world.seconds(0.5f);
  EXPECT_EQ(spokenDigits().size(), 6u);
  world.seconds(0.2f);
  ASSERT_EQ(spokenDigits().size(), 7u);
  EXPECT_EQ(spokenDigits().back(), phone->code % 10);
}

TEST_F(Office, TheVoiceReadsOnWhileACloseUpHasStoppedGameTime) {
  switchAndWaitForTheRing();
  pickUpOrPutDown();
  world.ctx.clock.setTimeScale(0);  // as a note or photo held close up does
  world.seconds(3.4f);
  EXPECT_EQ(spokenDigits(), reversedDigits(phone->code));
  world.ctx.clock.setTimeScale(1);
}

TEST_F(Office, PuttingTheReceiverDownStopsTheReadingAndTheNextPickUpStartsAfresh) {
  switchAndWaitForTheRing();
  pickUpOrPutDown();
  world.seconds(1.2f);
  const std::vector<int> first = reversedDigits(phone->code);
  ASSERT_EQ(spokenDigits(), std::vector<int>(first.begin(), first.begin() + 2));
  pickUpOrPutDown();  // down
  EXPECT_FALSE(phone->isUsing);
  EXPECT_EQ(source("Telephone/Static").volume, 0);
  EXPECT_EQ(plays(kPutDown, "Telephone/Sfx"), 1);
  world.seconds(5);
  EXPECT_EQ(spokenDigits().size(), 2u);

  world.audio->clearPlayed();
  pickUpOrPutDown();  // up again: a new code, read from its first digit after timeDelay
  EXPECT_EQ(phone->noOfInteraction, 2);
  world.seconds(0.3f);
  EXPECT_TRUE(spokenDigits().empty());
  world.seconds(0.3f);
  ASSERT_EQ(spokenDigits().size(), 1u);
  EXPECT_EQ(spokenDigits().front(), phone->code % 10);
}

TEST_F(Office, AfterTheNamedPuzzleOnlyTheStaticPlays) {
  switchAndWaitForTheRing();
  find("Puzzle")->find<PuzzleProbe>()->OnPuzzle1Complete.raise(nullptr);
  EXPECT_FALSE(phone->playMansVoice);
  pickUpOrPutDown();
  world.seconds(5);
  EXPECT_TRUE(phone->isUsing);
  EXPECT_EQ(source("Telephone/Static").volume, 1);
  EXPECT_TRUE(spokenDigits().empty());
  pickUpOrPutDown();
  pickUpOrPutDown();
  world.seconds(5);
  EXPECT_EQ(phone->noOfInteraction, 2);
  EXPECT_TRUE(spokenDigits().empty());
}

// The code lock learns each code through OnCodeGenerated: the one made at the ring (which
// the first pick-up reads) as well as the one made at the second pick-up.
TEST_F(Office, EveryGeneratedCodeReachesTheLockAndIsTheOneTheVoiceReads) {
  std::vector<int> published;
  phone->OnCodeGenerated.subscribe(
      [&](dl::Component*, const game::Telephone::CodeGeneratedArgs& args) { published.push_back(args.code); });
  switchAndWaitForTheRing();
  ASSERT_EQ(published.size(), 1u);
  pickUpOrPutDown();
  world.seconds(3.1f);
  EXPECT_EQ(spokenDigits(), reversedDigits(published.back()));
  pickUpOrPutDown();
  world.audio->clearPlayed();
  pickUpOrPutDown();
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published.back(), phone->code);
  world.seconds(3.1f);
  EXPECT_EQ(spokenDigits(), reversedDigits(published.back()));
  pickUpOrPutDown();
  pickUpOrPutDown();  // later pick-ups read the same code and make no new one
  EXPECT_EQ(published.size(), 2u);
}

TEST_F(Office, TheRingTheLineAndEachDigitAreCaptionedAsTheyAreHeard) {
  const dl::UiText& caption = *find("Captions")->find<dl::UiText>();
  switchAndWaitForTheRing();
  EXPECT_NE(caption.text.find("[something crashes]"), std::string::npos) << "the scare before the ring";
  world.seconds(game::CaptionBoard::kLoopSeconds);              // the scare's and the lamps' captions go
  EXPECT_EQ(caption.text, "[telephone ringing to the right]");  // the player stands at x 0, the telephone at 10
  pickUpOrPutDown();
  world.frame();
  EXPECT_EQ(caption.text, "[crackling line]");
  const std::vector<int> digits = reversedDigits(phone->code);
  world.seconds(0.5f);
  EXPECT_EQ(caption.text, "[crackling line]\nMan's voice: " + std::to_string(digits[0]));
  world.seconds(0.5f);
  EXPECT_EQ(caption.text,
            "[crackling line]\nMan's voice: " + std::to_string(digits[0]) + " " + std::to_string(digits[1]));
  pickUpOrPutDown();
  world.frame();
  EXPECT_EQ(caption.text, "Man's voice: " + std::to_string(digits[0]) + " " + std::to_string(digits[1]))
      << "the line is gone with the receiver; the words stay a moment to be read";
  world.seconds(game::CaptionBoard::kMinSeconds);
  EXPECT_EQ(caption.text, "");
}

TEST_F(Office, APauseInTheVoiceStartsANewLineSoEachReadingOfTheCodeStandsAlone) {
  switchAndWaitForTheRing();
  world.seconds(game::CaptionBoard::kLoopSeconds);
  pickUpOrPutDown();
  const std::vector<int> digits = reversedDigits(phone->code);
  std::string code;
  for (int d : digits) code += (code.empty() ? "" : " ") + std::to_string(d);
  world.seconds(0.5f * 6 + 0.1f);
  EXPECT_EQ(find("Captions")->find<dl::UiText>()->text, "[crackling line]\nMan's voice: " + code);
  world.seconds(1.0f);  // the pause after the code, then its first digit again
  EXPECT_EQ(find("Captions")->find<dl::UiText>()->text, "[crackling line]\nMan's voice: " + std::to_string(digits[0]));
}

TEST(OfficeLevelData, NamesThatFindNoEventAreReportedWithTheObjectAndNothingBreaks) {
  GameWorld world;
  dl::registerType<PuzzleProbe>("PuzzleProbe");
  world.load(officeFixture("bad_names.scene.json"));
  const std::vector<std::string>& lines = world.ctx.log.captured();
  auto logged = [&](const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(logged("SoundScare: Scare: LightSwitch on Switch has no event \"OnLightSwich\""));
  EXPECT_TRUE(logged("Telephone: Telephone: no publisher is set for the event \"OnScare\""));
  EXPECT_TRUE(logged("Telephone: Telephone: PuzzleProbe on Puzzle has no event \"OnSolved\""));
  EXPECT_TRUE(logged("Telephone: Telephone: number_Clips needs a clip for each digit 0 to 9 (it has 3 entries)"));
  // The switch still works and the telephone reads what clips it has without failing.
  world.scene().find("Player")->setPosition({0, 0, 0});
  world.frame();
  world.devices->press("<Keyboard>/e");
  world.frames(2);
  EXPECT_TRUE(world.scene().find("Switch")->find<game::LightSwitch>()->isOn);
  auto& phone = *world.scene().find("Telephone")->find<game::Telephone>();
  phone.allowInteraction = true;
  phone.GenerateCode();
  world.devices->release("<Keyboard>/e");
  world.scene().find("Player")->setPosition({10, 0, 0});
  world.frame();
  world.devices->press("<Keyboard>/e");
  world.seconds(4);
  EXPECT_TRUE(phone.isUsing);
}

}  // namespace
}  // namespace dltest
