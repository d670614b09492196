// The wire puzzle worked with the pointer through the inspect camera: plugs that connect
// and plugs that don't, the wire's line, the lever's two sequences and the completion.
#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/render/light_emitter.h"
#include "engine/render/line_drawer.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/PointControl.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/PuzzleOneController.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/Sockets.h"
#include "wires_fixture.h"

namespace dltest {
namespace {

class WirePuzzle : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load(wiresData("wire_puzzle.scene.json"));
    puzzle().setEnabled(true);
    world.frame();
    puzzle().OnPuzzleComplete.subscribe([this](dl::Component*, const dl::EmptyArgs&) { ++completions; });
  }
  dl::SceneObject& at(const std::string& path) { return hand.object(path); }
  game::PuzzleOneController& puzzle() { return *at("Puzzle").find<game::PuzzleOneController>(); }
  game::Sockets& socket(const std::string& colour) { return *at("Puzzle/Sockets/" + colour).find<game::Sockets>(); }
  game::PointControl& point(const std::string& path) { return *at(path).find<game::PointControl>(); }
  float leverScale() { return at("Puzzle/Lever").localScale().y; }
  int plays(const std::string& clip) {
    const auto& log = world.audio->played();
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const dl::PlayRecord& r) { return r.clip == clip; }));
  }
  void connectBoth() {
    hand.drop("Puzzle/Wires/Red/Plug", at("Puzzle/Sockets/Red").position());
    hand.drop("Puzzle/Wires/BluePlug", at("Puzzle/Sockets/Blue").position());
  }

  PointerWorld world;
  PointerHand hand{world};
  int completions = 0;
};

TEST_F(WirePuzzle, StartUpShowsTheWiresAndMutesTheHum) {
  EXPECT_TRUE(at("Puzzle/Wires").activeSelf());
  EXPECT_EQ(at("Puzzle/Hum").find<dl::SoundSource>()->volume, 0);
  EXPECT_EQ(at("Puzzle/Wires/Red").find<dl::LineDrawer>()->vertexCount(), 3);
}

TEST_F(WirePuzzle, PlugReleasedOverItsSocketSnapsToTheCentreAndIsFrozen) {
  const dl::Vec3 centre = at("Puzzle/Sockets/Red").position();
  hand.drop("Puzzle/Wires/Red/Plug", centre + dl::Vec3{0.15f, -0.1f, 0});

  const dl::Vec3 plug = at("Puzzle/Wires/Red/Plug").position();
  EXPECT_FLOAT_EQ(plug.x, centre.x);
  EXPECT_FLOAT_EQ(plug.y, centre.y);
  EXPECT_FALSE(point("Puzzle/Wires/Red/Plug").enabled());
  EXPECT_FALSE(socket("Red").enabled());
  EXPECT_EQ(puzzle().socketsConnected, 1);
  EXPECT_FALSE(puzzle().allWiresConnected);
  EXPECT_EQ(plays("sounds/puzzles/spark.wav"), 1);
  const dl::SoundSource& spark = *at("Puzzle/Sockets/Red").find<dl::SoundSource>();
  EXPECT_GE(spark.volume, 0.3f);
  EXPECT_LE(spark.volume, 0.7f);

  // A connected plug no longer follows the pointer, and its socket counts it once.
  hand.drop("Puzzle/Wires/Red/Plug", {-3, -3, 0});
  EXPECT_FLOAT_EQ(at("Puzzle/Wires/Red/Plug").position().x, centre.x);
  EXPECT_EQ(puzzle().socketsConnected, 1);
}

TEST_F(WirePuzzle, PlugHeldOverItsSocketConnectsOnlyWhenLetGo) {
  const dl::Vec3 centre = at("Puzzle/Sockets/Red").position();
  hand.dragHeld("Puzzle/Wires/Red/Plug", centre);
  world.seconds(1);
  EXPECT_EQ(puzzle().socketsConnected, 0);
  EXPECT_TRUE(socket("Red").enabled());
  EXPECT_TRUE(point("Puzzle/Wires/Red/Plug").enabled());

  hand.release();
  EXPECT_EQ(puzzle().socketsConnected, 1);
}

