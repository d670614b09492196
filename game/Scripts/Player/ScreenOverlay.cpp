/*
 * Finds an overlay's opacity or text by field name and kind at run time, so callers need not know
 * the component's class. Fading and reading share one lookup, so both act on the same value.
 */
#include "game/Scripts/Player/ScreenOverlay.h"

#include "engine/core/type_registry.h"
#include "engine/tween/tweens.h"

namespace game {

namespace {

// The kind must match as well as the name, because opacityOf casts the field's raw address to that
// type.
const dl::FieldInfo* fieldOf(dl::Component& c, const char* name, dl::FieldKind kind) {
  const dl::TypeInfo* info = c.typeInfo();
  if (!info) return nullptr;
  const dl::FieldInfo* f = info->field(name);
  return f && f->type.kind == kind ? f : nullptr;
}

// "alpha" wins when a component has both fields; otherwise the result points at the colour's `a`,
// leaving its red, green and blue alone.
float* opacityOf(dl::Component& c) {
  if (const dl::FieldInfo* alpha = fieldOf(c, "alpha", dl::FieldKind::Float))
    return static_cast<float*>(alpha->address(c));
  if (const dl::FieldInfo* color = fieldOf(c, "color", dl::FieldKind::Color))
    return &static_cast<dl::Color*>(color->address(c))->a;
  return nullptr;
}

// The path is asked for only while the component is attached.
std::string describe(const dl::Component& c) {
  const dl::TypeInfo* info = c.typeInfo();
  return (c.attached() ? c.object().path() : std::string("(detached)")) + " (" + (info ? info->name : "?") + ")";
}

}  // namespace

void fadeOverlay(dl::Scene& scene, dl::Component& overlay, float alpha, float seconds) {
  float* opacity = opacityOf(overlay);
  if (!opacity) {
    scene.context().log.write("fade: " + describe(overlay) + " has no \"alpha\" or \"color\" to fade");
    return;
  }
  dl::tweenFloat(
      scene, overlay, [opacity](dl::Component&) { return *opacity; },
      [opacity](dl::Component&, float v) { *opacity = v; }, alpha, seconds);
}

// During a fade this returns the value reached so far, not the target.
float overlayOpacity(dl::Component& overlay) {
  const float* opacity = opacityOf(overlay);
  return opacity ? *opacity : 1.0f;
}

void setOverlayText(dl::Scene& scene, dl::Component& overlay, const std::string& text) {
  const dl::FieldInfo* f = fieldOf(overlay, "text", dl::FieldKind::String);
  if (!f) {
    scene.context().log.write("text: " + describe(overlay) + " has no \"text\" field");
    return;
  }
  f->set(overlay, dl::FieldValue(text));
}

}  // namespace game
