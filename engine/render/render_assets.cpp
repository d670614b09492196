/*
 * Loads images, sprites and materials for the asset library, with one loader registered for each
 * kind. A sprite loader call asks the library for its image, then applies the JSON fields of the
 * sheet and of the chosen frame on top of a sprite covering the whole image. The read helpers
 * return false with a message in `error` or for the caller to word, and the loaders turn that into
 * a result with null data.
 */
#include "engine/render/render_assets.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data/json_reader.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace dl {

namespace {

using nlohmann::json;

bool endsWith(const std::string& s, const std::string& suffix) {
  // The size test must come first, as the subtraction would wrap for a string shorter than the
  // suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool readJson(const std::string& path, json& out, std::string& error) {
  TextFileRead file = readTextFile(path, file_caps::kData);
  // The comma expression sets `error` and then returns false; the same form is used below.
  if (!file.ok()) return error = file.error, false;
  JsonReadResult read = parseJsonStrict(file.text);
  if (!read.ok()) return error = path + ": not valid JSON (" + read.error + ")", false;
  out = std::move(read.value);
  if (!out.is_object()) return error = path + ": the top level must be an object", false;
  return true;
}

bool readInt(const json& v, int& out) {
  if (!v.is_number_integer()) return false;
  auto n = v.get<std::int64_t>();
  // Accepts 0 to 1048576. The upper limit also lets the rect check add two such values without
  // overflowing int.
  if (n < 0 || n > 1 << 20) return false;
  out = static_cast<int>(n);
  return true;
}

bool readFloat(const json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // The limit keeps the value well within float's range, so the cast cannot give infinity.
  if (!std::isfinite(d) || std::abs(d) > 1e9) return false;
  out = static_cast<float>(d);
  return true;
}

// Reads the optional "rect", "pivot" and "pixelsPerUnit" of `node` into `sprite`;
// `where` names the place for messages ("frames.walk_0").
bool readSpriteFields(const json& node, const std::string& file, const std::string& where, Sprite& sprite,
                      std::string& error) {
  const std::string at = where.empty() ? file : file + ": " + where;
  auto fail = [&](const std::string& msg) { return error = (where.empty() ? file + ": " : at + ": ") + msg, false; };
  if (!node.is_object()) return fail("must be an object");
  // A field that is absent leaves the sprite's value alone, which is how a frame inherits from its
  // sheet.
  if (auto it = node.find("pixelsPerUnit"); it != node.end())
    if (!readFloat(*it, sprite.pixelsPerUnit) || sprite.pixelsPerUnit <= 0)
      return fail("'pixelsPerUnit' must be a number above 0");
  if (auto it = node.find("rect"); it != node.end()) {
    if (!it->is_array() || it->size() != 4 || !readInt((*it)[0], sprite.x) || !readInt((*it)[1], sprite.y) ||
        !readInt((*it)[2], sprite.width) || !readInt((*it)[3], sprite.height))
      return fail("'rect' must be [x, y, width, height] in whole pixels");
    // `sprite.image` must already be set here. A rect may touch the image's edge: x 48 with width
    // 16 fits a 64 pixel wide image, x 49 does not.
    const Image& img = *sprite.image;
    if (sprite.width == 0 || sprite.height == 0 || sprite.x + sprite.width > img.width ||
        sprite.y + sprite.height > img.height)
      return fail("'rect' lies outside the " + std::to_string(img.width) + "x" + std::to_string(img.height) + " image");
  }
  if (auto it = node.find("pivot"); it != node.end())
    if (!it->is_array() || it->size() != 2 || !readFloat((*it)[0], sprite.pivot.x) ||
        !readFloat((*it)[1], sprite.pivot.y))
      return fail("'pivot' must be [x, y]");
  return true;
}

AssetLoadResult loadImage(AssetLibrary&, const std::string& fullPath) {
  auto img = std::make_shared<Image>();
  std::string error;
  if (!loadImageFile(fullPath, *img, error)) return {nullptr, error};
  return {img, {}};
}

AssetLoadResult loadSprite(AssetLibrary& library, const std::string& fullPath) {
  std::string file = fullPath, frame;
  // "hero.json#walk_0" splits into file "hero.json" and frame "walk_0". With nothing after the
  // '#', the sheet's own sprite is returned.
  if (auto hash = fullPath.find('#'); hash != std::string::npos) {
    file = fullPath.substr(0, hash);
    frame = fullPath.substr(hash + 1);
  }
  if (!endsWith(file, ".json")) {
    if (!frame.empty()) return {nullptr, fullPath + ": frames ('#name') need a sheet JSON"};
    AssetLoadResult img = library.load("image", std::filesystem::absolute(file).string());
    if (!img.data) return {nullptr, img.error};
    return {Sprite::whole(std::static_pointer_cast<const Image>(img.data)), {}};
  }
  json doc;
  std::string error;
  if (!readJson(file, doc, error)) return {nullptr, error};
  auto imageIt = doc.find("image");
  if (imageIt == doc.end() || !imageIt->is_string())
    return {nullptr, file + ": 'image' must name a PNG beside the file"};
  // Resolved against the JSON's folder, not the working directory. An absolute 'image' replaces
  // the folder, as path's operator/ does.
  auto imagePath = std::filesystem::absolute(std::filesystem::path(file).parent_path() / imageIt->get<std::string>());
  AssetLoadResult img = library.load("image", imagePath.string());
  if (!img.data) return {nullptr, file + ": 'image': " + img.error};
  // The cast is unchecked: it relies on the "image" kind being served by a loader that yields an
  // Image, as loadImage does.
  auto sprite = Sprite::whole(std::static_pointer_cast<const Image>(img.data));
  // The sheet's fields go in first and the frame's over them. A sheet with pixelsPerUnit 32 and a
  // frame holding only a rect give that rect at 32 pixels per unit.
  if (!readSpriteFields(doc, file, "", *sprite, error)) return {nullptr, error};
  if (frame.empty()) return {sprite, {}};
  auto frames = doc.find("frames");
  if (frames == doc.end() || !frames->is_object())
    return {nullptr, file + ": has no 'frames' object for '#" + frame + "'"};
  auto entry = frames->find(frame);
  if (entry == frames->end()) return {nullptr, file + ": no frame named '" + frame + "' in 'frames'"};
  if (!readSpriteFields(*entry, file, "frames." + frame, *sprite, error)) return {nullptr, error};
  return {sprite, {}};
}

AssetLoadResult loadMaterial(AssetLibrary&, const std::string& fullPath) {
  json doc;
  std::string error;
  if (!readJson(fullPath, doc, error)) return {nullptr, error};
  std::string shader = "sprite";
  if (auto it = doc.find("shader"); it != doc.end()) {
    if (!it->is_string()) return {nullptr, fullPath + ": 'shader' must be \"sprite\" or \"dissolve\""};
    shader = it->get<std::string>();
  }
  Material m;
  // The presets must be in place before 'floats' is read, so that the file overrides them: a
  // "_Fade" of 0.5 replaces the preset 1 and the other three stay.
  if (shader == "dissolve")
    m = Material::dissolve();
  else if (shader != "sprite")
    return {nullptr, fullPath + ": unknown shader '" + shader + "' (\"sprite\" or \"dissolve\")"};
  if (auto it = doc.find("floats"); it != doc.end()) {
    if (!it->is_object()) return {nullptr, fullPath + ": 'floats' must be an object of numbers"};
    // Names are not checked against the shader, so an unknown one is stored like the rest.
    for (auto& [name, value] : it->items()) {
      float f = 0;
      if (!readFloat(value, f)) return {nullptr, fullPath + ": floats." + name + " must be a number"};
      m.setFloat(name, f);
    }
  }
  return {std::make_shared<Material>(std::move(m)), {}};
}

}  // namespace

void registerRenderAssetLoaders(AssetLibrary& library) {
  // This string must match the one loadSprite passes to library.load, or sprites could not get
  // their images.
  library.registerLoader("image", loadImage);
  library.registerLoader(Sprite::kAssetKind, loadSprite);
  library.registerLoader(Material::kAssetKind, loadMaterial);
}

}  // namespace dl
