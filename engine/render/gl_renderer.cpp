/*
 * Turns a scene into a picture through a chain of passes: shadow map, sprites into a float target,
 * half-size blur and bloom, then a composite that is copied to the window. The composite
 * alternates between two outputs, so each frame can read the one before it. The mask shares the
 * sprite pass but has its own frame data and target, which leaves the last picture intact for
 * capture. All of it needs the GL context to be current.
 */
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/gl_state.h"
#include "engine/render/render_shaders.h"

namespace dl {

namespace {

constexpr int kShadowWidth = 720;  // directions per light: half a degree each
// One blocker edge (x1, y1, x2, y2) fills one RGBA texel, so a row holds 1024 edges.
constexpr int kEdgeTextureWidth = 1024;

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(int width, int height, std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->compile(error) || !r->gammaPass_.create(error)) return nullptr;
  // Position, texture coordinates and colour: these must add up to FrameData::kFloatsPerVertex and
  // follow its order.
  r->spriteStream_.create({{3}, {2}, {4}});
  r->emptyStream_.create({});
  // White serves batches without an image; black fills the composite's blur and bloom inputs when
  // those effects are off.
  const std::uint8_t white[4] = {255, 255, 255, 255}, black[4] = {0, 0, 0, 255};
  r->whiteTexture_.create(1, 1, gl::TextureFormat::Rgba8, white, gl::Filter::Nearest);
  r->blackTexture_.create(1, 1, gl::TextureFormat::Rgba8, black, gl::Filter::Nearest);
  // Each shadowed light has its own row, with room for kMaxLights. Nearest filtering keeps
  // neighbouring rows, which belong to different lights, from mixing.
  r->shadowMap_.ensure(kShadowWidth, FrameData::kMaxLights, gl::TextureFormat::Rgba32F, gl::Filter::Nearest);
  r->resize(width, height);
  return r;
}

bool GlRenderer::compile(std::string& error) {
  return spriteShader_.build("sprite shader", shaders::kSpriteVertex, shaders::kSpriteFragment, error) &&
         shadowShader_.build("shadow map shader", shaders::kFullscreenVertex, shaders::kShadowMapFragment, error) &&
         downsampleShader_.build("downsample shader", shaders::kFullscreenVertex, shaders::kDownsampleFragment,
                                 error) &&
         blurShader_.build("blur shader", shaders::kFullscreenVertex, shaders::kBlurFragment, error) &&
         compositeShader_.build("composite shader", shaders::kFullscreenVertex, shaders::kCompositeFragment, error);
}

// Sizes are held to at least 1, so a window of 0 by 0 still gets usable targets; a width of 1
// would otherwise halve to 0.
void GlRenderer::resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  const int hw = std::max(width_ / 2, 1), hh = std::max(height_ / 2, 1);
  sceneTarget_.ensure(width_, height_, gl::TextureFormat::Rgba16F);
  halfA_.ensure(hw, hh, gl::TextureFormat::Rgba16F);
  halfB_.ensure(hw, hh, gl::TextureFormat::Rgba16F);
  bloomA_.ensure(hw, hh, gl::TextureFormat::Rgba16F);
  bloomB_.ensure(hw, hh, gl::TextureFormat::Rgba16F);
  for (auto& o : output_) o.ensure(width_, height_, gl::TextureFormat::Rgba8);
}

void GlRenderer::render(Scene& scene) {
  drawFrame(scene);
  applyDisplayGamma();
}

void GlRenderer::drawFrame(Scene& scene) {
  // The counter is shared by all streams, so it restarts here and is copied into stats_ after the
  // last pass; draws made by drawMask between frames stay out of the figures.
  gl::drawStats().drawCalls = 0;
  builder_.build(scene, {static_cast<float>(width_), static_cast<float>(height_)}, frame_);
  // The sprite pass samples the shadow map and the effects sample the scene, so this order is
  // fixed.
  drawShadowMap();
  drawScene();
  drawEffects();
  output_[current_].blitToWindow(width_, height_);
  // Set only after drawEffects, which uses it to tell whether a previous picture exists.
  hasFrame_ = true;
  ++frameCount_;
  stats_.drawCalls = gl::drawStats().drawCalls;
  stats_.batches = static_cast<int>(frame_.batches.size());
  stats_.lights = frame_.lightCount();
  stats_.shadowedLights = frame_.shadowedLightCount();
  stats_.lightsLeftOut = frame_.lightsLeftOut;
  // Images dropped by every sprite free their textures now and then.
  if (frameCount_ % 300 == 0) std::erase_if(textures_, [](const auto& e) { return e.second.image.expired(); });
}

