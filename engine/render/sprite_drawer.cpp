/*
 * Keeps the drawer listed while live and settles which material it draws with: its own copy, the
 * shared asset or a plain default.
 */
#include "engine/render/sprite_drawer.h"

#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace dl {

namespace {
const Material kPlainMaterial;
}

Material& SpriteDrawer::ownMaterial() {
  // Copies the shared material, so edits stay with this drawer. Once the copy exists, assigning
  // another `material` no longer changes what is drawn.
  if (!own_) own_ = material ? *material : Material();
  return *own_;
}

const Material& SpriteDrawer::drawnMaterial() const {
  if (own_) return *own_;
  return material ? *material : kPlainMaterial;
}

void SpriteDrawer::describe(TypeBuilder<SpriteDrawer>& t) {
  t.field("sprite", &SpriteDrawer::sprite);
  t.field("color", &SpriteDrawer::color);
  t.field("visible", &SpriteDrawer::visible);
  t.field("sortingOrder", &SpriteDrawer::sortingOrder);
  t.field("unlit", &SpriteDrawer::unlit);
  t.field("rimLight", &SpriteDrawer::rimLight);
  t.field("leastLight", &SpriteDrawer::leastLight);
  t.field("material", &SpriteDrawer::material);
}

void SpriteDrawer::onLiveChanged(bool live) { RenderRegistry::track(RenderRegistry::of(*scene()).sprites, this, live); }

}  // namespace dl
