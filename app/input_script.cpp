/*
 * Parses a script of timed commands into a list ordered by time, and compares JSON values for the
 * script's comparison operators. parseInputScript trims each line, skips blank ones and comments,
 * and hands the rest to parseLine, which moves through the words with a Words cursor and checks
 * the arguments each command takes. Helpers report trouble by throwing LineError; the first one
 * stops the parse, empties the command list and becomes an error with the line's number. No
 * command is carried out here.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/input_recording.h"
#include "app/run_limits.h"
#include "app/script_checks.h"
#include "engine/core/text_file.h"

namespace dlapp {
namespace {

struct CommandName {
  std::string_view word;
  ScriptOp op;
};
// parseLine looks commands up here and lists the table in its message for an unknown one. A new
// command that takes arguments also needs a case in parseLine's switch, or words.end refuses them
// as extra.
constexpr CommandName kCommands[] = {
    {"press", ScriptOp::Press},
    {"release", ScriptOp::Release},
    {"tap", ScriptOp::Tap},
    {"hold", ScriptOp::Hold},
    {"stick", ScriptOp::Stick},
    {"pointer", ScriptOp::Pointer},
    {"pointer-at", ScriptOp::PointerAt},
    {"mouse-down", ScriptOp::MouseDown},
    {"mouse-up", ScriptOp::MouseUp},
    {"click", ScriptOp::Click},
    {"drag", ScriptOp::Drag},
    {"type", ScriptOp::Type},
    {"key-enter", ScriptOp::KeyEnter},
    {"focus-lost", ScriptOp::FocusLost},
    {"focus-gained", ScriptOp::FocusGained},
    {"pad", ScriptOp::Pad},
    {"dump", ScriptOp::Dump},
    {"set", ScriptOp::Set},
    {"expect", ScriptOp::Expect},
    {"screenshot", ScriptOp::Screenshot},
    {"quit", ScriptOp::Quit},
};

struct CompareName {
  std::string_view text;
  CompareOp op;
};
// Matched against whole words, so "<" and "<=" cannot be confused whatever their order. The texts
// have to remain string literals, because compareOpName hands out data() as a zero-terminated
// string.
constexpr CompareName kCompares[] = {{"==", CompareOp::Equal},     {"!=", CompareOp::NotEqual},
                                     {"<=", CompareOp::LessEqual}, {">=", CompareOp::GreaterEqual},
                                     {"<", CompareOp::Less},       {">", CompareOp::Greater}};

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Cuts a comment: '#' at the start or after a blank, outside double quotes.
std::string_view withoutComment(std::string_view line) {
  // "a #b" is cut to "a ", while "a#b" and a '#' between double quotes stay. A quote after a
  // backslash does not toggle the state, so \" inside a JSON string does not end it.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
    if (c == '#' && !quoted && (i == 0 || isSpace(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// Returns a view into the caller's text. A carriage return is stripped only at the end, where CR
// LF files leave one.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && (isSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

struct LineError {
  explicit LineError(std::string text) : message(std::move(text)) {}
  std::string message;
};

// Reads one line's words left to right; a word in double quotes may hold blanks
// (object names such as "Main Camera").
class Words {
 public:
  // Keeps only a view, so the text has to outlive the cursor.
  explicit Words(std::string_view text) : text_(text) {}

  bool atEnd() {
    skipBlanks();
    return pos_ >= text_.size();
  }
  // Gives nothing at the end of the line, but an empty string for "", so need accepts an empty
  // quoted word. A quoted word runs to the next double quote, with no escapes.
  std::optional<std::string> next() {
    skipBlanks();
    if (pos_ >= text_.size()) return std::nullopt;
    if (text_[pos_] == '"') {
      const std::size_t close = text_.find('"', pos_ + 1);
      if (close == std::string_view::npos) throw LineError("a quoted name has no closing \"");
      std::string word(text_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      return word;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !isSpace(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }
  std::string need(std::string_view what) {
    auto w = next();
    if (!w) throw LineError("missing " + std::string(what));
    return *w;
  }
  // Everything after the next blank, as written.
  std::string_view rest() {
    skipBlanks();
    return text_.substr(std::min(pos_, text_.size()));
  }
  // Called after a command's last argument, so a surplus word is reported rather than ignored.
  void end(std::string_view command) {
    if (auto extra = next())
      throw LineError(std::string(command) + " takes no more than this, but \"" + dl::quoteForMessage(*extra) +
                      "\" follows");
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

double parseNumber(const std::string& word, std::string_view what) {
  double value = 0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  // from_chars reads a leading minus but not a plus, so "+5" needs its sign skipped.
  if (!word.empty() && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  // The end check refuses "12abc", and isfinite refuses "inf" and "nan", which from_chars does
  // parse.
  if (ec != std::errc() || end != last || !std::isfinite(value))
    throw LineError(std::string(what) + " \"" + dl::quoteForMessage(word) + "\" is not a number");
  return value;
}

// The time after "at" may be 0, for the start of the run; the lengths of a hold and a drag may
// not.
double parseSeconds(const std::string& word, std::string_view what, bool allowZero) {
  const double s = parseNumber(word, what);
  if (s < 0 || (!allowZero && s == 0))
    throw LineError(std::string(what) + " " + word + " must be " + (allowZero ? "0 or more" : "more than 0") +
                    " seconds");
  if (s > kMaxRunSeconds)
    throw LineError(std::string(what) + " " + dl::quoteForMessage(word) + " is beyond the longest run (" +
                    std::to_string(static_cast<long long>(kMaxRunSeconds)) + " s, 30 days)");
  return s;
}

float parseCoordinate(const std::string& word, std::string_view what) {
  const double v = parseNumber(word, what);
  // The limit lies below the largest float, about 3.4e38, so the cast that follows cannot
  // overflow.
  if (std::fabs(v) > 1e30) throw LineError(std::string(what) + " " + word + " is out of range");
  return static_cast<float>(v);
}

std::string controlPathWord(Words& words, std::string_view command) {
  // Checking the path here ties a mistyped control to its script line while the script is still
  // being read.
  std::string path = words.need(std::string("the control path of ") + std::string(command) + " (such as <Keyboard>/e)");
  if (std::string why = checkControlPath(path); !why.empty()) throw LineError(why);
  return path;
}

std::string fieldWord(Words& words, std::string_view command) {
  std::string field =
      words.need("the field of " + std::string(command) + " (Component.field, placement.position or active)");
  if (std::string why = checkFieldName(field); !why.empty()) throw LineError(why);
  return field;
}

nlohmann::json jsonValue(std::string_view text, std::string_view command) {
  // Tested ahead of the parser, so a forgotten value gets a plainer message than a JSON syntax
  // error.
  if (text.empty()) throw LineError(std::string(command) + " needs a JSON value at the end");
  std::string error;
  auto value = parseScriptJson(text, error);
  if (!value) throw LineError("the value \"" + dl::quoteForMessage(text) + "\" is not JSON: " + error);
  return *value;
}

ScriptCommand parseLine(std::string_view raw, int lineNumber) {
  ScriptCommand c;
  c.line = lineNumber;
  // Works on the line with its comment still in place, because whether '#' starts one depends on
  // the command, which is not known yet.
  Words head(raw);
  const auto at = head.next();
  if (!at || *at != "at") throw LineError("a command line reads \"at T COMMAND ...\"");
  c.time = parseSeconds(head.need("the time after \"at\""), "the time", true);
  const std::string word = head.need("a command after the time");
  auto found =
      std::find_if(std::begin(kCommands), std::end(kCommands), [&](const CommandName& n) { return n.word == word; });
  if (found == std::end(kCommands)) {
    std::string names;
    for (const auto& n : kCommands) names += (names.empty() ? "" : ", ") + std::string(n.word);
    throw LineError("unknown command \"" + dl::quoteForMessage(word) + "\" (the commands are: " + names + ")");
  }
  c.op = found->op;

  // "at 2 type a # b" types "a # b", and double quotes are typed as well. Blanks before the text
  // are skipped by rest(), and those at the end of the line were trimmed by parseInputScript.
  if (c.op == ScriptOp::Type) {
    // The text is the rest of the line as written, '#' and all.
    std::string_view text = head.rest();
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    if (text.empty()) throw LineError("type needs the text to type");
    c.text = std::string(text);
    return c;
  }

  // Start again on the line without its comment.
  Words words(withoutComment(raw));
  // Steps over "at", the time and the command, which were checked above.
  words.next();
  words.next();
  words.next();
  switch (c.op) {
    case ScriptOp::Press:
    case ScriptOp::Release:
    case ScriptOp::Tap:
      c.target = controlPathWord(words, word);
      break;
    case ScriptOp::Hold:
      c.target = controlPathWord(words, word);
      c.duration = parseSeconds(words.need("how long to hold"), "the hold time", false);
      break;
    case ScriptOp::Stick:
      c.target = controlPathWord(words, word);
      c.x = parseCoordinate(words.need("the stick's X"), "the stick's X");
      c.y = parseCoordinate(words.need("the stick's Y"), "the stick's Y");
      break;
    case ScriptOp::Pointer:
      c.x = parseCoordinate(words.need("the pointer's X (0 to 1920)"), "the pointer's X");
      c.y = parseCoordinate(words.need("the pointer's Y (0 to 1080)"), "the pointer's Y");
      break;
    case ScriptOp::PointerAt:
      c.target = words.need("the object to point at");
      break;
    case ScriptOp::Drag:
      c.target = words.need("the object to drag from");
      c.target2 = words.need("the object to drag to");
      c.duration = parseSeconds(words.need("how long the drag lasts"), "the drag time", false);
      break;
    case ScriptOp::Dump:
      c.target = words.need("the object to dump");
      c.field = fieldWord(words, word);
      break;
    case ScriptOp::Set:
      c.target = words.need("the object to set");
      c.field = fieldWord(words, word);
      // The value is all that remains of the line, so JSON with blanks needs no quoting around it.
      // With nothing left over, the case returns without words.end.
      c.value = jsonValue(trimmed(words.rest()), word);
      return c;
    case ScriptOp::Expect: {
      c.target = words.need("the object to check");
      c.field = fieldWord(words, word);
      const std::string op = words.need("a comparison (== != < <= > >=)");
      auto cmp =
          std::find_if(std::begin(kCompares), std::end(kCompares), [&](const CompareName& n) { return n.text == op; });
      if (cmp == std::end(kCompares))
        throw LineError("\"" + dl::quoteForMessage(op) + "\" is not a comparison (== != < <= > >=)");
      c.compare = cmp->op;
      c.value = jsonValue(trimmed(words.rest()), word);
      // compareJson answers false for an ordering of anything but two numbers. Refusing such a
      // value here names the script line instead of leaving an expectation that can never hold.
      if (c.compare != CompareOp::Equal && c.compare != CompareOp::NotEqual && !c.value.is_number())
        throw LineError(op + " compares numbers, and " + c.value.dump() + " is not one");
      return c;
    }
    case ScriptOp::Screenshot:
      c.target = words.need("the PNG file to write");
      break;
    case ScriptOp::Pad:
      c.text = words.need("the pad's family (generic, xbox, playstation, nintendo)");
      // Uses the same lookup as recordings and InputFeed, so a family accepted here is known to
      // them too.
      if (!padFamilyNamed(c.text))
        throw LineError("\"" + dl::quoteForMessage(c.text) +
                        "\" is not a pad family (generic, xbox, playstation, nintendo)");
      break;
    // These take no arguments, so words.end below refuses any word after them. Type has already
    // returned and is listed only to complete the switch.
    case ScriptOp::MouseDown:
    case ScriptOp::MouseUp:
    case ScriptOp::Click:
    case ScriptOp::KeyEnter:
    case ScriptOp::FocusLost:
    case ScriptOp::FocusGained:
    case ScriptOp::Quit:
    case ScriptOp::Type:
      break;
  }
  words.end(word);
  return c;
}

}  // namespace

ScriptParseResult parseInputScript(const std::string& text) {
  ScriptParseResult result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A view into line, which the next getline overwrites; parseLine copies what it keeps into the
    // command.
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    try {
      result.script.commands.push_back(parseLine(content, number));
    } catch (const LineError& e) {
      result.error = "script:" + std::to_string(number) + ": " + e.message;
      result.script.commands.clear();
      return result;
    }
  }
  // Lines may be written in any order of time. The sort has to be stable so that commands with the
  // same time keep their file order, such as a press followed by a release, both at 1.
  std::stable_sort(result.script.commands.begin(), result.script.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  return result;
}

ScriptParseResult loadInputScript(const std::string& path) {
  dl::TextFileRead file = dl::readTextFile(path, dl::file_caps::kScript);
  if (!file.ok()) {
    ScriptParseResult result;
    result.error = "script:0: " + file.error;
    return result;
  }
  return parseInputScript(file.text);
}

const char* compareOpName(CompareOp op) {
  for (const auto& n : kCompares)
    if (n.op == op) return n.text.data();
  return "?";
}

bool compareJson(const nlohmann::json& actual, CompareOp op, const nlohmann::json& expected) {
  // Two numbers are compared as doubles, so 5 equals 5.0; whole numbers beyond 2^53 can lose their
  // last digits.
  if (actual.is_number() && expected.is_number()) {
    const double a = actual.get<double>();
    const double b = expected.get<double>();
    switch (op) {
      case CompareOp::Equal:
        return a == b;
      case CompareOp::NotEqual:
        return a != b;
      case CompareOp::Less:
        return a < b;
      case CompareOp::LessEqual:
        return a <= b;
      case CompareOp::Greater:
        return a > b;
      case CompareOp::GreaterEqual:
        return a >= b;
    }
  }
  // Reached when at least one side is not a number. Only equality has a meaning then: "a" < 5 and
  // "a" >= 5 are both false.
  switch (op) {
    case CompareOp::Equal:
      return actual == expected;
    case CompareOp::NotEqual:
      return actual != expected;
    default:
      return false;
  }
}

}  // namespace dlapp
