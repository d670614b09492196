// A scene with a physics world stepped one fixed step per frame, and builders for the
// bodies, walls and trigger areas the physics tests use.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace dltest {

// Drives a body's horizontal velocity every fixed step, as the player's walking does.
class Walker : public dl::Behaviour {
 public:
  dl::PhysicsBody* body = nullptr;
  float speed = 3;
  void onFixedStep() override { body->velocity = {speed, body->velocity.y}; }
};

// Counts the trigger notifications its object receives and the tags it saw.
class TriggerLog : public dl::Behaviour {
 public:
  int enters = 0, stays = 0, exits = 0;
  std::vector<std::string> enterTags;
  void onTriggerEnter(dl::Component& other) override {
    ++enters;
    enterTags.push_back(other.object().tag());
  }
  void onTriggerStay(dl::Component&) override { ++stays; }
  void onTriggerExit(dl::Component&) override { ++exits; }
};

struct PhysicsTest : ::testing::Test {
  static constexpr float kStep = dl::Clock::kFixedStep;
  dl::EngineContext ctx;
  dl::Scene scene{"Physics", ctx};
  dl::PhysicsWorld& world;

  explicit PhysicsTest(const dl::CollisionMasks& masks = dl::allLayersCollide())
      : world(scene.addSystem<dl::PhysicsWorld>(scene, masks)) {
    ctx.clock.setFixedFrameTime(kStep);
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) scene.tick(kStep);
  }

  dl::SceneObject& object(const std::string& name, dl::Vec2 at, dl::SceneObject* parent = nullptr) {
    auto& o = scene.create(name, parent);
    o.setPosition(dl::Vec3(at));
    return o;
  }
  dl::CollisionBox& box(dl::SceneObject& o, dl::Vec2 size, bool trigger = false) {
    auto& c = o.add<dl::CollisionBox>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  dl::CollisionCircle& circle(dl::SceneObject& o, float radius, bool trigger = false) {
    auto& c = o.add<dl::CollisionCircle>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  // A static wall or floor: a box collider without a body.
  dl::SceneObject& wall(const std::string& name, dl::Vec2 at, dl::Vec2 size) {
    auto& o = object(name, at);
    box(o, size);
    return o;
  }
  dl::PhysicsBody& crate(dl::SceneObject& o, dl::Vec2 size = {1, 1}) {
    box(o, size);
    return o.add<dl::PhysicsBody>();
  }
};

}  // namespace dltest
