// Bindings: methods that level data ties to a UI happening (a button's click, the
// pointer entering it, a slider's change). Each binding is a component and the name of
// one of its methods from the type registry (TypeBuilder::method); when that component's
// type lacks the method, the first other component of the same object that has it is
// called (level data names the target by its object). Stored as two plain
// list fields of equal length, e.g. `onClickTargets` and `onClickMethods`, so the
// scene loader sets them like any other field.
//
// A bad entry (no target, a target whose type has no such method, lists of different
// lengths) is reported, naming the UI object and the entry, and skipped; the other
// entries still run.
#pragma once

#include <string>
#include <vector>

#include "engine/core/field_value.h"
#include "engine/core/tracked.h"

namespace dl {

class Component;

using BindingTargets = std::vector<Handle<Component>>;
using BindingMethods = std::vector<std::string>;

// Calls every binding in order. `argument` goes to methods that take one (a slider's
// value, a drop-down's option); methods without one ignore it. `what` and `owner` name
// the happening and the UI element in reports.
void invokeBindings(const Component& owner, const char* what, const BindingTargets& targets,
                    const BindingMethods& methods, const FieldValue& argument = {});

}  // namespace dl
