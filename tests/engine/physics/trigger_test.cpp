/*
 * Checks which trigger enter, stay and exit notifications reach the behaviours on both sides of a
 * contact. Most tests share one scene with a still trigger area and a gliding player, step it a
 * known number of fixed steps and compare the counts kept by log behaviours. Other tests switch
 * off a collider or an object in mid-contact, or destroy the other object from inside a handler.
 * The last two build their own objects to vary body type, layer and trigger flags.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using dl::BodyType;
using dl::Vec2;
using dltest::PhysicsTest;
using dltest::TriggerLog;

namespace {

// The members are initialised in declaration order after the PhysicsTest base, so the scene exists
// first and each object exists before the collider, body or log added to it. Reordering them would
// use a reference before it is bound.
struct TriggerTest : PhysicsTest {
  // A trigger area 2 m wide at x = 0, and a body gliding through it from x = -3 at
  // 5 m/s without gravity: inside from about 0.3 s to 0.9 s.
  dl::SceneObject& area = object("Area", {0, 0});
  dl::CollisionBox& areaCollider = box(area, {2, 2}, true);
  TriggerLog& areaLog = area.add<TriggerLog>();
  dl::SceneObject& player = object("Player", {-3, 0});
  dl::PhysicsBody& playerBody = crate(player, {0.5f, 0.5f});
  TriggerLog& playerLog = player.add<TriggerLog>();

  TriggerTest() {
    player.setTag("Player");
    playerBody.gravityScale = 0;
    playerBody.velocity = {5, 0};
  }
};

TEST_F(TriggerTest, EnterStayAndExitReachBothObjectsWithTheOtherCollider) {
  // Ten steps of 0.1 m bring the player to x = -2, its right edge at -1.75, still short of the
  // area's edge at -1. Fifty more bring it to x = 3, clear on the far side.
  steps(10);
  EXPECT_EQ(areaLog.enters, 0);
  steps(50);
  EXPECT_EQ(areaLog.enters, 1);
  EXPECT_EQ(areaLog.exits, 1);
  EXPECT_EQ(areaLog.enterTags, (std::vector<std::string>{"Player"}));
  // Inside from x = -1.25 to 1.25: 2.5 m at 0.1 m a step.
  EXPECT_NEAR(areaLog.stays, 24, 1);
  EXPECT_EQ(playerLog.enters, 1);
  EXPECT_EQ(playerLog.stays, areaLog.stays);
  EXPECT_EQ(playerLog.exits, 1);
  // The area never gets a tag, so the player's log sees the default one.
  EXPECT_EQ(playerLog.enterTags, (std::vector<std::string>{"Untagged"}));
}

TEST_F(TriggerTest, TriggerSwitchedOffWhileSomethingIsInsideDeliversOneExit) {
  // After 20 steps the player's centre is at x = -1 and its right edge at -0.75, so it overlaps
  // the area by 0.25 m. Stopping it there means a later exit can only come from the switch.
  steps(20);
  ASSERT_EQ(areaLog.enters, 1);
  playerBody.velocity = {0, 0};
  const int staysBefore = areaLog.stays;
  areaCollider.setEnabled(false);
  steps(5);
  EXPECT_EQ(areaLog.exits, 1);
  EXPECT_EQ(areaLog.stays, staysBefore);
  EXPECT_EQ(playerLog.exits, 1);

  areaCollider.setEnabled(true);
  // The player still rests inside, so switching on counts as a new enter. The first step delivers
  // that enter and the second a stay, which is why one step would not do.
  steps(2);
  EXPECT_EQ(areaLog.enters, 2);
  EXPECT_GT(areaLog.stays, staysBefore);
}

TEST_F(TriggerTest, ObjectDeactivatedInsideLeavesTheTrigger) {
  steps(20);
  player.setActive(false);
  steps(3);
  EXPECT_EQ(areaLog.exits, 1);
  EXPECT_EQ(playerLog.exits, 0);  // its behaviours are off with it
}

// Destroys whatever enters and moves it out of the area for the rest of its frame.
class Bouncer : public dl::Behaviour {
 public:
  int enters = 0, stays = 0;
  void onTriggerEnter(dl::Component& other) override {
    ++enters;
    // The destroyed object lives on until the frame ends, so moving it on the next line is still
    // valid. The move matters when a frame holds a second fixed step, which would otherwise find
    // the object inside and report a stay.
    scene()->destroy(other.object());
    other.object().setPosition({50, 50, 0});
  }
  void onTriggerStay(dl::Component&) override { ++stays; }
};

TEST_F(TriggerTest, HandlerMayDestroyAndMoveTheOtherObject) {
  auto& bouncer = area.add<Bouncer>();
  steps(20);
  EXPECT_EQ(bouncer.enters, 1);
  EXPECT_EQ(scene.find("Player"), nullptr);
  // Two fixed steps in one frame: the doomed object lives until the frame ends, moved away.
  auto& second = object("Second", {0, 0});
  auto& body = crate(second, {0.5f, 0.5f});
  body.gravityScale = 0;
  scene.tick(2 * kStep);
  scene.tick(2 * kStep);
  EXPECT_EQ(bouncer.enters, 2);
  EXPECT_EQ(bouncer.stays, 0);
  // Both the player's body and the second one must have left the world with their objects.
  EXPECT_EQ(world.bodyCount(), 0u);
}

TEST_F(PhysicsTest, TriggersNeedAMovingBodyOnOneSideAndAllowedLayers) {
  struct Case {
    const char* name;
    bool hasBody;
    BodyType type;
    int layer;
    bool reported;
  };
  dl::CollisionMasks masks = dl::allLayersCollide();
  masks[3] = 0;  // layer 3 meets nothing
  const Case cases[] = {{"static wall", false, BodyType::Static, 0, false},
                        {"static body", true, BodyType::Static, 0, false},
                        {"kinematic body", true, BodyType::Kinematic, 0, true},
                        {"dynamic body", true, BodyType::Dynamic, 0, true},
                        {"dynamic body on a layer that meets nothing", true, BodyType::Dynamic, 3, false}};
  for (const Case& c : cases) {
    // The masks are handed to the world when it is created, so each case builds its own scene
    // instead of using the fixture's, whose world lets all layers collide.
    dl::EngineContext context;
    dl::Scene s("Triggers", context);
    s.addSystem<dl::PhysicsWorld>(s, masks);
    auto& trigger = s.create("Trigger");
    auto& t = trigger.add<dl::CollisionCircle>();
    t.isTrigger = true;
    auto& log = trigger.add<TriggerLog>();
    auto& guest = s.create("Guest");
    guest.setLayer(c.layer);
    guest.add<dl::CollisionBox>();
    if (c.hasBody) {
      auto& b = guest.add<dl::PhysicsBody>();
      b.bodyType = c.type;
      b.gravityScale = 0;
    }
    context.clock.setFixedFrameTime(kStep);
    // Neither object is moved, so they overlap from the start and a single step is enough to
    // report an enter.
    s.tick(kStep);
    EXPECT_EQ(log.enters, c.reported ? 1 : 0) << c.name;
  }
}

TEST_F(PhysicsTest, TwoTriggersMeetingReportOncePerSide) {
  auto& a = object("A", {0, 0});
  circle(a, 1, true);
  auto& aLog = a.add<TriggerLog>();
  auto& b = object("B", {1, 0});
  circle(b, 1, true);
  // One body is enough for the pair, and without gravity it stays put: the centres are 1 apart and
  // the radii add up to 2. Of the three steps, the first gives the enter and the other two the
  // stays.
  b.add<dl::PhysicsBody>().gravityScale = 0;
  auto& bLog = b.add<TriggerLog>();
  steps(3);
  EXPECT_EQ(aLog.enters, 1);
  EXPECT_EQ(bLog.enters, 1);
  EXPECT_EQ(aLog.stays, 2);
  EXPECT_EQ(bLog.stays, 2);
}

}  // namespace
