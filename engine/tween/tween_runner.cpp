#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/scene.h"
#include "engine/tween/tween_sequence.h"

namespace dl {

// --- builder ---

TweenRecord* TweenBuilder::record() const {
  if (!runner_ || id_ == 0) return nullptr;
  TweenRecord* r = runner_->find(id_);
  return r && !(r->flags & TweenRecord::kEnded) && r->target ? r : nullptr;
}

TweenBuilder& TweenBuilder::ease(Ease ease) {
  if (TweenRecord* r = record()) {
    r->ease = ease;
    r->flags &= static_cast<std::uint8_t>(~TweenRecord::kCurveEase);
  }
  return *this;
}

TweenBuilder& TweenBuilder::ease(const Curve& curve) {
  if (TweenRecord* r = record()) {
    runner_->extraOf(*r).curve = curve;
    r->flags |= TweenRecord::kCurveEase;
  }
  return *this;
}

TweenBuilder& TweenBuilder::unscaled(bool on) {
  if (TweenRecord* r = record()) {
    if (on)
      r->flags |= TweenRecord::kUnscaled;
    else
      r->flags &= static_cast<std::uint8_t>(~TweenRecord::kUnscaled);
  }
  return *this;
}

TweenBuilder& TweenBuilder::loops(int count) {
  if (TweenRecord* r = record()) r->loopsLeft = count < 0 ? -1 : std::max(count, 1) - 1;
  return *this;
}

TweenBuilder& TweenBuilder::onComplete(std::function<void()> done) {
  if (TweenRecord* r = record()) runner_->extraOf(*r).onComplete = std::move(done);
  return *this;
}

bool TweenBuilder::running() const { return record() != nullptr; }

void TweenBuilder::stop() {
  if (runner_) runner_->stop(id_);
}

// --- runner ---

TweenRunner::TweenRunner(Log* log) : log_(log) {
  setCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

TweenRunner::~TweenRunner() = default;

void TweenRunner::setCapacity(std::size_t tweens, std::size_t sequences) {
  capacity_ = std::max({tweens, records_.size(), std::size_t{1}});
  records_.reserve(capacity_);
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

void TweenRunner::grow() {
  const std::size_t old = capacity_;
  capacity_ = old * 2;
  records_.reserve(capacity_);
  if (log_)
    log_->write("tweens: more than " + std::to_string(old) + " tweens at once, the pool grows to " +
                std::to_string(capacity_) + " (raise it with setCapacity)");
}

TweenRecord& TweenRunner::allocate(Tracked& target, float duration) {
  if (records_.size() >= capacity_) grow();
  TweenRecord& r = records_.emplace_back();
  r.target = Handle<Tracked>(&target);
  if (duration > 0 && 1 / duration < std::numeric_limits<float>::max()) {
    r.rate = 1 / duration;
  } else {
    r.rate = std::numeric_limits<float>::max();
    r.flags |= TweenRecord::kZeroLength;
  }
  r.id = nextId_++;
  return r;
}

TweenRunner::Extra& TweenRunner::extraOf(TweenRecord& r) {
  if (r.extra == TweenRecord::kNoExtra) {
    if (!freeExtras_.empty()) {
      r.extra = freeExtras_.back();
      freeExtras_.pop_back();
    } else {
      r.extra = static_cast<std::uint32_t>(extras_.size());
      extras_.emplace_back();
    }
  }
  return extras_[r.extra];
}

void TweenRunner::release(TweenRecord& r) {
  if (r.extra != TweenRecord::kNoExtra) {
    Extra& e = extras_[r.extra];
    e.onComplete = nullptr;
    e.boxedSetter.reset();
    freeExtras_.push_back(r.extra);
    r.extra = TweenRecord::kNoExtra;
  }
  r.flags |= TweenRecord::kEnded;
  r.target.reset();
}

TweenRecord* TweenRunner::find(TweenId id) {
  if (id == 0) return nullptr;
  // During a pass the pool is being compacted and only a plain search is sure.
  if (advancing_) {
    for (TweenRecord& r : records_)
      if (r.id == id) return &r;
    return nullptr;
  }
  // Ids grow in start order (64 bits never wrap) and the pool keeps that order.
  auto it = std::lower_bound(records_.begin(), records_.end(), id,
                             [](const TweenRecord& r, TweenId v) { return r.id < v; });
  return it != records_.end() && it->id == id ? &*it : nullptr;
}

const TweenRecord* TweenRunner::find(TweenId id) const { return const_cast<TweenRunner*>(this)->find(id); }

bool TweenRunner::running(TweenId id) const {
  const TweenRecord* r = find(id);
  return r && !(r->flags & TweenRecord::kEnded) && r->target;
}

std::size_t TweenRunner::runningCount() const {
  return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [](const TweenRecord& r) {
    return !(r.flags & TweenRecord::kEnded) && r.target;
  }));
}

bool TweenRunner::stop(TweenId id) {
  TweenRecord* r = find(id);
  if (!r || (r->flags & TweenRecord::kEnded)) return false;
  r->flags |= TweenRecord::kEnded;
  return true;
}

void TweenRunner::stopAll(const Tracked& target) {
  for (TweenRecord& r : records_)
    if (r.target.get() == &target) r.flags |= TweenRecord::kEnded;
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

}  // namespace

bool TweenRunner::endOfPlay(std::size_t i, Tracked& target) {
  TweenRecord& r = records_[i];
  bool finished = r.loopsLeft == 0;
  if (!finished && !(r.flags & TweenRecord::kZeroLength)) {
    const float passes = std::floor(r.progress);
    if (r.loopsLeft > 0 && passes > static_cast<float>(r.loopsLeft)) {
      finished = true;
    } else {
      r.progress = std::max(0.0f, r.progress - passes);
      if (r.loopsLeft > 0) r.loopsLeft -= static_cast<std::int32_t>(passes);
    }
  }
  // A zero-length tween that loops forever holds its end value.
  const float t = finished || (r.flags & TweenRecord::kZeroLength) ? 1.0f : r.progress;
  const Curve* curve = (r.flags & TweenRecord::kCurveEase) ? &extras_[r.extra].curve : nullptr;
  r.apply(target, r, easedProgress(r, curve, t));  // game code: the pool may have moved since
  TweenRecord& after = records_[i];
  if (after.flags & TweenRecord::kEnded) return false;  // its own setter stopped it
  if (!finished) return true;
  after.flags |= TweenRecord::kEnded;
  if (after.extra == TweenRecord::kNoExtra || !extras_[after.extra].onComplete) return false;
  std::function<void()> completion = std::move(extras_[after.extra].onComplete);
  extras_[after.extra].onComplete = nullptr;
  completion();
  return false;
}

void TweenRunner::advance(float scaledSeconds, float unscaledSeconds) {
  advancing_ = true;
  const std::size_t count = records_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    bool alive = false;
    TweenRecord& r = records_[i];
    if (!(r.flags & TweenRecord::kEnded)) {
      if (Tracked* target = r.target.get()) {
        r.progress += ((r.flags & TweenRecord::kUnscaled) ? unscaledSeconds : scaledSeconds) * r.rate;
        if (r.progress >= 1) {
          alive = endOfPlay(i, *target);
        } else {
          const Curve* curve = (r.flags & TweenRecord::kCurveEase) ? &extras_[r.extra].curve : nullptr;
          r.apply(*target, r, easedProgress(r, curve, r.progress));
          alive = !(records_[i].flags & TweenRecord::kEnded);  // game code may have stopped it
        }
      }
    }
    if (!alive) {
      release(records_[i]);
      continue;
    }
    if (kept != i) {
      records_[kept] = std::move(records_[i]);
      records_[i].flags = TweenRecord::kEnded;  // a moved-out slot matches no target or id
      records_[i].id = 0;
    }
    ++kept;
  }
  // Tweens started during the pass keep their place after the older ones.
  for (std::size_t i = count; i < records_.size(); ++i) {
    if (records_[i].flags & TweenRecord::kEnded) {
      release(records_[i]);
      continue;
    }
    if (kept != i) records_[kept] = std::move(records_[i]);
    ++kept;
  }
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(kept), records_.end());
  advancing_ = false;
  advanceSequences(scaledSeconds, unscaledSeconds);
}

void TweenRunner::advancePhase(Scene& scene) {
  const Clock& clock = scene.context().clock;
  advance(clock.deltaTime(), clock.unscaledDeltaTime());
}

}  // namespace dl
