// The state hash sees every kind of state a run can change, and nothing else.
#include "app/state_hash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/register_types.h"
#include "engine/render/view_camera.h"

namespace dlapp {
namespace {

// Each change is made alone against one reference hash: it must alter the hash, and undoing it
// must bring back exactly the old value.
TEST(StateHash, EveryChangeOfStateShowsAndUndoingItRestoresTheHash) {
  dl::registerEngineTypes();
  dl::EngineContext context;
  dl::Scene scene("Test", context);
  dl::SceneObject& room = scene.create("Room");
  dl::SceneObject& lamp = scene.create("Lamp", &room);
  auto& camera = lamp.add<dl::ViewCamera>();
  scene.start();
  const std::uint64_t before = hashScene(scene);
  // Hashing must not itself disturb the scene, or the comparisons below would mean nothing.
  EXPECT_EQ(hashScene(scene), before);

  struct Change {
    const char* what;
    std::function<void()> apply, undo;
  };
  // Each undo has to write back the value that stood when `before` was taken, so 50 and 0.3f must
  // match the camera's defaults. std::nextafter gives the very next float above 0.3f, the smallest
  // step the hash could miss.
  const Change changes[] = {
      {"a reflected field", [&] { camera.fieldOfView = 51; }, [&] { camera.fieldOfView = 50; }},
      {"the last bit of a float field", [&] { camera.nearClip = std::nextafter(0.3f, 1.0f); },
       [&] { camera.nearClip = 0.3f; }},
      {"a position",
       [&] {
         lamp.setLocalPosition({0, 0.001f, 0});
       },
       [&] { lamp.setLocalPosition({}); }},
      {"a rotation",
       [&] {
         lamp.setLocalEuler({0, 0, 5});
       },
       [&] { lamp.setLocalRotation(dl::Quat::identity()); }},
      {"a scale",
       [&] {
         room.setLocalScale({2, 1, 1});
       },
       [&] {
         room.setLocalScale({1, 1, 1});
       }},
      {"an active flag", [&] { lamp.setActive(false); }, [&] { lamp.setActive(true); }},
      {"an enabled flag", [&] { camera.setEnabled(false); }, [&] { camera.setEnabled(true); }},
      {"a name", [&] { lamp.setName("Lamp2"); }, [&] { lamp.setName("Lamp"); }},
      {"a tag", [&] { lamp.setTag("Player"); }, [&] { lamp.setTag("Untagged"); }},
      {"a layer", [&] { lamp.setLayer(3); }, [&] { lamp.setLayer(0); }},
  };
  for (const auto& c : changes) {
    c.apply();
    EXPECT_NE(hashScene(scene), before) << c.what;
    c.undo();
    EXPECT_EQ(hashScene(scene), before) << c.what;
  }

  // The same objects in another tree differ.
  lamp.setParent(nullptr);
  // Lamp is now a root instead of Room's child. This is not undone, so checks against `before`
  // have to come earlier.
  EXPECT_NE(hashScene(scene), before);
  // 0xab has two hex digits, so the text is padded with zeros to sixteen.
  EXPECT_EQ(hashText(0x00ab), "00000000000000ab");
}

}  // namespace
}  // namespace dlapp
