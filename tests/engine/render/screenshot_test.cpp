// What the player sees, drawn on the software rasteriser and checked with tolerances.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "render_scene.h"

namespace dl {
namespace {

using test::Offscreen;

// Pixels of a row whose value lies strictly between dark and bright: an edge's width.
int edgeWidth(const Image& img, int yFromBottom) {
  int n = 0;
  for (int x = 0; x < img.width; ++x) {
    int v = Offscreen::pixel(img, x, yFromBottom);
    // A sharp step from 0 to 255 adds nothing to the count, while a blurred one adds a pixel for
    // each column of its ramp.
    if (v > 25 && v < 230) ++n;
  }
  return n;
}

// Saves a frame for people to look at when DIMLIGHT_SCREENSHOT_DIR is set.
void keep(const Image& img, const char* name) {
  if (const char* dir = std::getenv("DIMLIGHT_SCREENSHOT_DIR")) {
    std::string error;
    // A failed save is ignored, because the picture is only for people and must not fail the test.
    savePng(std::string(dir) + "/" + name + ".png", img, error);
  }
}

TEST(Screenshot, SpriteUnderALampIsBrightAndOneOutsideEveryLightIsNearBlack) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  s.sprite({-2.5f, 0, 0});
  s.sprite({2.5f, 0, 0});
  // The second sprite is about 5 units from the lamp, twice the radius, so only the global light
  // reaches it.
  s.light({-2.5f, 0.3f, 0}, 2.5f);
  Image img = Offscreen::get().draw(s);
  keep(img, "lamp");
  EXPECT_GT(Offscreen::at(img, s, {-2.5f, 0, 0}), 150);
  EXPECT_LT(Offscreen::at(img, s, {2.5f, 0, 0}), 15);
  EXPECT_GT(Offscreen::at(img, s, {2.5f, 0, 0}), 2);  // the scene's global light
}

TEST(Screenshot, SpotConeLightsInsideAndNotOutside) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  s.sprite({0, 0, 0}, {10, 8});
  // At 0 degrees the lamp points up the y axis, so the origin is 3 units straight ahead, well
  // within the radius of 6.
  s.spot({0, -3, 0}, 0, 6, 50);
  Image img = Offscreen::get().draw(s);
  keep(img, "spot");
  EXPECT_GT(Offscreen::at(img, s, {0, 0, 0}), 80);
  // This point is 2.5 across and 1.5 up from the lamp, about 59 degrees off its axis. At 2.9 units
  // it is within the radius, so only the cone can leave it dark.
  EXPECT_LT(Offscreen::at(img, s, {2.5f, -1.5f, 0}), 15);
  EXPECT_LT(Offscreen::at(img, s, {0, -3.4f, 0}), 15);  // behind the lamp
}

TEST(Screenshot, BlockerShadowsWhatIsBehindItUntilSwitchedOff) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  s.sprite({0, 0, 0}, {10, 8});
  s.light({-2, 0, 0}, 6);
  LightBlocker& door = s.blocker({0, 0, 0}, {0.3f, 3});
  Image closed = Offscreen::get().draw(s);
  keep(closed, "door_closed");
  EXPECT_GT(Offscreen::at(closed, s, {-1, 0, 0}), 100);   // in front of the door
  EXPECT_LT(Offscreen::at(closed, s, {1.5f, 0, 0}), 15);  // behind it
  // The line from the lamp to this point crosses x = 0 at y = 3 * 2 / 3.5, about 1.7, which clears
  // the door's top at 1.5.
  EXPECT_GT(Offscreen::at(closed, s, {1.5f, 3, 0}), 25);  // past its top edge

  door.setEnabled(false);
  Image open = Offscreen::get().draw(s);
  // The point is 3.5 units from a lamp of radius 6, so the door alone kept it dark.
  EXPECT_GT(Offscreen::at(open, s, {1.5f, 0, 0}), 60);
}

TEST(Screenshot, VignetteDarkensTheCornersMoreThanTheCentre) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  // Unlit and covering the view, so darker corners can only come from the vignette and not from a
  // light or the sprite's edge.
  s.sprite({0, 0, 0}, {12, 10}, {1, 1, 1, 1}, true);
  s.effects().vignette.intensity = 1;
  Image img = Offscreen::get().draw(s);
  keep(img, "vignette");
  const int centre = Offscreen::pixel(img, Offscreen::kWidth / 2, Offscreen::kHeight / 2);
  EXPECT_GT(centre, 240);
  for (auto [x, y] : {std::pair{1, 1}, {Offscreen::kWidth - 2, 1}, {1, Offscreen::kHeight - 2}})
    EXPECT_LT(Offscreen::pixel(img, x, y), centre / 4) << x << "," << y;
}

