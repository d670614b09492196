/*
 * Turns a scene into the flat arrays a frame is drawn from. buildWith reads the active camera,
 * lighting and effects, gathers the drawable sprites and lines in items_, sorts them back to front
 * and emits their quads in that order, merging neighbours of equal state into batches. Lights come
 * last, because they are culled with the camera and the spread_ set earlier in the same call. A
 * mask build takes the same path with flat colours and no lights.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/render/effects_volume.h"
#include "engine/render/light_blocker.h"
#include "engine/render/light_emitter.h"
#include "engine/render/line_drawer.h"
#include "engine/render/render_registry.h"
#include "engine/render/scene_lighting.h"
#include "engine/render/sprite_drawer.h"
#include "engine/render/view_camera.h"

namespace dl {

namespace {

// Writes nine floats per vertex; FrameData::kFloatsPerVertex has to agree, since it turns the
// array's length into a vertex index.
void pushVertex(std::vector<float>& v, Vec3 p, float u, float t, Color c) {
  v.insert(v.end(), {p.x, p.y, p.z, u, t, c.r, c.g, c.b, c.a});
}

// Two triangles share the diagonal from bottom-left to top-right. There is no index list, so
// callers count six vertices per quad.
void pushQuad(std::vector<float>& v, const Vec3 (&corner)[4], const float (&uv)[4], Color c) {
  // corners: bottom-left, bottom-right, top-right, top-left; uv: u0 v0 u1 v1
  pushVertex(v, corner[0], uv[0], uv[1], c);
  pushVertex(v, corner[1], uv[2], uv[1], c);
  pushVertex(v, corner[2], uv[2], uv[3], c);
  pushVertex(v, corner[0], uv[0], uv[1], c);
  pushVertex(v, corner[2], uv[2], uv[3], c);
  pushVertex(v, corner[3], uv[0], uv[3], c);
}

// Only the last batch is tried, because joining an earlier one would break the back-to-front
// order. The vertices must also follow on directly: a batch that starts at 0 with 12 vertices
// takes in a quad starting at 12 and grows to 18.
void appendToBatch(FrameData& out, const std::shared_ptr<const Image>& image, const Material& material, bool lit,
                   Color rim, float leastLight, int firstVertex, int vertexCount) {
  if (!out.batches.empty()) {
    DrawBatch& last = out.batches.back();
    if (last.image == image && last.lit == lit && last.material == material && last.rim == rim &&
        last.leastLight == leastLight && last.firstVertex + last.vertexCount == firstVertex) {
      last.vertexCount += vertexCount;
      return;
    }
  }
  out.batches.push_back({image, material, lit, rim, leastLight, firstVertex, vertexCount});
}

const Material kLineMaterial;

}  // namespace

void FrameBuilder::build(Scene& scene, Vec2 screenSize, FrameData& out) { buildWith(scene, screenSize, nullptr, out); }

void FrameBuilder::buildMask(Scene& scene, Vec2 screenSize, const SceneObject& object, FrameData& out) {
  buildWith(scene, screenSize, &object, out);
}

void FrameBuilder::buildWith(Scene& scene, Vec2 screenSize, const SceneObject* maskOf, FrameData& out) {
  RenderRegistry& reg = RenderRegistry::of(scene);
  out.vertices.clear();
  out.batches.clear();
  out.lights.clear();
  out.shadowLights.clear();
  out.blockerEdges.clear();
  out.lightsLeftOut = 0;
  out.isMask = maskOf != nullptr;

  ViewCamera* camera = reg.activeCamera();
  out.hasCamera = camera != nullptr;
  // The lists are already cleared, but the camera, background, global light and effects keep their
  // earlier values, so a reader has to check hasCamera first.
  if (!camera) return;
  out.camera = CameraProjection::of(*camera, screenSize);
  out.background = camera->background;

  const SceneLighting* lighting = reg.activeLighting();
  const float level = lighting ? lighting->globalLevel : SceneLighting::kDefaultLevel;
  const Color tint = lighting ? lighting->globalColor : Color{1, 1, 1, 1};
  out.globalLight = {tint.r * level, tint.g * level, tint.b * level, 1};
  const LayerMask unlitLayers = lighting ? lighting->unlitLayers : LayerMask{};
  // Held at 1 or more, so the spread can widen lights but never shrink them.
  spread_ = lighting ? std::max(lighting->lightSpread, 1.0f) : 1.0f;

  out.hasEffects = reg.activeVolume() != nullptr;
  out.effects = out.hasEffects ? reg.activeVolume()->profile : EffectsProfile::allOff();

  items_.clear();
  int sequence = 0;
  for (const SpriteDrawer* s : reg.sprites) {
    if (!s->visible || !s->sprite || !s->sprite->image || s->color.a <= 0) continue;
    items_.push_back({s->object().position().z, s->sortingOrder, sequence++, s, nullptr});
  }
  for (const LineDrawer* l : reg.lines) {
    if (l->positions.size() < 2 || l->width <= 0 || l->color.a <= 0) continue;
    items_.push_back({l->object().position().z, l->sortingOrder, sequence++, nullptr, l});
  }
  // Depth outranks the sorting order: an item at z 5 with order 10 is drawn before one at z 2 with
  // order 0. std::sort is not stable, so sequence settles ties, with sprites before lines and each
  // in registry order.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  for (const Item& item : items_) {
    const Component& c = item.sprite ? static_cast<const Component&>(*item.sprite) : *item.line;
    const bool unlit = item.sprite ? item.sprite->unlit : item.line->unlit;
    const bool lit = !unlit && !unlitLayers.contains(c.object().layer());
    Color color = item.sprite ? item.sprite->color : item.line->color;
    if (maskOf) {
      // Other objects are painted black rather than left out, so whatever covers the object in the
      // picture covers it in the mask too. Alpha is kept for the same reason.
      const bool mine = &c.object() == maskOf || c.object().isDescendantOf(*maskOf);
      color = mine ? Color{1, 1, 1, color.a} : Color{0, 0, 0, color.a};
    }
    if (item.sprite)
      addSprite(*item.sprite, lit && !maskOf, color, out);
    else
      addLine(*item.line, lit && !maskOf, color, out);
  }
  if (!maskOf) addLights(scene, out);
}

void FrameBuilder::addSprite(const SpriteDrawer& s, bool lit, Color color, FrameData& out) {
  const Sprite& sprite = *s.sprite;
  const Vec2 size = sprite.worldSize();
  // The pivot is a share of the size that lands on the object's origin: width 2 with pivot 0.5
  // runs from -1 to 1.
  const float x0 = -sprite.pivot.x * size.x, y0 = -sprite.pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;
  const Mat4 m = s.object().localToWorld();
  const Vec3 corner[4] = {m.transformPoint({x0, y0, 0}), m.transformPoint({x1, y0, 0}), m.transformPoint({x1, y1, 0}),
                          m.transformPoint({x0, y1, 0})};
  float uv[4];
  sprite.uvRect(uv[0], uv[1], uv[2], uv[3]);
  const int first = static_cast<int>(out.vertices.size()) / FrameData::kFloatsPerVertex;
  pushQuad(out.vertices, corner, uv, color);
  // The rim colour is multiplied by its alpha, and the fourth value becomes a plain switch: (1,
  // 0.5, 0) at alpha 0.5 is stored as (0.5, 0.25, 0, 1).
  const Color rim = out.isMask ? Color{0, 0, 0, 0}
                               : Color{s.rimLight.r * s.rimLight.a, s.rimLight.g * s.rimLight.a,
                                       s.rimLight.b * s.rimLight.a, s.rimLight.a > 0 ? 1.0f : 0.0f};
  appendToBatch(out, sprite.image, s.drawnMaterial(), lit, rim, s.leastLight, first, 6);
}

void FrameBuilder::addLine(const LineDrawer& l, bool lit, Color color, FrameData& out) {
  const Mat4 m = l.worldSpace ? Mat4{} : l.object().localToWorld();
  const int first = static_cast<int>(out.vertices.size()) / FrameData::kFloatsPerVertex;
  const float half = l.width * 0.5f;
  const float uv[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  int quads = 0;
  for (std::size_t i = 0; i + 1 < l.positions.size(); ++i) {
    const Vec3 a = m.transformPoint(l.positions[i]), b = m.transformPoint(l.positions[i + 1]);
    Vec2 d = (b - a).xy();
    const float len = d.length();
    // Length is measured in x and y only, so repeated points and segments running purely along z
    // are skipped; the division below needs a length above zero.
    if (len < 1e-6f) continue;
    d = d * (1.0f / len);
    // Square caps half a width long close the gaps at the corners.
    const Vec3 along{d.x * half, d.y * half, 0}, across{-d.y * half, d.x * half, 0};
    // With width 2, a segment from x 0 to x 10 covers -1 to 11.
    const Vec3 corner[4] = {a - along - across, b + along - across, b + along + across, a - along + across};
    pushQuad(out.vertices, corner, uv, color);
    ++quads;
  }
  if (quads) appendToBatch(out, nullptr, kLineMaterial, lit, Color{0, 0, 0, 0}, 0, first, quads * 6);
}

void FrameBuilder::addLights(Scene& scene, FrameData& out) {
  RenderRegistry& reg = RenderRegistry::of(scene);
  // Edges are gathered before the loop, which gives out shadow rows only if there are any.
  for (const LightBlocker* b : reg.blockers) b->appendWorldEdges(out.blockerEdges);
  const Vec3 cameraPos = out.camera.cameraToWorld.transformPoint({0, 0, 0});
  for (const LightEmitter* light : reg.lights) {
    if (light->intensity == 0) continue;
    const SceneObject& o = light->object();
    const Vec3 p = o.position();
    // Skip lights whose circle lies wholly outside the view at their depth.
    Vec2 lo, hi;
    // Depth is the plain difference in world z. The near clip as a floor keeps the rectangle from
    // shrinking to a point for a light level with the camera.
    out.camera.visibleRect(std::max(p.z - cameraPos.z, out.camera.nearClip), lo, hi);
    const float r = light->outerRadius * spread_;
    if (p.x + r < lo.x || p.x - r > hi.x || p.y + r < lo.y || p.y - r > hi.y) continue;
    // Once the list is full, further lights in view are only counted. Those kept are the first in
    // registry order, not the nearest or brightest.
    if (out.lightCount() >= FrameData::kMaxLights) {
      ++out.lightsLeftOut;
      continue;
    }
    const LightShape s = light->shape();
    float shadowRow = -1;
    if (light->castShadows && !out.blockerEdges.empty()) {
      // Read before this light is added to shadowLights, so the count is its own row; -1 stands
      // for no shadow.
      shadowRow = static_cast<float>(out.shadowedLightCount());
      out.shadowLights.insert(out.shadowLights.end(), {p.x, p.y, r, 0});
    }
    const Mat4 inv = o.worldToLocal();
    const Color c = light->color;
    // Twenty floats per light, in groups of four. The last two groups are the first two rows of
    // the column-major world-to-local matrix, enough to find a point's local x and y.
    out.lights.insert(out.lights.end(), {p.x,
                                         p.y,
                                         p.z,
                                         s.outerRadius * spread_,  //
                                         c.r * s.intensity,
                                         c.g * s.intensity,
                                         c.b * s.intensity,
                                         s.innerRadius,  //
                                         s.outerConeAngle,
                                         s.innerConeAngle,
                                         s.falloff,
                                         shadowRow,  //
                                         inv.m[0],
                                         inv.m[4],
                                         inv.m[8],
                                         inv.m[12],  //
                                         inv.m[1],
                                         inv.m[5],
                                         inv.m[9],
                                         inv.m[13]});
  }
}

}  // namespace dl
