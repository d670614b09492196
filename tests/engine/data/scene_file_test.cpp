/*
 * Takes scene and template files from text to objects and checks both ends: a faulty file gives
 * one located message and no objects, and a good one gives objects with the right values and
 * references. Each test writes its files under the fixture's content root first. The reader
 * returns loose object trees; assembleScene turns such trees into a scene, and loadScene goes from
 * the file to a started scene in one call. The later tests load or spawn the same source twice to
 * show that the results share nothing.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/data/field_access.h"
#include "engine/data/scene_loader.h"

namespace {

using dltest::Marker;
using dltest::Probe;
using SceneFile = dltest::DataTest;

struct BadScene {
  const char* label;
  const char* text;
  const char* message;  // the expected message after "FILE: " (its start, for the JSON library's long ones)
};

// One scene file per fault a level designer makes; each message names the file, the
// object path and the field.
TEST_F(SceneFile, EachFaultInASceneFileGivesOneMessageAndNoObjects) {
  // Valid JSON with a wrong field type, so the fault appears when a case below uses the template.
  // The message then leads from the placed object through the template file to the field inside
  // it.
  write("templates/broken.template.json",
        R"({"object": {"name": "Creature", "components": [{"type": "Probe", "fields": {"count": "many"}}]}})");
  // Faults are located by object path where there is one; an object with a missing or invalid name
  // is given by its index, as objects[0]. The paths that leave the content folder end in ok.png on
  // purpose: the fixture's sprite loader would accept that name, so the refusal has to come from
  // the folder check. In the malformed text, column 19 is the brace after the trailing comma.
  const BadScene cases[] = {
      {"malformed JSON", "{\"objects\": [\n  {\"name\": \"Room\",}\n]}", "line 2, column 19: syntax error"},
      {"duplicate key", R"({"objects": [{"name": "Room", "name": "Hall"}]})",
       "at /objects/0/name: duplicate key \"name\""},
      {"unknown top-level key", R"({"objects": [], "camera": 1})",
       "unknown property \"camera\" (a file of this kind has only \"objects\")"},
      {"object without a name", R"({"objects": [{"tag": "Player"}]})", "objects[0]: an object needs a \"name\""},
      {"unknown object property", R"({"objects": [{"name": "Room", "postion": [0, 0]}]})",
       "Room: unknown object property \"postion\""},
      {"unknown tag", R"({"objects": [{"name": "Room", "tag": "Boss"}]})",
       "Room: \"tag\": \"Boss\" is not a tag of the project"},
      {"unknown layer", R"({"objects": [{"name": "Room", "layer": "Water"}]})",
       "Room: \"layer\": no layer is named \"Water\""},
      {"unknown component type",
       R"({"objects": [{"name": "Room", "children": [{"name": "Lamp", "components": [{"type": "Lampp"}]}]}]})",
       "Room/Lamp: components[0]: unknown component type \"Lampp\""},
      {"unknown field",
       R"({"objects": [{"name": "Room", "children": [{"name": "Lamp", "components": [{"type": "Probe", "fields": {"speeed": 2}}]}]}]})",
       "Room/Lamp: Probe: unknown field \"speeed\" (its fields: flag, count, small, big, speed,"},
      {"wrong type",
       R"({"objects": [{"name": "Room", "components": [{"type": "Probe", "fields": {"count": "many"}}]}]})",
       "Room: Probe.count: expected a whole number, got \"many\""},
      {"300 into 8 bits",
       R"({"objects": [{"name": "Room", "components": [{"type": "Probe", "fields": {"small": 300}}]}]})",
       "Room: Probe.small: 300 is out of range (0 to 255)"},
      {"enumeration out of range",
       R"({"objects": [{"name": "Room", "components": [{"type": "Probe", "fields": {"state": "Ajar"}}]}]})",
       "Room: Probe.state: \"Ajar\" is not one of (Open, Closed, Locked)"},
      {"missing object",
       R"({"objects": [{"name": "Room", "components": [{"type": "Probe", "fields": {"target": "Room/Door"}}]}]})",
       "Room: Probe.target: no object at \"Room/Door\" (nothing named \"Door\" under \"Room\")"},
      {"object without the component",
       R"({"objects": [{"name": "Room", "components": [{"type": "Probe", "fields": {"marker": "Room"}}]}]})",
       "Room: Probe.marker: object \"Room\" has no Marker component"},
      {"ambiguous path",
       R"({"objects": [{"name": "Room", "children": [{"name": "Twin"}, {"name": "Twin"}],
           "components": [{"type": "Probe", "fields": {"target": "Room/Twin"}}]}]})",
       "Room: Probe.target: the object path \"Room/Twin\" is ambiguous (2 objects named \"Twin\" under \"Room\")"},
      {"bad list element",
       R"({"objects": [{"name": "Room", "components": [{"type": "Probe", "fields": {"targets": ["Room", "Gone"]}}]}]})",
       "Room: Probe.targets: [1]: no object at \"Gone\" (nothing named \"Gone\" at the top)"},
      {"missing asset",
       R"({"objects": [{"name": "Room", "components": [{"type": "Probe", "fields": {"sprite": "bad.png"}}]}]})",
       "Room: Probe.sprite: bad.png: no such sprite"},
      {"asset path climbing out of the content folder",
       R"({"objects": [{"name": "Room", "components": [{"type": "Probe", "fields": {"sprite": "sprites/../../ok.png"}}]}]})",
       "Room: Probe.sprite: sprites/../../ok.png: leaves the content folder"},
      {"absolute asset path elsewhere",
       R"({"objects": [{"name": "Room", "components": [{"type": "Probe", "fields": {"sprite": "/tmp/ok.png"}}]}]})",
       "Room: Probe.sprite: /tmp/ok.png: leaves the content folder"},
      {"template outside the content folder",
       R"({"objects": [{"name": "Room", "children": [{"name": "Pack", "template": "../x.template.json"}]}]})",
       "Room/Pack: \"template\": ../x.template.json: leaves the content folder"},
      {"missing template file",
       R"({"objects": [{"name": "Room", "components": [{"type": "Probe", "fields": {"spawn": "templates/none.json"}}]}]})",
       "Room: Probe.spawn: templates/none.json: cannot open the file"},
      {"fault inside a template",
       R"({"objects": [{"name": "Room", "children": [{"name": "Pack", "template": "templates/broken.template.json"}]}]})",
       "Room/Pack: \"template\": templates/broken.template.json: Creature: Probe.count: expected a whole number, got "
       "\"many\""},
      {"deep path in the message",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C",
           "components": [{"type": "Probe", "fields": {"tint": "red"}}]}]}]}]})",
       "A/B/C: Probe.tint: expected [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\", got \"red\""},
      {"name with a slash", R"({"objects": [{"name": "A/B"}]})",
       "objects[0]: \"name\": an object name cannot contain '/'"},
  };
  for (const BadScene& c : cases) {
    SCOPED_TRACE(c.label);
    // The same file is overwritten for each case, and its full path opens the expected message.
    const std::string file = (root / "bad.scene.json").string();
    dl::ObjectTrees trees = read("bad.scene.json", c.text);
    const std::string expected = file + ": " + c.message;
    // Comparing a prefix allows for the long field list and the JSON library's own wording. A
    // message that is too short still fails, because substr returns what there is.
    EXPECT_EQ(trees.error.substr(0, expected.size()), expected) << trees.error;
    // Nothing read before the fault is handed out, so a caller cannot end up with half a scene.
    EXPECT_TRUE(trees.roots.empty());
  }
}

TEST_F(SceneFile, AssetPathsThatStayInsideTheContentFolderLoad) {
  // One path climbs out of a subfolder but lands in the content root, the other is absolute but
  // lies under it. Neither file exists; the fixture's loader looks at the name alone.
  for (const std::string& path : {std::string("sprites/../ok.png"), (root / "ok.png").string()}) {
    SCOPED_TRACE(path);
    // The path is spliced in without escaping, so it must not contain a quote or a backslash.
    dl::ObjectTrees trees = read("inside.scene.json", R"({"objects": [{"name": "Room", "components": [{"type": "Probe",
        "fields": {"sprite": ")" + path + R"("}}]}]})");
    EXPECT_TRUE(trees.ok()) << trees.error;
  }
}

TEST_F(SceneFile, MissingSceneFileIsNamed) {
  const std::string file = (root / "nowhere.scene.json").string();
  dl::SceneLoadResult r = dl::loadScene("Nowhere", file, ctx);
  EXPECT_EQ(r.error, file + ": cannot open the file");
  // A failed load gives a null scene, so callers have to check the result before using it.
  EXPECT_EQ(r.scene, nullptr);
}

// Generated: a tree nested far past the limit is refused by the reader, while a deep but
// sane one loads.
TEST_F(SceneFile, ObjectTreesNestedPastTheLimitAreRefused) {
  // Each generation adds two JSON levels, the object and its "children" list, on top of the two
  // that open the file. 100 generations therefore make 202 levels, within the limit of 256, and
  // 100000 make 200002. The limit counts JSON nesting, not objects, so 127 generations are the
  // most that fit.
  auto nested = [](int generations) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < generations; ++i) text += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < generations; ++i) text += "]}";
    return text + "]}";
  };
  dl::ObjectTrees deep = read("deep.scene.json", nested(100000));
  // Prints just the start of the error, in case it quotes the huge input.
  EXPECT_NE(deep.error.find("nested deeper than 256 levels"), std::string::npos) << deep.error.substr(0, 300);
  dl::ObjectTrees sane = read("sane.scene.json", nested(100));
  ASSERT_TRUE(sane.ok()) << sane.error;
  const dl::SceneObject* o = sane.roots.front().get();
  // Counts the root as 1 and walks down until an object has no child, so the result equals the
  // number of generations.
  int depth = 1;
  while (o->childCount() == 1) o = &o->child(0), ++depth;
  EXPECT_EQ(depth, 100);
}

TEST_F(SceneFile, FieldsTheFileLeavesOutKeepTheirConstructionDefaults) {
  // Sets the object's own properties but one single Probe field, so the defaults checked below
  // cannot have come from the file.
  dl::ObjectTrees trees = read("a.scene.json", R"({"objects": [
    {"name": "Room", "tag": "Player", "layer": "Light", "active": false, "position": [1, 2], "rotation": 90,
     "scale": [2, 3], "components": [{"type": "Probe", "enabled": false, "fields": {"count": 3}}]}]})");
  ASSERT_TRUE(trees.ok()) << trees.error;
  const dl::SceneObject& room = *trees.roots.front();
  EXPECT_EQ(room.tag(), "Player");
  // Light is layer 7 in the fixture's project.
  EXPECT_EQ(room.layer(), 7);
  EXPECT_FALSE(room.activeSelf());
  // Two numbers leave z at its neutral value, which is 0 for a position but 1 for a scale.
  EXPECT_EQ(room.localPosition(), (dl::Vec3{1, 2, 0}));
  // A single number turns the object about z, in degrees. The tolerance covers the conversion from
  // the stored rotation back to angles.
  EXPECT_NEAR(room.localEuler().z, 90, 1e-4);
  EXPECT_EQ(room.localScale(), (dl::Vec3{2, 3, 1}));
  const Probe* p = room.find<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(p->count, 3);
  // A freshly built Probe supplies the expected values, so changing a default in the fixture does
  // not break this test.
  const Probe defaults;
  EXPECT_EQ(p->label, defaults.label);
  EXPECT_EQ(p->speed, defaults.speed);
  EXPECT_EQ(p->offset, defaults.offset);
  EXPECT_EQ(p->state, defaults.state);
}

// References are written as paths from the top of the scene. The list holds an ordinary object,
// the Watcher itself and a null.
constexpr const char* kLinkedScene = R"({"objects": [
  {"name": "Player", "tag": "Player", "children": [
    {"name": "Hands", "components": [{"type": "Marker", "fields": {"id": 1}}]}]},
  {"name": "Watcher", "components": [{"type": "Probe", "fields": {
    "target": "Player/Hands", "marker": "Player/Hands", "targets": ["Player", "Watcher", null]}}]}]})";

// Both scenes use one context, so what keeps them apart is that each load builds its own objects
// and resolves paths among those.
TEST_F(SceneFile, ASceneLoadedTwiceGivesTwoIndependentScenes) {
  const std::string file = write("linked.scene.json", kLinkedScene);
  dl::SceneLoadResult a = dl::loadScene("A", file, ctx);
  dl::SceneLoadResult b = dl::loadScene("B", file, ctx);
  // Checks both loads before a scene is touched, since a failed one would be null.
  ASSERT_TRUE(a.ok() && b.ok()) << a.error << b.error;
  Probe* pa = a.scene->find("Watcher")->find<Probe>();
  Probe* pb = b.scene->find("Watcher")->find<Probe>();
  // References resolve inside each scene, to its own objects.
  EXPECT_EQ(pa->target.get(), a.scene->find("Player/Hands"));
  EXPECT_EQ(pb->target.get(), b.scene->find("Player/Hands"));
  // A component reference names an object too; the handle then points at that object's Marker.
  EXPECT_EQ(pa->marker.get(), a.scene->find("Player/Hands")->find<Marker>());
  ASSERT_EQ(pa->targets.size(), 3u);
  EXPECT_EQ(pa->targets[1].get(), a.scene->find("Watcher"));
  // A null in the list keeps its place as an empty handle, so the size is 3 and later positions do
  // not shift.
  EXPECT_EQ(pa->targets[2].get(), nullptr);
  EXPECT_TRUE(a.scene->started());
  // Changes a field and a position in the first scene; the second must still show the default 7,
  // as the file sets no count, and the origin.
  pa->count = 99;
  a.scene->find("Player")->setLocalPosition({5, 0, 0});
  EXPECT_EQ(pb->count, 7);
  EXPECT_EQ(b.scene->find("Player")->localPosition(), (dl::Vec3{}));
}

TEST_F(SceneFile, ATemplateSpawnedTwiceGivesIndependentCopiesReferringToThemselves) {
  // The references start from the template's own root name. In a copy they have to lead to that
  // copy's Eyes, whatever the copy is called and wherever it is placed.
  write("templates/creature.template.json", R"({"object": {"name": "Creature", "layer": "Light", "children": [
    {"name": "Eyes", "components": [{"type": "Marker"}]}],
    "components": [{"type": "Probe", "fields": {"target": "Creature/Eyes", "marker": "Creature/Eyes", "count": 4}}]}})");
  // Uses the template in both ways: as an asset in a field, to be spawned later, and as the source
  // of an object placed by the scene file.
  dl::ObjectTrees trees = read("spawner.scene.json", R"({"objects": [
    {"name": "Spawner", "components": [{"type": "Probe", "fields": {"spawn": "templates/creature.template.json"}}]},
    {"name": "Placed", "template": "templates/creature.template.json", "position": [3, 0]}]})");
  ASSERT_TRUE(trees.ok()) << trees.error;
  // Moves the trees into the scene, so trees.roots must not be used after this call.
  auto scene = dl::assembleScene("S", std::move(trees.roots), ctx);
  const Probe* spawner = scene->find("Spawner")->find<Probe>();
  ASSERT_TRUE(spawner->spawn);
  // Both spawns copy the same root, which belongs to the loaded template and is not itself part of
  // the scene.
  dl::SceneObject& one = scene->spawn(*spawner->spawn->root, {1, 0, 0}, dl::Quat::identity());
  dl::SceneObject& two = scene->spawn(*spawner->spawn->root, {2, 0, 0}, dl::Quat::identity());
  Probe* p1 = one.find<Probe>();
  Probe* p2 = two.find<Probe>();
  // Were the handles copied unchanged, both would point at the template's Eyes and not at the
  // copy's.
  EXPECT_EQ(p1->target.get(), one.findChild("Eyes"));
  EXPECT_EQ(p2->target.get(), two.findChild("Eyes"));
  EXPECT_EQ(p2->marker.get(), two.findChild("Eyes")->find<Marker>());
  p1->count = 10;
  EXPECT_EQ(p2->count, 4);
  // The template keeps its 4 as well; a write that reached it would change creatures spawned
  // later.
  EXPECT_EQ(spawner->spawn->root->find<Probe>()->count, 4);
  // Placed from the scene file: renamed by nothing, moved by the file, its own copy.
  dl::SceneObject* placed = scene->find("Placed");
  // Found under the name the scene file gives, although the template's root is called Creature.
  ASSERT_NE(placed, nullptr);
  // The scene file sets no layer here, so the template's Light, layer 7, remains, while the
  // position comes from the scene file.
  EXPECT_EQ(placed->layer(), 7);
  EXPECT_EQ(placed->localPosition(), (dl::Vec3{3, 0, 0}));
  EXPECT_EQ(placed->find<Probe>()->target.get(), placed->findChild("Eyes"));
}

TEST_F(SceneFile, ATemplateThatNeedsItselfIsAnErrorNotARecursion) {
  // The loop runs through both kinds of link: A needs B through an asset field, and B needs A
  // through a placed child. Following either kind alone would not find it. Writing A before B
  // exists does no harm, because neither is read until the scene is.
  write(
      "templates/a.template.json",
      R"({"object": {"name": "A", "components": [{"type": "Probe", "fields": {"spawn": "templates/b.template.json"}}]}})");
  write("templates/b.template.json",
        R"({"object": {"name": "B", "children": [{"name": "Inner", "template": "templates/a.template.json"}]}})");
  dl::ObjectTrees trees =
      read("loop.scene.json", R"({"objects": [{"name": "Start", "template": "templates/a.template.json"}]})");
  // Each file on the way adds its own place, so the message reads as the route: Start uses A,
  // whose spawn field loads B, whose child Inner asks for A again while A is still loading.
  EXPECT_EQ(trees.error,
            (root / "loop.scene.json").string() +
                ": Start: \"template\": templates/a.template.json: A: Probe.spawn: templates/b.template.json: "
                "B/Inner: \"template\": templates/a.template.json: the template needs itself (through its "
                "fields or templates)");
}

}  // namespace
