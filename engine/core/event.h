// Event<Args>: an ordered list of subscribers raised with (sender, arguments).
//
// Rules, pinned by tests:
// - Subscribers are called in the order they subscribed.
// - A subscription tied to an owner (a component, a scene object) dies with that owner;
//   it is skipped and dropped at the next raise.
// - Subscribing during a raise: the new subscriber is not called by that raise.
// - Unsubscribing during a raise: a subscriber not yet called by that raise is not called.
// - Raising with no subscribers does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace dl {

class Component;

// The argument record of events that carry nothing.
struct EmptyArgs {};

using SubscriptionId = std::uint64_t;

// What every event offers to code that only knows it by name: subscribe a handler that
// takes the sender and ignores the arguments.
class EventBase {
 public:
  virtual ~EventBase() = default;
  virtual SubscriptionId subscribeErased(std::weak_ptr<const void> owner, std::function<void(Component*)> handler) = 0;
  virtual void unsubscribe(SubscriptionId id) = 0;
  virtual std::size_t subscriberCount() const = 0;
};

template <class Args = EmptyArgs>
class Event final : public EventBase {
 public:
  using Handler = std::function<void(Component* sender, const Args& args)>;

  Event() = default;
  // Subscribers belong to one event object; a copied publisher starts with none.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  // Subscribe with no owner: lives until unsubscribed.
  SubscriptionId subscribe(Handler handler) { return add({}, false, std::move(handler), nullptr, nullptr); }

  // Subscribe tied to the owner's life (anything with lifeToken(), such as a Component).
  template <class Owner>
  SubscriptionId subscribe(const Owner& owner, Handler handler) {
    return add(owner.lifeToken(), true, std::move(handler), nullptr, nullptr);
  }

  // Subscribe a member function; unsubscribe(obj, fn) removes it again, as a delegate would.
  template <class C>
  SubscriptionId subscribe(C* obj, void (C::*fn)(Component*, const Args&)) {
    return add(
        obj->lifeToken(), true, [obj, fn](Component* s, const Args& a) { (obj->*fn)(s, a); }, obj, memberKey(fn));
  }

  template <class C>
  void unsubscribe(C* obj, void (C::*fn)(Component*, const Args&)) {
    const auto key = memberKey(fn);
    for (auto& s : subs_)
      if (s.live && s.object == obj && s.method == key) {
        s.live = false;
        return;
      }
  }

  void unsubscribe(SubscriptionId id) override {
    for (auto& s : subs_)
      if (s.id == id) s.live = false;
  }

  SubscriptionId subscribeErased(std::weak_ptr<const void> owner, std::function<void(Component*)> handler) override {
    const bool owned = !owner.expired();
    return add(
        std::move(owner), owned, [h = std::move(handler)](Component* s, const Args&) { h(s); }, nullptr, nullptr);
  }

  std::size_t subscriberCount() const override {
    std::size_t n = 0;
    for (const auto& s : subs_)
      if (isLive(s)) ++n;
    return n;
  }

  void raise(Component* sender, const Args& args = {}) {
    if (subs_.empty()) return;
    ++raising_;
    const std::size_t count = subs_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copy: the handler may subscribe, which can reallocate the list.
      if (!isLive(subs_[i])) continue;
      Handler h = subs_[i].handler;
      h(sender, args);
    }
    --raising_;
    if (raising_ == 0) prune();
  }

 private:
  struct Sub {
    SubscriptionId id;
    std::weak_ptr<const void> owner;
    bool owned;
    bool live;
    Handler handler;
    const void* object;
    const void* method;
  };

  template <class F>
  static const void* memberKey(F fn) {
    // Member function pointers are not comparable across types; keep one static per
    // distinct pointer value by storing it and comparing the bytes.
    static std::vector<std::unique_ptr<F>> keys;
    for (auto& k : keys)
      if (*k == fn) return k.get();
    keys.push_back(std::make_unique<F>(fn));
    return keys.back().get();
  }

  static bool isLive(const Sub& s) { return s.live && (!s.owned || !s.owner.expired()); }

  SubscriptionId add(std::weak_ptr<const void> owner, bool owned, Handler h, const void* obj, const void* method) {
    const SubscriptionId id = ++nextId_;
    subs_.push_back(Sub{id, std::move(owner), owned, true, std::move(h), obj, method});
    return id;
  }

  void prune() {
    std::erase_if(subs_, [](const Sub& s) { return !isLive(s); });
  }

  std::vector<Sub> subs_;
  SubscriptionId nextId_ = 0;
  int raising_ = 0;
};

}  // namespace dl
