/*
 * Turns a project document into ProjectSettings and answers lookups on the result. The readers run
 * in a fixed order, each filling part of the same settings: the ignored pairs come after the
 * layers because they look layer numbers up by name. A reader reports a bad value by throwing
 * Fail, which parseProjectSettings catches, so the caller gets either complete settings or the
 * defaults with an error.
 */
#include "engine/data/project_settings.h"

#include <algorithm>

namespace dl {

bool ProjectSettings::hasTag(std::string_view tag) const {
  return tag == "Untagged" || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::optional<int> ProjectSettings::layerByName(std::string_view name) const {
  // Unused layers have empty names, so an empty name would otherwise match the first unused layer.
  if (name.empty()) return std::nullopt;
  for (int i = 0; i < kLayerCount; ++i)
    if (layerNames[static_cast<std::size_t>(i)] == name) return i;
  return std::nullopt;
}

const std::string& ProjectSettings::layerName(int layer) const {
  // Static, because the returned reference must outlive the call.
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return layerNames[static_cast<std::size_t>(layer)];
}

bool ProjectSettings::layersCollide(int a, int b) const {
  // Checked before the shift, which is undefined for a negative count or one of 32 and more.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (collisionMasks[static_cast<std::size_t>(a)] >> b) & 1u;
}

const std::string* ProjectSettings::sceneFile(std::string_view name) const {
  auto it = scenes.find(name);
  return it == scenes.end() ? nullptr : &it->second;
}

namespace {

struct Fail {
  std::string message;
};

// A missing key gives a shared null value, which has size 0 and no items, so the list and scene
// readers simply do nothing. A null written in the document is a type error instead. The result
// may refer into doc, so doc must outlive it.
const Json& member(const Json& doc, const char* key, Json::value_t type, const char* typeName) {
  static const Json absent;
  auto it = doc.find(key);
  if (it == doc.end()) return absent;
  if (it->type() != type) throw Fail{std::string(key) + ": expected " + typeName + ", got " + describeJson(*it)};
  return *it;
}

void readTags(const Json& list, ProjectSettings& out) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& t = list[i];
    const std::string where = "tags[" + std::to_string(i) + "]";
    if (!t.is_string() || t.get_ref<const std::string&>().empty())
      throw Fail{where + ": expected a tag name, got " + describeJson(t)};
    const std::string& name = t.get_ref<const std::string&>();
    // "Untagged" is in the list from the start, so naming it in the file is neither a duplicate
    // nor added again.
    if (out.hasTag(name) && name != "Untagged") throw Fail{where + ": tag \"" + name + "\" is listed twice"};
    if (name != "Untagged") out.tags.push_back(name);
  }
}

void readLayers(const Json& layers, ProjectSettings& out) {
  // This also clears the built-in "Default", so a file that has layers must name layer 0 itself;
  // the check at the end enforces it.
  out.layerNames = {};
  for (const auto& [name, number] : layers.items()) {
    const std::string where = "layers." + name;
    if (name.empty()) throw Fail{"layers: a layer needs a name"};
    // Only integers pass, so 2.0 is refused. An unsigned number too big for int64 turns negative
    // in the conversion and is refused too.
    if (!number.is_number_integer() || number.get<std::int64_t>() < 0 || number.get<std::int64_t>() >= kLayerCount)
      throw Fail{where + ": expected a layer number from 0 to 31, got " + describeJson(number)};
    auto& slot = out.layerNames[number.get<std::size_t>()];
    if (!slot.empty()) throw Fail{where + ": layer " + number.dump() + " is already named \"" + slot + "\""};
    slot = name;
  }
  if (out.layerNames[0] != "Default") throw Fail{"layers: layer 0 must be \"Default\""};
}

int layerOf(const ProjectSettings& s, const Json& name, const std::string& where) {
  if (!name.is_string()) throw Fail{where + ": expected a layer name, got " + describeJson(name)};
  auto layer = s.layerByName(name.get_ref<const std::string&>());
  if (!layer) throw Fail{where + ": no layer is named " + describeJson(name)};
  return *layer;
}

void readIgnoredPairs(const Json& pairs, ProjectSettings& out) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Json& p = pairs[i];
    const std::string where = "ignoreCollisions[" + std::to_string(i) + "]";
    if (!p.is_array() || p.size() != 2) throw Fail{where + ": expected a pair of layer names, got " + describeJson(p)};
    const int a = layerOf(out, p[0], where);
    const int b = layerOf(out, p[1], where);
    // Both masks change to keep them symmetric: for layers 3 and 5, bit 5 of mask 3 and bit 3 of
    // mask 5 are cleared. A pair naming one layer twice stops it colliding with itself.
    out.collisionMasks[static_cast<std::size_t>(a)] &= ~(1u << b);
    out.collisionMasks[static_cast<std::size_t>(b)] &= ~(1u << a);
  }
}

void readScenes(const Json& scenes, ProjectSettings& out) {
  for (const auto& [name, file] : scenes.items()) {
    if (name.empty()) throw Fail{"scenes: a scene needs a name"};
    if (!file.is_string() || file.get_ref<const std::string&>().empty())
      throw Fail{"scenes." + name + ": expected a file path, got " + describeJson(file)};
    out.scenes[name] = file.get<std::string>();
  }
}

}  // namespace

ProjectSettingsResult parseProjectSettings(const Json& document, const std::string& source) {
  ProjectSettingsResult result;
  try {
    if (!document.is_object()) throw Fail{"expected an object with tags, layers and scenes"};
    for (const auto& [key, value] : document.items())
      if (key != "tags" && key != "layers" && key != "ignoreCollisions" && key != "scenes")
        throw Fail{key + ": unknown setting (expected tags, layers, ignoreCollisions or scenes)"};
    readTags(member(document, "tags", Json::value_t::array, "a list of tags"), result.settings);
    const Json& layers = member(document, "layers", Json::value_t::object, "an object of layer name: number");
    // Without "layers" the built-in names stay; readLayers would clear them and then fail on layer
    // 0.
    if (!layers.is_null()) readLayers(layers, result.settings);
    readIgnoredPairs(member(document, "ignoreCollisions", Json::value_t::array, "a list of layer pairs"),
                     result.settings);
    readScenes(member(document, "scenes", Json::value_t::object, "an object of scene name: file"), result.settings);
  } catch (const Fail& f) {
    // Drops whatever was read before the error.
    result.settings = {};
    result.error = source + ": " + f.message;
  }
  return result;
}

ProjectSettingsResult loadProjectSettings(const std::string& path) {
  JsonReadResult doc = readJsonFile(path);
  if (!doc.ok()) return {{}, doc.error};
  return parseProjectSettings(doc.value, path);
}

}  // namespace dl
