// Placed sounds: the hearing point carries the listener with the camera (z kept at 0), the
// pan follows how far left or right of it a source is, distance fades linearly between
// the source's two distances, and the play log and trace lines say where each sound was.
#include "audio_fixture.h"
#include "engine/audio/hearing_point.h"

namespace {

using audio_test::AudioTest;
using audio_test::frames;
using audio_test::rms;

class Placement : public AudioTest {
 protected:
  dl::HearingPoint& hearingPoint(dl::Vec3 at, float panWidth = 8) {
    auto hp = dl::Component::make<dl::HearingPoint>();
    hp->panWidth = panWidth;
    auto& ref = *hp;
    dl::SceneObject& camera = scene.create("Camera");
    camera.setPosition(at);
    camera.addComponent(std::move(hp));
    return ref;
  }

  dl::SoundSource& placed(const std::string& name, dl::Vec3 at, float near = 1, float far = 20,
                          dl::AssetRef<dl::SoundClip> c = {}) {
    dl::SoundSource& s = source(name, std::move(c));
    s.spatial = true;
    s.minDistance = near;
    s.maxDistance = far;
    s.object().setPosition(at);
    return s;
  }

  // Left and right loudness of a short render of whatever plays now.
  std::pair<double, double> leftRight() {
    const auto out = audio->render(frames(0.1));
    return {rms(out, 0, frames(0.05), frames(0.1)), rms(out, 1, frames(0.05), frames(0.1))};
  }
};

TEST_F(Placement, TheListenerFollowsTheHearingPointWithDepthZero) {
  dl::HearingPoint& point = hearingPoint({5, 2, -8});
  audio->update();
  EXPECT_EQ(audio->listenerPosition().x, 5);
  EXPECT_EQ(audio->listenerPosition().y, 2);
  EXPECT_EQ(audio->listenerPosition().z, 0) << "the camera's distance from the scene must not count";
  point.object().setPosition({-30, 4, -8});
  audio->update();
  EXPECT_EQ(audio->listenerPosition().x, -30);

  // A source right by the camera's x and y plays at full volume though the camera is 8 back.
  auto tone = clip("tone.wav");
  dl::SoundSource& near = placed("Near", {-30, 4, 0}, 1, 5);
  near.playOneShot(tone);
  EXPECT_EQ(audio->played().back().heard, 1.0f);

  // Gone from the scene: the listener stays where it was.
  point.object().setActive(false);
  audio->update();
  EXPECT_EQ(audio->listenerPosition().x, -30);
}

TEST_F(Placement, PanFollowsTheSourcesOffsetAcrossTheScreen) {
  hearingPoint({10, 0, -8}, 8);
  auto tone = clip("tone.wav");
  struct Case {
    float dx;
    float pan;
  };
  const Case cases[] = {{-16, -1}, {-8, -1}, {-4, -0.5f}, {0, 0}, {2, 0.25f}, {4, 0.5f}, {8, 1}, {12, 1}};
  double lastBalance = -2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "source " << c.dx << " from the listener");
    dl::SoundSource& s = placed("Src", {10 + c.dx, 0, 0}, 1, 40);
    s.playOneShot(tone);
    audio->update();
    EXPECT_NEAR(audio->played().back().pan, c.pan, 1e-5);
    const auto [left, right] = leftRight();
    const double balance = (right - left) / (right + left);
    if (c.dx == 0) {
      EXPECT_NEAR(balance, 0, 1e-3);
    } else if (c.dx < 0) {
      EXPECT_LT(balance, -0.1);
    } else {
      EXPECT_GT(balance, 0.1);
    }
    EXPECT_GE(balance, lastBalance - 1e-6) << "further right never sounds further left";
    lastBalance = balance;
    s.stop();
    audio->update();
  }
}

TEST_F(Placement, DistanceFadesLinearlyBetweenTheTwoDistancesAndFollowsAMovingSource) {
  hearingPoint({0, 0, -8});
  auto tone = clip("tone.wav", {.seconds = 2});
  // Straight above the listener (no pan), so each channel carries the fade alone.
  dl::SoundSource& s = placed("Above", {0, 0, 0}, 2, 10, tone);
  s.play();
  const auto [fullL, fullR] = leftRight();
  ASSERT_GT(fullL, 0.05);
  struct Case {
    float y;
    float heard;
  };
  for (const Case c :
       {Case{0, 1}, Case{2, 1}, Case{4, 0.75f}, Case{6, 0.5f}, Case{9, 0.125f}, Case{10, 0}, Case{30, 0}}) {
    SCOPED_TRACE(testing::Message() << "source at distance " << c.y);
    s.object().setPosition({0, c.y, 0});
    audio->update();
    audio->render(frames(0.05));  // the gain glides to its new value over a few samples
    const auto [l, r] = leftRight();
    EXPECT_NEAR(l / fullL, c.heard, 0.01);
    EXPECT_NEAR(r / fullR, c.heard, 0.01);
  }
}

TEST_F(Placement, TheOffsetMovesWhereTheSoundIsHeardFrom) {
  hearingPoint({0, 0, -8});
  auto tone = clip("tone.wav");
  dl::SoundSource& s = placed("Panel", {0, -40, 0}, 5, 10);
  s.playOneShot(tone);
  EXPECT_EQ(audio->played().back().heard, 0.0f) << "the panel itself is 40 below";
  s.placeOffset = {-4, 40};
  s.playOneShot(tone);
  const dl::PlayRecord& r = audio->played().back();
  EXPECT_EQ(r.heard, 1.0f);
  EXPECT_EQ(r.pan, -0.5f);
  EXPECT_EQ(dl::traceLine(r), "audio: tone.wav source=Panel vol=1.00 pitch=1.00 pan=-0.50 at=-4.0,0.0 heard=1.00");
}

}  // namespace
