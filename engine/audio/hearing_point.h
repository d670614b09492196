// HearingPoint: the spot the player hears from. Put one on the camera's object: every
// audio update places the listener at that object's x and y with z at 0, so how far the
// camera stands from the scene does not dull every sound; only distance across the scene
// counts. While several are live, the one that went live last is used.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace dl {

class HearingPoint : public Component {
 public:
  // World units from the hearing point, left or right, at which a placed sound comes
  // wholly from one side: about half the width the camera shows, so a sound's pan
  // follows where its source is on the screen.
  float panWidth = 8;

  static void describe(TypeBuilder<HearingPoint>& t);

 protected:
  void onLiveChanged(bool live) override;
  void onRemoved() override;
};

}  // namespace dl
