/*
 * Keeps settings in one map and mirrors it to a JSON file with two sections, "ints" and "floats",
 * chosen by the type each value holds. Opening a store on a folder clears leftover temporaries,
 * then fills the map from the file completely or not at all. Each accepted set updates the map,
 * rewrites the whole file and then calls the listener, which therefore reads the new value. One
 * flag gates the disk work: it starts false for an empty path, and the first failed save clears it
 * while sets and gets go on in memory.
 */
#include "engine/settings/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/data/json_reader.h"

namespace dl {

namespace fs = std::filesystem;

namespace {

// save() puts the process id after this, as in "settings.json.tmp-4242", and
// removeStaleTemporaries() parses it back, so both must keep the same form.
constexpr const char* kTempInfix = ".tmp-";

std::string errnoText() { return std::strerror(errno); }

// Writes all of `data` to `fd`, riding out interruptions and short writes.
bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal that arrives before anything was written just means another try. Other errors
      // return with errno intact for the caller's log line.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool syncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& dir, Log& log) {
  std::unique_ptr<SettingsStore> store(new SettingsStore(dir.empty() ? fs::path() : dir / kFileName, log));
  if (store->persistent_) {
    store->removeStaleTemporaries();
    store->load();
  }
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory(Log& log) {
  return std::unique_ptr<SettingsStore>(new SettingsStore(fs::path(), log));
}

void SettingsStore::load() {
  std::error_code ec;
  const fs::file_status status = fs::status(file_, ec);
  if (!fs::exists(status)) return;  // first run
  if (!fs::is_regular_file(status)) return setAside("it is not a regular file");
  const std::uintmax_t size = fs::file_size(file_, ec);
  if (ec) return setAside(ec.message());
  if (size > kMaxFileBytes) return setAside("it is larger than " + std::to_string(kMaxFileBytes) + " bytes");

  std::ifstream in(file_, std::ios::binary);
  if (!in) return setAside("it cannot be read: " + errnoText());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return setAside("it cannot be read");

  const JsonReadResult parsed = parseJsonStrict(text.str(), 8);
  if (!parsed.ok()) return setAside(parsed.error);
  const Json& root = parsed.value;
  if (!root.is_object()) return setAside("the top level is not an object");

  // Entries gather here and reach values_ only after the last check, so one bad entry keeps out
  // the whole file.
  std::map<std::string, Value, std::less<>> read;
  for (const auto& [section, entries] : root.items()) {
    const bool ints = section == "ints";
    if (!ints && section != "floats") return setAside("unknown section \"" + section + "\"");
    if (!entries.is_object()) return setAside("\"" + section + "\" is not an object");
    for (const auto& [key, value] : entries.items()) {
      const std::string where = "\"" + section + "\"/\"" + key + "\"";
      // Both sections feed one map, so a key under "ints" and again under "floats" would have no
      // clear type.
      if (read.contains(key)) return setAside(where + " is stored twice");
      if (ints) {
        const bool whole = value.is_number_integer();
        // Non-negative JSON integers are held as unsigned 64-bit and compared as such: 3000000000
        // exceeds 2147483647 and is refused, while -5 takes the signed branch. Reading a huge one
        // as signed first could wrap it into range.
        const bool inRange =
            whole && (value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
                          : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!inRange) return setAside(where + " is not a 32-bit integer: " + describeJson(value));
        read.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
      } else {
        // A non-number becomes NaN, so the finite test refuses it too. The size test must precede
        // the cast, since a double such as 1e39 does not fit a float.
        const double d = value.is_number() ? value.get<double>() : std::nan("");
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
          return setAside(where + " is not a finite 32-bit float: " + describeJson(value));
        read.emplace(key, static_cast<float>(d));
      }
    }
  }
  values_ = std::move(read);
}

void SettingsStore::setAside(const std::string& reason) {
  fs::path bad = file_;
  bad += ".bad";
  std::error_code ec;
  // Moving the file away keeps its contents from being replaced by the next save.
  fs::rename(file_, bad, ec);
  if (ec)
    log_.write("settings: " + file_.string() + " is unusable (" + reason +
               "); using defaults (could not keep it aside: " + ec.message() + ")");
  else
    log_.write("settings: " + file_.string() + " is unusable (" + reason + "); using defaults, kept aside as " +
               bad.string());
}

// A save cut short leaves its temporary file behind; the next run clears those whose
// writer is gone (another running copy of the game may still be using its own).
void SettingsStore::removeStaleTemporaries() const {
  std::error_code ec;
  const std::string prefix = std::string(kFileName) + kTempInfix;
  for (fs::directory_iterator it(file_.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    char* rest = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &rest, 10);
    // The suffix must be a whole positive number: "12x" is skipped, and so are 0 and below, which
    // kill() would take as process groups.
    if (pid <= 0 || *rest != '\0') continue;
    // Signal 0 sends nothing and only asks whether the process exists. EPERM means it runs under
    // another user, so only ESRCH proves the writer gone.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

void SettingsStore::save() {
  if (!persistent_) return;
  Json ints = Json::object(), floats = Json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
      ints[key] = *i;
    else
      floats[key] = static_cast<double>(std::get<float>(value));
  }
  const std::string text = Json{{"ints", ints}, {"floats", floats}}.dump(2) + "\n";

  const fs::path dir = file_.parent_path();
  fs::path temp = file_;
  temp += kTempInfix + std::to_string(::getpid());
  // Clearing persistent_ makes later saves return at the top, so the failure is logged once and
  // the disk is not tried again.
  auto fail = [&](const std::string& why) {
    persistent_ = false;
    log_.write("settings: cannot save " + file_.string() + " (" + why + "); settings are kept for this run only");
  };

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fail(ec.message());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errnoText());
  // Flushed before the rename; otherwise a power cut could leave the real name on a file whose
  // contents never reached the disk.
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  // Taken now because close() may overwrite errno.
  const std::string writeError = written ? std::string() : errnoText();
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), file_.c_str()) != 0) {
    // An empty writeError means close() or the rename failed, and errno still holds the reason;
    // unlink() below could change it.
    const std::string why = !writeError.empty() ? writeError : errnoText();
    ::unlink(temp.c_str());
    return fail(why);
  }
  // The rename is only durable once the folder's entry is on disk too.
  if (!syncFolder(dir)) return fail("flushing the folder: " + errnoText());
}

