/*
 * Converts easings to names and lists them as name and number pairs from the same table.
 */
#include "engine/tween/ease.h"

namespace dl {

const char* easeName(Ease ease) {
  // Indexed by the enumerator's number, so the order must match the enum, from Linear at 0 to
  // InOutBack at 18.
  static constexpr const char* kNames[kEaseCount] = {
      "Linear",  "InSine",    "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic", "OutCubic",  "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InExpo",
      "OutExpo", "InOutExpo", "InBack",     "OutBack",   "InOutBack",
  };
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

std::vector<EnumEntry> EnumNames<Ease>::entries() {
  std::vector<EnumEntry> out;
  out.reserve(kEaseCount);
  for (int i = 0; i < kEaseCount; ++i) out.push_back({easeName(static_cast<Ease>(i)), i});
  return out;
}

}  // namespace dl
