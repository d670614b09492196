/*
 * Checks how shakes are laid over a camera's placement and removed again. Each test starts shakes
 * on one or more shakers, advances the scene in fixed 1/60 s frames, then compares either the
 * object's local placement or the offsets the shaker reports. The shared camera starts at the
 * origin, so any nonzero local position there is pure shake, while tests that move it first
 * compare against that rest pose. Timing expectations are frame counts derived from the envelope,
 * and twin shakers with equal seeds serve as references because equal seeds give equal noise.
 */
#include "engine/shake/camera_shaker.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/shake/shake_system.h"
#include "engine/tween/tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The envelope is attack 0.1 s, hold 0.1 s and fade 0.3 s, so a shake lasts 0.5 s or 30 frames.
// The frame counts in the tests below depend on that total, so changing it means recomputing them.
dl::ShakeParams quickShake() {
  dl::ShakeParams p;
  p.layers = {{12, 1}, {31, 0.4f}};
  p.envelope = {0.1f, 0.1f, 0.3f};
  p.rotationInfluence = {0, 0, 2};
  return p;
}

struct ShakeTest : ::testing::Test {
  dl::EngineContext ctx;
  // Members initialise in declaration order: makeScene uses ctx, and camera and shaker are
  // references into the scene. Moving ctx or scene further down would use objects that are not
  // built yet.
  std::unique_ptr<dl::Scene> scene = makeScene();
  dl::SceneObject& camera = scene->create("Camera");
  dl::CameraShaker& shaker = camera.add<dl::CameraShaker>();

  std::unique_ptr<dl::Scene> makeScene() {
    ctx.clock.setFixedFrameTime(kFrame);
    // Captured lines let a test search the log with contains, while the empty sink keeps expected
    // warnings out of the test output.
    ctx.log.setCapture(true);
    ctx.log.setSink([](std::string_view) {});
    dl::installShakes(ctx);
    auto s = std::make_unique<dl::Scene>("Shake", ctx);
    ctx.prepareScene(*s);
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene->tick(kFrame);
  }
};

TEST(ShakeEnvelope, RisesHoldsAndFadesToNothing) {
  const dl::ShakeEnvelope e{0.2f, 0.5f, 0.4f};
  EXPECT_EQ(e.at(0), 0.0f);
  EXPECT_NEAR(e.at(0.1f), 0.5f, 1e-5f);
  EXPECT_EQ(e.at(0.3f), 1.0f);
  // The fade begins at 0.2 + 0.5 = 0.7 s, so 0.9 s is 0.2 s into a 0.4 s fade and half the
  // strength is left.
  EXPECT_NEAR(e.at(0.9f), 0.5f, 1e-5f);
  EXPECT_EQ(e.at(1.1f), 0.0f);
  EXPECT_EQ((dl::ShakeEnvelope{0, 0, 1}.at(0)), 1.0f);  // no attack: starts at full strength
}

// The frame steps and tweens see the rest pose; after the last shake the object is
// exactly where they left it, to the bit.
TEST_F(ShakeTest, OverlappingShakesEndWithTheCameraExactlyAtRest) {
  camera.setLocalPosition({1, 2, -10});
  camera.setLocalEuler({0, 0, 30});
  frames(1);
  // The tween lasts 0.3 s, which is 18 frames, so it finishes inside the 20 frame loop while
  // shakes are still laid over it.
  dl::moveAxisTo(*scene, camera, dl::Axis::X, 5, 0.3f, dl::Space::Local);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    shaker.shake(quickShake(), 1.0f);  // one new shake every frame, as creatures do
    frames(1);
    moved = moved || camera.localPosition() != dl::Vec3{5, 2, -10};
  }
  EXPECT_TRUE(moved);
  EXPECT_GT(shaker.activeShakes(), 1u);
  // One second is twice the length of a shake, so even the one started in the last loop pass has
  // ended.
  frames(60);
  EXPECT_EQ(shaker.activeShakes(), 0u);
  EXPECT_EQ(camera.localPosition(), (dl::Vec3{5, 2, -10}));
  // The reference gets its rotation through the same setLocalEuler call, so the quaternions can be
  // compared exactly instead of within a tolerance.
  dl::SceneObject reference;
  reference.setLocalEuler({0, 0, 30});
  EXPECT_EQ(camera.localRotation(), reference.localRotation());
}

