// The project file (content/project.json): the tags, the names of the 32 layers, which
// layers collide with which, and the scenes by name. Loaded once at start-up; the scene
// loader checks tags and layers against it and the physics world takes its masks.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/data/json_reader.h"

namespace dl {

struct ProjectSettings {
  // "Untagged" is always a tag, listed or not.
  std::vector<std::string> tags{"Untagged"};
  // An empty name is an unused layer. Layer 0 is "Default".
  std::array<std::string, kLayerCount> layerNames{"Default"};
  // Bit j of collisionMasks[i]: layer i collides with layer j. Symmetric.
  std::array<std::uint32_t, kLayerCount> collisionMasks = allCollide();
  // Scene name -> file, relative to the content root.
  std::map<std::string, std::string, std::less<>> scenes;

  static constexpr std::array<std::uint32_t, kLayerCount> allCollide() {
    std::array<std::uint32_t, kLayerCount> m{};
    for (auto& bits : m) bits = 0xFFFFFFFFu;
    return m;
  }

  bool hasTag(std::string_view tag) const;
  // The layer's number, if some layer has that name.
  std::optional<int> layerByName(std::string_view name) const;
  // The layer's name, or "" for a number out of range or an unnamed layer.
  const std::string& layerName(int layer) const;
  bool layersCollide(int a, int b) const;
  // The file of a listed scene, or null.
  const std::string* sceneFile(std::string_view name) const;
};

struct ProjectSettingsResult {
  ProjectSettings settings;
  std::string error;  // "FILE: where: what", empty on success
  bool ok() const { return error.empty(); }
};

// `source` names the document in messages.
ProjectSettingsResult parseProjectSettings(const Json& document, const std::string& source);
ProjectSettingsResult loadProjectSettings(const std::string& path);

}  // namespace dl
