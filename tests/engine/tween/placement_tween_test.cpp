/*
 * Checks tweens that move, rotate and scale scene objects, in world and local space. Frames are
 * 0.1 s long, so a one second tween is half done after five frames and ends on the tenth. Several
 * tests start a second tween while the first still runs and rely on the later one writing last.
 */
#include <gtest/gtest.h>

#include "tween_fixture.h"

using dltest::TweenTest;

namespace {

void expectNear(dl::Vec3 a, dl::Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TweenTest, MovesInWorldOrLocalSpaceOnAllOrOneAxis) {
  dl::SceneObject& parent = scene.create("Parent");
  parent.setLocalPosition({10, 0, 0});
  dl::SceneObject& child = scene.create("Child", &parent);
  child.setLocalPosition({1, 2, 3});

  dl::moveTo(scene, child, {20, 4, 3}, 1.0f).ease(dl::Ease::Linear);
  frames(10);
  expectNear(child.position(), {20, 4, 3});
  // The parent sits at x = 10, so world x 20 is local x 10.
  expectNear(child.localPosition(), {10, 4, 3});

  dl::moveAxisTo(scene, child, dl::Axis::Z, -1, 1.0f, dl::Space::Local).ease(dl::Ease::Linear);
  frames(5);
  expectNear(child.localPosition(), {10, 4, 1});  // x and y stay
  // The Z tween still has 0.5 s to run, so both end in the same frame. The newer one writes last,
  // which leaves z at 0 and not at -1.
  dl::moveTo(scene, child, {0, 0, 0}, 0.5f, dl::Space::Local);
  frames(5);
  expectNear(child.position(), {10, 0, 0});
}

TEST_F(TweenTest, RotationTurnsTheShortWayOrPastAFullTurn) {
  dl::SceneObject& o = scene.create("O");
  o.setLocalEuler({0, 0, 350});
  // From 350 to 10 the short way is +20 degrees, which passes 0 halfway; the long way would be
  // -340.
  dl::rotateTo(scene, o, {0, 0, 10}, 1.0f, dl::Turn::Shortest, dl::Space::Local).ease(dl::Ease::Linear);
  frames(5);
  EXPECT_NEAR(dl::Quat::angle(o.localRotation(), dl::Quat::fromEuler(0, 0, 0)), 0.0f, 0.05f);  // through 0, not 180
  frames(5);
  EXPECT_NEAR(dl::Quat::angle(o.localRotation(), dl::Quat::fromEuler(0, 0, 10)), 0.0f, 0.05f);

  // A spinner: a whole turn backwards every 2 s, forever.
  dl::SceneObject& spinner = scene.create("Spinner");
  // The target -360 is the same orientation as the start, so the shortest way would not turn at
  // all; Turn::Full keeps the whole turn.
  auto spin = dl::rotateTo(scene, spinner, {0, 0, -360}, 2.0f, dl::Turn::Full).ease(dl::Ease::Linear).loops(-1);
  frames(5);
  EXPECT_NEAR(spinner.euler().z, 270.0f, 0.05f);  // a quarter turn back after 0.5 s
  frames(25);
  EXPECT_NEAR(spinner.euler().z, 180.0f, 0.05f);  // 3 s: one and a half turns
  EXPECT_TRUE(spin.running());
}

TEST_F(TweenTest, ScalesAllAxesOrOne) {
  dl::SceneObject& door = scene.create("Door");
  dl::scaleAxisTo(scene, door, dl::Axis::X, 0, 1.0f).ease(dl::Ease::Linear);
  frames(5);
  expectNear(door.localScale(), {0.5f, 1, 1});
  // The X tween towards 0 ends in the same frame as this one, which started later and so decides
  // the final x of 2.
  dl::scaleTo(scene, door, {2, 2, 2}, 0.5f);
  frames(5);
  expectNear(door.localScale(), {2, 2, 2});
  EXPECT_EQ(dl::tweens(scene).poolSize(), 0u);
}

TEST_F(TweenTest, StoppingAnObjectStopsItsPlacementTweensOnly) {
  dl::SceneObject& creature = scene.create("Creature");
  bool passed = false;
  dl::moveTo(scene, creature, {10, 0, 0}, 1.0f).ease(dl::Ease::InOutSine).onComplete([&] { passed = true; });
  auto& other = scene.create("Other");
  dl::moveTo(scene, other, {1, 0, 0}, 1.0f);
  frames(5);
  dl::stopTweens(scene, creature);
  const dl::Vec3 caughtAt = creature.position();
  // Ten frames would have been enough to finish the stopped tween, so an unchanged position proves
  // it no longer writes.
  frames(10);
  EXPECT_EQ(creature.position(), caughtAt);
  EXPECT_FALSE(passed);
  expectNear(other.position(), {1, 0, 0});
}

}  // namespace
