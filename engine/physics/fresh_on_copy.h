// Holds a component's running physics state. A copied component starts without any:
// the copy has its own life and registers with a world on its own.
#pragma once

namespace dl {

template <class T>
struct FreshOnCopy {
  T state{};
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) {}
  FreshOnCopy& operator=(const FreshOnCopy&) {
    state = T{};
    return *this;
  }
  T* operator->() { return &state; }
  const T* operator->() const { return &state; }
};

}  // namespace dl
