/*
 * Collects quads as one flat vertex array plus batches that refer to ranges of it. The shape
 * helpers all end in quad(), which takes corners from the rect's frame to the canvas and then
 * through the matrix given to beginCanvas, so that call has to come before a canvas's quads.
 * Neighbouring quads with the same image, version and world flag share a batch; nothing is
 * reordered, which keeps the draw order.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

namespace dl {

void UiDrawList::clear() {
  vertices_.clear();
  batches_.clear();
}

void UiDrawList::beginCanvas(const Mat4& canvasToTarget, bool world) {
  // Vertices are transformed as they are added, so a new matrix doesn't disturb earlier quads and
  // needs no new batch by itself.
  toTarget_ = canvasToTarget;
  world_ = world;
}

void UiDrawList::quad(const UiLayout& layout, Vec2 min, Vec2 max, Color color,
                      const std::shared_ptr<const Image>& image, Vec2 uvMin, Vec2 uvMax, std::uint64_t version) {
  // An invisible quad returns before the batch test, so it can't split a batch.
  if (color.a <= 0) return;
  if (batches_.empty() || batches_.back().image != image || batches_.back().world != world_ ||
      batches_.back().version != version) {
    UiBatch b;
    b.image = image;
    b.version = version;
    b.world = world_;
    // Counted in vertices, not floats: after two quads the array holds 108 floats, so the next
    // batch starts at 12.
    b.firstVertex = static_cast<int>(vertices_.size()) / kFloatsPerVertex;
    batches_.push_back(std::move(b));
  }
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  // v counts down the image from its top row (images are uploaded top row first), so
  // the quad's bottom edge takes the larger v.
  const Vec2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int k : order) {
    const Vec2 c = layout.toCanvas.apply(corners[k]);
    const Vec3 p = toTarget_.transformPoint({c.x, c.y, 0});
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z, uvs[k].x, uvs[k].y, color.r, color.g, color.b, color.a});
  }
  batches_.back().vertexCount += 6;
}

void UiDrawList::sprite(const UiLayout& layout, const Sprite* s, Color color) {
  sprite(layout, {0, 0}, layout.size, s, color);
}

void UiDrawList::sprite(const UiLayout& layout, Vec2 min, Vec2 max, const Sprite* s, Color color) {
  if (!s || !s->image) {
    quad(layout, min, max, color);
    return;
  }
  const float iw = static_cast<float>(s->image->width), ih = static_cast<float>(s->image->height);
  // The sprite's pixel region becomes a fraction of the image: x 64 and width 32 in an image 256
  // wide give u from 0.25 to 0.375.
  quad(layout, min, max, color, s->image, {static_cast<float>(s->x) / iw, static_cast<float>(s->y) / ih},
       {static_cast<float>(s->x + s->width) / iw, static_cast<float>(s->y + s->height) / ih});
}

void UiDrawList::frame(const UiLayout& layout, Vec2 min, Vec2 max, float width, Color color) {
  const Vec2 lo{min.x - width, min.y - width}, hi{max.x + width, max.y + width};
  // The bottom and top bars span the full outer width and the side bars only the inner height, so
  // corners are not drawn twice, which would show in a translucent colour.
  quad(layout, lo, {hi.x, min.y}, color);  // below
  quad(layout, {lo.x, max.y}, hi, color);  // above
  quad(layout, {lo.x, min.y}, {min.x, max.y}, color);
  quad(layout, {max.x, min.y}, {hi.x, max.y}, color);
}

void UiDrawList::fittedSprite(const UiLayout& layout, const Sprite* s, Color color) {
  // With an empty sprite or rect there are no proportions to fit (a zero sprite size would divide
  // by zero), so the plain fill is used.
  if (!s || !s->image || s->width <= 0 || s->height <= 0 || layout.size.x <= 0 || layout.size.y <= 0) {
    sprite(layout, s, color);
    return;
  }
  // The tighter axis decides: a 200x100 sprite in a 100x100 rect gets scale 0.5 and covers 100x50,
  // with 25 units free below and above.
  const float scale =
      std::min(layout.size.x / static_cast<float>(s->width), layout.size.y / static_cast<float>(s->height));
  const Vec2 size{static_cast<float>(s->width) * scale, static_cast<float>(s->height) * scale};
  const Vec2 min = (layout.size - size) * 0.5f;
  sprite(layout, min, min + size, s, color);
}

}  // namespace dl
