// Flashback and FlashbackTrigger: the clips after 2.25 s with their pauses, the start and
// end reports, the look changed and restored under the covering flash, captions, and a
// zone that plays once, for the player only, and removes itself.
#include <vector>

#include "atmosphere_fixture.h"
#include "game/Scripts/GameController/GameSettings.h"
#include "game/Scripts/UI/CaptionBoard.h"

namespace dltest {
namespace {

// A start or end report as a zone sent it, with the game clock's time on arrival, so that tests
// can measure between reports.
struct Report {
  bool isStart;
  double time;
};

class Flashbacks : public Atmosphere {
 protected:
  void listen(game::FlashbackTrigger& zone) {
    zone.OnFlashTrigger.subscribe([this](dl::Component*, const game::FlashbackTrigger::FlashTriggerInfo& e) {
      reports.push_back({e.isStart, world.ctx.clock.time()});
    });
  }
  double playedAt(const std::string& clip) const {
    for (const auto& r : world.audio->played())
      if (r.clip == clip && r.source == "Memory") return r.time;
    return -1;
  }
  // Counts only sounds played from the Memory zone's object, whatever else the scene plays.
  int plays() const {
    int n = 0;
    for (const auto& r : world.audio->played()) n += r.source == "Memory" ? 1 : 0;
    return n;
  }
  std::vector<Report> reports;
};

// Runs the zone once without delays and once with one delay per clip. With an empty list each
// pause is 1 s; with {0.5, 2} the first clip is followed by 0.5 s and the last by 2 s.
TEST_F(Flashbacks, ClipsFollowTheLeadInAndEveryClipIsFollowedByItsPause) {
  struct Case {
    std::vector<float> delays;
    float firstPause, lastPause;
  };
  for (const Case& c : {Case{{}, 1, 1}, Case{{0.5f, 2}, 0.5f, 2}}) {
    SCOPED_TRACE(testing::Message() << c.delays.size() << " delays");
    // Each case needs its own world, because a zone removes itself once it has played.
    GameWorld fresh;
    dl::Scene& s = fresh.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/atmosphere/atmosphere.scene.json");
    auto* zone = s.find("Memory")->find<game::FlashbackTrigger>();
    zone->delayBetweenClips = c.delays;
    std::vector<Report> seen;
    zone->OnFlashTrigger.subscribe([&](dl::Component*, const game::FlashbackTrigger::FlashTriggerInfo& e) {
      seen.push_back({e.isStart, fresh.ctx.clock.time()});
    });
    fresh.frame();
    s.find("Player")->setPosition({20, 0, 0});
    // Long enough for both cases: the slower one takes 2.25 + 0.55 + 0.5 + 0.45 + 2 = 5.75 s from
    // start report to end report.
    fresh.seconds(8);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].isStart);
    EXPECT_FALSE(seen[1].isStart);
    std::vector<double> starts;
    for (const auto& r : fresh.audio->played())
      if (r.source == "Memory") starts.push_back(r.time);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0] - seen[0].time, 2.25, 2 * kFrame);
    // The gap between starts is the first clip's 0.55 s plus its pause: 1.55 s without delays,
    // 1.05 s with them. Two frames of tolerance allow for events landing on whole frames.
    EXPECT_NEAR(starts[1] - starts[0], 0.55 + c.firstPause, 2 * kFrame);
    // The end report waits for the last clip's pause as well, so it comes 1.45 s or 2.45 s after
    // that clip starts.
    EXPECT_NEAR(seen[1].time - starts[1], 0.45 + c.lastPause, 2 * kFrame);
    EXPECT_EQ(s.find("Memory"), nullptr);  // the zone is gone after its end report
  }
}

