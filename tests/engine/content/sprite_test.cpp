// Every sprite the level data names: it decodes as RGBA, shows something, the frames of one
// animation share a size (so the pivot does not jump), and the repeating tiles meet cleanly.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The name is a path below the sprites folder, without frame number or extension.
struct Animation {
  const char* name;  // frames are <name>_0.png ... <name>_<frames-1>.png
  int frames;
};

// The counts must match the files exactly: a missing frame fails to load, and a surplus one is
// caught by probing the number after the last. Adding or removing a frame on disk therefore means
// changing its count here.
const Animation kAnimations[] = {
    {"player/idle", 4},         {"player/walk", 8},   {"player/fall_on_knees", 5}, {"player/ledge_climb", 6},
    {"player/ladder_climb", 4}, {"player/caught", 5}, {"creature/move", 6},        {"creature/growl", 4},
    {"creature/roar", 4},       {"shadow/figure", 4}, {"shadow/scare", 3},         {"ui/loading", 8},
};

// Single pictures, loaded by exactly these names. They are checked for decoding, an alpha channel
// and visible pixels, but not for size.
const char* const kSprites[] = {
    "eyes/eyes",
    "eyes/pupil",
    "items/battery",
    "items/wires",
    "items/crowbar",
    "items/marlows_hand",
    "items/key_brass",
    "items/key_iron",
    "items/flashlight",
    "props/door_frame",
    "props/door_closed",
    "props/door_open",
    "props/locker_body",
    "props/locker_door",
    "props/locker_inside",
    "props/light_switch_off",
    "props/light_switch_on",
    "props/lamp_ceiling_off",
    "props/lamp_ceiling_on",
    "props/lamp_wall_off",
    "props/lamp_wall_on",
    "props/lamp_hanging_off",
    "props/lamp_hanging_on",
    "props/lamp_emergency_off",
    "props/lamp_emergency_on",
    "props/telephone_base",
    "props/telephone_receiver",
    "props/crate",
    "props/ladder",
    "props/plank_0",
    "props/plank_1",
    "props/plank_2",
    "props/elevator_frame",
    "props/elevator_door_left",
    "props/elevator_door_right",
    "props/elevator_car",
    "props/desk",
    "props/chair",
    "props/filing_cabinet",
    "props/water_drop",
    "props/glowing_spot",
    "fusebox/fusebox",
    "fusebox/code_panel",
    "fusebox/digit_display",
    "fusebox/digit_0",
    "fusebox/digit_1",
    "fusebox/digit_2",
    "fusebox/digit_3",
    "fusebox/digit_4",
    "fusebox/digit_5",
    "fusebox/digit_6",
    "fusebox/digit_7",
    "fusebox/digit_8",
    "fusebox/digit_9",
    "fusebox/arrow_up",
    "fusebox/arrow_down",
    "fusebox/fuse_panel",
    "fusebox/fuse_switch_on",
    "fusebox/fuse_switch_off",
    "fusebox/fuse_lamp",
    "electricbox/electricbox",
    "electricbox/panel",
    "electricbox/plug_red",
    "electricbox/plug_blue",
    "electricbox/plug_green",
    "electricbox/plug_yellow",
    "electricbox/socket_red",
    "electricbox/socket_blue",
    "electricbox/socket_green",
    "electricbox/socket_yellow",
    "electricbox/wire_red",
    "electricbox/wire_blue",
    "electricbox/wire_green",
    "electricbox/wire_yellow",
    "electricbox/breaker_base",
    "electricbox/breaker_lever",
    "electricbox/lamp_red_off",
    "electricbox/lamp_red_on",
    "electricbox/lamp_green_off",
    "electricbox/lamp_green_on",
    "console/console",
    "console/screen",
    "console/scanner",
    "console/scanner_hand",
    "inspect/note_paper",
    "inspect/note_torn",
    "inspect/sticky_note",
    "inspect/painting",
    "inspect/wall_recess",
    "inspect/photo_wife",
    "inspect/photo_building",
    "environment/wall_office",
    "environment/wall_basement",
    "environment/floor_office",
    "environment/floor_basement",
    "environment/ceiling",
    "environment/stairs",
    "environment/bg_office_far",
    "environment/bg_office_mid",
    "environment/bg_basement",
    "ui/prompt_key_e",
    "ui/prompt_pad_west",
    "ui/inventory_slot",
    "ui/inventory_slot_selected",
    "ui/slider_track",
    "ui/slider_fill",
    "ui/slider_handle",
    "ui/dropdown",
    "ui/dropdown_item",
    "ui/dropdown_item_hover",
    "ui/button",
    "ui/button_hover",
    "ui/title_logo",
};