TEST_F(WirePuzzle, ReleaseInAFrameWithoutAPhysicsStepStillConnects) {
  // 60 frames and 50 steps a second: one frame in six runs no step. Try every phase.
  for (int phase = 0; phase < 6; ++phase) {
    PointerWorld fresh;
    PointerHand h{fresh};
    fresh.load(wiresData("wire_puzzle.scene.json"));
    h.object("Puzzle").find<game::PuzzleOneController>()->setEnabled(true);
    fresh.frames(1 + phase);
    h.dragHeld("Puzzle/Wires/Red/Plug", h.object("Puzzle/Sockets/Red").position());
    h.release();
    EXPECT_EQ(h.object("Puzzle").find<game::PuzzleOneController>()->socketsConnected, 1) << "phase " << phase;
  }
}

TEST_F(WirePuzzle, WrongPlugsStayWhereTheyWereDropped) {
  struct Case {
    const char* point;
    const char* socket;
  };
  // A blue plug on the red socket; the red wire's bend on the red socket.
  for (const Case c : {Case{"Puzzle/Wires/BluePlug", "Red"}, Case{"Puzzle/Wires/Red/Bend", "Red"}}) {
    const dl::Vec3 drop = at(std::string("Puzzle/Sockets/") + c.socket).position() + dl::Vec3{0.1f, 0, 0};
    hand.drop(c.point, drop);
    EXPECT_NEAR(at(c.point).position().x, drop.x, 1e-3f) << c.point;
    EXPECT_NEAR(at(c.point).position().y, drop.y, 1e-3f) << c.point;
    EXPECT_TRUE(point(c.point).enabled()) << c.point;
    EXPECT_TRUE(socket(c.socket).enabled()) << c.point;
    EXPECT_EQ(puzzle().socketsConnected, 0) << c.point;
    hand.drop(c.point, {-3, -3, 0});  // out of the way of the next case
  }
  EXPECT_EQ(plays("sounds/puzzles/spark.wav"), 0);
}

