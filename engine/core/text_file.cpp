/*
 * Loads outside files whole under a byte cap, and makes outside text fit to print in messages.
 * Loading checks the kind of the path first, then the reported size, then the bytes that really
 * arrive; a failure returns a message and empty text.
 */
#include "engine/core/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace dl {

namespace fs = std::filesystem;

TextFileRead readTextFile(const std::string& path, std::uintmax_t maxBytes) {
  TextFileRead out;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A status that could not be read counts as not existing, so it ends here as well.
  if (!fs::exists(status)) {
    out.error = path + ": cannot open the file";
    return out;
  }
  if (fs::is_directory(status)) {
    out.error = path + ": is a directory, not a file";
    return out;
  }
  if (!fs::is_regular_file(status)) {
    out.error = path + ": is not a regular file";
    return out;
  }
  const std::string tooLarge =
      path + ": is larger than the " + std::to_string(maxBytes) + " bytes such a file may have";
  const std::uintmax_t size = fs::file_size(path, ec);
  // A failed size query is passed over, since file_size then returns the largest possible number;
  // the loop below still applies the cap.
  if (!ec && size > maxBytes) {
    out.error = tooLarge + " (" + std::to_string(size) + " bytes)";
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.error = path + ": cannot open the file (" + std::strerror(errno) + ")";
    return out;
  }
  // Read in pieces up to one byte past the cap: a file that grows while it is read, or
  // whose reported size is wrong, still stops at the cap.
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    out.text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (out.text.size() > maxBytes) {
      out.text.clear();
      out.error = tooLarge;
      return out;
    }
  }
  // Reaching the end sets the fail and eof bits, so only bad tells a broken read from a finished
  // one.
  if (in.bad()) {
    out.text.clear();
    out.error = path + ": cannot read the file";
  }
  return out;
}

std::string quoteForMessage(std::string_view text, std::size_t maxChars) {
  std::string out;
  // The cut counts source bytes before escaping: 80 bytes of 0x01 come out as 320 characters.
  const std::size_t shown = std::min(text.size(), maxChars);
  for (std::size_t i = 0; i < shown; ++i) {
    // As a signed char, a byte from 0x80 up would be negative and be taken for a control character
    // below.
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " characters)";
  return out;
}

}  // namespace dl