void GlRenderer::drawShadowMap() {
  if (frame_.shadowedLightCount() == 0) return;
  const int edges = frame_.edgeCount();
  // Rounds up to whole rows: 1024 edges need one row, 1025 need two.
  const int rows = (edges + kEdgeTextureWidth - 1) / kEdgeTextureWidth;
  // The texture is sent in whole rows, so the last one is padded with zeros; uEdgeCount tells the
  // shader how many texels are real.
  std::vector<float> packed(static_cast<std::size_t>(rows * kEdgeTextureWidth * 4), 0.0f);
  std::copy(frame_.blockerEdges.begin(), frame_.blockerEdges.end(), packed.begin());
  if (edgeTexture_.height() != rows)
    edgeTexture_.create(kEdgeTextureWidth, rows, gl::TextureFormat::Rgba32F, packed.data(), gl::Filter::Nearest);
  else
    edgeTexture_.upload(packed.data(), kEdgeTextureWidth, rows);
  shadowMap_.bind();
  // drawMask leaves alpha blending on, which would mix new shadow values with the old ones.
  gl::setBlend(gl::Blend::Off);
  shadowShader_.use();
  edgeTexture_.bind(0);
  shadowShader_.setInt("uEdges", 0);
  shadowShader_.setInt("uEdgeCount", edges);
  shadowShader_.setFloat("uWidth", static_cast<float>(kShadowWidth));
  shadowShader_.setVec4Array("uShadowLights", frame_.shadowLights.data(), frame_.shadowedLightCount());
  fullscreen();
}

void GlRenderer::drawScene() {
  sceneTarget_.bind();
  const Color bg = frame_.background;
  gl::clear(bg.r, bg.g, bg.b, 1);
  drawSprites(frame_);
}

// Shared by the scene and the mask. The caller binds and clears the target first; with no camera
// or no batches that clear is the whole result.
void GlRenderer::drawSprites(const FrameData& frame) {
  if (!frame.hasCamera || frame.batches.empty()) return;
  spriteStream_.upload(frame.vertices.data(), frame.vertices.size());
  gl::setBlend(gl::Blend::Alpha);
  spriteShader_.use();
  spriteShader_.setMat4("uViewProjection", frame.camera.viewProjection().m);
  spriteShader_.setInt("uTexture", 0);
  spriteShader_.setInt("uShadowMap", 1);
  shadowMap_.texture().bind(1);
  spriteShader_.setInt("uSolid", frame.isMask ? 1 : 0);
  spriteShader_.setInt("uLightCount", frame.lightCount());
  // The count is in vec4s, not floats: each light's 20 floats make 5, so 32 lights send 160.
  if (frame.lightCount() > 0) spriteShader_.setVec4Array("uLights", frame.lights.data(), frame.lightCount() * 5);
  const Color g = frame.globalLight;
  spriteShader_.setVec4("uGlobalLight", g.r, g.g, g.b, 1);
  spriteShader_.setFloat("uShadowWidth", static_cast<float>(kShadowWidth));
  spriteShader_.setFloat("uShadowRows", static_cast<float>(FrameData::kMaxLights));
  // The targets have no depth buffer, so what covers what rests on keeping the builder's batch
  // order.
  for (const DrawBatch& b : frame.batches) {
    (b.image ? textureFor(b.image) : whiteTexture_).bind(0);
    spriteShader_.setInt("uLit", b.lit ? 1 : 0);
    spriteShader_.setVec4("uRim", b.rim.r, b.rim.g, b.rim.b, b.rim.a);
    spriteShader_.setFloat("uLeastLight", b.leastLight);
    const Material& m = b.material;
    const bool dissolve = m.shader() == MaterialShader::Dissolve;
    // Uniforms keep their values between draws, so the flag is set for each batch; otherwise a
    // plain sprite after a dissolving one would dissolve too. The four values below matter only
    // while it is on.
    spriteShader_.setInt("uDissolve", dissolve ? 1 : 0);
    if (dissolve) {
      spriteShader_.setFloat("uFade", m.getFloat("_Fade", 1));
      spriteShader_.setFloat("uEdgeWidth", m.getFloat("_EdgeWidth", 0.08f));
      spriteShader_.setFloat("uNoiseScale", m.getFloat("_NoiseScale", 12));
      spriteShader_.setFloat("uEdgeGlow", m.getFloat("_EdgeGlow", 3));
    }
    spriteStream_.drawTriangles(b.firstVertex, b.vertexCount);
  }
}

