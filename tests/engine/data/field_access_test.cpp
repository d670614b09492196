/*
 * Reads, sets, dumps and walks component fields by name on a loaded scene. The fixture writes a
 * room that gives each described Probe field a value, plus a second, disabled Probe, an inactive
 * child and a second root, and loads it before each test. The tests then address fields as
 * Component.field or Component[index].field and compare the results with that file's values, so a
 * change to the file text changes what they expect.
 */
#include "engine/data/field_access.h"

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/data/scene_loader.h"

namespace {

using dl::Json;
using dltest::Probe;

class FieldAccess : public dltest::DataTest {
 protected:
  // The base set-up must run first: it creates the content root and registers the types, project
  // and loaders that the load below relies on. The template has to be written before the scene is
  // loaded because "spawn" names it, while the sprite needs no file, since the fixture's loader
  // judges the name alone.
  void SetUp() override {
    DataTest::SetUp();
    write("templates/ok.template.json", R"({"object": {"name": "Moth"}})");
    const std::string file = write("room.scene.json", R"({"objects": [
      {"name": "Room", "layer": "Light", "rotation": [0, 0, 30], "components": [
        {"type": "Probe", "fields": {"flag": true, "count": -3, "small": 9, "big": 4000000000, "speed": 0.25,
          "label": "hall", "offset": [1, 2], "point": [3, 4, 5], "tint": [0.5, 0.25, 1, 1], "state": "Open",
          "target": "Room/Shelf", "marker": "Room/Shelf", "sprite": "sprites/ok.png", "spawn": "templates/ok.template.json",
          "curve": {"mode": "linear", "keys": [[0, 1], [2, 3]]}, "mask": ["Player", "Light"], "numbers": [4, 5],
          "targets": ["Room", null, "Room/Shelf"]}},
        {"type": "Probe", "enabled": false, "fields": {"count": 2}}],
       "children": [{"name": "Shelf", "tag": "Enemy", "active": false, "components": [{"type": "Marker", "fields": {"id": 8}}]}]},
      {"name": "Porch", "position": [7, 0]}]})");
    dl::SceneLoadResult r = dl::loadScene("Room", file, ctx);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use room
    // without a null check.
    ASSERT_TRUE(r.ok()) << r.error;
    scene = std::move(r.scene);
    room = scene->find("Room");
  }
  const dl::ProjectSettings& project() { return dl::projectSettingsOf(ctx); }

  // Owns the objects that room points into. As a member of the derived fixture it is destroyed
  // before the base's context, which it was loaded with.
  std::unique_ptr<dl::Scene> scene;
  dl::SceneObject* room = nullptr;
};

TEST_F(FieldAccess, DumpReadsAFieldByComponentAndNameInTheFileFormat) {
  EXPECT_EQ(dl::dumpField(*room, "Probe.count", project()).value, -3);
  // The index counts components of the named type from 0, and a name without an index means the
  // first one.
  EXPECT_EQ(dl::dumpField(*room, "Probe[1].count", project()).value, 2);
  EXPECT_EQ(dl::dumpField(*room, "Probe.target", project()).value, "Room/Shelf");
  EXPECT_EQ(dl::dumpField(*room, "Probe.state", project()).value, "Open");
  // The file lists Player and then Light, which is also their order by layer number, 3 and 7.
  EXPECT_EQ(dl::dumpField(*room, "Probe.mask", project()).value, Json::parse(R"(["Player", "Light"])"));
  const struct {
    const char* name;
    const char* error;
  } faults[] = {
      {"count", "Room: \"count\": expected Component.field"},
      {"Probe.", "Room: \"Probe.\": expected Component.field"},
      {"Probe[x].count", "Room: \"Probe[x].count\": expected Component[index].field"},
      {"Probe.cuont", "Room: Probe.cuont: Probe has no field \"cuont\""},
      {"Probe[2].count", "Room: Probe[2].count: the object has fewer Probe components"},
      {"Lamp.count", "Room: Lamp.count: the object has no Lamp component"},
  };
  // A name that cannot be split is quoted whole in the error; once it has been split, the error
  // gives it unquoted and says which part was not found.
  for (const auto& f : faults) EXPECT_EQ(dl::dumpField(*room, f.name, project()).error, f.error) << f.name;
}

TEST_F(FieldAccess, SetChecksLikeTheLoaderAndLeavesTheFieldAloneOnError) {
  Probe& probe = *room->find<Probe>();
  EXPECT_EQ(dl::setField(*room, "Probe.target", "Porch", ctx), "");
  EXPECT_EQ(probe.target.get(), scene->find("Porch"));
  EXPECT_EQ(dl::setField(*room, "Probe[1].speed", 4, ctx), "");
  EXPECT_EQ(room->findAll<Probe>()[1]->speed, 4);
  // 256 is one past the largest 8-bit value, and the field keeps the 9 that the file gave it.
  EXPECT_EQ(dl::setField(*room, "Probe.small", 256, ctx), "Room: Probe.small: 256 is out of range (0 to 255)");
  EXPECT_EQ(probe.small, 9);
  // Porch exists, so the path resolves and the set fails on the missing component; the handle
  // still points at the Shelf's marker.
  EXPECT_EQ(dl::setField(*room, "Probe.marker", "Porch", ctx),
            "Room: Probe.marker: object \"Porch\" has no Marker component");
  EXPECT_EQ(probe.marker.get(), scene->find("Room/Shelf")->find<dltest::Marker>());
}

TEST_F(FieldAccess, ADumpedSceneReadsBackToTheSameScene) {
  const Json dumped = dl::dumpScene(*scene, project());
  const std::string again = write("again.scene.json", dumped.dump(2));
  dl::SceneLoadResult reread = dl::loadScene("Again", again, ctx);
  ASSERT_TRUE(reread.ok()) << reread.error;
  // Comparing two dumps cannot reveal a property that both leave out, so two values are also
  // checked directly below.
  EXPECT_EQ(dl::dumpScene(*reread.scene, project()), dumped);
  EXPECT_EQ(dumped["objects"][0]["layer"], "Light");
  EXPECT_EQ(dumped["objects"][0]["children"][0]["active"], false);
}

TEST_F(FieldAccess, TheFieldWalkVisitsObjectsInTreeOrderAndFieldsInDescribedOrder) {
  std::vector<std::string> seen;
  dl::SceneFieldVisitor visitor;
  visitor.object = [&](const dl::SceneObject& o) { seen.push_back(o.path()); };
  visitor.field = [&](const dl::SceneObject&, const dl::Component& c, const dl::FieldInfo& f, const dl::FieldValue&) {
    // The first and last fields Probe describes, and Marker's one field, are enough to show the
    // order while keeping the list short.
    if (f.name == "flag" || f.name == "targets" || f.name == "id")
      seen.push_back(c.typeInfo()->name + "." + f.name + (c.enabled() ? "" : " (off)"));
  };
  dl::visitSceneFields(*scene, visitor);
  // Room's own components come before its child, and the child before the next root. The disabled
  // Probe and the inactive Shelf are visited too.
  EXPECT_EQ(seen, (std::vector<std::string>{"Room", "Probe.flag", "Probe.targets", "Probe.flag (off)",
                                            "Probe.targets (off)", "Room/Shelf", "Marker.id", "Porch"}));
}

}  // namespace
