// What the player's comfort and display options mean, read from the context's settings
// store (keys and stored values in GameSettings.h). The program applies the display ones;
// lamps, the flashlight and the telephone read theirs here.
//
// A missing value reads as the option's default. A drop-down value the panel never stores
// (a hand-edited file) switches nothing: the display readers give no value then, and the
// others read the default.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/window.h"

namespace dl {
class EngineContext;
}

namespace game::settings {

// How much of a flicker's depth (how far a lamp dips below its steady level) is left with
// flicker reduction on.
inline constexpr float kReducedFlickerDepth = 0.25f;
// With flicker reduction on, each dimming and each recovery of a flicker takes at least
// this many seconds, and a light starts a new dip no sooner than two of them after the
// last: at most 2.5 dips a second, under the 3 flashes a second that can harm.
inline constexpr float kReducedFlickerLeg = 0.2f;

// Windowed when missing; empty for an option other than 0, 1 or 2.
std::optional<dl::DisplayMode> displayMode(dl::EngineContext& ctx);
// The stored option of a display mode (F11 writes the mode it switched to).
std::int32_t displayModeOption(dl::DisplayMode mode);
// On when missing; empty for an option other than 0 (on) or 1 (off).
std::optional<bool> vsyncOn(dl::EngineContext& ctx);
// Display gamma, 0.5 to 2; 1 when missing.
float brightnessGamma(dl::EngineContext& ctx);
// Camera shake strength, 0 to 1; 1 when missing.
float cameraShakeStrength(dl::EngineContext& ctx);
// On when missing; an older file's "captions" counts while "Captions" is missing.
bool captionsOn(dl::EngineContext& ctx);
// The caption line's font size, canvas units, by the caption size option.
inline constexpr float kCaptionFontSizes[] = {32, 42, 56};
float captionFontSize(dl::EngineContext& ctx);
// How loud the game plays while its window is in the background: 0 (muted), the lowered
// gain, or 1.
inline constexpr float kLoweredBackgroundGain = 0.25f;
float backgroundGain(dl::EngineContext& ctx);
// The output device's key (0: the system's default), and the key of a device name.
std::int32_t outputDeviceKey(dl::EngineContext& ctx);
std::int32_t deviceKey(std::string_view name);
// Frames a second the program holds to; empty for no cap.
inline constexpr int kFrameCaps[] = {30, 60, 120, 240};
std::optional<int> frameCap(dl::EngineContext& ctx);
// What HUD and menu text sizes are multiplied by.
inline constexpr float kTextScales[] = {1.0f, 1.25f, 1.5f};
float textScale(dl::EngineContext& ctx);
bool pauseOnFocusLoss(dl::EngineContext& ctx);
// Off when missing.
bool flickerReduction(dl::EngineContext& ctx);
// What to multiply a flicker's depth by: 1, or kReducedFlickerDepth with reduction on.
float flickerDepthScale(dl::EngineContext& ctx);
// The bottom of a dip from `steady` towards `low`, as deep as the option allows.
float flickerBottom(dl::EngineContext& ctx, float steady, float low);
// The seconds of one leg (down or up) of a flicker, as fast as the option allows.
float flickerLeg(dl::EngineContext& ctx, float seconds);

}  // namespace game::settings
