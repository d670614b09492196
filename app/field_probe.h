// Reading and writing one field of one object of the active scene by name, for the
// script's dump, set and expect: reflected fields ("Sanity.sanity") through the scene
// data layer, plus the object's own "active" flag and its placement
// ("placement.position", "placement.localPosition", "placement.localScale",
// "placement.euler"), as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace dl {
class EngineContext;
class Scene;
class SceneObject;
}  // namespace dl

namespace dlapp {

struct ProbeResult {
  nlohmann::json value;
  std::string error;  // what is missing or wrong; empty on success
  bool ok() const { return error.empty(); }
};

// The object at `path` ("Level/Door"); null with a message when there is none or two.
dl::SceneObject* findSceneObject(const dl::Scene& scene, const std::string& path, std::string& error);

ProbeResult readObjectField(const dl::Scene& scene, const std::string& object, const std::string& field,
                            const dl::EngineContext& context);
// Returns the error, "" once written.
std::string writeObjectField(dl::Scene& scene, const std::string& object, const std::string& field,
                             const nlohmann::json& value, dl::EngineContext& context);

}  // namespace dlapp
