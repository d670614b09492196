/*
 * Feeds the strict JSON reader texts that it must accept or refuse and checks where each error
 * points. Syntax faults are located by line and column, duplicate keys by their path in the
 * document. Generated inputs then probe the nesting limit from both sides, and a last test reads a
 * file that does not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/json_reader.h"

namespace {

struct StrictCase {
  const char* text;
  const char* error;  // expected start of the error; "" for success
};

TEST(StrictJson, RefusesWhatTheLibraryWouldSilentlyAcceptAndSaysWhere) {
  // Columns count from 1: in {"a": } the brace that should have been a value is the seventh
  // character. For 1e400 the column is that of the number's last character, 11, not its first.
  const StrictCase cases[] = {
      {"// a comment\n{/* and another */ \"a\": 1}", ""},
      {"{\"a\": 1, \"a\": 2}", "at /a: duplicate key \"a\""},
      {"{\"objects\": [{\"name\": \"x\"}, {\"name\": \"y\", \"name\": \"z\"}]}",
       "at /objects/1/name: duplicate key \"name\""},
      {"{\"a\": }", "line 1, column 7: syntax error"},
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7: syntax error"},
      {"{\"a\": 1e400}", "line 1, column 11: number overflow"},
      {"{} x", "line 1, column 4: syntax error"},
      {"", "line 1, column 1: syntax error"},
      {"\"\xff\xfe\"", "line 1, column 2: syntax error"},
  };
  for (const StrictCase& c : cases) {
    SCOPED_TRACE(c.text);
    const dl::JsonReadResult r = dl::parseJsonStrict(c.text);
    if (*c.error == 0) {
      EXPECT_TRUE(r.ok()) << r.error;
    } else {
      // Compares just the start, since the JSON library's own wording follows the position.
      EXPECT_EQ(r.error.substr(0, std::string(c.error).size()), c.error) << r.error;
    }
  }
}

// Fuzzers seldom build inputs this deep, so they are generated here: far past the limit
// (which would overflow the stack in a recursive walk) and exactly at it.
TEST(StrictJson, NestingPastTheLimitIsRefusedWithoutExhaustingTheStack) {
  const int deep = 200000;
  std::string arrays = std::string(deep, '[') + std::string(deep, ']');
  std::string objects;
  for (int i = 0; i < deep; ++i) objects += "{\"a\":";
  // Closed properly, so the text is valid JSON apart from its depth and nothing else can cause the
  // refusal.
  objects += "1" + std::string(deep, '}');
  for (const std::string* text : {&arrays, &objects}) {
    const dl::JsonReadResult r = dl::parseJsonStrict(*text);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("nested deeper than 256 levels"), std::string::npos) << r.error.substr(0, 200);
    // The message must stay short whatever the input; a path down to the fault would run to
    // hundreds of characters.
    EXPECT_LT(r.error.size(), 200u);
  }
  // The limit is inclusive: 256 levels load and 257 do not.
  const std::string atLimit = std::string(256, '[') + std::string(256, ']');
  EXPECT_TRUE(dl::parseJsonStrict(atLimit).ok());
  const std::string overLimit = "[" + atLimit + "]";
  EXPECT_FALSE(dl::parseJsonStrict(overLimit).ok());
}

TEST(StrictJson, MissingFileIsNamed) {
  const dl::JsonReadResult r = dl::readJsonFile("/nonexistent/level.scene.json");
  EXPECT_EQ(r.error, "/nonexistent/level.scene.json: cannot open the file");
}

}  // namespace
