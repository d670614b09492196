// The autoplay: a player that plays dimlight from the main menu through Level_1 to the
// credits and back, with input only. Each frame it looks at the scene (WorldView), picks
// the nearest thing that can be done now (a pickup, a switch, a puzzle, the way out),
// walks there and works it, while keeping out of light when a creature comes and under a
// lamp when sanity runs low.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay_hands.h"
#include "app/autoplay_world.h"

namespace dl {
class EngineContext;
class SceneManager;
}  // namespace dl

namespace dlapp::autoplay {

enum class OutcomeKind { Finished, Caught, Died, Stuck };

struct Outcome {
  OutcomeKind kind = OutcomeKind::Stuck;
  std::string beat;  // the last thing it was doing
  double gameTime = 0;
};

struct PilotSettings {
  std::uint64_t seed = 0;
  // Takes the optional orders the level allows, chosen from the seed.
  bool vary = false;
  // Run time after which a run that has not finished counts as stuck, and the longest
  // time without a new beat.
  double timeLimit = 1500;
  double quietLimit = 420;
};

class Pilot {
 public:
  Pilot(InputFeed& feed, const dl::EngineContext& context, PilotSettings settings);
  ~Pilot();

  // Looks and acts at the start of a frame that begins at `runTime`.
  void startFrame(double runTime, dl::SceneManager& scenes);
  bool over() const { return outcome_.has_value(); }
  const std::optional<Outcome>& outcome() const { return outcome_; }
  const std::string& lastBeat() const { return lastBeat_; }
  // The beats reached since the last call, for their pictures.
  std::vector<std::string> takeBeats() { return std::move(newBeats_); }

 private:
  enum class Task {
    TakeItem,
    TakeBattery,
    UseSwitch,
    AnswerPhone,
    FuseBox,
    OpenLocker,
    Terminal,
    ElectricBox,
    Barricade,
    Elevator,
    ReadNote,
  };
  struct Goal {
    Task task;
    dl::Handle<dl::SceneObject> object;
    std::string label;
    int uses = 0;        // how often it was worked (the telephone: picked up)
    int wantedUses = 1;  // how often it should be
    bool done = false;
  };

  // The frame in each scene.
  void menuFrame();
  void levelFrame();
  void beginLevel(dl::Scene& scene);
  void beat(const std::string& what);
  void finish(OutcomeKind kind);

  // Goals: what there is to do, whether it can be done now, whether it is done.
  void planGoals();
  bool ready(const Goal& g) const;
  bool finished(Goal& g) const;
  Goal* chooseGoal();
  void work(Goal& g);
  // One goal's steps (each returns when it has acted this frame).
  void takeItem(Goal& g);
  void takeBattery(Goal& g);
  void useSwitch(Goal& g);
  void answerPhone(Goal& g);
  void fuseBox(Goal& g);
  void enterCode(dl::SceneObject& lock);
  void setSwitches(dl::SceneObject& row);
  void openLocker(Goal& g);
  void terminal(Goal& g);
  bool consoleEntry(dl::SceneObject& console, const std::string& word);
  void electricBox(Goal& g);
  void dragWires(dl::SceneObject& controller);
  void barricade(Goal& g);
  void elevator(Goal& g);
  void readNote(Goal& g);

  // Getting about: true once the player stands where `reach` covers the feet.
  bool approach(const Reach& reach, const dl::SceneObject* target);
  bool useDoor(dl::SceneObject& door);
  // Walks to `spotX`; true once there and stopped, or pushed against something there
  // that still leaves `reach` covering the feet.
  bool walkTo(float spotX, const Reach& reach);
  // Climbing: whether the thing lies too high to reach from here, and the way up.
  bool needsClimb(const Reach& reach) const;
  bool onLadder() const;
  void climbToward(const Reach& reach);
  dl::SceneObject* ladderToward(const Reach& reach) const;
  bool ledgeAhead() const;
  bool pullUp();
  std::optional<double> pathCost(dl::Vec3 from, dl::Vec3 to, int depth = 0) const;
  dl::SceneObject* closedDoorBetween(dl::Vec3 from, float toX) const;
  dl::SceneObject* teleportToward(dl::Vec3 from, dl::Vec3 to) const;
  std::vector<Reach> reachesToAvoid(const dl::SceneObject& target, bool all) const;
  Reach reachOf(const dl::SceneObject& o, const std::string& type) const;
  // E, unless a creature is about or E was pressed a moment ago.
  bool interact(double minGap = 1.2);
  // Points at `at`, and clicks a moment later (the game sees the pointer arrive first);
  // true on the frame of the click.
  bool pointThenClick(std::optional<ScreenPoint> at, const void* target);
  std::string doneText(const Goal& g) const;

