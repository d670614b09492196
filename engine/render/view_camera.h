// A perspective camera placed by its object. It looks along its object's +z with +y up,
// so an unrotated camera at z = -8 sees the world around z = 0 with x to the right.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace dl {

class ViewCamera : public Component {
 public:
  float fieldOfView = 50;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Color background{0, 0, 0, 1};

  static void describe(TypeBuilder<ViewCamera>& t);

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace dl
