/*
 * Checks how local position, rotation and scale combine through parents into world values, and how
 * setting a world value works back to a local one. It covers both ways of changing parents,
 * keeping the world placement or keeping the local one, and the cached world values that must
 * follow each such change. Angle conversion and the layer range are tested on their own.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace {

// Compares by component with a small tolerance, since turning through 90 degrees in floats does
// not give exact zeros.
void expectNear(dl::Vec3 a, dl::Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Placement, WorldValuesComeThroughTheParents) {
  dl::EngineContext ctx;
  dl::Scene scene("T", ctx);
  auto& parent = scene.create("P");
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalEuler({0, 0, 90});
  parent.setLocalScale({2, 2, 1});
  auto& child = scene.create("C", &parent);
  child.setLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then the offset: (1, 0, 0) doubles to (2, 0, 0), turns to
  // (0, 2, 0) and moves to (10, 2, 0).
  expectNear(child.position(), {10, 2, 0});
  // The way back undoes this in reverse: less the parent's position it is (0, -4, 0), turned back
  // (-4, 0, 0), and halved (-2, 0, 0).
  child.setPosition({10, -4, 0});
  expectNear(child.localPosition(), {-2, 0, 0});
  expectNear(child.lossyScale(), {2, 2, 1});
  expectNear(child.euler(), {0, 0, 90});
}

TEST(Placement, ReparentingKeepsTheWorldPlacement) {
  dl::EngineContext ctx;
  dl::Scene scene("T", ctx);
  auto& a = scene.create("A");
  a.setLocalPosition({5, 5, 0});
  a.setLocalEuler({0, 0, 30});
  auto& b = scene.create("B");
  b.setLocalPosition({1, 2, 3});
  b.setLocalEuler({0, 0, 45});
  ASSERT_TRUE(b.setParent(&a));
  // Called without a second argument, setParent keeps the world placement, so the local values
  // must have been recalculated against the new parent.
  expectNear(b.position(), {1, 2, 3});
  expectNear(b.euler(), {0, 0, 45});
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(scene.roots().size(), 1u);
  // b is already below a. The refusal comes as a false return, and b can still be detached
  // afterwards.
  EXPECT_FALSE(a.setParent(&b)) << "a cycle is refused";
  ASSERT_TRUE(b.setParent(nullptr));
  expectNear(b.position(), {1, 2, 3});
  EXPECT_EQ(scene.roots().size(), 2u);
}

// World values are cached: every way a parent's placement or the parent itself can change
// must reach the cached values of the whole subtree, read before and after the change.
TEST(Placement, CachedWorldValuesFollowEveryChangeAbove) {
  // One change and where the leaf must be afterwards. The steps build on each other, so reordering
  // or removing one changes the positions expected after it.
  struct Step {
    const char* what;
    void (*change)(dl::SceneObject& top, dl::SceneObject& mid, dl::SceneObject& other);
    dl::Vec3 leafPosition;
  };
  // The leaf starts at (1, 1, 0), from mid at (1, 0, 0) and its own (0, 1, 0). Moving top by 1
  // gives (2, 1, 0). A quarter turn takes the offset (1, 1) to (-1, 1), giving (0, 1, 0), and
  // doubling it gives (-1, 2, 0).
  const Step steps[] = {
      {"top moves",
       [](auto& top, auto&, auto&) {
         top.setLocalPosition({1, 0, 0});
       },
       {2, 1, 0}},
      {"top turns",
       [](auto& top, auto&, auto&) {
         top.setLocalEuler({0, 0, 90});
       },
       {0, 1, 0}},
      {"top grows",
       [](auto& top, auto&, auto&) {
         top.setLocalScale({2, 2, 1});
       },
       {-1, 2, 0}},
      {"mid placed in the world",
       [](auto&, auto& mid, auto&) {
         // This leaves mid with the local position (0, 0.5, 0). The next step keeps local values,
         // so under other at (4, 0, 0) the leaf stands at y = 0.5 + 1 = 1.5, without top's turn
         // and scale.
         mid.setPosition({0, 0, 0});
       },
       {-2, 0, 0}},
      {"mid under another", [](auto&, auto& mid, auto& other) { mid.setParent(&other, false); }, {4, 1.5f, 0}},
      {"mid to the top level", [](auto&, auto& mid, auto&) { mid.setParent(nullptr, true); }, {4, 1.5f, 0}},
      {"mid back under top", [](auto& top, auto& mid, auto&) { mid.setParent(&top, false); }, {-2, 8, 0}},
  };
  dl::EngineContext ctx;
  dl::Scene scene("T", ctx);
  auto& top = scene.create("Top");
  auto& mid = scene.create("Mid", &top);
  mid.setLocalPosition({1, 0, 0});
  auto& leaf = scene.create("Leaf", &mid);
  leaf.setLocalPosition({0, 1, 0});
  auto& other = scene.create("Other");
  other.setLocalPosition({4, 0, 0});
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    (void)leaf.position(), (void)leaf.rotation(), (void)leaf.lossyScale();  // fill the caches
    step.change(top, mid, other);
    expectNear(leaf.position(), step.leafPosition);
    // The matrix is checked beside the position, so that one of them cannot stay out of date
    // unnoticed.
    expectNear(leaf.localToWorld().transformPoint({0, 0, 0}), step.leafPosition);
  }
  expectNear(leaf.lossyScale(), {2, 2, 1});
  expectNear(leaf.euler(), {0, 0, 90});
}

TEST(Placement, EulerAnglesRoundTrip) {
  const dl::Vec3 cases[] = {{0, 0, 0}, {0, 0, 10}, {0, 0, 350}, {180, 0, 10}, {30, 60, 90}, {0, 180, 0}};
  for (dl::Vec3 e : cases) {
    const dl::Quat q = dl::Quat::fromEuler(e);
    // Different angle triples can describe the same rotation, so the rotations are compared and
    // not the angles.
    const dl::Quat back = dl::Quat::fromEuler(q.euler());
    EXPECT_LT(dl::Quat::angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  // Fixes the direction of turning: plus 90 degrees about z takes the x axis to the y axis.
  expectNear(dl::Quat::fromEuler({0, 0, 90}).rotate({1, 0, 0}), {0, 1, 0});
  expectNear(dl::Quat::fromEuler({180, 0, 0}).rotate({0, 1, 0}), {0, -1, 0});
}

TEST(Placement, LayersOutsideTheRangeAreRefused) {
  dl::SceneObject o;
  EXPECT_TRUE(o.setLayer(31));
  EXPECT_FALSE(o.setLayer(32));
  EXPECT_FALSE(o.setLayer(-1));
  // The two refused calls must leave the last valid layer, 31, in place.
  EXPECT_EQ(o.layer(), 31);
}

}  // namespace
