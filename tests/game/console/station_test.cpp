// The security station around the console: opening and closing with the camera switch,
// the start-up it runs, the hand on the scanner, and the field that keeps Interact out.
#include "console_fixture.h"

namespace {

using dltest::Msg;

// Reads which view is on from the active flags of the two cameras. The lookups must find inactive
// objects too, because the inspect camera is inactive until the switch.
class Station : public dltest::SecurityStation {
 protected:
  dl::SceneObject& inspect() { return *world.scene().find("InspectCamera"); }
  dl::SceneObject& gameplay() { return *world.scene().find("Main Camera"); }
  float coverOpacity() { return world.scene().find("HUD/Cover")->find<dl::UiGroup>()->opacity; }
};

TEST_F(Station, OpeningSwitchesToTheInspectViewBehindTheCoverAndClosingSwitchesBack) {
  auto* movement = world.scene().find("Player")->find<game::Player_Movement>();
  pressInteract();
  EXPECT_TRUE(station->isOpen);
  EXPECT_FALSE(movement->allow);
  // The switch comes one second after the press, so the checks stand on both sides of it: at 0.9 s
  // the old view is still on behind a nearly opaque cover, at 1.1 s the new one is.
  world.seconds(0.9f);
  EXPECT_FALSE(inspect().activeSelf());
  EXPECT_GT(coverOpacity(), 0.8f);
  world.seconds(0.2f);
  EXPECT_TRUE(inspect().activeSelf());
  EXPECT_FALSE(gameplay().activeSelf());
  EXPECT_EQ(inspect().position(), (dl::Vec3{10, 2, -8}));  // 8 units in front of the console
  // About 2.2 s after the press the cover has faded out completely.
  world.seconds(1.1f);
  EXPECT_FLOAT_EQ(coverOpacity(), 0);

  pressInteract();
  EXPECT_FALSE(station->isOpen);
  EXPECT_TRUE(movement->allow);
  world.seconds(1.1f);
  EXPECT_FALSE(inspect().activeSelf());
  EXPECT_TRUE(gameplay().activeSelf());
  // Closing also takes the inspect camera back to the gameplay camera's place instead of leaving
  // it at the console.
  EXPECT_EQ(inspect().position(), gameplay().position());
}

TEST_F(Station, APressDuringASwitchWinsAndAPressOutOfReachOrWhileTypingIsIgnored) {
  pressInteract();
  // Half the second that a switch takes, so the first press is still pending when the second one
  // arrives.
  world.seconds(0.5f);
  pressInteract();  // closes before the view ever switched
  // Long enough for the first press's switch to show if the second press had not cancelled it.
  world.seconds(2.5f);
  EXPECT_FALSE(inspect().activeSelf());
  EXPECT_TRUE(gameplay().activeSelf());

  // 0.5 + 2.5 + 6.5 makes 9.5 s since the first press, and the field opens by 9 s. Closing the
  // station did not stop the start-up.
  world.seconds(6.5f);  // the start-up begun by the first press is complete: the field is open
  field->focus();
  world.frame();
  world.devices->typeText("e");
  tap("<Keyboard>/e");
  tap("<Gamepad>/buttonWest");  // the pad reaches the action; the station's gate holds it
  EXPECT_FALSE(station->isOpen);
  EXPECT_EQ(field->text, "e");
  // The field must let go of the keyboard first, or the next press could be ignored for typing
  // rather than for distance.
  field->endEdit();

  world.scene().find("Player")->setPosition({13, 0, 0});  // sqrt(9 + 1) > 2 away
  world.frame();
  pressInteract();
  EXPECT_FALSE(station->isOpen);
}

TEST_F(Station, OpeningStartsTheConsoleWhichTypesItsLogAndAsksForTheHand) {
  pressInteract();
  const auto groupOf = [&](const char* path) { return world.scene().find(path)->find<dl::UiGroup>()->opacity; };
  struct At {
    float seconds;
    std::string screen;
  };
  // Each row gives the time since opening and the whole screen expected then, not just the line
  // added. Rows must stay in ascending time, because the loop advances by the difference: from 1.9
  // to 2.6 it runs 0.7 s.
  const At log[] = {
      {1.9f, ""},
      {2.6f, Msg::kStarting},
      {4.6f, std::string(Msg::kStarting) + Msg::kProgress30},
      {6.6f, std::string(Msg::kStarting) + Msg::kProgress30 + Msg::kStartingInput},
      {8.6f, std::string(Msg::kStarting) + Msg::kProgress30 + Msg::kStartingInput + Msg::kStartupComplete},
      {10.1f, std::string(Msg::kStarting) + Msg::kProgress30 + Msg::kStartingInput + Msg::kStartupComplete +
                  Msg::kClearScreen},
      {12.1f, ""},
      {14.9f, ""},
      {15.2f, Msg::kPlaceHand},
  };
  float now = 0;
  for (const At& at : log) {
    world.seconds(at.seconds - now);
    now = at.seconds;
    EXPECT_EQ(screen(), at.screen) << "at " << at.seconds << " s";
  }
  EXPECT_FLOAT_EQ(groupOf("Console/Screen/ConsoleText"), 1);
  EXPECT_FLOAT_EQ(groupOf("Console/Screen/InputField"), 1);
}

TEST_F(Station, WhileItStartsTheConsoleSaysSoAndTakesNoEntryThenEachEntryLeavesTheFieldEmptyAndFocused) {
  pressInteract();
  const auto booting = [&] { return world.scene().find("Console/Screen/Booting")->find<dl::UiGroup>()->opacity; };
  world.seconds(1);
  EXPECT_FLOAT_EQ(booting(), 1);
  EXPECT_FALSE(field->interactable);
  enter("%admin");  // typed during the log: it never reaches the console
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(currentPage(), -1);
  world.seconds(8);  // 9 s: "Startup Complete"
  EXPECT_TRUE(field->interactable);
  EXPECT_FLOAT_EQ(booting(), 0);
  // 16 s in all, past the prompt at about 15 s, so the start-up no longer writes over the answers
  // checked below.
  world.seconds(7);  // the hand prompt
  enter("%admin");
  EXPECT_EQ(screen(), Msg::kNoAdminRequest);
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(field->focused()) << "ready for the next entry";
  // Typed without enter(), which would focus the field itself: this entry arrives only if the
  // field kept the keyboard after the last one.
  world.devices->typeText("$run");
  world.frame();
  tap("<Keyboard>/enter");
  EXPECT_EQ(currentPage(), 3);
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(field->focused());
}

TEST_F(Station, TheHandOnTheScannerIsUsedUpAndBringsTheQuestion) {
  pressInteract();
  world.seconds(16);
  clickScanner();  // no hand carried: nothing
  EXPECT_FALSE(console->isHandOn);
  // A hand that is accepted changes the screen within 2.1 s, so an unchanged prompt after 2.5 s
  // shows that the click did nothing.
  world.seconds(2.5f);
  EXPECT_EQ(screen(), Msg::kPlaceHand);

  inventory->AddItem("Marlows_Hand", {}, {1, 1, 1, 1}, {100, 100});
  clickScanner();
  EXPECT_TRUE(console->isHandOn);
  EXPECT_TRUE(world.scene().find("Console/Hand")->activeSelf());
  EXPECT_FALSE(inventory->CheckForItem("Marlows_Hand"));
  // The checks follow the scan at 2.1, 5.1 and 7.1 s after the click; the question is added below
  // the welcome, not put in its place.
  world.seconds(2.1f);
  EXPECT_EQ(screen(), Msg::kScanning);
  world.seconds(3);
  EXPECT_EQ(screen(), std::string(Msg::kWelcome) + Msg::kAnswerPrompt);
  world.seconds(2);
  EXPECT_EQ(screen(), std::string(Msg::kWelcome) + Msg::kAnswerPrompt + Msg::kQuestion);
  enter("Emily");
  EXPECT_EQ(screen(), Msg::kNotValid);
  world.seconds(3.1f);
  EXPECT_EQ(screen(), std::string(Msg::kWelcome) + Msg::kAnswerPrompt + Msg::kQuestion);
}

TEST_F(Station, ReopeningBeforeTheBypassRestartsTheStartUpAndKeepsTheConsolesState) {
  inventory->AddItem("Marlows_Hand", {}, {1, 1, 1, 1}, {100, 100});
  pressInteract();
  world.seconds(16);
  clickScanner();
  // The question is up about 7 s after the click, so the entries below meet a finished screen.
  world.seconds(8);
  for (const char* entry : {"%admin", "$run", "$sign"}) enter(entry);
  ASSERT_TRUE(console->isAdmin);
  EXPECT_TRUE(field->focused()) << "the field keeps the keyboard after an entry";
  // Escape takes the keyboard from the field but leaves the station open, so the Interact that
  // follows is a plain press outside the field.
  tap("<Keyboard>/escape");  // lets it go
  EXPECT_FALSE(field->focused());
  pressInteract();  // close
  world.seconds(3);
  pressInteract();  // open again: the log from the start
  world.seconds(2.6f);
  EXPECT_EQ(screen(), Msg::kStarting);
  // 2.6 + 13 makes 15.6 s, past the prompt again. It asks for the hand although isHandOn is still
  // true, since the restart resets the screen and not the flags.
  world.seconds(13);
  EXPECT_EQ(screen(), Msg::kPlaceHand);
  EXPECT_TRUE(console->isAdmin);
  EXPECT_EQ(currentPage(), 3);
  EXPECT_TRUE(console->isHandOn);
}

TEST_F(Station, EveryExitAfterTheBypassReportsTheGate) {
  std::vector<std::string> reports;
  station->OnSecurityPuzzleComplete.subscribe(
      [&](dl::Component*, const game::Lvl1_SecurityCheck_Interact::SecurityPuzzleCompleteArgs& a) {
        reports.push_back(a.puzzleName);
      });
  pressInteract();
  world.seconds(2.5f);
  pressInteract();
  world.seconds(1.5f);
  EXPECT_TRUE(reports.empty());  // no exit reports before the bypass
  // Raising the console's event directly replaces the eleven entries of the real bypass and tests
  // only how the station reacts: it reports "bypass Security" at once.
  console->OnPuzzleComplete.raise(console);
  // Two full visits, each open long enough for the view to switch. Only the exits report, so the
  // list ends with two "SecurityGate" and not four.
  for (int i = 0; i < 2; ++i) {
    pressInteract();
    world.seconds(2.5f);
    pressInteract();
    world.seconds(1.5f);
  }
  EXPECT_EQ(reports, (std::vector<std::string>{"bypass Security", "SecurityGate", "SecurityGate"}));
}

}  // namespace