void SettingsStore::changed(std::string_view key) {
  save();
  if (listener_) listener_(key);
}

std::optional<std::int32_t> SettingsStore::findInt(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
  return std::nullopt;
}

std::optional<float> SettingsStore::findFloat(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* f = std::get_if<float>(&it->second)) return *f;
  return std::nullopt;
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
  return findInt(key).value_or(fallback);
}

float SettingsStore::getFloat(std::string_view key, float fallback) const { return findFloat(key).value_or(fallback); }

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
  // Replaces the whole variant, so a key that held a float becomes an integer and moves to the
  // other section of the file.
  values_.insert_or_assign(std::string(key), Value(value));
  changed(key);
}

bool SettingsStore::setFloat(std::string_view key, float value) {
  // A stored NaN would make load() refuse the whole file on the next run, so it stops here with
  // map, file and listener untouched.
  if (!std::isfinite(value)) {
    log_.write("settings: \"" + std::string(key) + "\" refused a value that is not a finite number");
    return false;
  }
  values_.insert_or_assign(std::string(key), Value(value));
  changed(key);
  return true;
}

fs::path defaultSettingsDir() {
  // A relative value such as "config" is passed over in favour of HOME. The empty path returned
  // last makes open() keep everything in memory.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "dimlight";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config" / "dimlight";
  return {};
}

SettingsStore& settingsStore(EngineContext& ctx) {
  if (auto* store = ctx.service<SettingsStore>()) return *store;
  ctx.log.write("settings: no settings store was set up; settings are kept for this run only");
  return ctx.provide(SettingsStore::inMemory(ctx.log));
}

}  // namespace dl
