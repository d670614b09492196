/*
 * Drives coroutines by polling. start() wraps a coroutine in a record and runs it to its first
 * wait; each awaiter writes what it waits for into that record, and advance() later resumes the
 * records whose wait is over. Ending a routine frees its coroutine frame, while the record stays
 * listed until the sweep at the end of advance().
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace dl {

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown error";
  try {
    // Rethrowing is valid here because the coroutine calls this from inside its own catch handler;
    // it recovers the message without letting the error reach the scheduler's caller.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (record) {
    record->scheduler->log().write("routine stopped by an error: " + what);
    record->finished = true;
  }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineRecord* parentRecord = parent.promise().record;
  // The child shares the parent's owner, so stopAll() on that owner ends both.
  auto childRecord = parentRecord->scheduler->adopt(parentRecord->owner, child);
  parentRecord->scheduler->resume(*childRecord);
  if (childRecord->finished) return false;  // the child ended at once: go straight on
  parentRecord->wait = WaitKind::Routine;
  parentRecord->awaited = childRecord;
  parentRecord->suspendedFrame = parentRecord->scheduler->clock().frameCount();
  return true;
}

bool RoutineHandle::running() const {
  auto r = record_.lock();
  return r && !r->finished;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
  auto r = target.lock();
  // An expired record means the routine ended and was swept, so the awaiting one goes on without
  // suspending.
  return !r || r->finished;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const {
  RoutineRecord* r = h.promise().record;
  r->wait = WaitKind::Routine;
  r->awaited = target;
  r->suspendedFrame = r->scheduler->clock().frameCount();
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineRecord* r = h.promise().record;
  Clock& clock = r->scheduler->clock();
  r->wait = kind;
  r->suspendedFrame = clock.frameCount();
  r->predicate = std::move(predicate);
  // The deadline is absolute on the chosen clock: waiting 0.5 s from time 10 sets 10.5.
  if (kind == WaitKind::GameSeconds) r->resumeAt = clock.time() + seconds;
  if (kind == WaitKind::RealSeconds) r->resumeAt = clock.unscaledTime() + seconds;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : records_)
    if (r->handle) r->handle.destroy();
}

std::shared_ptr<RoutineRecord> RoutineScheduler::adopt(Behaviour* owner, Routine::Handle handle) {
  auto record = std::make_shared<RoutineRecord>();
  record->id = ++nextId_;
  record->owner = owner;
  record->handle = handle;
  record->scheduler = this;
  // The promise keeps a raw pointer, so a record has to stay listed as long as its coroutine frame
  // exists.
  handle.promise().record = record.get();
  records_.push_back(record);
  return record;
}

RoutineHandle RoutineScheduler::start(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto record = adopt(owner, h);
  resume(*record);
  return RoutineHandle(record);
}

void RoutineScheduler::resume(RoutineRecord& r) {
  if (r.finished || !r.handle) return;
  // Cleared before the coroutine runs, because its next awaiter fills these fields during
  // handle.resume(); clearing them afterwards would lose the new wait.
  r.wait = WaitKind::Resume;
  r.predicate = nullptr;
  r.running = true;
  r.handle.resume();
  r.running = false;
  if (r.handle.done()) r.finished = true;
  // Also catches a routine stopped during its own run: `running` is false by now, so end() can
  // free the frame.
  if (r.finished) end(r);
}

void RoutineScheduler::end(RoutineRecord& r) {
  r.finished = true;
  // A routine that stops itself (or is stopped by a routine it started) is still on the
  // stack: its frame goes when it returns to resume().
  if (r.running || !r.handle) return;
  r.handle.destroy();
  r.handle = {};
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
  if (auto r = handle.record_.lock()) end(*r);
}

void RoutineScheduler::stopAll(const Behaviour* owner) {
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i]->owner == owner && !records_[i]->finished) end(*records_[i]);
}

bool RoutineScheduler::ready(const RoutineRecord& r) const {
  // A wait begun in frame 12 is first considered in frame 13, even if its condition already holds.
  if (r.suspendedFrame >= clock_.frameCount()) return false;
  // A tolerance of a microsecond keeps sums of frame times from missing a wait by a rounding error.
  constexpr double kTolerance = 1e-6;
  switch (r.wait) {
    case WaitKind::Resume:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameSeconds:
      return clock_.time() + kTolerance >= r.resumeAt;
    case WaitKind::RealSeconds:
      return clock_.unscaledTime() + kTolerance >= r.resumeAt;
    case WaitKind::Until:
      return r.predicate && r.predicate();
    case WaitKind::While:
      return !r.predicate || !r.predicate();
    case WaitKind::Routine: {
      // A child started by `co_await` is listed after its parent, so when it ends during advance()
      // the parent has already been passed over and resumes a frame later.
      auto target = r.awaited.lock();
      return !target || target->finished;
    }
  }
  return true;
}

void RoutineScheduler::advance() {
  // Routines started during this pass have already run to their first wait and are first looked at
  // in the next call.
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Hold a reference: a resumed routine may start others and grow the list.
    std::shared_ptr<RoutineRecord> r = records_[i];
    if (r->finished || !ready(*r)) continue;
    resume(*r);
  }
  std::erase_if(records_, [](const std::shared_ptr<RoutineRecord>& r) { return r->finished && !r->handle; });
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

}  // namespace dl
