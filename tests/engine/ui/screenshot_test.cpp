// What the player sees of a text element, a slider and a drop-down, drawn on the software rasteriser
// over the world pass. DIMLIGHT_SCREENSHOT_DIR keeps the frame for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/window.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;  // a third of the reference in each direction

struct Offscreen {
  std::unique_ptr<dl::Window> window;
  std::unique_ptr<dl::UiRenderer> renderer;
  std::string error;
  Offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    dl::WindowSettings s;
    s.width = kWidth;
    s.height = kHeight;
    s.vsync = false;
    window = dl::Window::open(s, error);
    if (window) renderer = dl::UiRenderer::create(kWidth, kHeight, error);
  }
};

// Pixel at reference coordinates (bottom-left origin, 1920x1080).
const std::uint8_t* at(const dl::Image& img, float refX, float refY) {
  const int x = static_cast<int>(refX / 3), y = static_cast<int>(refY / 3);
  return img.at(x, img.height - 1 - y);
}

TEST(UiScreenshot, TextAndSliderDrawOverTheWorld) {
  Offscreen gl;
  ASSERT_TRUE(gl.renderer) << gl.error;
  dltest::UiRig rig;
  rig.devices.setWindowSize(kWidth, kHeight);
  dl::SceneObject& panel = rig.place("Panel", {960, 540}, {1500, 800});
  panel.add<dl::UiImage>().color = {0.1f, 0.1f, 0.12f, 1};

  dl::SceneObject& title = rig.place("Title", {960, 780}, {1300, 200}, &panel);
  title.find<dl::UiRect>()->anchorMin = title.find<dl::UiRect>()->anchorMax = {0, 0};
  title.find<dl::UiRect>()->anchoredPosition = {750, 680};  // inside the panel's frame
  auto& text = title.add<dl::UiText>();
  text.text = "Music volume %cL\nline two $ok";
  text.fontSize = 72;
  text.align = dl::TextAlign::TopLeft;
  text.color = {1, 0.9f, 0.6f, 1};

  dl::SceneObject& sliderObject = rig.place("Slider", {960, 400}, {1200, 60});
  auto& slider = sliderObject.add<dl::UiSlider>();
  slider.value = 0.25f;
  slider.trackColor = {0.2f, 0.2f, 0.9f, 1};
  slider.fillColor = {0.9f, 0.2f, 0.2f, 1};
  rig.frame();
  gl.renderer->render(rig.scene);
  const dl::Image img = gl.renderer->capture();
  if (const char* dir = std::getenv("DIMLIGHT_SCREENSHOT_DIR")) {
    std::string error;
    dl::savePng(std::string(dir) + "/ui_text_slider.png", img, error);
  }

  // The slider (x 360..1560): red fill up to a quarter, blue track after the handle.
  const std::uint8_t* fill = at(img, 420, 400);
  EXPECT_GT(fill[0], 180);
  EXPECT_LT(fill[2], 90);
  const std::uint8_t* track = at(img, 1200, 400);
  EXPECT_GT(track[2], 180);
  EXPECT_LT(track[0], 90);
  // Outside the panel the world's black shows.
  EXPECT_LT(at(img, 50, 50)[0], 10);

  // Text: warm bright pixels in the title's first line, none in the panel below it.
  int lit = 0;
  for (float x = 260; x < 1200; x += 3)
    for (float y = 820; y < 880; y += 3)
      if (at(img, x, y)[0] > 200 && at(img, x, y)[2] < 170) ++lit;
  EXPECT_GT(lit, 150);
  int stray = 0;
  for (float x = 260; x < 1200; x += 3)
    if (at(img, x, 600)[0] > 100) ++stray;
  EXPECT_EQ(stray, 0);
}

