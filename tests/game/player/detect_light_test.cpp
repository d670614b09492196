// Light detection: the reports of each frame as the player goes in and out of a lamp and
// uses the flashlight, the inclusive radius and cone, lights that are off, rotated and
// scaled lights, and a light layer collider without a light.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/light_emitter.h"
#include "player_fixture.h"

namespace dltest {
namespace {

// One raised event reduced to plain values. The defaulted equality lets a whole frame's reports be
// compared as a vector, so their number and order count as well as their content.
struct Report {
  bool inLight;
  std::uint32_t layer;
  friend bool operator==(const Report&, const Report&) = default;
};
// GoogleTest finds this by argument-dependent lookup and prints a failed comparison as "light/7"
// or "dark/0" instead of raw bytes.
void PrintTo(const Report& r, std::ostream* os) { *os << (r.inLight ? "light/" : "dark/") << r.layer; }

constexpr std::uint32_t kLightLayer = 7;

class ReportsPerFrame : public PlayerRoom {
 protected:
  // The base constructor has already loaded the room, so `detect` is set by the time the
  // subscription is made.
  ReportsPerFrame() {
    detect->LightDetectionResult.subscribe(
        [this](dl::Component*, const game::DetectLight::LightDetectionResultArgs& e) {
          reports.push_back({e.isInLight, e.lightLayer.bits});
        });
  }
  // Clearing first means the result holds the reports of this one frame only.
  std::vector<Report> frame() {
    reports.clear();
    world.frame();
    return reports;
  }
  std::vector<Report> reports;
};

// The steps run in one world and each starts from the state the previous one left, so rows can't
// be reordered or removed on their own.
TEST_F(ReportsPerFrame, FollowTheTableOfSituations) {
  const float dark = 0, lit = 6;
  struct Step {
    const char* situation;
    float x;
    bool flashlight;
    std::vector<Report> expected;
  };
  // Entering a lamp raises the flag at once but reports nothing until the next frame. Leaving
  // gives two reports in one frame: the lamp still held from before, then the dark. With the
  // flashlight on at x 0, layer 7 still appears because it is remembered from the lamp visited
  // earlier, and 0 follows it.
  const std::vector<Step> steps = {
      {"stays in the dark", dark, false, {{false, 0}}},
      {"stays in the dark", dark, false, {{false, 0}}},
      {"first frame in a lamp", lit, false, {}},
      {"stays in the lamp", lit, false, {{true, kLightLayer}}},
      {"stays in the lamp", lit, false, {{true, kLightLayer}}},
      {"first frame out of the lamp", dark, false, {{true, kLightLayer}, {false, 0}}},
      {"flashlight switched on in the dark", dark, true, {{true, 0}}},
      {"flashlight stays on: the last lamp's layer, then 0", dark, true, {{true, kLightLayer}, {true, 0}}},
      {"flashlight stays on in a lamp: still no query", lit, true, {{true, kLightLayer}, {true, 0}}},
      {"flashlight off, back in the dark", dark, false, {{true, kLightLayer}, {false, 0}}},
  };
  for (const Step& s : steps) {
    placeAt(s.x);
    detect->isFlashLightOn = s.flashlight;
    EXPECT_EQ(frame(), s.expected) << s.situation;
    // The flag is checked against the current position and flashlight, so it must already be right
    // in the frame where the lamp's report is still to come.
    EXPECT_EQ(detect->isInLight, s.x == lit || s.flashlight) << s.situation;
  }
}

// The collider list starts empty in the dark, so finding it empty after three frames at the lamp
// shows that no query filled it.
TEST_F(ReportsPerFrame, FlashlightMakesNoQuery) {
  placeAt(0);
  world.frame();
  ASSERT_TRUE(detect->lightSourcesCollider().empty());
  detect->isFlashLightOn = true;
  placeAt(6);  // a lamp's collider is here now, but nobody looks
  world.frames(3);
  EXPECT_TRUE(detect->lightSourcesCollider().empty());
  EXPECT_EQ(detect->currLightsLayer().bits, 0u);
}

TEST_F(ReportsPerFrame, NoSubscribersStillKeepsTheFlag) {
  // The fixture has subscribed to the detector in its own world, so a second world is loaded to
  // have one without that listener.
  dltest::GameWorld other;
  other.load(fixture("room.scene.json"));
  auto* p = other.scene().find("Player");
  p->find<game::Sanity>()->setEnabled(false);
  p->setPosition({6, 0, 0});
  other.frame();
  EXPECT_TRUE(p->find<game::DetectLight>()->isInLight);
}

// One lamp reshaped case by case, the player placed, then two frames of detection.
class LightLimits : public ::testing::Test {
 protected:
  LightLimits() {
    world.load(fixture("lights.scene.json"));
    player = world.scene().find("Player");
    detect = player->find<game::DetectLight>();
    holder = world.scene().find("Holder");
    lamp = world.scene().find("Holder/Lamp");
    light = lamp->find<dl::LightEmitter>();
  }
  GameWorld world;
  dl::SceneObject* player = nullptr;
  game::DetectLight* detect = nullptr;
  dl::SceneObject* holder = nullptr;
  dl::SceneObject* lamp = nullptr;
  dl::LightEmitter* light = nullptr;
};

TEST_F(LightLimits, RadiusConeOnOffRotationAndScale) {
  // The last two fields have defaults so that most rows can omit them. A collider radius of 20
  // reaches the player in each row that keeps it, leaving the light's own limits to decide.
  struct Case {
    const char* name;
    dl::LightKind kind;
    float radius, cone, intensity, rotation;
    dl::Vec3 scale;
    dl::Vec3 player;
    bool lit;
    bool holderActive = true;
    float colliderRadius = 20;
  };
  using K = dl::LightKind;
  // An unrotated spot points along its local +y. The player at (1, 1) is 45 degrees off that axis:
  // a 90 degree cone just includes it, while 89.9 ends at 44.95 and misses. With z counted, (2.5,
  // 0, 2) is about 3.2 away and beyond radius 3, though 2.5 in the plane would be inside. Turning
  // by 90 degrees swings +y to the left, and a y scale of -1 points it down.
  const std::vector<Case> cases = {
      {"exactly at the outer radius", K::Point, 3, 360, 1, 0, {1, 1, 1}, {3, 0, 0}, true},
      {"just beyond the outer radius", K::Point, 3, 360, 1, 0, {1, 1, 1}, {3.001f, 0, 0}, false},
      {"distance counts z", K::Point, 3, 360, 1, 0, {1, 1, 1}, {2.5f, 0, 2}, false},
      {"a point light lights all round", K::Point, 3, 360, 1, 0, {1, 1, 1}, {0, -2.9f, 0}, true},
      {"exactly at half the cone", K::Spot, 3, 90, 1, 0, {1, 1, 1}, {1, 1, 0}, true},
      {"just outside half the cone", K::Spot, 3, 89.9f, 1, 0, {1, 1, 1}, {1, 1, 0}, false},
      {"on the light's position", K::Spot, 3, 10, 1, 0, {1, 1, 1}, {0, 0, 0}, true},
      {"intensity exactly 0", K::Point, 3, 360, 0, 0, {1, 1, 1}, {1, 0, 0}, false},
      {"tiny intensity", K::Point, 3, 360, 1e-6f, 0, {1, 1, 1}, {1, 0, 0}, true},
      {"inactive parent", K::Point, 3, 360, 1, 0, {1, 1, 1}, {1, 0, 0}, false, false},
      {"unrotated spot misses the left", K::Spot, 3, 60, 1, 0, {1, 1, 1}, {-2, 0, 0}, false},
      {"spot turned 90 degrees lights the left", K::Spot, 3, 60, 1, 90, {1, 1, 1}, {-2, 0, 0}, true},
      {"mirrored spot lights below", K::Spot, 3, 60, 1, 0, {1, -1, 1}, {0, -2, 0}, true},
      {"scale leaves the radius alone", K::Point, 3, 360, 1, 0, {5, 5, 1}, {0, 3.1f, 0}, false},
      {"light reaches but its collider misses the circle",
       K::Point,
       6,
       360,
       1,
       0,
       {1, 1, 1},
       {0, 2, 0},
       false,
       true,
       1},
  };
  // All rows reshape the same lamp, so each one sets every property again and nothing carries over
  // from the row before.
  for (const Case& c : cases) {
    holder->setActive(c.holderActive);
    light->kind = c.kind;
    light->outerRadius = c.radius;
    light->outerConeAngle = c.cone;
    light->intensity = c.intensity;
    lamp->setLocalEuler({0, 0, c.rotation});
    lamp->setLocalScale(c.scale);
    // Dividing by the larger scale keeps the collider's world size as the row states it: 20 at
    // scale 5 becomes 4 locally, which scales back to 20.
    lamp->find<dl::CollisionCircle>()->radius = c.colliderRadius / std::max(c.scale.x, c.scale.y);
    player->setPosition(c.player);
    world.frames(2);
    EXPECT_EQ(detect->isInLight, c.lit) << c.name;
  }
}

TEST_F(LightLimits, ColliderWithoutALightIsLoggedOnceAndLightsNothing) {
  player->setPosition({100, 0, 0});
  world.frames(3);
  EXPECT_FALSE(detect->isInLight);
  int lines = 0;
  // Each comparison adds 0 or 1, so this counts the lines that mention Bare; three frames must
  // leave one line, not three.
  for (const auto& line : world.ctx.log.captured()) lines += line.find("Bare") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace dltest
