// A 64-bit fingerprint of a scene's state for determinism checks: two runs that print
// the same hashes went through the same states. FNV-1a over every object depth first in
// tree order (name, tag, layer, own active flag, local placement), then its components
// in order (type, enabled flag, every reflected field in the order its type describes).
// Floats go in by their bits, references by the path of what they point at.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/field_value.h"

namespace dl {
class Scene;
class SceneObject;
}  // namespace dl

namespace dlapp {

class StateHasher {
 public:
  static constexpr std::uint64_t kOffset = 0xcbf29ce484222325ull;
  static constexpr std::uint64_t kPrime = 0x100000001b3ull;

  void bytes(const void* data, std::size_t size);
  void u64(std::uint64_t v);
  void f32(float v);
  void f64(double v);
  // Length first, so "ab"+"c" and "a"+"bc" differ.
  void text(std::string_view s);
  void value(const dl::FieldValue& v);
  // One object's own state, without its fields or children.
  void object(const dl::SceneObject& o);

  std::uint64_t result() const { return h_; }

 private:
  std::uint64_t h_ = kOffset;
};

std::uint64_t hashScene(const dl::Scene& scene);
// 16 lower-case hex digits.
std::string hashText(std::uint64_t hash);

}  // namespace dlapp
