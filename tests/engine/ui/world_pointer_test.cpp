// The pointer on objects with colliders, seen through a perspective camera at z = -8.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera_projection.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

namespace {

using dl::Vec2;
using dl::Vec3;

class Watch : public dl::Behaviour {
 public:
  std::vector<std::string> heard;
  void onPointerEnter() override { heard.push_back("enter"); }
  void onPointerOver() override { heard.push_back("over"); }
  void onPointerExit() override { heard.push_back("exit"); }
  void onPointerDown() override { heard.push_back("down"); }
  void onPointerDrag() override { heard.push_back("drag"); }
  void onPointerUp() override { heard.push_back("up"); }
  void onPointerClick() override { heard.push_back("click"); }
};

struct World : dltest::UiRig {
  dl::SceneObject& cameraObject = scene.create("Camera");
  dl::ViewCamera& camera = cameraObject.add<dl::ViewCamera>();
  World() {
    cameraObject.setPosition({0, 0, -8});
    scene.addSystem<dl::PhysicsWorld>(scene);
  }
  Watch& target(const char* name, Vec3 at, Vec2 size) {
    dl::SceneObject& o = scene.create(name);
    o.setPosition(at);
    o.add<dl::CollisionBox>().size = size;
    return o.add<Watch>();
  }
  // The window point (top-left origin) over a world point.
  Vec2 windowOf(Vec3 world) {
    const Vec3 s = dl::CameraProjection::of(camera, {1920, 1080}).worldToScreen(world);
    return {s.x, 1080 - s.y};
  }
  void pointAtWorld(Vec3 world) {
    const Vec2 w = windowOf(world);
    devices.setPointer(w.x, w.y);
  }
};

TEST(WorldPointer, AClickInTheWindowHitsTheColliderUnderItThroughThePerspective) {
  World w;
  Watch& lever = w.target("Lever", {2, 1, 0}, {1, 1});
  Watch& wall = w.target("Wall", {-2, 1, 0}, {1, 1});
  w.frame();
  w.pointAtWorld({2.3f, 1.4f, 0});
  w.devices.pointerDown();
  w.frame();
  w.devices.pointerUp();
  w.frame();
  EXPECT_EQ(lever.heard, (std::vector<std::string>{"enter", "over", "down", "over", "up", "click"}));
  EXPECT_TRUE(wall.heard.empty());

  // Just outside the box (the perspective would put a flat, unprojected guess inside).
  lever.heard.clear();
  w.pointAtWorld({2.55f, 1, 0});
  w.frame();
  EXPECT_EQ(lever.heard, (std::vector<std::string>{"exit"}));
}

TEST(WorldPointer, HoverComesEveryFrameAndDragOnlyWhileHeldAndMoved) {
  World w;
  Watch& plug = w.target("Plug", {0, 0, 0}, {1, 1});
  w.pointAtWorld({0, 0, 0});
  for (int i = 0; i < 3; ++i) w.frame();
  EXPECT_EQ(plug.heard, (std::vector<std::string>{"enter", "over", "over", "over"}));

  plug.heard.clear();
  w.devices.pointerDown();
  w.frame();
  w.frame();                  // held, not moved
  w.pointAtWorld({3, 0, 0});  // dragged off the plug: the plug still hears the drag
  w.frame();
  w.devices.pointerUp();
  w.frame();
  EXPECT_EQ(plug.heard, (std::vector<std::string>{"over", "down", "over", "exit", "drag", "up"}));
}

TEST(WorldPointer, TheNearestColliderWinsAndUiThatBlocksThePointerTakesItFirst) {
  World w;
  Watch& back = w.target("Back", {0, 0, 2}, {4, 4});
  Watch& front = w.target("Front", {0, 0, 0}, {1, 1});
  w.pointAtWorld({0, 0, 0});
  w.frame();
  EXPECT_EQ(front.heard, (std::vector<std::string>{"enter", "over"}));
  EXPECT_TRUE(back.heard.empty());

  front.heard.clear();
  dl::SceneObject& panel = w.place("Panel", {960, 540}, {400, 400});
  panel.add<dl::UiImage>();
  auto& group = panel.add<dl::UiGroup>();
  w.frame();
  EXPECT_EQ(front.heard, (std::vector<std::string>{"exit"}));
  group.blocksPointer = false;
  w.frame();
  EXPECT_EQ(front.heard, (std::vector<std::string>{"exit", "enter", "over"}));
}

// Colliders at the same depth: the first in tree order wins, whatever order they were
// switched on in; a parent comes before its children.
TEST(WorldPointer, OnATieTheFirstInTreeOrderWins) {
  World w;
  Watch& first = w.target("First", {0, 0, 0}, {2, 2});
  auto& firstBox = *first.object().find<dl::CollisionBox>();
  firstBox.setEnabled(false);
  Watch& second = w.target("Second", {0, 0, 0}, {2, 2});
  dl::SceneObject& inner = w.scene.create("Inner", &second.object());
  inner.add<dl::CollisionBox>().size = {1, 1};
  Watch& innerWatch = inner.add<Watch>();
  w.pointAtWorld({0, 0, 0});
  w.frame();
  EXPECT_EQ(second.heard, (std::vector<std::string>{"enter", "over"})) << "the parent before its child";
  EXPECT_TRUE(innerWatch.heard.empty());
  firstBox.setEnabled(true);  // switched on last, but first in the tree
  w.frame();
  EXPECT_EQ(first.heard, (std::vector<std::string>{"enter", "over"}));
  EXPECT_EQ(second.heard.back(), "exit");
}

TEST(WorldPointer, AWorldCanvasInTheLevelIsClickedThroughTheCamera) {
  World w;
  w.canvasObject->setActive(false);  // only the console's canvas here
  dl::SceneObject& screen = w.scene.create("ConsoleScreen");
  screen.setPosition({3, 1, 0});
  screen.setLocalScale({0.01f, 0.01f, 1});  // 400 x 300 canvas units = 4 x 3 m
  auto& canvas = screen.add<dl::UiCanvas>();
  canvas.space = dl::UiCanvasSpace::World;
  canvas.size = {400, 300};
  dl::SceneObject& key = w.place("Key", {300, 150}, {100, 100}, &screen);  // 1 m right of centre
  int clicks = 0;
  key.add<dl::UiButton>().OnClick.subscribe([&](dl::Component*, const dl::EmptyArgs&) { ++clicks; });
  Watch& behind = w.target("Behind", {4, 1, 0.5f}, {1, 2});  // taller than the key

  w.pointAtWorld({4, 1, 0});
  w.devices.pointerDown();
  w.frame();
  w.devices.pointerUp();
  w.frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(behind.heard.empty());
  w.pointAtWorld({4, 1.7f, 0});  // above the key: the canvas has nothing there to catch it
  w.frame();
  EXPECT_EQ(behind.heard, (std::vector<std::string>{"enter", "over"}));
}

}  // namespace
