// Input scripts: a text file of timed commands that drive a run as a player would
// (keys, sticks, the pointer, typing) and check it as a tester would (dump, set, expect).
//
//   # comment
//   at 0.5 press <Keyboard>/d
//   at 2 release <Keyboard>/d
//   at 2 expect Player Sanity.sanity > 10
//
// Every line is checked before the run starts; the first bad one gives
// "script:LINE: message". docs/program.md lists every command.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace dlapp {

enum class ScriptOp {
  Press,
  Release,
  Tap,
  Hold,
  Stick,
  Pointer,
  PointerAt,
  MouseDown,
  MouseUp,
  Click,
  Drag,
  Type,
  KeyEnter,
  FocusLost,
  FocusGained,
  Pad,
  Dump,
  Set,
  Expect,
  Screenshot,
  Quit,
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct ScriptCommand {
  int line = 0;
  double time = 0;
  ScriptOp op = ScriptOp::Quit;
  std::string target;   // control path (press ...), object path (pointer-at, drag, dump ...), file (screenshot)
  std::string target2;  // drag: the object dropped on
  std::string field;    // dump, set, expect: "Component.field", "placement.position", "active"
  CompareOp compare = CompareOp::Equal;
  nlohmann::json value;  // set, expect
  std::string text;      // type: the rest of the line; pad: the family
  double duration = 0;   // hold, drag
  float x = 0, y = 0;    // stick, pointer
};

struct InputScript {
  // In the order they run: by time, and in file order for the same time.
  std::vector<ScriptCommand> commands;
};

struct ScriptParseResult {
  InputScript script;
  std::string error;  // "script:LINE: message"; empty on success
  bool ok() const { return error.empty(); }
};

ScriptParseResult parseInputScript(const std::string& text);
// Reads and parses a file; an unreadable file is an error naming it.
ScriptParseResult loadInputScript(const std::string& path);

const char* compareOpName(CompareOp op);
// Whether `actual OP expected` holds: numbers compare by value, other JSON values only
// for (in)equality.
bool compareJson(const nlohmann::json& actual, CompareOp op, const nlohmann::json& expected);

}  // namespace dlapp
