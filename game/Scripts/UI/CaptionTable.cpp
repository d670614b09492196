/*
 * Turns the text of a caption file into a CaptionTable, refusing the whole file at its first
 * mistake. load reads the file and hands its text to parse, which walks the clips and has
 * readEntry check and fill one CaptionEntry for each. The reason for a failure travels up through
 * the error string, gaining the clip and the file name on the way, and the caller gets an empty
 * table with it.
 */
#include "game/Scripts/UI/CaptionTable.h"

#include "engine/core/text_file.h"
#include "engine/data/json_reader.h"

namespace game {

namespace {

// A missing key counts as success and leaves out as it was, so the defaults of CaptionEntry stand.
bool readString(const dl::Json& entry, const char* key, std::string& out, std::string& error) {
  const auto it = entry.find(key);
  if (it == entry.end()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" must be a string, not " + dl::describeJson(*it);
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool readFlag(const dl::Json& entry, const char* key, bool& out, std::string& error) {
  const auto it = entry.find(key);
  if (it == entry.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("\"") + key + "\" must be true or false, not " + dl::describeJson(*it);
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool readEntry(const dl::Json& json, CaptionEntry& entry, std::string& error) {
  if (!json.is_object()) {
    error = "an entry must be an object, not " + dl::describeJson(json);
    return false;
  }
  static const char* const kKnown[] = {"caption", "speaker", "quiet", "placed", "joins", "holds", "audibleAt"};
  // Keys are checked before values, so a misspelled one such as "hold" fails the entry instead of
  // being silently ignored.
  for (const auto& [key, value] : json.items()) {
    bool known = false;
    for (const char* k : kKnown) known = known || key == k;
    if (!known) {
      error = "unknown key \"" + key + "\"";
      return false;
    }
  }
  if (!readString(json, "caption", entry.caption, error) || !readString(json, "speaker", entry.speaker, error) ||
      !readString(json, "quiet", entry.quiet, error) || !readFlag(json, "placed", entry.placed, error) ||
      !readFlag(json, "joins", entry.joins, error) || !readFlag(json, "holds", entry.holds, error))
    return false;
  if (const auto it = json.find("audibleAt"); it != json.end()) {
    if (!it->is_number() || !(it->get<double>() >= 0 && it->get<double>() <= 1)) {
      error = "\"audibleAt\" must be a volume from 0 to 1, not " + dl::describeJson(*it);
      return false;
    }
    entry.audibleAt = it->get<float>();
  }
  // The two empties are equal when both texts are missing or both are given. An empty string
  // counts as missing.
  if (entry.caption.empty() == entry.quiet.empty()) {
    error = "needs either a \"caption\" or a \"quiet\" reason, and not both";
    return false;
  }
  // Only values that differ from the defaults are refused: "placed": false or "audibleAt": 0
  // passes on a quiet clip.
  if (!entry.captioned() &&
      (!entry.speaker.empty() || entry.placed || entry.joins || entry.holds || entry.audibleAt > 0)) {
    error = "a quiet clip takes no speaker, placed, joins, holds or audibleAt";
    return false;
  }
  return true;
}

}  // namespace

CaptionTable CaptionTable::parse(const std::string& text, const std::string& file, std::string& error) {
  error.clear();
  CaptionTable table;
  dl::JsonReadResult read = dl::parseJsonStrict(text);
  if (!read.ok()) {
    error = file + ": " + read.error;
    return table;
  }
  if (!read.value.is_object()) {
    error = file + ": the captions must be an object of clip paths";
    return table;
  }
  for (const auto& [clip, json] : read.value.items()) {
    CaptionEntry entry;
    std::string why;
    if (!readEntry(json, entry, why)) {
      error = file + ": " + clip + ": " + why;
      // A fresh table is returned because this one may already hold the clips before the bad one.
      return {};
    }
    table.entries_.emplace(clip, std::move(entry));
  }
  return table;
}

CaptionTable CaptionTable::load(const std::string& path, std::string& error) {
  dl::TextFileRead read = dl::readTextFile(path, dl::file_caps::kData);
  if (!read.ok()) {
    error = read.error;
    return {};
  }
  return parse(read.text, path, error);
}

// The pointer leads into the map, so it is good only as long as this table keeps its entries.
const CaptionEntry* CaptionTable::find(const std::string& clip) const {
  const auto it = entries_.find(clip);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace game
