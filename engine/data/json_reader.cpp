#include "engine/data/json_reader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace dl {

namespace {

// Builds the document like nlohmann's own DOM builder, but refuses duplicate keys and
// nesting past the limit, and remembers where in the document it is for messages.
class StrictBuilder : public nlohmann::json_sax<Json> {
 public:
  StrictBuilder(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

  Json result;
  std::string error;

  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool v) override { return put(Json(v)); }
  bool number_integer(number_integer_t v) override { return put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
  bool string(string_t& v) override { return put(Json(std::move(v))); }
  bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    Frame& f = stack_.back();
    // One lookup both finds a duplicate and makes the slot the value will fill; the key
    // is moved only when it is new.
    auto [it, inserted] = f.container->get_ref<Json::object_t&>().try_emplace(std::move(k), nullptr);
    f.key = &it->first;
    if (!inserted) {
      error = "at " + pointer() + ": duplicate key \"" + it->first + "\"";
      return false;
    }
    f.slot = &it->second;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    // The library's text is "[json.exception.kind.N] parse error at line L, column C: what".
    // Its column is off after a line break, so the place is counted here: the last
    // character read, or the last one before the whitespace the lexer read past.
    std::string what = ex.what();
    if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    if (what.rfind("parse error", 0) == 0)
      if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    std::size_t at = std::min(position, text_.size());
    if (at > 0) --at;
    while (at > 0 && at < text_.size() && std::isspace(static_cast<unsigned char>(text_[at]))) --at;
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
  }

 private:
  struct Frame {
    Json* container;
    const std::string* key = nullptr;  // the key being filled, for objects (for messages)
    Json* slot = nullptr;              // its value
  };

  Json* slot() {
    if (stack_.empty()) return &result;
    Frame& f = stack_.back();
    if (f.container->is_array()) {
      f.container->push_back(nullptr);
      return &f.container->back();
    }
    return f.slot;
  }

  bool put(Json v) {
    *slot() = std::move(v);
    return true;
  }

  bool open(Json empty) {
    if (static_cast<int>(stack_.size()) >= maxDepth_) {
      error = "at " + pointer() + ": nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    Json* s = slot();
    *s = std::move(empty);
    stack_.push_back({s, nullptr, nullptr});
    return true;
  }

  bool close() {
    stack_.pop_back();
    return true;
  }

  // A JSON pointer to the value being read, e.g. /objects/2/components/0; only its last
  // steps when it is very deep.
  std::string pointer() const {
    constexpr std::size_t kShownSteps = 12;
    std::string out;
    const std::size_t first = stack_.size() > kShownSteps ? stack_.size() - kShownSteps : 0;
    if (first > 0) out = "/...";
    for (std::size_t i = first; i < stack_.size(); ++i) {
      const Frame& f = stack_[i];
      if (f.container->is_array()) {
        out += "/" + std::to_string(f.container->empty() ? 0 : f.container->size() - 1);
      } else if (f.key) {
        out += "/" + *f.key;
      }
    }
    return out.empty() ? "/" : out;
  }

  std::string_view text_;
  int maxDepth_;
  std::vector<Frame> stack_;
};

}  // namespace

JsonReadResult parseJsonStrict(std::string_view text, int maxDepth) {
  StrictBuilder builder(text, maxDepth);
  const bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/true);
  JsonReadResult out;
  if (!ok) {
    out.error = builder.error.empty() ? "the JSON could not be read" : builder.error;
    return out;
  }
  out.value = std::move(builder.result);
  return out;
}

JsonReadResult readJsonFile(const std::string& path, std::uintmax_t maxBytes, int maxDepth) {
  TextFileRead file = readTextFile(path, maxBytes);
  if (!file.ok()) return {Json(), file.error};
  JsonReadResult r = parseJsonStrict(file.text, maxDepth);
  if (!r.ok()) r.error = path + ": " + r.error;
  return r;
}

std::string describeJson(const Json& value) {
  return quoteForMessage(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace dl