TEST_F(ShakeTest, OverlappingShakesAddUp) {
  // Three shakers with the same seed: one plays both shakes, the others one each. The
  // third draws a throwaway shake first so its shake gets the same noise as the second.
  auto& both = shaker;
  auto& first = scene->create("First").add<dl::CameraShaker>();
  auto& second = scene->create("Second").add<dl::CameraShaker>();
  const dl::ShakeParams p = quickShake();
  both.shake(p, 1.0f);
  both.shake(p, 0.5f);
  first.shake(p, 1.0f);
  second.stop(second.shake(p, 1.0f));
  second.shake(p, 0.5f);
  // 15 frames are 0.25 s, half the length of a shake, so both shakes contribute to every
  // comparison.
  for (int i = 0; i < 15; ++i) {
    frames(1);
    const dl::Vec3 sum = first.positionOffset() + second.positionOffset();
    EXPECT_NEAR(both.positionOffset().x, sum.x, 1e-5f);
    EXPECT_NEAR(both.positionOffset().y, sum.y, 1e-5f);
    EXPECT_NEAR(both.rotationOffset().z, first.rotationOffset().z + second.rotationOffset().z, 1e-5f);
  }
  // Without this check the sums would also match if no shaker moved at all.
  EXPECT_NE(both.positionOffset(), dl::Vec3{});
}

TEST_F(ShakeTest, ShakesRunOnScaledTimeAndEndByTheirEnvelope) {
  shaker.shake(quickShake(), 1.0f);  // 0.5 s in all
  frames(10);
  ctx.clock.setTimeScale(0);
  const dl::Vec3 frozen = camera.localPosition();
  frames(100);
  EXPECT_EQ(shaker.activeShakes(), 1u);
  EXPECT_EQ(camera.localPosition(), frozen);
  ctx.clock.setTimeScale(1);
  // Only unfrozen frames count: 10 + 19 = 29 is just short of the 30 frame length, and two more
  // make 31. Staying one frame off the exact end on both sides keeps float rounding from deciding
  // the result.
  frames(19);
  EXPECT_EQ(shaker.activeShakes(), 1u);
  frames(2);
  EXPECT_EQ(shaker.activeShakes(), 0u);
  EXPECT_EQ(camera.localPosition(), dl::Vec3{});
}

struct StrengthCase {
  const char* name;
  float maxAmplitude;
  // An empty source means no distance attenuation. The camera is at the origin, so a source's
  // distance is its vector length: 3 lies inside the inner radius of 5 and 25 beyond the outer
  // radius of 20.
  std::optional<dl::Vec3> source;
  bool moves;
};

class ShakeStrength : public ShakeTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(ShakeStrength, AmplitudeAndDistanceDecideWhetherTheCameraMoves) {
  const auto c = GetParam();
  shaker.shake(quickShake(), c.maxAmplitude, c.source);  // radii 5 and 20
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    // Movement is collected over 20 frames, since noise may pass through zero in a single one.
    moved = moved || camera.localPosition() != dl::Vec3{};
  }
  EXPECT_EQ(moved, c.moves) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShakeStrength,
                         ::testing::Values(StrengthCase{"full", 1, {}, true},
                                           StrengthCase{"zero amplitude", 0, {}, false},
                                           StrengthCase{"source near", 1, dl::Vec3{3, 0, 0}, true},
                                           StrengthCase{"source far", 1, dl::Vec3{25, 0, 0}, false}));

TEST_F(ShakeTest, DistanceAttenuationScalesBetweenTheRadii) {
  auto& near = shaker;
  auto& mid = scene->create("Mid").add<dl::CameraShaker>();
  near.shake(quickShake(), 1.0f, dl::Vec3{0, 4, 0});     // inside the inner radius
  // Strength falls linearly between the radii: (20 - 12.5) / (20 - 5) = 0.5.
  mid.shake(quickShake(), 1.0f, dl::Vec3{0, 12.5f, 0});  // halfway to the outer radius
  frames(12);
  EXPECT_NEAR(mid.positionOffset().x, near.positionOffset().x * 0.5f, 1e-5f);
}

TEST_F(ShakeTest, AManualShakeFollowsItsStrengthUntilStopped) {
  // The last argument makes the shake manual: setManualStrength drives it in place of the
  // envelope, and it stays active until stop is called with its id.
  const dl::ShakeId id = shaker.shake(quickShake(), 1.0f, {}, true);
  frames(5);
  EXPECT_EQ(camera.localPosition(), dl::Vec3{});  // strength 0 until set
  shaker.setManualStrength(id, 1);
  frames(120);  // far past the envelope
  EXPECT_EQ(shaker.activeShakes(), 1u);
  EXPECT_NE(camera.localPosition(), dl::Vec3{});
  shaker.stop(id);
  frames(1);
  EXPECT_EQ(camera.localPosition(), dl::Vec3{});
}

