// Reflection: every component type registers under its class name and describes, in
// one place, its fields, its declared events and the methods level data may bind.
//
//   static void describe(TypeBuilder<Lamp>& t) {
//     t.field("intensity", &Lamp::intensity);
//     t.event("OnSwitched", &Lamp::OnSwitched);
//     t.method("Toggle", &Lamp::Toggle);
//   }
//   registerType<Lamp>("Lamp");
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_value.h"
#include "engine/core/tracked.h"

namespace dl {

// The kinds a C++ field type maps to; typeOf chooses one at compile time. They are coarser than
// C++ types: float and double are both Float, and 8-bit and 32-bit integers are both Int, told
// apart by their range.
enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Color,
  Enum,
  Object,
  Component,
  Asset,
  Curve,
  LayerMask,
  List
};

const char* fieldKindName(FieldKind kind);

struct EnumEntry {
  std::string name;
  std::int64_t value;
};

// Names of an enumeration's values; specialise for each enum a field uses, or pass the
// names to TypeBuilder::field.
template <class E>
struct EnumNames;

struct FieldType {
  FieldKind kind = FieldKind::Bool;
  // Int: the range the storage holds.
  std::int64_t minInt = 0, maxInt = 0;
  // Enum: the names and values.
  std::vector<EnumEntry> enumEntries;
  // Component: whether a component is of the type the field holds.
  std::function<bool(const dl::Component*)> acceptsComponent;
  std::string targetName;  // Component: the C++ type; Asset: the asset kind
  // List: the element's type.
  std::shared_ptr<FieldType> element;
};

// The functions that TypeBuilder stores here cast the component to the registered type without a
// check, so pass only a component of that type or one derived from it.
struct FieldInfo {
  std::string name;
  FieldType type;
  std::function<FieldValue(const dl::Component&)> get;
  // Writes a value of the field's kind; a value of another kind is ignored and false returned.
  std::function<bool(dl::Component&, const FieldValue&)> set;
  // The field's storage, for code that knows its C++ type (tweens, animation tracks).
  std::function<void*(dl::Component&)> address;
};

struct EventInfo {
  std::string name;
  std::function<EventBase*(dl::Component&)> get;
};

// A method level data can bind: takes nothing, or one argument of `argKind`.
struct MethodInfo {
  std::string name;
  bool hasArgument = false;
  // Means something only when hasArgument is true; otherwise it is a default FieldType, whose kind
  // reads as Bool.
  FieldType argument;
  std::function<void(dl::Component&, const FieldValue&)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  // Empty for a type that cannot be built without arguments; test it before use, as calling an
  // empty std::function throws.
  std::function<std::unique_ptr<dl::Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<EventInfo> events;
  std::vector<MethodInfo> methods;

  const FieldInfo* field(std::string_view n) const;
  const EventInfo* event(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
};

// The process-wide table of component types. Filled once at start-up by each
// subsystem's registration function; read-only afterwards.
class TypeRegistry {
 public:
  static TypeRegistry& global();

