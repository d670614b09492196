/*
 * Draws a sprite, stretched or fitted, into the node's rect.
 */
#include "engine/ui/ui_image.h"

#include "engine/ui/ui_draw_list.h"

namespace dl {

void UiImage::draw(UiDrawList& list, const UiNode& node) const {
  Color c = color;
  // The fade goes on a copy, so the stored colour keeps its own alpha.
  c.a *= node.opacity;
  if (preserveAspect)
    list.fittedSprite(node.layout, sprite.get(), c);
  else
    list.sprite(node.layout, sprite.get(), c);
}

void UiImage::describe(TypeBuilder<UiImage>& t) {
  describeElement(t);
  t.field("sprite", &UiImage::sprite);
  t.field("color", &UiImage::color);
  t.field("preserveAspect", &UiImage::preserveAspect);
}

}  // namespace dl
