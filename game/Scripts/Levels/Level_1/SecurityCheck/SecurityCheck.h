// SecurityCheck: the computer console of the security station. When the station opens it
// types its start-up log and asks for a hand on the biometric scanner; a press on the
// console's collider (or the scanner's button on the on-screen keyboard) places the hand ("Marlows_Hand" from the
// inventory) and brings up a security question that no plain answer passes. Its little command language does: entries
// with "%" name functions (F0..F3, each with a page D0..D3), entries with "$" run commands
// (C0..C3) on the current page. A chain of them makes the player an admin, verifies the
// admin and bypasses the console, which opens the security door for good.
//
// While it starts up, `bootIndicator` (optional) shows and the input field takes no
// entries; once the start-up is complete the field opens. After each entry the field is
// emptied and keeps the keyboard, ready for the next one.
//
// The screen (consoleText's text and colour) is the console's state: the interpreter
// compares entries against what it shows, and the start-up, the hand scan, the temporary
// messages and the interpreter all write it; the last writer is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_text_field.h"

namespace game {

class Door;
class Inventory_System;

class SecurityCheck : public dl::Behaviour {
 public:
  // The console's own messages, as the screen shows them (markers included).
  struct Messages {
    static constexpr const char* kStarting = "%cl'Starting System'";
    static constexpr const char* kProgress30 = "\n%dp 30%";
    static constexpr const char* kStartingInput = "\n%cl 'Starting User Input System'";
    static constexpr const char* kStartupComplete = "\n%dp 100% \n%cl 'Startup Complete'";
    static constexpr const char* kClearScreen = "\n%sf clrscr";
    static constexpr const char* kPlaceHand = "Please place your hand on the biometric scanner.";
    static constexpr const char* kScanning = "Scanning Hand...";
    static constexpr const char* kWelcome = "Welcome Owen Marlow.";
    static constexpr const char* kAnswerPrompt = "\nPlease answer the following question";
    static constexpr const char* kQuestion = "\n --- \nWho is your wife?";
    static constexpr const char* kSystemDown = "%cE 'System down.'";
    static constexpr const char* kNotValid = "Not valid!";
    static constexpr const char* kCannotRun = "%cE 'Cannot run command";
    static constexpr const char* kAdminGranted = "%cL 'Admin access granted!'";
    static constexpr const char* kEnterAdminId = "%cL 'Please enter your admin ID.'";
    static constexpr const char* kCancelledReturn = "%cL 'Process cancelled. Please return back or restart.'";
    static constexpr const char* kVerified = "%cL 'Admin has been veiried for 1 hour only for security purpose's.'";
    static constexpr const char* kCancelled = "%cL 'Process cancelled.'";
    static constexpr const char* kForceRequest =
        "%cL 'Force Request Sent.' \n%cL 'Please enter you name for verification.'";
    static constexpr const char* kBypassed = "%cL 'System Bypassed.' \n %cE 'System files corrupted, shutting down.'";
    static constexpr const char* kBypassQuestion =
        "%c: 'Are you sure you would like to bypass the current securit question? This could break the entire "
        "database.'";
    static constexpr const char* kNotAuthorised = "%cE 'Not authorised.'";
    static constexpr const char* kNotAnAdmin = "%cE 'Not an authorised admin.";
    static constexpr const char* kAlreadyVerified = "%cL 'You are verified for 1 hour.";
    static constexpr const char* kMissingAdmin =
        "%cL 'Missing authorised Admin, Cannot send normal verification request.'";
    static constexpr const char* kAlreadyAdmin = "%cL 'Already Admin.";
    static constexpr const char* kNoAdminRequest = "%cL 'Cannot send admin access request normally.'";
    static constexpr const char* kUnknown = "%cE 'Could not run command/function.'";
  };
  static constexpr const char* kHandItemID = "Marlows_Hand";
  static constexpr dl::Color kRed{1, 0, 0, 1};
  // How long a temporary message stays on the screen.
  static constexpr float kMessageSeconds = 3;
  static constexpr std::size_t kListLength = 4;

  dl::Handle<Door> door;
  bool isHackingConsole = false;
  dl::Handle<dl::SceneObject> hand;
  bool isHandOn = false;
  dl::Handle<dl::UiTextField> inputField;
  // Shown while the console starts up; optional.
  dl::Handle<dl::UiGroup> bootIndicator;
  dl::Event<> OnPuzzleComplete;
  dl::Handle<dl::UiText> consoleText;
  std::vector<std::string> functionNames;
  std::vector<std::string> functionDisplay;
  std::vector<bool> isOnFunctionPage;
  std::vector<std::string> commandNames;
  bool isAdmin = false;
  bool isVerified = false;
  // The first level's console begins with false (level data); true means the console is down.
  bool isbyPassed = true;
  dl::Handle<Inventory_System> inv;

  SecurityCheck() = default;
  // A copy starts without the player's inventory, its source and running messages.
  SecurityCheck(const SecurityCheck& other);

  dl::Routine StartupConsole();
  dl::Routine ScanHand();
  void OnUserInputEnter(const std::string& text);
  dl::Routine ShowErrorMessage(std::string text, dl::Color color);

  void onCreate() override;
  void onDisable() override;
  // The press on the console's collider: places the hand if the player carries it.
  void onPointerDown() override;
  // The same from a button (the gamepad's way to the scanner).
  void PlaceHand();

  static void describe(dl::TypeBuilder<SecurityCheck>& t);

 private:
  void FindFakeFunction(const std::string& text);
  void PlaySound();
  void readyForNextEntry();
  void setInputOpen(bool open);

  // The screen, read and written through consoleText (empty when level data left it unset).
  const std::string& screen() const;
  void setScreen(const std::string& text);
  void appendScreen(const std::string& text);
  dl::Color screenColor() const;
  void fadeInGroupOf(dl::Component* element, float seconds, bool inOutSine);

  bool pageCurrent(std::size_t k) const { return k < isOnFunctionPage.size() && isOnFunctionPage[k]; }
  void makePageCurrent(std::size_t k);
  bool isFunction(const std::string& text, std::size_t k) const {
    return k < functionNames.size() && text == functionNames[k];
  }
  bool isCommand(const std::string& text, std::size_t k) const {
    return k < commandNames.size() && text == commandNames[k];
  }
  bool showsPage(std::size_t k) const { return k < functionDisplay.size() && screen() == functionDisplay[k]; }
  std::string page(std::size_t k) const { return k < functionDisplay.size() ? functionDisplay[k] : std::string(); }
  void error(const char* text);
  void note(const char* text);

  void groupA(const std::string& text);
  void groupB(const std::string& text);
  void groupC(const std::string& text);
  void groupD(const std::string& text);
  void bypass();

  dl::SoundSource* _source = nullptr;
  // Overlapping temporary messages: the screen from before the first of them, and which one
  // started last (only that one puts the screen back).
  int _messagesShowing = 0;
  std::uint64_t _latestMessage = 0;
  std::string _textUnderMessages;
  dl::Color _colorUnderMessages{1, 1, 1, 1};
};

}  // namespace game
