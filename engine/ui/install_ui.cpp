/*
 * Registers the UI components under their type names and adds a scene setup step that gives a
 * scene its UiSystem.
 */
#include "engine/ui/install_ui.h"

#include "engine/core/engine_context.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_text_field.h"

namespace dl {

void registerUiTypes() {
  registerType<UiCanvas>("UiCanvas");
  registerType<UiRect>("UiRect");
  registerType<UiGroup>("UiGroup");
  registerType<UiImage>("UiImage");
  registerType<UiText>("UiText");
  registerType<UiButton>("UiButton");
  registerType<UiSlider>("UiSlider");
  registerType<UiDropdown>("UiDropdown");
  registerType<UiTextField>("UiTextField");
}

void installUi(EngineContext& context) {
  // UiSystem::of is called for its effect on the scene and the result is dropped; nothing is
  // captured, so the hook does not depend on the caller's lifetime.
  context.addSceneSetup([](Scene& scene) { UiSystem::of(scene); });
}

}  // namespace dl
