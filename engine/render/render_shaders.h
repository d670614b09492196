// GLSL sources of the renderer's passes (GL 3.3 core).
#pragma once

namespace dl::shaders {

extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kFullscreenVertex;
extern const char* const kShadowMapFragment;
extern const char* const kDownsampleFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kDisplayGammaFragment;

}  // namespace dl::shaders
