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

namespace dlapp {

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
  dl::AudioSystemOptions audio;
  audio.device.kind = setup.audio;
  dl::AudioSystem::install(context, audio);
  // Before the scene manager, so the store outlives every scene that writes to it.
  context.provide(dl::SettingsStore::open(
      setup.settingsDir ? std::filesystem::path(*setup.settingsDir) : dl::defaultSettingsDir(), context.log));
  context.provide(std::make_unique<dl::SceneManager>(context));
  return {};
}

}  // namespace dlapp
