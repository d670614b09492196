/*
 * Checks the mapping between world points and screen pixels, and the choice of the camera that
 * supplies it. The projection tests build a CameraProjection directly from a position, rotation
 * and field of view, so they need no scene. The last two go through a scene: one switches camera
 * objects on and off and asks the registry which is active, the other measures the visible
 * rectangle for several screen shapes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render_scene.h"

namespace dl {
namespace {

constexpr Vec2 kScreen{800, 600};

TEST(CameraProjection, LooksAlongPlusZWithXRightAndYUp) {
  auto p = CameraProjection::at({0, 0, -8}, Quat::identity(), 50, kScreen);
  Vec3 centre = p.worldToScreen({0, 0, 0});
  EXPECT_NEAR(centre.x, 400, 1e-3);
  EXPECT_NEAR(centre.y, 300, 1e-3);
  // The z of a screen point is its distance in front of the camera, here from -8 to 0, and not a
  // normalised depth.
  EXPECT_NEAR(centre.z, 8, 1e-5);
  EXPECT_GT(p.worldToScreen({1, 0, 0}).x, 400);
  EXPECT_GT(p.worldToScreen({0, 1, 0}).y, 300);
  // The top edge of the view at the plane z = 0 lies 8 * tan(25 degrees) above the camera.
  EXPECT_NEAR(p.screenToWorld({400, 600}, 8).y, 8 * std::tan(25 * kDegToRad), 1e-4);
}

TEST(CameraProjection, ScreenToWorldInvertsWorldToScreen) {
  struct Case {
    Vec3 camera;
    Vec3 euler;
    float fov;
    Vec3 point;
  };
  const Case cases[] = {
      {{0, 0, -8}, {0, 0, 0}, 50, {1.5f, -2, 0}},    {{3, 1, -8}, {0, 0, 0}, 52, {-1, 0.5f, 0}},
      {{0, 0, -8}, {0, 0, 10}, 50, {2, 1, 0}},        // rolled camera (shake)
      {{0, 0, -8}, {0, 0, 0}, 50, {0.5f, 0.5f, -3}},  // nearer than the world plane
      {{2, 2, -10}, {5, -5, 0}, 60, {1, 3, 4}},
  };
  for (const Case& c : cases) {
    auto p = CameraProjection::at(c.camera, Quat::fromEuler(c.euler), c.fov, kScreen);
    Vec3 s = p.worldToScreen(c.point);
    // The depth from the first call has to be passed back, since a pixel alone only fixes a ray.
    Vec3 back = p.screenToWorld(s.xy(), s.z);
    EXPECT_NEAR(back.x, c.point.x, 1e-3) << c.point.x << "," << c.point.y << "," << c.point.z;
    EXPECT_NEAR(back.y, c.point.y, 1e-3);
    EXPECT_NEAR(back.z, c.point.z, 1e-3);
  }
}

TEST(CameraProjection, NearerPointsMoveMoreWhenTheCameraMoves) {
  auto before = CameraProjection::at({0, 0, -8}, Quat::identity(), 50, kScreen);
  auto after = CameraProjection::at({1, 0, -8}, Quat::identity(), 50, kScreen);
  // Moving the camera right moves points left on screen, so before minus after is positive. The
  // shift shrinks with distance: the three points lie 5, 8 and 13 in front of the camera.
  auto shift = [&](Vec3 p) { return before.worldToScreen(p).x - after.worldToScreen(p).x; };
  EXPECT_GT(shift({0, 0, -3}), shift({0, 0, 0}));
  EXPECT_GT(shift({0, 0, 0}), shift({0, 0, 5}));
  EXPECT_GT(shift({0, 0, 5}), 0);
}

TEST(CameraProjection, ActiveCameraFollowsWhichObjectWasActivatedLast) {
  test::RenderScene s;
  SceneObject& inspect = s.scene.create("InspectCamera");
  auto& inspectCamera = inspect.add<ViewCamera>();
  // Switched off before the scene starts, so only the scene's own camera is active at first.
  inspect.setActive(false);
  s.scene.start();
  RenderRegistry& reg = RenderRegistry::of(s.scene);
  EXPECT_EQ(reg.activeCamera(), &s.camera);

  // Each swap turns the new camera on before the old one off, so there is an active camera
  // throughout.
  inspect.setActive(true);
  s.cameraObject.setActive(false);
  EXPECT_EQ(reg.activeCamera(), &inspectCamera);

  s.cameraObject.setActive(true);
  inspect.setActive(false);
  EXPECT_EQ(reg.activeCamera(), &s.camera);

  s.cameraObject.setActive(false);
  EXPECT_EQ(reg.activeCamera(), nullptr);
}

// A camera with a smallest shape shows at least that shape's width everywhere: narrower
// screens see more above and below, and wider ones are drawn as without it.
TEST(CameraProjection, AMinimumAspectKeepsTheReferenceWidthOnNarrowerScreens) {
  test::RenderScene s;
  s.camera.fieldOfView = 50;
  s.camera.minAspect = 16.0f / 9.0f;
  s.scene.start();
  // Half the width and height visible 8 in front of the camera, which makes the numbers comparable
  // with 8 * tan(25 degrees).
  auto halfSize = [&](Vec2 screen) {
    Vec2 low, high;
    CameraProjection::of(s.camera, screen).visibleRect(8, low, high);
    return (high - low) * 0.5f;
  };
  const float referenceHalfWidth = halfSize({1920, 1080}).x;
  // About 3.73 high, so the 16:9 reference is about 6.63 wide. At 1024 x 768 keeping that width
  // needs a half height of 6.63 / 1.333, about 4.97, which is why narrow screens must show more
  // than the reference height.
  const float referenceHalfHeight = 8 * std::tan(25 * kDegToRad);
  struct Case {
    Vec2 screen;
    bool keepsHeight;
  };
  // 1280 x 720 is exactly 16:9 and sits on the boundary, where the field of view must remain
  // unchanged.
  for (const Case& c : {Case{{1024, 768}, false}, Case{{1280, 1024}, false}, Case{{1280, 720}, true},
                        Case{{2560, 1080}, true}, Case{{3840, 1080}, true}}) {
    SCOPED_TRACE(c.screen.x / c.screen.y);
    const Vec2 half = halfSize(c.screen);
    if (c.keepsHeight) {
      EXPECT_NEAR(half.y, referenceHalfHeight, 1e-4f);
      EXPECT_FLOAT_EQ(CameraProjection::of(s.camera, c.screen).fieldOfView, 50);
    } else {
      EXPECT_NEAR(half.x, referenceHalfWidth, 1e-3f);
      EXPECT_GT(half.y, referenceHalfHeight);
    }
  }
  // Zero turns the minimum off, so the narrow screen falls back to the plain vertical field of
  // view.
  s.camera.minAspect = 0;
  EXPECT_NEAR(halfSize({1024, 768}).y, referenceHalfHeight, 1e-4f);
}

}  // namespace
}  // namespace dl
