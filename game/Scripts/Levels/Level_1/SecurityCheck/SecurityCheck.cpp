/*
 * Interprets what the player types as a small state machine whose state is the screen text, the
 * current page and the flags isAdmin, isVerified and isbyPassed. An ended edit reaches
 * OnUserInputEnter, which sorts the entry by its markers and hands it through FindFakeFunction to
 * one of four groups; these rewrite the screen, change the page or start a temporary message. The
 * pages build on each other: page 3 gives isAdmin, page 2 needs it and gives isVerified, and page
 * 1 needs both and leads to bypass. The start-up, hand scan and message routines write to the same
 * screen between their waits, so their timing matters to the interpreter too.
 */
#include "game/Scripts/Levels/Level_1/SecurityCheck/SecurityCheck.h"

#include "engine/core/scene.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/Door.h"
#include "game/Scripts/Inv_System/Inventory_System.h"

namespace game {

namespace {
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
// screen() returns a reference, so the text it gives without a consoleText has to outlive the
// call.
const std::string kNoText;
}  // namespace

// Members missing from this list start at their defaults, so a new field survives a copy only if
// it is added here. onCreate looks up inv and _source again for the copy.
SecurityCheck::SecurityCheck(const SecurityCheck& other)
    : dl::Behaviour(other),
      door(other.door),
      isHackingConsole(other.isHackingConsole),
      hand(other.hand),
      isHandOn(other.isHandOn),
      inputField(other.inputField),
      consoleText(other.consoleText),
      functionNames(other.functionNames),
      functionDisplay(other.functionDisplay),
      isOnFunctionPage(other.isOnFunctionPage),
      commandNames(other.commandNames),
      isAdmin(other.isAdmin),
      isVerified(other.isVerified),
      isbyPassed(other.isbyPassed) {}

void SecurityCheck::describe(dl::TypeBuilder<SecurityCheck>& t) {
  t.field("door", &SecurityCheck::door);
  t.field("isHackingConsole", &SecurityCheck::isHackingConsole);
  t.field("hand", &SecurityCheck::hand);
  t.field("isHandOn", &SecurityCheck::isHandOn);
  t.field("inputField", &SecurityCheck::inputField);
  t.event("OnPuzzleComplete", &SecurityCheck::OnPuzzleComplete);
  t.field("consoleText", &SecurityCheck::consoleText);
  t.field("bootIndicator", &SecurityCheck::bootIndicator);
  t.field("functionNames", &SecurityCheck::functionNames);
  t.field("functionDisplay", &SecurityCheck::functionDisplay);
  t.field("isOnFunctionPage", &SecurityCheck::isOnFunctionPage);
  t.field("commandNames", &SecurityCheck::commandNames);
  t.field("isAdmin", &SecurityCheck::isAdmin);
  t.field("isVerified", &SecurityCheck::isVerified);
  t.field("isbyPassed", &SecurityCheck::isbyPassed);
  t.method("PlaceHand", &SecurityCheck::PlaceHand);
}

// Missing references are logged but do not stop the console: the methods that use them test them
// first.
void SecurityCheck::onCreate() {
  const std::string where = "SecurityCheck on " + object().path() + ": ";
  if (dl::SceneObject* player = scene()->findWithTag("Player")) inv = player->find<Inventory_System>();
  if (!inv) log(where + "no Inventory_System on an object tagged \"Player\"; the hand cannot be placed");
  _source = object().find<dl::SoundSource>();
  if (!consoleText) log(where + "consoleText is not set; the console has no screen");
  if (!inputField)
    log(where + "inputField is not set; nothing can be typed");
  else
    inputField->OnEndEdit.subscribe(*this, [this](dl::Component*, const std::string& text) { OnUserInputEnter(text); });
  // Short lists would leave functions, pages or commands out; say which, and the console
  // treats the missing entries as names nobody can type.
  const std::pair<const char*, std::size_t> lists[] = {{"functionNames", functionNames.size()},
                                                       {"functionDisplay", functionDisplay.size()},
                                                       {"isOnFunctionPage", isOnFunctionPage.size()},
                                                       {"commandNames", commandNames.size()}};
  for (const auto& [name, size] : lists)
    if (size < kListLength) log(where + name + " holds " + std::to_string(size) + " entries, 4 are needed");
}

// A count left above zero would make the first message after re-enabling skip saving the screen,
// and an old text would be put back after it.
void SecurityCheck::onDisable() {
  // Deactivation stops the message routines: none of them is showing any more.
  _messagesShowing = 0;
}

// --- the screen ---

const std::string& SecurityCheck::screen() const { return consoleText ? consoleText->text : kNoText; }

void SecurityCheck::setScreen(const std::string& text) {
  if (consoleText) consoleText->text = text;
}

void SecurityCheck::appendScreen(const std::string& text) {
  if (consoleText) consoleText->text += text;
}

dl::Color SecurityCheck::screenColor() const { return consoleText ? consoleText->color : dl::Color{1, 1, 1, 1}; }

// Looks for the group on the element's own object; without an element or a group nothing fades.
// With inOutSine false the tween keeps its default easing.
void SecurityCheck::fadeInGroupOf(dl::Component* element, float seconds, bool inOutSine) {
  if (!element) return;
  dl::UiGroup* group = element->object().find<dl::UiGroup>();
  if (!group) return;
  dl::TweenBuilder fade = dl::fadeTo(*scene(), *group, 1, seconds);
  if (inOutSine) fade.ease(dl::Ease::InOutSine);
}

// --- start-up and hand ---

dl::Routine SecurityCheck::StartupConsole() {
  // Entries typed while the log runs would fail or mix with it: the field waits.
  setInputOpen(false);
  // The waits add up to 8.5 seconds before the field opens (2 + 0.5 + 2 + 2 + 2) and another 6.5
  // (1.5 + 2 + 3) before the request for the hand, 15 in all.
  if (bootIndicator) dl::fadeTo(*scene(), *bootIndicator, 1, 0.3f);
  co_await dl::wait(2);
  fadeInGroupOf(consoleText.get(), 0.5f, false);
  co_await dl::wait(0.5f);
  setScreen(Messages::kStarting);
  co_await dl::wait(2);
  appendScreen(Messages::kProgress30);
  co_await dl::wait(2);
  appendScreen(Messages::kStartingInput);
  co_await dl::wait(2);
  appendScreen(Messages::kStartupComplete);
  fadeInGroupOf(inputField.get(), 0.5f, true);
  // Entries are taken from here on although the log has three more writes to come, and the last
  // two replace the whole screen.
  setInputOpen(true);
  if (bootIndicator) dl::fadeTo(*scene(), *bootIndicator, 0, 0.5f);
  co_await dl::wait(1.5f);
  appendScreen(Messages::kClearScreen);
  co_await dl::wait(2);
  setScreen("");
  co_await dl::wait(3);
  setScreen(Messages::kPlaceHand);
}

void SecurityCheck::onPointerDown() { PlaceHand(); }

void SecurityCheck::PlaceHand() {
  // RemoveItem uses up the item, so a further press starts another scan only if the inventory
  // still holds one.
  if (!inv || !inv->CheckForItem(kHandItemID)) return;
  inv->RemoveItem(kHandItemID);
  if (hand) hand->setActive(true);
  isHandOn = true;
  startRoutine(ScanHand());
}

dl::Routine SecurityCheck::ScanHand() {
  // Seven seconds from the press to the question. The scan only writes to the screen and changes
  // none of the flags or pages the interpreter tests.
  co_await dl::wait(2);
  setScreen(Messages::kScanning);
  co_await dl::wait(3);
  setScreen(Messages::kWelcome);
  appendScreen(Messages::kAnswerPrompt);
  co_await dl::wait(2);
  appendScreen(Messages::kQuestion);
}

// --- entries ---

void SecurityCheck::OnUserInputEnter(const std::string& text) {
  if (text.empty()) return;
  // Tested first, so a console that is down gives the same answer to any entry, valid command or
  // not.
  if (isbyPassed)
    startRoutine(ShowErrorMessage(Messages::kSystemDown, kRed));
  else if (contains(text, "%") || contains(text, "$"))
    FindFakeFunction(text);
  else
    startRoutine(ShowErrorMessage(Messages::kNotValid, kRed));
  // Has to come after the entry is carried out, because it must see isbyPassed as a bypass in this
  // same entry has left it.
  readyForNextEntry();
}

// An empty field that ends its edit lets the keyboard go (Escape, or a press elsewhere,
// leaves the console); after an entry the field empties and takes the keyboard again,
// unless the console has just gone down: then the keyboard is the player's, for leaving.
void SecurityCheck::readyForNextEntry() {
  if (!inputField) return;
  inputField->text.clear();
  if (!isbyPassed && inputField->live() && inputField->interactable) inputField->focus();
}

void SecurityCheck::setInputOpen(bool open) {
  if (!inputField) return;
  // Cleared before endEdit: should ending the edit hand over an entry, readyForNextEntry then
  // finds the field closed and does not focus it again.
  inputField->interactable = open;
  if (!open) inputField->endEdit();
}

dl::Routine SecurityCheck::ShowErrorMessage(std::string text, dl::Color color) {
  // A message that starts while another one shows keeps what was there before the first
  // of them, so that the screen never ends on a message once they are all over.
  if (_messagesShowing == 0) {
    // The text parameter is taken by value because the routine outlives its caller's string across
    // the wait; a reference could dangle.
    _textUnderMessages = screen();
    _colorUnderMessages = screenColor();
  }
  // Say message 1 starts at 0 s and message 2 at 1 s. The first saves the screen; the second finds
  // the count at 1 and saves nothing. At 3 s the first sees that _latestMessage is 2 and just
  // ends; at 4 s the second puts the saved screen back and the count is 0.
  ++_messagesShowing;
  const std::uint64_t self = ++_latestMessage;
  setScreen(text);
  if (consoleText) consoleText->color = color;
  PlaySound();
  co_await dl::wait(kMessageSeconds);
  --_messagesShowing;
  // Only the latest message puts the screen back; an earlier one ends under it.
  if (self != _latestMessage) co_return;
  setScreen(_textUnderMessages);
  if (consoleText) consoleText->color = _colorUnderMessages;
}

void SecurityCheck::PlaySound() {
  if (!_source) return;
  // Volume and pitch are drawn anew for each message, so repeated messages do not sound alike.
  _source->volume = random().range(0.1f, 0.5f);
  _source->pitch = random().range(0.8f, 1.2f);
  _source->playOneShot(_source->clip);
}

void SecurityCheck::error(const char* text) { startRoutine(ShowErrorMessage(text, kRed)); }
// Unlike error, a note keeps the colour the screen has at the moment of the call.
void SecurityCheck::note(const char* text) { startRoutine(ShowErrorMessage(text, screenColor())); }

void SecurityCheck::makePageCurrent(std::size_t k) {
  // Clearing the whole list first keeps at most one page current. With four entries, k = 2 leaves
  // only the third true; a k beyond the list leaves no page current.
  for (std::size_t i = 0; i < isOnFunctionPage.size(); ++i) isOnFunctionPage[i] = false;
  if (k < isOnFunctionPage.size()) isOnFunctionPage[k] = true;
}

void SecurityCheck::FindFakeFunction(const std::string& text) {
  // An entry with "$" goes to the group of the current page. Page 0 has no group, so there such an
  // entry falls to groupD and is compared with function names. An entry without "$" goes to groupD
  // from any page, which is how the player changes pages.
  const bool command = contains(text, "$");
  if (command && pageCurrent(3)) {
    groupA(text);
  } else if (command && pageCurrent(2)) {
    groupB(text);
  } else if (command && pageCurrent(1)) {
    groupC(text);
  } else {
    groupD(text);
  }
}

// Page 3, the admin request.
void SecurityCheck::groupA(const std::string& text) {
  // The page must be on the screen before command 3 counts: function 3 makes the page current,
  // command 0 shows its text, command 3 grants admin. While a temporary message covers the page,
  // showsPage(3) is false and command 3 is refused.
  if (!showsPage(3) && isCommand(text, 0)) {
    setScreen(page(3));
  } else if (showsPage(3) && isCommand(text, 3)) {
    isAdmin = true;
    setScreen(Messages::kAdminGranted);
  } else {
    error(Messages::kCannotRun);
  }
}

// Page 2, the verification request.
void SecurityCheck::groupB(const std::string& text) {
  // Command 0 shows the page, 1 asks for the ID and 3 answers it. Command 2 cancels at any point
  // but leaves page 2 current, so command 0 can show it again.
  if (!showsPage(2) && isCommand(text, 0)) {
    setScreen(page(2));
  } else if (showsPage(2) && isCommand(text, 1)) {
    setScreen(Messages::kEnterAdminId);
  } else if (isCommand(text, 2)) {
    setScreen(Messages::kCancelledReturn);
  } else if (screen() == Messages::kEnterAdminId && isCommand(text, 3)) {
    setScreen(Messages::kVerified);
    isVerified = true;
  } else {
    error(Messages::kCannotRun);
  }
}

// Page 1, the bypass.
void SecurityCheck::groupC(const std::string& text) {
  // The commands have other roles here than on pages 2 and 3: 1 shows the page, 0 sends the
  // request, 3 confirms it and 2 cancels.
  if (!showsPage(1) && isCommand(text, 1)) {
    setScreen(page(1));
  } else if (isCommand(text, 2)) {
    setScreen(Messages::kCancelled);
  } else if (showsPage(1) && isCommand(text, 0)) {
    setScreen(Messages::kForceRequest);
  } else if (screen() == Messages::kForceRequest && isCommand(text, 3)) {
    bypass();
  } else {
    error(Messages::kCannotRun);
  }
}

void SecurityCheck::bypass() {
  setScreen(Messages::kBypassed);
  // Raised before the flag is set and the door opened, so a listener that runs within the call
  // still finds isbyPassed false. A console without a door counts as bypassed all the same.
  OnPuzzleComplete.raise(this);
  isbyPassed = true;
  if (!door) {
    log("SecurityCheck on " + object().path() + ": door is not set; the bypass opens nothing");
    return;
  }
  door->OpenDoor();
  // Locked while open: the door no longer closes for a player without its key.
  door->isLocked = true;
}

// Function names (no page with commands current, or the entry has no "$").
void SecurityCheck::groupD(const std::string& text) {
  // Names must match the whole entry exactly. A refused function leaves the earlier page current,
  // because makePageCurrent is called only where access is given.
  if (isFunction(text, 0)) {
    setScreen(page(0));
    makePageCurrent(0);
  } else if (isFunction(text, 1)) {
    // From a fresh console, with F and C for functions and commands, the full chain is F3, C0, C3
    // for isAdmin, then F2, C0, C1, C3 for isVerified, then F1, C1, C0, C3 for the bypass.
    if (isAdmin && isVerified) {
      setScreen(Messages::kBypassQuestion);
      makePageCurrent(1);
    } else {
      error(Messages::kNotAuthorised);
    }
  } else if (isFunction(text, 2)) {
    if (!isAdmin) {
      error(Messages::kNotAnAdmin);
    } else if (isVerified) {
      note(Messages::kAlreadyVerified);
    } else {
      setScreen(Messages::kMissingAdmin);
      makePageCurrent(2);
    }
  } else if (isFunction(text, 3)) {
    if (isAdmin) {
      note(Messages::kAlreadyAdmin);
    } else {
      setScreen(Messages::kNoAdminRequest);
      makePageCurrent(3);
    }
  } else {
    error(Messages::kUnknown);
  }
}

}  // namespace game
