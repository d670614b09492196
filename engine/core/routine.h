// Timed sequences as C++20 coroutines, run by the scene on the game thread.
//
//   Routine Blink() {
//     co_await wait(0.5f);                   // game time: stands still at time scale 0
//     co_await waitRealtime(1.0f);           // wall time of the game: goes on at time scale 0
//     co_await waitUntil([&] { return ready; });
//     co_await nextFrame();
//     co_await Other();                      // runs Other as a routine and waits for its end
//   }
//   startRoutine(Blink());
//
// A routine runs at once up to its first wait when started, and from then on resumes in
// the scene's routine phase at the end of a frame, never in the frame it began waiting.
// It stops when its behaviour stops it, or when the behaviour's object is deactivated or
// destroyed; a stopped routine's frame is destroyed at its next suspension.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace dl {

class Behaviour;
class Clock;
class Log;
class RoutineScheduler;
struct RoutineRecord;

class Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // `co_await Child()`: start the child for the same behaviour and wait for its end.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineRecord> r) : record_(std::move(r)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  void reset() { record_.reset(); }

  struct Awaiter {
    std::weak_ptr<RoutineRecord> target;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
  };
  // `co_await handle`: wait until that routine has ended.
  Awaiter operator co_await() const { return Awaiter{record_}; }

 private:
  friend class RoutineScheduler;
  std::weak_ptr<RoutineRecord> record_;
};

enum class WaitKind { Resume, GameSeconds, RealSeconds, Until, While, NextFrame, Routine };

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Seconds of game time (scaled).
inline WaitAwaiter wait(float seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
// Seconds of unscaled time.
inline WaitAwaiter waitRealtime(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
// Checked once per frame, first in the frame after the wait began.
inline WaitAwaiter waitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition)}; }
inline WaitAwaiter waitWhile(std::function<bool()> condition) { return {WaitKind::While, 0, std::move(condition)}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }

struct RoutineRecord {
  std::uint64_t id = 0;
  Behaviour* owner = nullptr;
  Routine::Handle handle;
  RoutineScheduler* scheduler = nullptr;
  WaitKind wait = WaitKind::Resume;
  double resumeAt = 0;
  std::function<bool()> predicate;
  std::weak_ptr<RoutineRecord> awaited;
  std::uint64_t suspendedFrame = 0;
  bool finished = false;
  bool running = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler(Clock& clock, Log& log) : clock_(clock), log_(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle start(Behaviour* owner, Routine routine);
  void stop(const RoutineHandle& handle);
  void stopAll(const Behaviour* owner);
  // Resumes every routine whose wait is over, in the order they were started.
  void advance();
  std::size_t runningCount() const;

  Clock& clock() { return clock_; }
  Log& log() { return log_; }

 private:
  friend struct Routine::ChildAwaiter;
  std::shared_ptr<RoutineRecord> adopt(Behaviour* owner, Routine::Handle handle);
  bool ready(const RoutineRecord& r) const;
  void resume(RoutineRecord& r);
  void end(RoutineRecord& r);

  Clock& clock_;
  Log& log_;
  std::vector<std::shared_ptr<RoutineRecord>> records_;
  std::uint64_t nextId_ = 0;
};

}  // namespace dl
