// The tween runner: one per scene, advanced in the scene's advance phase.
//
// Rules every tween follows:
// - Its start value is read when it is created ("from the current value").
// - Each frame every live tween writes its target, in the order the tweens were started,
//   so where several tweens drive one property the newest one wins that frame. A tween
//   that reaches its end writes its end value, calls its completion and leaves.
// - Scaled tweens advance by the clock's scaled frame time (standing still at time scale
//   0); unscaled ones by the real frame time.
// - Tweens started while the runner is advancing (from a setter or a completion) take
//   their first step in the next frame.
// - A tween ends quietly, without its completion, when it is stopped or when its target
//   (the object or component whose handle it holds) is destroyed; nothing is written then.
// - Records live in one flat pool reserved up front (setCapacity). Going past the
//   capacity doubles the pool, keeps every live tween, and logs one line; that is safe
//   from inside a setter or a completion too.
// - While the time scale is 0, a scaled tween that has not moved yet replaces an older
//   unmoved one on the same target and setter (the same captures) when the older one
//   would change nothing: no completion, no loops, and it would end no later. The newest
//   wins every write anyway, so the result is the same, and a long pause no longer piles
//   up frozen tweens that all start at once on the resume.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/log.h"
#include "engine/core/scene_system.h"
#include "engine/tween/tween_record.h"

namespace dl {

using TweenId = std::uint64_t;  // 0 is no tween
class TweenRunner;
class TweenSequence;

// What starting a tween returns: sets its options right after the start, and can stop it
// or ask whether it still runs later on.
class TweenBuilder {
 public:
  TweenBuilder() = default;
  TweenBuilder(TweenRunner* runner, TweenId id) : runner_(runner), id_(id) {}

  TweenBuilder& ease(Ease ease);
  // The curve maps progress (0 to 1) to eased progress; it is copied.
  TweenBuilder& ease(const Curve& curve);
  TweenBuilder& unscaled(bool on = true);
  // Plays `count` times in all, restarting from the start value; -1 repeats forever.
  TweenBuilder& loops(int count);
  TweenBuilder& onComplete(std::function<void()> done);

  TweenId id() const { return id_; }
  bool running() const;
  // Ends the tween where it is, without its completion.
  void stop();

 private:
  // Index of the running tween in the pool, or -1.
  std::ptrdiff_t index() const;
  TweenRunner* runner_ = nullptr;
  TweenId id_ = 0;
};

using SequenceId = std::uint64_t;  // 0 is no sequence

// A chain of steps played one after another: a tween (made when its step begins, so it
// reads its start value then; the step lasts until the tween ends), a pause, or a call.
// A sequence begins in the advance phase of the frame it was made in.
class SequenceBuilder {
 public:
  using StartTween = std::function<TweenBuilder(TweenRunner&)>;

  SequenceBuilder() = default;
  SequenceBuilder(TweenRunner* runner, SequenceId id) : runner_(runner), id_(id) {}

  SequenceBuilder& then(StartTween start);
  SequenceBuilder& wait(float seconds);
  SequenceBuilder& call(std::function<void()> fn);
  // Pauses count real time instead of game time (each tween chooses for itself).
  SequenceBuilder& unscaled(bool on = true);
  SequenceBuilder& onComplete(std::function<void()> done);

  SequenceId id() const { return id_; }
  bool running() const;
  // Ends the sequence and its current tween, without completions.
  void stop();

 private:
  TweenSequence* sequence() const;
  TweenRunner* runner_ = nullptr;
  SequenceId id_ = 0;
};

class TweenRunner : public SceneSystem {
 public:
  static constexpr std::size_t kDefaultTweenCapacity = 1024;
  static constexpr std::size_t kDefaultSequenceCapacity = 16;

  // Growth past the capacity is reported on `log` (if given).
  explicit TweenRunner(Log* log = nullptr);
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // Reserves room for this many tweens and sequences at once; never shrinks below what runs.
  void setCapacity(std::size_t tweens, std::size_t sequences);
  std::size_t tweenCapacity() const { return capacity_; }
  std::size_t sequenceCapacity() const { return sequenceCapacity_; }
  // Tweens in the pool: running ones, and ended ones until the next pass drops them.
  std::size_t poolSize() const { return records_.size(); }
  std::size_t runningCount() const;

