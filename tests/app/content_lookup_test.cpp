// Where the program finds its content: the folder the player names first, then the
// installed one beside the program, then the source tree it was built from.
#include "app/content_lookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary tree with four folders that hold a project.json and one, "empty",
// that exists without it. Names such as "nowhere" and "gone" are never created, so they stand for
// folders that do not exist.
class ContentLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's tree.
    root_ = fs::temp_directory_path() / ("dimlight_content_lookup_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* dir : {"option", "environment", "installed", "source"}) {
      fs::create_directories(root_ / dir);
      std::ofstream(root_ / dir / "project.json") << "{}";
    }
    fs::create_directories(root_ / "empty");
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string dir(const char* name) const { return (root_ / name).string(); }

  fs::path root_;
};

TEST_F(ContentLookup, TheFirstPlaceThatHoldsTheContentWins) {
  struct Case {
    const char* label;
    // Optional, because not set and set to an empty string are separate cases: {} is the first and
    // std::string() the second.
    std::optional<std::string> option, environment;
    std::string installed, source;
    std::string expected;
  };
  // Each row takes away the winner of an earlier one. Where a place is skipped, the places after
  // it still hold content, so a wrong order shows up as another folder's name.
  const Case cases[] = {
      {"the option first", dir("option"), dir("environment"), dir("installed"), dir("source"), dir("option")},
      {"then the variable", {}, dir("environment"), dir("installed"), dir("source"), dir("environment")},
      {"an empty variable is no choice", {}, std::string(), dir("installed"), dir("source"), dir("installed")},
      {"then the installed folder", {}, {}, dir("installed"), dir("source"), dir("installed")},
      {"the source tree last", {}, {}, dir("empty"), dir("source"), dir("source")},
      {"an installed folder gone", {}, {}, dir("nowhere"), dir("source"), dir("source")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const dlapp::ContentFound found = dlapp::findContent({c.option, c.environment, c.installed, c.source});
    EXPECT_EQ(found.dir, c.expected) << found.error;
  }
}

TEST_F(ContentLookup, AFolderThePlayerNamedIsNeverPassedOver) {
  // The three later places all hold a project.json, so an empty result shows that the search
  // stopped at the named folder instead of falling through.
  const dlapp::ContentFound byOption =
      dlapp::findContent({dir("empty"), dir("environment"), dir("installed"), dir("source")});
  EXPECT_EQ(byOption.dir, "");
  EXPECT_EQ(byOption.error, "--content " + dir("empty") + ": no project.json there");

  const dlapp::ContentFound byVariable = dlapp::findContent({{}, dir("empty"), dir("installed"), dir("source")});
  EXPECT_EQ(byVariable.dir, "");
  EXPECT_EQ(byVariable.error, "DIMLIGHT_CONTENT=" + dir("empty") + ": no project.json there");
}

TEST_F(ContentLookup, NothingFoundNamesEveryPlaceAndTheWayOut) {
  // "empty" lacks the file and "gone" lacks the folder; both are listed, the installed place
  // before the source tree.
  const dlapp::ContentFound found = dlapp::findContent({{}, {}, dir("empty"), dir("gone")});
  EXPECT_EQ(found.dir, "");
  EXPECT_NE(found.error.find(dir("empty") + ", " + dir("gone")), std::string::npos) << found.error;
  EXPECT_NE(found.error.find("--content DIR or DIMLIGHT_CONTENT"), std::string::npos) << found.error;
}

TEST(InstalledContent, LiesBesideTheProgramWhereverThePrefixIs) {
  // The relative part is taken from the program's folder and the ".." is resolved in the text:
  // /opt/games/bin plus ../share/dimlight gives /opt/games/share/dimlight.
  EXPECT_EQ(dlapp::installedContentDir("/opt/games/bin/dimlight", "../share/dimlight"), "/opt/games/share/dimlight");
  EXPECT_EQ(dlapp::installedContentDir("/home/a/moved/bin/dimlight", "../share/dimlight"),
            "/home/a/moved/share/dimlight");
  // With no known program path there is nothing to start from, so the answer is empty and not a
  // path relative to the working folder.
  EXPECT_EQ(dlapp::installedContentDir("", "../share/dimlight"), "");
}

}  // namespace
