/*
 * Works out positions, directions and key counts from plain values, with no access to the scene.
 * The light functions build on one another: safeDirection asks isLit and nearestDark, and
 * LightMemory supplies the spans they are given while a creature is about. Apart from that memory
 * nothing is kept between calls.
 */
#include "app/autoplay_moves.h"

#include <algorithm>
#include <cmath>

namespace dlapp::autoplay {

bool Reach::covers(dl::Vec3 feet, float margin) const {
  const float dx = feet.x - centre.x, dy = feet.y - centre.y, dz = kind == ReachKind::Space ? feet.z - centre.z : 0;
  // A positive margin shrinks the reach and a negative one widens it: with range 1, a margin of
  // 0.12 asks for 0.88 or nearer, while -0.08 still counts 1.08 as covered.
  return std::sqrt(dx * dx + dy * dy + dz * dz) <= range - margin;
}

std::optional<float> interactionSpot(float fromX, dl::Vec3 feet, const Reach& target, const std::vector<Reach>& avoid,
                                     float searchWidth) {
  // Stand well inside the reach (the walk stops within a few hundredths), but outside
  // every reach that the same key would also work.
  constexpr float kMargin = 0.12f, kAvoidMargin = -0.08f, kStep = 0.02f;
  std::optional<float> best;
  for (float d = -searchWidth; d <= searchWidth; d += kStep) {
    const dl::Vec3 at{target.centre.x + d, feet.y, feet.z};
    if (!target.covers(at, kMargin)) continue;
    bool clear = true;
    for (const Reach& other : avoid)
      if (other.covers(at, kAvoidMargin)) clear = false;
    if (!clear) continue;
    // Of the clear spots, the one nearest the target's centre first (so a short walk
    // never leaves the player on the reach's edge), then the one nearest the player.
    const float score = std::fabs(d) * 2 + std::fabs(at.x - fromX) * 0.25f;
    // With the target at 10 and the player at 6, the centre scores 0 + 1 = 1 and the spot at 9
    // scores 2 + 0.75 = 2.75, so the centre wins unless something to avoid covers it.
    if (!best || score < std::fabs(*best - target.centre.x) * 2 + std::fabs(*best - fromX) * 0.25f) best = at.x;
  }
  return best;
}

bool isLit(float x, const std::vector<LitSpan>& lit) {
  return std::any_of(lit.begin(), lit.end(), [x](const LitSpan& s) { return s.contains(x); });
}

void LightMemory::see(double now, int floor, const std::vector<LitSpan>& lit) {
  if (floor != floor_) sights_.clear();
  floor_ = floor;
  std::erase_if(sights_, [&](const Sight& s) { return now - s.at > seconds_; });
  sights_.push_back({now, lit});
}

std::vector<LitSpan> LightMemory::recent() const {
  std::vector<LitSpan> all;
  for (const Sight& s : sights_) all.insert(all.end(), s.lit.begin(), s.lit.end());
  return all;
}

int directionTo(float x, float targetX, float tolerance) {
  if (targetX > x + tolerance) return 1;
  if (targetX < x - tolerance) return -1;
  return 0;
}

int safeDirection(float x, int wanted, const std::vector<LitSpan>& lit, float lookAhead) {
  if (isLit(x, lit)) return directionTo(x, nearestDark(x, lit), 0.01f);
  if (wanted == 0) return 0;
  for (float d = 0.05f; d <= lookAhead + 1e-4f; d += 0.05f)
    if (isLit(x + wanted * d, lit)) return 0;
  return wanted;
}

float nearestDark(float x, const std::vector<LitSpan>& lit, float step) {
  for (float d = 0; d < 100; d += step) {
    // Goes one step beyond the first dark point, to stand clear of the edge. From 5 in a span from
    // 4 to 5.25, 5.3 is the first dark point found and 5.4 is returned. Left is tried first, so it
    // wins a tie.
    if (!isLit(x - d, lit)) return x - d - (d > 0 ? step : 0);
    if (!isLit(x + d, lit)) return x + d + (d > 0 ? step : 0);
  }
  return x;
}

std::optional<float> nearestLight(float x, const std::vector<LitSpan>& lit, float maxDistance) {
  std::optional<float> best;
  for (const LitSpan& s : lit) {
    // The middle of the span: sanity comes back there even if the light sways a little.
    const float middle = (s.left + s.right) / 2;
    if (std::fabs(middle - x) > maxDistance) continue;
    if (!best || std::fabs(middle - x) < std::fabs(*best - x)) best = middle;
  }
  return best;
}

std::vector<ArrowPresses> codePresses(const std::string& shown, const std::string& wanted) {
  std::vector<ArrowPresses> presses;
  for (std::size_t i = 0; i < wanted.size() && i < shown.size(); ++i) {
    const int from = shown[i] - '0', to = wanted[i] - '0';
    if (from < 0 || from > 9 || to < 0 || to > 9 || from == to) continue;
    // From 9 to 2 this gives 3 presses up; from 2 to 9 it gives 7, which becomes 3 down. Five
    // either way goes up.
    const int upCount = (to - from + 10) % 10;
    if (upCount <= 5)
      presses.push_back({i, true, upCount});
    else
      presses.push_back({i, false, 10 - upCount});
  }
  return presses;
}

std::optional<std::size_t> nextSwitchToPress(const std::vector<bool>& on) {
  for (std::size_t i = 0; i < on.size(); ++i)
    if (!on[i]) return i;
  return std::nullopt;
}

std::string codeDigits(long long code, std::size_t displays) {
  std::string digits = std::to_string(code < 0 ? -code : code);
  // Pads short codes only: a code with more digits than displays keeps them all.
  if (digits.size() < displays) digits.insert(0, displays - digits.size(), '0');
  return digits;
}

}  // namespace dlapp::autoplay
