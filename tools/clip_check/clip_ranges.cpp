/*
 * Turns the mix file's JSON into a MixRanges, stopping at the first entry that does not fit.
 * Single limits come first, then kinds, clips and relations; the order matters because a clip must
 * name a kind already read, and a relation a kind and a clip already read. The checker relies on
 * these cross-checks when it looks kinds up and takes the logarithm of a volume.
 */
#include "clip_ranges.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace clip_check {

namespace {

using nlohmann::json;

// A missing key counts as success and leaves out untouched, so the caller's default stands. Only a
// value of the wrong type fails.
bool number(const json& j, const char* key, double& out, std::string& error, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) {
    error = where + ": \"" + key + "\" must be a number";
    return false;
  }
  out = it->get<double>();
  return true;
}

// Unlike number, this requires the key. The size is tested before the elements are touched, and
// equal bounds such as [-20, -20] are allowed.
bool range(const json& j, const char* key, double& low, double& high, std::string& error, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
      (*it)[0].get<double>() > (*it)[1].get<double>()) {
    error = where + ": \"" + key + "\" must be [low, high]";
    return false;
  }
  low = (*it)[0].get<double>();
  high = (*it)[1].get<double>();
  return true;
}

}  // namespace

// Fills out as it goes, so after a false return it may hold part of the file and should not be
// used.
bool readMixRanges(const std::string& file, MixRanges& out, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The last two arguments turn exceptions off and allow comments in the file. Text that fails to
  // parse gives a discarded value, which the object test below catches.
  const json j = json::parse(text.str(), nullptr, false, true);
  if (!j.is_object()) {
    error = file + ": not a JSON object";
    return false;
  }
  if (!number(j, "truePeakMax", out.truePeakMax, error, file) || !number(j, "dcMax", out.dcMax, error, file) ||
      !number(j, "edgeMaxDb", out.edgeMaxDb, error, file) || !number(j, "seamMax", out.seamMax, error, file))
    return false;
  const auto kinds = j.find("kinds");
  const auto clips = j.find("clips");
  if (kinds == j.end() || !kinds->is_object() || clips == j.end() || !clips->is_object()) {
    error = file + ": needs objects \"kinds\" and \"clips\"";
    return false;
  }
  for (const auto& [name, k] : kinds->items()) {
    KindRange r;
    if (!k.is_object() || !range(k, "loudness", r.low, r.high, error, file + ": kind " + name)) return false;
    out.kinds[name] = r;
  }
  for (const auto& [path, c] : clips->items()) {
    const std::string where = file + ": clip " + path;
    ClipEntry e;
    if (!c.is_object() || !c.contains("kind") || !c["kind"].is_string()) {
      error = where + ": needs a \"kind\"";
      return false;
    }
    e.kind = c["kind"].get<std::string>();
    if (!out.kinds.count(e.kind)) {
      error = where + ": unknown kind \"" + e.kind + "\"";
      return false;
    }
    if (!number(c, "volume", e.volume, error, where)) return false;
    // Zero is refused because the volume is later converted to decibels; 1 means 0 dB, so an entry
    // can only lower a clip.
    if (!(e.volume > 0 && e.volume <= 1)) {
      error = where + ": \"volume\" must be above 0 and at most 1";
      return false;
    }
    if (c.contains("loop")) {
      if (!c["loop"].is_boolean()) {
        error = where + ": \"loop\" must be true or false";
        return false;
      }
      e.loop = c["loop"].get<bool>();
    }
    out.clips[path] = e;
  }
  if (auto rel = j.find("relations"); rel != j.end()) {
    if (!rel->is_array()) {
      error = file + ": \"relations\" must be a list";
      return false;
    }
    for (const auto& r : *rel) {
      Relation x;
      if (!r.is_object() || !r.contains("kind") || !r["kind"].is_string() || !r.contains("over") ||
          !r["over"].is_string() || !range(r, "by", x.low, x.high, error, file + ": a relation")) {
        // range may already have set a more exact message about "by", which is kept. This works
        // only if the caller passes in an empty error.
        if (error.empty()) error = file + ": a relation needs \"kind\", \"over\" and \"by\"";
        return false;
      }
      x.kind = r["kind"].get<std::string>();
      x.over = r["over"].get<std::string>();
      if (!out.kinds.count(x.kind) || !out.clips.count(x.over)) {
        error = file + ": relation " + x.kind + " over " + x.over + " names an unknown kind or clip";
        return false;
      }
      out.relations.push_back(x);
    }
  }
  return true;
}

}  // namespace clip_check
