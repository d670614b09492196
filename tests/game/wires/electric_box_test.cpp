// The electric box as a station: the view switch both ways, the reach, the wires taken
// from the inventory on any press, the completion event at every exit once solved, and
// the puzzle worked with a gamepad's cursor.
#include <string>
#include <vector>

#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_group.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/ElectricBox.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/PuzzleOneController.h"
#include "game/Scripts/Player/Player_Movement.h"
#include "wires_fixture.h"

namespace dltest {
namespace {

// Plays the box in a small scene where one key both opens and closes it. A press changes isOpen
// and the player's leave to walk at once, but the camera changes about a second later, behind the
// cover. The tests therefore let time run after a press before they check cameras or point at the
// puzzle. Completion events are gathered in raised, in order, so a test can check when they came
// as well as how many.
class ElectricBoxRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load(wiresData("electric_box.scene.json"));
    world.frame();
    box().OnElectricBoxPuzzleComplete.subscribe(
        [this](dl::Component* sender, const game::ElectricBox::ElectricBoxPuzzleCompleteArgs& args) {
          EXPECT_EQ(sender, &box());
          raised.push_back(args.puzzleName);
        });
  }
  dl::SceneObject& at(const std::string& path) { return hand.object(path); }
  game::ElectricBox& box() { return *at("ElectricBox").find<game::ElectricBox>(); }
  game::PuzzleOneController& puzzle() { return *at("Puzzle").find<game::PuzzleOneController>(); }
  game::Inventory_System& inventory() { return *at("Player").find<game::Inventory_System>(); }
  bool playerMayWalk() { return at("Player").find<game::Player_Movement>()->allow; }
  // Returns the camera's object, so it can be compared with the address of at(...); null when no
  // camera is active.
  dl::SceneObject* activeCamera() {
    dl::ViewCamera* camera = dl::RenderRegistry::of(world.scene()).activeCamera();
    return camera ? &camera->object() : nullptr;
  }
  // The key is down for one frame and up for the next, so a following call counts as a new press.
  // The two frames add about 0.03 s to the times in the tests.
  void pressInteract() {
    world.devices->press("<Keyboard>/e");
    world.frame();
    world.devices->release("<Keyboard>/e");
    world.frame();
  }
  void giveWires() { inventory().AddItem("Wires", {}, {1, 1, 1, 1}, {100, 100}); }

  PointerWorld world;
  // Built from world, so it must stay declared after it.
  PointerHand hand{world};
  std::vector<std::string> raised;
};

TEST_F(ElectricBoxRoom, OpeningCutsToThePuzzleAndClosingCutsBack) {
  EXPECT_GT(at("ElectricBox/Prompt").find<dl::UiGroup>()->opacity, 0);  // within reach: fading in
  pressInteract();
  EXPECT_TRUE(box().isOpen);
  EXPECT_FALSE(playerMayWalk());
  // With the press's two frames this is about 0.93 s in, and the next check is at about 1.13 s:
  // the cut must fall between them.
  world.seconds(0.9f);
  EXPECT_EQ(activeCamera(), &at("GameplayCamera"));  // the cover is still coming up
  EXPECT_GT(at("HUD/Cover").find<dl::UiGroup>()->opacity, 0.5f);
  world.seconds(0.2f);
  EXPECT_EQ(activeCamera(), &at("InspectCamera"));
  EXPECT_FALSE(at("GameplayCamera").activeSelf());
  // The inspect camera has been moved to the puzzle, 40 units up; closing must bring it back to y
  // 2.2, as checked below.
  const dl::Vec3 eye = at("InspectCamera").position();
  EXPECT_FLOAT_EQ(eye.x, 0);
  EXPECT_FLOAT_EQ(eye.y, 40);
  EXPECT_FLOAT_EQ(eye.z, -8);
  world.seconds(1.1f);
  EXPECT_FLOAT_EQ(at("HUD/Cover").find<dl::UiGroup>()->opacity, 0);

  pressInteract();
  EXPECT_FALSE(box().isOpen);
  // Walking is allowed again at once, before the view has cut back.
  EXPECT_TRUE(playerMayWalk());
  world.seconds(1.1f);
  EXPECT_EQ(activeCamera(), &at("GameplayCamera"));
  EXPECT_FALSE(at("InspectCamera").activeSelf());
  EXPECT_FLOAT_EQ(at("InspectCamera").position().y, 2.2f);
  EXPECT_TRUE(raised.empty());  // not solved: no event
}

TEST_F(ElectricBoxRoom, PressOutOfReachIsIgnoredAndTheEdgeOfReachCounts) {
  // Half a unit beyond the edge tried below.
  at("Player").setPosition({3, 0, 0});
  world.frame();
  pressInteract();
  EXPECT_FALSE(box().isOpen);
  at("Player").setPosition({2.5f, 0, 0});  // exactly 1.5 away
  world.frame();
  pressInteract();
  EXPECT_TRUE(box().isOpen);
}

