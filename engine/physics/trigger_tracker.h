// Keeps the trigger contacts of a world from one fixed step to the next and turns them
// into enter, stay and exit notifications, delivered after the step (never inside it)
// to the behaviours on both objects of each pair.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/tracked.h"

namespace dl {

class Behaviour;
class Collider;

class TriggerTracker {
 public:
  // A pair of overlapping colliders, at least one of them a trigger.
  struct Pair {
    std::uint64_t first = 0, second = 0;  // the two serials, first < second
    Handle<Collider> a, b;
    friend bool operator<(const Pair& l, const Pair& r) {
      return l.first != r.first ? l.first < r.first : l.second < r.second;
    }
  };
  static Pair makePair(Collider& x, Collider& y);

  // The pairs found after a step, sorted and without repeats: compared with the last
  // step's to queue enters, stays and exits.
  // `current` is taken; it comes back empty (holding the old list's storage).
  void update(std::vector<Pair>& current);
  // A collider leaves the world: its pairs end at once and their exits are queued.
  void leave(const Collider& collider);
  // Calls the queued notifications in the order they were queued: exits of colliders
  // that left since the last step, then the step's pairs in serial order. A handler may
  // destroy, deactivate or move anything; a pair whose collider was deleted before its
  // turn is skipped (no exit reaches the survivor: there is no collider left to name).
  void deliver();

  std::size_t activeCount() const { return active_.size(); }

 private:
  enum class Kind { Enter, Stay, Exit };
  struct Notice {
    Kind kind;
    Handle<Collider> a, b;
  };
  void notify(Kind kind, Collider& self, Collider& other);

  std::vector<Pair> active_;
  std::vector<Notice> queued_;
  // Buffers kept between steps so that a steady stay costs no allocation.
  std::vector<Notice> delivering_;
  std::vector<Handle<Behaviour>> receivers_;
};

}  // namespace dl
