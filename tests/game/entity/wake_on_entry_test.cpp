// The zone that wakes what lives in a room when the player first walks in.
#include "entity_fixture.h"

namespace dltest {
namespace {

class WakeZone : public DarkStrip {};

TEST_F(WakeZone, WakesItsTargetsOnThePlayersFirstEntryAndThenGoesOff) {
  dl::SceneObject* sleeper = world.scene().find("Sleeper");
  dl::SceneObject* zone = world.scene().find("Zone");
  world.seconds(0.5f);
  EXPECT_FALSE(sleeper->activeSelf()) << "nothing wakes it before the player comes";
  standAt(80);
  world.frames(3);
  EXPECT_TRUE(sleeper->activeSelf());
  EXPECT_FALSE(zone->activeSelf());
  sleeper->setActive(false);
  standAt(kDark);
  world.frames(3);
  standAt(80);
  world.frames(3);
  EXPECT_FALSE(sleeper->activeSelf()) << "once only";
}

}  // namespace
}  // namespace dltest
