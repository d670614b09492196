// Every clip the game can play has a caption or a reason to be quiet: the scenes and the
// object templates are walked for every sound they name, and each must be in the caption
// table; every clip the table names must exist. The table's own errors are reported with
// the file and the clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/data/json_reader.h"
#include "game/Scripts/UI/CaptionBoard.h"
#include "game/Scripts/UI/CaptionTable.h"
#include "support/game_world.h"

namespace dltest {
namespace {

namespace fs = std::filesystem;

// The root that both the folders walked and the clip names are relative to, so a name such as
// sounds/doors/door_locked.wav can be appended to it as it stands.
const fs::path kContent = DIMLIGHT_CONTENT_DIR;

// Both the folder and the ending must match, and case counts. A path to a folder under sounds/,
// with no extension, is not taken for a clip.
bool isSoundPath(const std::string& s) {
  if (s.rfind("sounds/", 0) != 0) return false;
  const std::string ext = fs::path(s).extension().string();
  return ext == ".wav" || ext == ".ogg" || ext == ".flac";
}

// Goes down through arrays and objects to any depth, so a clip is found whatever field holds it.
// For an object the loop visits the values, not the keys. The set drops repeats within a file.
void collectSounds(const dl::Json& value, std::set<std::string>& out) {
  if (value.is_string()) {
    if (isSoundPath(value.get<std::string>())) out.insert(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const auto& child : value) collectSounds(child, out);
  }
}

// Every clip named by a scene or a template, with the file that names it first.
std::map<std::string, std::string> soundsOfTheGame() {
  std::map<std::string, std::string> sounds;
  for (const char* folder : {"scenes", "templates"})
    for (const auto& f : fs::recursive_directory_iterator(kContent / folder)) {
      if (!f.is_regular_file() || f.path().extension() != ".json") continue;
      if (f.path().parent_path().filename() == "test") continue;  // scenes kept for engine checks
      // A file that cannot be read fails the test by name, but the walk goes on, so one run
      // reports every such file.
      const dl::JsonReadResult read = dl::readJsonFile(f.path().string(), dl::file_caps::kScene);
      EXPECT_TRUE(read.ok()) << read.error;
      std::set<std::string> named;
      collectSounds(read.value, named);
      // emplace leaves an existing entry alone, so the first file to name a clip is kept. It
      // serves only the failure message.
      for (const auto& clip : named) sounds.emplace(clip, fs::relative(f.path(), kContent).string());
    }
  return sounds;
}

// Reads the same default file the game names, and fails the calling test with the loader's own
// message if there is an error.
game::CaptionTable gameTable() {
  std::string error;
  game::CaptionTable table = game::CaptionTable::load((kContent / game::CaptionTable::kDefaultFile).string(), error);
  EXPECT_EQ(error, "");
  return table;
}

// Checks both directions: a sound named by the content needs an entry, and an entry needs a file
// on disk. An entry that no scene or template names is allowed. A quiet entry is enough here; the
// next test is stricter.
TEST(CaptionCover, EverySoundTheLevelsAndTemplatesCanPlayIsCaptionedOrSaysWhyNot) {
  const game::CaptionTable table = gameTable();
  const auto sounds = soundsOfTheGame();
  // Guards against an empty walk, with which the loop below would pass without checking anything.
  ASSERT_GT(sounds.size(), 30u) << "the walk found the level's sounds";
  for (const auto& [clip, file] : sounds)
    EXPECT_NE(table.find(clip), nullptr) << clip << " (named in " << file
                                         << ") has no entry in captions.json: give it a caption, or a quiet reason";
  for (const auto& [clip, entry] : table.entries())
    EXPECT_TRUE(fs::is_regular_file(kContent / clip)) << "captions.json names " << clip << ", which does not exist";
}

TEST(CaptionCover, TheSoundsThatCarryTheGameAreCaptioned) {
  // The sounds a player without sound would otherwise miss: the threats, the locked
  // door, the body's alarm, the puzzles' answers, the elevator, and every voice.
  const game::CaptionTable table = gameTable();
  for (const char* clip :
       {"sounds/creature/growl.wav", "sounds/creature/roar.wav", "sounds/creature/footstep.wav",
        "sounds/scares/sound_scare_sting.wav", "sounds/scares/jumpscare_scream.wav", "sounds/doors/door_locked.wav",
        "sounds/player/heartbeat.wav", "sounds/player/breathing_loop.wav", "sounds/puzzles/spark.wav",
        "sounds/puzzles/breaker_lever.wav", "sounds/environment/plank_drop.wav", "sounds/puzzles/console_beep.wav",
        "sounds/elevator/running_loop.ogg", "sounds/telephone/ring_loop.wav"}) {
    const game::CaptionEntry* entry = table.find(clip);
    // The pointer is tested first, so a clip missing from the table is reported like a quiet one
    // instead of ending the run.
    EXPECT_TRUE(entry && entry->captioned()) << clip;
  }
  for (const auto& [clip, entry] : table.entries()) {
    // Voices are recognised by their path alone, as in sounds/telephone/voice_4.wav, so a new
    // voice clip is covered here only if its name follows the same pattern.
    if (clip.find("voice_") != std::string::npos || clip.find("memory_") != std::string::npos) {
      EXPECT_FALSE(entry.speaker.empty()) << clip << " is a voice and needs its speaker's name";
    }
  }
  for (const char* placed :
       {"sounds/creature/growl.wav", "sounds/creature/footstep.wav", "sounds/doors/door_locked.wav"})
    EXPECT_TRUE(table.find(placed)->placed) << placed << ": where it comes from matters";
}

// The table can be right and still not reach the player, so this loads the real level and checks
// that the board has its text and plate and holds as many entries as the file. Any log line that
// mentions the board counts as a failure.
TEST(CaptionCover, TheLevelShowsItsCaptionsThroughTheBoard) {
  GameWorld world;
  dl::Scene& level = world.load("Level_1");
  const auto* board = level.findComponent<game::CaptionBoard>();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->line && board->plate);
  EXPECT_EQ(board->captions().entries().size(), gameTable().entries().size());
  for (const std::string& line : world.ctx.log.captured())
    EXPECT_EQ(line.find("CaptionBoard"), std::string::npos) << line;
}

// Parses text held in memory; t.json is only the name that the messages must repeat.
TEST(CaptionTableFile, MistakesAreNamedWithTheFileAndTheClip) {
  struct Case {
    const char* text;
    const char* error;  // empty: accepted
  };
  // An expected error is the beginning of the message, not all of it, so a case may stop once the
  // file, the clip and the kind of mistake are clear. The accepted cases hold one clip each, which
  // the count below relies on.
  const Case cases[] = {
      {R"({"sounds/a.wav": {"caption": "a knock", "placed": true}})", ""},
      {R"({"sounds/a.wav": {"quiet": "seen"}})", ""},
      {R"({"sounds/a.wav": {}})", "t.json: sounds/a.wav: needs either a \"caption\" or a \"quiet\" reason"},
      {R"({"sounds/a.wav": {"caption": "x", "quiet": "y"}})", "t.json: sounds/a.wav: needs either"},
      {R"({"sounds/a.wav": {"caption": 3}})", "t.json: sounds/a.wav: \"caption\" must be a string"},
      {R"({"sounds/a.wav": {"caption": "x", "holds": "yes"}})",
       "t.json: sounds/a.wav: \"holds\" must be true or false"},
      {R"({"sounds/a.wav": {"caption": "x", "side": true}})", "t.json: sounds/a.wav: unknown key \"side\""},
      {R"({"sounds/a.wav": {"quiet": "seen", "speaker": "Ann"}})", "t.json: sounds/a.wav: a quiet clip takes no"},
      {R"({"sounds/a.wav": {"caption": "x", "audibleAt": 0.4}})", ""},
      {R"({"sounds/a.wav": {"caption": "x", "audibleAt": 2}})", "t.json: sounds/a.wav: \"audibleAt\" must be a volume"},
      {R"({"sounds/a.wav": {"quiet": "a"}, "sounds/a.wav": {"quiet": "b"}})",
       "t.json: at /sounds/a.wav: duplicate key"},
      {R"(["sounds/a.wav"])", "t.json: the captions must be an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    const game::CaptionTable table = game::CaptionTable::parse(c.text, "t.json", error);
    if (*c.error == 0) {
      EXPECT_EQ(error, "") << c.text;
      EXPECT_EQ(table.entries().size(), 1u) << c.text;
    } else {
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n gave: " << error;
      // One mistake empties the whole table: of the two entries under a duplicate key, not even
      // the first is kept.
      EXPECT_TRUE(table.entries().empty()) << c.text;
    }
  }
}

}  // namespace
}  // namespace dltest