// Surfaces repeated left to right along the rooms.
const char* const kHorizontalTiles[] = {
    "environment/wall_office", "environment/wall_basement", "environment/floor_office", "environment/floor_basement",
    "environment/ceiling",     "environment/bg_office_far", "environment/bg_basement",
};

// Owns the decoded pixels. The unique_ptr makes it movable but not copyable, so there is one owner
// to free the buffer.
struct Image {
  int w = 0, h = 0, channels = 0;
  // The buffer comes from stb_image and must go back through its own free function, not delete. A
  // null pointer means that loading failed.
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  // Four bytes per pixel, whatever the file holds, because load asks for four. In an image 10
  // wide, at(3, 2) starts at byte (2 * 10 + 3) * 4 = 92. There is no bounds check, so x and y must
  // lie inside the image.
  const unsigned char* at(int x, int y) const { return px.get() + (y * w + x) * 4; }
};

std::string pathOf(const std::string& name) { return std::string(DIMLIGHT_CONTENT_DIR) + "/sprites/" + name + ".png"; }

Image load(const std::string& name) {
  Image img;
  // The last argument forces RGBA output, while channels still receives the count stored in the
  // file. That is what lets a picture without alpha be noticed later, although its pixels arrive
  // with an alpha byte added.
  img.px.reset(stbi_load(pathOf(name).c_str(), &img.w, &img.h, &img.channels, 4));
  return img;
}

// The ASSERT leaves only this helper, not the test that called it. A caller that goes on to use
// the image must check px for itself.
void expectUsableSprite(const std::string& name, const Image& img) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(img.px) << pathOf(name) << ": " << stbi_failure_reason();
  EXPECT_EQ(img.channels, 4) << "sprites carry their own transparency";
  // Counts pixels with alpha above 128, so a picture made only of faint pixels fails like an empty
  // one.
  int opaque = 0;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) opaque += img.at(x, y)[3] > 128;
  EXPECT_GT(opaque, 0) << "nothing visible";
}

TEST(ContentSprites, EverySpriteDecodesAndShowsSomething) {
  for (const char* name : kSprites) expectUsableSprite(name, load(name));
}

TEST(ContentSprites, TheFramesOfAnAnimationShareOneSize) {
  for (const Animation& a : kAnimations) {
    // Frame 0 sets the size for the rest. It is loaded again in the loop, where a failure to
    // decode it is reported.
    Image first = load(std::string(a.name) + "_0");
    for (int i = 0; i < a.frames; ++i) {
      std::string frame = std::string(a.name) + "_" + std::to_string(i);
      Image img = load(frame);
      expectUsableSprite(frame, img);
      // Sizes are compared only when both pictures loaded; otherwise one missing file would add
      // misleading size errors to the load error.
      if (!img.px || !first.px) continue;
      EXPECT_EQ(img.w, first.w) << frame;
      EXPECT_EQ(img.h, first.h) << frame;
    }
    // Probes one number past the end: player/idle has 4 frames, 0 to 3, so player/idle_4 must not
    // load.
    EXPECT_FALSE(load(std::string(a.name) + "_" + std::to_string(a.frames)).px)
        << a.name << " has more frames than the animation uses";
  }
}

// Gives the mean difference per colour channel between two columns, from 0 for equal to 255. Alpha
// is left out. If two columns differ by 6 in red alone on every row, the result is 6 / 3 = 2.
double columnDifference(const Image& img, int a, int b) {
  double sum = 0.0;
  for (int y = 0; y < img.h; ++y)
    for (int c = 0; c < 3; ++c) sum += std::abs(int(img.at(a, y)[c]) - int(img.at(b, y)[c]));
  return sum / (img.h * 3.0);
}

TEST(ContentSprites, RepeatingTilesMeetWithoutAVisibleSeam) {
  for (const char* name : kHorizontalTiles) {
    SCOPED_TRACE(name);
    Image img = load(name);
    // This ASSERT stands in the test body itself, so the first tile that fails to load ends the
    // test and the later ones are not looked at.
    ASSERT_TRUE(img.px);
    double inside = 0.0;
    for (int x = 1; x < img.w; ++x) inside += columnDifference(img, x - 1, x);
    // A tile w columns wide has w - 1 neighbouring pairs, so this turns the sum into the average
    // step between columns.
    inside /= img.w - 1;
    // The wrap from the last column to the first must look like any step inside the tile.
    EXPECT_LE(columnDifference(img, img.w - 1, 0), 3.0 * inside + 4.0);
  }
}

}  // namespace