TEST_F(ElectricBoxRoom, PressDuringTheSwitchEndsAsTheLatestPressChose) {
  pressInteract();
  // The first switch is still before its cut, which comes at about a second.
  world.seconds(0.5f);
  pressInteract();
  // Time for both switches to run out, so a late cut from the first one would show up here.
  world.seconds(3);
  EXPECT_EQ(activeCamera(), &at("GameplayCamera"));
  EXPECT_FALSE(at("InspectCamera").activeSelf());
}

TEST_F(ElectricBoxRoom, TakesTheWiresEvenWhenClosing) {
  pressInteract();  // opened empty-handed: the puzzle sleeps
  world.seconds(2);
  EXPECT_FALSE(puzzle().enabled());
  EXPECT_FALSE(at("Puzzle/Wires").activeSelf());

  giveWires();
  // This press closes the box, yet it must still move the wires from the inventory into the puzzle
  // and wake it.
  pressInteract();
  EXPECT_FALSE(inventory().CheckForItem("Wires"));
  EXPECT_TRUE(puzzle().enabled());
  EXPECT_TRUE(at("Puzzle/Wires").activeSelf());
}

TEST_F(ElectricBoxRoom, EveryExitAfterTheSolutionRaisesTheEvent) {
  giveWires();
  pressInteract();
  // The switch takes about 2.2 s in all, so the puzzle is in full view before the hand points at
  // it.
  world.seconds(2.5f);
  hand.drop("Puzzle/Wires/Plug", at("Puzzle/Socket").position());
  hand.click("Puzzle/Lever");
  world.seconds(1);
  EXPECT_TRUE(box().isPuzzleOneComplete);
  EXPECT_TRUE(raised.empty());  // it waits for the exit

  pressInteract();
  world.seconds(1.1f);
  EXPECT_EQ(raised, std::vector<std::string>{"ElectricBox"});
  // Opening again adds no event; the second entry comes from the second exit, so a solved box
  // reports each time it is left.
  pressInteract();
  world.seconds(2.5f);
  pressInteract();
  world.seconds(2.5f);
  EXPECT_EQ(raised, (std::vector<std::string>{"ElectricBox", "ElectricBox"}));
}

TEST_F(ElectricBoxRoom, GamepadCursorDragsThePlugAndPullsTheLever) {
  giveWires();
  pressInteract();
  world.seconds(2.5f);
  // The mouse sets the starting point on the plug; from there on only the stick moves the pointer.
  // A centred stick does not count as using the pad.
  const dl::Vec2 plug = hand.windowPointOf(at("Puzzle/Wires/Plug").position());
  world.devices->setPointer(plug.x, plug.y);
  world.devices->setStick("<Gamepad>/leftStick", {0, 0});
  world.frame();
  EXPECT_FALSE(at("InspectCamera/Cursor/Arrow").activeSelf());  // the pad not used yet

  // Hold the south button, push the stick right until the pointer is over the socket.
  const auto pushRightUntil = [&](float x) {
    // The stick moves the pointer along x only, so the plug, socket and lever must lie at about
    // the same height. The loop gives up after 600 frames, 10 s, so a pointer that never arrives
    // fails the later checks instead of hanging the test.
    world.devices->setStick("<Gamepad>/leftStick", {1, 0});
    for (int i = 0; i < 600 && world.devices->pointer().position.x < x; ++i) world.frame();
    world.devices->setStick("<Gamepad>/leftStick", {0, 0});
    world.frames(2);
  };
  world.devices->press("<Gamepad>/buttonSouth");
  world.frames(2);
  EXPECT_TRUE(at("InspectCamera/Cursor/Arrow").activeSelf());
  // The button stays down throughout the push, which makes it a drag. The loop ends on the first
  // frame at or past its target, so aiming 10 short leaves room for that last step.
  pushRightUntil(hand.windowPointOf(at("Puzzle/Socket").position()).x - 10);
  world.devices->release("<Gamepad>/buttonSouth");
  world.frames(3);
  EXPECT_EQ(puzzle().socketsConnected, 1);

  // The button is up on this stretch, so the pointer travels to the lever without dragging
  // anything.
  pushRightUntil(hand.windowPointOf(at("Puzzle/Lever").position()).x);
  world.devices->press("<Gamepad>/buttonSouth");
  world.frames(2);
  world.devices->release("<Gamepad>/buttonSouth");
  world.seconds(1);
  // A pulled lever is shown flipped, by a negative y scale.
  EXPECT_FLOAT_EQ(at("Puzzle/Lever").localScale().y, -2);
  EXPECT_TRUE(box().isPuzzleOneComplete);

  // Closing the view hides the cursor and lets go of the pointer.
  world.devices->press("<Gamepad>/buttonSouth");
  world.frames(2);
  pressInteract();
  world.seconds(1.2f);
  EXPECT_FALSE(at("InspectCamera/Cursor/Arrow").activeSelf());
  // The south button is still down here, so the hold can only have ended through the closing of
  // the view.
  EXPECT_FALSE(world.devices->pointer().held);
}

}  // namespace
}  // namespace dltest
