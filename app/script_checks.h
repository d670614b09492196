// The checks an input script's words go through before the run: control paths, field
// names and JSON values.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace dlapp {

// "" when the path names a control ("<Keyboard>/e", "<Gamepad>/leftStick"), else why not.
std::string checkControlPath(std::string_view path);

// "" for "active", "placement.position", "placement.localPosition", "placement.localScale",
// "placement.euler" and "Component.field" (or "Component[1].field"), else why not.
std::string checkFieldName(std::string_view field);
bool isPlacementField(std::string_view field);

// Strict JSON: a duplicate key is an error, not the last value.
std::optional<nlohmann::json> parseScriptJson(std::string_view text, std::string& error);

}  // namespace dlapp
