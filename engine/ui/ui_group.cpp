/*
 * Folds one group's settings into the state inherited from above, and registers those settings by
 * name.
 */
#include "engine/ui/ui_group.h"

#include "engine/core/math.h"

namespace dl {

UiGroupState UiGroupState::with(const UiGroup& group) const {
  if (!group.enabled()) return *this;
  UiGroupState s = *this;
  // Clamped before multiplying, so a group at 1.5 cannot brighten a faded parent.
  s.opacity *= clamp01(group.opacity);
  s.interactable = s.interactable && group.interactable;
  s.blocksPointer = s.blocksPointer && group.blocksPointer;
  return s;
}

void UiGroup::describe(TypeBuilder<UiGroup>& t) {
  t.field("opacity", &UiGroup::opacity);
  t.field("interactable", &UiGroup::interactable);
  t.field("blocksPointer", &UiGroup::blocksPointer);
}

}  // namespace dl
