/*
 * Runs the component methods that level data tied to a UI happening, in list order. Each name is
 * looked up on the named component first and then along its object's components, and the method
 * found is invoked with the caller's argument. An entry that can't be resolved is logged with the
 * owner's path and passed over, so it doesn't stop the ones after it.
 */
#include "engine/ui/ui_binding.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace dl {

namespace {

void report(const Component& owner, const std::string& line) {
  const std::string where = owner.attached() ? owner.object().path() : std::string("(detached UI element)");
  const std::string text = "ui: " + where + ": " + line;
  if (Scene* s = owner.scene())
    s->context().log.write(text);
  else
    Log().write(text);
}

// Level data names a binding's target by its object, which resolves to the object's first
// component; the method may belong to any component of that object, so look along them.
Component* componentWithMethod(Component* named, const std::string& method, const MethodInfo*& found) {
  // `found` tells whether the lookup worked: the returned component can be non-null while `found`
  // is null, which lets the caller report a missing target and a missing method differently.
  found = nullptr;
  if (!named) return nullptr;
  if (const TypeInfo* type = named->typeInfo(); type && (found = type->method(method))) return named;
  if (!named->attached()) return named;
  for (const auto& c : named->object().components()) {
    const TypeInfo* type = c->typeInfo();
    if (type && (found = type->method(method))) return c.get();
  }
  return named;
}

}  // namespace

void invokeBindings(const Component& owner, const char* what, const BindingTargets& targets,
                    const BindingMethods& methods, const FieldValue& argument) {
  if (targets.size() != methods.size())
    report(owner, std::string(what) + " bindings have " + std::to_string(targets.size()) + " targets but " +
                      std::to_string(methods.size()) + " method names; the unpaired ones are skipped");
  // With 3 targets and 2 names, entries 0 and 1 run and target 2 is left out.
  const std::size_t paired = std::min(targets.size(), methods.size());
  for (std::size_t i = 0; i < paired; ++i) {
    const MethodInfo* method = nullptr;
    Component* target = componentWithMethod(targets[i].get(), methods[i], method);
    const TypeInfo* type = target ? target->typeInfo() : nullptr;
    if (!method) {
      // The target is tested first because `type` is null for a missing target too.
      const std::string why = !target ? "its target is missing or destroyed"
                              : !type ? "its target's type is not registered"
                                      : "no component of its object has a bindable method of that name";
      report(owner, std::string(what) + " binding " + std::to_string(i) + " (\"" + methods[i] + "\"): " + why);
      continue;
    }
    method->invoke(*target, argument);
  }
}

}  // namespace dl