  // A tween of `target` from `from` to `to`; `set(T&, V)` writes each value. T is the
  // object or component the setter writes: its handle guards every write.
  template <Tweenable V, class T, class Set>
  requires std::derived_from<T, Tracked> && std::invocable<Set&, T&, V> TweenBuilder start(T& target, V from, V to,
                                                                                           float duration, Set set) {
    TweenRecord& r = allocate(target, duration);
    TweenWide& w = wide_.back();
    info_.back().setterKind = setterKindOf<V, T, Set>();
    TweenValue<V>::store(r, w, from, to);
    if constexpr (tween_detail::kFitsInline<Set>) {
      ::new (static_cast<void*>(w.setter)) Set(std::move(set));
      r.apply = &tween_detail::applyInline<T, V, Set>;
    } else {
      auto boxed = std::make_shared<Set>(std::move(set));
      Set* raw = boxed.get();
      std::memcpy(w.setter, &raw, sizeof(raw));
      r.apply = &tween_detail::applyBoxed<T, V, Set>;
      extraOf(info_.back()).boxedSetter = std::move(boxed);
    }
    return TweenBuilder(this, info_.back().id);
  }

  // A tween from the value `get(T&)` reads now.
  template <Tweenable V, class T, class Get, class Set>
  requires std::derived_from<T, Tracked> && std::invocable<Get&, T&> TweenBuilder tween(T& target, Get get, Set set,
                                                                                        V to, float duration) {
    V from = get(target);
    return start<V>(target, from, to, duration, std::move(set));
  }

  // Every running tween and sequence of `target` ends where it is, without completion.
  void stopAll(const Tracked& target);
  bool stop(TweenId id);
  bool running(TweenId id) const;

  // Advances every tween by one frame.
  void advance(float scaledSeconds, float unscaledSeconds);
  void advancePhase(Scene& scene) override;

  // An empty sequence whose steps follow; it ends with `target` like a tween does.
  SequenceBuilder sequence(Tracked& target);
  std::size_t runningSequenceCount() const { return sequences_.size(); }

 private:
  friend class TweenBuilder;
  friend class SequenceBuilder;
  struct Extra {
    std::function<void()> onComplete;
    Curve curve;
    std::shared_ptr<void> boxedSetter;
  };
  static constexpr std::uint32_t kNoExtra = 0xffffffffu;
  // What the update does not read, kept at the same index as the record.
  struct Info {
    Handle<Tracked> target;
    TweenId id = 0;
    std::int32_t loopsLeft = 0;        // further plays after this one; -1 forever
    std::uint32_t extra = kNoExtra;    // index of the callback / curve / boxed setter, if any
    const void* setterKind = nullptr;  // which setter type; twins share it
  };

  // A setter kind is the address of one variable per (value, target, setter) type.
  template <class V, class T, class Set>
  static const void* setterKindOf() {
    static const char kind = 0;
    return &kind;
  }
  // At time scale 0: ends each unmoved tween that a newer unmoved twin fully covers.
  void replaceFrozenTwins();
  bool covers(std::size_t newer, std::size_t older) const;

  TweenRecord& allocate(Tracked& target, float duration);
  // Index in the pool, or -1.
  std::ptrdiff_t find(TweenId id) const;
  bool isRunning(std::size_t i) const;
  Extra& extraOf(Info& info);
  const Curve* curveOf(std::size_t i) const;
  // Record i reached the end of a play: loops or finishes. False once it has ended.
  bool endOfPlay(std::size_t i);
  void release(std::size_t i);
  void grow();
  void dropDeadTargets();
  void advanceSequences(float scaledSeconds, float unscaledSeconds);
  TweenSequence* findSequence(SequenceId id) const;
  void stopSequence(TweenSequence& s);

  Log* log_ = nullptr;
  std::vector<TweenRecord> records_;  // in start order
  std::vector<TweenWide> wide_;       // beside records_
  std::vector<Info> info_;            // beside records_
  std::vector<Extra> extras_;
  std::vector<std::uint32_t> freeExtras_;
  std::size_t capacity_ = 0;
  std::size_t sequenceCapacity_ = 0;
  TweenId nextId_ = 1;
  SequenceId nextSequenceId_ = 1;
  // Tracked::endings() when every record's handle was last checked.
  std::uint64_t checkedEndings_ = 0;
  bool advancing_ = false;
  // Tweens started since the last pass, which may have an unmoved twin.
  std::size_t startedSincePass_ = 0;
  std::vector<std::uint32_t> unmoved_;
  std::vector<std::unique_ptr<TweenSequence>> sequences_;
  std::vector<std::unique_ptr<TweenSequence>> spareSequences_;
};

}  // namespace dl
