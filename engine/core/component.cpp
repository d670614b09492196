/*
 * Links a component to its scene through its owner, and to its registered type description.
 */
#include "engine/core/component.h"

#include <typeindex>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace dl {

Scene* Component::scene() const { return owner_ ? owner_->scene() : nullptr; }

// The flag changes before the scene refreshes; a detached component just stores it.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (Scene* s = scene()) s->refresh(*this);
}

const TypeInfo* Component::typeInfo() const { return TypeRegistry::global().find(std::type_index(typeid(*this))); }

}  // namespace dl
