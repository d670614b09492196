// Draws a sprite at its object: tint colour and alpha, a visible flag, mirrored by a
// negative scale, ordered by depth (farther first) then by `sortingOrder`. Lit by the 2D
// lights unless `unlit` is set or its object's layer is one of the scene's unlit layers.
// `rimLight` (colour times alpha) glows along the sprite's outline whatever light falls on
// it, so a figure keeps its shape in the dark; it lights nothing else. `leastLight` is the
// least light a lit sprite shows (0: as dark as its surroundings), for a figure that must
// stay readable in the dark without lighting the room.
#pragma once

#include <optional>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace dl {

class SpriteDrawer : public Component {
 public:
  AssetRef<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool visible = true;
  int sortingOrder = 0;
  bool unlit = false;
  Color rimLight{0, 0, 0, 0};
  float leastLight = 0;
  // The material this drawer starts from; null draws with the plain sprite shader.
  AssetRef<Material> material;

  // This drawer's own material instance, made from `material` on first use. Changes to it
  // (a "_Fade" tween) affect this drawer only.
  Material& ownMaterial();
  // What the renderer draws with: the own instance if one was made, else the shared one.
  const Material& drawnMaterial() const;

  static void describe(TypeBuilder<SpriteDrawer>& t);

 protected:
  void onLiveChanged(bool live) override;

 private:
  std::optional<Material> own_;
};

}  // namespace dl
