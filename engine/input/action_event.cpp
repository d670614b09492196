/*
 * Keeps one phase's handlers in order and calls them. Removal only marks an entry dead; the
 * entries are erased when the outermost raise ends, so indices stay valid while handlers run.
 */
#include "engine/input/action_event.h"

namespace dl {

ActionEvent::Id ActionEvent::add(std::weak_ptr<const void> owner, bool owned, Handler handler, MethodKey key) {
  const Id id = ++nextId_;
  subs_.push_back(Sub{id, std::move(owner), owned, true, std::move(handler), std::move(key)});
  return id;
}

void ActionEvent::unsubscribe(Id id) {
  for (auto& s : subs_)
    if (s.id == id) s.live = false;
}

std::size_t ActionEvent::subscriberCount() const {
  std::size_t n = 0;
  for (const auto& s : subs_)
    if (isLive(s)) ++n;
  return n;
}

void ActionEvent::raise(const ActionContext& context) {
  if (subs_.empty()) return;
  const std::weak_ptr<char> alive = alive_;
  ++raising_;
  // Fixed before the loop, so handlers added during this raise wait for the next one.
  const std::size_t count = subs_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!isLive(subs_[i])) continue;
    // A copy: the handler may add handlers, which can move the list.
    Handler h = subs_[i].handler;
    h(context);
    // Once the event is gone, not even raising_ may be touched.
    if (alive.expired()) return;
  }
  if (--raising_ == 0) std::erase_if(subs_, [](const Sub& s) { return !isLive(s); });
}

}  // namespace dl
