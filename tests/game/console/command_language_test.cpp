// The console's command language, entry by entry through its input field: the way to the
// bypass, the refusals, the notes, the pages, and the console once it is down.
#include <utility>
#include <vector>

#include "console_fixture.h"
#include "game/Scripts/Interactables/Door.h"

namespace {

using dltest::Msg;
using Entries = std::vector<std::pair<const char*, std::string>>;

class CommandLanguage : public dltest::SecurityStation {};

TEST_F(CommandLanguage, TheShortestPathShowsEachScreenInTurnAndTheBypassReportsOnce) {
  std::vector<std::string> reports;
  station->OnSecurityPuzzleComplete.subscribe(
      [&](dl::Component*, const game::Lvl1_SecurityCheck_Interact::SecurityPuzzleCompleteArgs& a) {
        reports.push_back(a.puzzleName);
      });
  const Entries path = {
      {"%admin", Msg::kNoAdminRequest},
      {"$run", "D3 admin"},
      {"$sign", Msg::kAdminGranted},
      {"%verify", Msg::kMissingAdmin},
      {"$run", "D2 verify"},
      {"$force", Msg::kEnterAdminId},
      {"$sign", Msg::kVerified},
      {"%bypass", Msg::kBypassQuestion},
      {"$force", "D1 bypass"},
      {"$run", Msg::kForceRequest},
      {"$sign", Msg::kBypassed},
  };
  auto* door = world.scene().find("SecurityDoor")->find<game::Door>();
  for (const auto& [entry, expected] : path) {
    EXPECT_FALSE(door->isOpen) << "open before " << entry;
    enter(entry);
    EXPECT_EQ(screen(), expected) << "after " << entry;
  }
  EXPECT_TRUE(console->isAdmin);
  EXPECT_TRUE(console->isVerified);
  EXPECT_TRUE(console->isbyPassed);
  EXPECT_TRUE(door->isOpen);
  EXPECT_TRUE(door->isLocked);  // and so it stays open for a player without its key
  EXPECT_TRUE(station->isPuzzleOneComplete);
  EXPECT_EQ(reports, (std::vector<std::string>{"bypass Security"}));
  world.seconds(4);
  EXPECT_EQ(screen(), Msg::kBypassed);  // no message was pending over it
}

TEST_F(CommandLanguage, RefusalsShowForThreeSecondsInRedWithABeepThenTheScreenReturns) {
  text->text = "Who is your wife?";
  const dl::Color green = text->color;
  const Entries refused = {
      {"Emily", Msg::kNotValid},         // a plain answer
      {"%nothing", Msg::kUnknown},       // no such function
      {"%bypass", Msg::kNotAuthorised},  // not admin and verified
      {"%verify", Msg::kNotAnAdmin},     // not admin
      {"$run", Msg::kUnknown},           // a command with no page current is a function name
  };
  for (const auto& [entry, message] : refused) {
    const std::size_t beeps = world.audio->played().size();
    enter(entry);
    EXPECT_EQ(screen(), message) << entry;
    EXPECT_EQ(text->color, game::SecurityCheck::kRed) << entry;
    EXPECT_EQ(world.audio->played().size(), beeps + 1) << entry;
    world.seconds(2.8f);
    EXPECT_EQ(screen(), message) << entry;
    world.seconds(0.3f);
    EXPECT_EQ(screen(), "Who is your wife?") << entry;
    EXPECT_EQ(text->color, green) << entry;
  }
  EXPECT_EQ(currentPage(), -1);
  EXPECT_FALSE(console->isAdmin);

  const std::size_t beeps = world.audio->played().size();
  enter("");  // an empty entry changes nothing
  world.frame();
  EXPECT_EQ(screen(), "Who is your wife?");
  EXPECT_EQ(world.audio->played().size(), beeps);
}

TEST_F(CommandLanguage, OnAPageWithCommandsAnEntryWithDollarIsNeverAFunctionName) {
  // A function name that breaks the rule on "$", to show which group takes the entry.
  console->functionNames[0] = "%help$";
  // What opens each page: %bypass needs an admin who is verified, %verify an admin who
  // is not yet, %admin someone who is no admin.
  struct Opener {
    const char* entry;
    bool admin, verified;
  };
  const Opener opener[] = {{}, {"%bypass", true, true}, {"%verify", true, false}, {"%admin", false, false}};
  for (int page = 1; page <= 3; ++page) {
    console->isAdmin = opener[page].admin;
    console->isVerified = opener[page].verified;
    enter(opener[page].entry);
    ASSERT_EQ(currentPage(), page);
    enter("%help$");
    EXPECT_EQ(screen(), Msg::kCannotRun) << "page " << page;
    EXPECT_EQ(currentPage(), page);
    world.seconds(3.1f);
  }
  enter("%help");  // without "$" the entry is a function name on any page
  EXPECT_EQ(screen(), Msg::kUnknown);
  world.seconds(3.1f);
  console->functionNames[0] = "%help";
  enter("%help");
  EXPECT_EQ(screen(), "D0 help");
  EXPECT_EQ(currentPage(), 0);
  enter("$run");  // page 0 has no commands: a function name, and none matches
  EXPECT_EQ(screen(), Msg::kUnknown);
}

TEST_F(CommandLanguage, NotesKeepThePageAndTheScreensColour) {
  for (const char* entry : {"%admin", "$run", "$sign", "%verify", "$run", "$force", "$sign"}) enter(entry);
  ASSERT_TRUE(console->isVerified);
  ASSERT_EQ(currentPage(), 2);
  const dl::Color green = text->color;

  enter("%admin");
  EXPECT_EQ(screen(), Msg::kAlreadyAdmin);
  EXPECT_EQ(text->color, green);
  EXPECT_EQ(currentPage(), 2);
  world.seconds(3.1f);
  EXPECT_EQ(screen(), Msg::kVerified);

  enter("%verify");
  EXPECT_EQ(screen(), Msg::kAlreadyVerified);
  EXPECT_EQ(currentPage(), 2);
  world.seconds(3.1f);
  EXPECT_EQ(screen(), Msg::kVerified);

  // Page 2's cancel works whatever the screen shows; then the rules on the page go on.
  enter("$cancel");
  EXPECT_EQ(screen(), Msg::kCancelledReturn);
  enter("$sign");
  EXPECT_EQ(screen(), Msg::kCannotRun);
}

TEST_F(CommandLanguage, AnEntryDuringAMessageIsComparedWithTheMessage) {
  enter("%admin");
  enter("$run");
  ASSERT_EQ(screen(), "D3 admin");
  enter("$cancel");  // refused: the error covers page D3
  ASSERT_EQ(screen(), Msg::kCannotRun);
  enter("$sign");  // the screen is not D3 now, so this is refused too
  EXPECT_EQ(screen(), Msg::kCannotRun);
  EXPECT_FALSE(console->isAdmin);
  world.seconds(3.1f);
  EXPECT_EQ(screen(), "D3 admin");
  enter("$sign");
  EXPECT_TRUE(console->isAdmin);
}

TEST_F(CommandLanguage, OverlappingMessagesPutBackTheScreenFromBeforeTheFirst) {
  text->text = "Who is your wife?";
  const dl::Color green = text->color;
  enter("Emily");
  world.seconds(1);
  enter("%nothing");
  ASSERT_EQ(screen(), Msg::kUnknown);
  world.seconds(2);  // the first message's 3 s are over: the second still shows
  EXPECT_EQ(screen(), Msg::kUnknown);
  world.seconds(1.1f);  // and when it ends, the question is back, in its own colour
  EXPECT_EQ(screen(), "Who is your wife?");
  EXPECT_EQ(text->color, green);

  enter("Emily");  // a message after both have ended finds the question again
  world.seconds(3.1f);
  EXPECT_EQ(screen(), "Who is your wife?");
}

TEST_F(CommandLanguage, OnceDownEveryEntryGivesSystemDownAndReopeningRunsNoStartUp) {
  for (const char* entry :
       {"%admin", "$run", "$sign", "%verify", "$run", "$force", "$sign", "%bypass", "$force", "$run", "$sign"})
    enter(entry);
  ASSERT_TRUE(console->isbyPassed);
  for (const char* entry : {"%help", "$sign", "Emily"}) {
    enter(entry);
    EXPECT_EQ(screen(), Msg::kSystemDown) << entry;
    world.seconds(3.1f);
    EXPECT_EQ(screen(), Msg::kBypassed) << entry;
  }
  pressInteract();  // open
  world.seconds(16);
  EXPECT_EQ(screen(), Msg::kBypassed);
}

}  // namespace
