/*
 * Builds small scenes of boxes and bodies, runs them for a set number of fixed steps and compares
 * the resulting positions, angles and velocities with values worked out by hand. Data goes both
 * ways: a test writes placements and body settings, the next step takes them up, and the
 * simulation writes its poses and velocities back to the objects and bodies. Most tests share the
 * fixture's one scene, so objects that must not touch are placed well apart. The door and layer
 * tests build a separate scene for each case. A step lasts 0.02 s, so 50 steps make one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_fixture.h"

using dl::BodyType;
using dl::Vec2;
using dl::Vec3;
using dltest::PhysicsTest;
using dltest::Walker;

namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, BodyFallsOntoTheFloorAndRestsOnIt) {
  wall("Floor", {0, 0}, {20, 1});
  auto& o = object("Crate", {0, 5});
  auto& body = crate(o);
  // Three seconds: the fall of 4 units takes about 0.9 s, and the rest is time to settle.
  steps(150);
  EXPECT_NEAR(o.position().y, 1.0f, 0.02f);  // floor top 0.5 + half the crate
  EXPECT_NEAR(o.position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(body.velocity.y, 0.0f, 0.05f);
}

TEST_F(BodyTest, GravityScaleScalesTheFall) {
  struct Case {
    float scale;
    float expectedDrop;  // after 1 s: g * scale / 2, give or take the integrator
  };
  const Case cases[] = {{0, 0}, {1, 4.905f}, {4, 19.62f}};
  std::vector<dl::SceneObject*> objects;
  for (const Case& c : cases) {
    // Three units apart, so the falling bodies never touch, and starting at y 0, so the drop is
    // simply the negated height.
    auto& o = object("Body", {static_cast<float>(objects.size()) * 3, 0});
    crate(o).gravityScale = c.scale;
    objects.push_back(&o);
  }
  steps(50);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const float drop = -objects[i]->position().y;
    // Adding gravity before moving makes a stepped fall slightly longer than the exact one: 9.81 *
    // 0.02 * 0.02 * (50 * 51 / 2) is about 5.0 instead of 4.905, or 2% more. The small constant
    // keeps a tolerance for the case that expects no drop at all.
    EXPECT_NEAR(drop, cases[i].expectedDrop, cases[i].expectedDrop * 0.03f + 1e-6f)
        << "gravity scale " << cases[i].scale;
  }
}

TEST_F(BodyTest, LinearDragOfFiftyHalvesAWalkEveryStep) {
  // Box2D's damping: the step's velocity is divided by 1 + 0.02 * 50.
  auto walkedWith = [this](float drag, float x0) {
    auto& o = object("Walker", {x0, 0});
    auto& body = crate(o);
    body.gravityScale = 0;
    body.linearDrag = drag;
    auto& w = o.add<Walker>();
    w.body = &body;
    w.speed = 4;
    return &o;
  };
  auto* free = walkedWith(0, 0);
  auto* dragged = walkedWith(50, 0);
  // Both walkers are created on the same spot. This has to happen before the first step, or they
  // would collide and push each other apart.
  dragged->setPosition({0, 10, 0});
  steps(50);
  EXPECT_NEAR(free->position().x, 4.0f, 0.01f);
  // The walker's speed of 4 is divided by 1 + 0.02 * 50 = 2 in each step, which leaves 2 units in
  // the second.
  EXPECT_NEAR(dragged->position().x, 2.0f, 0.01f);
}

TEST_F(BodyTest, DoorBlocksWhileItsColliderIsOnEvenAsASliver) {
  struct Case {
    const char* name;
    float doorScaleX;
    bool colliderOn;
    bool blocks;
  };
  // The sliver is a door turned almost edge-on: its scale is negative and its box only 0.01 wide,
  // yet it must stop the player like the full door.
  const Case cases[] = {{"closed", 1, true, true}, {"closed sliver", -0.01f, true, true}, {"open", 1, false, false}};
  for (const Case& c : cases) {
    dl::EngineContext context;
    dl::Scene s("Door", context);
    s.addSystem<dl::PhysicsWorld>(s);
    context.clock.setFixedFrameTime(kStep);
    auto& floor = s.create("Floor");
    floor.add<dl::CollisionBox>().size = {40, 1};
    auto& door = s.create("Door");
    door.setPosition({3, 2, 0});
    door.setLocalScale({c.doorScaleX, 1, 1});
    auto& doorCollider = door.add<dl::CollisionBox>();
    doorCollider.size = {1, 3};
    doorCollider.setEnabled(c.colliderOn);
    auto& player = s.create("Player");
    player.setPosition({0, 1.5f, 0});
    player.add<dl::CollisionBox>().size = {0.5f, 1.8f};
    auto& body = player.add<dl::PhysicsBody>();
    body.freezeRotation = true;
    auto& walker = player.add<Walker>();
    walker.body = &body;
    for (int i = 0; i < 150; ++i) s.tick(kStep);
    // The side the player arrives at. A scale of -0.01 gives 3 - 0.005 = 2.995, and a closed door
    // 2.5. The player is 0.25 wide on each side of its centre, so a blocked one stops with its
    // centre about 0.25 before the face, inside the 0.2 asked for below.
    const float doorFace = 3 - std::abs(c.doorScaleX) * 0.5f;
    if (c.blocks) {
      EXPECT_LT(player.position().x, doorFace - 0.2f) << c.name;
    } else {
      EXPECT_GT(player.position().x, 5.0f) << c.name;
    }
    EXPECT_NEAR(player.euler().z, 0.0f, 1e-3f) << c.name;
  }
}

TEST_F(BodyTest, PlacementSetByCodeTeleportsTheBodyAndParentedBodiesFollowTheWorld) {
  wall("Floor", {0, 0}, {40, 1});
  auto& o = object("Crate", {0, 1});
  crate(o);
  steps(10);
  o.setPosition({10, 6, 2});
  // One step is enough to take up the new placement. It also lets gravity act once, hence a bound
  // just under 6 rather than an exact height.
  steps(1);
  EXPECT_NEAR(o.position().x, 10.0f, 1e-4f);
  EXPECT_GT(o.position().y, 5.9f);
  EXPECT_FLOAT_EQ(o.position().z, 2.0f);  // depth is the object's own

  // A body under a moved, turned parent: the simulation works in world units.
  auto& holder = object("Holder", {40, 0});
  // With the parent turned a quarter, a fall wrongly written in the parent's axes would show up as
  // a change in world x, which is checked below.
  holder.setEuler({0, 0, 90});
  auto& child = object("Child", {0, 0}, &holder);
  child.setPosition({40, 4, 0});
  crate(child);
  steps(150);
  EXPECT_NEAR(o.position().y, 1.0f, 0.02f);
  EXPECT_NEAR(child.position().x, 40.0f, 1e-3f);
  EXPECT_LT(child.position().y, -20.0f);  // no floor there
}

TEST_F(BodyTest, PlacementThatIsNotANumberIsRefusedAndReportedOnce) {
  ctx.log.setCapture(true);
  // Swallows the expected messages, so they are captured but not printed.
  ctx.log.setSink([](std::string_view) {});
  auto& o = object("Broken", {0, 0});
  auto& body = crate(o);
  body.gravityScale = 0;
  auto& wallObject = wall("BrokenWall", {5, 0}, {1, 1});
  steps(1);
  o.setPosition({std::nanf(""), 0, 0});
  wallObject.setLocalScale({std::numeric_limits<float>::infinity(), 1, 1});
  // Several steps with the bad placements still in force. The count of two messages below shows
  // one report per object, not one per step.
  steps(3);
  o.setPosition({1, 2, 0});
  steps(1);
  EXPECT_NEAR(o.position().x, 1.0f, 1e-5f);  // the simulation went on unharmed
  EXPECT_EQ(ctx.log.captured().size(), 2u);
  EXPECT_TRUE(ctx.log.contains("'Broken'"));
  EXPECT_TRUE(ctx.log.contains("'BrokenWall'"));
  // A wall with a refused scale is gone from queries as well, even at the place where it last
  // stood.
  EXPECT_TRUE(world.overlapCircleAll({5, 0}, 0.1f, dl::LayerMask::all()).empty());
}

TEST_F(BodyTest, SwitchingToStaticStopsTheBodyWhereItIs) {
  auto& o = object("Falling", {0, 0});
  auto& body = crate(o);
  steps(20);
  body.bodyType = BodyType::Static;
  // The new type takes effect in a step, so the resting place is read after this one and not
  // before it.
  steps(1);
  const Vec3 stoppedAt = o.position();
  steps(30);
  EXPECT_EQ(o.position(), stoppedAt);
  EXPECT_EQ(body.velocity, (Vec2{0, 0}));

  // Dynamic again: it falls from rest, not with the speed it had.
  body.bodyType = BodyType::Dynamic;
  steps(1);
  EXPECT_NEAR(body.velocity.y, -9.81f * kStep, 1e-3f);
}

TEST_F(BodyTest, FrozenAxesHoldAgainstAPush) {
  struct Case {
    const char* name;
    bool x, y, rotation;
    bool movesX;
  };
  const Case cases[] = {{"free", false, false, false, true},
                        {"x frozen", true, false, false, false},
                        {"y frozen", false, true, false, true},
                        {"all frozen", true, true, true, false}};
  float row = 0;
  struct Run {
    dl::SceneObject* crateObject;
    Vec3 start;
  };
  std::vector<Run> runs;
  for (const Case& c : cases) {
    // Every case gets its own floor, pusher and crate, 10 units above the last, so all four run in
    // the same steps without meeting.
    wall("Floor", {0, row}, {40, 1});
    auto& pusher = object("Pusher", {-2, row + 1});
    auto& pushBody = crate(pusher);
    pushBody.freezeRotation = true;
    auto& walker = pusher.add<Walker>();
    walker.body = &pushBody;
    auto& target = object("Crate", {0, row + 1.2f});  // a little above: "y frozen" must hang there
    auto& body = crate(target);
    body.freezeX = c.x;
    body.freezeY = c.y;
    body.freezeRotation = c.rotation;
    // The start is recorded before any step; the checks measure from it.
    runs.push_back({&target, target.position()});
    row += 10;
  }
  steps(100);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Case& c = cases[i];
    const Vec3 now = runs[i].crateObject->position();
    if (c.movesX) {
      EXPECT_GT(now.x - runs[i].start.x, 1.0f) << c.name;
    } else {
      EXPECT_NEAR(now.x, runs[i].start.x, 0.01f) << c.name;
    }
    if (c.y) {
      EXPECT_NEAR(now.y, runs[i].start.y, 0.01f) << c.name;
    }
  }
}

TEST_F(BodyTest, FrozenRotationKeepsABodyUprightOnAnEdge) {
  wall("Ledge", {0, 0}, {2, 1});
  // The ledge ends at x 1 and the crate's centre is at 1.2, so it lands on its left part and tips
  // over. The second pair repeats this offset 10 units to the right with rotation frozen.
  auto& tipping = object("Tipping", {1.2f, 2});
  crate(tipping);
  auto& upright = object("Upright", {11.2f, 2});
  wall("Ledge2", {10, 0}, {2, 1});
  crate(upright).freezeRotation = true;
  steps(60);
  // Folds the angle into -180 to 180 before taking its size, so a small turn reported as 350
  // degrees counts as 10.
  const float tilt = std::abs(std::remainder(tipping.euler().z, 360.0f));
  EXPECT_GT(tilt, 10.0f);  // its placement turned with the simulation
  EXPECT_NEAR(upright.euler().z, 0.0f, 1e-3f);
}

TEST_F(BodyTest, MassDecidesHowFarAHitMovesABody) {
  auto shoot = [this](float targetMass, float y) {
    auto& bullet = object("Bullet", {-2, y});
    auto& b = crate(bullet);
    b.gravityScale = 0;
    b.velocity = {5, 0};
    auto& target = object("Target", {0, y});
    auto& t = crate(target);
    t.gravityScale = 0;
    t.mass = targetMass;
    return &t;
  };
  auto* light = shoot(1, 0);
  auto* heavy = shoot(10, 5);
  // The targets start at rest and the hits share the bullet's speed: 5 / (1 + 1) = 2.5 for the
  // light one, 5 / (1 + 10), about 0.45, for the heavy one.
  steps(40);
  // Momentum is shared: m * 5 = (1 + m) * v for a plastic hit.
  EXPECT_NEAR(light->velocity.x, 2.5f, 0.3f);
  EXPECT_NEAR(heavy->velocity.x, 5.0f / 11.0f, 0.1f);
}

TEST_F(BodyTest, ACopyOfASimulatedBodySimulatesOnItsOwn) {
  auto& original = object("Original", {0, 0});
  auto& body = crate(original);
  body.gravityScale = 0;
  body.velocity = {1, 0};
  steps(5);
  auto& copy = scene.spawn(original, {0, 10, 0}, dl::Quat::identity());
  auto* copyBody = copy.find<dl::PhysicsBody>();
  ASSERT_NE(copyBody, nullptr);
  copyBody->velocity = {-1, 0};
  steps(50);
  // The original ran 5 + 50 steps at speed 1, so 1.1 units. The copy ran 50 steps the other way,
  // so -1. Shared state between the two would spoil one of these numbers.
  EXPECT_NEAR(original.position().x, 1.1f, 1e-3f);
  EXPECT_NEAR(copy.position().x, -1.0f, 1e-3f);
  EXPECT_NEAR(copy.position().y, 10.0f, 1e-4f);
  EXPECT_EQ(world.bodyCount(), 2u);
}

TEST(PhysicsLayers, LayerMatrixDecidesWhatCollides) {
  dl::CollisionMasks masks = dl::allLayersCollide();
  // Bit 5 of entry 2 is cleared while bit 2 of entry 5 stays set; one cleared side is enough to
  // let the pair pass through each other.
  masks[2] &= ~(1u << 5);  // layer 2 passes through layer 5; the matrix is one-sided here
  struct Case {
    int floorLayer;
    bool lands;
  };
  const Case cases[] = {{0, true}, {5, false}};
  for (const Case& c : cases) {
    dl::EngineContext context;
    dl::Scene s("Layers", context);
    s.addSystem<dl::PhysicsWorld>(s, masks);
    context.clock.setFixedFrameTime(dltest::PhysicsTest::kStep);
    auto& floor = s.create("Floor");
    floor.setLayer(c.floorLayer);
    floor.add<dl::CollisionBox>().size = {10, 1};
    auto& o = s.create("Body");
    o.setLayer(2);
    o.setPosition({0, 3, 0});
    o.add<dl::CollisionBox>();
    o.add<dl::PhysicsBody>();
    // Two seconds: long enough to land and settle, or to fall nearly 20 units when nothing stops
    // the body.
    for (int i = 0; i < 100; ++i) s.tick(dltest::PhysicsTest::kStep);
    if (c.lands) {
      EXPECT_NEAR(o.position().y, 1.0f, 0.02f);
    } else {
      EXPECT_LT(o.position().y, -5.0f);
    }
  }
}

}  // namespace
