#include "game/Scripts/Levels/Level_1/ShowHiddenItem.h"

#include "engine/core/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace game {

void ShowHiddenItem::describe(dl::TypeBuilder<ShowHiddenItem>& t) {
  t.field("newPos", &ShowHiddenItem::newPos);
  t.field("duration", &ShowHiddenItem::duration);
}

void ShowHiddenItem::onPointerOver() {
  dl::moveTo(*scene(), object(), newPos, duration, dl::Space::Local).ease(dl::Ease::InOutSine);
}

}  // namespace game
