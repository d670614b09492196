// One frame as the GL side needs it, built on the CPU from a scene: sorted and batched
// sprite and line vertices, the lights packed for the shader, the blockers' edges and the
// effects to apply. Holds no GL state, so tests and the headless build can inspect it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera_projection.h"
#include "engine/render/effects_profile.h"
#include "engine/render/image.h"
#include "engine/render/material.h"

namespace dl {

// Sprites of one image and material drawn with one call.
struct DrawBatch {
  std::shared_ptr<const Image> image;  // null: plain white (lines)
  Material material;
  bool lit = true;
  Color rim{0, 0, 0, 0};  // the outline glow, premultiplied by its alpha
  float leastLight = 0;
  int firstVertex = 0;
  int vertexCount = 0;
};

struct FrameData {
  static constexpr int kFloatsPerVertex = 9;  // x y z, u v, r g b a
  static constexpr int kFloatsPerLight = 20;  // five vec4s, see frame_builder.cpp
  static constexpr int kMaxLights = 32;

  bool hasCamera = false;
  CameraProjection camera;
  Color background{0, 0, 0, 1};
  Color globalLight{0, 0, 0, 1};  // level times colour
  std::vector<float> vertices;
  std::vector<DrawBatch> batches;
  std::vector<float> lights;        // kFloatsPerLight per light
  std::vector<float> shadowLights;  // x, y, outer radius, 0 per light with shadows (its row)
  std::vector<float> blockerEdges;  // x1, y1, x2, y2 per edge
  int lightsLeftOut = 0;            // lit but beyond kMaxLights
  EffectsProfile effects;
  bool hasEffects = false;
  bool isMask = false;  // FrameBuilder::buildMask: colours are the mask's, no lights

  int lightCount() const { return static_cast<int>(lights.size()) / kFloatsPerLight; }
  int shadowedLightCount() const { return static_cast<int>(shadowLights.size()) / 4; }
  int edgeCount() const { return static_cast<int>(blockerEdges.size()) / 4; }
};

}  // namespace dl
