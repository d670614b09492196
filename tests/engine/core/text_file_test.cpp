// The one reading path for outside files, and quoting outside text in messages.
#include "engine/core/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(TextFile, OnlyRegularFilesWithinTheCapAreRead) {
  // The process id in the folder name keeps two runs at the same time from deleting each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("dimlight_text_file_" + std::to_string(::getpid()));
  fs::create_directories(dir / "folder");
  // The unnamed stream dies at the semicolon, so the ten bytes are flushed and closed before a
  // case reads them.
  std::ofstream(dir / "ten.txt") << "0123456789";
  struct Case {
    std::string path;
    std::uintmax_t cap;
    std::string says;  // empty: read
  };
  // The first two cases sit on either side of the cap: ten bytes pass with a cap of 10 and fail
  // with 9.
  const Case cases[] = {
      {(dir / "ten.txt").string(), 10, ""},
      {(dir / "ten.txt").string(), 9, "is larger than the 9 bytes such a file may have (10 bytes)"},
      {(dir / "folder").string(), 100, "is a directory"},
      {(dir / "none.txt").string(), 100, "cannot open the file"},
      {"/dev/zero", 100, "is not a regular file"},
      // The system says 0 bytes for this one; the cap still holds while reading.
      {"/proc/self/maps", 16, "is larger than the 16 bytes"},
  };
  for (const Case& c : cases) {
    const dl::TextFileRead r = dl::readTextFile(c.path, c.cap);
    if (c.says.empty()) {
      EXPECT_TRUE(r.ok()) << r.error;
      EXPECT_EQ(r.text, "0123456789");
    } else {
      // A reverse search from position 0 can match just at the start, so 0 means the message
      // begins with the path.
      EXPECT_EQ(r.error.rfind(c.path + ": ", 0), 0u) << r.error;
      EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
      EXPECT_TRUE(r.text.empty());
    }
  }
  fs::remove_all(dir);
}

TEST(TextFile, QuotedTextShowsControlsEscapedAndLongTextCut) {
  // The length 6 is passed because the embedded null would otherwise end the text after "a".
  EXPECT_EQ(dl::quoteForMessage(std::string("a\0b\n\t\x1b", 6)), "a\\0b\\n\\t\\x1b");
  EXPECT_EQ(dl::quoteForMessage(std::string(80, 'x')), std::string(80, 'x'));
  EXPECT_EQ(dl::quoteForMessage(std::string(200000, 'x')), std::string(80, 'x') + "... (200000 characters)");
  EXPECT_EQ(dl::quoteForMessage("caf\xc3\xa9"), "caf\xc3\xa9");  // UTF-8 passes as it is
}

}  // namespace