// Returns the mask at the renderer's current size. Reading it back waits for the GL, and the mask
// target stays bound afterwards.
Image GlRenderer::drawMask(Scene& scene, const SceneObject& object) {
  builder_.buildMask(scene, {static_cast<float>(width_), static_cast<float>(height_)}, object, maskFrame_);
  maskTarget_.ensure(width_, height_, gl::TextureFormat::Rgba8, gl::Filter::Nearest);
  maskTarget_.bind();
  gl::clear(0, 0, 0, 1);
  drawSprites(maskFrame_);
  Image img;
  img.width = width_;
  img.height = height_;
  img.pixels = maskTarget_.readPixels();
  return img;
}

void GlRenderer::drawEffects() {
  // Each pass here overwrites its whole target, so the blending left on by the sprites has to go.
  gl::setBlend(gl::Blend::Off);
  const EffectsProfile& fx = frame_.effects;
  const float hw = static_cast<float>(halfA_.width()), hh = static_cast<float>(halfA_.height());
  // Blurs across into b, then down into a, because a texture can't be read while it is being drawn
  // into. Whatever b held is lost.
  auto blur = [&](gl::RenderTarget& a, gl::RenderTarget& b, float radius) {
    // a holds the source; the result ends in a.
    blurShader_.use();
    blurShader_.setInt("uSource", 0);
    b.bind();
    a.texture().bind(0);
    // The step is in texture coordinates: radius 8 on a half width of 400 gives 0.005, which is 2
    // texels.
    blurShader_.setVec2("uStep", radius / 4 / hw, 0);
    fullscreen();
    a.bind();
    b.texture().bind(0);
    blurShader_.setVec2("uStep", 0, radius / 4 / hh);
    fullscreen();
  };
  auto downsample = [&](gl::RenderTarget& into, float threshold) {
    into.bind();
    downsampleShader_.use();
    downsampleShader_.setInt("uSource", 0);
    downsampleShader_.setFloat("uThreshold", threshold);
    sceneTarget_.texture().bind(0);
    fullscreen();
  };

  const float dof = fx.depthOfFieldStrength();
  if (dof > 0) {
    downsample(halfA_, 0);
    // The radius follows the target's height, so the blur covers the same share of the picture at
    // any resolution: strength 0.5 at a half height of 540 gives 10.8 texels.
    blur(halfA_, halfB_, dof * hh * 0.04f);
  }
  const bool bloom = fx.bloom.on && fx.bloom.intensity > 0;
  if (bloom) {
    downsample(bloomA_, fx.bloom.threshold);
    blur(bloomA_, bloomB_, hh * 0.02f);
  }

  // The last picture stays in `previous` for reading while the other output is drawn: current_
  // goes 0, 1, 0 and so on.
  const int previous = current_;
  current_ = 1 - current_;
  output_[current_].bind();
  compositeShader_.use();
  sceneTarget_.texture().bind(0);
  (dof > 0 ? halfA_.texture() : blackTexture_).bind(1);
  (bloom ? bloomA_.texture() : blackTexture_).bind(2);
  output_[previous].texture().bind(3);
  compositeShader_.setInt("uScene", 0);
  compositeShader_.setInt("uBlurred", 1);
  compositeShader_.setInt("uBloom", 2);
  compositeShader_.setInt("uPrevious", 3);
  // The blurred picture takes over well before full strength: 0.1 mixes in 0.4 of it, and from
  // 0.25 up the mix is 1.
  compositeShader_.setFloat("uBlurMix", std::clamp(dof * 4, 0.0f, 1.0f));
  compositeShader_.setFloat("uBloomIntensity", bloom ? fx.bloom.intensity : 0);
  compositeShader_.setFloat("uSaturation",
                            fx.colorAdjustments.on ? std::clamp(fx.colorAdjustments.saturation, -100.0f, 100.0f) : 0);
  // Exposure counts in stops: 1 doubles the light, -1 halves it, and the clamp keeps the factor
  // between 1/16 and 16. Switched off it is 1, not 0, since 0 would stand for black.
  compositeShader_.setFloat(
      "uExposure", fx.colorAdjustments.on ? std::exp2(std::clamp(fx.colorAdjustments.exposure, -4.0f, 4.0f)) : 1.0f);
  compositeShader_.setFloat("uVignette", fx.vignette.on ? std::clamp(fx.vignette.intensity, 0.0f, 1.0f) : 0);
  compositeShader_.setFloat("uVignetteSmoothness", std::clamp(fx.vignette.smoothness, 0.0f, 1.0f));
  compositeShader_.setVec4("uVignetteColor", fx.vignette.color.r, fx.vignette.color.g, fx.vignette.color.b, 1);
  compositeShader_.setFloat("uGrain", fx.filmGrain.on ? std::clamp(fx.filmGrain.intensity, 0.0f, 1.0f) : 0);
  // Counts frames, not seconds, and wraps at 1000, so the float stays small and exact.
  compositeShader_.setFloat("uTime", static_cast<float>(frameCount_ % 1000));
  // Before the first frame is finished the other output holds only its black clear, so nothing is
  // mixed from it.
  compositeShader_.setFloat("uMotion", fx.motionBlur.on && hasFrame_ ? fx.motionBlur.intensity : 0);
  compositeShader_.setFloat("uLens", fx.lensDistortion.on ? std::clamp(fx.lensDistortion.intensity, -1.0f, 1.0f) : 0);
  compositeShader_.setFloat("uChroma",
                            fx.chromaticAberration.on ? std::clamp(fx.chromaticAberration.intensity, 0.0f, 1.0f) : 0);
  fullscreen();
}

