#include "app/engine_setup.h"

#include <filesystem>
#include <memory>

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
#include "game/Scripts/GameController/PlayerOptions.h"

namespace dlapp {

std::string chosenOutputDevice(std::int32_t key) {
  for (const std::string& name : dl::outputDeviceNames())
    if (game::settings::deviceKey(name) == key) return name;
  return {};
}

std::string installEngine(dl::EngineContext& context, const EngineSetup& setup) {
  context.assets.setRoot(setup.contentDir);
  dl::ProjectSettingsResult project =
      dl::loadProjectSettings((std::filesystem::path(setup.contentDir) / "project.json").string());
  if (!project.ok()) return project.error;
  const dl::CollisionMasks masks = project.settings.collisionMasks;
  context.provide(std::make_unique<dl::ProjectSettings>(std::move(project.settings)));

  dl::registerTemplateLoader(context);
  dl::registerRenderAssetLoaders(context.assets);
  dl::installInput(context);
  dl::installUi(context);
  dl::installPhysics(context, masks);
  dl::installTweens(context);
  dl::installAnimation(context);
  dl::installShakes(context);
  // Before the sound, whose device the player may have chosen, and before the scene
  // manager, so the store outlives every scene that writes to it.
  context.provide(dl::SettingsStore::open(
      setup.settingsDir ? std::filesystem::path(*setup.settingsDir) : dl::defaultSettingsDir(), context.log));
  dl::AudioSystemOptions audio;
  audio.device.kind = setup.audio;
  dl::AudioSystem& sound = dl::AudioSystem::install(context, audio);
  // The device list can only be read once the library has started (the first device
  // takes our latency settings), so a chosen device replaces the default one.
  if (const std::int32_t key = game::settings::outputDeviceKey(context);
      key != 0 && setup.audio == dl::AudioDeviceKind::Default) {
    const std::string name = chosenOutputDevice(key);
    if (name.empty()) {
      context.log.write("audio: the chosen output device is not connected; playing on the system's default");
    } else if (!sound.device() || sound.device()->name() != name) {
      audio.device.deviceName = name;
      dl::AudioSystem::install(context, audio);
    }
  }
  context.provide(std::make_unique<dl::SceneManager>(context));
  return {};
}

}  // namespace dlapp
