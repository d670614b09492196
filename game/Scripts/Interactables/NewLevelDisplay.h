// NewLevelDisplay: a trigger zone that shows the name of a level or area once. When the
// player walks in, `lvlDisplay` (a text with its own UI group) shows `lvlName`, fades in
// over `fadeDuration`, stays 4 s, fades out, and the zone removes itself, so the title
// shows once per scene load.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"

namespace game {

class NewLevelDisplay : public dl::Behaviour {
 public:
  std::string lvlName;
  dl::Handle<dl::UiText> lvlDisplay;
  // Seconds of the fade in and of the fade out.
  float fadeDuration = 2;

  void onCreate() override;
  void onTriggerEnter(dl::Component& other) override;

  static void describe(dl::TypeBuilder<NewLevelDisplay>& t);

 private:
  dl::Routine ShowLevel();
};

}  // namespace game
