/*
 * Wraps blending, clearing, waiting and context queries as plain functions on the current context.
 */
#include "engine/render/gl/gl_state.h"

#include <epoxy/gl.h>

namespace dl::gl {

void setBlend(Blend mode) {
  if (mode == Blend::Off) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Alpha takes a source factor of one, so 0.5 drawn over an opaque target keeps it at 1;
  // GL_SRC_ALPHA would lower it to 0.75.
  if (mode == Blend::Alpha)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFunc(GL_ONE, GL_ONE);
}

void clear(float r, float g, float b, float a) {
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void finish() { glFinish(); }

std::string describeContext() {
  auto str = [](GLenum e) {
    const auto* s = reinterpret_cast<const char*>(glGetString(e));
    return std::string(s ? s : "?");
  };
  return str(GL_VERSION) + ", " + str(GL_RENDERER);
}

bool hasVersion(int major, int minor) {
  int version = epoxy_gl_version();  // e.g. 45 for 4.5
  // A GLES context fails whatever its version; asking for 3.3 compares against 33.
  return !epoxy_is_desktop_gl() ? false : version >= major * 10 + minor;
}

}  // namespace dl::gl
