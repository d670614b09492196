/*
 * Holds the GLSL for drawing lit sprites, casting shadows and finishing the picture. The shadow
 * pass turns blocker edges into one distance per direction, and the sprite shader compares its own
 * distance to the light with that value. Both must keep the same mapping from angle to column: -pi
 * to pi across the width, so a point straight to the right of a light reads u = 0.5. The
 * fullscreen vertex shader supplies the `vUv` that the downsample, blur, composite and gamma
 * shaders read. Uniform names and array sizes are a contract with the code that sets them.
 */
#include "engine/render/render_shaders.h"

namespace dl::shaders {

// Positions arrive already in world space: no model matrix is applied here, so the caller must
// transform the corners first. `vWorld` passes that position on unchanged because the fragment
// shader measures light distances and shadow directions in world units. The attribute locations 0,
// 1 and 2 must match the vertex layout that feeds them.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Lights: five vec4s each (see frame_builder.cpp). The radius and cone tests are the same
// sums as lightReach() in light_reach.cpp; keep the two in step.
const char* const kSpriteFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform sampler2D uShadowMap;
uniform int uLit;
uniform int uLightCount;
uniform vec4 uLights[160];
uniform vec4 uGlobalLight;
uniform float uShadowWidth;
uniform float uShadowRows;
uniform int uDissolve;
uniform float uFade;
uniform float uEdgeWidth;
uniform float uNoiseScale;
uniform float uEdgeGlow;
uniform int uSolid;
uniform vec4 uRim;
uniform float uLeastLight;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float valueNoise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
float angleFromUp(vec2 p) {
  float len = length(p);
  if (len < 1e-15) return 0.0;
  return acos(clamp(p.y / len, -1.0, 1.0)) * 57.29578;
}
// How much of the sprite's outline this texel is: 1 where the sprite ends at the next
// texel, 0 inside it.
float outline(vec2 uv) {
  vec2 t = 1.0 / vec2(textureSize(uTexture, 0));
  float inside = min(min(texture(uTexture, uv + vec2(t.x, 0.0)).a, texture(uTexture, uv - vec2(t.x, 0.0)).a),
                     min(texture(uTexture, uv + vec2(0.0, t.y)).a, texture(uTexture, uv - vec2(0.0, t.y)).a));
  return 1.0 - inside;
}
// Share of the light that reaches a point at offset d from a light with a shadow row.
float unshadowed(vec2 d, float row) {
  float dist = length(d);
  float u = (atan(d.y, d.x) + 3.14159265) / 6.2831853;
  float v = (row + 0.5) / uShadowRows;
  float texel = 1.0 / uShadowWidth;
  float lit = 0.0;
  for (int k = -1; k <= 1; ++k) {
    float hit = texture(uShadowMap, vec2(fract(u + float(k) * texel), v)).r;
    lit += dist <= hit + 0.03 ? 1.0 : 0.0;
  }
  return lit / 3.0;
}

void main() {
  vec4 color = texture(uTexture, vUv) * vColor;
  if (uDissolve == 1) {
    float n = valueNoise(vUv * uNoiseScale) * 0.999;
    if (n >= uFade) discard;
    float edge = uEdgeWidth * clamp((1.0 - uFade) * 10.0, 0.0, 1.0);
    if (n > uFade - edge) color.rgb = color.rgb * uEdgeGlow + vec3(0.6, 0.25, 0.05) * uEdgeGlow;
  }
  if (color.a <= 0.0) discard;
  // A mask: what is mostly opaque covers, in the vertex colour.
  if (uSolid == 1) {
    if (color.a < 0.5) discard;
    fragColor = vec4(vColor.rgb, 1.0);
    return;
  }
  vec3 light = vec3(1.0);
  if (uLit == 1) {
    light = uGlobalLight.rgb;
    vec4 world = vec4(vWorld, 1.0);
    for (int i = 0; i < uLightCount; ++i) {
      vec4 a = uLights[i * 5], b = uLights[i * 5 + 1], c = uLights[i * 5 + 2];
      float dist = distance(vWorld, a.xyz);
      if (dist > a.w) continue;
      float angle = angleFromUp(vec2(dot(uLights[i * 5 + 3], world), dot(uLights[i * 5 + 4], world)));
      float halfOuter = c.x * 0.5;
      if (angle > halfOuter) continue;
      float radial = 1.0;
      if (dist > b.w && a.w > b.w) radial = pow(clamp((a.w - dist) / (a.w - b.w), 0.0, 1.0), max(c.z, 0.01));
      float angular = 1.0;
      float halfInner = min(c.y * 0.5, halfOuter);
      if (halfOuter < 180.0 && angle > halfInner && halfOuter > halfInner)
        angular = clamp((halfOuter - angle) / (halfOuter - halfInner), 0.0, 1.0);
      float shadow = c.w >= 0.0 ? unshadowed(vWorld.xy - a.xy, c.w) : 1.0;
      light += b.rgb * (radial * angular * shadow);
    }
    light = max(light, vec3(uLeastLight));
  }
  vec3 rim = uRim.a > 0.0 ? uRim.rgb * outline(vUv) : vec3(0.0);
  fragColor = vec4(color.rgb * light + rim, color.a);
}
)";

