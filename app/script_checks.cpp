/*
 * Checks the words of an input script without consulting a scene, so a well-formed field name may
 * still match no object. The name checks return their complaint as text, empty when the word
 * passes.
 */
#include "app/script_checks.h"

#include "engine/core/text_file.h"
#include "engine/data/json_reader.h"
#include "engine/input/control.h"

namespace dlapp {

std::string checkControlPath(std::string_view path) {
  if (dl::parseControlPath(path)) return {};
  return "\"" + dl::quoteForMessage(path) +
         "\" names no control (such as <Keyboard>/e, <Keyboard>/space or <Gamepad>/buttonWest)";
}

bool isPlacementField(std::string_view field) {
  return field == "placement.position" || field == "placement.localPosition" || field == "placement.localScale" ||
         field == "placement.euler";
}

std::string checkFieldName(std::string_view field) {
  if (field == "active" || isPlacementField(field)) return {};
  // This has to come before the dot test, which would accept "placement.size" as a component and a
  // field.
  if (field.starts_with("placement."))
    return "\"" + dl::quoteForMessage(field) +
           "\" is not a placement field (placement.position, placement.localPosition, placement.localScale, "
           "placement.euler)";
  // Only the first dot counts: "Door.open" and "Door.a.b" pass, ".open" and "Door." do not.
  const std::size_t dot = field.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == field.size())
    return "\"" + dl::quoteForMessage(field) + "\" is not a field (Component.field, placement.position or active)";
  return {};
}

std::optional<nlohmann::json> parseScriptJson(std::string_view text, std::string& error) {
  dl::JsonReadResult read = dl::parseJsonStrict(text);
  if (!read.ok()) {
    error = read.error;
    return std::nullopt;
  }
  return std::move(read.value);
}

}  // namespace dlapp