  TypeInfo& add(TypeInfo info);
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  // Owns the descriptions, while byType_ only borrows them. std::less<> lets find compare a
  // string_view without building a std::string.
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

namespace reflect_detail {

// This trait and the two below match any instance of one template and expose its argument, which
// the branches of typeOf, toValue and fromValue use.
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<AssetRef<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

// True when EnumNames is specialised for E with an entries() function; the bare declaration above
// has none and makes this false.
template <class E>
concept HasEnumNames = requires {
  EnumNames<E>::entries();
};

// Describes how a C++ type maps to a field kind and converts to and from FieldValue.
template <class F>
struct Codec;

template <class F>
FieldType typeOf();

template <class F>
FieldValue toValue(const F& f);

template <class F>
bool fromValue(F& f, const FieldValue& v);

template <class F>
FieldType typeOf() {
  FieldType t;
  // bool comes first because it is an integral type too and would otherwise become an Int with the
  // range 0 to 1.
  if constexpr (std::is_same_v<F, bool>) {
    t.kind = FieldKind::Bool;
  } else if constexpr (std::is_enum_v<F>) {
    t.kind = FieldKind::Enum;
    if constexpr (HasEnumNames<F>) t.enumEntries = EnumNames<F>::entries();
  } else if constexpr (std::is_integral_v<F>) {
    // Up to 32 bits, unsigned included, both limits fit into an int64: uint32_t gives 0 to
    // 4294967295.
    static_assert(sizeof(F) <= 4, "integer fields hold at most 32 bits");
    t.kind = FieldKind::Int;
    t.minInt = static_cast<std::int64_t>(std::numeric_limits<F>::min());
    t.maxInt = static_cast<std::int64_t>(std::numeric_limits<F>::max());
  } else if constexpr (std::is_floating_point_v<F>) {
    t.kind = FieldKind::Float;
  } else if constexpr (std::is_same_v<F, std::string>) {
    t.kind = FieldKind::String;
  } else if constexpr (std::is_same_v<F, Vec2>) {
    t.kind = FieldKind::Vec2;
  } else if constexpr (std::is_same_v<F, Vec3>) {
    t.kind = FieldKind::Vec3;
  } else if constexpr (std::is_same_v<F, Color>) {
    t.kind = FieldKind::Color;
  } else if constexpr (std::is_same_v<F, Curve>) {
    t.kind = FieldKind::Curve;
  } else if constexpr (std::is_same_v<F, LayerMask>) {
    t.kind = FieldKind::LayerMask;
  } else if constexpr (IsHandle<F>::value) {
    using Target = typename IsHandle<F>::Target;
    if constexpr (std::is_same_v<Target, SceneObject>) {
      t.kind = FieldKind::Object;
    } else {
      static_assert(std::is_base_of_v<dl::Component, Target>, "handles in fields point at objects or components");
      t.kind = FieldKind::Component;
      t.targetName = typeid(Target).name();
      t.acceptsComponent = [](const dl::Component* c) { return dynamic_cast<const Target*>(c) != nullptr; };
    }
  } else if constexpr (IsAsset<F>::value) {
    t.kind = FieldKind::Asset;
    t.targetName = IsAsset<F>::Target::kAssetKind;
  } else if constexpr (IsVector<F>::value) {
    t.kind = FieldKind::List;
    // Recurses, so a vector of vectors becomes a List whose element is again a List.
    t.element = std::make_shared<FieldType>(typeOf<typename IsVector<F>::Element>());
  } else {
    // The condition depends on F so that it fails only when this branch is chosen, not whenever
    // the template is read.
    static_assert(sizeof(F) == 0, "this C++ type cannot be a reflected field");
  }
  return t;
}

// Turns a field into the wider type that FieldValue carries, and fromValue reverses it: a uint8_t
// of 200 leaves as an int64 of 200.
template <class F>
FieldValue toValue(const F& f) {
  if constexpr (std::is_same_v<F, bool>) {
    return FieldValue(f);
  } else if constexpr (std::is_enum_v<F> || std::is_integral_v<F>) {
    return FieldValue(static_cast<std::int64_t>(f));
  } else if constexpr (std::is_floating_point_v<F>) {
    return FieldValue(static_cast<double>(f));
  } else if constexpr (IsHandle<F>::value) {
    using Target = typename IsHandle<F>::Target;
    if constexpr (std::is_same_v<Target, SceneObject>)
      return FieldValue(static_cast<SceneObject*>(f.get()));
    else
      return FieldValue(static_cast<dl::Component*>(f.get()));
  } else if constexpr (IsAsset<F>::value) {
    return FieldValue(AssetValue{f.path, f.data});
  } else if constexpr (IsVector<F>::value) {
    FieldList list;
    list.reserve(f.size());
    for (const auto& e : f) list.push_back(toValue(e));
    return FieldValue(std::move(list));
  } else {
    return FieldValue(f);
  }
}

// Returns true only if the value was stored; on false, f keeps its old content.
template <class F>
bool fromValue(F& f, const FieldValue& v) {
  if constexpr (std::is_same_v<F, bool>) {
    if (auto p = v.as<bool>()) return f = *p, true;
  } else if constexpr (std::is_enum_v<F> || std::is_integral_v<F>) {
    // The cast checks no range: 300 into a uint8_t stores 44. Numbers must be compared with minInt
    // and maxInt, or with the enum's entries, before they get here.
    if (auto p = v.as<std::int64_t>()) return f = static_cast<F>(*p), true;
  } else if constexpr (std::is_floating_point_v<F>) {
    if (auto p = v.as<double>()) return f = static_cast<F>(*p), true;
    // Whole numbers are taken for float fields too, so 3 becomes 3.0; an Int field does not take a
    // double in return.
    if (auto p = v.as<std::int64_t>()) return f = static_cast<F>(*p), true;
  } else if constexpr (IsHandle<F>::value) {
    using Target = typename IsHandle<F>::Target;
    if constexpr (std::is_same_v<Target, SceneObject>) {
      if (auto p = v.as<SceneObject*>()) return f = Handle<SceneObject>(*p), true;
    } else {
      if (auto p = v.as<dl::Component*>()) {
        auto* target = dynamic_cast<Target*>(*p);
        // The cast gives null both for a null pointer and for a component of the wrong type.
        // Testing *p tells them apart: the first clears the handle, the second is refused.
        if (*p && !target) return false;
        return f = Handle<Target>(target), true;
      }
    }
    if (std::holds_alternative<std::monostate>(v.value)) return f = F(), true;
  } else if constexpr (IsAsset<F>::value) {
    if (auto p = v.as<AssetValue>()) {
      f.path = p->path;
      // This cast is unchecked: the data must already be of the field's asset type. Null stays
      // null.
      f.data = std::static_pointer_cast<const typename IsAsset<F>::Target>(p->data);
      return true;
    }
  } else if constexpr (IsVector<F>::value) {
    if (auto p = v.as<FieldList>()) {
      // Built aside and moved in only when all elements have converted: a text as the second of
      // three numbers leaves the old list whole.
      F out;
      out.resize(p->size());
      // Through an element of its own, so std::vector<bool> (proxy references) works too.
      for (std::size_t i = 0; i < p->size(); ++i) {
        typename F::value_type element{};
        if (!fromValue(element, (*p)[i])) return false;
        out[i] = std::move(element);
      }
      f = std::move(out);
      return true;
    }
  } else {
    if (auto p = v.as<F>()) return f = *p, true;
  }
  return false;
}

template <class A>
struct MethodArg;
template <>
struct MethodArg<void> {};

}  // namespace reflect_detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // C may be a base of T, so inherited members can be described as well.
  template <class C, class F>
  requires std::derived_from<T, C> TypeBuilder& field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = reflect_detail::typeOf<F>();
    f.get = [member](const dl::Component& c) { return reflect_detail::toValue(static_cast<const T&>(c).*member); };
    f.set = [member](dl::Component& c, const FieldValue& v) {
      return reflect_detail::fromValue(static_cast<T&>(c).*member, v);
    };
    // Hands out raw storage: the caller must know that it is an F, and writes through it skip
    // fromValue.
    f.address = [member](dl::Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // An enumeration field with its names given here.
  template <class C, class E>
  requires std::derived_from<T, C> && std::is_enum_v<E> TypeBuilder& field(std::string name, E C::*member,
                                                                           std::vector<EnumEntry> names) {
    // The plain overload adds the entry first; the names given here then replace whatever
    // EnumNames put into it.
    field(std::move(name), member);
    info_.fields.back().type.enumEntries = std::move(names);
    return *this;
  }

  // Records how to reach the event inside a component, not an event itself, so one entry serves
  // all components of type T.
  template <class C, class Args>
  requires std::derived_from<T, C> TypeBuilder& event(std::string name, Event<Args> C::*member) {
    info_.events.push_back(
        {std::move(name), [member](dl::Component& c) -> EventBase* { return &(static_cast<T&>(c).*member); }});
    return *this;
  }

  template <class C>
  requires std::derived_from<T, C> TypeBuilder& method(std::string name, void (C::*fn)()) {
    MethodInfo m;
    m.name = std::move(name);
    m.invoke = [fn](dl::Component& c, const FieldValue&) { (static_cast<T&>(c).*fn)(); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // const and references are stripped from the argument type, so a method taking const
  // std::string& is described as a String and is passed a local string that lives for the call.
  template <class C, class A>
  requires std::derived_from<T, C> TypeBuilder& method(std::string name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    MethodInfo m;
    m.name = std::move(name);
    m.hasArgument = true;
    m.argument = reflect_detail::typeOf<Arg>();
    m.invoke = [fn](dl::Component& c, const FieldValue& v) {
      // If v does not convert, the method is still called, with this default: a text given for an
      // int argument calls it with 0.
      Arg arg{};
      reflect_detail::fromValue(arg, v);
      (static_cast<T&>(c).*fn)(arg);
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

// Registers T under `name` with the fields its static describe(TypeBuilder<T>&) gives.
template <class T>
const TypeInfo& registerType(std::string name) {
  static_assert(std::is_base_of_v<dl::Component, T>, "only components are registered");
  // The C++ type decides: registering the same type again, even under another name, returns the
  // first entry unchanged.
  if (const TypeInfo* existing = TypeRegistry::global().find(std::type_index(typeid(T)))) return *existing;
  TypeInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  if constexpr (std::is_default_constructible_v<T>)
    info.create = [] { return std::unique_ptr<dl::Component>(dl::Component::make<T>()); };
  // Stored before it is described, so the builder writes into the very entry that lookups return.
  TypeInfo& stored = TypeRegistry::global().add(std::move(info));
  TypeBuilder<T> builder(stored);
  // describe is optional. One that accepts only another type's builder, such as one inherited from
  // a base, does not match, and the lists stay empty.
  if constexpr (requires { T::describe(builder); }) T::describe(builder);
  return stored;
}

}  // namespace dl
