/*
 * Checks the rules for whether a light reaches a point and how strongly, and that the renderer
 * agrees with them. The first tests call lightReach with a bare shape and matrix, then with a
 * light placed in a scene. The last one draws a spot light offscreen, turns sampled pixels back
 * into world points and compares each pixel with the strength lightReach gives there. A change to
 * either the rule or the drawing alone should therefore fail it.
 */
#include "engine/render/light_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render_scene.h"

namespace dl {
namespace {

// One light at the origin and one point to test. The cone is the full angle, so a point is inside
// up to half of it on either side of the light's direction, which is +y when unrotated.
struct ReachCase {
  const char* what;
  Vec3 lightEuler;
  Vec3 lightScale;
  float cone;
  Vec3 point;
  bool inside;
};

TEST(LightReach, RadiusAndConeTestsOfTheLightRules) {
  const float r = 4;
  // The radius is measured in world space and the cone in the light's own frame. The point (0, 3,
  // 3) is 4.24 away and so beyond 4. The point (1.5, 2) lies 36.9 degrees off the axis, outside a
  // half cone of 30, but an x scale of 4 turns it into (0.375, 2), only 10.6 degrees off. A scale
  // of 3 does not bring a point 5 away within reach.
  const ReachCase cases[] = {
      {"exactly at the outer radius", {0, 0, 0}, {1, 1, 1}, 360, {4, 0, 0}, true},
      {"just past the outer radius", {0, 0, 0}, {1, 1, 1}, 360, {4.001f, 0, 0}, false},
      {"distance counts z", {0, 0, 0}, {1, 1, 1}, 360, {0, 3, 3}, false},
      {"on the light's position", {0, 0, 0}, {1, 1, 1}, 10, {0, 0, 0}, true},
      {"exactly at half the cone", {0, 0, 0}, {1, 1, 1}, 90, {1, 1, 0}, true},
      {"just outside half the cone", {0, 0, 0}, {1, 1, 1}, 89.9f, {1, 1, 0}, false},
      {"360 shines behind", {0, 0, 0}, {1, 1, 1}, 360, {0, -3.9f, 0}, true},
      {"unrotated spot misses the side", {0, 0, 0}, {1, 1, 1}, 60, {2, 0, 0}, false},
      {"spot rotated -90 points along +x", {0, 0, -90}, {1, 1, 1}, 60, {2, 0, 0}, true},
      {"unscaled spot misses a wide point", {0, 0, 0}, {1, 1, 1}, 60, {1.5f, 2, 0}, false},
      {"x scale widens the cone in the light's frame", {0, 0, 0}, {4, 1, 1}, 60, {1.5f, 2, 0}, true},
      {"scale does not stretch the radius", {0, 0, 0}, {3, 3, 1}, 360, {0, 5, 0}, false},
  };
  for (const ReachCase& c : cases) {
    Mat4 toWorld = Mat4::trs({0, 0, 0}, Quat::fromEuler(c.lightEuler), c.lightScale);
    LightShape shape;
    shape.outerRadius = r;
    shape.outerConeAngle = c.cone;
    shape.innerConeAngle = 0;
    EXPECT_EQ(lightReach(shape, {0, 0, 0}, toWorld.inverseAffine(), c.point).inside, c.inside) << c.what;
  }
}

TEST(LightReach, FadesFromInnerToOuterRadiusAndConeEdge) {
  LightShape s;
  s.intensity = 2;
  s.outerRadius = 4;
  s.innerRadius = 1;
  s.outerConeAngle = 90;
  s.innerConeAngle = 30;
  const Mat4 id;
  EXPECT_FLOAT_EQ(lightReach(s, {}, id, {0, 0.5f, 0}).strength, 2);          // inside both inner limits
  // Halfway between the inner radius 1 and the outer radius 4.
  EXPECT_NEAR(lightReach(s, {}, id, {0, 2.5f, 0}).attenuation, 0.5f, 1e-5);  // halfway out
  EXPECT_NEAR(lightReach(s, {}, id, {0, 4, 0}).attenuation, 0, 1e-6);        // edge: inside, no light
  const float a = 30 * kDegToRad;                                            // halfway between 15 and 45 deg
  // The point is only 0.5 away, within the inner radius, so the cone edge alone dims it: (45 - 30)
  // / (45 - 15) = 0.5.
  EXPECT_NEAR(lightReach(s, {}, id, {std::sin(a) * 0.5f, std::cos(a) * 0.5f, 0}).attenuation, 0.5f, 1e-3);
}

TEST(LightReach, LightsOfASceneUseTheirObjectsPlacement) {
  test::RenderScene s;
  LightEmitter& l = s.spot({2, 1, 0}, 90, 3, 40);  // pointing along -x
  EXPECT_TRUE(lightReach(l, {0.5f, 1, 0}).inside);
  // The two points are each 1.5 from the light, one ahead and one behind, so only the direction
  // can tell them apart.
  EXPECT_FALSE(lightReach(l, {3.5f, 1, 0}).inside);
  l.kind = LightKind::Point;  // a point light ignores its cone angle
  EXPECT_TRUE(lightReach(l, {3.5f, 1, 0}).inside);
}

// What the renderer lights must be what the light rules call lit, and as bright as the
// fades say: sample every 7th pixel around a rotated spot light and compare.
TEST(LightReachAgreement, RenderedBrightnessMatchesLightReachOnAGrid) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  // Without global light a pixel the spot misses must be black, so brightness comes from this
  // light alone.
  s.lighting.globalLevel = 0;
  s.sprite({0, 0, 0}, {12, 10});
  LightEmitter& l = s.spot({0.5f, -1.5f, 0}, 35, 4, 80, 30);
  // Uneven scale makes the renderer's cone depend on the light's own frame, the part most easily
  // done differently in two places.
  l.object().setLocalScale({1.3f, 0.8f, 1});
  l.innerRadius = 1;
  // lightReach takes only a light and a point and cannot account for shadows.
  l.castShadows = false;
  Image img = test::Offscreen::get().draw(s);
  const CameraProjection cam = test::Offscreen::projection(s);
  int compared = 0, litSeen = 0, darkSeen = 0;
  for (int y = 0; y < test::Offscreen::kHeight; y += 7)
    for (int x = 0; x < test::Offscreen::kWidth; x += 7) {
      // Samples the middle of the pixel, at the depth of the sprite's plane. The same x and y
      // index the image, so both must count rows from the same edge.
      const Vec3 world = cam.screenToWorld({x + 0.5f, y + 0.5f}, 8);
      const LightReach reach = lightReach(l, world);
      const int rendered = test::Offscreen::pixel(img, x, y);
      // A strength above 1 saturates the channel, so the expected value is capped at 255.
      const float expected = std::min(reach.strength, 1.0f) * 255;
      ++compared;
      if (!reach.inside) {
        EXPECT_LE(rendered, 1) << "outside the light at " << world.x << "," << world.y;
        ++darkSeen;
      } else {
        EXPECT_NEAR(rendered, expected, 6) << "inside the light at " << world.x << "," << world.y;
        if (reach.strength > 0.05f) ++litSeen;
      }
    }
  // These minimum counts keep the test from passing on a picture that is nearly all dark or all
  // lit. Barely lit samples, up to 0.05, are not counted as lit.
  EXPECT_GT(litSeen, 30);
  EXPECT_GT(darkSeen, 100);
  EXPECT_GT(compared, 500);
}

}  // namespace
}  // namespace dl
