// Checked references: a Handle<T> to an object that may be destroyed reads as empty
// afterwards instead of dangling.
#pragma once

#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>

namespace dl {

// Base of everything a handle can point at. The life token is shared with handles
// weakly; it dies with the object.
class Tracked {
 public:
  Tracked() = default;
  // A copy is a new object with a life of its own.
  Tracked(const Tracked&) : life_(std::make_shared<char>(0)) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { endings_.fetch_add(1, std::memory_order_relaxed); }

  std::weak_ptr<const void> lifeToken() const { return life_; }

  // Counts every Tracked ever destroyed. Code that keeps many raw pointers beside their
  // handles (the tween pool) re-checks the handles only when this count has moved.
  static std::uint64_t endings() { return endings_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<std::uint64_t> endings_{0};
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target) {
    if (target) token_ = target->lifeToken();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

  T* get() const { return token_.expired() ? nullptr : target_; }
  // Reaching through a stale or empty handle is a fault of the caller: debug builds stop there.
  T* operator->() const {
    T* target = get();
    assert(target && "reached through an empty or stale handle");
    return target;
  }
  T& operator*() const {
    T* target = get();
    assert(target && "reached through an empty or stale handle");
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { *this = Handle(); }
  // Two handles are equal when they point at the same live object (or both at nothing).
  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace dl
