// The fuse box as a station: the view cuts to the code lock, and once it is solved to the
// switches (by itself when the code goes in with the box open); the player walks while it is open; a press during a cut
// turns it back; a player out of reach cannot close it; the switches worked by pointer and by gamepad.
#include "engine/ui/ui_group.h"
#include "fuses_fixture.h"
#include "game/Scripts/Interactables/Locker.h"
#include "game/Scripts/Player/Player_Movement.h"

namespace dltest {
namespace {

using FuseBoxStation = FuseBoxRoom;

dl::Vec3 eyeFor(const dl::SceneObject& puzzle) {
  const dl::Vec3 p = puzzle.position();
  return {p.x, p.y, p.z - game::Password_Fuse_Box::kCameraDistance};
}

TEST_F(FuseBoxStation, ShowsTheLockUntilSolvedThenTheSwitchesAndTheClosingCutsBack) {
  openAndSettle();
  EXPECT_TRUE(box().isOpen);
  EXPECT_EQ(activeCamera(), &at("InspectCamera"));
  EXPECT_EQ(at("InspectCamera").position(), eyeFor(at("View/CodeLock")));
  EXPECT_TRUE(at("Player").find<game::Player_Movement>()->allow);  // the player may walk
  pressInteract();
  world.seconds(2.2f);
  EXPECT_EQ(activeCamera(), &at("GameplayCamera"));
  EXPECT_EQ(at("InspectCamera").position(), at("GameplayCamera").position());

  digit(0) = "9";
  digit(1) = "0";
  lock().CheckNumber();
  openAndSettle();
  EXPECT_EQ(at("InspectCamera").position(), eyeFor(at("View/Switches")));
}

TEST_F(FuseBoxStation, TheCodeEnteredWithTheBoxOpenMovesTheViewOnToTheSwitches) {
  openAndSettle();
  const dl::Vec3 onTheLock = at("InspectCamera").position();
  digit(0) = "9";
  digit(1) = "0";
  lock().CheckNumber();
  world.seconds(0.9f);  // the lock is seen sliding away
  EXPECT_EQ(at("InspectCamera").position(), onTheLock);
  world.seconds(1.2f);  // behind the cover the view has moved
  EXPECT_EQ(at("InspectCamera").position(), eyeFor(at("View/Switches")));
  world.seconds(1);
  EXPECT_TRUE(box().isOpen);
  EXPECT_EQ(activeCamera(), &at("InspectCamera"));
  EXPECT_FLOAT_EQ(at("HUD/Cover").find<dl::UiGroup>()->opacity, 0);
}

TEST_F(FuseBoxStation, APressDuringTheCutStopsItAndTheLatestPressWins) {
  pressInteract();
  world.seconds(0.5f);
  pressInteract();  // closing before the view cut over
  EXPECT_FALSE(box().isOpen);
  world.seconds(3);
  EXPECT_EQ(activeCamera(), &at("GameplayCamera"));
  EXPECT_FALSE(at("InspectCamera").activeSelf());
  EXPECT_FLOAT_EQ(at("HUD/Cover").find<dl::UiGroup>()->opacity, 0);
}

TEST_F(FuseBoxStation, OutOfReachTheOpenBoxCannotBeClosedUntilBack) {
  openAndSettle();
  at("Player").setPosition({3, 0, 0});  // 2 from the box, reach 1.5
  world.frame();
  pressInteract();
  world.seconds(2.2f);
  EXPECT_TRUE(box().isOpen);
  EXPECT_EQ(activeCamera(), &at("InspectCamera"));
  at("Player").setPosition({2.5f, 0, 0});  // exactly at the edge of reach
  world.frame();
  pressInteract();
  EXPECT_FALSE(box().isOpen);
}

TEST_F(FuseBoxStation, SwitchesWorkedByPointerAndGamepadUnlockTheLocker) {
  box().puzzle1Complete = true;
  openAndSettle();
  ASSERT_EQ(at("InspectCamera").position(), eyeFor(at("View/Switches")));
  hand.click("View/Switches/S2");  // pointer: S2 on
  EXPECT_EQ(fuse(2).currState, game::FuseSwitch::CurrentState::On);
  tap("<Gamepad>/buttonSouth");  // pad: S0 on, pulling S1 on
  EXPECT_TRUE(panel().isPuzzleComplete);
  EXPECT_FALSE(at("Locker").find<game::Locker>()->isLocked);
  hand.click("View/Switches/S2");  // frozen
  EXPECT_EQ(fuse(2).currState, game::FuseSwitch::CurrentState::On);
}

}  // namespace
}  // namespace dltest
