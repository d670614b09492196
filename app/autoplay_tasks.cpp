// The autoplay's work at each kind of goal: walk up, press, and for the puzzles read
// what they show and answer it.
#include <algorithm>
#include <cmath>

#include "app/autoplay_pilot.h"
#include "engine/core/scene_object.h"

namespace dlapp::autoplay {

namespace {

// The least time in seconds between two clicks made by pointThenClick.
constexpr double kClickGap = 0.2;

// Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10: a two-byte letter
// such as "é" counts once.
std::size_t codePoints(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// Works over several frames, so the caller must keep calling with the same target until it returns
// true. A different target starts the pointing again. The target serves only as an identity to
// compare and is not read through.
bool Pilot::pointThenClick(std::optional<ScreenPoint> at, const void* target) {
  if (!at || now_ - lastClick_ < kClickGap) return false;
  if (clickTarget_ != target || !pointed_) {
    hands_.pointAt(*at);
    clickTarget_ = target;
    pointed_ = true;
    pointedAt_ = now_;
    return false;
  }
  if (now_ - pointedAt_ < 0.06) return false;
  // Aims again just before the click, because the target may have shifted on screen since the
  // first pointing.
  hands_.pointAt(*at);
  hands_.click();
  lastClick_ = now_;
  pointed_ = false;
  return true;
}

// Phase 0 is the plain walk and press; phase 1 times the pointer resting on a cover.
void Pilot::takeItem(Goal& g) {
  dl::SceneObject* o = g.object.get();
  if (!o) return;
  const Reach reach = reachOf(*o, "Item");
  if (!approach(reach, o)) return;
  // Something may hang in front of it (a painting over a key): the pointer moves it first.
  for (dl::SceneObject* cover : world_->withType("ShowHiddenItem")) {
    const dl::Vec3 at = cover->position();
    // Only a cover within 2.5 units across and 3 units up or down of the item counts as hanging in
    // front of it.
    if (std::fabs(at.x - o->position().x) > 2.5f || std::fabs(at.y - o->position().y) > 3) continue;
    if (std::any_of(revealed_.begin(), revealed_.end(), [cover](const auto& h) { return h.get() == cover; })) continue;
    // The phase is set once, not on each frame, or the 1.4 s below would never run out.
    if (phase_ != 1) setPhase(1);
    if (auto on = world_->onScreen(*cover)) hands_.pointAt(*on);
    if (sincePhase() > 1.4) {
      // Remembering the cover makes the loop skip it from the next frame on; otherwise the pilot
      // would hover over it forever and never press for the item.
      revealed_.emplace_back(cover);
      beat("moved " + cover->path() + " aside");
    }
    return;
  }
  if (interact()) ++g.uses;
}

void Pilot::takeBattery(Goal& g) {
  dl::SceneObject* o = g.object.get();
  // The order of the tests matters: E is tried only once the player stands in reach, and a press
  // that interact() refuses is not counted, so the next frame tries again.
  if (o && approach(reachOf(*o, "Batteries"), o) && interact()) ++g.uses;
}

void Pilot::useSwitch(Goal& g) {
  dl::SceneObject* o = g.object.get();
  if (o && approach(reachOf(*o, "LightSwitch"), o) && interact()) ++g.uses;
}

void Pilot::openLocker(Goal& g) {
  dl::SceneObject* o = g.object.get();
  if (o && approach(reachOf(*o, "Locker"), o) && interact()) ++g.uses;
}

// Phase 0 walks up and lifts the receiver, 1 listens and puts it down, 2 checks that it is down.
// From there it goes back to 0 until the telephone has been picked up wantedUses times.
void Pilot::answerPhone(Goal& g) {
  dl::SceneObject* o = g.object.get();
  if (!o) return;
  const bool using_ = world_->flag(*o, "Telephone.isUsing");
  switch (phase_) {
    case 0:
      if (!approach(reachOf(*o, "Telephone"), o) || using_) return;
      if (interact()) {
        ++g.uses;
        beat("picked up the telephone");
        setPhase(1);
      }
      return;
    case 1: {
      if (!using_) {
        // The pickup has not shown in the game after 2 s, so it is tried again from the approach.
        if (sincePhase() > 2) setPhase(0);
        return;
      }
      // The voice reads every digit, then pauses: one whole reading is enough.
      const nlohmann::json digits = world_->field(*o, "Telephone.codeDigits");
      // Four digits at a delay of 1.5 give 6 s, so the receiver goes down after 8.5 s at the
      // earliest. If the digits can't be read as an array, six are assumed.
      const double reading = world_->number(*o, "Telephone.timeDelay", 1) * (digits.is_array() ? digits.size() : 6);
      if (sincePhase() < reading + 2.5) return;
      std::string heard;
      if (digits.is_array())
        for (const auto& d : digits) heard += (heard.empty() ? "" : " ") + d.dump();
      if (interact()) {
        beat("heard " + heard + " and put the telephone down");
        setPhase(2);
      }
      return;
    }
    default:
      if (using_) {
        // Still in use 2 s after the press, so phase 1 runs again, including its wait for a full
        // reading.
        if (sincePhase() > 2) setPhase(1);
        return;
      }
      if (g.uses < g.wantedUses && sincePhase() > 1) setPhase(0);
  }
}

// The box is opened twice when the code is still unsolved: phases 0 to 2 open it and enter the
// code, 3 and 4 close it, then 0 and 1 open it again and lead to the switches in 5. Phases 6 and 7
// close it for good. With the code already solved, the first opening goes straight to 5.
void Pilot::fuseBox(Goal& g) {
  dl::SceneObject* o = g.object.get();
  if (!o) return;
  const bool open = world_->flag(*o, "Password_Fuse_Box.isOpen");
  const bool codeDone = world_->flag(*o, "Password_Fuse_Box.puzzle1Complete");
  dl::SceneObject* camera = world_->reference(*o, "Password_Fuse_Box.inspectCamera");
  switch (phase_) {
    case 0:
      if (!approach(reachOf(*o, "Password_Fuse_Box"), o) || open) return;
      if (interact()) {
        ++g.uses;
        // Noted at the moment of opening, since it decides which puzzle this opening is for: phase
        // 2 for the code, phase 5 for the switches.
        openedForCode_ = !codeDone;
        setPhase(1);
      }
      return;
    case 1:
      // The cover fades in, the view cuts to the close-up, the cover fades out.
      if (!open) {
        if (sincePhase() > 3) setPhase(0);
        return;
      }
      // Both conditions are needed: the close-up camera must be active, and 2.3 s must have passed
      // so that the fade is over before any pointing starts.
      if (camera && camera->activeInScene() && sincePhase() > 2.3) setPhase(openedForCode_ ? 2 : 5);
      return;
    case 2:
      // Called on every frame of this phase and makes at most one click each time. The solved flag
      // was read at the top of the function, so a code just accepted is noticed on a later frame.
      if (dl::SceneObject* lock = world_->reference(*o, "Password_Fuse_Box.puzzleOneController")) enterCode(*lock);
      if (codeDone) setPhase(3);
      return;
    case 3:
      // The lock slides away; the switches show at the next opening.
      if (sincePhase() > 5.5 && approach(reachOf(*o, "Password_Fuse_Box"), o) && interact()) setPhase(4);
      return;
    case 4:
      // Going back to phase 0 opens the box again, this time with the code done.
      if (!open && sincePhase() > 2.5) setPhase(0);
      return;
    case 5:
      if (dl::SceneObject* row = world_->reference(*o, "Password_Fuse_Box.puzzleTwoController")) {
        if (world_->flag(*row, "Lvl1_fusesSwitching.isPuzzleComplete")) {
          beat("all fuse switches on");
          setPhase(6);
        } else {
          setSwitches(*row);
        }
      }
      return;
    case 6:
      if (sincePhase() > 1.5 && approach(reachOf(*o, "Password_Fuse_Box"), o) && interact()) setPhase(7);
      return;
    default:
      // The box is still open 3 s after the closing press, so phase 6 presses again.
      if (open && sincePhase() > 3) setPhase(6);
  }
}

// Nothing is planned ahead: each frame reads the displays afresh, works out the presses still
// needed and acts on the first one only. A click that had no effect is therefore simply made
// again.
void Pilot::enterCode(dl::SceneObject& lock) {
  const auto displays = world_->references(lock, "Lvl1_FuseCode.texts");
  std::string shown;
  for (dl::SceneObject* d : displays) {
    const std::string digit = d ? world_->text(*d, "UiText.text") : "";
    // A missing or empty display still takes one place, as "?", so that positions in the shown
    // text keep matching the indices of the displays.
    shown += digit.empty() ? "?" : digit.substr(0, 1);
  }
  const std::string wanted =
      codeDigits(static_cast<long long>(world_->number(lock, "Lvl1_FuseCode.code")), displays.size());
  const std::vector<ArrowPresses> presses = codePresses(shown, wanted);
  if (presses.empty()) {
    if (!codeBeat_) beat("code " + wanted + " entered");
    codeBeat_ = true;
    return;
  }
  // The beat is reported once for as long as the right code stays shown; a wrong display arms it
  // again.
  codeBeat_ = false;
  const ArrowPresses& next = presses.front();
  for (dl::SceneObject* arrow : world_->references(lock, "Lvl1_FuseCode.arrows")) {
    // An arrow is recognised by the display it changes and by its direction, not by its place in
    // the list.
    if (!arrow || world_->reference(*arrow, "FuseCode_Arrow.txt") != displays[next.display]) continue;
    const bool up = world_->text(*arrow, "FuseCode_Arrow.actionToPerform") == "IncreaseValue";
    if (up != next.up) continue;
    pointThenClick(world_->onScreen(*arrow), arrow);
    return;
  }
}

void Pilot::setSwitches(dl::SceneObject& row) {
  // A switch takes a moment to flip and to knock its neighbour.
  if (now_ - lastClick_ < 0.6 && !pointed_) return;
  const auto switches = world_->references(row, "Lvl1_fusesSwitching.fuseSwitches");
  std::vector<bool> on;
  // A missing switch is entered as off, which keeps the indices in line with the list of switches.
  for (dl::SceneObject* s : switches) on.push_back(s && world_->text(*s, "FuseSwitch.currState") == "On");
  auto next = nextSwitchToPress(on);
  if (!next) return;
  // Should the links ever go round in circles, chance breaks the ring.
  if (switchPresses_ > 40) next = choices_() % switches.size();
  // Only real clicks are counted, not the frames spent pointing.
  if (switches[*next] && pointThenClick(world_->onScreen(*switches[*next]), switches[*next])) ++switchPresses_;
}

// Phases 0 and 1 open the console and wait for its close-up, 2 puts the hand on the scanner, 3
// waits for the question, 4 types the requests, 9 closes the console and 10 checks that it closed.
// A console found already bypassed goes from 1 straight to 9.
void Pilot::terminal(Goal& g) {
  dl::SceneObject* o = g.object.get();
  if (!o) return;
  dl::SceneObject* console = world_->reference(*o, "Lvl1_SecurityCheck_Interact.puzzleOneController");
  if (!console) return;
  const bool open = world_->flag(*o, "Lvl1_SecurityCheck_Interact.isOpen");
  dl::SceneObject* screen = world_->reference(*console, "SecurityCheck.consoleText");
  const std::string shows = screen ? world_->text(*screen, "UiText.text") : "";
  switch (phase_) {
    case 0:
      if (!approach(reachOf(*o, "Lvl1_SecurityCheck_Interact"), o) || open) return;
      if (interact()) {
        ++g.uses;
        setPhase(1);
      }
      return;
    case 1: {
      if (!open) {
        if (sincePhase() > 3) setPhase(0);
        return;
      }
      dl::SceneObject* camera = world_->reference(*o, "Lvl1_SecurityCheck_Interact.inspectCamera");
      if (camera && camera->activeInScene() && sincePhase() > 2.3)
        setPhase(world_->flag(*console, "SecurityCheck.isbyPassed") ? 9 : 2);
      return;
    }
    case 2: {
      if (world_->flag(*console, "SecurityCheck.isHandOn")) {
        setPhase(3);
        return;
      }
      // The console starts up, then asks for the hand on its scanner.
      if (shows.find("hand") == std::string::npos) return;
      // The point to click is the centre of the collision box, not the object's origin. The offset
      // is scaled to world size: an offset of (2, 1) at scale 0.5 moves the point by (1, 0.5).
      dl::Vec3 scanner = console->position();
      const nlohmann::json offset = world_->field(*console, "CollisionBox.offset");
      if (offset.is_array() && offset.size() >= 2) {
        const dl::Vec3 scale = console->lossyScale();
        scanner = scanner + dl::Vec3{offset[0].get<float>() * scale.x, offset[1].get<float>() * scale.y, 0};
      }
      if (pointThenClick(world_->pointOnScreen(scanner), console)) beat("hand on the scanner");
      return;
    }
    case 3:
      // Scanning, the greeting, the question.
      if (shows.find('?') == std::string::npos && sincePhase() < 9) return;
      words_.clear();
      // When orders may vary, a draw from the seeded generator decides whether one extra answer is
      // typed before the requests.
      if (settings_.vary && choices_() % 2) words_.push_back("Emily");
      setPhase(4);
      return;
    case 4: {
      if (world_->flag(*console, "SecurityCheck.isbyPassed")) {
        beat("console bypassed, the security door is open");
        setPhase(9);
        return;
      }
      // The list is used up, so the next one is chosen from the console's flags, not from what was
      // typed. A refused request leaves its flag unset, and the same words are built again.
      if (wordIndex_ >= words_.size()) {
        // Each request in turn, from the console's own words: admin, verification, bypass.
        const nlohmann::json f = world_->field(*console, "SecurityCheck.functionNames");
        const nlohmann::json c = world_->field(*console, "SecurityCheck.commandNames");
        // Indices up to 3 are used below, so both lists must hold at least four names.
        if (!f.is_array() || !c.is_array() || f.size() < 4 || c.size() < 4) return;
        // A refusal shows for a few seconds; the next try waits it out.
        if (!words_.empty() && sincePhase() < 3.4) return;
        auto fn = [&](int i) { return f[i].get<std::string>(); };
        auto cmd = [&](int i) { return c[i].get<std::string>(); };
        if (!world_->flag(*console, "SecurityCheck.isAdmin"))
          words_ = {fn(3), cmd(0), cmd(3)};
        else if (!world_->flag(*console, "SecurityCheck.isVerified"))
          words_ = {fn(2), cmd(0), cmd(1), cmd(3)};
        else
          words_ = {fn(1), cmd(1), cmd(0), cmd(3)};
        wordIndex_ = 0;
        entryStep_ = 0;
      }
      // True comes only on the frame that sends Enter. The entry step must then go back to 0 here,
      // because consoleEntry leaves it at its last step.
      if (consoleEntry(*console, words_[wordIndex_])) {
        beat("typed " + words_[wordIndex_]);
        ++wordIndex_;
        entryStep_ = 0;
        // Entering phase 4 again restarts its clock, from which the 3.4 s wait before the next
        // request is measured.
        if (wordIndex_ >= words_.size()) setPhase(4);
      }
      return;
    }
    case 9:
      if (sincePhase() > 1 && approach(reachOf(*o, "Lvl1_SecurityCheck_Interact"), o) && interact()) setPhase(10);
      return;
    default:
      if (open && sincePhase() > 3) setPhase(9);
  }
}

// Enters one word over many frames: step 0 clicks the field, step 1 empties it and types, step 2
// presses Enter. It must be called with the same word until it returns true.
bool Pilot::consoleEntry(dl::SceneObject& console, const std::string& word) {
  dl::SceneObject* field = world_->reference(console, "SecurityCheck.inputField");
  if (!field) return false;
  switch (entryStep_) {
    case 0:
      // An answer shows for a moment before the next entry.
      if (now_ - entryDoneAt_ < 0.5) return false;
      if (pointThenClick(world_->uiCentre(*field), field)) entryStep_ = 1, entryAt_ = now_;
      return false;
    case 1:
      // The field keeps what was typed last: clear it.
      if (now_ - entryAt_ < 0.1 || hands_.holding(keys::kBackspace)) return false;
      if (codePoints(world_->text(*field, "UiTextField.text")) > 0) {
        hands_.tap(keys::kBackspace);
        return false;
      }
      hands_.type(word);
      entryStep_ = 2, entryAt_ = now_;
      return false;
    default:
      // Leaves a tenth of a second between the typing and Enter.
      if (now_ - entryAt_ < 0.1) return false;
      hands_.tap(keys::kEnter);
      entryDoneAt_ = now_;
      return true;
  }
}

// Phases 0 and 1 open the box and wait for the close-up, 2 plugs in the wires, 3 pulls the lever,
// 4 closes the box and 5 checks the result.
void Pilot::electricBox(Goal& g) {
  dl::SceneObject* o = g.object.get();
  if (!o) return;
  const bool open = world_->flag(*o, "ElectricBox.isOpen");
  dl::SceneObject* controller = world_->reference(*o, "ElectricBox.puzzleOneController");
  switch (phase_) {
    case 0:
      if (!approach(reachOf(*o, "ElectricBox"), o) || open) return;
      if (interact()) {
        ++g.uses;
        setPhase(1);
      }
      return;
    case 1: {
      if (!open) {
        if (sincePhase() > 3) setPhase(0);
        return;
      }
      dl::SceneObject* camera = world_->reference(*o, "ElectricBox.inspectCamera");
      if (camera && camera->activeInScene() && sincePhase() > 2.3) setPhase(2);
      return;
    }
    case 2: {
      if (!controller) return;
      if (world_->flag(*controller, "PuzzleOneController.allWiresConnected")) {
        beat("all wires plugged in");
        setPhase(3);
        return;
      }
      dragWires(*controller);
      return;
    }
    case 3:
      if (dl::SceneObject* lever = controller ? world_->reference(*controller, "PuzzleOneController.lever") : nullptr)
        if (pointThenClick(world_->onScreen(*lever), lever)) {
          beat("pulled the breaker");
          setPhase(4);
        }
      return;
    case 4:
      if (sincePhase() > 1.8 && approach(reachOf(*o, "ElectricBox"), o) && interact()) setPhase(5);
      return;
    default:
      if (open && sincePhase() > 3) setPhase(4);
      // The box has closed without the puzzle being complete, so everything starts over from the
      // opening.
      if (!open && sincePhase() > 3 && !world_->flag(*o, "ElectricBox.isPuzzleOneComplete")) setPhase(0);
  }
}

// Each call either moves the drag under way one frame further or looks for the next plug that is
// not home. One plug is handled at a time, and the caller stops calling once all wires are
// connected.
void Pilot::dragWires(dl::SceneObject& controller) {
  if (dragging_) {
    dl::SceneObject* plug = dragPlug_.get();
    dl::SceneObject* socket = dragSocket_.get();
    auto to = socket ? world_->onScreen(*socket) : std::nullopt;
    if (!plug || !to) {
      // If the plug or the socket is gone or can't be placed on screen, the button is let go so
      // that it does not stay held.
      hands_.mouse(false);
      dragging_ = false;
      return;
    }
    // The pointer glides in a straight line for half a second: after 0.25 s, t is 0.5, so a drag
    // from (100, 200) to (300, 100) is at (200, 150).
    const double t = std::min(1.0, (now_ - dragAt_) / 0.5);
    hands_.pointAt({static_cast<float>(dragFrom_.x + (to->x - dragFrom_.x) * t),
                    static_cast<float>(dragFrom_.y + (to->y - dragFrom_.y) * t)});
    // The pointer rests on the socket for another 0.1 s before the button is released.
    if (t >= 1 && now_ - dragAt_ > 0.6) {
      hands_.mouse(false);
      dragging_ = false;
      // Counts the release as a click, which starts the 0.5 s pause before the plugs are looked at
      // again.
      lastClick_ = now_;
    }
    return;
  }
  if (now_ - lastClick_ < 0.5) return;
  std::vector<dl::SceneObject*> sockets;
  for (dl::SceneObject* s : world_->withType("Sockets"))
    if (s->isDescendantOf(controller)) sockets.push_back(s);
  for (dl::SceneObject* plug : world_->withType("PointControl")) {
    // Only this box's plugs of type "End" are dragged; others in the scene are passed over.
    if (!plug->isDescendantOf(controller) || world_->text(*plug, "PointControl.type") != "End") continue;
    const std::string colour = world_->text(*plug, "PointControl.color");
    for (dl::SceneObject* socket : sockets) {
      if (world_->text(*socket, "Sockets.color") != colour) continue;
      const dl::Vec3 a = plug->position(), b = socket->position();
      // Within 0.3 units the plug counts as connected, and the break moves on to the next plug.
      // The first socket of the matching colour is the one used.
      if (std::hypot(a.x - b.x, a.y - b.y) < 0.3f) break;  // home already
      auto from = world_->onScreen(*plug);
      if (!from) return;
      // The same point-first wait as in pointThenClick, done by hand here because the button must
      // stay down afterwards.
      if (!pointed_ || clickTarget_ != plug) {
        hands_.pointAt(*from);
        clickTarget_ = plug, pointed_ = true, pointedAt_ = now_;
        return;
      }
      if (now_ - pointedAt_ < 0.06) return;
      hands_.mouse(true);
      pointed_ = false;
      dragging_ = true;
      dragPlug_ = plug, dragSocket_ = socket;
      dragFrom_ = *from;
      dragAt_ = now_;
      return;
    }
  }
}

// Works by holding E, not tapping it, so it does not go through interact() and must check for
// danger itself. Leaving reach or a creature coming near lets the key go.
void Pilot::barricade(Goal& g) {
  dl::SceneObject* o = g.object.get();
  if (!o || !approach(reachOf(*o, "Handle_Barricade"), o) || danger_) {
    hands_.hold(keys::kInteract, false);
    return;
  }
  // Held until a plank gives; the next one can be worked a moment after.
  if (!hands_.holding(keys::kInteract)) {
    hands_.hold(keys::kInteract, true);
    // Counts holds, not frames: it rises only when the key goes down anew.
    ++g.uses;
  }
}

void Pilot::elevator(Goal& g) {
  dl::SceneObject* o = g.object.get();
  if (!o) return;
  if (!approach(reachOf(*o, "ElevatorController"), o)) {
    // Losing the place resets the phase, so the 1.5 s wait below starts again on the next arrival.
    setPhase(0);
    return;
  }
  // The doors open as the player steps up.
  if (phase_ == 0) setPhase(1);
  // Presses are kept at least 4 s apart here, against the usual 1.2 s.
  if (sincePhase() > 1.5 && interact(4)) {
    ++g.uses;
    beat("stepped into the elevator");
  }
}

// Phase 0 opens the note, 1 keeps it open for 2 s and closes it, 2 checks that it closed.
void Pilot::readNote(Goal& g) {
  dl::SceneObject* o = g.object.get();
  if (!o) return;
  const bool open = world_->flag(*o, "Inspect.isOpen");
  switch (phase_) {
    case 0:
      if (!approach(reachOf(*o, "Inspect"), o) || open) return;
      if (interact()) {
        ++g.uses;
        setPhase(1);
      }
      return;
    case 1:
      if (!open) {
        if (sincePhase() > 2) setPhase(0);
        return;
      }
      if (sincePhase() > 2 && interact()) {
        beat("read " + o->path());
        setPhase(2);
      }
      return;
    default:
      // The note is still open 2 s after the press, so phase 1 runs again and makes another
      // attempt at closing it.
      if (open && sincePhase() > 2) setPhase(1);
  }
}

}  // namespace dlapp::autoplay
