// Rect layout: anchors, pivot, size, nesting, rotation and scale, and how a screen canvas
// maps the 1920x1080 reference onto windows of other sizes.
#include <gtest/gtest.h>

#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"

namespace {

using dl::Vec2;

void expectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

struct Case {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, size;
  Vec2 wantMin, wantMax;  // corners in the parent (1000 x 500)
};

TEST(RectLayout, AnchorsPivotAndSizePlaceTheRectInItsParent) {
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225}, {550, 275}},
      // A prompt at (180, -100) from the top-left corner, pivot at its own top-left.
      {"top-left", {0, 1}, {0, 1}, {0, 1}, {180, -100}, {200, 40}, {180, 360}, {380, 400}},
      {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 20}, {890, 10}, {990, 30}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {990, 490}},
      {"stretched across, fixed height", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 5}, {1000, 35}},
  };
  dl::UiLayout parent;
  parent.size = {1000, 500};
  for (const Case& c : cases) {
    dl::UiRect r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.anchoredPosition;
    r.size = c.size;
    const dl::UiLayout l = r.layoutIn(parent);
    expectNear(l.toCanvas.apply({0, 0}), c.wantMin, c.name);
    expectNear(l.toCanvas.apply(l.size), c.wantMax, c.name);
  }
}

TEST(RectLayout, NestedRotatedAndScaledRectsTurnAboutTheirPivot) {
  dl::UiLayout canvas;
  canvas.size = {1920, 1080};
  dl::UiRect panel;  // 400 x 200 centred, turned 90 degrees, doubled
  panel.size = {400, 200};
  panel.rotation = 90;
  panel.scale = {2, 2};
  const dl::UiLayout p = panel.layoutIn(canvas);
  // The panel's right-middle point swings up above the centre, twice as far.
  expectNear(p.toCanvas.apply({400, 100}), {960, 540 + 400}, "turned panel");

  dl::UiRect child;  // 20 x 20 at the panel's top-right corner
  child.anchorMin = child.anchorMax = {1, 1};
  child.size = {20, 20};
  const dl::UiLayout c = child.layoutIn(p);
  // The panel's top-right corner (200, 100 from its centre) ends at (-200, 400) after
  // the turn and doubling.
  expectNear(c.toCanvas.apply(c.size * 0.5f), {960 - 200, 540 + 400}, "child centre");
  EXPECT_TRUE(c.contains({960 - 200 + 15, 540 + 400}));  // 20 units grew to 40
  EXPECT_FALSE(c.contains({960 - 200 + 25, 540 + 400}));

  dl::UiRect flat;
  flat.scale = {0, 1};
  EXPECT_FALSE(flat.layoutIn(canvas).contains({960, 540}));  // degenerate: never hit
}

TEST(ScreenCanvas, ReferenceUnitsMeanTheSameOnEveryWindowOfThatShape) {
  dl::UiCanvas canvas;
  EXPECT_FLOAT_EQ(canvas.pixelsPerUnit({1280, 720}), 1280.0f / 1920.0f);
  expectNear(canvas.rootLayout({1280, 720}).size, {1920, 1080}, "16:9");
  expectNear(canvas.rootLayout({3840, 2160}).size, {1920, 1080}, "4k");
  // 4:3 half-way between matching width and height: wider than 1440 and taller than
  // 1080 reference units, with text keeping its shape (one factor for both axes).
  const Vec2 four3 = canvas.rootLayout({1024, 768}).size;
  EXPECT_GT(four3.y, 1080);
  EXPECT_LT(four3.x, 1920);
  EXPECT_NEAR(four3.x / four3.y, 1024.0f / 768.0f, 1e-4f);
  canvas.matchHeight = 1;
  EXPECT_NEAR(canvas.rootLayout({1024, 768}).size.y, 1080, 1e-3f);
}

}  // namespace
