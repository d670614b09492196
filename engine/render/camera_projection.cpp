/*
 * Builds a camera's two matrices from a position and a rotation and maps points between world and
 * screen with them. Both directions use the tangent of half the vertical field of view, so
 * screenToWorld undoes worldToScreen when it is given the depth that call returned in z.
 * viewProjection puts the same view, with the clip planes, into one matrix.
 */
#include "engine/render/camera_projection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/view_camera.h"

namespace dl {

CameraProjection CameraProjection::of(const ViewCamera& camera, Vec2 screenSize) {
  const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
  CameraProjection p =
      at(camera.object().position(), camera.object().rotation(), camera.fieldOfViewAt(aspect), screenSize);
  p.nearClip = camera.nearClip;
  p.farClip = camera.farClip;
  return p;
}

CameraProjection CameraProjection::at(Vec3 position, Quat rotation, float fieldOfView, Vec2 screenSize) {
  CameraProjection p;
  p.cameraToWorld = Mat4::trs(position, rotation, {1, 1, 1});
  p.worldToCamera = p.cameraToWorld.inverseAffine();
  p.fieldOfView = fieldOfView;
  p.screenSize = screenSize;
  return p;
}

Vec3 CameraProjection::worldToScreen(Vec3 world) const {
  Vec3 v = worldToCamera.transformPoint(world);
  const float t = std::tan(fieldOfView * 0.5f * kDegToRad);
  // A point in the camera's own plane has no screen position, and the divisions below would blow
  // up.
  if (std::abs(v.z) < 1e-6f) return {0, 0, v.z};
  const float ndcX = v.x / (v.z * t * aspect());
  const float ndcY = v.y / (v.z * t);
  return {(ndcX * 0.5f + 0.5f) * screenSize.x, (ndcY * 0.5f + 0.5f) * screenSize.y, v.z};
}

Vec3 CameraProjection::screenToWorld(Vec2 screen, float depth) const {
  const float t = std::tan(fieldOfView * 0.5f * kDegToRad);
  const float ndcX = screen.x / screenSize.x * 2 - 1;
  const float ndcY = screen.y / screenSize.y * 2 - 1;
  return cameraToWorld.transformPoint({ndcX * depth * t * aspect(), ndcY * depth * t, depth});
}

// Bounds the four screen corners in world x and y; their world z, which differs between corners if
// the camera is tilted, is dropped.
void CameraProjection::visibleRect(float depth, Vec2& min, Vec2& max) const {
  min = {1e30f, 1e30f};
  max = {-1e30f, -1e30f};
  for (Vec2 corner : {Vec2{0, 0}, Vec2{screenSize.x, 0}, Vec2{0, screenSize.y}, screenSize}) {
    Vec3 w = screenToWorld(corner, depth);
    min = {std::min(min.x, w.x), std::min(min.y, w.y)};
    max = {std::max(max.x, w.x), std::max(max.y, w.y)};
  }
}

Mat4 CameraProjection::viewProjection() const {
  const float f = 1.0f / std::tan(fieldOfView * 0.5f * kDegToRad);
  const float n = nearClip, fa = farClip;
  // View space looks along +z, so w = z.
  Mat4 proj;
  proj.m[0] = f / aspect();
  proj.m[5] = f;
  // After the division by w, depth n lands on -1 and fa on +1: at z = n the sum is -n, over w = n.
  proj.m[10] = (fa + n) / (fa - n);
  proj.m[11] = 1;
  proj.m[14] = -2 * fa * n / (fa - n);
  proj.m[15] = 0;
  return proj * worldToCamera;
}

}  // namespace dl
