// Reading files and texts that come from outside the program (content, settings, input
// scripts, recordings): one path with a regular-file check and a size cap suited to the
// kind, so a device file, a folder or a runaway file is refused with a clear message
// instead of filling memory. And a safe way to quote such text back in a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dl {

// Size caps per kind of file, far above anything the game ships or writes.
namespace file_caps {
inline constexpr std::uintmax_t kMiB = 1024 * 1024;
inline constexpr std::uintmax_t kScene = 64 * kMiB;       // scenes and object templates
inline constexpr std::uintmax_t kData = 8 * kMiB;         // sidecars, controllers, shakes, fonts, project
inline constexpr std::uintmax_t kSettings = 1 * kMiB;     // the player's settings
inline constexpr std::uintmax_t kScript = 16 * kMiB;      // input scripts
inline constexpr std::uintmax_t kRecording = 256 * kMiB;  // recorded runs
}  // namespace file_caps

struct TextFileRead {
  std::string text;
  std::string error;  // empty on success; otherwise "PATH: what is wrong"
  bool ok() const { return error.empty(); }
};

// Reads a whole regular file of at most maxBytes bytes. A folder says "is a directory";
// a device, a pipe or a socket "is not a regular file"; a larger file names its size and
// the cap. The cap holds even where the size the system reports is wrong.
TextFileRead readTextFile(const std::string& path, std::uintmax_t maxBytes);

// Quotes outside text for a message: control characters escaped (\n, \t, \0, \xHH) and,
// past maxChars, cut with the whole length named: "abc... (200000 characters)".
std::string quoteForMessage(std::string_view text, std::size_t maxChars = 80);

}  // namespace dl
