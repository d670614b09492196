// A walker the size of the player crossing the flush join of two floor boxes (two rooms
// side by side) at walking speed: with bevelled corners it never slows; a square box
// stops dead on some joins, which is what the bevel is for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "physics_fixture.h"

using dl::Vec2;
using dltest::Walker;

namespace {

struct Crossing {
  bool crossed = false;
  float slowest = 1e9f;  // the lowest horizontal speed once walking, units a second
};

// Two floors meeting at x = joinX with their tops at y = floorY, the walker's feet
// starting `start` before the join; it walks towards it for 1.5 s at `velocity` (negative: leftwards).
Crossing walkOver(float joinX, float floorY, float velocity, float start, Vec2 bevel) {
  const float direction = velocity > 0 ? 1.0f : -1.0f;
  dl::EngineContext ctx;
  ctx.clock.setFixedFrameTime(dl::Clock::kFixedStep);
  dl::Scene scene{"FloorJoin", ctx};
  scene.addSystem<dl::PhysicsWorld>(scene, dl::allLayersCollide());
  auto floor = [&](const char* name, float fromX, float toX) {
    auto& o = scene.create(name);
    o.setPosition({fromX, floorY, 0});
    auto& c = o.add<dl::CollisionBox>();
    c.size = {toX - fromX, 1};
    c.offset = {(toX - fromX) / 2, -0.5f};
  };
  floor("Left", joinX - 20, joinX);
  floor("Right", joinX, joinX + 20);
  auto& o = scene.create("Walker");
  o.setPosition({joinX - direction * start, floorY, 0});
  auto& shape = o.add<dl::CollisionBox>();
  shape.size = {0.7f, 1.8f};
  shape.offset = {0, 0.9f};
  shape.friction = 0;
  shape.bevel = bevel;
  auto& body = o.add<dl::PhysicsBody>();
  body.freezeRotation = true;
  body.gravityScale = 4;
  body.mass = 70;
  auto& walker = o.add<Walker>();
  walker.body = &body;
  walker.speed = velocity;
  Crossing c;
  for (int i = 0; i < 90; ++i) {
    scene.tick(dl::Clock::kFixedStep);
    if (i >= 2) c.slowest = std::min(c.slowest, std::abs(body.velocity.x));
  }
  c.crossed = (o.position().x - joinX) * direction > 1.0f;
  return c;
}

// The player's: wide and low cuts, so the corner meets a join at a shallow slope.
const Vec2 kBevel{0.2f, 0.03f};

struct Join {
  float x, y;
};
// Where the level's rooms meet (room positions plus floor widths, rounding and all), and
// a few more places along the floors.
const std::vector<Join> kJoins = {{4, 0},     {34, 0},    {50, 0},          {64, 0},       {80, 0},        {270, -40},
                                  {300, -40}, {314, -40}, {-14 + 18.0f, 0}, {0.1f * 3, 0}, {123.45f, -120}};

// A step at full walking speed is 0.05 long: starts 0.002 apart bring the leading corner
// to every place about the join, among them the few hundredths where a square one
// catches. The player walks at 3 units a second, and at 1.65 when sanity is gone.
template <class Each>
void everyCrossing(Each each) {
  for (const Join& j : kJoins)
    for (float velocity : {3.0f, -3.0f, 1.65f, -1.65f})
      for (int k = 0; k < 25; ++k) each(j, velocity, 1.2f + 0.002f * static_cast<float>(k));
}

TEST(FloorJoin, ABevelledWalkerCrossesEveryJoinBothWaysWithoutSlowingMuch) {
  everyCrossing([](const Join& j, float velocity, float start) {
    const Crossing c = walkOver(j.x, j.y, velocity, start, kBevel);
    // At worst one step meets the join's corner on the cut's shallow slope.
    EXPECT_TRUE(c.crossed && c.slowest > 0.9f * std::abs(velocity))
        << "join at x " << j.x << ", y " << j.y << ", walking at " << velocity << " from " << start
        << " before it: slowest " << c.slowest;
  });
}

TEST(FloorJoin, ASquareWalkerStopsOnSomeOfTheSameCrossings) {
  int stopped = 0;
  everyCrossing([&](const Join& j, float velocity, float start) {
    if (!walkOver(j.x, j.y, velocity, start, {}).crossed) ++stopped;
  });
  EXPECT_GT(stopped, 0) << "no crossing catches a square box: the test above would prove nothing";
}

}  // namespace