// The brightness setting goes over the whole picture, the UI included: that is what lets
// the settings panel's calibration image show the change.
TEST(UiScreenshot, DisplayGammaLiftsADarkGreyAtTwoAndLeavesItAsDrawnAtOne) {
  Offscreen gl;
  ASSERT_TRUE(gl.renderer) << gl.error;
  dltest::UiRig rig;
  rig.devices.setWindowSize(kWidth, kHeight);
  rig.place("Grey", {960, 540}, {600, 300}).add<dl::UiImage>().color = {0.2f, 0.2f, 0.2f, 1};
  rig.frame();

  struct Case {
    float gamma;
    int grey;  // 255 * 0.2^(1 / gamma)
  };
  for (const Case c : {Case{1, 51}, Case{2, 114}, Case{0.5f, 10}, Case{1, 51}}) {
    gl.renderer->setGamma(c.gamma);
    gl.renderer->render(rig.scene);
    const dl::Image img = gl.renderer->capture();
    EXPECT_NEAR(at(img, 960, 540)[0], c.grey, 2) << "gamma " << c.gamma;
    EXPECT_NEAR(at(img, 960, 540)[2], c.grey, 2) << "gamma " << c.gamma;
    EXPECT_LT(at(img, 50, 50)[0], 3) << "black stays black at gamma " << c.gamma;
  }
}

// Where keyboard and gamepad players are must show at a glance: a selected slider or
// drop-down wears a warm ring; and the drop-down's marker is an arrow, wide at the top and
// pointed at the bottom (a font without the glyph would draw a box).
TEST(UiScreenshot, SelectedControlsWearARingAndTheDropDownHasAnArrow) {
  Offscreen gl;
  ASSERT_TRUE(gl.renderer) << gl.error;
  dltest::UiRig rig;
  rig.devices.setWindowSize(kWidth, kHeight);
  auto& slider = rig.place("Slider", {600, 540}, {600, 60}).add<dl::UiSlider>();
  slider.trackColor = slider.fillColor = slider.handleColor = {0.2f, 0.2f, 0.6f, 1};
  auto& dropdown = rig.place("Dropdown", {1400, 540}, {420, 96}).add<dl::UiDropdown>();
  dropdown.options = {"On", "Off"};
  dropdown.boxColor = dropdown.highlightColor = {0.1f, 0.1f, 0.1f, 1};
  dropdown.textColor = {1, 1, 1, 1};
  rig.frame();

  auto ringPixels = [&](float fromX, float toX) {
    gl.renderer->render(rig.scene);
    const dl::Image img = gl.renderer->capture();
    int warm = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = static_cast<int>(fromX / 3); x < static_cast<int>(toX / 3); ++x) {
        const std::uint8_t* p = img.at(x, y);
        if (p[0] > 200 && p[1] > 150 && p[2] > 90 && p[2] < 190) ++warm;
      }
    return warm;
  };
  EXPECT_EQ(ringPixels(0, 960), 0) << "nothing selected, no ring";
  EXPECT_EQ(ringPixels(960, 1920), 0);
  rig.tap("<Keyboard>/downArrow");  // selects the first control
  ASSERT_EQ(rig.ui().selected(), &slider);
  EXPECT_GT(ringPixels(0, 960), 2 * 200) << "a ring round the slider (about 220 by 20 pixels)";
  rig.ui().select(&dropdown);
  EXPECT_EQ(ringPixels(0, 960), 0) << "the ring leaves with the selection";
  EXPECT_GT(ringPixels(960, 1920), 2 * 150);

  // The arrow sits in the box's last square: its lit rows narrow from top to bottom.
  gl.renderer->render(rig.scene);
  const dl::Image img = gl.renderer->capture();
  std::vector<int> widths;
  for (float y = 565; y > 515; y -= 3) {
    int lit = 0;
    for (float x = 1537; x < 1590; x += 3)
      if (at(img, x, y)[0] > 150) ++lit;
    if (lit > 0) widths.push_back(lit);
  }
  ASSERT_GE(widths.size(), 3u) << "an arrow several rows tall";
  EXPECT_GT(widths.front(), widths.back() + 2) << "wide at the top, pointed at the bottom";
}

}  // namespace
