// The level title shown once as the player walks in (and not for anything else), the
// painting sliding aside under the pointer, the menu button's hover swell in a stopped
// game, and the tween capacity raised at the scene's start.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera_projection.h"
#include "engine/render/view_camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/GameController/SetMaxTween.h"
#include "support/game_world.h"

namespace dltest {
namespace {

class TitlesRoom {
 public:
  TitlesRoom() {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/doors/titles.scene.json");
    title = world.scene().find("HUD/Title")->find<dl::UiText>();
    titleGroup = world.scene().find("HUD/Title")->find<dl::UiGroup>();
    world.frame();
  }
  // Walks a body through the zone at x = 0 at 10 units a second.
  void sendThrough(const char* name) {
    dl::SceneObject* o = world.scene().find(name);
    o->setPosition({-1, 0, 0});
    o->find<dl::PhysicsBody>()->velocity = {10, 0};
    world.seconds(0.2f);
    o->find<dl::PhysicsBody>()->velocity = {0, 0};
  }
  bool zoneExists() const { return world.scene().find("TitleZone") != nullptr; }

  GameWorld world;
  dl::UiText* title = nullptr;
  dl::UiGroup* titleGroup = nullptr;
};

TEST(NewLevelDisplay, ThePlayerWalkingInShowsTheTitleOnceThenTheZoneIsGone) {
  TitlesRoom room;
  EXPECT_FLOAT_EQ(room.titleGroup->opacity, 0) << "hidden at the start";
  room.sendThrough("Crate");
  room.world.seconds(1);
  EXPECT_FLOAT_EQ(room.titleGroup->opacity, 0) << "only the player sets it off";
  EXPECT_EQ(room.title->text, "left from the editor");

  room.sendThrough("Player");  // enters about 0.1 s into this
  EXPECT_EQ(room.title->text, "Level 1");
  room.world.seconds(2);
  EXPECT_FLOAT_EQ(room.titleGroup->opacity, 1);
  room.world.seconds(3.8f);  // about 5.9 s after entering: still held
  EXPECT_FLOAT_EQ(room.titleGroup->opacity, 1);
  room.world.seconds(1);  // fading out
  EXPECT_LT(room.titleGroup->opacity, 1);
  EXPECT_GT(room.titleGroup->opacity, 0);
  ASSERT_TRUE(room.zoneExists());
  room.world.seconds(1.3f);  // about 8.2 s
  EXPECT_FLOAT_EQ(room.titleGroup->opacity, 0);
  EXPECT_FALSE(room.zoneExists());

  room.sendThrough("Player");
  room.world.seconds(2);
  EXPECT_FLOAT_EQ(room.titleGroup->opacity, 0) << "once per scene load";
}

TEST(NewLevelDisplay, ReenteringStartsAnotherShowingAndTheFirstToEndRemovesTheZone) {
  TitlesRoom room;
  room.sendThrough("Player");
  room.world.seconds(1);
  room.sendThrough("Player");  // a second sequence, 1.2 s behind the first
  room.world.seconds(6.7f);    // about 8.1 s after the first entry
  EXPECT_FALSE(room.zoneExists());
  room.world.seconds(2);
  EXPECT_FLOAT_EQ(room.titleGroup->opacity, 0) << "the later sequence ended with its zone";
}

TEST(ShowHiddenItem, ThePaintingSlidesTowardItsPlaceUnderThePointerAndStaysThere) {
  TitlesRoom room;
  dl::SceneObject* painting = room.world.scene().find("Painting");
  const dl::ViewCamera& camera = *room.world.scene().find("Main Camera")->find<dl::ViewCamera>();
  const dl::Vec3 s = dl::CameraProjection::of(camera, {1920, 1080}).worldToScreen({3, 1, 0});
  room.world.devices->setPointer(s.x, 1080 - s.y);
  room.world.seconds(0.5f);
  // Each frame's new eased slide starts slowly from where the last one got to, so it
  // creeps while hovered...
  EXPECT_GT(painting->localPosition().x, 3);
  EXPECT_LT(painting->localPosition().x, 4);
  room.world.devices->setPointer(5, 5);  // away from it, over nothing
  // ...and the last slide started carries it all the way in its second.
  room.world.seconds(1.05f);
  EXPECT_FLOAT_EQ(painting->localPosition().x, 5) << "the last slide finishes; nothing moves it back";
  EXPECT_FLOAT_EQ(painting->localPosition().y, 1);
}

TEST(UI_Animations, HoverSwellsTheButtonInPlaceAndBackInRealTimeFromWhereItIs) {
  TitlesRoom room;
  const dl::UiRect* rect = room.world.scene().find("HUD/Button")->find<dl::UiRect>();
  room.world.ctx.clock.setTimeScale(0);  // as in the pause menu
  room.world.devices->setPointer(250, 1080 - 140);
  room.world.seconds(0.2f);
  EXPECT_FLOAT_EQ(rect->scale.x, 1.06f);
  EXPECT_FLOAT_EQ(rect->scale.y, 1.06f);
  // It never moves: a centred column of buttons stays centred.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 100);

  room.world.devices->setPointer(1500, 500);
  room.world.frames(3);  // part of the way back
  const float partWay = rect->scale.x;
  EXPECT_LT(partWay, 1.06f);
  EXPECT_GT(partWay, 1);
  room.world.devices->setPointer(250, 1080 - 140);  // in again: from where it is
  room.world.seconds(0.2f);
  EXPECT_FLOAT_EQ(rect->scale.x, 1.06f);
  room.world.devices->setPointer(1500, 500);
  room.world.seconds(0.2f);
  EXPECT_FLOAT_EQ(rect->scale.x, 1);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100);
}

TEST(SetMaxTween, RaisesTheScenesCapacityAtItsStart) {
  TitlesRoom room;
  EXPECT_EQ(dl::tweens(room.world.scene()).tweenCapacity(), game::SetMaxTween::kTweens);
}

}  // namespace
}  // namespace dltest
