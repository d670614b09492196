/*
 * Builds chains of tweens, waits and calls and plays them step by step. A SequenceBuilder holds a
 * runner pointer and an id, looks the record up again on each call and appends steps to it; the
 * per-frame advanceSequences then walks `current` through those steps. Stopping or finishing a
 * sequence sets `stopped`, and the sweep at the end of advanceSequences recycles the record, so no
 * record is taken away while steps are running.
 */
#include "engine/tween/tween_sequence.h"

#include <algorithm>
#include <string>

namespace dl {

// --- builder ---

TweenSequence* SequenceBuilder::sequence() const {
  if (!runner_ || id_ == 0) return nullptr;
  TweenSequence* s = runner_->findSequence(id_);
  // Null covers an empty builder, a recycled record and a stopped one alike, so the builder
  // methods do nothing once the sequence has ended.
  return s && !s->stopped ? s : nullptr;
}

SequenceBuilder& SequenceBuilder::then(StartTween start) {
  if (TweenSequence* s = sequence()) s->steps.push_back({TweenSequence::Step::Kind::Tween, 0, std::move(start), {}});
  return *this;
}

SequenceBuilder& SequenceBuilder::wait(float seconds) {
  if (TweenSequence* s = sequence()) s->steps.push_back({TweenSequence::Step::Kind::Wait, seconds, {}, {}});
  return *this;
}

SequenceBuilder& SequenceBuilder::call(std::function<void()> fn) {
  if (TweenSequence* s = sequence()) s->steps.push_back({TweenSequence::Step::Kind::Call, 0, {}, std::move(fn)});
  return *this;
}

SequenceBuilder& SequenceBuilder::unscaled(bool on) {
  if (TweenSequence* s = sequence()) s->unscaled = on;
  return *this;
}

SequenceBuilder& SequenceBuilder::onComplete(std::function<void()> done) {
  if (TweenSequence* s = sequence()) s->onComplete = std::move(done);
  return *this;
}

bool SequenceBuilder::running() const { return sequence() != nullptr; }

void SequenceBuilder::stop() {
  if (TweenSequence* s = sequence()) runner_->stopSequence(*s);
}

// --- runner side ---

SequenceBuilder TweenRunner::sequence(Tracked& target) {
  if (sequences_.size() >= sequenceCapacity_) {
    const std::size_t old = sequenceCapacity_;
    setCapacity(capacity_, old * 2);
    if (log_)
      log_->write("tweens: more than " + std::to_string(old) + " sequences at once, the pool grows to " +
                  std::to_string(sequenceCapacity_) + " (raise it with setCapacity)");
  }
  std::unique_ptr<TweenSequence> s;
  if (!spareSequences_.empty()) {
    s = std::move(spareSequences_.back());
    spareSequences_.pop_back();
  } else {
    s = std::make_unique<TweenSequence>();
  }
  // The id comes from a counter, not from the record, so a builder kept from an earlier use of
  // this recycled record does not match the new sequence.
  s->id = nextSequenceId_++;
  s->target = Handle<Tracked>(&target);
  const SequenceId id = s->id;
  sequences_.push_back(std::move(s));
  return SequenceBuilder(this, id);
}

TweenSequence* TweenRunner::findSequence(SequenceId id) const {
  for (const auto& s : sequences_)
    if (s->id == id) return s.get();
  return nullptr;
}

void TweenRunner::stopSequence(TweenSequence& s) {
  // onComplete does not run on this path: the step loop ends on this flag before reaching it.
  s.stopped = true;
  stop(s.tween);
}

void TweenRunner::advanceSequences(float scaledSeconds, float unscaledSeconds) {
  // Sequences made by a step or a completion begin in the next frame. Sequence records
  // stay put while steps run (only the list of pointers may move).
  const std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenSequence& s = *sequences_[i];
    bool waitedThisFrame = false;
    while (!s.stopped) {
      if (!s.target) {
        stopSequence(s);
        break;
      }
      if (s.current >= s.steps.size()) {
        // A sequence without steps gets here on its first advance. The flag is set before the
        // callback, so a builder for this sequence used inside it finds nothing to extend or stop.
        s.stopped = true;
        if (auto done = std::move(s.onComplete)) done();
        break;
      }
      const TweenSequence::Step& step = s.steps[s.current];
      if (step.kind == TweenSequence::Step::Kind::Call) {
        auto fn = step.call;  // a step may add steps, moving this one
        ++s.current;
        if (fn) fn();
        continue;
      }
      if (step.kind == TweenSequence::Step::Kind::Wait) {
        if (!s.stepBegun) {
          s.stepBegun = true;
          s.waitLeft = step.seconds;
        }
        // Frame time is spent on one wait per frame and the overshoot is dropped: with 0.1 s left
        // and a 0.25 s frame this wait ends, and a following wait of 0.2 s starts with its full
        // 0.2 s.
        if (!waitedThisFrame) {
          s.waitLeft -= s.unscaled ? unscaledSeconds : scaledSeconds;
          waitedThisFrame = true;
        }
        if (s.waitLeft > 0) break;
        s.stepBegun = false;
        ++s.current;
        continue;
      }
      if (!s.stepBegun) {
        s.stepBegun = true;
        // Copied as for a Call, since the start function may append steps and reallocate the
        // vector that `step` refers into.
        auto start = step.start;
        s.tween = start ? start(*this).id() : 0;
        break;  // the tween takes its first step next frame
      }
      // What counts is whether the tween still runs, not why it ended, so a tween stopped on its
      // own also lets the sequence go on.
      if (running(s.tween)) break;
      s.stepBegun = false;
      s.tween = 0;
      ++s.current;
    }
  }
  // Ended sequences go back to the spare pool, keeping their memory.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i]->stopped) {
      sequences_[i]->reset();
      spareSequences_.push_back(std::move(sequences_[i]));
      continue;
    }
    if (kept != i) sequences_[kept] = std::move(sequences_[i]);
    ++kept;
  }
  sequences_.resize(kept);
}

}  // namespace dl
