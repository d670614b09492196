// CaptionBoard: the one place where the game's sounds become captions. It listens to
// every sound the audio system starts, looks its clip up in the caption table
// (CaptionTable, content/captions.json) and shows the captioned ones on `line`, over a
// dark `plate` that fits the text, at the player's caption size:
//
//   [something growls to the left]        a sound, with its side when it matters
//   Man's voice: 4 7 2                    a voice, by the speaker's name
//
// A one-shot caption stays while its clip plays and at least kMinSeconds. A looping sound
// is captioned when it becomes audible (its played volume reaches kAudible, or the
// entry's audibleAt): for a moment,
// or for as long as it is heard when its entry holds. At most `maxLines` lines show, the
// newest at the bottom; the same caption again refreshes its line instead of adding one.
// A voice's joining words follow on its line until a longer pause starts a new one.
// With captions off nothing shows and nothing is kept for later.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/play_record.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/UI/CaptionTable.h"

namespace game {

class CaptionBoard : public dl::Behaviour {
 public:
  static constexpr float kMinSeconds = 2.5f;
  // A one-shot's caption stays this long after its clip ends.
  static constexpr float kAfterSeconds = 0.75f;
  // A loop that does not hold its caption shows it this long each time it is heard.
  static constexpr float kLoopSeconds = 3.0f;
  // Words of one voice this close together join on one line.
  static constexpr float kJoinSeconds = 1.5f;
  // Below this played volume a sound counts as not heard.
  static constexpr float kAudible = 0.05f;

  dl::Handle<dl::UiText> line;
  // The backing plate, a rect with an image; shown only under text.
  dl::Handle<dl::UiRect> plate;
  // Under the content folder.
  std::string table = CaptionTable::kDefaultFile;
  int maxLines = 3;
  // A placed sound further than this from the player (world units, sideways) is to one side.
  float sideDistance = 2.0f;
  // The plate's margin around the text, canvas units.
  dl::Vec2 platePadding{28, 12};

  void onCreate() override;
  void onFrame() override;

  // What the line shows now ("" with nothing to caption).
  std::string shownText() const;
  const CaptionTable& captions() const { return _table; }

  static void describe(dl::TypeBuilder<CaptionBoard>& t);

 private:
  struct Shown {
    const CaptionEntry* entry = nullptr;
    std::string words;  // a voice's joined words, or the caption with its side
    double expires = 0;
    double updated = 0;
    double gap = 0;     // between the last two words joined
    bool held = false;  // by a loop that is still heard
  };
  struct Loop {
    dl::Handle<dl::SoundSource> source;
    std::string clip;
    const CaptionEntry* entry = nullptr;
    bool heard = false;
  };

  void OnSoundStarted(dl::Component* sender, const dl::PlayRecord& record);
  void track(dl::SoundSource& source, const std::string& clip);
  void followLoops(double now);
  void show(const CaptionEntry& entry, const dl::SoundSource* source, double until, bool held);
  void release(const CaptionEntry& entry);
  std::string side(const dl::SoundSource* source) const;
  double holdFor(const std::string& clip) const;
  void present();

  CaptionTable _table;
  dl::Handle<dl::SceneObject> _player;
  std::vector<Shown> _shown;
  std::vector<Loop> _loops;
  std::string _presented;
  float _presentedSize = 0;
};

}  // namespace game
