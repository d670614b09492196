// The game's typefaces resolve to installed files; a role that cannot resolve says what to
// install, and a broken roles file names itself.
#include "engine/content/font_lookup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Taken from the game's own content folder through a build define, so the first test checks the
// real roles file and not a sample.
const std::string kFontsJson = std::string(DIMLIGHT_CONTENT_DIR) + "/fonts.json";

// A missing or short file leaves zero bytes in magic, which match none of the four signatures, so
// an unreadable path simply counts as no font.
bool looksLikeAFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  std::string m(magic, 4);
  // The length 4 is needed because this signature starts with a zero byte: built from the bare
  // literal, the string would be empty.
  return m == std::string("\0\1\0\0", 4) || m == "OTTO" || m == "true" || m == "ttcf";
}

class FontFile : public ::testing::Test {
 protected:
  std::string write(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed to the lookup.
    std::ofstream(path_) << text;
    return path_;
  }
  void TearDown() override { std::remove(path_.c_str()); }
  // One file per test: CTest runs the tests of this program side by side.
  std::string path_ = ::testing::TempDir() + "dimlight_fonts_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
};

TEST(FontLookupTest, EveryRoleOfTheGameResolvesToAnInstalledFont) {
  for (const char* role : {"title", "notes", "console", "ui"}) {
    SCOPED_TRACE(role);
    dl::FontLookup found = dl::findFontFile(kFontsJson, role);
    EXPECT_EQ(found.error, "");
    EXPECT_TRUE(looksLikeAFont(found.path)) << found.path;
  }
}

// Fontconfig answers a query for an unknown family with its closest face. With the fallback path
// missing too, the lookup has to report an error instead of returning that substitute.
TEST_F(FontFile, FontconfigsFallbackFaceIsNotTakenForAMissingFamily) {
  std::string file = write(R"({ "notes": { "family": "No Such Typewriter", "package": "fonts-nosuch",
                                          "path": "/nonexistent/NoSuch.ttf" } })");
  dl::FontLookup found = dl::findFontFile(file, "notes");
  EXPECT_EQ(found.path, "");
  EXPECT_NE(found.error.find(file), std::string::npos);
  EXPECT_NE(found.error.find("'notes'"), std::string::npos);
  EXPECT_NE(found.error.find("fonts-nosuch"), std::string::npos);
}

TEST_F(FontFile, ThePackagePathServesWhenFontconfigDoesNotKnowTheFamily) {
  std::string ttf = std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // No "package" is given here, and the family is unknown, so "path" is the one entry left to use.
  // The test needs DejaVu Sans installed at this place.
  std::string file = write(R"({ "ui": { "family": "No Such Sans", "path": ")" + ttf + R"(" } })");
  EXPECT_EQ(dl::findFontFile(file, "ui").path, ttf);
}

TEST_F(FontFile, BadRolesFilesAreErrorsNamingTheFileAndTheRole) {
  struct Case {
    const char* text;
    const char* role;
    const char* says;
  };
  // The cases go from broken text to wrong shape: cut-off JSON, valid JSON that is an array, an
  // absent role, a family that is a number, and a role that is a plain string. The last two must
  // give the same message.
  const Case cases[] = {
      {"{ \"ui\": ", "ui", "not a JSON object"},
      {"[1, 2]", "ui", "not a JSON object"},
      {"{ \"ui\": { \"family\": \"DejaVu Sans\" } }", "title", "no font role 'title'"},
      {"{ \"ui\": { \"family\": 7 } }", "ui", "no \"family\""},
      {"{ \"ui\": \"DejaVu Sans\" }", "ui", "no \"family\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string file = write(c.text);
    dl::FontLookup found = dl::findFontFile(file, c.role);
    EXPECT_EQ(found.path, "");
    EXPECT_NE(found.error.find(file), std::string::npos) << found.error;
    EXPECT_NE(found.error.find(c.says), std::string::npos) << found.error;
  }
  // A file that cannot be opened has to be named in the error as well.
  EXPECT_NE(dl::findFontFile("/nonexistent/fonts.json", "ui").error.find("/nonexistent/fonts.json"), std::string::npos);
}

}  // namespace
