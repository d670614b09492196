/*
 * Runs tweens out of three parallel arrays that share one index, with rarer data in a side pool of
 * extras. Starting a tween appends to the arrays; stopping only sets kEnded, and the next
 * advance() steps the live records, calls their setters and closes the gaps in start order. That
 * order makes ids ascend, which find() relies on between passes. Setters and completions may start
 * or stop tweens in mid-pass, so references into the arrays must not be used after such a call.
 * Sequences are advanced last.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/scene.h"
#include "engine/tween/tween_sequence.h"

namespace dl {

// --- builder ---

std::ptrdiff_t TweenBuilder::index() const {
  // The builder keeps an id, not an index, because each pass can shift records. Every option goes
  // through here, so setting one on an ended tween does nothing.
  if (!runner_ || id_ == 0) return -1;
  const std::ptrdiff_t i = runner_->find(id_);
  return i >= 0 && runner_->isRunning(static_cast<std::size_t>(i)) ? i : -1;
}

TweenBuilder& TweenBuilder::ease(Ease ease) {
  if (const std::ptrdiff_t i = index(); i >= 0) {
    TweenRecord& r = runner_->records_[static_cast<std::size_t>(i)];
    r.ease = ease;
    // The curve would otherwise still win over the named ease, since easedProgress() looks at it
    // first.
    r.flags &= static_cast<std::uint8_t>(~TweenRecord::kCurveEase);
  }
  return *this;
}

TweenBuilder& TweenBuilder::ease(const Curve& curve) {
  if (const std::ptrdiff_t i = index(); i >= 0) {
    // The extra must exist before the flag is set: curveOf() indexes extras_ on the flag alone.
    runner_->extraOf(runner_->info_[static_cast<std::size_t>(i)]).curve = curve;
    runner_->records_[static_cast<std::size_t>(i)].flags |= TweenRecord::kCurveEase;
  }
  return *this;
}

TweenBuilder& TweenBuilder::unscaled(bool on) {
  if (const std::ptrdiff_t i = index(); i >= 0) {
    TweenRecord& r = runner_->records_[static_cast<std::size_t>(i)];
    if (on)
      r.flags |= TweenRecord::kUnscaled;
    else
      r.flags &= static_cast<std::uint8_t>(~TweenRecord::kUnscaled);
  }
  return *this;
}

TweenBuilder& TweenBuilder::loops(int count) {
  if (const std::ptrdiff_t i = index(); i >= 0)
    runner_->info_[static_cast<std::size_t>(i)].loopsLeft = count < 0 ? -1 : std::max(count, 1) - 1;
  return *this;
}

TweenBuilder& TweenBuilder::onComplete(std::function<void()> done) {
  if (const std::ptrdiff_t i = index(); i >= 0)
    runner_->extraOf(runner_->info_[static_cast<std::size_t>(i)]).onComplete = std::move(done);
  return *this;
}

bool TweenBuilder::running() const { return index() >= 0; }

void TweenBuilder::stop() {
  if (runner_) runner_->stop(id_);
}

// --- runner ---

TweenRunner::TweenRunner(Log* log) : log_(log) { setCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity); }

// Defined here because destroying the sequence pointers needs the complete TweenSequence type,
// which the header only declares.
TweenRunner::~TweenRunner() = default;

void TweenRunner::setCapacity(std::size_t tweens, std::size_t sequences) {
  // At least 1, so that doubling in grow() always gains room.
  capacity_ = std::max({tweens, records_.size(), std::size_t{1}});
  records_.reserve(capacity_);
  wide_.reserve(capacity_);
  info_.reserve(capacity_);
  unmoved_.reserve(capacity_);
  // Completions, curves and large setters are rarer than tweens.
  const std::size_t extras = std::max<std::size_t>(capacity_ / 8, 64);
  extras_.reserve(extras);
  freeExtras_.reserve(extras);
  sequenceCapacity_ = std::max({sequences, sequences_.size(), std::size_t{1}});
  sequences_.reserve(sequenceCapacity_);
  spareSequences_.reserve(sequenceCapacity_);
  while (sequences_.size() + spareSequences_.size() < sequenceCapacity_)
    spareSequences_.push_back(std::make_unique<TweenSequence>());
}

// Reserving may move all the arrays, so references to records, wide values or infos taken before
// an allocation are invalid after it.
void TweenRunner::grow() {
  const std::size_t old = capacity_;
  capacity_ = old * 2;
  records_.reserve(capacity_);
  wide_.reserve(capacity_);
  info_.reserve(capacity_);
  unmoved_.reserve(capacity_);
  if (log_)
    log_->write("tweens: more than " + std::to_string(old) + " tweens at once, the pool grows to " +
                std::to_string(capacity_) + " (raise it with setCapacity)");
}

TweenRecord& TweenRunner::allocate(Tracked& target, float duration) {
  if (records_.size() >= capacity_) grow();
  TweenRecord& r = records_.emplace_back();
  wide_.emplace_back();
  Info& info = info_.emplace_back();
  r.target = &target;
  info.target = Handle<Tracked>(&target);
  r.flags = TweenRecord::kUnmoved;
  // Zero, negative and NaN durations fail the first test. The second catches durations so tiny
  // that the division overflows to infinity, such as 1e-40.
  if (duration > 0 && 1 / duration < std::numeric_limits<float>::max()) {
    r.rate = 1 / duration;
  } else {
    r.rate = std::numeric_limits<float>::max();
    r.flags |= TweenRecord::kZeroLength;
  }
  // Ids must be handed out in the order records are appended, or the binary search in find()
  // breaks.
  info.id = nextId_++;
  ++startedSincePass_;
  return r;
}

// Reuses a freed slot before appending one. The reference is good only until the next call, which
// may grow extras_.
TweenRunner::Extra& TweenRunner::extraOf(Info& info) {
  if (info.extra == kNoExtra) {
    if (!freeExtras_.empty()) {
      info.extra = freeExtras_.back();
      freeExtras_.pop_back();
    } else {
      info.extra = static_cast<std::uint32_t>(extras_.size());
      extras_.emplace_back();
    }
  }
  return extras_[info.extra];
}

const Curve* TweenRunner::curveOf(std::size_t i) const {
  return (records_[i].flags & TweenRecord::kCurveEase) ? &extras_[info_[i].extra].curve : nullptr;
}

// Returns the extra to the free list and drops what its callback and boxed setter hold. The curve
// may stay behind: it is read only through a record's kCurveEase flag, and ease() overwrites it
// before setting that.
void TweenRunner::release(std::size_t i) {
  Info& info = info_[i];
  if (info.extra != kNoExtra) {
    Extra& e = extras_[info.extra];
    e.onComplete = nullptr;
    e.boxedSetter.reset();
    freeExtras_.push_back(info.extra);
    info.extra = kNoExtra;
  }
  records_[i].flags |= TweenRecord::kEnded;
  records_[i].target = nullptr;
  info.target.reset();
}

std::ptrdiff_t TweenRunner::find(TweenId id) const {
  if (id == 0) return -1;
  // During a pass the pool is being compacted and only a plain search is sure.
  if (advancing_) {
    for (std::size_t i = 0; i < info_.size(); ++i)
      if (info_[i].id == id) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  // Ids grow in start order (64 bits never wrap) and the pool keeps that order.
  auto it = std::lower_bound(info_.begin(), info_.end(), id, [](const Info& r, TweenId v) { return r.id < v; });
  return it != info_.end() && it->id == id ? it - info_.begin() : -1;
}

bool TweenRunner::isRunning(std::size_t i) const {
  // The handle is checked too, because a tween whose target was destroyed gets its kEnded flag
  // only in a later pass.
  return !(records_[i].flags & TweenRecord::kEnded) && info_[i].target;
}

bool TweenRunner::running(TweenId id) const {
  const std::ptrdiff_t i = find(id);
  return i >= 0 && isRunning(static_cast<std::size_t>(i));
}

std::size_t TweenRunner::runningCount() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < records_.size(); ++i) n += isRunning(i) ? 1 : 0;
  return n;
}

bool TweenRunner::stop(TweenId id) {
  const std::ptrdiff_t i = find(id);
  if (i < 0 || (records_[static_cast<std::size_t>(i)].flags & TweenRecord::kEnded)) return false;
  // Only marks the record. Erasing it here would shift the indices under a pass that may be
  // running, so advance() removes it.
  records_[static_cast<std::size_t>(i)].flags |= TweenRecord::kEnded;
  return true;
}

void TweenRunner::stopAll(const Tracked& target) {
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (info_[i].target.get() == &target) records_[i].flags |= TweenRecord::kEnded;
  for (auto& s : sequences_)
    if (s->target.get() == &target) stopSequence(*s);
}

namespace {

float easedProgress(const TweenRecord& r, const Curve* curve, float t) {
  if (curve) return curve->evaluate(t);
  if (r.ease == Ease::Linear) return t;
  // Most tweens use the default: a constant ease lets the compiler inline its formula.
  if (r.ease == kDefaultEase) return evaluateEase(kDefaultEase, t);
  return evaluateEase(r.ease, t);
}

constexpr std::uint8_t kScaledUnmoved = TweenRecord::kUnmoved;
// Together with kUnmoved these form the mask in replaceFrozenTwins(): a waiting curve tween (16 +
// 4) masks to 16 and qualifies, an unscaled one (16 + 1) gives 17 and does not.
constexpr std::uint8_t kTwinBlockers = TweenRecord::kEnded | TweenRecord::kUnscaled | TweenRecord::kZeroLength;

}  // namespace

// `newer` writes after `older` every frame, from the same setter to the same target, and
// `older` ends no later, with nothing to call: dropping `older` changes no write anyone sees.
bool TweenRunner::covers(std::size_t newer, std::size_t older) const {
  const TweenRecord& a = records_[newer];
  const TweenRecord& b = records_[older];
  const Info& ai = info_[newer];
  const Info& bi = info_[older];
  if (a.target != b.target || a.apply != b.apply || ai.setterKind != bi.setterKind) return false;
  // Inline captures are compared as bytes; the unused tail is zeroed when the record is made, so
  // it compares equal.
  if (ai.setterKind == nullptr || std::memcmp(wide_[newer].setter, wide_[older].setter, TweenRecord::kSetterBytes) != 0)
    return false;
  // A completion must still be called, so its tween stays. Boxed setters store only a heap
  // address, which says nothing about whether their captures match.
  if (bi.extra != kNoExtra && (extras_[bi.extra].onComplete || extras_[bi.extra].boxedSetter)) return false;
  if (ai.extra != kNoExtra && extras_[ai.extra].boxedSetter) return false;
  if (bi.loopsLeft != 0 || ai.loopsLeft < 0) return false;
  // Both stand at progress 0, so the higher rate ends first: an older 0.5 s tween (rate 2) gives
  // way to a newer 1 s one (rate 1), but not the other way round.
  return b.rate >= a.rate;
}

void TweenRunner::replaceFrozenTwins() {
  unmoved_.clear();
  // Only tweens started since the last pass look for older twins. With 10 records and 3 new ones,
  // indices 7 to 9 search, while the earlier ones are just collected as candidates.
  const std::size_t firstNew = records_.size() - std::min(startedSincePass_, records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const TweenRecord& r = records_[i];
    if ((r.flags & (kScaledUnmoved | kTwinBlockers)) != kScaledUnmoved || !info_[i].target) continue;
    if (i >= firstNew)
      for (std::uint32_t older : unmoved_)
        if (!(records_[older].flags & TweenRecord::kEnded) && covers(i, older))
          records_[older].flags |= TweenRecord::kEnded;
    unmoved_.push_back(static_cast<std::uint32_t>(i));
  }
}

// Something tracked was destroyed since the last look: end the tweens whose target went.
void TweenRunner::dropDeadTargets() {
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i].target && !info_[i].target) records_[i].flags |= TweenRecord::kEnded;
  // While this count stays the same, advance() can skip the handle check and use the plain target
  // pointers.
  checkedEndings_ = Tracked::endings();
}

bool TweenRunner::endOfPlay(std::size_t i) {
  bool finished = info_[i].loopsLeft == 0;
  {
    TweenRecord& r = records_[i];
    Info& info = info_[i];
    if (!finished && !(r.flags & TweenRecord::kZeroLength)) {
      // One long frame can cover several plays. With 2 loops left, progress 2.5 uses up both and
      // goes on at 0.5 in the last play, while 3.1 is past them all and finishes.
      const float passes = std::floor(r.progress);
      if (info.loopsLeft > 0 && passes > static_cast<float>(info.loopsLeft)) {
        finished = true;
      } else {
        r.progress = std::max(0.0f, r.progress - passes);
        if (info.loopsLeft > 0) info.loopsLeft -= static_cast<std::int32_t>(passes);
      }
    }
    // A zero-length tween that loops forever holds its end value.
    const float t = finished || (r.flags & TweenRecord::kZeroLength) ? 1.0f : r.progress;
    r.apply(*r.target, r, wide_[i], easedProgress(r, curveOf(i), t));  // game code: the pool may move
  }
  // Fetched again by index, since the setter may have started tweens and moved the pool.
  TweenRecord& after = records_[i];
  if (after.flags & TweenRecord::kEnded) return false;  // its own setter stopped it
  if (!finished) return true;
  // Marked before the completion runs, so code in it already sees this tween as not running.
  after.flags |= TweenRecord::kEnded;
  const std::uint32_t extra = info_[i].extra;
  if (extra == kNoExtra || !extras_[extra].onComplete) return false;
  // Moved to a local first: the completion may start tweens that grow extras_, which would move
  // the function while it runs.
  std::function<void()> completion = std::move(extras_[extra].onComplete);
  extras_[extra].onComplete = nullptr;
  completion();
  return false;
}

void TweenRunner::advance(float scaledSeconds, float unscaledSeconds) {
  if (Tracked::endings() != checkedEndings_) dropDeadTargets();
  // Needed only while scaled time stands still; otherwise the waiting tweens move in this pass and
  // are no longer unmoved.
  if (scaledSeconds == 0 && startedSincePass_ > 0) replaceFrozenTwins();
  startedSincePass_ = 0;
  advancing_ = true;
  // Fixed before the loop, so tweens that setters append during the pass get no step until the
  // next one.
  const std::size_t count = records_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    bool alive = false;
    {
      TweenRecord& r = records_[i];
      // A setter may destroy things: then each further target is checked before its write.
      if (!(r.flags & TweenRecord::kEnded) && (Tracked::endings() == checkedEndings_ || info_[i].target)) {
        const float dt = (r.flags & TweenRecord::kUnscaled) ? unscaledSeconds : scaledSeconds;
        if (dt != 0) r.flags &= static_cast<std::uint8_t>(~TweenRecord::kUnmoved);
        // A 0.5 s tween has rate 2, so a frame of 0.1 s adds 0.2.
        r.progress += dt * r.rate;
        if (r.progress >= 1) {
          alive = endOfPlay(i);
        } else {
          r.apply(*r.target, r, wide_[i], easedProgress(r, curveOf(i), r.progress));
          alive = !(records_[i].flags & TweenRecord::kEnded);  // game code may have stopped it
        }
      }
    }
    if (!alive) {
      release(i);
      continue;
    }
    // Survivors slide down over the gaps: if index 1 ended, 2 moves to 1 and 3 to 2. All three
    // arrays must move together, as they share the index.
    if (kept != i) {
      records_[kept] = records_[i];
      wide_[kept] = wide_[i];
      info_[kept] = std::move(info_[i]);
      records_[i].flags = TweenRecord::kEnded;  // a moved-out slot matches no target or id
      records_[i].target = nullptr;
      info_[i].id = 0;
    }
    ++kept;
  }
  // Tweens started during the pass keep their place after the older ones.
  const std::size_t keptOld = kept;
  // These were not stepped, but a setter or completion may have stopped one already, so ended ones
  // are dropped here too.
  for (std::size_t i = count; i < records_.size(); ++i) {
    if (records_[i].flags & TweenRecord::kEnded) {
      release(i);
      continue;
    }
    if (kept != i) {
      records_[kept] = records_[i];
      wide_[kept] = wide_[i];
      info_[kept] = std::move(info_[i]);
    }
    ++kept;
  }
  records_.resize(kept);
  wide_.resize(kept);
  info_.resize(kept);
  advancing_ = false;
  // Those started during the pass still have an unmoved twin to look for.
  startedSincePass_ = kept - keptOld;
  advanceSequences(scaledSeconds, unscaledSeconds);
}

void TweenRunner::advancePhase(Scene& scene) {
  const Clock& clock = scene.context().clock;
  advance(clock.deltaTime(), clock.unscaledDeltaTime());
}

}  // namespace dl
