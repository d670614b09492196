// The stated ranges of our mix (mix.json): what each kind of sound should measure in the
// game, and which kind each clip is, with the volume it plays at.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace clip_check {

struct KindRange {
  double low = 0, high = 0;  // loudness in the game (LUFS): clip loudness plus its volume in dB
};

struct ClipEntry {
  std::string kind;
  double volume = 1;  // what it usually plays at
  bool loop = false;
};

// "kind's in-game loudness minus `over`'s lies within [low, high]"
struct Relation {
  std::string kind;
  std::string over;  // a clip path
  double low = 0, high = 1e9;
};

struct MixRanges {
  double truePeakMax = -1;
  double dcMax = 0.002;
  double edgeMaxDb = -30;
  double seamMax = 0.05;
  std::map<std::string, KindRange> kinds;
  std::map<std::string, ClipEntry> clips;
  std::vector<Relation> relations;
};

// Reads mix.json; an error names the file and the entry at fault.
bool readMixRanges(const std::string& file, MixRanges& out, std::string& error);

}  // namespace clip_check
