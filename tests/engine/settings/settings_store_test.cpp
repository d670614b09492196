/*
 * Checks the settings store against real files: round trips, broken content, folders that cannot
 * be written, failed saves and killed writers. Each test gets its own temporary folder and a log
 * that captures messages, so it can count what the store said. A change is saved by the set call
 * itself, so the tests check the disk by opening a second store on the same folder. Some tests
 * fork: the child writes or dies, and the parent waits for it before judging what is left.
 */
#include "engine/settings/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStoreTest() {
    std::string pattern = (fs::temp_directory_path() / "dimlight-settings-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and it
    // holds the real folder name only after the call.
    if (mkdtemp(pattern.data())) dir_ = pattern;
    log_.setCapture(true);
    log_.setSink([](std::string_view) {});
  }
  ~SettingsStoreTest() override {
    std::error_code ec;
    // The overload with an error code reports a failed removal without throwing. An exception
    // leaving a destructor would end the whole test program.
    fs::remove_all(dir_, ec);
  }

  fs::path file() const { return dir_ / dl::SettingsStore::kFileName; }
  // The unnamed stream is closed at the end of the statement, so the text is in the file before
  // the next line of a test runs.
  void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
  static std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  dl::Log log_;
};

TEST_F(SettingsStoreTest, FirstRunHasNothingAndEveryChangeIsOnDiskAtOnce) {
  // Neither of the two folders exists yet, so the store has to create the whole path.
  auto store = dl::SettingsStore::open(dir_ / "nested" / "dimlight", log_);
  EXPECT_FALSE(store->has("Bloom"));
  EXPECT_EQ(store->getInt("Bloom", 7), 7);
  EXPECT_EQ(store->getFloat("Master Volume"), 0.0f);

  // Values that only survive a text round trip if every digit is kept.
  const float awkward[] = {-6.0206003f, 1e-30f, std::numeric_limits<float>::max(), -80.0f, 0.1f};
  // Written as a subtraction because 2147483648 does not fit an int, so a plain -2147483648 would
  // have a wider type.
  store->setInt("Bloom", -2147483647 - 1);
  store->setInt("FilmGrain", 2147483647);
  for (std::size_t i = 0; i < std::size(awkward); ++i) store->setFloat("f" + std::to_string(i), awkward[i]);

  // No close or flush step: a second store opened now sees everything.
  auto again = dl::SettingsStore::open(dir_ / "nested" / "dimlight", log_);
  EXPECT_EQ(again->getInt("Bloom"), -2147483647 - 1);
  EXPECT_EQ(again->getInt("FilmGrain"), 2147483647);
  for (std::size_t i = 0; i < std::size(awkward); ++i) EXPECT_EQ(again->getFloat("f" + std::to_string(i)), awkward[i]);
  // A missing file is the normal first run and must not be reported.
  EXPECT_TRUE(log_.captured().empty());
}

TEST_F(SettingsStoreTest, AKeyHoldsOneTypeAndUnsavableFloatsAreRefused) {
  auto store = dl::SettingsStore::open(dir_, log_);
  store->setInt("Bloom", 1);
  // The key holds an int, so asking for a float gives the caller's default of 5, not the 1
  // converted.
  EXPECT_EQ(store->getFloat("Bloom", 5), 5.0f);
  EXPECT_FALSE(store->findFloat("Bloom"));
  // Setting the other type replaces the old entry, so getInt falls back to its default from here
  // on.
  store->setFloat("Bloom", 0.5f);
  EXPECT_EQ(store->getInt("Bloom", 9), 9);
  EXPECT_EQ(store->getFloat("Bloom"), 0.5f);

  // JSON numbers cannot express infinity or NaN. Each refusal returns false, leaves the key unset
  // and logs one message, which makes two below.
  EXPECT_FALSE(store->setFloat("Music Volume", -std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(store->setFloat("Music Volume", std::nanf("")));
  EXPECT_FALSE(store->has("Music Volume"));
  EXPECT_EQ(log_.captured().size(), 2u);
  EXPECT_EQ(dl::SettingsStore::open(dir_, log_)->getFloat("Bloom"), 0.5f);
}

struct CorruptCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  // A plain C string: a zero byte inside the text would cut the case short.
  const char* text;
};

// The fixture already derives from gtest's Test, so the parameter comes from WithParamInterface,
// which does not bring in a second Test base.
class CorruptSettingsFile : public SettingsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSettingsFile, GivesDefaultsIsKeptAsideAndSaidOnce) {
  writeFile(GetParam().text);
  auto store = dl::SettingsStore::open(dir_, log_);
  EXPECT_FALSE(store->has("Bloom"));
  EXPECT_FALSE(store->has("Master Volume"));
  ASSERT_EQ(log_.captured().size(), 1u);
  EXPECT_NE(log_.captured()[0].find(file().string()), std::string::npos) << log_.captured()[0];
  // On a path, += appends without a separator, so this is the settings file's name with .bad
  // added, in the same folder.
  EXPECT_EQ(readText(fs::path(file()) += ".bad"), GetParam().text);
  // The bad file is moved, not copied, so the next open starts as a first run does.
  EXPECT_FALSE(fs::exists(file()));

