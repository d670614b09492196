// The debug log: plain developer lines, to standard error unless a sink takes them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dl {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  void write(std::string_view line);
  // Replaces where lines go; an empty sink restores standard error.
  void setSink(Sink sink) { sink_ = std::move(sink); }

  // Keeps a copy of every line (tests read them back).
  void setCapture(bool on) { capture_ = on; }
  const std::vector<std::string>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }
  bool contains(std::string_view text) const;

 private:
  Sink sink_;
  bool capture_ = false;
  std::vector<std::string> captured_;
};

}  // namespace dl
