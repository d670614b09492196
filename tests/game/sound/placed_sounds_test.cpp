// Level_1's sounds come from where they are: the listener rides with the camera, the
// creature's growl is heard on its side of the screen, and the electric room's hum is
// heard in and near that room but not at the elevator where the credits roll.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/object_copy.h"
#include "engine/core/scene.h"
#include "game/Scripts/Creature/Creature_1/Creature_Chase_AI.h"
#include "support/game_world.h"

namespace dltest {
namespace {

double channelRms(const std::vector<float>& stereo, int channel) {
  double sum = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2) sum += stereo[i] * stereo[i];
  return std::sqrt(sum / static_cast<double>(stereo.size() / 2));
}

class PlacedSounds : public ::testing::Test {
 protected:
  PlacedSounds() : world(DIMLIGHT_CONTENT_DIR, dl::AudioDeviceKind::Loopback) {
    world.load("Level_1");
    world.frames(3);
    camera = world.scene().find("Main Camera");
  }

  dl::Vec3 listener() const { return world.audio->listenerPosition(); }

  GameWorld world;
  dl::SceneObject* camera = nullptr;
};

TEST_F(PlacedSounds, TheListenerIsAtTheCamerasXAndYWithDepthZero) {
  ASSERT_NE(camera, nullptr);
  const dl::Vec3 c = camera->position();
  EXPECT_FLOAT_EQ(listener().x, c.x);
  EXPECT_FLOAT_EQ(listener().y, c.y);
  EXPECT_EQ(listener().z, 0);
  EXPECT_LT(c.z, -1) << "the camera stands back from the scene; the listener does not";
}

TEST_F(PlacedSounds, TheGrowlIsHeardOnTheCreaturesSideOfTheScreen) {
  const dl::ObjectTemplate* creature =
      world.ctx.assets.get<dl::ObjectTemplate>("templates/Creature.template.json").get();
  ASSERT_NE(creature, nullptr);
  for (const float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side < 0 ? "creature left of the camera" : "creature right of the camera");
    world.audio->render(48000);  // whatever played before ends
    const dl::Vec3 at{listener().x + 5 * side, 0, 0};
    dl::SceneObject& spawned = world.scene().spawn(*creature->root, at, dl::Quat{});
    spawned.find<game::Creature_Chase_AI>()->PlayGrowl();
    const dl::PlayRecord& r = world.audio->played().back();
    ASSERT_EQ(r.clip, "sounds/creature/growl.wav");
    EXPECT_TRUE(r.spatial);
    EXPECT_EQ(r.pan > 0, side > 0) << "pan " << r.pan;
    EXPECT_GT(std::fabs(r.pan), 0.3f);
    EXPECT_GT(r.heard, 0.5f) << "five units off is well within earshot";

    // Only the growl: the level's own loops are silenced for the measurement.
    for (dl::SoundSource* s : world.scene().findAllComponents<dl::SoundSource>())
      if (s != spawned.findInChildren<dl::SoundSource>()) s->stop();
    const std::vector<float> out = world.audio->render(24000);
    const double left = channelRms(out, 0), right = channelRms(out, 1);
    ASSERT_GT(left + right, 0.01);
    if (side < 0) {
      EXPECT_GT(left, 1.5 * right);
    } else {
      EXPECT_GT(right, 1.5 * left);
    }
    world.scene().destroy(spawned);
    world.frame();
  }
}

TEST_F(PlacedSounds, TheElectricRoomsHumIsHeardInItsRoomAndNotAtTheElevator) {
  dl::SoundSource* hum = world.scene().find("ElectricRoom/PuzzleView/Hum")->find<dl::SoundSource>();
  ASSERT_NE(hum, nullptr);
  ASSERT_TRUE(hum->spatial);
  struct Case {
    const char* where;
    float x;
    bool heard;
  };
  // The room spans x 300 to 314 at y -40; the elevator's car is at 326.6.
  for (const Case c : {Case{"in the electric room", 307, true}, Case{"at the lobby's near end", 316, true},
                       Case{"at the elevator", 326.6f, false}, Case{"in the office", 40, false}}) {
    SCOPED_TRACE(c.where);
    const float y = c.x > 200 ? -37.8f : 2.2f;
    world.audio->setListenerPosition({c.x, y, 0});
    const float heard = world.audio->placementOf(*hum).heard;
    if (c.heard) {
      EXPECT_GT(heard, 0.5f);
    } else {
      EXPECT_EQ(heard, 0.0f);
    }
  }
}

}  // namespace
}  // namespace dltest
