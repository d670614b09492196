// A polyline of a width and colour through its positions (in its object's frame unless
// `worldSpace`), drawn among the sprites by depth and `sortingOrder`.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace dl {

class LineDrawer : public Component {
 public:
  std::vector<Vec3> positions;
  float width = 0.05f;
  Color color{1, 1, 1, 1};
  bool worldSpace = false;
  int sortingOrder = 0;
  bool unlit = false;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  // Grows with copies of the last position (or the origin), or cuts.
  void setVertexCount(int count);
  // Ignored outside 0..vertexCount()-1.
  void setPosition(int index, Vec3 position);

  static void describe(TypeBuilder<LineDrawer>& t);

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace dl
