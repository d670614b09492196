#include "engine/ui/ui_image.h"

#include "engine/ui/ui_draw_list.h"

namespace dl {

void UiImage::draw(UiDrawList& list, const UiNode& node) const {
  Color c = color;
  c.a *= node.opacity;
  list.sprite(node.layout, sprite.get(), c);
}

void UiImage::describe(TypeBuilder<UiImage>& t) {
  describeElement(t);
  t.field("sprite", &UiImage::sprite);
  t.field("color", &UiImage::color);
}

}  // namespace dl