  // What overrides the goal: creatures, sanity, a close-up opened by mistake.
  void watchCreatures();
  bool restForSanity();
  void steerFlashlight();
  bool inCloseUp() const;
  bool hasItem(const std::string& id) const;
  dl::Vec3 feet() const;
  void setPhase(int phase);
  void traceLine() const;
  double sincePhase() const { return now_ - phaseAt_; }

  Hands hands_;
  const dl::EngineContext& context_;
  PilotSettings settings_;
  std::mt19937_64 choices_;
  std::optional<Outcome> outcome_;
  std::vector<std::string> newBeats_;
  std::string lastBeat_ = "the start";
  double lastBeatAt_ = 0;
  double now_ = 0;

  dl::Scene* scene_ = nullptr;
  dl::Handle<dl::SceneObject> sceneMark_;
  std::string sceneName_;
  std::unique_ptr<WorldView> world_;
  bool levelSeen_ = false;
  bool clickedPlay_ = false;
  double menuSince_ = 0;
  double lastRefresh_ = 0;
  float lastSanity_ = 100;

  std::vector<Goal> goals_;
  Goal* current_ = nullptr;
  int phase_ = 0;
  double phaseAt_ = 0;
  int step_ = 0;
  double lastInteract_ = -10;
  double lastClick_ = -10;
  int wanted_ = 0;  // the walk the goal asks for; the overrides may refuse it

  // Getting about.
  dl::Vec3 lastFeet_;
  double movedAt_ = 0;
  float walkSpot_ = 1e9f, bestGap_ = 1e9f;
  double progressAt_ = 0;
  double backoffUntil_ = -10;
  int backoffDirection_ = 0;
  int backoffs_ = 0;
  dl::Handle<dl::SceneObject> doorInUse_;
  double doorTappedAt_ = -10;

  // Pointer work.
  const void* clickTarget_ = nullptr;
  bool pointed_ = false;
  double pointedAt_ = 0;
  bool dragging_ = false;
  dl::Handle<dl::SceneObject> dragPlug_, dragSocket_;
  ScreenPoint dragFrom_;
  double dragAt_ = 0;

  // Puzzle work.
  std::vector<dl::Handle<dl::SceneObject>> revealed_;
  bool openedForCode_ = false;
  bool codeBeat_ = false;
  int switchPresses_ = 0;
  std::vector<std::string> words_;
  std::size_t wordIndex_ = 0;
  int entryStep_ = 0;
  double entryAt_ = 0, entryDoneAt_ = -10;

  // Climbing.
  bool climbing_ = false;
  float climbHighest_ = -1e9f;
  double climbRoseAt_ = 0;
  double pulledAt_ = -10;
  std::vector<dl::Handle<dl::SceneObject>> settledCrates_;
  float pushedFrom_ = 0;
  double pushMovedAt_ = 0;

  // Light and creatures.
  std::vector<LitSpan> lit_;
  // A swinging lamp's whole sweep (it swings each way in 2.5 s), kept out of while in danger.
  LightMemory litLately_{5.5};
  double litAt_ = -10;
  bool danger_ = false;
  double armedAt_ = -100;
  std::vector<dl::Handle<dl::SceneObject>> spawnersInside_;
  bool creatureSeen_ = false;
  double flashlightMismatchSince_ = -1;
  double flashlightToggledAt_ = -10;
  bool resting_ = false;
  bool trace_ = false;
};

}  // namespace dlapp::autoplay