TEST_F(Flashbacks, TheLookTurnsUnderTheFlashAndComesBackToTheNormalOne) {
  listen(*memory);
  profile->colorAdjustments.saturation = 30;  // changed after creation: not what comes back
  enterAt(20);
  ASSERT_EQ(reports.size(), 1u);
  // The look changes in the frame the flash has covered the screen, 0.5 s on.
  const float turned = secondsUntil([&] { return profile->colorAdjustments.saturation == -100; });
  EXPECT_NEAR(turned, 0.5f, 2 * kFrame);
  EXPECT_FLOAT_EQ(flash(), 1);
  EXPECT_FLOAT_EQ(fieldOfView(), 52);
  EXPECT_FLOAT_EQ(profile->lensDistortion.intensity, -0.4f);
  EXPECT_FLOAT_EQ(profile->chromaticAberration.intensity, 1);
  EXPECT_FLOAT_EQ(profile->motionBlur.intensity, 1);
  EXPECT_FLOAT_EQ(body->linearDrag, 50);
  world.seconds(1.1f);
  EXPECT_FLOAT_EQ(flash(), 0);

  // Waits for the end report first, so that the next wait measures only the time from that report
  // to the restored look.
  secondsUntil([&] { return reports.size() == 2; });
  // What returns is a fixed normal look, not a copy taken earlier: saturation goes to -25 although
  // it was 30 when the zone was entered.
  const float restored = secondsUntil([&] { return profile->colorAdjustments.saturation == -25; });
  EXPECT_NEAR(restored, 0.5f, 2 * kFrame);
  EXPECT_FLOAT_EQ(flash(), 1);
  EXPECT_FLOAT_EQ(fieldOfView(), 50);
  EXPECT_FLOAT_EQ(profile->lensDistortion.intensity, -0.1f);  // not the 0.3 it started from
  EXPECT_FLOAT_EQ(profile->chromaticAberration.intensity, 0);
  EXPECT_FLOAT_EQ(profile->motionBlur.intensity, 0);
  EXPECT_FLOAT_EQ(body->linearDrag, 0);
  world.seconds(1.1f);
  EXPECT_FLOAT_EQ(flash(), 0);
}

TEST_F(Flashbacks, AZonePlaysOnceAndOnlyForThePlayer) {
  listen(*memory);
  find("Crate")->setPosition({20, 0, 0});
  world.seconds(3);
  // Still true after the crate's visit, so the zone is not used up and can play for the player
  // below.
  EXPECT_TRUE(memory->allow);
  EXPECT_TRUE(reports.empty());
  // Takes the crate out of the zone, so that only the player's entries count from here on.
  find("Crate")->setPosition({-30, 0, 0});

  enterAt(20);
  world.seconds(1);
  enterAt(0);
  enterAt(20);  // back in while it plays
  world.seconds(8);
  // One run plays the zone's two clips; a second run started by the re-entry would add to the
  // count.
  EXPECT_EQ(plays(), 2);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[0].isStart && !reports[1].isStart);
}

TEST_F(Flashbacks, AnUnlistedZoneReportsButLeavesTheLookAlone) {
  auto* unheard = find("Unheard")->find<game::FlashbackTrigger>();
  listen(*unheard);
  enterAt(30);
  world.seconds(4);
  ASSERT_EQ(reports.size(), 2u);
  // With no clips there are no pauses either, so the end report follows the start by the lead-in
  // alone.
  EXPECT_NEAR(reports[1].time - reports[0].time, 2.25, 2 * kFrame);  // no clips
  EXPECT_FLOAT_EQ(profile->colorAdjustments.saturation, -25);
  EXPECT_FLOAT_EQ(profile->lensDistortion.intensity, 0.3f);
  EXPECT_FLOAT_EQ(fieldOfView(), 50);
  EXPECT_FLOAT_EQ(flash(), 0);
}

TEST_F(Flashbacks, EachLineIsCaptionedByItsClipWithTheSpeakerUnlessCaptionsAreOff) {
  const auto line = world.ctx.assets.get<dl::SoundClip>("sounds/flashback/memory_0.ogg");
  ASSERT_TRUE(line);
  // A single clip leaves just one caption to follow from appearing to clearing.
  memory->clips = {line};
  enterAt(20);
  secondsUntil([&] { return plays() == 1; });
  world.frame();
  EXPECT_EQ(caption(), "Owen Marlow: Clara... I can still hear you on the stairs.");
  const float shown = secondsUntil([&] { return caption().empty(); });
  // The caption outlasts its clip by kAfterSeconds. The tolerance also covers the frame run before
  // this count began.
  EXPECT_NEAR(shown, line->seconds() + game::CaptionBoard::kAfterSeconds, 0.1);

  // Captions are switched off before the load, in a world of its own, so the setting holds from
  // the scene's first frame.
  GameWorld quiet;
  quiet.settingsStore->setInt(game::settings::kCaptions, 1);  // option 1: off
  dl::Scene& s = quiet.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/atmosphere/atmosphere.scene.json");
  s.find("Memory")->find<game::FlashbackTrigger>()->clips = {line};
  quiet.frame();
  s.find("Player")->setPosition({20, 0, 0});
  for (int n = 0; n < 8 * 60; ++n) {
    quiet.frame();
    // Checked after each frame, so a caption that showed for a single frame would fail too.
    ASSERT_EQ(s.find("Screen/Captions")->find<dl::UiText>()->text, "") << "frame " << n;
  }
  // The line was still heard, so the empty captions are not due to a zone that never played.
  EXPECT_EQ(quiet.audio->played().size(), 1u);
}

}  // namespace
}  // namespace dltest
