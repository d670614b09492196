/*
 * Registers panWidth as a field and reports to the scene's AudioSystem when this point goes live,
 * stops being live or is removed; without a scene or that service the hooks do nothing.
 */
#include "engine/audio/hearing_point.h"

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"

namespace dl {

void HearingPoint::describe(TypeBuilder<HearingPoint>& t) { t.field("panWidth", &HearingPoint::panWidth); }

void HearingPoint::onLiveChanged(bool live) {
  Scene* s = scene();
  if (AudioSystem* audio = s ? s->context().service<AudioSystem>() : nullptr) audio->trackHearingPoint(*this, live);
}

void HearingPoint::onRemoved() {
  Scene* s = scene();
  if (AudioSystem* audio = s ? s->context().service<AudioSystem>() : nullptr) audio->trackHearingPoint(*this, false);
}

}  // namespace dl