TEST(Screenshot, SaturationMinus100GivesGreyPixels) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  s.sprite({0, 0, 0}, {12, 10}, {1, 0.3f, 0.1f, 1}, true);
  s.effects().colorAdjustments.saturation = -100;
  Image img = Offscreen::get().draw(s);
  const std::uint8_t* p = img.at(Offscreen::kWidth / 2, Offscreen::kHeight / 2);
  // Black would also pass the two equality checks below, so the grey must have some brightness.
  EXPECT_GT(p[0], 40);
  EXPECT_NEAR(p[0], p[1], 2);
  EXPECT_NEAR(p[1], p[2], 2);
  // Drawing the same scene at saturation 0 shows that the setting made the grey, not the sprite's
  // colour.
  s.effects().colorAdjustments.saturation = 0;
  Image coloured = Offscreen::get().draw(s);
  const std::uint8_t* q = coloured.at(Offscreen::kWidth / 2, Offscreen::kHeight / 2);
  EXPECT_GT(q[0], q[2] + 100);
}

TEST(Screenshot, DissolveShowsAllAtItsStartValueAndNothingAtZero) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  SpriteDrawer& item = s.sprite({0, 0, 0}, {4, 4}, {1, 1, 1, 1}, true);
  item.ownMaterial() = Material::dissolve();
  // Gives the share of sample points where the sprite shows. The samples stop at 1.8 while the
  // sprite reaches 2, so its border does not affect the result. The total is counted in the inner
  // loop's step, whether or not a point shows.
  auto coverage = [&](float fade) {
    item.ownMaterial().setFloat("_Fade", fade);
    Image img = Offscreen::get().draw(s);
    int shown = 0, total = 0;
    for (float y = -1.8f; y <= 1.8f; y += 0.2f)
      for (float x = -1.8f; x <= 1.8f; x += 0.2f, ++total)
        if (Offscreen::at(img, s, {x, y, 0}) > 100) ++shown;
    return static_cast<float>(shown) / static_cast<float>(total);
  };
  // Exact comparison works here: when all points show, a number is divided by itself, and when
  // none do, the result is 0.
  EXPECT_EQ(coverage(1), 1.0f);
  const float half = coverage(0.5f);
  // The band is wide because a fade of 0.5 need not hide exactly half of the sampled points.
  EXPECT_GT(half, 0.15f);
  EXPECT_LT(half, 0.85f);
  EXPECT_EQ(coverage(0), 0.0f);
}

TEST(Screenshot, DepthOfFieldBlursAnEdgeWhenFocusIsNear) {
  REQUIRE_OFFSCREEN_GL();
  struct Case {
    float focus;
    bool blurred;
  };
  // The sprite is 8 units from the camera. Focus distances on both sides of it, 10 and 5, must
  // leave the edge sharp, and only 1.5 is near enough to blur it.
  for (Case c : {Case{10, false}, Case{5, false}, Case{1.5f, true}}) {
    test::RenderScene s;
    s.sprite({-3, 0, 0}, {6, 10}, {1, 1, 1, 1}, true);  // white left half, black right half
    // Bloom would spread the white into the black half and widen the edge that edgeWidth measures.
    s.effects().bloom.on = false;
    s.effects().depthOfField.focusDistance = c.focus;
    Image img = Offscreen::get().draw(s);
    if (c.blurred) keep(img, "depth_of_field");
    const int width = edgeWidth(img, Offscreen::kHeight / 2);
    if (c.blurred)
      EXPECT_GE(width, 6) << "focus " << c.focus;
    else
      EXPECT_LE(width, 2) << "focus " << c.focus;
  }
}

TEST(Screenshot, SavesTheFrameAsPng) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  s.sprite({0, 0, 0}, {12, 10}, {0, 1, 0, 1}, true);
  // The returned image is not needed, since saveScreenshot works on the frame the shared renderer
  // drew last.
  Offscreen::get().draw(s);
  const auto path = std::filesystem::temp_directory_path() / "dimlight_screenshot_test.png";
  std::string error;
  ASSERT_TRUE(Offscreen::get().renderer().saveScreenshot(path.string(), error)) << error;
  Image back;
  ASSERT_TRUE(loadImageFile(path.string(), back, error)) << error;
  EXPECT_EQ(back.width, Offscreen::kWidth);
  EXPECT_GT(back.at(10, 10)[1], 240);
  EXPECT_LT(back.at(10, 10)[0], 10);
  std::filesystem::remove(path);
  EXPECT_FALSE(Offscreen::get().renderer().saveScreenshot("/no/such/folder/x.png", error));
  EXPECT_NE(error.find("/no/such/folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace dl
