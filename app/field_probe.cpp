/*
 * Finds an object by path and carries one of its fields to or from JSON. Reading and writing both
 * resolve the path first, then take one of three routes by the field's name: the active flag, a
 * placement vector, or the reflected fields of the scene data layer for any other name. Failures
 * come back as text, and an active or placement value of the wrong shape is refused before any
 * setter is called.
 */
#include "app/field_probe.h"

#include "app/script_checks.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/data/field_access.h"
#include "engine/data/json_numbers.h"
#include "engine/data/json_reader.h"
#include "engine/data/object_paths.h"
#include "engine/data/scene_file.h"

namespace dlapp {
namespace {

nlohmann::json vecJson(dl::Vec3 v) { return {dl::floatToJson(v.x), dl::floatToJson(v.y), dl::floatToJson(v.z)}; }

// Any name but the first three yields the Euler angles, so callers test isPlacementField before
// they come here.
dl::Vec3 placementOf(const dl::SceneObject& o, const std::string& field) {
  if (field == "placement.position") return o.position();
  if (field == "placement.localPosition") return o.localPosition();
  if (field == "placement.localScale") return o.localScale();
  return o.localEuler();
}

// [x, y] or [x, y, z]; a 2D value keeps the current z.
bool readVec(const nlohmann::json& value, dl::Vec3& out, std::string& error) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) {
    error = "expected [x, y] or [x, y, z], not " + dl::describeJson(value);
    return false;
  }
  // Starting from the current components makes [3, 4] over (0, 0, 7) come out as (3, 4, 7).
  float xyz[3] = {out.x, out.y, out.z};
  for (std::size_t i = 0; i < value.size(); ++i)
    if (!dl::jsonToFloat(value[i], xyz[i], error)) return false;
  // Assigned only once every element has converted, so a bad one leaves out untouched.
  out = {xyz[0], xyz[1], xyz[2]};
  return true;
}

}  // namespace

dl::SceneObject* findSceneObject(const dl::Scene& scene, const std::string& path, std::string& error) {
  dl::SceneObject* o = dl::findObjectByPath(dl::topLevelObjects(scene), path, error);
  if (!o) error = "scene " + scene.name() + ": " + error;
  return o;
}

ProbeResult readObjectField(const dl::Scene& scene, const std::string& object, const std::string& field,
                            const dl::EngineContext& context) {
  ProbeResult r;
  const dl::SceneObject* o = findSceneObject(scene, object, r.error);
  if (!o) return r;
  if (field == "active") {
    r.value = o->activeSelf();
  } else if (isPlacementField(field)) {
    r.value = vecJson(placementOf(*o, field));
  } else {
    dl::FieldDump dump = dl::dumpField(*o, field, dl::projectSettingsOf(context));
    r.value = std::move(dump.value);
    r.error = std::move(dump.error);
  }
  return r;
}

std::string writeObjectField(dl::Scene& scene, const std::string& object, const std::string& field,
                             const nlohmann::json& value, dl::EngineContext& context) {
  std::string error;
  dl::SceneObject* o = findSceneObject(scene, object, error);
  if (!o) return error;
  const std::string where = o->path() + ": " + field + ": ";
  if (field == "active") {
    if (!value.is_boolean()) return where + "expected true or false, not " + dl::describeJson(value);
    o->setActive(value.get<bool>());
    return {};
  }
  if (!isPlacementField(field)) return dl::setField(*o, field, value, context);
  // Seeds readVec with the value in the same space as the field, which is where a two-number write
  // gets its z.
  dl::Vec3 v = placementOf(*o, field);
  if (!readVec(value, v, error)) return where + error;
  if (field == "placement.position")
    o->setPosition(v);
  else if (field == "placement.localPosition")
    o->setLocalPosition(v);
  else if (field == "placement.localScale")
    o->setLocalScale(v);
  else
    o->setLocalEuler(v);
  return {};
}

}  // namespace dlapp
