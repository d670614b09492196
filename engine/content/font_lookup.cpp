/*
 * Finds the font file for a role named in a JSON file. findFontFile reads the role's entry, asks
 * fontconfig for its family and style, and falls back to the entry's own path if that gives no
 * regular file. Each failure it detects returns an empty path and a message that says which step
 * went wrong.
 */
#include "engine/content/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/data/json_reader.h"

namespace dl {
namespace {

std::string lower(std::string s) {
  // Taken as unsigned char because tolower is undefined for negative values, which bytes above 127
  // can be as plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A missing key and a value that is not a string both read as empty, so callers need only one
// test.
std::string stringField(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The file fontconfig picks for the family, or empty when its best match is another family.
std::string matchWithFontconfig(const std::string& family, const std::string& style) {
  // Family "Sans" with style "Bold" becomes "Sans:style=Bold", fontconfig's own pattern syntax.
  std::string pattern = family + (style.empty() ? "" : ":style=" + style);
  using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
  PatternPtr want(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())), FcPatternDestroy);
  if (!want) return {};
  // fontconfig expects both substitutions before a match: the first applies the user's
  // configuration rules, the second fills in what the pattern leaves open.
  FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
  FcDefaultSubstitute(want.get());
  FcResult result = FcResultNoMatch;
  PatternPtr got(FcFontMatch(nullptr, want.get(), &result), FcPatternDestroy);
  if (!got || result != FcResultMatch) return {};
  // fontconfig offers its nearest font even when the family is not installed, so the result's
  // names must be compared with the one asked for. A font can carry several family names, hence
  // the loop. The style is not compared: it only steers the match.
  bool sameFamily = false;
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(got.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (lower(reinterpret_cast<const char*>(name)) == lower(family)) sameFamily = true;
  }
  FcChar8* file = nullptr;
  if (!sameFamily || FcPatternGetString(got.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  // The string belongs to the matched pattern, so it is copied into the result before that pattern
  // is destroyed on return.
  return reinterpret_cast<const char*>(file);
}

}  // namespace

FontLookup findFontFile(const std::string& fontsJsonPath, const std::string& role) {
  const dl::TextFileRead file = dl::readTextFile(fontsJsonPath, dl::file_caps::kData);
  if (!file.ok()) return {{}, file.error};
  const dl::JsonReadResult read = dl::parseJsonStrict(file.text);
  if (!read.ok()) return {{}, fontsJsonPath + ": not a JSON object of font roles (" + read.error + ")"};
  const nlohmann::json& roles = read.value;
  if (!roles.is_object()) return {{}, fontsJsonPath + ": not a JSON object of font roles"};
  auto it = roles.find(role);
  if (it == roles.end()) return {{}, fontsJsonPath + ": no font role '" + role + "'"};
  const nlohmann::json& entry = *it;
  // An entry that is not an object is treated like one without a family and gets the same message.
  std::string family = entry.is_object() ? stringField(entry, "family") : std::string();
  if (family.empty()) return {{}, fontsJsonPath + ": font role '" + role + "' has no \"family\" string"};

  std::string found = matchWithFontconfig(family, stringField(entry, "style"));
  if (!found.empty() && std::filesystem::is_regular_file(found)) return {found, {}};
  std::string packagePath = stringField(entry, "path");
  std::error_code ec;
  // The error_code overload makes a path that cannot be examined count as not found instead of
  // throwing. A relative path is resolved against the working directory.
  if (!packagePath.empty() && std::filesystem::is_regular_file(packagePath, ec)) return {packagePath, {}};
  std::string package = stringField(entry, "package");
  // The package serves only as a hint to the user: it is added to the message when the entry names
  // one, and nothing is installed here.
  return {{},
          fontsJsonPath + ": font role '" + role + "' (" + family + ") not found" +
              (package.empty() ? std::string() : "; install the Debian package " + package)};
}

}  // namespace dl
