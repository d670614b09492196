// What keeps the dark readable: lights whose glow spreads past their radius without
// lighting more for the game, a figure's least light and outline, and the exposure.
#include <gtest/gtest.h>

#include "engine/render/light_reach.h"
#include "render_scene.h"

namespace dl {
namespace {

using test::Offscreen;

TEST(ReadableDark, SpreadGlowsPastTheRadiusWhileTheReachStaysTheSame) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  s.sprite({0, 0, 0}, {12, 8});
  LightEmitter& lamp = s.light({-3, 0, 0}, 3);
  lamp.innerRadius = 1;
  const Vec3 past{0.6f, 0, 0};  // 3.6 from the lamp
  const int dark = Offscreen::at(Offscreen::get().draw(s), s, past);
  const int inside = Offscreen::at(Offscreen::get().draw(s), s, {-1, 0, 0});
  s.lighting.lightSpread = 1.5f;
  const Image spread = Offscreen::get().draw(s);
  EXPECT_LT(dark, 12);
  EXPECT_GT(Offscreen::at(spread, s, past), dark + 25);
  EXPECT_GT(Offscreen::at(spread, s, {-1, 0, 0}), inside);  // softer: more light inside too
  EXPECT_FALSE(lightReach(lamp, past).inside);
}

TEST(ReadableDark, LeastLightAndOutlineKeepAFigureInTheDarkWithoutLightingAnythingElse) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  s.sprite({0, 0, 1}, {12, 8});  // a wall behind
  SpriteDrawer& figure = s.sprite({0, 0, 0}, {2, 4});
  const int wallBefore = Offscreen::at(Offscreen::get().draw(s), s, {4, 0, 0});
  figure.leastLight = 0.3f;
  Image img = Offscreen::get().draw(s);
  EXPECT_NEAR(Offscreen::at(img, s, {0, 0, 0}), 0.3 * 255, 3);
  EXPECT_EQ(Offscreen::at(img, s, {4, 0, 0}), wallBefore);
  // Under a light brighter than the least, the light wins.
  s.light({0, 0, -0.5f}, 3, 0.8f);
  EXPECT_GT(Offscreen::at(Offscreen::get().draw(s), s, {0, 0, 0}), 0.6 * 255);

  // A 16-texel figure with a clear border of 4 texels: its outline is the ring of texels
  // next to the border.
  Image picture = Image::filled(16, 16, 255, 255, 255, 0);
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) picture.at(x, y)[3] = 255;
  test::RenderScene o;
  SpriteDrawer& edged = o.sprite({0, 0, 0}, {4, 4});
  edged.sprite = AssetRef<Sprite>{"figure", Sprite::whole(std::make_shared<Image>(picture), 16)};
  edged.rimLight = {1, 1, 1, 0.5f};
  img = Offscreen::get().draw(o);
  // World size 4 over 16 texels: the figure spans -1..1, its outline texel -1..-0.75.
  EXPECT_GT(Offscreen::at(img, o, {-0.9f, 0, 0}), 60);
  EXPECT_LT(Offscreen::at(img, o, {0, 0, 0}), 15);
}

TEST(ReadableDark, ExposureScalesThePictureInStops) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  s.sprite({0, 0, 0}, {4, 4}, {0.25f, 0.25f, 0.25f, 1}, true);
  EffectsProfile& fx = s.effects();
  fx = EffectsProfile::allOff();
  fx.colorAdjustments.on = true;
  const int plain = Offscreen::at(Offscreen::get().draw(s), s, {0, 0, 0});
  fx.colorAdjustments.exposure = 1;
  const int brighter = Offscreen::at(Offscreen::get().draw(s), s, {0, 0, 0});
  fx.colorAdjustments.exposure = -1;
  const int darker = Offscreen::at(Offscreen::get().draw(s), s, {0, 0, 0});
  EXPECT_NEAR(plain, 64, 2);
  EXPECT_NEAR(brighter, 128, 2);
  EXPECT_NEAR(darker, 32, 2);
}

}  // namespace
}  // namespace dl
