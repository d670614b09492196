/*
 * Checks that the simulation repeats itself bit for bit, that installing physics equips scenes
 * with worlds, and that the body type can be set through the type registry. The determinism test
 * runs one scripted scene twice from scratch and compares the recorded poses. In the setup order
 * used here, physics is installed in the context first and a scene is prepared afterwards, which
 * is when it gets its world.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/core/scene.h"
#include "engine/physics/install_physics.h"
#include "engine/register_types.h"
#include "physics_fixture.h"

namespace {

// A small scripted scene: crates tumbling onto a floor and a ramp, a walker shoving into
// them, a ball rolling down. Returns the bit patterns of every body's pose, every step.
std::vector<std::uint32_t> runScriptedScene() {
  // Context and scene are local, so the second run starts with nothing left over from the first.
  dl::EngineContext ctx;
  ctx.clock.setFixedFrameTime(dl::Clock::kFixedStep);
  installPhysics(ctx, dl::allLayersCollide());
  dl::Scene scene("Scripted", ctx);
  ctx.prepareScene(scene);

  auto& floor = scene.create("Floor");
  floor.add<dl::CollisionBox>().size = {40, 1};
  auto& ramp = scene.create("Ramp");
  ramp.setPosition({6, 1, 0});
  ramp.setEuler({0, 0, 20});
  ramp.add<dl::CollisionBox>().size = {6, 0.5f};

  std::vector<dl::SceneObject*> bodies;
  for (int i = 0; i < 12; ++i) {
    auto& o = scene.create("Crate");
    // Four columns and three rows; i / 4 is a whole-number division that picks the row. Crate 7 is
    // at x 2.7 and y 3.1, turned by 49 degrees, with mass 2.
    o.setPosition({static_cast<float>(i % 4) * 0.9f, 2 + static_cast<float>(i / 4) * 1.1f, 0});
    o.setEuler({0, 0, static_cast<float>(i) * 7});
    o.add<dl::CollisionBox>().size = {0.8f, 0.8f};
    o.add<dl::PhysicsBody>().mass = 1 + static_cast<float>(i % 3);
    bodies.push_back(&o);
  }
  auto& ball = scene.create("Ball");
  ball.setPosition({8, 5, 0});
  ball.add<dl::CollisionCircle>().radius = 0.3f;
  ball.add<dl::PhysicsBody>();
  bodies.push_back(&ball);
  auto& walker = scene.create("Walker");
  walker.setPosition({-4, 1.5f, 0});
  walker.add<dl::CollisionBox>().size = {0.5f, 1.8f};
  auto& walkerBody = walker.add<dl::PhysicsBody>();
  walkerBody.freezeRotation = true;
  walker.add<dltest::Walker>().body = &walkerBody;
  bodies.push_back(&walker);

  std::vector<std::uint32_t> poses;
  for (int frame = 0; frame < 300; ++frame) {
    scene.tick(dl::Clock::kFixedStep);
    for (const auto* o : bodies) {
      const dl::Vec3 p = o->position();
      const dl::Quat r = o->rotation();
      // Rotation in the plane needs just z and w of the quaternion. Comparing bits is stricter
      // than comparing floats, where 0 and -0 are equal. With 14 bodies and 300 frames this makes
      // 16800 values.
      for (float v : {p.x, p.y, r.z, r.w}) poses.push_back(std::bit_cast<std::uint32_t>(v));
    }
  }
  return poses;
}

TEST(PhysicsDeterminism, TwoRunsOfTheSameSceneGiveBitIdenticalPoses) {
  const auto first = runScriptedScene();
  const auto second = runScriptedScene();
  ASSERT_EQ(first.size(), second.size());
  // Compared as a whole, so a mismatch does not print thousands of numbers.
  EXPECT_TRUE(first == second);
}

TEST(PhysicsSetup, InstalledPhysicsGivesEveryPreparedSceneAWorldWithTheMatrix) {
  dl::CollisionMasks masks = dl::allLayersCollide();
  masks[1] &= ~(1u << 4);
  dl::EngineContext ctx;
  installPhysics(ctx, masks);
  dl::Scene a("A", ctx), b("B", ctx);
  ctx.prepareScene(a);
  ctx.prepareScene(b);
  ASSERT_NE(dl::PhysicsWorld::of(&a), nullptr);
  ASSERT_NE(dl::PhysicsWorld::of(&b), nullptr);
  EXPECT_NE(dl::PhysicsWorld::of(&a), dl::PhysicsWorld::of(&b));
  // The bit was cleared in entry 1, but the question is asked as 4 against 1: the order of the
  // layers must not matter.
  EXPECT_FALSE(dl::PhysicsWorld::of(&a)->layersCollide(4, 1));
  EXPECT_TRUE(dl::PhysicsWorld::of(&a)->layersCollide(4, 2));
}

TEST(PhysicsSetup, LevelDataNamesTheBodyTypes) {
  dl::registerEngineTypes();
  const dl::TypeInfo* info = dl::TypeRegistry::global().find("PhysicsBody");
  ASSERT_NE(info, nullptr);
  auto body = info->create();
  const dl::FieldInfo* kind = info->field("bodyType");
  ASSERT_NE(kind, nullptr);
  std::vector<std::string> names;
  for (const auto& e : kind->type.enumEntries) names.push_back(e.name);
  // The order matters as much as the names: the value 2 set below must mean the entry at index 2,
  // Static.
  EXPECT_EQ(names, (std::vector<std::string>{"Dynamic", "Kinematic", "Static"}));
  EXPECT_TRUE(kind->set(*body, dl::FieldValue(std::int64_t{2})));
  EXPECT_EQ(static_cast<dl::PhysicsBody&>(*body).bodyType, dl::BodyType::Static);
}

}  // namespace
