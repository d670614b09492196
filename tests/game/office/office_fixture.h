// The office's switch, scare and telephone (tests/data/office/office.scene.json) through
// the real loader, with the player moved by hand and Interact pressed on the keyboard.
// PuzzleProbe stands in for the puzzle whose completion silences the telephone's voice.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/Scripts/Interactables/LightSwitch.h"
#include "game/Scripts/Levels/Level_1/TelephonePuzzle/Telephone.h"
#include "game/Scripts/Scares/SoundScare.h"
#include "support/game_world.h"

namespace dltest {

struct PuzzleProbe : dl::Behaviour {
  dl::Event<> OnPuzzle1Complete;
  static void describe(dl::TypeBuilder<PuzzleProbe>& t) {
    t.event("OnPuzzle1Complete", &PuzzleProbe::OnPuzzle1Complete);
  }
};

inline std::string officeFixture(const std::string& name) {
  return std::string(DIMLIGHT_TEST_DATA_DIR) + "/office/" + name;
}

class Office : public ::testing::Test {
 protected:
  Office() {
    dl::registerType<PuzzleProbe>("PuzzleProbe");
    world.load(officeFixture("office.scene.json"));
    player = find("Player");
    lightSwitch = find("Switch")->find<game::LightSwitch>();
    humSwitch = find("HumSwitch")->find<game::LightSwitch>();
    scare = find("Scare")->find<game::SoundScare>();
    phone = find("Telephone")->find<game::Telephone>();
  }

  dl::SceneObject* find(const char* path) const { return world.scene().find(path); }
  dl::SoundSource& source(const char* path) const { return *find(path)->find<dl::SoundSource>(); }
  float promptOpacity(const char* path) const { return find(path)->find<dl::UiGroup>()->opacity; }
  void placeAt(float x, float y = 0) { player->setPosition({x, y, 0}); }
  // One press and release of Interact, a frame each.
  void interact() {
    world.devices->press("<Keyboard>/e");
    world.frame();
    world.devices->release("<Keyboard>/e");
    world.frame();
  }
  // Uses the office switch from beside it, then waits out the 2 s before the ring.
  void switchAndWaitForTheRing() {
    placeAt(0);
    world.frame();
    interact();
    world.seconds(2.1f);
  }
  void pickUpOrPutDown() {
    placeAt(10);
    world.frame();
    interact();
  }
  // How often `clip` started on the source object at `sourcePath`.
  int plays(const std::string& clip, const std::string& sourcePath) const {
    int n = 0;
    for (const auto& r : world.audio->played())
      if (r.clip == clip && r.source == sourcePath) ++n;
    return n;
  }
  // The digits the voice has spoken, in order.
  std::vector<int> spokenDigits() const {
    std::vector<int> digits;
    const std::string prefix = "sounds/telephone/voice_";
    for (const auto& r : world.audio->played())
      if (r.source == "Telephone/Voice" && r.clip.starts_with(prefix)) digits.push_back(r.clip[prefix.size()] - '0');
    return digits;
  }
  static std::vector<int> reversedDigits(int code) {
    std::vector<int> digits;
    for (; code > 0; code /= 10) digits.push_back(code % 10);
    return digits;
  }

  GameWorld world;
  dl::SceneObject* player = nullptr;
  game::LightSwitch* lightSwitch = nullptr;
  game::LightSwitch* humSwitch = nullptr;
  game::SoundScare* scare = nullptr;
  game::Telephone* phone = nullptr;
};

}  // namespace dltest
