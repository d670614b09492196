// A window dragged to nothing and back, a thousand times: the renderer follows each size
// without a GL error or a crash, and the last frame is drawn whole at the size it ends at.
#include <gtest/gtest.h>

#include "render_scene.h"

namespace dl::test {
namespace {

TEST(ResizeScreenshot, AThousandResizesToOnePixelAndBackLeaveTheFrameWhole) {
  REQUIRE_OFFSCREEN_GL();
  RenderScene s;
  s.lighting.globalLevel = 1;
  s.sprite({0, 0, 0}, {20, 20});  // white over the whole view
  GlRenderer& renderer = Offscreen::get().renderer();
  for (int i = 0; i < 1000; ++i) {
    renderer.resize(1, 1);
    Offscreen::get().draw(s);
    renderer.resize(Offscreen::kWidth, Offscreen::kHeight);
    Offscreen::get().draw(s);
  }
  renderer.resize(1, 1);
  const Image tiny = Offscreen::get().draw(s);
  EXPECT_EQ(tiny.width, 1);
  EXPECT_EQ(tiny.height, 1);
  renderer.resize(Offscreen::kWidth, Offscreen::kHeight);
  const Image frame = Offscreen::get().draw(s);
  ASSERT_EQ(frame.width, Offscreen::kWidth);
  ASSERT_EQ(frame.height, Offscreen::kHeight);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{Offscreen::kWidth - 1, Offscreen::kHeight - 1},
                      std::pair{Offscreen::kWidth / 2, Offscreen::kHeight / 2}})
    EXPECT_GT(Offscreen::pixel(frame, x, y), 200) << x << "," << y;
}

}  // namespace
}  // namespace dl::test
