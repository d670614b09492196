// A small definition and a recorder of action phases, shared by the input tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/tracked.h"
#include "engine/input/action_set.h"

namespace dltest {

// "Use": a button on E and the gamepad's west button. "Move": a value with the initial-
// state check, a WASD composite and the left stick. "Jump": a button on space.
inline constexpr const char* kTestDefinition = R"({
  "name": "Test",
  "maps": [ { "name": "Main", "id": "map-1",
    "actions": [
      { "name": "Use",  "type": "Button", "id": "act-use",  "expectedControlType": "Button", "initialStateCheck": false },
      { "name": "Move", "type": "Value",  "id": "act-move", "expectedControlType": "Vector2", "initialStateCheck": true },
      { "name": "Jump", "type": "Button", "id": "act-jump", "expectedControlType": "Button" } ],
    "bindings": [
      { "path": "<Keyboard>/e", "groups": "Keyboard", "action": "Use", "id": "b-use-key" },
      { "path": "<Gamepad>/buttonWest", "groups": "Gamepad", "action": "Use", "id": "b-use-pad" },
      { "name": "2D Vector", "path": "2DVector", "action": "Move", "isComposite": true },
      { "name": "up", "path": "<Keyboard>/w", "groups": "Keyboard", "action": "Move", "isPartOfComposite": true },
      { "name": "down", "path": "<Keyboard>/s", "groups": "Keyboard", "action": "Move", "isPartOfComposite": true },
      { "name": "left", "path": "<Keyboard>/a", "groups": "Keyboard", "action": "Move", "isPartOfComposite": true },
      { "name": "right", "path": "<Keyboard>/d", "groups": "Keyboard", "action": "Move", "isPartOfComposite": true },
      { "path": "<Gamepad>/leftStick", "groups": "Gamepad", "action": "Move" },
      { "path": "<Keyboard>/space", "groups": "Keyboard", "action": "Jump" } ] } ],
  "controlSchemes": [
    { "name": "Keyboard", "bindingGroup": "Keyboard", "devices": [ { "devicePath": "<Keyboard>" } ] },
    { "name": "Gamepad", "bindingGroup": "Gamepad", "devices": [ { "devicePath": "<Gamepad>" } ] } ]
})";

// Writes "Use:started", "Use:performed", ... for every phase of every action of a set.
struct PhaseLog {
  std::vector<std::string> lines;
  std::vector<dl::Vec2> values;

  void watch(dl::ActionSet& set) {
    for (dl::Action* a : set.actions()) {
      a->started.subscribe([this](const dl::ActionContext& c) { note(c, "started"); });
      a->performed.subscribe([this](const dl::ActionContext& c) { note(c, "performed"); });
      a->canceled.subscribe([this](const dl::ActionContext& c) { note(c, "canceled"); });
    }
  }
  void clear() {
    lines.clear();
    values.clear();
  }

 private:
  void note(const dl::ActionContext& c, const char* phase) {
    lines.push_back(c.action->name() + ":" + phase);
    values.push_back(c.value<dl::Vec2>());
  }
};

// Devices, a set built from the test definition and attached, and a frame counter.
struct InputRig {
  dl::InputDevices devices;
  std::unique_ptr<dl::ActionSet> set = dl::ActionSet::fromJson(kTestDefinition, "test.json");
  PhaseLog log;
  std::uint64_t frame = 0;

  InputRig() {
    set->attach(devices);
    log.watch(*set);
  }
  void deliver() {
    ++frame;
    devices.deliverFrame(frame, static_cast<double>(frame) / 60.0);
  }
  dl::Action& action(const char* name) { return *set->findAction(name, true); }
};

}  // namespace dltest
