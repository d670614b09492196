// The game's engine services as the program sets them up, for game tests and benchmarks:
// the real project file and content folder, sprites, templates, physics with the
// project's collision masks, tweens, animation, shakes, input that tests inject, audio on
// the null device (the play log records every sound), settings in memory, a fixed 1/60 s
// frame and the scene manager. Scenes load by name (content/project.json) or by a fixture's file path.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine_context.h"
#include "engine/data/project_settings.h"
#include "engine/data/scene_file.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input_phase_system.h"
#include "engine/physics/install_physics.h"
#include "engine/render/render_assets.h"
#include "engine/settings/settings_store.h"
#include "engine/shake/shake_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/install_ui.h"
#include "game/register_types.h"

namespace dltest {

class GameWorld {
 public:
  // Null sound by default; the Loopback device lets a test render the game's mix itself.
  explicit GameWorld(const std::string& contentRoot = DIMLIGHT_CONTENT_DIR,
                     dl::AudioDeviceKind audioDevice = dl::AudioDeviceKind::Null) {
    game::registerGameTypes();
    ctx.assets.setRoot(contentRoot);
    dl::ProjectSettingsResult project = dl::loadProjectSettings(contentRoot + "/project.json");
    if (!project.ok()) throw std::runtime_error(project.error);
    const dl::ProjectSettings& settings = ctx.provide(std::make_unique<dl::ProjectSettings>(project.settings));
    dl::registerRenderAssetLoaders(ctx.assets);
    dl::registerTemplateLoader(ctx);
    dl::AudioSystemOptions audioOptions;
    audioOptions.device.kind = audioDevice;
    audio = &dl::AudioSystem::install(ctx, audioOptions);
    devices = &dl::installInput(ctx);
    dl::installUi(ctx);
    dl::installPhysics(ctx, settings.collisionMasks);
    dl::installTweens(ctx);
    dl::installAnimation(ctx);
    dl::installShakes(ctx);
    ctx.clock.setFixedFrameTime(1.0f / 60.0f);
    ctx.log.setCapture(true);
    // Settings in memory: a test never reads or writes the player's settings file.
    settingsStore = &ctx.provide(dl::SettingsStore::inMemory(ctx.log));
    scenes = &ctx.provide(std::make_unique<dl::SceneManager>(ctx));
  }
  ~GameWorld() { scenes->shutDown(); }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Loads a scene by name or path; throws with the loader's message on an error.
  dl::Scene& load(const std::string& nameOrPath) {
    const std::string error = scenes->loadNow(nameOrPath);
    if (!error.empty()) throw std::runtime_error(error);
    return *scenes->activeScene();
  }
  dl::Scene& scene() const { return *scenes->activeScene(); }
  void frame() { scenes->runFrame(1.0f / 60.0f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  dl::EngineContext ctx;
  dl::AudioSystem* audio = nullptr;
  dl::SettingsStore* settingsStore = nullptr;
  dl::InputDevices* devices = nullptr;
  dl::SceneManager* scenes = nullptr;
};

}  // namespace dltest
