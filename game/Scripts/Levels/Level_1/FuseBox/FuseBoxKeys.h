// FuseBoxKeys: works a fuse box panel without a mouse. While the inspect camera `view` is
// active and looking at this panel, the arrow keys or the gamepad's d-pad move a choice
// over `targets` (a grid, `columns` wide, row by row), and Enter or the gamepad's south
// button presses the chosen one as a pointer press would (the east button is the pad's way
// back out of the box). `highlight` (optional) sits on
// the chosen target while the panel is worked. These keys are not the player's, so the
// player can still walk with the box open.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace game {

class FuseBoxKeys : public dl::Behaviour {
 public:
  // Within this distance (x and y) of the panel the camera is looking at it.
  static constexpr float kLookReach = 1;

  dl::Handle<dl::SceneObject> view;
  std::vector<dl::Handle<dl::SceneObject>> targets;
  std::int32_t columns = 1;
  dl::Handle<dl::SceneObject> highlight;

  void onFrame() override;

  std::int32_t chosen() const { return _chosen; }

  static void describe(dl::TypeBuilder<FuseBoxKeys>& t);

 private:
  bool looking() const;
  void move(std::int32_t step);
  void pressChosen();
  void showHighlight(bool visible);

  std::int32_t _chosen = 0;
  // Which of left, right, up, down and press were held last frame: a move per press.
  std::uint8_t _held = 0;
};

}  // namespace game
