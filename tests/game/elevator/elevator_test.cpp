// The elevator: locked until both the power and the barricade are reported (either
// order, repeats harmless), doors and press at the edge of reach, the ride into the car,
// and the ride's rumble amplitudes.
#include <string>

#include "elevator_fixture.h"
#include "engine/shake/camera_shaker.h"
#include "engine/ui/ui_group.h"
#include "game/Scripts/Player/Camera_Follow.h"
#include "game/Scripts/Player/Player_Movement.h"

namespace dltest {
namespace {

class Elevator : public Lobby {
 protected:
  void tapInteract() {
    holdInteract();
    world.frame();
    releaseInteract();
    world.frame();
  }
  float doorScale() { return at("Elevator/DoorL").localScale().x; }
};

TEST_F(Elevator, UsableOnlyOnceBothConditionsArriveInEitherOrder) {
  for (const bool powerFirst : {true, false}) {
    SCOPED_TRACE(powerFirst ? "power first" : "barricade first");
    SetUp();
    if (powerFirst)
      powerOn();
    else
      planksOff();
    EXPECT_FALSE(elevator().allowInteraction);
    if (powerFirst)
      powerOn();
    else
      planksOff();  // a repeat changes nothing
    EXPECT_FALSE(elevator().allowInteraction);
    if (powerFirst)
      planksOff();
    else
      powerOn();
    EXPECT_TRUE(elevator().allowInteraction);
    if (powerFirst)
      planksOff();
    else
      powerOn();
    EXPECT_TRUE(elevator().allowInteraction);
  }
}

TEST_F(Elevator, LockedItIgnoresThePressAndKeepsItsDoorsAndPromptShut) {
  placePlayer(10);
  powerOn();
  world.seconds(2.5f);
  tapInteract();
  world.seconds(2.5f);
  EXPECT_FLOAT_EQ(doorScale(), 1);
  EXPECT_FLOAT_EQ(at("Elevator/Prompt").find<dl::UiGroup>()->opacity, 0);
  EXPECT_EQ(at("Player").parent(), nullptr);
  EXPECT_FLOAT_EQ(elevator().distance(), 0);  // not measured while locked
}

TEST_F(Elevator, ExactlyAtRangeTheDoorsOpenAndThePressRidesThePlayerIn) {
  powerOn();
  planksOff();
  placePlayer(12);  // 2 in the plane: the range
  // A new 2 s tween from where the leaves are starts every frame, so they close in on 0.
  world.seconds(2);
  EXPECT_LT(doorScale(), 0.4f);
  EXPECT_FLOAT_EQ(at("Elevator/DoorR").localScale().x, doorScale());
  const float opened = doorScale();
  world.seconds(1);
  EXPECT_LT(doorScale(), opened);
  EXPECT_GT(at("Elevator/Prompt").find<dl::UiGroup>()->opacity, 0.9f);

  dl::SceneObject& player = at("Player");
  tapInteract();
  EXPECT_FALSE(player.find<game::Player_Movement>()->allow);
  world.seconds(1.9f);
  EXPECT_EQ(player.parent(), nullptr);  // still covering
  world.seconds(0.2f);
  EXPECT_EQ(player.parent(), &at("Elevator/Car/Seat"));
  EXPECT_FLOAT_EQ(player.position().x, 10);
  EXPECT_FLOAT_EQ(player.position().y, 0.3f);
  auto& follow = *at("Camera").find<game::Camera_Follow>();
  EXPECT_FLOAT_EQ(follow.smoothTime, 0.08f);
  EXPECT_FLOAT_EQ(follow.offset.y, 0.5f);
  EXPECT_FLOAT_EQ(follow.offset.z, -8);  // only y changes
  EXPECT_GT(at("HUD/Cover").find<dl::UiGroup>()->opacity, 0.99f);
  world.seconds(2);
  EXPECT_TRUE(player.find<game::Player_Movement>()->allow);
  world.seconds(2.1f);
  EXPECT_FLOAT_EQ(at("HUD/Cover").find<dl::UiGroup>()->opacity, 0);
}

TEST_F(Elevator, JustOutOfRangeTheDoorsStayShutAndThePressDoesNothing) {
  powerOn();
  planksOff();
  placePlayer(12.01f);
  world.seconds(2.1f);
  EXPECT_FLOAT_EQ(doorScale(), 1);
  tapInteract();
  world.seconds(2.2f);
  EXPECT_EQ(at("Player").parent(), nullptr);
  EXPECT_TRUE(at("Player").find<game::Player_Movement>()->allow);
}

TEST_F(Elevator, StartShakeTweensTheRumbleAmplitude) {
  EXPECT_FLOAT_EQ(ride().amp(), 0);
  // Before any call the shakes added every frame move nothing.
  world.seconds(0.5f);
  const dl::CameraShaker& shaker = *at("Camera").find<dl::CameraShaker>();
  EXPECT_GT(shaker.activeShakes(), 0u);
  EXPECT_FLOAT_EQ(shaker.positionOffset().x, 0);
  EXPECT_FLOAT_EQ(shaker.positionOffset().y, 0);
  struct Case {
    int mp;
    float amp;
  };
  for (const Case c : {Case{0, 0.1f}, Case{1, 1}, Case{-1, 0}, Case{2, 1.9f}}) {
    SCOPED_TRACE(c.mp);
    const float before = ride().amp();
    ride().StartShake(c.mp);
    world.seconds(0.5f);
    EXPECT_NE(ride().amp(), before);  // on its way over 1 s
    world.seconds(0.6f);
    EXPECT_NEAR(ride().amp(), c.amp, 1e-5f);
  }
}

}  // namespace
}  // namespace dltest