// Draws one triangle without vertex data, so the vertex shader must place the corners itself.
// Target, shader, textures and blending have to be set beforehand.
void GlRenderer::fullscreen() { emptyStream_.drawTriangles(0, 3); }

// Uploads an image on first use and keeps it under its address. Pixels changed later in the same
// Image are not sent again; a new Image object is needed for that. The cache doesn't keep the
// image alive, which lets drawFrame drop expired entries.
const gl::Texture& GlRenderer::textureFor(const std::shared_ptr<const Image>& image) {
  CachedTexture& entry = textures_[image.get()];
  // A freed image's address can come back for a new one: the weak pointer tells them apart.
  if (!entry.texture || entry.image.lock() != image) {
    entry.image = image;
    entry.texture = std::make_unique<gl::Texture>();
    entry.texture->create(image->width, image->height, gl::TextureFormat::Rgba8, image->pixels.data(),
                          gl::Filter::Linear);
  }
  return *entry.texture;
}

void GlRenderer::finish() { gl::finish(); }

// Reads the offscreen output, not the window. Before the first frame it returns an Image with
// nothing filled in, so callers should expect that.
Image GlRenderer::capture() const {
  Image img;
  if (!hasFrame_) return img;
  img.width = width_;
  img.height = height_;
  img.pixels = output_[current_].readPixels();
  return img;
}

bool GlRenderer::saveScreenshot(const std::string& path, std::string& error) {
  // Checked before capture(), whose unfilled image would otherwise go to savePng.
  if (!hasFrame_) return error = path + ": nothing has been drawn yet", false;
  return savePng(path, capture(), error);
}

}  // namespace dl
