// A perspective camera placed by its object. It looks along its object's +z with +y up,
// so an unrotated camera at z = -8 sees the world around z = 0 with x to the right.
//
// `fieldOfView` is the view's height. With `minAspect` set (width over height, e.g. 16:9),
// a screen narrower than that shape sees more above and below instead of less at the
// sides, so every screen shows at least the width that shape would.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace dl {

class ViewCamera : public Component {
 public:
  float fieldOfView = 50;  // vertical, degrees
  float minAspect = 0;     // 0: the height is kept on every shape
  float nearClip = 0.3f;
  float farClip = 1000;
  Color background{0, 0, 0, 1};

  // The vertical field of view used on a screen of `aspect` (width over height).
  float fieldOfViewAt(float aspect) const;

  static void describe(TypeBuilder<ViewCamera>& t);

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace dl
