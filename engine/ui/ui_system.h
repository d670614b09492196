// UiSystem: the UI of one scene. It keeps the live canvases, lays them out each frame,
// and in the scene's pointer phase (after the fixed steps) runs, in order:
//   1. the pointer on the UI: the topmost element under it whose groups block the
//      pointer takes it (an open drop-down's list first); hover, press, drag, release
//      and click go to the control on that element or its nearest parent control;
//   2. the focused text field's typing and editing keys;
//   3. keyboard and gamepad navigation, submit and cancel for the selected control;
//   4. the pointer on the world (WorldPointer), unless the UI took the pointer.
// Controls that are not interactable (themselves or through a group) still take the
// pointer but hear nothing. The frame's input comes from the engine's InputDevices
// (step() takes a ready-made record, for tests).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/core/tracked.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/world_pointer.h"

namespace dl {

class Scene;
class UiCanvas;
class UiControl;
class UiDropdown;
class UiRect;
class UiTextField;
class UiDrawList;
struct CameraProjection;

// What a player did to a control, for the sounds that answer it: the pointer came onto a
// control, navigation moved the selection or stepped a control's value, or a control was
// clicked or submitted.
enum class UiCue { Hover, Move, Confirm };

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(scene) {}
  // The scene's UI system, made on first use.
  static UiSystem& of(Scene& scene);

  void track(UiCanvas& canvas, bool live);
  void pointerPhase(Scene& scene) override;
  void step(const UiInputFrame& in);

  // Every element of the live canvases laid out for a window of `screenSize` pixels, in
  // draw order: world canvases, then screen canvases, each by sorting order, each in
  // tree order. Elements of inactive objects and disabled elements are left out.
  // The walk over the scene that finds them is kept as a plan and redone only when the
  // scene's shape changed (activation, enabling, components or objects added, moved or
  // destroyed) or a canvas came or went; the layouts themselves are computed every call
  // from the current rects and groups. The list lives until the next call.
  const std::vector<UiNode>& layOut(Vec2 screenSize) const;
  // The frame's quads. World canvases need the camera they are seen through (skipped
  // without one).
  void buildDrawList(Vec2 screenSize, const CameraProjection* camera, UiDrawList& out) const;
  // The topmost element that takes the pointer at a window point, or null.
  const UiNode* elementAt(const std::vector<UiNode>& nodes, Vec2 windowPoint, Vec2 windowSize, Vec2& local) const;

  UiControl* selected() const { return selected_.get(); }
  void select(UiControl* control);
  UiTextField* focusedField() const { return focused_.get(); }
  // Focuses a field (null: none); the field that had focus ends its edit.
  void focusField(UiTextField* field);
  // Whether the UI had the pointer in the last step.
  bool pointerOverUi() const { return pointerOverUi_; }
  WorldPointer& worldPointer() { return world_; }
  // Raised with the control concerned as sender.
  Event<UiCue> cues;
  // The player's text size: font sizes on screen canvases that follow it are multiplied
  // by this (1 as designed; kept within [0.5, 3]).
  void setTextScale(float scale);
  float textScale() const { return textScale_; }

 private:
  // A canvas point under a window point, or false (world canvas without a camera, or
  // the canvas plane seen edge-on).
  bool canvasPoint(const UiCanvas& canvas, Vec2 windowPoint, Vec2 windowSize, Vec2& out) const;
  UiControl* controlFor(const UiNode& node) const;
  const UiNode* nodeOf(const std::vector<UiNode>& nodes, const UiControl* control) const;
  bool usable(const std::vector<UiNode>& nodes, const UiControl* control) const;
  void pointer(const std::vector<UiNode>& nodes, const UiInputFrame& in);
  void editing(const UiInputFrame& in);
  void navigation(const std::vector<UiNode>& nodes, const UiInputFrame& in);
  UiControl* neighbour(const std::vector<UiNode>& nodes, const UiNode& from, UiDirection direction) const;
  Vec2 windowCentre(const UiNode& node, Vec2 windowSize) const;
  // One object of a canvas's tree that lies on the way to a live element, in tree order.
  struct PlanStep {
    const SceneObject* object = nullptr;
    int parent = -1;                // index of the parent's step; -1 at the canvas root
    const UiRect* rect = nullptr;   // an enabled rect below the root
    std::uint32_t groupsEnd = 0;    // this step's groups end here in planGroups_
    std::uint32_t elementsEnd = 0;  // and its live elements here in planElements_
  };
  struct PlanCanvas {
    UiCanvas* canvas = nullptr;
    std::uint32_t stepsBegin = 0, stepsEnd = 0;  // its tree's steps
  };
  void refreshPlan() const;
  void planTree(const SceneObject& o, int parent, bool root) const;
  void layOutInto(std::vector<UiNode>& out, Vec2 screenSize) const;

  Scene& scene_;
  std::vector<UiCanvas*> canvases_;
  Handle<UiControl> hovered_, pressed_, selected_;
  Handle<UiTextField> focused_;
  UiInputReader reader_;
  WorldPointer world_;
  bool pointerOverUi_ = false;
  Vec2 windowSize_{1920, 1080};
  float textScale_ = 1;
  // The plan and the buffers of the last layouts (kept to spare allocations each frame).
  mutable std::vector<PlanCanvas> planCanvases_;
  mutable std::vector<PlanCanvas> canvasOrder_;
  mutable std::vector<PlanStep> planSteps_;
  mutable std::vector<const UiGroup*> planGroups_;
  mutable std::vector<UiElement*> planElements_;
  mutable std::vector<const UiDropdown*> planDropdowns_;  // of planElements_
  mutable std::vector<UiLayout> stepLayouts_;
  mutable std::vector<UiGroupState> stepGroups_;
  mutable std::vector<UiNode> laidOut_;
  mutable std::vector<UiNode> stepNodes_;
  mutable std::uint64_t planShape_ = ~std::uint64_t{0};
  mutable std::uint64_t planEndings_ = ~std::uint64_t{0};
  mutable bool planStale_ = true;
};

}  // namespace dl
