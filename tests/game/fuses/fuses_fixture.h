// The fuse box tests: the fixture room of tests/data/fuses with the world pointer (the
// wire puzzle's pointer hand), and the steps the tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/Levels/Level_1/FuseBox/FuseSwitch.h"
#include "game/Scripts/Levels/Level_1/FuseBox/Lvl1_FuseCode.h"
#include "game/Scripts/Levels/Level_1/FuseBox/Lvl1_fusesSwitching.h"
#include "game/Scripts/Levels/Level_1/FuseBox/Password_Fuse_Box.h"
#include "game/wires/wires_fixture.h"

namespace dltest {

class FuseBoxRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/fuses/fusebox.scene.json");
    world.frame();
  }
  dl::SceneObject& at(const std::string& path) { return hand.object(path); }
  game::Password_Fuse_Box& box() { return *at("FuseBox").find<game::Password_Fuse_Box>(); }
  game::Lvl1_FuseCode& lock() { return *at("View/CodeLock").find<game::Lvl1_FuseCode>(); }
  game::Lvl1_fusesSwitching& panel() { return *at("View/Switches").find<game::Lvl1_fusesSwitching>(); }
  game::FuseSwitch& fuse(int i) { return *at("View/Switches/S" + std::to_string(i)).find<game::FuseSwitch>(); }
  std::string& digit(int i) { return at("View/CodeLock/Digits/D" + std::to_string(i)).find<dl::UiText>()->text; }
  dl::SceneObject* activeCamera() {
    dl::ViewCamera* camera = dl::RenderRegistry::of(world.scene()).activeCamera();
    return camera ? &camera->object() : nullptr;
  }
  void tap(const std::string& path) {
    world.devices->press(path);
    world.frame();
    world.devices->release(path);
    world.frame();
  }
  void pressInteract() { tap("<Keyboard>/e"); }
  // Opens the box and waits until the view has cut over and the cover has gone.
  void openAndSettle() {
    pressInteract();
    world.seconds(2.2f);
  }
  bool logged(const std::string& line) const {
    const auto& lines = world.ctx.log.captured();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  PointerWorld world;
  PointerHand hand{world};
};

}  // namespace dltest
