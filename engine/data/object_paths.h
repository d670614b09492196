// Object paths in level data: "Player/Hands" names the child "Hands" of the top-level
// object "Player". A path that matches two objects is an error, not the first match, so
// a copied-and-pasted sibling cannot silently steal a reference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dl {

class SceneObject;
class Scene;

// Searches below `roots` (the top-level objects of a file or scene). On failure returns
// null and says why in `error`.
SceneObject* findObjectByPath(const std::vector<SceneObject*>& roots, std::string_view path, std::string& error);

std::vector<SceneObject*> topLevelObjects(const Scene& scene);

}  // namespace dl
