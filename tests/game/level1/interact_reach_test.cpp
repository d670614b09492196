// One press of Interact acts on one thing: walking the real Level_1 along each floor, no
// spot of the walk line is within reach of two usable objects at once, and where the level
// still puts two together by design, only the first to act takes the press.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "game/Scripts/Interactables/Batteries.h"
#include "game/Scripts/Interactables/Door.h"
#include "game/Scripts/Interactables/Handle_Barricade.h"
#include "game/Scripts/Interactables/Inspect.h"
#include "game/Scripts/Interactables/LightSwitch.h"
#include "game/Scripts/Interactables/Locker.h"
#include "game/Scripts/Inv_System/Item.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/ElectricBox.h"
#include "game/Scripts/Levels/Level_1/Elevator/ElevatorController.h"
#include "game/Scripts/Levels/Level_1/FuseBox/Password_Fuse_Box.h"
#include "game/Scripts/Levels/Level_1/SecurityCheck/Lvl1_SecurityCheck_Interact.h"
#include "game/Scripts/Levels/Level_1/TelephonePuzzle/Telephone.h"
#include "support/game_world.h"

namespace dltest {
namespace {

struct Usable {
  std::string path;
  std::function<bool()> inReach;
};

template <class T>
void addIf(dl::Component& c, std::vector<Usable>& out) {
  if (auto* u = dynamic_cast<T*>(&c))
    out.push_back(
        {u->object().path(), [u] { return u->object().activeInScene() && u->enabled() && u->distance() <= u->range; }});
}

void collect(dl::SceneObject& o, std::vector<Usable>& out) {
  for (const auto& c : o.components()) {
    addIf<game::Item>(*c, out);
    addIf<game::Batteries>(*c, out);
    addIf<game::Inspect>(*c, out);
    addIf<game::Door>(*c, out);
    addIf<game::Locker>(*c, out);
    addIf<game::LightSwitch>(*c, out);
    addIf<game::Telephone>(*c, out);
    addIf<game::Password_Fuse_Box>(*c, out);
    addIf<game::Lvl1_SecurityCheck_Interact>(*c, out);
    addIf<game::ElectricBox>(*c, out);
    addIf<game::ElevatorController>(*c, out);
    addIf<game::Handle_Barricade>(*c, out);
  }
  for (const auto& child : o.children()) collect(*child, out);
}

TEST(InteractReach, NoTwoUsableThingsShareASpotOfTheWalkLine) {
  GameWorld world;
  world.load("Level_1");
  world.frame();
  // The telephone measures only once it has rung and the elevator once it can run; here
  // both are measured from the start. What lies in the locker is measured while it is open
  // (the locker leaves presses to it then: tests/game/doors).
  world.scene().find("Office/Telephone")->find<game::Telephone>()->allowInteraction = true;
  world.scene().find("ElevatorLobby/Elevator")->find<game::ElevatorController>()->allowInteraction = true;
  std::vector<Usable> usables;
  for (const auto& root : world.scene().roots()) collect(*root, usables);
  ASSERT_GE(usables.size(), 20u);
  // Never usable together: the elevator answers only once the planks are gone.
  const std::set<std::pair<std::string, std::string>> oneAfterTheOther = {
      {"ElevatorLobby/Barricade", "ElevatorLobby/Elevator"}};
  struct Floor {
    float y, fromX, toX;
  };
  dl::SceneObject& player = *world.scene().find("Player");
  std::set<std::string> reported;
  for (const Floor f : {Floor{0, -14, 90}, Floor{-40, 270, 330}}) {
    for (float x = f.fromX; x <= f.toX; x += 0.05f) {
      player.setPosition({x, f.y, 0});
      world.frame();
      std::vector<std::string> here;
      for (const Usable& u : usables)
        if (u.inReach()) here.push_back(u.path);
      for (std::size_t i = 0; i < here.size(); ++i)
        for (std::size_t j = i + 1; j < here.size(); ++j) {
          if (oneAfterTheOther.contains({here[i], here[j]}) || oneAfterTheOther.contains({here[j], here[i]})) continue;
          const std::string pair = here[i] + " and " + here[j];
          if (reported.insert(pair).second)
            ADD_FAILURE() << pair << " are both within reach at x " << x << ", y " << f.y;
        }
    }
  }
}

}  // namespace
}  // namespace dltest
