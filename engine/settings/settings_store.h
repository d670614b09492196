// SettingsStore: the player's settings as named 32-bit integers and floats, kept in one
// small file and written at once on every change.
//
//   auto& store = ctx.provide(dl::SettingsStore::open(dl::defaultSettingsDir(), ctx.log));
//   store.setFloat("Music Volume", -6.02f);
//   float db = store.getFloat("Music Volume", 0);   // the fallback when nothing is stored
//
// Saving writes a temporary file beside the real one, flushes it to disk, renames it over
// the real one and flushes the folder, so a crash or power cut at any moment leaves either
// the old file or the new one, never a mix.
//
// Nothing here stops the game: a missing file gives no values; an unreadable or corrupt one
// gives no values, is kept aside as "<file>.bad" and is named once in the log; a folder that
// cannot be written keeps the values in memory for this run, said once in the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace dl {

class Log;
class EngineContext;

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.json";
  // A settings file larger than this is not ours: it is treated as corrupt.
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  // Reads `dir`/settings.json (the folder is made when first saving). An empty `dir`
  // keeps everything in memory. `log` must outlive the store.
  static std::unique_ptr<SettingsStore> open(const std::filesystem::path& dir, Log& log);
  // A store that never touches the disk.
  static std::unique_ptr<SettingsStore> inMemory(Log& log);

  // The stored value, or the fallback when the key is missing or holds the other type.
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0) const;
  std::optional<std::int32_t> findInt(std::string_view key) const;
  std::optional<float> findFloat(std::string_view key) const;
  bool has(std::string_view key) const;

  // Stores and saves at once; a key keeps one type, the last one set. A float that is not
  // finite cannot be saved and is refused (false, logged).
  void setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);

  // Called after every change with the key (the program applies display settings this way).
  using ChangeListener = std::function<void(std::string_view key)>;
  void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

  // The file the store reads and writes; empty in memory.
  const std::filesystem::path& file() const { return file_; }
  // False once saving failed (the values stay in memory for this run).
  bool persistent() const { return persistent_; }

 private:
  using Value = std::variant<std::int32_t, float>;
  SettingsStore(std::filesystem::path file, Log& log)
      : file_(std::move(file)), log_(log), persistent_(!file_.empty()) {}

  void load();
  void setAside(const std::string& reason);
  void removeStaleTemporaries() const;
  void save();
  void changed(std::string_view key);

  std::filesystem::path file_;
  Log& log_;
  bool persistent_;
  std::map<std::string, Value, std::less<>> values_;
  ChangeListener listener_;
};

// $XDG_CONFIG_HOME/dimlight, else ~/.config/dimlight; empty when neither is known.
std::filesystem::path defaultSettingsDir();

// The context's store; a context without one gets an in-memory store here, with a log line.
SettingsStore& settingsStore(EngineContext& ctx);

}  // namespace dl
