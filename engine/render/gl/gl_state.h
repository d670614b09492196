// The few pieces of fixed GL state the renderer sets between passes.
#pragma once

#include <string>

namespace dl::gl {

enum class Blend { Off, Alpha, Additive };

void setBlend(Blend mode);
void clear(float r, float g, float b, float a);
// "4.5 (Core Profile) Mesa 22.3.6, llvmpipe ..." for logs and error messages.
std::string describeContext();
// Waits until the GL has finished every command issued so far.
void finish();
// Whether the current context offers at least GL major.minor.
bool hasVersion(int major, int minor);

}  // namespace dl::gl
