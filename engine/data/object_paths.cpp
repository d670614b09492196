/*
 * Resolves a slash-separated object path one step at a time, first among the given roots and then
 * among the children of the object just found, and stops with a message at an empty, missing or
 * ambiguous step.
 */
#include "engine/data/object_paths.h"

#include "engine/core/scene.h"

namespace dl {

SceneObject* findObjectByPath(const std::vector<SceneObject*>& roots, std::string_view path, std::string& error) {
  if (path.empty()) {
    error = "an object path cannot be empty";
    return nullptr;
  }
  auto quoted = [path] { return "\"" + std::string(path) + "\""; };
  SceneObject* at = nullptr;
  std::string_view rest = path;
  while (true) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty()) {
      error = "the object path " + quoted() + " has an empty step";
      return nullptr;
    }
    SceneObject* next = nullptr;
    int matches = 0;
    auto consider = [&](SceneObject* o) {
      if (o->name() != part) return;
      // Counting goes on past the first match, so a duplicate is noticed and the message can say
      // how many there are.
      if (!next) next = o;
      ++matches;
    };
    if (at)
      for (const auto& c : at->children()) consider(c.get());
    else
      for (SceneObject* o : roots) consider(o);
    auto under = [at] { return at ? " under \"" + at->path() + "\"" : std::string(" at the top"); };
    if (matches == 0) {
      error = "no object at " + quoted() + " (nothing named \"" + std::string(part) + "\"" + under() + ")";
      return nullptr;
    }
    if (matches > 1) {
      error = "the object path " + quoted() + " is ambiguous (" + std::to_string(matches) + " objects named \"" +
              std::string(part) + "\"" + under() + ")";
      return nullptr;
    }
    at = next;
    // For "Player/Hands" the first pass leaves "Hands" in rest and the second returns. A trailing
    // slash leaves rest empty, which the next pass reports as an empty step.
    if (slash == std::string_view::npos) return at;
    rest = rest.substr(slash + 1);
  }
}

std::vector<SceneObject*> topLevelObjects(const Scene& scene) {
  std::vector<SceneObject*> out;
  for (const auto& r : scene.roots()) out.push_back(r.get());
  return out;
}

}  // namespace dl
