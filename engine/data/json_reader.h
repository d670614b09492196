// Strict JSON reading for level data. nlohmann-json on its own keeps the last of two
// equal keys and parses any nesting depth; here a duplicate key or nesting past a limit
// is an error, comments are allowed, and every error says where it is.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/text_file.h"

namespace dl {

using Json = nlohmann::json;

// Deeper than any sensible level file (an object tree costs two levels per generation),
// far shallower than what would strain the stack when the value is walked or dumped.
inline constexpr int kMaxJsonDepth = 256;

struct JsonReadResult {
  Json value;
  std::string error;  // empty on success; otherwise "line L, column C: ..." or "at /json/pointer: ..."
  bool ok() const { return error.empty(); }
};

JsonReadResult parseJsonStrict(std::string_view text, int maxDepth = kMaxJsonDepth);

// Reads (through the bounded file path: regular files of at most maxBytes) and parses a
// file; errors start with the file name.
JsonReadResult readJsonFile(const std::string& path, std::uintmax_t maxBytes = file_caps::kData,
                            int maxDepth = kMaxJsonDepth);

// A JSON value for a message: short values in full, long ones cut.
std::string describeJson(const Json& value);

}  // namespace dl
