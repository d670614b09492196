// The caption of every sound the game can play, keyed by the clip's path as the level
// data names it (content/captions.json). Each entry either captions its clip or says why
// the clip carries nothing a player would miss without sound ("quiet"): a clip the file
// does not name is a mistake the caption check catches.
//
//   "sounds/creature/growl.wav":   {"caption": "something growls", "placed": true}
//   "sounds/telephone/voice_4.wav": {"speaker": "Man's voice", "caption": "4", "joins": true}
//   "sounds/telephone/ring_loop.wav": {"caption": "telephone ringing", "holds": true}
//   "sounds/player/footstep_1.wav": {"quiet": "the player's own steps"}
//
// placed: the caption says which side the sound comes from ("to the left").
// joins:  a voice's words that follow each other closely join on one line.
// holds:  a looping sound's caption stays as long as the loop is heard; other loops show
//         their caption for a moment each time they become audible.
// audibleAt: the played volume (0 to 1) from which the sound counts as heard; for a sound
//         that is always there, quiet, and tells something only when it grows loud (the
//         heartbeat of a player whose sanity is low).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace game {

struct CaptionEntry {
  std::string caption;  // empty for a quiet clip
  std::string speaker;  // a voice's name; empty for other sounds
  std::string quiet;    // why a clip has no caption
  bool placed = false;
  bool joins = false;
  bool holds = false;
  float audibleAt = 0;  // 0: the board's own threshold

  bool captioned() const { return !caption.empty(); }
};

class CaptionTable {
 public:
  static constexpr const char* kDefaultFile = "captions.json";

  // Parses the file's text; `file` names it in errors. On an error the table is empty.
  static CaptionTable parse(const std::string& text, const std::string& file, std::string& error);
  // Reads and parses a file.
  static CaptionTable load(const std::string& path, std::string& error);

  // The entry of a clip path, or null when the table does not name it.
  const CaptionEntry* find(const std::string& clip) const;
  const std::map<std::string, CaptionEntry>& entries() const { return entries_; }

 private:
  std::map<std::string, CaptionEntry> entries_;
};

}  // namespace game
