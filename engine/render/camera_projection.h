// The maths of one camera's view for one frame: world to screen, screen to world, and the
// matrix the GL passes use. Screen positions are in pixels with the origin at the
// bottom-left corner and y up; depth is the distance along the camera's view direction.
#pragma once

#include "engine/core/math.h"

namespace dl {

class SceneObject;
class ViewCamera;

struct CameraProjection {
  Mat4 cameraToWorld;
  Mat4 worldToCamera;
  float fieldOfView = 50;
  float nearClip = 0.3f;
  float farClip = 1000;
  Vec2 screenSize{1, 1};

  // The view of `camera` placed by its object (its world position and rotation; scale
  // plays no part) onto a screen of `screenSize` pixels.
  static CameraProjection of(const ViewCamera& camera, Vec2 screenSize);
  static CameraProjection at(Vec3 position, Quat rotation, float fieldOfView, Vec2 screenSize);

  float aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1; }
  // x, y in screen pixels; z is the point's depth in front of the camera (negative behind).
  Vec3 worldToScreen(Vec3 world) const;
  // The world point under a screen position at `depth` in front of the camera.
  Vec3 screenToWorld(Vec2 screen, float depth) const;
  // The rectangle of the world plane at `depth` that the view covers (for culling).
  void visibleRect(float depth, Vec2& min, Vec2& max) const;
  // Clip-space matrix (column-major) for the GL passes.
  Mat4 viewProjection() const;
};

}  // namespace dl
