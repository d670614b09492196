/*
 * Folds a scene's state into one running 64-bit hash, so that two runs can be compared by a single
 * number. The typed helpers all end in bytes(), the one place here that changes h_. The hash
 * depends on order, so feeding the same values in another order or width gives another number.
 * hashScene starts with the scene's name and root count, then lets visitSceneFields call back into
 * object() and value(); hashText turns the result into printable form.
 */
#include "app/state_hash.h"

#include <bit>
#include <cstdio>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/data/field_access.h"

namespace dlapp {

void StateHasher::bytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h_ ^= p[i];
    h_ *= kPrime;
  }
}

// Splits the number by shifts, lowest byte first, so the hash doesn't depend on the machine's byte
// order: 0x0102 feeds 02, 01 and six zeros.
void StateHasher::u64(std::uint64_t v) {
  unsigned char b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
  bytes(b, 8);
}

// Bits, not values: 0.0 and -0.0 compare equal but hash differently.
void StateHasher::f32(float v) { u64(std::bit_cast<std::uint32_t>(v)); }
void StateHasher::f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }

void StateHasher::text(std::string_view s) {
  u64(s.size());
  bytes(s.data(), s.size());
}

void StateHasher::value(const dl::FieldValue& v) {
  // The kind goes in first, so a bool true and an integer 1 differ although both then feed the
  // number 1. An empty value adds nothing more.
  u64(v.value.index());
  std::visit(
      [this](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, bool>) {
          u64(x ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          u64(static_cast<std::uint64_t>(x));
        } else if constexpr (std::is_same_v<T, double>) {
          f64(x);
        } else if constexpr (std::is_same_v<T, std::string>) {
          text(x);
        } else if constexpr (std::is_same_v<T, dl::Vec2>) {
          f32(x.x), f32(x.y);
        } else if constexpr (std::is_same_v<T, dl::Vec3>) {
          f32(x.x), f32(x.y), f32(x.z);
        } else if constexpr (std::is_same_v<T, dl::Color>) {
          f32(x.r), f32(x.g), f32(x.b), f32(x.a);
        } else if constexpr (std::is_same_v<T, dl::SceneObject*>) {
          text(x ? x->path() : std::string());
        } else if constexpr (std::is_same_v<T, dl::Component*>) {
          // object() is asked for only while the component is attached; a detached one feeds an
          // empty path, then still its type name.
          text(x && x->attached() ? x->object().path() : std::string());
          const dl::TypeInfo* info = x ? x->typeInfo() : nullptr;
          text(info ? info->name : std::string());
        } else if constexpr (std::is_same_v<T, dl::AssetValue>) {
          text(x.path);
        } else if constexpr (std::is_same_v<T, dl::Curve>) {
          u64(static_cast<std::uint64_t>(x.mode()));
          u64(x.keys().size());
          for (const auto& k : x.keys()) {
            f32(k.time), f32(k.value);
            // The flag after each tangent tells an unset one from one set to 0, which feed the
            // same float.
            f32(k.inTangent.value_or(0)), u64(k.inTangent ? 1 : 0);
            f32(k.outTangent.value_or(0)), u64(k.outTangent ? 1 : 0);
          }
        } else if constexpr (std::is_same_v<T, dl::LayerMask>) {
          u64(x.bits);
        } else if constexpr (std::is_same_v<T, dl::FieldList>) {
          // The count comes before the elements, so [[1], [2]] and [[1, 2]] differ.
          u64(x.size());
          for (const auto& e : x) value(e);
        }
      },
      v.value);
}

void StateHasher::object(const dl::SceneObject& o) {
  text(o.name());
  text(o.tag());
  u64(static_cast<std::uint64_t>(o.layer()));
  u64(o.activeSelf() ? 1 : 0);
  const dl::Vec3 p = o.localPosition();
  const dl::Quat r = o.localRotation();
  const dl::Vec3 s = o.localScale();
  for (float f : {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z}) f32(f);
  // The shape of the tree and of the object: counts, component types, enabled flags.
  u64(o.childCount());
  u64(o.components().size());
  for (const auto& c : o.components()) {
    const dl::TypeInfo* info = c->typeInfo();
    text(info ? info->name : std::string());
    u64(c->enabled() ? 1 : 0);
  }
}

std::uint64_t hashScene(const dl::Scene& scene) {
  StateHasher h;
  h.text(scene.name());
  h.u64(scene.roots().size());
  dl::SceneFieldVisitor visitor;
  visitor.object = [&h](const dl::SceneObject& o) { h.object(o); };
  visitor.field = [&h](const dl::SceneObject&, const dl::Component&, const dl::FieldInfo& f, const dl::FieldValue& v) {
    h.text(f.name);
    h.value(v);
  };
  dl::visitSceneFields(scene, visitor);
  return h.result();
}

std::string hashText(std::uint64_t hash) {
  // Sixteen digits and the terminating zero.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

}  // namespace dlapp
