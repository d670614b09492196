// UiImage: fills its rect with a sprite (or plain colour without one), tinted by
// `color` and faded by the groups above it. With `preserveAspect` the sprite keeps its
// proportions, as large as fits and centred (a wide key cap in a square prompt).
#pragma once

#include "engine/core/asset.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_element.h"

namespace dl {

class UiImage : public UiElement {
 public:
  AssetRef<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool preserveAspect = false;

  void draw(UiDrawList& list, const UiNode& node) const override;
  static void describe(TypeBuilder<UiImage>& t);
};

}  // namespace dl
