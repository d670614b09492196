#include "engine/physics/trigger_tracker.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace dl {

TriggerTracker::Pair TriggerTracker::makePair(Collider& x, Collider& y) {
  Pair p;
  Collider* lo = x.rt_->serial < y.rt_->serial ? &x : &y;
  Collider* hi = lo == &x ? &y : &x;
  p.first = lo->rt_->serial;
  p.second = hi->rt_->serial;
  p.a = Handle<Collider>(lo);
  p.b = Handle<Collider>(hi);
  return p;
}

void TriggerTracker::update(std::vector<Pair> current) {
  // Both lists are sorted: one merge walk tells new, lasting and ended pairs apart.
  std::size_t i = 0, j = 0;
  while (i < active_.size() || j < current.size()) {
    if (j == current.size() || (i < active_.size() && active_[i] < current[j])) {
      queued_.push_back({Kind::Exit, active_[i].a, active_[i].b});
      ++i;
    } else if (i == active_.size() || current[j] < active_[i]) {
      queued_.push_back({Kind::Enter, current[j].a, current[j].b});
      ++j;
    } else {
      queued_.push_back({Kind::Stay, current[j].a, current[j].b});
      ++i;
      ++j;
    }
  }
  active_ = std::move(current);
}

void TriggerTracker::leave(const Collider& collider) {
  const std::uint64_t serial = collider.rt_->serial;
  std::vector<Notice> exits;
  std::erase_if(active_, [&](const Pair& p) {
    if (p.first != serial && p.second != serial) return false;
    exits.push_back({Kind::Exit, p.a, p.b});
    return true;
  });
  // After whatever is already queued for the pair (its enter, if it has not gone out yet).
  queued_.insert(queued_.end(), exits.begin(), exits.end());
}

void TriggerTracker::deliver() {
  // Handlers may make colliders leave, which queues more exits: take the list first and
  // go on until nothing new is queued. A pair that a handler ends gets its exit after
  // the notices already taken, so enters and exits stay balanced. Objects are deleted
  // only at the end of the frame: a collider found here stays valid through its handlers.
  while (!queued_.empty()) {
    std::vector<Notice> notices = std::move(queued_);
    queued_.clear();
    for (const Notice& n : notices) {
      Collider* a = n.a.get();
      Collider* b = n.b.get();
      if (!a || !b) continue;
      notify(n.kind, *a, *b);
      notify(n.kind, *b, *a);
    }
  }
}

void TriggerTracker::notify(Kind kind, Collider& self, Collider& other) {
  // Handles: a handler may add or remove behaviours on the object it is called on.
  std::vector<Handle<Behaviour>> receivers;
  for (const auto& c : self.object().components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
  for (const auto& h : receivers) {
    Behaviour* b = h.get();
    if (!b || !b->live() || !b->created()) continue;
    switch (kind) {
      case Kind::Enter:
        b->onTriggerEnter(other);
        break;
      case Kind::Stay:
        b->onTriggerStay(other);
        break;
      case Kind::Exit:
        b->onTriggerExit(other);
        break;
    }
  }
}

}  // namespace dl
