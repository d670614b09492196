// Putting the UI into a game: component types for level data, and a UI system (with the
// world pointer) in every scene.
#pragma once

namespace dl {

class EngineContext;

// Registers UiCanvas, UiRect, UiGroup, UiImage, UiText, UiButton, UiSlider, UiDropdown
// and UiTextField (idempotent).
void registerUiTypes();

// Every scene the context prepares from now on gets its UiSystem. Install input first:
// the UI reads the InputDevices service and sets its text focus.
void installUi(EngineContext& context);

}  // namespace dl
