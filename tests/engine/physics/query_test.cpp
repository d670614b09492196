#include <gtest/gtest.h>

#include "physics_fixture.h"

using dl::LayerMask;
using dl::Vec2;
using dltest::PhysicsTest;

namespace {

using QueryTest = PhysicsTest;

std::vector<std::string> names(const std::vector<dl::Collider*>& found) {
  std::vector<std::string> out;
  for (const auto* c : found) out.push_back(c->object().name());
  return out;
}

TEST_F(QueryTest, MaskFiltersAndResultsComeInRegistrationOrder) {
  const int layers[] = {3, 0, 5, 3};
  const char* labels[] = {"FarL3", "L0", "L5", "NearL3"};
  const float xs[] = {1.5f, 0, 0.5f, 0};
  for (int i = 0; i < 4; ++i) {
    auto& o = object(labels[i], {xs[i], 0});
    o.setLayer(layers[i]);
    circle(o, 0.25f, i == 2);  // a trigger is found like any collider
  }
  scene.start();  // colliders join the world when the scene runs
  const LayerMask mask{(1u << 3) | (1u << 5)};
  EXPECT_EQ(names(world.overlapCircleAll({0, 0}, 2, mask)), (std::vector<std::string>{"FarL3", "L5", "NearL3"}));
  EXPECT_EQ(names(world.overlapBoxAll({0, 0}, {1, 1}, mask)), (std::vector<std::string>{"L5", "NearL3"}));
  ASSERT_NE(world.overlapBox({0, 0}, {4, 4}, mask), nullptr);
  EXPECT_EQ(world.overlapBox({0, 0}, {4, 4}, mask)->object().name(), "FarL3");
  EXPECT_TRUE(world.overlapCircleAll({0, 0}, 2, LayerMask{1u << 7}).empty());
}

TEST_F(QueryTest, RotatedAndScaledCollidersAreTestedByTheirTrueShape) {
  // A 2 x 0.2 bar turned 45 degrees: its bounding box is 1.56 m square, mostly empty.
  auto& bar = object("Bar", {0, 0});
  bar.setEuler({0, 0, 45});
  box(bar, {2, 0.2f});
  // A circle scaled 3 in x: radius 0.5 becomes 1.5 (the larger factor), moved with its offset.
  auto& lamp = object("Lamp", {10, 0});
  lamp.setLocalScale({3, 1, 1});
  circle(lamp, 0.5f).offset = {1, 0};  // centre at x = 13
  scene.start();

  struct Case {
    Vec2 at;
    float radius;
    bool finds;
  };
  const Case cases[] = {
      {{0.6f, 0.6f}, 0.05f, true},                                 // on the bar's diagonal
      {{0.6f, -0.6f}, 0.05f, false},                               // inside its bounding box, off the bar
      {{13 + 1.45f, 0}, 0.04f, true},                              // just inside the scaled circle
      {{13 + 1.6f, 0}, 0.05f, false}, {{10.1f, 0}, 0.05f, false},  // where the unmoved offset would be
  };
  for (const Case& c : cases)
    EXPECT_EQ(world.overlapCircleAll(c.at, c.radius, LayerMask::all()).size(), c.finds ? 1u : 0u)
        << c.at.x << ", " << c.at.y;
  // Box queries whose nearest corner is 1.5 cm clear of the bar's edge, or 0.5 cm into
  // it: closer than Box2D's collision skin, so only a true-outline test tells them apart.
  EXPECT_EQ(world.overlapBox({0.1813f, -0.1813f}, {0.2f, 0.2f}, LayerMask::all()), nullptr);
  EXPECT_NE(world.overlapBox({0.1672f, -0.1672f}, {0.2f, 0.2f}, LayerMask::all()), nullptr);
}

TEST_F(QueryTest, InactiveObjectsAndSwitchedOffCollidersAreNeverFound) {
  auto& a = object("A", {0, 0});
  auto& aCollider = box(a, {1, 1});
  auto& parent = object("Parent", {0, 0});
  auto& child = object("Child", {0, 0}, &parent);
  box(child, {1, 1});
  scene.start();
  auto query = [&] { return names(world.overlapCircleAll({0, 0}, 0.1f, LayerMask::all())); };
  EXPECT_EQ(query(), (std::vector<std::string>{"A", "Child"}));

  aCollider.setEnabled(false);
  parent.setActive(false);
  EXPECT_TRUE(query().empty());

  // Back on: each keeps its place in the order.
  parent.setActive(true);
  aCollider.setEnabled(true);
  EXPECT_EQ(query(), (std::vector<std::string>{"A", "Child"}));
}

TEST_F(QueryTest, StaticCollidersFollowTheirObjectWhenCodeMovesTurnsOrScalesIt) {
  auto& door = object("Door", {0, 0});
  box(door, {1, 3});
  scene.start();
  auto findsAt = [&](Vec2 p) { return world.overlapCircleAll(p, 0.01f, LayerMask::all()).size() == 1; };
  ASSERT_TRUE(findsAt({0.4f, 0}));

  door.setLocalScale({-0.01f, 1, 1});  // squeezed to a sliver, as a closed door is
  world.syncPlacements();
  EXPECT_FALSE(findsAt({0.4f, 0}));
  EXPECT_TRUE(findsAt({0, 1.4f}));

  door.setLocalScale({1, 1, 1});
  door.setEuler({0, 0, 90});
  door.setPosition({5, 0, 0});
  scene.tick(kStep);  // the first query of a frame brings placements up to date itself
  EXPECT_TRUE(findsAt({5 + 1.4f, 0}));
  EXPECT_FALSE(findsAt({5, 1.4f}));
}

TEST_F(QueryTest, CollidersOnAChildOfABodyMoveWithTheBody) {
  auto& carrier = object("Carrier", {0, 0});
  auto& body = carrier.add<dl::PhysicsBody>();
  body.gravityScale = 0;
  body.velocity = {1, 0};
  auto& hand = object("Hand", {0, 0}, &carrier);
  hand.setLocalPosition({0, 2, 0});
  circle(hand, 0.2f);
  steps(50);
  auto found = world.overlapCircleAll({1, 2}, 0.05f, LayerMask::all());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->attachedBody(), &body);
  EXPECT_NEAR(carrier.position().x, 1.0f, 1e-4f);
}

}  // namespace