// Needs no vertex attributes: draw three vertices and the corners come from `gl_VertexID`. Ids 0,
// 1 and 2 give p = (0,0), (2,0) and (0,2), hence clip positions (-1,-1), (3,-1) and (-1,3). That
// one triangle covers the whole clip square, the excess is clipped away, and `vUv` runs from 0 to
// 1 over what remains. The core profile still wants a vertex array object bound for the draw.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One row per shadowed light, one column per direction: the distance to the nearest
// blocker edge along that ray (the light's radius if none).
const char* const kShadowMapFragment = R"(#version 330 core
uniform sampler2D uEdges;
uniform int uEdgeCount;
uniform vec4 uShadowLights[32];
uniform float uWidth;
out vec4 fragColor;
void main() {
  vec4 light = uShadowLights[int(gl_FragCoord.y)];
  float angle = gl_FragCoord.x / uWidth * 6.2831853 - 3.14159265;
  vec2 dir = vec2(cos(angle), sin(angle));
  float best = light.z;
  for (int i = 0; i < uEdgeCount; ++i) {
    vec4 e = texelFetch(uEdges, ivec2(i % 1024, i / 1024), 0);
    vec2 p = e.xy - light.xy;
    vec2 s = e.zw - e.xy;
    float den = dir.x * s.y - dir.y * s.x;
    if (abs(den) < 1e-8) continue;
    float t = (p.x * s.y - p.y * s.x) / den;
    float u = (p.x * dir.y - p.y * dir.x) / den;
    if (t >= 0.0 && u >= 0.0 && u <= 1.0) best = min(best, t);
  }
  fragColor = vec4(best);
}
)";

// Keeps only what exceeds the threshold, channel by channel: with 0.8, a colour of (1.0, 0.5, 0.9)
// becomes (0.2, 0, 0.1). A threshold of 0 passes non-negative colours through unchanged. The
// shrinking itself comes from drawing into a smaller target; there is one texture read per pixel,
// so any averaging depends on the source's filter.
const char* const kDownsampleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  fragColor = vec4(max(c - vec3(uThreshold), vec3(0.0)), 1.0);
}
)";

// Blurs along one direction only, reading nine texels spaced by `uStep` in texture coordinates. A
// round blur takes two passes, one across and one down, which costs 18 reads per pixel where a
// full 9 by 9 square would take 81. The centre weight plus twice the other four sums to about 1,
// so the picture keeps its brightness; changed weights must keep that sum.
const char* const kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
  const float w[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540540, 0.0162162);
  vec3 sum = texture(uSource, vUv).rgb * w[0];
  for (int k = 1; k < 5; ++k) {
    sum += texture(uSource, vUv + uStep * float(k)).rgb * w[k];
    sum += texture(uSource, vUv - uStep * float(k)).rgb * w[k];
  }
  fragColor = vec4(sum, 1.0);
}
)";

// The order matters: warp, fringe, exposure, saturation, vignette, mix with the previous picture,
// then grain. The warp's divisor keeps corners in the picture: with `uLens` -0.5, k is 0.4 and the
// corner scale is 1.2 / 1.2 = 1. A saturation of -100 gives grey and 0 changes nothing. The
// previous picture is read at the unwarped `vUv`, so its content is not bent again, and its share
// stops at 0.85, so the new frame still shows through at full `uMotion`. Grain of 1 shifts a
// channel by at most 0.2.
const char* const kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBlurred;
uniform sampler2D uBloom;
uniform sampler2D uPrevious;
uniform float uBlurMix;
uniform float uBloomIntensity;
uniform float uSaturation;
uniform float uExposure;
uniform float uVignette;
uniform float uVignetteSmoothness;
uniform vec4 uVignetteColor;
uniform float uGrain;
uniform float uTime;
uniform float uMotion;
uniform float uLens;
uniform float uChroma;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
vec3 sampleScene(vec2 uv) {
  vec3 c = mix(texture(uScene, uv).rgb, texture(uBlurred, uv).rgb, uBlurMix);
  return c + texture(uBloom, uv).rgb * uBloomIntensity;
}
void main() {
  vec2 c = vUv - 0.5;
  float k = -uLens * 0.8;
  vec2 uv = 0.5 + c * (1.0 + k * dot(c, c)) / (1.0 + max(k, 0.0) * 0.5);
  vec2 fringe = (uv - 0.5) * uChroma * 0.03;
  vec3 color = vec3(sampleScene(uv + fringe).r, sampleScene(uv).g, sampleScene(uv - fringe).b) * uExposure;
  float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
  color = max(mix(vec3(luma), color, 1.0 + uSaturation / 100.0), vec3(0.0));
  float d = length(c) * 1.41421;
  float dark = uVignette * smoothstep(0.2, 0.2 + mix(0.15, 0.8, uVignetteSmoothness), d);
  color = mix(color, uVignetteColor.rgb, clamp(dark, 0.0, 1.0));
  color = mix(clamp(color, 0.0, 1.0), texture(uPrevious, vUv).rgb, clamp(uMotion, 0.0, 1.0) * 0.85);
  color += (hash(gl_FragCoord.xy + vec2(uTime * 37.0, uTime * 17.0)) - 0.5) * uGrain * 0.4;
  fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// The player's brightness: a power curve on the finished picture.
const char* const kDisplayGammaFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform float uInverseGamma;
out vec4 fragColor;
void main() {
  fragColor = vec4(pow(texture(uSource, vUv).rgb, vec3(uInverseGamma)), 1.0);
}
)";

}  // namespace dl::shaders
