// The electric room of the real Level_1: the box takes the wires, the four plugs go home,
// the lever powers the building, and closing the box sends the completion on to whoever
// listens (the elevator, later; a subscriber here).
#include <string>
#include <vector>

#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/ElectricBox.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/PuzzleOneController.h"
#include "wires_fixture.h"

namespace dltest {
namespace {

TEST(ElectricRoom, SolvedInTheLevelAndReportedAtTheExit) {
  PointerWorld world;
  PointerHand hand{world};
  world.load("Level_1");
  world.frame();
  const std::string view = "ElectricRoom/PuzzleView";
  game::ElectricBox& box = *hand.object("ElectricRoom/ElectricBox").find<game::ElectricBox>();
  std::vector<std::string> heard;
  box.OnElectricBoxPuzzleComplete.subscribe(
      [&](dl::Component*, const game::ElectricBox::ElectricBoxPuzzleCompleteArgs& a) {
        heard.push_back(a.puzzleName);
      });

  dl::SceneObject& player = hand.object("Player");
  player.setPosition(hand.object("ElectricRoom/ElectricBox").position() - dl::Vec3{0.5f, 0.9f, 0.2f});
  player.find<game::Inventory_System>()->AddItem("Wires", {}, {1, 1, 1, 1}, {100, 100});
  world.frame();
  world.devices->press("<Keyboard>/e");
  world.frame();
  world.devices->release("<Keyboard>/e");
  world.seconds(2.5f);
  ASSERT_TRUE(hand.object("ElectricRoom/InspectCamera").activeSelf());

  for (const char* colour : {"Red", "Blue", "Green", "Yellow"})
    hand.drop(view + "/Wires/" + colour + "/Plug", hand.object(view + "/Sockets/" + colour).position());
  auto& puzzle = *hand.object(view).find<game::PuzzleOneController>();
  EXPECT_TRUE(puzzle.allWiresConnected);
  hand.click(view + "/Breaker/Lever");
  world.seconds(2);
  EXPECT_TRUE(box.isPuzzleOneComplete);
  EXPECT_TRUE(heard.empty());

  world.devices->press("<Keyboard>/e");
  world.frame();
  world.devices->release("<Keyboard>/e");
  world.seconds(1.5f);
  EXPECT_EQ(heard, std::vector<std::string>{"ElectricBox"});
}

}  // namespace
}  // namespace dltest
