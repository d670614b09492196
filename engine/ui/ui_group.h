// UiGroup: settings shared by a UI subtree. Its opacity multiplies down the tree (a
// group at 0.5 inside one at 0.5 shows its elements at 0.25); `interactable` off makes
// every control below it ignore the pointer and the keyboard; `blocksPointer` off lets
// the pointer pass through its elements to whatever lies below them (UI or world).
// Both flags hold for the whole subtree: one group switching a flag off is enough.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace dl {

class Scene;

class UiGroup : public Component {
 public:
  float opacity = 1;
  bool interactable = true;
  bool blocksPointer = true;

  static void describe(TypeBuilder<UiGroup>& t);
};

// What the groups from an object up to its canvas say together.
struct UiGroupState {
  float opacity = 1;
  bool interactable = true;
  bool blocksPointer = true;

  // This state with one more group below it applied.
  UiGroupState with(const UiGroup& group) const;
};

}  // namespace dl
