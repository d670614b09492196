/*
 * Plays the game frame by frame, reading it through a WorldView and acting through Hands.
 * startFrame notices a freshly loaded scene, ends the run where its rules say so, and passes
 * control to the menu or the level. Goals are planned once, when the level begins. Each level
 * frame then looks for creatures, may break off to rest under a lamp, and otherwise chooses a goal
 * and works on it. That work steers by setting wanted_, which becomes a walking key at the frame's
 * end. approach and walkTo return false until the player stands in place, so callers repeat them
 * frame after frame.
 */
#include "app/autoplay_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/output_lines.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/data/scene_manager.h"

namespace dlapp::autoplay {

namespace {

// Rooms of one storey share a floor; the storeys lie 40 units apart.
int storeyOf(float y) { return static_cast<int>(std::floor((y + 20.0f) / 40.0f)); }

}  // namespace

Pilot::Pilot(InputFeed& feed, const dl::EngineContext& context, PilotSettings settings)
    : hands_(feed), context_(context), settings_(settings), choices_(settings.seed ^ 0x9e3779b97f4a7c15ull) {
  // For finding out why a run got stuck: what the bot saw, twice a second.
  const char* trace = std::getenv("DIMLIGHT_AUTOPLAY_TRACE");
  // Unset, empty and "0" all leave the trace off; any other value turns it on.
  trace_ = trace && *trace && std::string(trace) != "0";
}

Pilot::~Pilot() = default;

// Also restarts the quiet clock: startFrame ends the run as Stuck once more than quietLimit has
// passed since the last beat, so progress that is never reported here counts as none.
void Pilot::beat(const std::string& what) {
  lastBeat_ = what;
  lastBeatAt_ = now_;
  printLine("autoplay: t=" + runTimeText(now_) + " " + what);
  newBeats_.push_back(what);
}

void Pilot::finish(OutcomeKind kind) {
  hands_.releaseAll();
  outcome_ = Outcome{kind, lastBeat_, now_};
}

// The phase also decides whether a goal can be dropped: chooseGoal lets go of one that is no
// longer ready only while the phase is 0. Steps count within a phase, so they start again here.
void Pilot::setPhase(int phase) {
  phase_ = phase;
  phaseAt_ = now_;
  step_ = 0;
}

// Without a world or a player this is the origin, which looks like a real position; levelFrame
// therefore checks for the player before using it.
dl::Vec3 Pilot::feet() const {
  dl::SceneObject* p = world_ ? world_->player() : nullptr;
  return p ? p->position() : dl::Vec3{};
}

// An empty id matches nothing, so a door or barricade that names no item is not taken for one
// whose item is carried.
bool Pilot::hasItem(const std::string& id) const {
  dl::SceneObject* p = world_->player();
  if (!p || id.empty()) return false;
  const nlohmann::json items = world_->field(*p, "Inventory_System.itemIDs");
  return items.is_array() && std::find(items.begin(), items.end(), id) != items.end();
}

void Pilot::startFrame(double runTime, dl::SceneManager& scenes) {
  if (over()) return;
  now_ = runTime;
  hands_.startFrame();
  dl::Scene* scene = scenes.activeScene();
  if (!scene) return;
  // A scene loaded again may sit where the last one did: its first object tells them apart.
  const bool fresh = scene != scene_ || !world_ || (!scene->roots().empty() && !sceneMark_);
  if (fresh) {
    scene_ = scene;
    // The first root serves as the mark of this load. Once the mark is empty while the scene has
    // roots, the scene counts as fresh even if its address is unchanged.
    sceneMark_ = scene->roots().empty() ? nullptr : scene->roots().front().get();
    sceneName_ = scene->name();
    world_ = std::make_unique<WorldView>(*scene, context_);
    lastRefresh_ = now_;
    hands_.releaseAll();
    // Once the level has been seen, the next fresh scene ends the run. The old level can no longer
    // be asked why, so lastSanity_, read in its last frames, decides: 0.5 or less means Died, more
    // means Caught.
    if (levelSeen_) {
      if (sceneName_ == "MainMenu") {
        beat("back in the main menu");
        return finish(OutcomeKind::Finished);
      }
      // The level loads again only when the player died: of the dark, or caught.
      return finish(lastSanity_ <= 0.5f ? OutcomeKind::Died : OutcomeKind::Caught);
    }
    if (sceneName_ == "MainMenu") menuSince_ = now_;
    if (sceneName_ == "Level_1") beginLevel(*scene);
  }
  if (now_ > settings_.timeLimit || now_ - lastBeatAt_ > settings_.quietLimit) return finish(OutcomeKind::Stuck);
  if (now_ - lastRefresh_ > 0.25) {
    world_->refresh();
    lastRefresh_ = now_;
  }
  if (sceneName_ == "MainMenu")
    menuFrame();
  else if (levelSeen_)
    levelFrame();
}

void Pilot::menuFrame() {
  // The menu fades in first; a click during the fade would land on nothing.
  if (now_ - menuSince_ < 1.5) return;
  // After a click the menu gets 8 seconds to bring up the level; if it is still there then, Play
  // is clicked again.
  if (clickedPlay_ && now_ - lastClick_ < 8) return;
  for (dl::SceneObject* o : world_->withType("UiButton")) {
    if (o->name() != "Play") continue;
    auto at = world_->uiCentre(*o);
    if (!at) return;
    // Pointing and clicking fall in separate frames, so the pointer already lies on the button
    // when the mouse goes down.
    if (step_ == 0) {
      hands_.pointAt(*at);
      step_ = 1;
    } else {
      hands_.click();
      lastClick_ = now_;
      clickedPlay_ = true;
      step_ = 0;
      beat("clicked Play");
    }
    return;
  }
}

void Pilot::beginLevel(dl::Scene& scene) {
  levelSeen_ = true;
  beat("in " + scene.name());
  // Starts from the present position, so that the first level frame does not mistake the starting
  // place for movement.
  lastFeet_ = feet();
  movedAt_ = now_;
  planGoals();
}

void Pilot::levelFrame() {
  dl::SceneObject* p = world_->player();
  if (!p) return;
  // The last reading is passed as the fallback, so that a value that cannot be read does not drop
  // to zero and turn a capture into a death.
  lastSanity_ = static_cast<float>(world_->number(*p, "Sanity.sanity", lastSanity_));
  const dl::Vec3 f = feet();
  if (std::fabs(f.x - lastFeet_.x) > 0.01f || std::fabs(f.y - lastFeet_.y) > 0.01f) movedAt_ = now_;
  lastFeet_ = f;
  // Ten readings a second are enough for the lamps. They span 14 units to either side, the same
  // distance within which restForSanity looks for a lamp.
  if (now_ - litAt_ > 0.1) {
    lit_ = world_->litSpans(f, f.x - 14, f.x + 14, danger_);
    litLately_.see(now_, storeyOf(f.y), lit_);
    litAt_ = now_;
  }
  watchCreatures();
  // Standing still is the default: whoever wants to walk must ask again in each frame, so a goal
  // that returns early stops the player.
  wanted_ = 0;
  // E is held for the planks and for a crate; W on a ladder. Nothing else keeps them down.
  if (!(current_ && current_->task == Task::Barricade) && !climbing_) hands_.hold(keys::kInteract, false);
  // The flag tested here is still last frame's. climbToward sets it again whenever it runs, so the
  // ladder keys stay down through a climb and are let go in the first frame after one that did no
  // climbing.
  if (!climbing_) hands_.hold(keys::kUp, false), hands_.hold(keys::kDown, false);
  climbing_ = false;

  if (inCloseUp() && !(current_ && current_->task == Task::ReadNote)) {
    // A note opened by a press meant for something else: put it down again.
    interact(1.0);
  } else if (!restForSanity()) {
    if (Goal* g = chooseGoal()) work(*g);
  }

  if (trace_ && std::floor(now_ * 2) != std::floor((now_ - 1.0 / 60) * 2)) traceLine();
  // The one place where wanted_ becomes a key. In danger the goal's wish is overruled here, so the
  // methods above need not think of light themselves.
  int direction = wanted_;
  if (danger_) direction = safeDirection(f.x, direction, litLately_.recent(), 1.0f);
  hands_.walk(direction);
  steerFlashlight();
}

void Pilot::traceLine() const {
  dl::SceneObject* p = world_->player();
  dl::SceneObject* torch = p ? p->findChild("FlashLight") : nullptr;
  const dl::Vec3 f = feet();
  // snprintf cuts a longer line off at 511 characters. The ladder flags are added to the string
  // afterwards, so a long goal label cannot push them out.
  char line[512];
  std::snprintf(line, sizeof line,
                "autoplay-trace: t=%s x=%.2f y=%.1f sanity=%.1f flashlight=%s batteries=%.0f lit=%s danger=%s goal=%s "
                "phase=%d walk=%d",
                runTimeText(now_).c_str(), f.x, f.y, lastSanity_,
                torch && world_->flag(*torch, "FlashLight.isEnabled") ? "on" : "off",
                torch ? world_->number(*torch, "FlashLight.currBatteries") : 0.0, isLit(f.x, lit_) ? "yes" : "no",
                danger_ ? "yes" : "no", current_ ? current_->label.c_str() : "-", phase_, wanted_);
  std::string text = line;
  for (dl::SceneObject* climber : world_->withType("LadderClimbing"))
    for (const char* flag : {"isOnladder", "isLadderInReach", "isLadderEndNear", "isGroundInReach"})
      if (world_->flag(*climber, std::string("LadderClimbing.") + flag)) text += std::string(" ") + flag;
  printLine(text);
}

// --- goals ---

void Pilot::planGoals() {
  // current_ points into goals_, so it has to be cleared together with the vector; adding goals
  // later could move them and leave it dangling.
  goals_.clear();
  current_ = nullptr;
  auto add = [this](Task task, dl::SceneObject* o, std::string label) {
    goals_.push_back(Goal{task, o, std::move(label)});
  };
  // Objects that are not active yet are listed too, because planning happens once. ready holds
  // such a goal back until its object is active in the scene.
  for (dl::SceneObject* o : world_->withTypeAnyState("Item")) add(Task::TakeItem, o, world_->text(*o, "Item.item_ID"));
  for (dl::SceneObject* o : world_->withTypeAnyState("Batteries")) add(Task::TakeBattery, o, "a battery");
  for (dl::SceneObject* o : world_->withTypeAnyState("LightSwitch")) add(Task::UseSwitch, o, "the light switch");
  for (dl::SceneObject* o : world_->withTypeAnyState("Telephone")) {
    add(Task::AnswerPhone, o, "the telephone");
    // The second pick-up makes a new code: the lock must still take the right one.
    if (settings_.vary && choices_() % 2) goals_.back().wantedUses = 2;
  }
  for (dl::SceneObject* o : world_->withTypeAnyState("Password_Fuse_Box")) add(Task::FuseBox, o, "the fuse box");
  for (dl::SceneObject* o : world_->withTypeAnyState("Locker")) add(Task::OpenLocker, o, "the locker");
  for (dl::SceneObject* o : world_->withTypeAnyState("Lvl1_SecurityCheck_Interact"))
    add(Task::Terminal, o, "the security console");
  for (dl::SceneObject* o : world_->withTypeAnyState("ElectricBox")) add(Task::ElectricBox, o, "the electric box");
  for (dl::SceneObject* o : world_->withTypeAnyState("Handle_Barricade")) add(Task::Barricade, o, "the barricade");
  for (dl::SceneObject* o : world_->withTypeAnyState("ElevatorController")) add(Task::Elevator, o, "the elevator");
  // Notes are for reading, not for getting on: a varied run reads some of them.
  if (settings_.vary)
    for (dl::SceneObject* o : world_->withTypeAnyState("Inspect"))
      if (choices_() % 3 == 0) add(Task::ReadNote, o, o->path());
}

bool Pilot::ready(const Goal& g) const {
  dl::SceneObject* o = g.object.get();
  if (!o || !o->activeInScene()) return false;
  switch (g.task) {
    case Task::TakeItem:
    case Task::TakeBattery:
    case Task::ReadNote:
      return true;
    case Task::UseSwitch:
      return !world_->flag(*o, "LightSwitch.isOn");
    case Task::AnswerPhone:
      return world_->flag(*o, "Telephone.allowInteraction");
    case Task::FuseBox:
      // The code comes from the telephone: listen first.
      return std::all_of(goals_.begin(), goals_.end(), [](const Goal& other) {
        // A telephone stops blocking after its first use, even if a second is wanted. With no
        // telephone among the goals, nothing blocks the fuse box.
        return other.task != Task::AnswerPhone || other.done || other.uses > 0;
      });
    case Task::OpenLocker:
      return !world_->flag(*o, "Locker.isLocked");
    case Task::Terminal: {
      dl::SceneObject* console = world_->reference(*o, "Lvl1_SecurityCheck_Interact.puzzleOneController");
      // The hand counts whether it is still carried or already lies on the console, so a console
      // left halfway can be taken up again.
      return hasItem("Marlows_Hand") || (console && world_->flag(*console, "SecurityCheck.isHandOn"));
    }
    case Task::ElectricBox:
      return hasItem("Wires") || world_->flag(*o, "ElectricBox.isPuzzleOneComplete");
    case Task::Barricade:
      return hasItem(world_->text(*o, "Handle_Barricade.itemID"));
    case Task::Elevator:
      return world_->flag(*o, "ElevatorController.allowInteraction");
  }
  return false;
}

// A goal whose object is gone counts as finished, except the elevator's, which looks at the player
// alone. The fuse box, the console and the electric box must also be closed again, so a solved
// puzzle stays the current goal until the player has left it.
bool Pilot::finished(Goal& g) const {
  dl::SceneObject* o = g.object.get();
  switch (g.task) {
    case Task::TakeItem:
      // Asks for a use first: an item that is inactive from the start, waiting to appear, would
      // otherwise be ticked off before anyone touched it.
      return !o || (g.uses > 0 && (hasItem(g.label) || !o->activeInScene()));
    case Task::TakeBattery:
      return !o || (g.uses > 0 && !o->activeInScene());
    case Task::UseSwitch:
      return !o || world_->flag(*o, "LightSwitch.isOn");
    case Task::AnswerPhone:
      return !o || (g.uses >= g.wantedUses && !world_->flag(*o, "Telephone.isUsing"));
    case Task::FuseBox:
      return !o ||
             (world_->flag(*o, "Password_Fuse_Box.puzzle2Complete") && !world_->flag(*o, "Password_Fuse_Box.isOpen"));
    case Task::OpenLocker:
      return !o || world_->flag(*o, "Locker.isOpen");
    case Task::Terminal: {
      if (!o) return true;
      dl::SceneObject* console = world_->reference(*o, "Lvl1_SecurityCheck_Interact.puzzleOneController");
      return g.uses > 0 && console && world_->flag(*console, "SecurityCheck.isbyPassed") &&
             !world_->flag(*o, "Lvl1_SecurityCheck_Interact.isOpen");
    }
    case Task::ElectricBox:
      return !o || (world_->flag(*o, "ElectricBox.isPuzzleOneComplete") && !world_->flag(*o, "ElectricBox.isOpen"));
    case Task::Barricade: {
      if (!o || !o->activeInScene()) return true;
      const nlohmann::json planks = world_->field(*o, "Handle_Barricade.activePlanks");
      // A string entry stands for a plank still in place; null and other kinds count as gone. An
      // empty array is therefore finished, while a field that is no array keeps the goal open.
      return planks.is_array() &&
             std::none_of(planks.begin(), planks.end(), [](const auto& p) { return p.is_string(); });
    }
    case Task::Elevator: {
      dl::SceneObject* p = world_->player();
      // Being given a parent in the scene tree is taken as the sign that the player is riding.
      return !p || p->parent() != nullptr;
    }
    case Task::ReadNote:
      return !o || (g.uses > 0 && !world_->flag(*o, "Inspect.isOpen"));
  }
  return true;
}

Pilot::Goal* Pilot::chooseGoal() {
  for (Goal& g : goals_)
    if (!g.done && finished(g)) {
      g.done = true;
      // Only what the player did: a pickup that vanished by itself is no beat.
      if (g.uses > 0 || g.task == Task::UseSwitch || g.task == Task::Elevator) beat(doneText(g));
      if (&g == current_) current_ = nullptr;
    }
  // Keeps to one goal rather than choosing the cheapest anew each frame, which could send the
  // player back and forth. Past phase 0 it is kept even when ready turns false, since the work
  // itself may use up what ready asks for.
  if (current_ && (phase_ > 0 || ready(*current_))) return current_;
  current_ = nullptr;
  struct Candidate {
    Goal* goal;
    double cost;
  };
  std::vector<Candidate> candidates;
  const dl::Vec3 from = feet();
  for (Goal& g : goals_) {
    if (g.done || !ready(g)) continue;
    // Goals with no way to them are left out for now and looked at again the next time a goal is
    // chosen, when a key may have opened the way.
    if (auto cost = pathCost(from, g.object->position())) candidates.push_back({&g, *cost});
  }
  if (candidates.empty()) return nullptr;
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
  // After the sort, index 0 is the cheapest. A varied run may take index 1 or 2 instead: with four
  // candidates min(3, 2) allows both, with two min(1, 2) allows only index 1, so pick stays in
  // range.
  std::size_t pick = 0;
  // A varied run sometimes leaves the nearest thing for later.
  if (settings_.vary && candidates.size() > 1 && choices_() % 3 == 0)
    pick = 1 + choices_() % std::min<std::size_t>(candidates.size() - 1, 2);
  current_ = candidates[pick].goal;
  setPhase(0);
  // These belong to the work on a single goal. Left as they were, the next goal would start in the
  // middle of the last one's presses or words.
  switchPresses_ = 0;
  words_.clear();
  wordIndex_ = 0;
  entryStep_ = 0;
  pointed_ = false;
  return current_;
}

void Pilot::work(Goal& g) {
  switch (g.task) {
    case Task::TakeItem:
      return takeItem(g);
    case Task::TakeBattery:
      return takeBattery(g);
    case Task::UseSwitch:
      return useSwitch(g);
    case Task::AnswerPhone:
      return answerPhone(g);
    case Task::FuseBox:
      return fuseBox(g);
    case Task::OpenLocker:
      return openLocker(g);
    case Task::Terminal:
      return terminal(g);
    case Task::ElectricBox:
      return electricBox(g);
    case Task::Barricade:
      return barricade(g);
    case Task::Elevator:
      return elevator(g);
    case Task::ReadNote:
      return readNote(g);
  }
}

// --- getting about ---

Reach Pilot::reachOf(const dl::SceneObject& o, const std::string& type) const {
  Reach r;
  r.centre = o.position();
  // An object without a readable range gets 1. The types in kPlane are measured in x and y alone,
  // the others in depth as well.
  r.range = static_cast<float>(world_->number(o, type + ".range", 1));
  static const char* const kPlane[] = {"Telephone", "Inspect", "Batteries", "ElevatorController"};
  r.kind =
      std::find(std::begin(kPlane), std::end(kPlane), type) != std::end(kPlane) ? ReachKind::Plane : ReachKind::Space;
  // A door is reached around its offset centre, which may lie apart from its position. An offset
  // of two numbers leaves the depth unchanged, and an unreadable one leaves the centre at the
  // position.
  if (type == "Door") {
    const nlohmann::json offset = world_->field(o, "Door.centerOffset");
    if (offset.is_array() && offset.size() >= 2)
      r.centre = r.centre + dl::Vec3{offset[0].get<float>(), offset[1].get<float>(),
                                     offset.size() > 2 ? offset[2].get<float>() : 0.0f};
  }
  return r;
}

std::vector<Reach> Pilot::reachesToAvoid(const dl::SceneObject& target, bool all) const {
  std::vector<Reach> avoid;
  // An open door closes and a teleporting one carries the player off on the same key;
  // a note opens a close-up; other pickups are merely in the way.
  for (dl::SceneObject* d : world_->withType("Door"))
    if (d != &target && (world_->flag(*d, "Door.isOpen") || world_->flag(*d, "Door.doesTeleport")))
      avoid.push_back(reachOf(*d, "Door"));
  // The short list holds just the doors that would do harm. approach falls back on it when the
  // full list leaves nowhere to stand.
  if (!all) return avoid;
  for (const char* type : {"Inspect", "Item", "Batteries", "Locker", "LightSwitch", "Telephone"})
    for (dl::SceneObject* o : world_->withType(type))
      if (o != &target) avoid.push_back(reachOf(*o, type));
  return avoid;
}

dl::SceneObject* Pilot::closedDoorBetween(dl::Vec3 from, float toX) const {
  dl::SceneObject* nearest = nullptr;
  float nearestDistance = 1e9f;
  for (dl::SceneObject* d : world_->withType("Door")) {
    if (world_->flag(*d, "Door.doesTeleport") || world_->flag(*d, "Door.isOpen")) continue;
    const dl::Vec3 at = reachOf(*d, "Door").centre;
    if (storeyOf(at.y) != storeyOf(from.y)) continue;
    const float lo = std::min(from.x, toX), hi = std::max(from.x, toX);
    // Both ends are excluded, so a door whose centre is itself the destination does not count as
    // standing in its own way.
    if (at.x <= lo || at.x >= hi) continue;
    if (std::fabs(at.x - from.x) < nearestDistance) nearestDistance = std::fabs(at.x - from.x), nearest = d;
  }
  return nearest;
}

dl::SceneObject* Pilot::teleportToward(dl::Vec3 from, dl::Vec3 to) const {
  dl::SceneObject* best = nullptr;
  double bestCost = 1e18;
  for (dl::SceneObject* d : world_->withType("Door")) {
    if (!world_->flag(*d, "Door.doesTeleport")) continue;
    const dl::Vec3 at = d->position();
    if (storeyOf(at.y) != storeyOf(from.y)) continue;
    dl::SceneObject* there = world_->reference(*d, "Door.teleportLocation");
    if (!there || storeyOf(there->position().y) == storeyOf(from.y)) continue;
    // Starting at depth 3 limits the way to this door to the present storey, while depth 1 leaves
    // room for two more teleports after it. That makes three in all, the same limit as a pathCost
    // started at depth 0.
    auto toDoor = pathCost(from, at, 3);
    auto onward = pathCost(there->position(), to, 1);
    if (!toDoor || !onward) continue;
    if (*toDoor + *onward < bestCost) bestCost = *toDoor + *onward, best = d;
  }
  return best;
}

std::optional<double> Pilot::pathCost(dl::Vec3 from, dl::Vec3 to, int depth) const {
  // A storey reaches from 20 below its floor line to just under 20 above it, so y = 19 and y = -20
  // share storey 0. Height within a storey adds nothing to the cost: a thing on a shelf costs as
  // much as one below it.
  if (storeyOf(from.y) == storeyOf(to.y)) {
    // Closed doors on the way cost a little; locked ones without their key are walls.
    double cost = std::fabs(to.x - from.x);
    for (dl::SceneObject* d : world_->withType("Door")) {
      if (world_->flag(*d, "Door.doesTeleport") || world_->flag(*d, "Door.isOpen")) continue;
      const dl::Vec3 at = reachOf(*d, "Door").centre;
      if (storeyOf(at.y) != storeyOf(from.y)) continue;
      if (at.x <= std::min(from.x, to.x) || at.x >= std::max(from.x, to.x)) continue;
      // One locked door without its key rules out the whole stretch, as the player cannot walk
      // around it on the same floor.
      if (world_->flag(*d, "Door.isLocked") && !hasItem(world_->text(*d, "Door.keyID"))) return std::nullopt;
      // Walking 12 units through one closed door costs 12 + 2 = 14.
      cost += 2;
    }
    return cost;
  }
  // The depth limit also ends the recursion where two teleports lead back to each other.
  if (depth >= 3) return std::nullopt;
  std::optional<double> best;
  for (dl::SceneObject* d : world_->withType("Door")) {
    if (!world_->flag(*d, "Door.doesTeleport")) continue;
    const dl::Vec3 at = d->position();
    if (storeyOf(at.y) != storeyOf(from.y)) continue;
    dl::SceneObject* there = world_->reference(*d, "Door.teleportLocation");
    if (!there || storeyOf(there->position().y) == storeyOf(at.y)) continue;
    auto toDoor = pathCost(from, at, depth + 1);
    if (!toDoor) continue;
    auto onward = pathCost(there->position(), to, depth + 1);
    if (!onward) continue;
    // A teleport counts as 10 units: 5 to the door and 8 beyond it make 23. A distant thing on
    // this storey can thus still come before a near one upstairs.
    const double cost = *toDoor + *onward + 10;
    if (!best || cost < *best) best = cost;
  }
  return best;
}

// Returns false in every case, even after the press: the caller finds out that the door has worked
// by looking at the world again in a later frame. A teleporting door gets 3 seconds to carry the
// player off before it is tried again.
bool Pilot::useDoor(dl::SceneObject& door) {
  const bool teleports = world_->flag(door, "Door.doesTeleport");
  if (doorInUse_.get() == &door && teleports && now_ - doorTappedAt_ < 3.0) return false;
  const Reach reach = reachOf(door, "Door");
  if (!approach(reach, &door)) return false;
  // The same key that opens a door closes it, so a second press must not follow before the door
  // has had time to show as open.
  if (now_ - doorTappedAt_ < 1.5) return false;
  if (interact(1.0)) {
    doorInUse_ = &door;
    doorTappedAt_ = now_;
    beat((teleports ? "through " : "opened ") + door.path());
  }
  return false;
}

// Clears the way in a fixed order: first the right storey, then closed doors, then the climb, and
// last the walk to the spot. The first three return false even when their step succeeds, because
// the position has to be judged afresh before the next one.
bool Pilot::approach(const Reach& reach, const dl::SceneObject* target) {
  const dl::Vec3 f = feet();
  if (storeyOf(f.y) != storeyOf(reach.centre.y)) {
    if (dl::SceneObject* door = teleportToward(f, reach.centre)) useDoor(*door);
    return false;
  }
  if (dl::SceneObject* door = closedDoorBetween(f, reach.centre.x)) {
    const Reach doorReach = reachOf(*door, "Door");
    // Stand on this side of the closed door to open it.
    const float side = f.x < doorReach.centre.x ? -1.0f : 1.0f;
    // Stands 1 unit from the door's centre, or at 0.6 of its range if that is less: a range of 2
    // gives 1, a range of 1 gives 0.6.
    if (!walkTo(doorReach.centre.x + side * std::min(1.0f, doorReach.range * 0.6f), doorReach)) return false;
    if (now_ - doorTappedAt_ > 1.5 && interact(1.0)) {
      doorInUse_ = door;
      doorTappedAt_ = now_;
      beat("opened " + door->path());
    }
    return false;
  }
  if (onLadder() || needsClimb(reach)) {
    climbToward(reach);
    return false;
  }
  std::optional<float> spot;
  // Clear of everything else if that can be had; clear of what does harm at least.
  for (bool all : {true, false}) {
    // Without a target there is nothing to tell apart from its neighbours, so no reach is avoided.
    spot = interactionSpot(f.x, f, reach, target ? reachesToAvoid(*target, all) : std::vector<Reach>{});
    if (spot) break;
  }
  // If even the short list leaves no spot, it makes for the centre of the reach and accepts what
  // else the key may work there.
  return walkTo(spot.value_or(reach.centre.x), reach);
}

// Returns true once the player has stopped at the spot, or is held up but within reach. Otherwise
// it sets wanted_ and watches progressAt_: after 0.3 seconds without progress it tries to pull up,
// after 0.8 it steps back.
bool Pilot::walkTo(float spotX, const Reach& reach) {
  const dl::Vec3 f = feet();
  const int direction = directionTo(f.x, spotX, 0.04f);
  // Stopped first: a player held by a close-up while still walking slides on.
  if (direction == 0) return now_ - movedAt_ > 0.05;
  const float gap = std::fabs(f.x - spotX);
  // A spot more than 0.5 away from the last starts a new walk. Otherwise the gap must shrink by
  // more than 0.05 to count as progress: after a best of 3.00, 2.94 restarts the clock and 2.97
  // does not, so jitter cannot hide being stuck.
  if (std::fabs(spotX - walkSpot_) > 0.5f || gap < bestGap_ - 0.05f) {
    walkSpot_ = spotX;
    bestGap_ = gap;
    progressAt_ = now_;
  }
  // Pushed against something (planks, a wall) and still within reach: good enough.
  if (now_ - progressAt_ > 0.6 && reach.covers(f)) return true;
  // Caught on something short of the spot (the seam between two floors): a step back
  // and on again.
  if (now_ < backoffUntil_) {
    wanted_ = backoffDirection_;
    return false;
  }
  // An edge to pull up onto (a crate, a shelf) is a way on, not an obstacle.
  if (now_ - progressAt_ > 0.3 && pullUp()) {
    // Set ahead of the clock, so the pull has 1.2 seconds to finish before the waiting times above
    // start to count again.
    progressAt_ = now_ + 1.2;
    return false;
  }
  if (now_ - progressAt_ > 0.8) {
    // Longer each time: the next try meets the snag from another place.
    const double back = 0.3 + 0.35 * (backoffs_++ % 3);
    backoffDirection_ = -direction;
    backoffUntil_ = now_ + back;
    progressAt_ = now_ + back;
    bestGap_ = 1e9f;
    wanted_ = backoffDirection_;
    return false;
  }
  wanted_ = direction;
  return false;
}

// False means that nothing was pressed and the caller should ask again. walking() still tells last
// frame's direction, since levelFrame sets the new one at its end, so a press has to wait until
// the walking key is up. The gap counts from the last press made here for any purpose.
bool Pilot::interact(double minGap) {
  // Never while moving: a player held by what E starts slides on at walking speed.
  if (danger_ || now_ - lastInteract_ < minGap || hands_.walking() != 0 || now_ - movedAt_ < 0.05) return false;
  hands_.tap(keys::kInteract);
  lastInteract_ = now_;
  return true;
}

std::string Pilot::doneText(const Goal& g) const {
  switch (g.task) {
    case Task::TakeItem:
      return "picked up " + g.label;
    case Task::TakeBattery:
      return "took a battery";
    case Task::UseSwitch:
      return "switched the lights on";
    case Task::AnswerPhone:
      return g.wantedUses > 1 ? "done with the telephone (picked up twice)" : "done with the telephone";
    case Task::FuseBox:
      return "fuse box solved, the locker unlocks";
    case Task::OpenLocker:
      return "opened the locker";
    case Task::Terminal:
      return "left the console";
    case Task::ElectricBox:
      return "power on for the elevator";
    case Task::Barricade:
      return "the barricade is down";
    case Task::Elevator:
      return "riding the elevator";
    case Task::ReadNote:
      return "put the note down";
  }
  return "done";
}

// --- what overrides the goal ---

bool Pilot::inCloseUp() const {
  for (dl::SceneObject* o : world_->withType("Inspect"))
    if (world_->flag(*o, "Inspect.isOpen")) return true;
  return false;
}

void Pilot::watchCreatures() {
  const dl::Vec3 f = feet();
  bool creature = !world_->withType("Creature_Chase_AI").empty();
  if (creature && !creatureSeen_) beat("a creature comes");
  if (!creature && creatureSeen_) beat("the creature has passed");
  creatureSeen_ = creature;
  // Entering the trigger of a spawner that is switched on: a creature comes within a few
  // seconds, so the light goes off before it shows.
  std::vector<dl::Handle<dl::SceneObject>> inside;
  for (dl::SceneObject* s : world_->withType("Creature_Spawner")) {
    const nlohmann::json size = world_->field(*s, "CollisionBox.size");
    if (!size.is_array() || size.size() < 2) continue;
    const dl::Vec3 at = s->position();
    // Half the trigger's scaled width plus 0.6 to spare: a size of 4 at scale 2 gives 4.6. The
    // absolute value keeps a mirrored object, whose scale is negative, from getting a negative
    // width.
    const float halfWidth = size[0].get<float>() * 0.5f * std::fabs(s->lossyScale().x) + 0.6f;
    if (std::fabs(f.x - at.x) > halfWidth || std::fabs(f.y - at.y) > 6) continue;
    inside.emplace_back(s);
    // Last frame's list tells entering from staying. Without it, standing in the trigger would
    // renew the alarm in each frame and danger_ would never end there.
    const bool wasInside = std::any_of(spawnersInside_.begin(), spawnersInside_.end(),
                                       [s](const dl::Handle<dl::SceneObject>& h) { return h.get() == s; });
    bool on = false;
    for (const auto& c : s->components())
      if (c->typeInfo() && c->typeInfo()->name == "Creature_Spawner") on = c->enabled();
    if (!wasInside && on) armedAt_ = now_;
  }
  spawnersInside_ = std::move(inside);
  // Forgets the alarm once the creature is there. From then on its presence alone keeps danger_
  // up, which falls as soon as it has gone instead of running out the 3.2 seconds.
  if (creature) armedAt_ = -100;
  danger_ = creature || now_ - armedAt_ < 3.2;
}

bool Pilot::restForSanity() {
  dl::SceneObject* p = world_->player();
  // Work past phase 1 is not broken off for a rest, and in danger the player has to keep out of
  // the very light a rest needs.
  if (!p || danger_ || phase_ > 1) return resting_ = false;
  dl::SceneObject* flashlight = p->findChild("FlashLight");
  const bool torch =
      flashlight && flashlight->activeInScene() && world_->number(*flashlight, "FlashLight.currBatteries") > 0;
  // Without light to carry, a lamp on the way is worth a rest well before the end.
  if (!resting_ && (lastSanity_ > 45 || torch)) return false;
  // Resting starts at 45 or below but ends at 95, so the player does not leave the lamp after the
  // first small gain and turn back at once.
  if (resting_ && (lastSanity_ >= 95 || torch)) {
    beat("rested under a lamp");
    return resting_ = false;
  }
  const dl::Vec3 f = feet();
  auto lamp = nearestLight(f.x, lit_, 14);
  if (!lamp) return resting_ = false;
  resting_ = true;
  // Within 0.3 of the lamp's middle the direction is 0 and the player stands there. The true
  // returned below keeps levelFrame from working on a goal meanwhile.
  wanted_ = directionTo(f.x, *lamp, 0.3f);
  return true;
}

void Pilot::steerFlashlight() {
  dl::SceneObject* p = world_->player();
  dl::SceneObject* flashlight = p ? p->findChild("FlashLight") : nullptr;
  if (!flashlight || !flashlight->activeInScene()) return;
  const bool on = world_->flag(*flashlight, "FlashLight.isEnabled");
  const bool batteries = world_->number(*flashlight, "FlashLight.currBatteries") > 0;
  const bool lampLit = isLit(feet().x, lit_);
  // Off under lamps (the batteries last longer) and always while a creature is about.
  const bool want = batteries && !danger_ && !lampLit;
  // The key toggles, so it is pressed only when the wish and the real state differ. -1 marks that
  // they agree, and any time from 0 on tells since when they have not.
  if (want == on) {
    flashlightMismatchSince_ = -1;
    return;
  }
  if (flashlightMismatchSince_ < 0) flashlightMismatchSince_ = now_;
  // The dark cannot wait when a creature comes; walking from lamp to lamp can a moment.
  const double patience = danger_ ? 0 : 0.3;
  // The 0.6 seconds between presses hold even in danger: a second tap before the first shows in
  // isEnabled would switch the flashlight straight back.
  if (now_ - flashlightMismatchSince_ < patience || now_ - flashlightToggledAt_ < 0.6) return;
  hands_.tap(keys::kFlashlight);
  flashlightToggledAt_ = now_;
  flashlightMismatchSince_ = -1;
}

}  // namespace dlapp::autoplay
