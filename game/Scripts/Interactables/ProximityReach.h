// The few steps that every usable object near the player repeats: finding the player and
// its input manager at creation, measuring the distance in the plane or in space, and
// fading a prompt group in while the player is within reach and out otherwise. Each
// behaviour keeps its own fields, gates and handler; these are the shared pieces only.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween_id.h"

namespace dl {
class Scene;
class SceneObject;
class UiGroup;
}  // namespace dl

namespace game {

class PlayerInputManager;

// The object tagged "Player", or null.
dl::SceneObject* findPlayer(const dl::Scene& scene);
// The input manager on that player, or null.
PlayerInputManager* playerInputManagerOf(dl::SceneObject* player);

// x and y only.
float planeDistance(dl::Vec3 a, dl::Vec3 b);
// x, y and z.
float spaceDistance(dl::Vec3 a, dl::Vec3 b);

// A distance exactly equal to the range is within reach.
inline bool withinReach(float distance, float range) { return distance <= range; }

// Starts this frame's prompt fade: to 1 over 1 s within reach, else to 0 over
// `fadeOutSeconds`, from where the prompt is now. The newest fade wins every write, so the
// caller's previous one (`last`, which then holds the new one) ends here when it would end
// no later; only a longer one keeps running, as before, instead of a second's worth of
// fades piling up.
void fadePrompt(dl::Scene& scene, dl::UiGroup& prompt, bool inReach, float fadeOutSeconds, dl::TweenId& last);

// Claims this frame's Interact press for the caller: false when another object has
// already acted on it. Without an input manager there is no press to share: true.
bool claimInteract(PlayerInputManager* manager);

// The first UI group on the object itself or, failing that, on its children.
dl::UiGroup* findPromptGroup(const dl::SceneObject& object);

}  // namespace game
