/*
 * Turns sounds into lines of text. A one-shot sound is captioned when its start is reported; a
 * loop is only put on a list then, and checked every frame for whether it can be heard. Both
 * routes end in show, which updates a line already up or adds a new one. Each frame drops the
 * lines whose time is over, and present writes the rest to the screen. Times are unscaled, so
 * captions also run out while the game's time is stopped.
 */
#include "game/Scripts/UI/CaptionBoard.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/ui/font_library.h"
#include "game/Scripts/GameController/PlayerOptions.h"

namespace game {

namespace {
// An end time that no clock reaches, for the lines of loops that stay up as long as they are
// heard.
constexpr double kForever = std::numeric_limits<double>::infinity();
}

void CaptionBoard::describe(dl::TypeBuilder<CaptionBoard>& t) {
  t.field("line", &CaptionBoard::line);
  t.field("plate", &CaptionBoard::plate);
  t.field("table", &CaptionBoard::table);
  t.field("maxLines", &CaptionBoard::maxLines);
  t.field("sideDistance", &CaptionBoard::sideDistance);
  t.field("platePadding", &CaptionBoard::platePadding);
}

void CaptionBoard::onCreate() {
  std::string error;
  _table = CaptionTable::load((std::filesystem::path(context().assets.root()) / table).string(), error);
  if (!error.empty()) log("CaptionBoard: " + object().path() + ": " + error + "; nothing is captioned");
  _player = dl::Handle<dl::SceneObject>(scene()->findWithTag("Player"));
  if (auto* audio = context().service<dl::AudioSystem>())
    audio->soundStarted.subscribe(
        *this, [this](dl::Component* sender, const dl::PlayRecord& record) { OnSoundStarted(sender, record); });
  // Loops that woke with the scene started before anyone listened.
  for (dl::SoundSource* source : scene()->findAllComponents<dl::SoundSource>(true))
    if (source->loop && source->clip) track(*source, source->clip.path);
  present();
}

void CaptionBoard::OnSoundStarted(dl::Component* sender, const dl::PlayRecord& record) {
  const CaptionEntry* entry = _table.find(record.clip);
  auto* source = dynamic_cast<dl::SoundSource*>(sender);
  if (!entry || !entry->captioned() || !source) return;
  // Listed even while captions are off or the loop is too quiet, since followLoops judges both
  // later, frame by frame.
  if (record.loop) {
    track(*source, record.clip);
    return;
  }
  // A sound played at no volume tells the player nothing.
  if (record.volume < std::max(kAudible, entry->audibleAt) || !settings::captionsOn(context())) return;
  show(*entry, source, context().clock.unscaledTime() + holdFor(record.clip), false);
}

void CaptionBoard::track(dl::SoundSource& source, const std::string& clip) {
  const CaptionEntry* entry = _table.find(clip);
  if (!entry || !entry->captioned()) return;
  // The same source and clip are listed once, so a loop that is stopped and started again does not
  // add up. One source may still have several entries with different clips.
  for (const Loop& loop : _loops)
    if (loop.source.get() == &source && loop.clip == clip) return;
  _loops.push_back({dl::Handle<dl::SoundSource>(&source), clip, entry, false});
}

void CaptionBoard::onFrame() {
  const double now = context().clock.unscaledTime();
  if (!settings::captionsOn(context())) {
    _shown.clear();
    // Forgetting what was heard makes a loop that is still playing count as newly heard when
    // captions come back on, so its caption appears again.
    for (Loop& loop : _loops) loop.heard = false;
  } else {
    followLoops(now);
    std::erase_if(_shown, [now](const Shown& s) { return !s.held && s.expires <= now; });
  }
  present();
}

void CaptionBoard::followLoops(double now) {
  for (Loop& loop : _loops) {
    dl::SoundSource* source = loop.source.get();
    // The clip is compared as well, because a source may have been given another sound since it
    // was listed.
    const bool heard = source && source->live() && source->loop && source->clip.path == loop.clip &&
                       source->isPlaying() && source->playedVolume() >= std::max(kAudible, loop.entry->audibleAt);
    if (heard && !loop.heard)
      show(*loop.entry, source, loop.entry->holds ? kForever : now + kLoopSeconds, loop.entry->holds);
    else if (heard && loop.entry->holds)
      show(*loop.entry, source, kForever, true);  // keeps its side up to date as the player moves
    else if (!heard && loop.heard && loop.entry->holds)
      release(*loop.entry);
    loop.heard = heard;
  }
  // Done after the pass, so a loop whose source is gone has first had its held line released
  // above.
  std::erase_if(_loops, [](const Loop& loop) { return !loop.source; });
}

void CaptionBoard::show(const CaptionEntry& entry, const dl::SoundSource* source, double until, bool held) {
  const double now = context().clock.unscaledTime();
  const bool voice = !entry.speaker.empty();
  auto same = [&](const Shown& s) {
    // A voice keeps one line; another sound one line per caption.
    return voice ? s.entry->speaker == entry.speaker : s.entry == &entry;
  };
  // One line at most matches, since a new line is added only when none does.
  const auto it = std::find_if(_shown.begin(), _shown.end(), same);
  const std::string words = voice ? entry.caption : entry.caption + (entry.placed ? side(source) : "");
  if (it != _shown.end()) {
    // A pause longer than the ones between the words so far starts a new line.
    const double gap = now - it->updated;
    // Speech joins only while its rhythm holds. With words at 0, 1 and 2.4 s, the first gap of 1 s
    // is accepted if it is within kJoinSeconds; the next may last up to 1.5 s, so 1.4 s joins,
    // while 1.6 s would start afresh.
    const bool joins = voice && entry.joins && it->entry->joins && !held && gap <= kJoinSeconds &&
                       (it->gap == 0 || gap <= it->gap * 1.5);
    it->words = joins ? it->words + " " + entry.caption : words;
    // Zero means that no rhythm is known yet, so the next gap is held only to kJoinSeconds.
    it->gap = joins ? gap : 0;
    it->entry = &entry;
    it->expires = std::max(it->expires, until);
    it->updated = now;
    it->held = held;
    return;
  }
  // New lines go last and an update keeps its place, so trimming from the front drops the line
  // that was added first. At least one line is kept, even if maxLines is 0 or less.
  _shown.push_back({&entry, words, until, now, 0, held});
  while (static_cast<int>(_shown.size()) > std::max(maxLines, 1)) _shown.erase(_shown.begin());
}

void CaptionBoard::release(const CaptionEntry& entry) {
  std::erase_if(_shown, [&](const Shown& s) { return s.entry == &entry && s.held; });
}

std::string CaptionBoard::side(const dl::SoundSource* source) const {
  if (!source || !_player) return {};
  // Only the world x axis counts, not the way the player faces. With a sideDistance of 3, a sound
  // at -3.5 is to the left, and one at exactly -3 gets no side.
  const float dx = source->object().position().x - _player->position().x;
  if (dx < -sideDistance) return " to the left";
  if (dx > sideDistance) return " to the right";
  return {};
}

double CaptionBoard::holdFor(const std::string& clip) const {
  const auto sound = context().assets.get<dl::SoundClip>(clip);
  // A clip that cannot be had counts as 0 seconds long, and its caption still stays for at least
  // kMinSeconds.
  const double seconds = sound ? sound->seconds() : 0;
  return std::max<double>(kMinSeconds, seconds + kAfterSeconds);
}

std::string CaptionBoard::shownText() const {
  std::string text;
  for (const Shown& s : _shown) {
    if (!text.empty()) text += "\n";
    if (s.entry->speaker.empty())
      text += "[" + s.words + "]";
    else
      text += s.entry->speaker + ": " + s.words;
  }
  return text;
}

void CaptionBoard::present() {
  if (!line) return;
  const std::string text = shownText();
  const float size = settings::captionFontSize(context());
  // Spares the layout work on frames without a change. The line's own text is compared too, so the
  // caption is restored if something else overwrote it.
  if (text == _presented && size == _presentedSize && line->text == text) return;
  _presented = text;
  _presentedSize = size;
  line->text = text;
  line->fontSize = size;
  if (!plate) return;
  plate->object().setActive(!text.empty());
  const auto* lineRect = line->object().find<dl::UiRect>();
  dl::FontFace* face = dl::FontLibrary::global().face(line->font);
  if (text.empty() || !lineRect || !face) return;
  const dl::TextLayout layout = dl::layoutText(*face, text, line->style(), lineRect->size, 1.0f);
  float width = 0;
  // The plate fits the widest line after wrapping, not the full width of the text's rectangle.
  for (const dl::TextLine& l : layout.lines) width = std::max(width, l.width);
  const float height = layout.lineHeight * line->lineSpacing * static_cast<float>(layout.lines.size());
  plate->anchorMin = lineRect->anchorMin;
  plate->anchorMax = lineRect->anchorMax;
  plate->pivot = {0.5f, 0};
  // Lowered by the bottom padding while the height grows by twice that: text of 300 by 40 with
  // padding of 12 and 6 gives a plate of 324 by 52, set 6 lower than the line.
  plate->anchoredPosition = lineRect->anchoredPosition - dl::Vec2{0, platePadding.y};
  plate->size = {width + 2 * platePadding.x, height + 2 * platePadding.y};
}

}  // namespace game
