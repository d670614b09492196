/*
 * Spawns two copies of one prototype and checks what they share. Plain values, tag and layer are
 * carried over; a handle to an object inside the prototype must lead to the matching object in the
 * copy, while a handle to an outside object keeps its target. Changing one copy afterwards must
 * leave the other copy and the prototype as they were.
 */
#include <gtest/gtest.h>

#include "engine/core/object_copy.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace {

struct Eye : dl::Behaviour {
  float blink = 1;
  dl::Handle<dl::SceneObject> pupil;
  dl::Handle<dl::SceneObject> watched;
  std::vector<dl::Handle<dl::SceneObject>> parts;
  static void describe(dl::TypeBuilder<Eye>& t) {
    t.field("blink", &Eye::blink);
    t.field("pupil", &Eye::pupil);
    t.field("watched", &Eye::watched);
    t.field("parts", &Eye::parts);
  }
};

TEST(ObjectCopy, CopiesAreIndependentAndInnerReferencesPointIntoTheCopy) {
  dl::registerType<Eye>("CopyTestEye");
  dl::EngineContext ctx;
  dl::Scene scene("T", ctx);
  auto& outsider = scene.create("Outsider");

  // The prototype is built on its own and not through the scene, so only its spawned copies take
  // part there.
  dl::SceneObject prototype("Eye");
  prototype.setTag("Enemy");
  prototype.setLayer(5);
  auto& pupil = prototype.addChild(std::make_unique<dl::SceneObject>("Pupil"));
  pupil.setLocalPosition({0.1f, 0, 0});
  auto& eye = prototype.add<Eye>();
  eye.blink = 2;
  eye.pupil = &pupil;
  eye.watched = &outsider;
  // One inner and one outer target in the same list shows that the choice is made per element, not
  // per field.
  eye.parts = {&pupil, &outsider};

  auto& a = scene.spawn(prototype, {3, 0, 0}, dl::Quat::identity());
  auto& b = scene.spawn(prototype, {6, 0, 0}, dl::Quat::identity());
  Eye* ea = a.find<Eye>();
  Eye* eb = b.find<Eye>();
  ASSERT_TRUE(ea && eb);
  EXPECT_EQ(a.tag(), "Enemy");
  EXPECT_EQ(a.layer(), 5);
  EXPECT_EQ(ea->pupil.get(), a.findChild("Pupil"));
  EXPECT_EQ(eb->pupil.get(), b.findChild("Pupil"));
  EXPECT_EQ(ea->watched.get(), &outsider);
  EXPECT_EQ(ea->parts[0].get(), a.findChild("Pupil"));
  EXPECT_EQ(ea->parts[1].get(), &outsider);

  ea->blink = 9;
  a.findChild("Pupil")->setLocalPosition({5, 5, 5});
  EXPECT_EQ(eb->blink, 2);
  EXPECT_EQ(eye.blink, 2);
  EXPECT_EQ(pupil.localPosition(), (dl::Vec3{0.1f, 0, 0}));
  // The copy was spawned at x = 6 and its pupil keeps the local offset 0.1, which gives 6.1. The
  // move made to the first copy's pupil must not show here.
  EXPECT_NEAR(b.findChild("Pupil")->position().x, 6.1f, 1e-5f);
}

}  // namespace
