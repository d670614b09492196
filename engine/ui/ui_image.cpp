#include "engine/ui/ui_image.h"

#include "engine/ui/ui_draw_list.h"

namespace dl {

void UiImage::draw(UiDrawList& list, const UiNode& node) const {
  Color c = color;
  c.a *= node.opacity;
  const Sprite* s = sprite.get();
  if (!s || !s->image) {
    list.quad(node.layout, {0, 0}, node.layout.size, c);
    return;
  }
  const float iw = static_cast<float>(s->image->width), ih = static_cast<float>(s->image->height);
  list.quad(node.layout, {0, 0}, node.layout.size, c, s->image,
            {static_cast<float>(s->x) / iw, static_cast<float>(s->y) / ih},
            {static_cast<float>(s->x + s->width) / iw, static_cast<float>(s->y + s->height) / ih});
}

void UiImage::describe(TypeBuilder<UiImage>& t) {
  describeElement(t);
  t.field("sprite", &UiImage::sprite);
  t.field("color", &UiImage::color);
}

}  // namespace dl
