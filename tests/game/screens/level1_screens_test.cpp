// What the player sees in Level_1, rendered offscreen: at full sanity under the entrance
// lamp, and at low sanity held under it: the grain makes neighbouring pixels differ more,
// the lamp's cone stays readable in both and so does the player's silhouette; then the
// death: the fall in view, then black cover and the text.
// DIMLIGHT_SCREENSHOT_DIR=/some/dir keeps the frames as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/effects_volume.h"
#include "engine/render/image.h"
#include "engine/render/readability.h"
#include "engine/render/window.h"
#include "engine/ui/ui_renderer.h"
#include "game/Scripts/Player/Sanity.h"
#include "support/game_world.h"

namespace dltest {
namespace {

constexpr int kWidth = 480, kHeight = 270;

// Mean brightness of a square of the frame (x, y from the top-left).
double mean(const dl::Image& img, int x0, int y0, int size) {
  double sum = 0;
  for (int y = y0; y < y0 + size; ++y)
    for (int x = x0; x < x0 + size; ++x) sum += img.at(x, y)[0] + img.at(x, y)[1] + img.at(x, y)[2];
  return sum / (3.0 * size * size);
}
// Mean difference between horizontal neighbours: grain raises it.
double roughness(const dl::Image& img, int x0, int y0, int size) {
  double sum = 0;
  for (int y = y0; y < y0 + size; ++y)
    for (int x = x0; x < x0 + size - 1; ++x) sum += std::abs(img.at(x, y)[1] - img.at(x + 1, y)[1]);
  return sum / (size * (size - 1));
}

class Level1Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    dl::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    window = dl::Window::open(settings, error);
    if (window) renderer = dl::UiRenderer::create(kWidth, kHeight, error);
    ASSERT_TRUE(renderer) << error;
  }
  dl::Image shot(const std::string& name) {
    renderer->render(world.scene());
    dl::Image img = renderer->capture();
    if (const char* dir = std::getenv("DIMLIGHT_SCREENSHOT_DIR")) {
      std::string e;
      dl::savePng(std::string(dir) + "/" + name + ".png", img, e);
    }
    return img;
  }
  // How the player stands out from what is around them in the frame just drawn.
  float playerContrast(const dl::Image& frame) {
    const dl::Image mask = renderer->world().drawMask(world.scene(), *world.scene().find("Player"));
    return dl::measureReadability(frame, mask, kHeight / 20).contrast();
  }
  GameWorld world;
  std::string error;
  std::unique_ptr<dl::Window> window;
  std::unique_ptr<dl::UiRenderer> renderer;
};

TEST_F(Level1Screens, LowSanityClosesInOnTheView) {
  world.load("Level_1");
  world.seconds(2);
  const dl::Image full = shot("level1_full_sanity");

  auto& sanity = *world.scene().find("Player")->find<game::Sanity>();
  sanity.sanity = 12;
  sanity.sanityGainSpeedMp = 0;  // hold it there under the lamp
  world.seconds(2);
  const dl::Image low = shot("level1_low_sanity");

  // The lamp's cone on the wall above the player stays clearly lit in both.
  for (const dl::Image* img : {&full, &low}) EXPECT_GT(mean(*img, 228, 90, 24), mean(*img, 130, 90, 24) + 20);
  // Grain: neighbouring pixels of a dark patch differ more.
  EXPECT_GT(roughness(low, 20, 120, 40), roughness(full, 20, 120, 40) + 1);
  // Outside the cone the frame is near black at full sanity already, so the vignette
  // shows in the profile rather than in the corners' pixels.
  const auto& profile = world.scene().find("PostProcess")->find<dl::EffectsVolume>()->profile;
  EXPECT_GT(profile.vignette.intensity, 0.5f);
  // The view closes in, but the player never melts into it (the readability threshold).
  EXPECT_GE(playerContrast(low), 8);

  // Dying: the fall on the knees stays in view until the cover comes down...
  sanity.sanity = 0;
  world.seconds(2.5f);
  EXPECT_GE(playerContrast(shot("level1_falling")), 8);
  // ...and at 9 s the cover is black and the death text is in, light on dark.
  world.seconds(6.5f);
  const dl::Image dying = shot("level1_death_text");
  EXPECT_LT(mean(dying, 0, 0, 40), 1);
  double brightest = 0;
  for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; y += 4)
    for (int x = 40; x < kWidth - 40; x += 4) brightest = std::max(brightest, mean(dying, x, y, 4));
  EXPECT_GT(brightest, 60);
}

}  // namespace
}  // namespace dltest
