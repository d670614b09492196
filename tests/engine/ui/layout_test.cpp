// Rect layout: anchors, pivot, size, nesting, rotation and scale, and how a screen canvas
// maps the 1920x1080 reference onto windows of other sizes.
#include <gtest/gtest.h>

#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"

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
  // Blended half-way between matching width and height, 4:3 is wider than 1440 and taller
  // than 1080 reference units, with text keeping its shape (one factor for both axes).
  canvas.scale = dl::UiCanvasScale::Blend;
  const Vec2 four3 = canvas.rootLayout({1024, 768}).size;
  EXPECT_GT(four3.y, 1080);
  EXPECT_LT(four3.x, 1920);
  EXPECT_NEAR(four3.x / four3.y, 1024.0f / 768.0f, 1e-4f);
  canvas.matchHeight = 1;
  EXPECT_NEAR(canvas.rootLayout({1024, 768}).size.y, 1080, 1e-3f);
}

// Scaled by the tighter axis, the whole 1920x1080 reference screen fits on every shape:
// one side is exactly the reference's, the other as long or longer, in the window's shape.
TEST(ScreenCanvas, FittingByTheTighterAxisKeepsTheWholeReferenceScreenInView) {
  dl::UiCanvas canvas;
  struct Case {
    Vec2 window, size;
  };
  for (const Case& c : {Case{{1024, 768}, {1920, 1440}}, Case{{1280, 1024}, {1920, 1536}},
                        Case{{1280, 720}, {1920, 1080}}, Case{{2560, 1080}, {2560, 1080}},
                        Case{{3840, 1080}, {3840, 1080}}, Case{{1366, 768}, {1366 * 1080.0f / 768, 1080}}}) {
    SCOPED_TRACE(c.window.x);
    expectNear(canvas.rootLayout(c.window).size, c.size, "fit");
  }
}

// A safe area narrows the rect elements lay out in to a centred one of that shape, on
// screens wider than it only.
TEST(ScreenCanvas, ASafeAspectCentresTheLayoutOnWideScreens) {
  dl::UiCanvas canvas;
  canvas.safeAspect = 21.0f / 9.0f;
  expectNear(canvas.rootLayout({3840, 1080}).size, {3840, 1080}, "the canvas itself");
  const dl::UiLayout wide = canvas.safeLayout({3840, 1080});
  expectNear(wide.size, {1080 * 21.0f / 9.0f, 1080}, "32:9 safe area");
  expectNear(wide.toCanvas.apply({0, 0}), {(3840 - 1080 * 21.0f / 9.0f) / 2, 0}, "centred");
  dl::UiRect corner;  // a HUD element at the bottom-left corner
  corner.anchorMin = corner.anchorMax = corner.pivot = {0, 0};
  corner.anchoredPosition = {40, 40};
  corner.size = {100, 100};
  EXPECT_NEAR(corner.layoutIn(wide).toCanvas.apply({0, 0}).x, (3840 - 1080 * 21.0f / 9.0f) / 2 + 40, 1e-2f);
  const dl::UiLayout reference = canvas.safeLayout({1920, 1080});
  expectNear(reference.size, {1920, 1080}, "16:9 untouched");
  expectNear(reference.toCanvas.apply({0, 0}), {0, 0}, "16:9 at the origin");
}

// In a laid-out canvas the safe area holds the anchored elements, while a cover stretched
// across the canvas still covers the whole screen.
TEST(ScreenCanvas, CoversSpanTheScreenWhileCornerElementsKeepToTheSafeArea) {
  dltest::UiRig rig;
  rig.canvas->safeAspect = 16.0f / 9.0f;
  dl::SceneObject& corner = rig.place("Corner", {50, 50}, {100, 100});
  const auto& cornerImage = corner.add<dl::UiImage>();
  dl::SceneObject& cover = rig.scene.create("Cover", rig.canvasObject);
  auto& coverRect = cover.add<dl::UiRect>();
  coverRect.anchorMin = {0, 0};
  coverRect.anchorMax = {1, 1};
  coverRect.size = {0, 0};
  const auto& coverImage = cover.add<dl::UiImage>();
  rig.frame();
  auto layoutOf = [&](const dl::UiElement& e) {
    for (const dl::UiNode& n : rig.ui().layOut({3840, 1080}))
      if (n.element == &e) return n.layout;
    ADD_FAILURE() << "not laid out";
    return dl::UiLayout{};
  };
  const dl::UiLayout c = layoutOf(cornerImage), full = layoutOf(coverImage);
  expectNear(c.toCanvas.apply({0, 0}), {960, 0}, "the corner element, a quarter in");
  expectNear(full.toCanvas.apply({0, 0}), {0, 0}, "the cover's corner");
  expectNear(full.size, {3840, 1080}, "the cover's size");
}

}  // namespace