TEST_F(ShakeTest, TheSameSeedShakesTheSameWayAndCopiesStartStill) {
  auto& twin = scene->create("Twin").add<dl::CameraShaker>();
  shaker.seed = twin.seed = 7;
  shaker.shake(quickShake());
  twin.shake(quickShake());
  for (int i = 0; i < 20; ++i) {
    frames(1);
    ASSERT_EQ(shaker.positionOffset(), twin.positionOffset());
  }
  // After 20 frames the source still has a live shake, so this shows that a copy takes the seed
  // but not the running shakes.
  const dl::CameraShaker copy(shaker);
  EXPECT_EQ(copy.activeShakes(), 0u);
  EXPECT_EQ(copy.seed, 7);
}

TEST_F(ShakeTest, DeactivatingTheCameraPutsItBackAtRest) {
  camera.setLocalPosition({0, 1, 0});
  frames(1);
  shaker.shake(quickShake());
  frames(10);
  ASSERT_NE(camera.localPosition(), (dl::Vec3{0, 1, 0}));
  // No frame runs between this call and the checks, so deactivation itself must restore the rest
  // pose and drop the shakes.
  camera.setActive(false);
  EXPECT_EQ(camera.localPosition(), (dl::Vec3{0, 1, 0}));
  EXPECT_EQ(shaker.activeShakes(), 0u);
}

TEST_F(ShakeTest, LayersBeyondTheLimitAreReported) {
  dl::ShakeParams p;
  p.layers.assign(dl::CameraShaker::kMaxLayers + 2, dl::ShakeNoiseLayer{});
  frames(1);
  shaker.shake(p);
  // The expected text spells the limit out as 4 instead of deriving it from kMaxLayers.
  EXPECT_TRUE(ctx.log.contains("only the first 4 are used"));
}

// The player's shake setting: two twins play the same shake one after the other, the
// second at half scale, and its offset is half the first's at every frame.
TEST_F(ShakeTest, TheShakeScaleMultipliesEveryOffset) {
  auto& twin = scene->create("Twin").add<dl::CameraShaker>();
  shaker.seed = twin.seed = 7;
  std::vector<dl::Vec3> full, rotationFull;
  shaker.shake(quickShake());
  for (int i = 0; i < 20; ++i) {
    frames(1);
    full.push_back(shaker.positionOffset());
    rotationFull.push_back(shaker.rotationOffset());
  }
  frames(60);
  ASSERT_EQ(shaker.activeShakes(), 0u);

  // The scale is set on the context, not on one shaker, so the full-strength run has to be
  // recorded and finished before it changes.
  dl::setShakeScale(ctx, 0.5f);
  twin.shake(quickShake());
  for (std::size_t i = 0; i < full.size(); ++i) {
    frames(1);
    EXPECT_NEAR(twin.positionOffset().x, full[i].x * 0.5f, 1e-6f) << "frame " << i;
    EXPECT_NEAR(twin.positionOffset().y, full[i].y * 0.5f, 1e-6f) << "frame " << i;
    EXPECT_NEAR(twin.rotationOffset().z, rotationFull[i].z * 0.5f, 1e-6f) << "frame " << i;
  }
}

TEST_F(ShakeTest, AtScaleZeroTheCameraStaysExactlyAtRestAndShakesStillEnd) {
  camera.setLocalPosition({1, 2, -10});
  camera.setLocalEuler({0, 0, 30});
  frames(1);
  const dl::Quat rest = camera.localRotation();
  shaker.shake(quickShake());
  frames(10);
  ASSERT_NE(camera.localPosition(), (dl::Vec3{1, 2, -10}));

  dl::setShakeScale(ctx, 0);  // switched off mid-shake: back at rest from the next frame
  // Strong new shakes keep arriving at scale zero, and the exact comparisons allow no rounding
  // residue in position or rotation.
  for (int i = 0; i < 10; ++i) {
    shaker.shake(quickShake(), 3.0f);
    frames(1);
    ASSERT_EQ(camera.localPosition(), (dl::Vec3{1, 2, -10})) << "frame " << i;
    ASSERT_EQ(camera.localRotation(), rest) << "frame " << i;
  }
  frames(60);
  EXPECT_EQ(shaker.activeShakes(), 0u);
}

}  // namespace