TEST_F(WirePuzzle, TheLineFollowsEveryPointWhileDragged) {
  const dl::LineDrawer& line = *at("Puzzle/Wires/Red").find<dl::LineDrawer>();
  hand.dragHeld("Puzzle/Wires/Red/Bend", {-1.5f, 2.5f, 0});
  world.frame();
  ASSERT_EQ(line.vertexCount(), 3);
  for (int i = 0; i < 3; ++i) {
    static const char* kPoints[] = {"Root", "Bend", "Plug"};
    const dl::Vec3 local = at(std::string("Puzzle/Wires/Red/") + kPoints[i]).localPosition();
    EXPECT_NEAR(line.positions[static_cast<std::size_t>(i)].x, local.x, 1e-4f) << kPoints[i];
    EXPECT_NEAR(line.positions[static_cast<std::size_t>(i)].y, local.y, 1e-4f) << kPoints[i];
  }
  // The bend sits under the pointer, just in front of the panel (the wire's frame is at
  // x = -3, y = 1).
  EXPECT_NEAR(line.positions[1].x, 1.5f, 1e-3f);
  EXPECT_NEAR(line.positions[1].y, 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(at("Puzzle/Wires/Red/Bend").position().z, -0.001f);
}

TEST_F(WirePuzzle, EverySocketConnectedWithoutTheLeverChangesNothing) {
  connectBoth();
  world.seconds(2);
  EXPECT_TRUE(puzzle().allWiresConnected);
  EXPECT_EQ(at("Puzzle/RedLamp").find<dl::LightEmitter>()->intensity, 1);
  EXPECT_EQ(at("Puzzle/GreenLamp").find<dl::LightEmitter>()->intensity, 0);
  EXPECT_EQ(at("Puzzle/Hum").find<dl::SoundSource>()->volume, 0);
  EXPECT_EQ(completions, 0);
}

// The pull swings the lever down over 0.5 s and sounds the breaker at once; 1 s after the
// pull the lever springs back up over 0.5 s and can be pulled again from then on.
TEST_F(WirePuzzle, LeverPulledTooEarlySpringsBackAfterASecondAndIgnoresClicksMeanwhile) {
  hand.click("Puzzle/Lever");  // pulled one frame before the click's end
  EXPECT_FALSE(puzzle().allowLeverInteraction());
  EXPECT_EQ(plays("sounds/puzzles/breaker_lever.wav"), 1) << "the breaker sounds with the pull";
  EXPECT_GT(leverScale(), -2);
  world.seconds(0.2f);
  hand.click("Puzzle/Lever");  // while it moves down
  world.seconds(0.3f);         // about 0.55 s after the pull
  EXPECT_FLOAT_EQ(leverScale(), -2);
  hand.click("Puzzle/Lever");  // while it waits down
  world.seconds(0.3f);         // about 0.9 s
  EXPECT_FLOAT_EQ(leverScale(), -2);
  EXPECT_FALSE(puzzle().allowLeverInteraction());
  world.seconds(0.2f);  // about 1.1 s: springing back, and armed again
  EXPECT_TRUE(puzzle().allowLeverInteraction());
  EXPECT_GT(leverScale(), -2);
  EXPECT_LT(leverScale(), 2);
  world.seconds(0.5f);  // about 1.6 s
  EXPECT_FLOAT_EQ(leverScale(), 2);
  world.seconds(3);
  EXPECT_FLOAT_EQ(leverScale(), 2);  // the ignored clicks started nothing
  EXPECT_EQ(plays("sounds/puzzles/breaker_lever.wav"), 1);
  EXPECT_EQ(completions, 0);

  // Once the lever is back it can be pulled again.
  hand.click("Puzzle/Lever");
  world.seconds(0.6f);
  EXPECT_FLOAT_EQ(leverScale(), -2);
}

TEST_F(WirePuzzle, LeverPulledWhenReadyPowersUpOnceAndStaysDown) {
  connectBoth();
  hand.click("Puzzle/Lever");
  EXPECT_EQ(completions, 1) << "the completion comes with the pull";
  EXPECT_EQ(plays("sounds/puzzles/breaker_lever.wav"), 1);
  world.seconds(1.05f);
  EXPECT_FLOAT_EQ(at("Puzzle/RedLamp").find<dl::LightEmitter>()->intensity, 0);
  EXPECT_FLOAT_EQ(at("Puzzle/GreenLamp").find<dl::LightEmitter>()->intensity, 0.1f);
  EXPECT_FLOAT_EQ(at("Puzzle/Hum").find<dl::SoundSource>()->volume, 1);

  hand.click("Puzzle/Lever");
  world.seconds(3);
  EXPECT_FLOAT_EQ(leverScale(), -2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(plays("sounds/puzzles/breaker_lever.wav"), 1);
}

TEST(WirePuzzleAsleep, DisabledControllerKeepsTheWiresHiddenAndTheLeverStill) {
  PointerWorld world;
  PointerHand hand{world};
  world.load(wiresData("wire_puzzle.scene.json"));
  world.frame();
  hand.click("Puzzle/Lever");
  world.seconds(1);
  EXPECT_FALSE(hand.object("Puzzle/Wires").activeSelf());
  EXPECT_FLOAT_EQ(hand.object("Puzzle/Lever").localScale().y, 2);

  // Enabled later, its start-up runs then.
  hand.object("Puzzle").find<game::PuzzleOneController>()->setEnabled(true);
  world.frame();
  EXPECT_TRUE(hand.object("Puzzle/Wires").activeSelf());
}

}  // namespace
}  // namespace dltest
