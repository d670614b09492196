// The silhouette measure on hand-made frames, and the mask render that feeds it.
#include "engine/render/readability.h"

#include <gtest/gtest.h>

#include "render_scene.h"

namespace dl {
namespace {

using test::Offscreen;

// A grey frame with a block of another grey, and the block's mask.
struct Fixture {
  Image frame = Image::filled(40, 30, 20, 20, 20);
  Image mask = Image::filled(40, 30, 0, 0, 0);
  void block(int x0, int y0, int x1, int y1, std::uint8_t grey) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        std::uint8_t* p = frame.at(x, y);
        p[0] = p[1] = p[2] = grey;
        mask.at(x, y)[0] = 255;
      }
  }
};

TEST(Readability, ObjectAgainstItsRingAndTheWholeFrame) {
  Fixture f;
  f.block(10, 10, 20, 20, 120);  // 100 pixels
  // A bright spot far from the object changes the frame's mean but not the ring.
  f.frame.at(39, 29)[0] = f.frame.at(39, 29)[1] = f.frame.at(39, 29)[2] = 255;
  const Readability r = measureReadability(f.frame, f.mask, 2);
  EXPECT_EQ(r.objectPixels, 100);
  EXPECT_EQ(r.ringPixels, 14 * 14 - 100);
  EXPECT_FLOAT_EQ(r.objectLuma, 120);
  EXPECT_FLOAT_EQ(r.ringLuma, 20);
  EXPECT_FLOAT_EQ(r.contrast(), 100);
  EXPECT_NEAR(r.frameLuma, (100 * 120 + 255 + 1099 * 20) / 1200.0, 1e-3);
}

TEST(Readability, DarkObjectOnALitWallCountsAsMuchAsALitOneOnTheDark) {
  Fixture dark, lit;
  dark.frame = Image::filled(40, 30, 150, 150, 150);
  dark.block(10, 10, 20, 20, 30);
  lit.block(10, 10, 20, 20, 140);
  EXPECT_FLOAT_EQ(measureReadability(dark.frame, dark.mask, 3).contrast(), 120);
  EXPECT_FLOAT_EQ(measureReadability(lit.frame, lit.mask, 3).contrast(), 120);
}

TEST(Readability, RingStopsAtTheFrameEdgeAndColourWeighsAsTheEyeDoes) {
  Fixture f;
  f.block(0, 0, 5, 5, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) f.frame.at(x, y)[1] = 255;  // pure green
  const Readability r = measureReadability(f.frame, f.mask, 3);
  EXPECT_EQ(r.ringPixels, 8 * 8 - 25);
  EXPECT_NEAR(r.objectLuma, 0.7152f * 255, 1e-3);
}

TEST(Readability, MismatchedSizesOrAnEmptyMaskGiveNoFigures) {
  Fixture f;
  EXPECT_EQ(measureReadability(f.frame, Image::filled(10, 10, 255, 255, 255), 2).objectPixels, 0);
  const Readability r = measureReadability(f.frame, f.mask, 2);
  EXPECT_EQ(r.objectPixels, 0);
  EXPECT_EQ(r.ringPixels, 0);
}

TEST(ReadabilityMask, ShowsTheObjectAndItsChildrenWhereNothingNearerCoversThem) {
  REQUIRE_OFFSCREEN_GL();
  test::RenderScene s;
  s.sprite({0, 0, 1}, {10, 8});  // a wall behind
  SpriteDrawer& body = s.sprite({-1, 0, 0}, {1, 2});
  SpriteDrawer& arm = s.sprite({1, 0, 0}, {1, 1});
  arm.object().setParent(&body.object());
  arm.object().setPosition({1, 0, 0});
  s.sprite({-1, -0.5f, -1}, {2, 1});  // a crate in front of the body's lower half
  Offscreen::get().draw(s);
  const Image mask = Offscreen::get().renderer().drawMask(s.scene, body.object());
  EXPECT_EQ(Offscreen::at(mask, s, {-1, 0.6f, 0}), 255);  // the body above the crate
  EXPECT_EQ(Offscreen::at(mask, s, {1, 0, 0}), 255);      // the child
  EXPECT_EQ(Offscreen::at(mask, s, {-1, -0.6f, 0}), 0);   // covered by the crate
  EXPECT_EQ(Offscreen::at(mask, s, {3, 2, 0}), 0);        // the wall
  // The frame drawn before is still the one captured.
  EXPECT_LT(Offscreen::at(Offscreen::get().renderer().capture(), s, {3, 2, 0}), 60);
}

}  // namespace
}  // namespace dl
