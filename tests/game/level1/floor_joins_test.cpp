// Where two rooms' floors meet in the real Level_1, the player walks across at walking
// speed, both ways, without catching on the join (the player's box used to stop dead at
// x 4 and x 314 and wait there for a step back).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "game/Scripts/Interactables/Door.h"
#include "game/Scripts/Player/Player_Movement.h"
#include "game/Scripts/Player/Sanity.h"
#include "support/game_world.h"

namespace dltest {
namespace {

struct Slab {
  std::string path;
  float left, right, top;
};

// Each room's "Floor": a static solid box tagged "Ground".
void collectFloors(dl::SceneObject& o, std::vector<Slab>& out) {
  for (const auto& c : o.components())
    if (auto* box = dynamic_cast<dl::CollisionBox*>(c.get());
        box && !box->isTrigger && o.name() == "Floor" && o.tag() == "Ground" && !o.find<dl::PhysicsBody>()) {
      const dl::Vec3 at = o.position();
      const dl::Vec3 scale = o.lossyScale();
      const float w = std::abs(box->size.x * scale.x), h = std::abs(box->size.y * scale.y);
      const float cx = at.x + box->offset.x * scale.x, cy = at.y + box->offset.y * scale.y;
      out.push_back({o.path(), cx - w / 2, cx + w / 2, cy + h / 2});
    }
  for (const auto& child : o.children()) collectFloors(*child, out);
}

struct Join {
  std::string between;
  float x, y;
};

std::vector<Join> floorJoins(dl::Scene& scene) {
  std::vector<Slab> floors;
  for (const auto& root : scene.roots()) collectFloors(*root, floors);
  std::vector<Join> joins;
  for (const Slab& a : floors)
    for (const Slab& b : floors)
      if (std::abs(a.right - b.left) < 0.01f && std::abs(a.top - b.top) < 0.01f)
        joins.push_back({a.path + " / " + b.path, a.right, a.top});
  return joins;
}

TEST(Level1FloorJoins, ThePlayerWalksOverEveryJoinBothWaysAtWalkingSpeed) {
  GameWorld world;
  world.load("Level_1");
  world.frame();
  // Doors stand open, so only the floor is in the way.
  for (const auto& root : world.scene().roots())
    for (game::Door* door : root->findAllInChildren<game::Door>(true))
      if (!door->doesTeleport) door->OpenDoor();
  dl::SceneObject& player = *world.scene().find("Player");
  player.find<game::Sanity>()->pauseSanity = true;
  auto* body = player.find<dl::PhysicsBody>();
  const float speed = player.find<game::Player_Movement>()->speed;

  const std::vector<Join> joins = floorJoins(world.scene());
  ASSERT_GE(joins.size(), 2u) << "the entrance hall / Corridor A and electric room / elevator lobby joins at least";
  // Starts 0.005 apart bring the leading corner to every place about a join in one step
  // of the walk (0.05 long), among them the few hundredths where a square corner catches.
  for (const Join& j : joins)
    for (const float direction : {1.0f, -1.0f})
      for (int k = 0; k < 10; ++k) {
        const float start = 1.2f + 0.005f * static_cast<float>(k);
        const char* key = direction > 0 ? "<Keyboard>/d" : "<Keyboard>/a";
        player.setPosition({j.x - direction * start, j.y, 0});
        body->velocity = {};
        world.frames(10);  // settle
        world.devices->press(key);
        float slowest = 1e9f;
        for (int f = 0; f < 60; ++f) {
          world.frame();
          if (f >= 3 && std::abs(player.position().x - j.x) < 0.6f)
            slowest = std::min(slowest, std::abs(body->velocity.x));
        }
        world.devices->release(key);
        world.frames(2);
        const bool crossed = (player.position().x - j.x) * direction > 1.0f;
        EXPECT_TRUE(crossed && slowest > 0.9f * speed)
            << j.between << " at x " << j.x << ", walking " << (direction > 0 ? "right" : "left") << " from " << start
            << " before it: reached x " << player.position().x << ", slowest " << slowest << " units a second";
      }
}

}  // namespace
}  // namespace dltest
