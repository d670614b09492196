// The autoplay's decisions that need no engine: where to stand to use something, which
// way to step while a creature crosses, which arrows set a code, which fuse switch to
// press next. The pilot reads the scene into these plain values and acts on the answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace dlapp::autoplay {

// How an interactable measures the player's distance: x and y, or x, y and z.
enum class ReachKind { Plane, Space };

struct Reach {
  dl::Vec3 centre;
  float range = 0;
  ReachKind kind = ReachKind::Space;
  // Whether a player standing with the feet at `feet` is within reach.
  bool covers(dl::Vec3 feet, float margin = 0) const;
};

// Where to stand (an x on the player's floor) so that `target` is within reach with some
// margin and none of `avoid` is, as near to `fromX` as possible; none when no spot within
// `searchWidth` of the target does. `feet` gives the player's y and z.
std::optional<float> interactionSpot(float fromX, dl::Vec3 feet, const Reach& target, const std::vector<Reach>& avoid,
                                     float searchWidth = 4);

// A stretch of floor that a lamp lights, left to right.
struct LitSpan {
  float left = 0, right = 0;
  bool contains(float x) const { return x >= left && x <= right; }
};

bool isLit(float x, const std::vector<LitSpan>& lit);

// The floor that light has reached lately. A swinging lamp lights a different stretch
// each moment: a spot that is dark now may be lit a second later, so while a creature
// crosses, the bot keeps out of everywhere a lamp has shone within `seconds`.
class LightMemory {
 public:
  explicit LightMemory(double seconds) : seconds_(seconds) {}
  // This moment's lit spans on the player's floor; `floor` names it (a new floor forgets).
  void see(double now, int floor, const std::vector<LitSpan>& lit);
  // Every span seen within the memory's time (the spans may overlap).
  std::vector<LitSpan> recent() const;

 private:
  struct Sight {
    double at;
    std::vector<LitSpan> lit;
  };
  double seconds_;
  int floor_ = 0;
  std::vector<Sight> sights_;
};

// The direction to walk (-1, 0, +1) to get from `x` to `targetX` within `tolerance`.
int directionTo(float x, float targetX, float tolerance);

// While a creature is about, the player must stay out of light: a step that would carry
// the player from the dark into a lit span within `lookAhead` is refused (0). A player who
// already stands in light walks to the nearest dark, whatever was wanted.
int safeDirection(float x, int wanted, const std::vector<LitSpan>& lit, float lookAhead);

// The nearest x in the dark, searched outwards from `x` in steps of `step`.
float nearestDark(float x, const std::vector<LitSpan>& lit, float step = 0.1f);

// The nearest lit x to rest under, if any span is within `maxDistance`.
std::optional<float> nearestLight(float x, const std::vector<LitSpan>& lit, float maxDistance);

// Arrow presses that turn the displays of a code lock from `shown` to `wanted` (digits,
// one per display, the same count): each display counts the short way round.
struct ArrowPresses {
  std::size_t display = 0;
  bool up = true;
  int count = 0;
};
std::vector<ArrowPresses> codePresses(const std::string& shown, const std::string& wanted);

// The next switch to press in a row where some switches knock or pull their neighbours:
// the first one that is off (the level's links are made so that this settles), none when
// all are on.
std::optional<std::size_t> nextSwitchToPress(const std::vector<bool>& on);

// The six digits of a code as the lock shows them ("004821" for 4821).
std::string codeDigits(long long code, std::size_t displays);

}  // namespace dlapp::autoplay
