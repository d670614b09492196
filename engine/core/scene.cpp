/*
 * Keeps each component's running state in step with the tree. Activation, enabling and joining
 * lead through refresh() to wakeAndSchedule(), which compares what should be live with what is and
 * calls the matching steps. First enables and creations are queued for fixed points of the frame,
 * and destruction is queued for its end. Handlers may change the scene while it is being walked,
 * so the frame loops go by index and the queues hold handles that are checked before use.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/object_copy.h"

namespace dl {

Scene::Scene(std::string name, EngineContext& context)
    : name_(std::move(name)), context_(context), routines_(context.clock, context.log) {}

Scene::~Scene() {
  // With this set, refresh() treats every object as inactive, so the passes below only switch
  // components off.
  tearingDown_ = true;
  // Every component leaves the running scene and hears of its end while the systems
  // and the other objects still exist; only then is anything deleted.
  for (auto& r : roots_) forEachComponent(*r, false, &Scene::refresh);
  for (auto& r : roots_) forEachComponent(*r, true, &Scene::refresh);
  for (auto& r : roots_) retire(*r);
  roots_.clear();
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
  return adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
  if (parent) return parent->addChild(std::move(tree));
  SceneObject& ref = *tree;
  tree->parent_ = nullptr;
  tree->invalidateWorld();
  // The scene pointer has to be set before refreshTree(), since refresh() ignores components whose
  // owner belongs to no scene or another one.
  tree->setSceneRecursive(this);
  roots_.push_back(std::move(tree));
  refreshTree(ref);
  return ref;
}

// Hands over ownership without calling any steps; returns null when the object is not a root.
std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  roots_.erase(it);
  return out;
}

SceneObject& Scene::spawn(const SceneObject& source, Vec3 position, Quat rotation, SceneObject* parent) {
  auto copy = copyObjectTree(source);
  // Placed before it joins, so its first steps see where it is.
  if (parent) {
    copy->setLocalPosition(parent->worldToLocal().transformPoint(position));
    // Removes the parent's turn from the wanted world rotation: under a parent at 30 degrees about
    // z, a wanted 90 becomes a local 60.
    copy->setLocalRotation(parent->rotation().inverse() * rotation);
  } else {
    copy->setLocalPosition(position);
    copy->setLocalRotation(rotation);
  }
  return adopt(std::move(copy), parent);
}

SceneObject& Scene::spawn(const SceneObject& source, SceneObject* parent) {
  return adopt(copyObjectTree(source), parent);
}

// Only queues the request. With a delay of 1.5 at game time 4 the object is due at 5.5; a zero or
// negative delay leaves it to the next runDestruction().
void Scene::destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    delayed_.push_back({Handle<SceneObject>(&object), context_.clock.time() + delaySeconds});
  } else {
    doomed_.emplace_back(&object);
  }
}

void Scene::destroy(Component& component) { doomedComponents_.emplace_back(&component); }

// Compares the object itself only: a child whose parent is queued still reports false.
bool Scene::destroyRequested(const SceneObject& object) const {
  for (const auto& d : delayed_)
    if (d.object.get() == &object) return true;
  for (const auto& d : doomed_)
    if (d.get() == &object) return true;
  return false;
}

// "Level/Door" looks for "Door" under each root named "Level" in turn, so a root without a match
// does not hide a later one of the same name.
SceneObject* Scene::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view top = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != top) continue;
    if (slash == std::string_view::npos) return r.get();
    if (SceneObject* found = r->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
void collectTagged(SceneObject& o, std::string_view tag, std::vector<SceneObject*>& out, bool firstOnly) {
  // An inactive object hides its whole subtree, even children that are active themselves.
  if (!o.activeSelf()) return;
  if (o.tag() == tag) {
    out.push_back(&o);
    if (firstOnly) return;
  }
  for (const auto& c : o.children()) {
    if (firstOnly && !out.empty()) return;
    collectTagged(*c, tag, out, firstOnly);
  }
}
}  // namespace

SceneObject* Scene::findWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& r : roots_) {
    collectTagged(*r, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& r : roots_) collectTagged(*r, tag, out, false);
  return out;
}

void Scene::forEachComponent(SceneObject& root, bool behaviours, void (Scene::*fn)(Component&)) {
  // Index loops: a step may add components or children while we walk.
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    if ((dynamic_cast<Behaviour*>(&c) != nullptr) == behaviours) (this->*fn)(c);
  }
  for (std::size_t i = 0; i < root.children_.size(); ++i) forEachComponent(*root.children_[i], behaviours, fn);
}

void Scene::refreshTree(SceneObject& object) {
  // Counted even before the scene starts, so caches notice changes made while it is being built.
  ++shapeChanges_;
  if (!started_) return;
  // Engine parts first, so behaviours woken by this change find them in place.
  forEachComponent(object, false, &Scene::refresh);
  forEachComponent(object, true, &Scene::refresh);
}

void Scene::refresh(Component& c) {
  ++shapeChanges_;
  if (!started_ || !c.owner_ || c.owner_->scene_ != this) return;
  const bool objectActive = !tearingDown_ && c.owner_->activeInScene();
  wakeAndSchedule(c, objectActive);
}

// Brings one component from its current state to the one it should have. Passing false for
// `objectActive` forces it off whatever its own flags say, which is how component removal uses it.
void Scene::wakeAndSchedule(Component& c, bool objectActive) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (b && objectActive && !b->woken_) {
    // Set before onWake(), so a refresh triggered from inside the handler cannot wake it twice.
    // Waking needs only an active object; a disabled behaviour is woken too.
    b->woken_ = true;
    behaviours_.push_back(b);
    b->onWake();
  }
  // Activity is asked again because onWake() may have just deactivated the object.
  const bool shouldLive = objectActive && c.enabled_ && c.owner_->activeInScene();
  // Runs before the early return, so a disabled behaviour loses its routines too when its object
  // goes inactive. Disabling only the behaviour leaves them running.
  if (b && !objectActive) routines_.stopAll(b);
  if (c.live_ == shouldLive) return;
  // Stored before any handler runs, so a nested refresh compares against the new state.
  c.live_ = shouldLive;
  if (!b) {
    c.onLiveChanged(shouldLive);
    return;
  }
  if (shouldLive) {
    if (b->created_) {
      b->enableCalled_ = true;
      b->onEnable();
    } else if (!b->createPending_) {
      // The first enable waits for the creation step and runs just before it.
      b->createPending_ = true;
      pendingCreation_.emplace_back(b);
    }
  } else if (b->enableCalled_) {
    // A behaviour switched off while still waiting for creation was never enabled, so it gets no
    // onDisable().
    b->enableCalled_ = false;
    b->onDisable();
    // Stops routines that onDisable() itself may have started.
    if (!objectActive) routines_.stopAll(b);
  }
}

void Scene::flushPendingCreations() {
  // Handlers may queue further behaviours; the size is read anew each round, so those are handled
  // in this same pass.
  for (std::size_t i = 0; i < pendingCreation_.size(); ++i) {
    Behaviour* b = pendingCreation_[i].get();
    if (!b) continue;
    // Cleared before the checks, so a behaviour that was switched off while waiting can be queued
    // again later.
    b->createPending_ = false;
    if (!b->live_ || b->created_) continue;
    b->created_ = true;
    b->enableCalled_ = true;
    b->onEnable();
    if (b->live_) b->onCreate();
  }
  pendingCreation_.clear();
}

void Scene::start() {
  if (started_) return;
  // Set first, because refresh() does nothing until the scene counts as started.
  started_ = true;
  // Non-behaviour components of all roots go live before any behaviour wakes, and all wakes come
  // before the first creation.
  for (std::size_t i = 0; i < roots_.size(); ++i) forEachComponent(*roots_[i], false, &Scene::refresh);
  for (std::size_t i = 0; i < roots_.size(); ++i) forEachComponent(*roots_[i], true, &Scene::refresh);
  flushPendingCreations();
}

void Scene::tick(float realSeconds) {
  context_.clock.beginFrame(realSeconds);
  runFrame();
}

void Scene::runFrame() {
  if (!started_) start();
  flushPendingCreations();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->inputPhase(*this);
  // Behaviours that went live in the input phase are created here, in time for this frame's steps.
  flushPendingCreations();

  const std::size_t stepped = behaviours_.size();
  for (std::size_t i = 0; i < stepped; ++i) {
    Behaviour* b = behaviours_[i];
    // `created_` stays false for a behaviour that went live after the last flush, so it gets no
    // frame or fixed steps until the next frame.
    if (b && b->live_ && b->created_) b->onFrame();
  }

  Clock& clock = context_.clock;
  const int fixedSteps = clock.takeFixedSteps();
  for (int step = 0; step < fixedSteps; ++step) {
    clock.setInFixedStep(true);
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->live_ && b->created_) b->onFixedStep();
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this, Clock::kFixedStep);
    clock.setInFixedStep(false);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterFixedStep(*this);
  }

  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->pointerPhase(*this);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->advancePhase(*this);
  routines_.advance();
  runDestruction();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endOfFrame(*this);
}

void Scene::runDestruction() {
  const double now = context_.clock.time();
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    // The object went away before its delay ran out, so the entry is dropped.
    if (!it->object) {
      it = delayed_.erase(it);
    } else if (now + 1e-6 >= it->due) {
      doomed_.push_back(it->object);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }

  // A destroy handler may destroy more: keep going until nothing is left.
  while (!doomed_.empty() || !doomedComponents_.empty()) {
    // The queue is moved out first, because handlers below may add to it; the outer loop picks
    // those up.
    auto components = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (auto& h : components) {
      Component* c = h.get();
      // A component queued twice is already gone the second time, and its handle reads as null.
      if (!c || !c->owner_) continue;
      SceneObject& owner = *c->owner_;
      wakeAndSchedule(*c, false);
      if (auto* b = dynamic_cast<Behaviour*>(c); b && b->woken_) {
        b->onDestroy();
        // The slot is only emptied here; the sweep after the loop removes all such slots together.
        std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
      }
      c->onRemoved();
      std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
    }
    auto objects = std::move(doomed_);
    doomed_.clear();
    for (auto& h : objects)
      if (SceneObject* o = h.get()) destroyNow(*o);
  }
  std::erase(behaviours_, nullptr);
}

void Scene::retire(SceneObject& object) {
  for (auto& c : object.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->woken_) {
      b->onDestroy();
      // Comes after onDestroy(), so routines started there do not outlive their owner.
      routines_.stopAll(b);
      std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
    }
    c->onRemoved();
  }
  for (auto& child : object.children_) retire(*child);
}

void Scene::destroyNow(SceneObject& object) {
  // Leave the running scene first (disable steps, routines stopped), then hear of the end.
  const bool wasActive = object.activeSelf_;
  // Written directly and put back after the refresh: the whole subtree switches off, yet handlers
  // called from retire() see the object's original flag.
  object.activeSelf_ = false;
  refreshTree(object);
  object.activeSelf_ = wasActive;
  retire(object);
  if (object.parent_) {
    object.parent_->releaseChild(object);  // the returned pointer deletes the tree
  } else {
    // The discarded result owns the tree, so `object` is deleted here and must not be used
    // afterwards.
    releaseRoot(object);
  }
}

}  // namespace dl
