// ActionEvent: the handlers of one phase of an action (started, performed, canceled).
//
// Like the engine's Event: handlers run in the order they were added; one added while
// the event is being raised is not called by that raise; one removed during a raise and
// not yet called is not called. A handler tied to an owner (a behaviour) dies with it.
// A handler may destroy the event's owner (the action set); the raise then stops.
// A member function can be added and later removed again by naming the same object and
// function, as a delegate would be; adding it twice adds it twice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/input/action_context.h"

namespace dl {

class ActionEvent {
 public:
  using Handler = std::function<void(const ActionContext&)>;
  using Id = std::uint64_t;

  ActionEvent() = default;
  ActionEvent(const ActionEvent&) = delete;
  ActionEvent& operator=(const ActionEvent&) = delete;

  // Lives until removed.
  Id subscribe(Handler handler) { return add({}, false, std::move(handler), {}); }
  // Dies with the owner (anything with lifeToken(), such as a component).
  template <class Owner>
  requires requires(const Owner& o) { o.lifeToken(); }
  Id subscribe(const Owner& owner, Handler handler) { return add(owner.lifeToken(), true, std::move(handler), {}); }
  template <class C>
  Id subscribe(C* object, void (C::*method)(const ActionContext&)) {
    std::weak_ptr<const void> token;
    bool owned = false;
    if constexpr (requires { object->lifeToken(); }) {
      token = object->lifeToken();
      owned = true;
    }
    return add(
        std::move(token), owned, [object, method](const ActionContext& c) { (object->*method)(c); },
        MethodKey::of(object, method));
  }
  // Removes the last live handler added for this object and member function.
  template <class C>
  void unsubscribe(C* object, void (C::*method)(const ActionContext&)) {
    const MethodKey key = MethodKey::of(object, method);
    for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
      if (it->live && it->key.matches(key)) {
        it->live = false;
        return;
      }
  }
  void unsubscribe(Id id);

  std::size_t subscriberCount() const;
  void raise(const ActionContext& context);

 private:
  // Which object and member function a handler calls, comparable across types.
  struct MethodKey {
    const void* object = nullptr;
    std::type_index type = typeid(void);
    std::shared_ptr<const void> method;
    bool (*equal)(const void*, const void*) = nullptr;

    template <class C>
    static MethodKey of(C* object, void (C::*method)(const ActionContext&)) {
      using M = void (C::*)(const ActionContext&);
      return {object, typeid(M), std::make_shared<M>(method),
              [](const void* a, const void* b) { return *static_cast<const M*>(a) == *static_cast<const M*>(b); }};
    }
    bool matches(const MethodKey& other) const {
      return method && object == other.object && type == other.type && equal(method.get(), other.method.get());
    }
  };
  struct Sub {
    Id id;
    std::weak_ptr<const void> owner;
    bool owned;
    bool live;
    Handler handler;
    MethodKey key;
  };

  Id add(std::weak_ptr<const void> owner, bool owned, Handler handler, MethodKey key);
  static bool isLive(const Sub& s) { return s.live && (!s.owned || !s.owner.expired()); }

  std::vector<Sub> subs_;
  Id nextId_ = 0;
  int raising_ = 0;
  // Expires with the event, so a raise stops if a handler destroys what owns it.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace dl
