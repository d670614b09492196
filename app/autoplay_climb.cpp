// The autoplay getting up to things that lie high: by a ladder whose head leads to them,
// or by a crate pushed against what they lie on and two pulls up. Getting down needs
// nothing: a player walking off a slab or a shelf lands safely.
#include <algorithm>
#include <cmath>

#include "app/autoplay_pilot.h"
#include "engine/core/scene_object.h"

namespace dlapp::autoplay {

namespace {

dl::SceneObject* playerPart(const WorldView& world, const char* type) {
  dl::SceneObject* p = world.player();
  for (dl::SceneObject* o : world.withType(type))
    if (p && o->isDescendantOf(*p)) return o;
  return nullptr;
}

}  // namespace

bool Pilot::onLadder() const {
  dl::SceneObject* climber = playerPart(*world_, "LadderClimbing");
  return climber && world_->flag(*climber, "LadderClimbing.isOnladder");
}

bool Pilot::needsClimb(const Reach& reach) const {
  const dl::Vec3 f = feet();
  return reach.centre.y > f.y && !reach.covers({reach.centre.x, f.y, f.z}, 0.05f);
}

bool Pilot::ledgeAhead() const {
  dl::SceneObject* hands = playerPart(*world_, "Ledge_Detection");
  return hands && world_->flag(*hands, "Ledge_Detection.ledgeDetected");
}

bool Pilot::pullUp() {
  if (!ledgeAhead() || danger_ || now_ - pulledAt_ < 1.5) return false;
  hands_.tap(keys::kLedgeClimb);
  pulledAt_ = now_;
  return true;
}

dl::SceneObject* Pilot::ladderToward(const Reach& reach) const {
  dl::SceneObject* hands = playerPart(*world_, "Ledge_Detection");
  const nlohmann::json ground = hands ? world_->field(*hands, "Ledge_Detection.groundLayerMask") : nlohmann::json();
  for (dl::SceneObject* ladder : world_->withType("Ladder")) {
    dl::SceneObject* head = world_->reference(*ladder, "Ladder.endPoint");
    if (!head) continue;
    const dl::Vec3 top = head->position();
    if (std::fabs(top.y - reach.centre.y) > 1.8f || top.y < feet().y + 1) continue;
    // The head must lead there: something to stand on all the way, about its height.
    bool connected = true;
    const float step = reach.centre.x > top.x ? 0.25f : -0.25f;
    for (float x = top.x; (step > 0 ? x <= reach.centre.x : x >= reach.centre.x) && connected; x += step)
      connected = world_->solidIn({x, top.y - 0.8f}, {0.1f, 1.2f}, ground);
    if (connected) return ladder;
  }
  return nullptr;
}

void Pilot::climbToward(const Reach& reach) {
  climbing_ = true;
  const dl::Vec3 f = feet();
  dl::SceneObject* climber = playerPart(*world_, "LadderClimbing");
  const bool onLadder = climber && world_->flag(*climber, "LadderClimbing.isOnladder");
  if (onLadder && reach.centre.y < f.y - 0.5f) {
    // What it wants lies below: down to the ground and off.
    hands_.hold(keys::kUp, false);
    const bool ground = world_->flag(*climber, "LadderClimbing.isGroundInReach");
    hands_.hold(keys::kDown, !ground);
    if (ground) interact(1.0);
    return;
  }
  hands_.hold(keys::kDown, false);
  if (onLadder) {
    // Up step by step until the rungs end, then off at the head.
    if (f.y > climbHighest_ + 0.05f) climbHighest_ = f.y, climbRoseAt_ = now_;
    const bool atHead = world_->flag(*climber, "LadderClimbing.isLadderEndNear");
    if (now_ - climbRoseAt_ > 0.6 && atHead) {
      hands_.hold(keys::kUp, false);
      if (interact(1.0)) beat("up the ladder");
    } else {
      hands_.hold(keys::kUp, true);
    }
    return;
  }
  hands_.hold(keys::kUp, false);
  if (dl::SceneObject* ladder = ladderToward(reach)) {
    const bool inReach = climber && world_->flag(*climber, "LadderClimbing.isLadderInReach");
    const Reach foot{ladder->position(), 1, ReachKind::Plane};
    if ((walkTo(ladder->position().x, foot) || (inReach && std::fabs(f.x - ladder->position().x) < 0.3f)) && inReach &&
        interact(1.0)) {
      climbHighest_ = f.y;
      climbRoseAt_ = now_;
    }
    return;
  }
  // No ladder: a crate pushed to the foot of what the thing lies on, then up the edges.
  for (dl::SceneObject* crate : world_->withType("MoveableCrate")) {
    const dl::Vec3 at = crate->position();
    if (std::fabs(at.x - reach.centre.x) > 16 || std::fabs(at.y - f.y) > 3) continue;
    if (std::any_of(settledCrates_.begin(), settledCrates_.end(), [crate](const auto& h) { return h.get() == crate; }))
      break;
    const nlohmann::json size = world_->field(*crate, "CollisionBox.size");
    const float half = size.is_array() && !size.empty() ? size[0].get<float>() / 2 : 1.0f;
    const int side = reach.centre.x > at.x ? 1 : -1;
    const float behind = at.x - side * (half + 0.5f);
    const bool grabbed = world_->flag(*crate, "MoveableCrate.isGrabbed");
    if (!grabbed && f.y > at.y + 0.5f) {
      // Up on something: off its far end, away from where the crate goes.
      hands_.hold(keys::kInteract, false);
      walkTo(f.x - side * 30, Reach{{f.x - side * 30, f.y, f.z}, 0.2f, ReachKind::Plane});
      return;
    }
    if (!grabbed && (f.x - at.x) * side > -half) {
      // On the wrong side: over it.
      hands_.hold(keys::kInteract, false);
      walkTo(behind, Reach{{behind, f.y, f.z}, 0.2f, ReachKind::Plane});
      return;
    }
    if (!grabbed) {
      if (!walkTo(behind, Reach{{behind, f.y, f.z}, 0.6f, ReachKind::Plane})) return;
      // Held until it is grabbed, facing it.
      hands_.hold(keys::kInteract, true);
      wanted_ = 0;
      pushedFrom_ = at.x;
      pushMovedAt_ = now_;
      return;
    }
    // Pushed until it stops against something.
    hands_.hold(keys::kInteract, true);
    wanted_ = side;
    if (std::fabs(at.x - pushedFrom_) > 0.05f) pushedFrom_ = at.x, pushMovedAt_ = now_;
    if (now_ - pushMovedAt_ > 0.8) {
      hands_.hold(keys::kInteract, false);
      wanted_ = 0;
      settledCrates_.emplace_back(crate);
      beat("pushed the crate to " + std::to_string(static_cast<int>(std::lround(at.x))));
    }
    return;
  }
  // Up every edge on the way.
  walkTo(reach.centre.x, reach);
}

}  // namespace dlapp::autoplay