  store->setInt("Bloom", 1);
  EXPECT_EQ(dl::SettingsStore::open(dir_, log_)->getInt("Bloom"), 1);
  // Still the one message from the first open: the reopened store found a good file.
  EXPECT_EQ(log_.captured().size(), 1u);
}

// An empty file counts as corrupt, unlike a missing one. The two range cases lie just outside
// their types: 2147483648 is one more than the largest 32-bit int, and 1e39 is above the largest
// float, about 3.4e38. A key in both sections breaks the rule that a key holds one type.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptSettingsFile,
    ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"Truncated", R"({"ints": {"Bloom": 1}, "floa)"},
                      CorruptCase{"NotAnObject", "[1, 2]"},
                      CorruptCase{"UnknownSection", R"({"ints": {}, "strings": {"a": "b"}})"},
                      CorruptCase{"FractionalInt", R"({"ints": {"Bloom": 1.5}})"},
                      CorruptCase{"IntOutOfRange", R"({"ints": {"Bloom": 2147483648}})"},
                      CorruptCase{"FloatAsText", R"({"floats": {"Master Volume": "-6"}})"},
                      CorruptCase{"FloatTooLarge", R"({"floats": {"Master Volume": 1e39}})"},
                      CorruptCase{"KeyInBothSections", R"({"ints": {"Bloom": 0}, "floats": {"Bloom": 0}})"},
                      CorruptCase{"DuplicateKey", R"({"ints": {"Bloom": 0, "Bloom": 1}})"},
                      CorruptCase{"BinaryNoise", "\x7f\x45\x4c\x46\x02\x01\x01"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(SettingsStoreTest, AFolderThatCannotBeWrittenKeepsSettingsInMemory) {
  // A regular file where the folder should be: nothing below it can ever be made, even
  // for root (whom permission bits do not stop).
  std::ofstream(dir_ / "blocker") << "x";
  auto store = dl::SettingsStore::open(dir_ / "blocker" / "dimlight", log_);
  store->setFloat("Music Volume", -12.5f);
  store->setInt("Bloom", 1);
  EXPECT_EQ(store->getFloat("Music Volume"), -12.5f);
  EXPECT_EQ(store->getInt("Bloom"), 1);
  EXPECT_FALSE(store->persistent());
  // Two values were set but only one message is expected: the store does not repeat itself on each
  // change.
  ASSERT_EQ(log_.captured().size(), 1u);
  EXPECT_NE(log_.captured()[0].find("kept for this run only"), std::string::npos);
}

// A full disk, made by a file-size limit in a child process: the save fails, the game goes
// on with the new value in memory, and the file on disk still holds the old settings whole.
TEST_F(SettingsStoreTest, AFullDiskDuringASaveKeepsTheOldFileAndTheNewValueInMemory) {
  writeFile(R"({"ints": {"Bloom": 1}, "floats": {"Music Volume": -6}})");
  const std::string before = readText(file());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing
    // The settings text is longer than 16 bytes, so no save can finish. The limit holds for the
    // child alone, and the parent can still write.
    const rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    dl::Log log;
    log.setSink([](std::string_view) {});
    auto store = dl::SettingsStore::open(dir_, log);
    store->setFloat("Music Volume", -20.0f);
    const bool kept = store->getFloat("Music Volume") == -20.0f && store->getInt("Bloom") == 1;
    // _exit ends the child at once. Returning would run the fixture's destructor, which deletes
    // the folder the parent is about to read, and then go on with the remaining tests.
    _exit(kept ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the store died on a full disk";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the new value is not kept in memory";
  // The same bytes as before, so a save must not cut or overwrite the old file before the new text
  // is complete.
  EXPECT_EQ(readText(file()), before);
  auto again = dl::SettingsStore::open(dir_, log_);
  EXPECT_EQ(again->getFloat("Music Volume"), -6.0f);
}

TEST_F(SettingsStoreTest, TemporariesOfDeadWritersAreClearedAndLiveOnesKept) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  // Until it is waited for, an exited child still holds its process id and could pass for a living
  // writer.
  waitpid(child, nullptr, 0);
  const fs::path dead = fs::path(file()) += ".tmp-" + std::to_string(child);
  // This test's own process plays the writer that is still alive.
  const fs::path live = fs::path(file()) += ".tmp-" + std::to_string(getpid());
  std::ofstream(dead) << "{";
  std::ofstream(live) << "{";
  // The result is dropped, as opening a store is enough to clear the leftovers.
  dl::SettingsStore::open(dir_, log_);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
}

TEST_F(SettingsStoreTest, DefaultFolderFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate what getenv returned. After this the old
  // pointers serve only to tell whether a variable was set.
  const std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(dl::defaultSettingsDir(), fs::path("/cfg/dimlight"));
  setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: to be ignored
  EXPECT_EQ(dl::defaultSettingsDir(), fs::path("/home/player/.config/dimlight"));
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(dl::defaultSettingsDir(), fs::path("/home/player/.config/dimlight"));
  // A variable that was not set is removed again and not left empty, which later code could tell
  // apart.
  oldXdg ? setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  oldHome ? setenv("HOME", keepHome.c_str(), 1) : unsetenv("HOME");
}

TEST_F(SettingsStoreTest, AContextWithoutAStoreGetsOneInMemory) {
  dl::EngineContext ctx;
  ctx.log.setCapture(true);
  ctx.log.setSink([](std::string_view) {});
  dl::SettingsStore& store = dl::settingsStore(ctx);
  // Asking again gives the same store, so all users of a context share their values, and the
  // message below is logged once.
  EXPECT_EQ(&store, &dl::settingsStore(ctx));
  EXPECT_TRUE(store.file().empty());
  EXPECT_EQ(ctx.log.captured().size(), 1u);
}

// A writer killed at random moments, over and over: after every kill the file reads
// whole (no .bad), its two keys agree with one another, and no save that finished is lost.
TEST_F(SettingsStoreTest, SurvivesTheWriterBeingKilledMidSave) {
  {
    // Both keys start at 0 on disk, so a -1 read in the loop can only mean that a value was lost.
    // The store is closed before the first fork.
    auto seed = dl::SettingsStore::open(dir_, log_);
    seed->setFloat("Counter", 0);
    seed->setInt("Step", 0);
  }
  // The fixed seed repeats the delays, though where a kill lands still depends on scheduling.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  float lastCounter = 0;
  int killedWhileWriting = 0;
  for (int round = 0; round < 300; ++round) {
    // Through this pipe the child says that its store is open, so the delay before the kill covers
    // writing and not start-up.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      dl::Log quiet;
      quiet.setSink([](std::string_view) {});
      auto store = dl::SettingsStore::open(dir_, quiet);
      // Going on from Step keeps Counter from falling. If a kill left Counter 8 and Step 7, this
      // child starts at 7 and writes 8 again.
      float counter = static_cast<float>(store->getInt("Step"));
      const char go = 1;
      if (write(ready[1], &go, 1) != 1) _exit(2);
      // Each step writes two saves: the float first, then the int that confirms it.
      for (;;) {
        counter += 1;
        store->setFloat("Counter", counter);
        store->setInt("Step", static_cast<int>(counter));
      }
    }
    // With the parent's copy of the write end closed, the read below returns 0 if the child dies
    // early, where it would otherwise wait forever.
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    usleep(static_cast<useconds_t>(delayMicros(rng)));
    // SIGKILL cannot be caught, so the child gets no chance to finish a save or tidy up.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Counted before the store is opened again, because opening removes the temporaries of dead
    // writers.
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++killedWhileWriting;
    log_.clearCaptured();
    auto store = dl::SettingsStore::open(dir_, log_);
    ASSERT_TRUE(log_.captured().empty()) << "round " << round << ": " << log_.captured()[0];
    ASSERT_FALSE(fs::exists(fs::path(file()) += ".bad"));
    const float counter = store->getFloat("Counter", -1);
    const int step = store->getInt("Step", -1);
    // Counter is saved before Step, so a kill leaves them equal or Counter one ahead, such as 8
    // and 7. Any other pair means a lost or mixed save.
    ASSERT_TRUE(counter == static_cast<float>(step) || counter == static_cast<float>(step + 1))
        << "round " << round << ": Counter " << counter << ", Step " << step;
    ASSERT_GE(counter, lastCounter) << "round " << round;
    lastCounter = counter;
  }
  // Not an assertion on timing: a note that the kills did land inside saves.
  RecordProperty("KillsDuringASave", killedWhileWriting);
  // If no child had ever saved, both keys would have stayed at 0 and passed each check in the
  // loop.
  EXPECT_GT(lastCounter, 0);
}

}  // namespace
