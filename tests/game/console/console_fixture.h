// The security station fixture (tests/data/console/station.scene.json) loaded through the
// real loader, worked as the player works it: Interact on the keyboard, entries typed into
// the console's field and ended with Enter, the pointer pressed on the scanner.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera_projection.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_text_field.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Levels/Level_1/SecurityCheck/Lvl1_SecurityCheck_Interact.h"
#include "game/Scripts/Levels/Level_1/SecurityCheck/SecurityCheck.h"
#include "support/game_world.h"

namespace dltest {

// The console's texts exactly as the player must see them, written out here rather than
// taken from the game code, so a typo in either shows as a failure.
struct Msg {
  // Texts that start with a newline are added below what the screen already shows, so a test
  // builds the expected screen by joining them in order: kStarting, then kProgress30, and so on.
  // The others are compared as a whole screen of their own.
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
  // Answers an entry made after the bypass. It shows for three seconds, then kBypassed comes back.
  static constexpr const char* kSystemDown = "%cE 'System down.'";
  static constexpr const char* kNotValid = "Not valid!";
  static constexpr const char* kCannotRun = "%cE 'Cannot run command";
  static constexpr const char* kAdminGranted = "%cL 'Admin access granted!'";
  static constexpr const char* kEnterAdminId = "%cL 'Please enter your admin ID.'";
  static constexpr const char* kCancelledReturn = "%cL 'Process cancelled. Please return back or restart.'";
  static constexpr const char* kVerified = "%cL 'Admin has been veiried for 1 hour only for security purpose's.'";
  static constexpr const char* kCancelled = "%cL 'Process cancelled.'";
  // One screen of two lines, held in a single literal because the console puts both up in answer
  // to one entry.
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

// Holds one loaded station per test. The constructor looks the parts up by their names in the
// scene file, so renaming an object there means changing the path here.
class SecurityStation : public ::testing::Test {
 protected:
  SecurityStation() {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/console/station.scene.json");
    dl::Scene& s = world.scene();
    console = s.find("Console")->find<game::SecurityCheck>();
    station = s.find("Station")->find<game::Lvl1_SecurityCheck_Interact>();
    text = s.find("Console/Screen/ConsoleText")->find<dl::UiText>();
    field = s.find("Console/Screen/InputField")->find<dl::UiTextField>();
    inventory = s.find("Player")->find<game::Inventory_System>();
    // One frame runs before the test body, so tests start from a scene that has already updated
    // once.
    world.frame();
  }

  // Press and release fall in separate frames, so two taps of the same key in a row count as two
  // presses.
  void tap(const char* path) {
    world.devices->press(path);
    world.frame();
    world.devices->release(path);
    world.frame();
  }
  // Interact toggles the station: the same call opens it or closes it, depending on its state.
  void pressInteract() { tap("<Keyboard>/e"); }
  // The player clears the field, types the entry and presses Enter.
  void enter(const std::string& entry) {
    // Without this, text left from an earlier entry would become part of the new one.
    field->text.clear();
    // Focus is not checked here. While the console is still starting, the field refuses it and the
    // typed text is lost, which the start-up test relies on.
    field->focus();
    world.frame();
    world.devices->typeText(entry);
    world.frame();
    tap("<Keyboard>/enter");
  }
  // A reference to the live text: copy it to compare a screen with a later one.
  const std::string& screen() const { return text->text; }
  // Gives -1 when no page flag is set. If several were set, the highest index would win, so this
  // does not prove that only one is.
  int currentPage() const {
    int page = -1;
    for (std::size_t k = 0; k < console->isOnFunctionPage.size(); ++k)
      if (console->isOnFunctionPage[k]) page = static_cast<int>(k);
    return page;
  }
  // The pointer over a world point as the active camera shows it, pressed and released.
  void clickWorld(dl::Vec3 at) {
    const dl::ViewCamera* camera = world.scene().findComponent<dl::ViewCamera>();
    const dl::Vec3 p = dl::CameraProjection::of(*camera, {1920, 1080}).worldToScreen(at);
    // The projection and the pointer count y from opposite edges of the 1080 high screen: a
    // projected y of 300 becomes 780. The height must match the size given to the projection
    // above.
    world.devices->setPointer(p.x, 1080 - p.y);
    // The pointer rests on its target for a frame before the button goes down.
    world.frame();
    world.devices->pointerDown();
    world.frame();
    world.devices->pointerUp();
    world.frame();
  }
  void clickScanner() { clickWorld(world.scene().find("Console/Hand")->position()); }

  // Owns the scene. The pointers below are borrowed from it and hold only while that scene stays
  // loaded.
  GameWorld world;
  game::SecurityCheck* console = nullptr;
  game::Lvl1_SecurityCheck_Interact* station = nullptr;
  dl::UiText* text = nullptr;
  dl::UiTextField* field = nullptr;
  game::Inventory_System* inventory = nullptr;
};

}  // namespace dltest
