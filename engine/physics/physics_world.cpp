#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/scene.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"

namespace dl {

using namespace physics_detail;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Changes of a collider's shape smaller than this (metres) are rounding, not reshaping:
// rebuilding a fixture would drop its contacts.
constexpr float kReshapeTolerance = 1e-4f;

bool fullyFrozen(const PhysicsBody& b) { return b.freezeX && b.freezeY && b.freezeRotation; }

b2BodyType simulatedType(const PhysicsBody& b) {
  switch (b.bodyType) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  // Nothing may move it and nothing may push it: kinematic at rest is exactly that.
  return fullyFrozen(b) ? b2_kinematicBody : b2_dynamicBody;
}

Vec2 withoutFrozenAxes(const PhysicsBody& b, Vec2 v) {
  if (b.freezeX) v.x = 0;
  if (b.freezeY) v.y = 0;
  return v;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool movable(const Collider& c) {
  const PhysicsBody* b = c.attachedBody();
  return b && b->bodyType != BodyType::Static;
}

b2Filter filterFor(const CollisionMasks& masks, int layer, bool trigger) {
  b2Filter f;
  f.categoryBits = 1u << layer;
  // Box2D makes no contacts for triggers: the world finds their overlaps itself, for
  // static and kinematic partners too.
  f.maskBits = trigger ? 0u : masks[static_cast<std::size_t>(layer)];
  f.groupIndex = 0;
  return f;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene, const CollisionMasks& masks)
    : scene_(scene), masks_(masks), world_(std::make_unique<b2World>(toB2(kGravity))) {
  // Bodies never sleep: one resting on a door must fall the moment the door is switched
  // off or moved by code, which Box2D would not see as a reason to wake it.
  world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  // The scene takes its components out before its systems go; whatever is left only
  // forgets this world (Box2D frees its own objects with the world).
  for (PhysicsBody* b : bodies_) b->rt_.state = {};
  for (Collider* c : colliders_) {
    const std::uint64_t serial = c->rt_->serial;
    c->rt_.state = {};
    c->rt_->serial = serial;
  }
}

PhysicsWorld* PhysicsWorld::of(const Scene* scene) { return scene ? scene->system<PhysicsWorld>() : nullptr; }

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return ((masks_[static_cast<std::size_t>(a)] >> b) & 1u) && ((masks_[static_cast<std::size_t>(b)] >> a) & 1u);
}

void PhysicsWorld::report(const SceneObject& object, const char* problem) {
  // Once per object: the same bad data would otherwise fill the log fifty times a second.
  for (const auto& h : reported_)
    if (h.get() == &object) return;
  reported_.emplace_back(const_cast<SceneObject*>(&object));
  scene_.context().log.write("Physics: '" + object.path() + "' " + problem);
}

// --- registration ---

void PhysicsWorld::add(PhysicsBody& body) {
  if (body.rt_->world) return;
  body.rt_.state = {};
  body.rt_->world = this;
  bodies_.push_back(&body);
  changed_ = true;
  ++structure_;
}

void PhysicsWorld::remove(PhysicsBody& body) {
  if (body.rt_->world != this) return;
  // Its colliders stay: they become static until another body carries them.
  for (Collider* c : colliders_)
    if (c->rt_->owner == &body) {
      destroyFixture(*c);
      c->rt_->owner = nullptr;
    }
  if (body.rt_->body) world_->DestroyBody(body.rt_->body);  // and its joint
  std::erase(bodies_, &body);
  body.rt_.state = {};
  changed_ = true;
  ++structure_;
}

void PhysicsWorld::add(Collider& collider) {
  if (collider.rt_->world) return;
  const std::uint64_t serial = collider.rt_->serial ? collider.rt_->serial : nextSerial_++;
  collider.rt_.state = {};
  collider.rt_->world = this;
  collider.rt_->serial = serial;
  colliders_.push_back(&collider);
  changed_ = true;
  ++structure_;
}

void PhysicsWorld::remove(Collider& collider) {
  if (collider.rt_->world != this) return;
  triggers_.leave(collider);
  destroyFixture(collider);
  if (collider.rt_->ownBody) world_->DestroyBody(collider.rt_->ownBody);
  std::erase(colliders_, &collider);
  const std::uint64_t serial = collider.rt_->serial;
  collider.rt_.state = {};
  collider.rt_->serial = serial;  // a collider switched back on keeps its place in the order
  changed_ = true;
  ++structure_;
}

// --- bringing Box2D up to date ---

void PhysicsWorld::syncPlacements() {
  for (PhysicsBody* b : bodies_) syncBody(*b);
  indexBodyObjects();
  // Which body carries a collider can change only with the scene's shape or the bodies.
  // Both counts only grow, so their sum changes whenever either does.
  const std::uint64_t structure = scene_.shapeChanges() + structure_;
  for (Collider* c : colliders_)
    if (!unchangedSinceSync(*c, structure)) syncCollider(*c, structure);
  for (PhysicsBody* b : bodies_)
    if (b->rt_->massStale) applyMass(*b);
  syncedFrame_ = scene_.context().clock.frameCount();
  changed_ = false;
}

void PhysicsWorld::syncBody(PhysicsBody& body) {
  auto& rt = body.rt_.state;
  const SceneObject& object = body.object();
  Vec2 position = object.position().xy();
  float angle = planeAngle(object.rotation());
  if (!finite(position) || !std::isfinite(angle)) {
    // Box2D cannot take it: the body stays where it was.
    report(object, "has a placement that is not a finite number; its body stays where it was");
    position = rt.objectPosition;
    angle = rt.objectAngle;
  }
  if (!rt.body) {
    b2BodyDef def;
    def.position = toB2(position);
    def.angle = angle;
    def.type = simulatedType(body);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    rt.body = world_->CreateBody(&def);
    rt.jointStale = true;
    rt.massStale = true;
  } else if (position != rt.objectPosition || angle != rt.objectAngle) {
    rt.body->SetTransform(toB2(position), angle);  // teleport: code set the placement
    rt.jointStale = true;
  }
  rt.objectPosition = position;
  rt.objectAngle = angle;
  rt.simPosition = fromB2(rt.body->GetPosition());
  rt.simAngle = rt.body->GetAngle();

  const b2BodyType type = simulatedType(body);
  if (rt.body->GetType() != type) {
    rt.body->SetType(type);  // to static: velocity zeroed, it stops where it is
    if (type == b2_staticBody) body.velocity = {};
    rt.jointStale = rt.massStale = true;
  }
  if (rt.body->IsFixedRotation() != body.freezeRotation) {
    rt.body->SetFixedRotation(body.freezeRotation);
    rt.jointStale = rt.massStale = true;
  }
  rt.body->SetGravityScale(body.gravityScale);
  rt.body->SetLinearDamping(std::max(0.0f, body.linearDrag));
  if (rt.jointStale) rebuildJoint(body);
}

void PhysicsWorld::rebuildJoint(PhysicsBody& body) {
  auto& rt = body.rt_.state;
  rt.jointStale = false;
  using Kind = PhysicsBody::JointKind;
  Kind kind = Kind::None;
  if (rt.body->GetType() == b2_dynamicBody) {
    if (body.freezeX && body.freezeY)
      kind = Kind::Pin;  // rotation free (all three frozen is a kinematic body)
    else if (body.freezeX)
      kind = body.freezeRotation ? Kind::SlideYFixedAngle : Kind::SlideY;
    else if (body.freezeY)
      kind = body.freezeRotation ? Kind::SlideXFixedAngle : Kind::SlideX;
  }
  if (rt.joint) {
    world_->DestroyJoint(rt.joint);
    rt.joint = nullptr;
  }
  rt.jointKind = kind;
  if (kind == Kind::None) return;
  // A frozen axis is a joint to the ground at the body's present place: contacts push
  // against it as against a wall.
  const b2Vec2 anchor = rt.body->GetPosition();
  const b2Vec2 axis = (kind == Kind::SlideX || kind == Kind::SlideXFixedAngle) ? b2Vec2(1, 0) : b2Vec2(0, 1);
  if (kind == Kind::Pin) {
    b2RevoluteJointDef def;
    def.Initialize(&ground(), rt.body, anchor);
    rt.joint = world_->CreateJoint(&def);
  } else if (kind == Kind::SlideX || kind == Kind::SlideY) {
    b2WheelJointDef def;  // no spring: free along the axis, free to turn
    def.Initialize(&ground(), rt.body, anchor, axis);
    rt.joint = world_->CreateJoint(&def);
  } else {
    b2PrismaticJointDef def;
    def.Initialize(&ground(), rt.body, anchor, axis);
    rt.joint = world_->CreateJoint(&def);
  }
}

b2Body& PhysicsWorld::ground() {
  if (!ground_) {
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
  }
  return *ground_;
}

void PhysicsWorld::applyMass(PhysicsBody& body) {
  auto& rt = body.rt_.state;
  rt.massStale = false;
  if (rt.body->GetType() != b2_dynamicBody) return;
  rt.body->ResetMassData();
  b2MassData data;
  rt.body->GetMassData(&data);
  // Box2D has the shape's mass at density 1 (solid colliders only): keep its spread,
  // scale it to the mass asked for. A body without solid colliders is a point mass.
  if (!(body.mass > 0) || !std::isfinite(body.mass))
    report(body.object(), "has a body mass that is not above 0; using 0.0001 kg");
  const float mass = body.mass > 0 && std::isfinite(body.mass) ? body.mass : 1e-4f;
  bool solid = false;
  for (const b2Fixture* f = rt.body->GetFixtureList(); f; f = f->GetNext()) solid = solid || f->GetDensity() > 0;
  if (solid && data.mass > 0) {
    data.I *= mass / data.mass;
  } else {
    data.center.SetZero();
    data.I = 0;
  }
  data.mass = mass;
  rt.body->SetMassData(&data);
}

void PhysicsWorld::indexBodyObjects() {
  bodyObjects_.clear();
  for (PhysicsBody* b : bodies_) bodyObjects_.emplace_back(&b->object(), b);
  // Stable: of two bodies on one object, the first registered carries the colliders.
  std::stable_sort(bodyObjects_.begin(), bodyObjects_.end(),
                   [](const auto& l, const auto& r) { return std::less<>()(l.first, r.first); });
}

PhysicsBody* PhysicsWorld::carrierOf(const Collider& collider) const {
  if (bodyObjects_.empty()) return nullptr;
  for (const SceneObject* o = &collider.object(); o; o = o->parent()) {
    auto it =
        std::lower_bound(bodyObjects_.begin(), bodyObjects_.end(), o,
                         [](const auto& entry, const SceneObject* key) { return std::less<>()(entry.first, key); });
    if (it != bodyObjects_.end() && it->first == o) return it->second;
  }
  return nullptr;
}

void PhysicsWorld::destroyFixture(Collider& collider) {
  auto& rt = collider.rt_.state;
  if (!rt.fixture) return;
  if (rt.owner) rt.owner->rt_->massStale = true;
  rt.fixture->GetBody()->DestroyFixture(rt.fixture);
  rt.fixture = nullptr;
}

// Everything the sync reads is as it was at the last one: the same carrier, an unmoved
// object and carrier frame, the same shape fields, layer and flags. Syncing would then
// change nothing.
bool PhysicsWorld::unchangedSinceSync(const Collider& collider, std::uint64_t structure) const {
  const auto& rt = collider.rt_.state;
  if (!rt.placed || !rt.fixture || rt.structureSeen != structure) return false;
  const SceneObject& object = collider.object();
  if (object.placementChanges() != rt.placementSeen || object.layer() != rt.layer) return false;
  if (rt.owner && (rt.owner->rt_->objectPosition != rt.framePosition || rt.owner->rt_->objectAngle != rt.frameAngle))
    return false;
  return collider.offset == rt.offsetSeen && collider.shapeFields() == rt.fieldsSeen &&
         collider.isTrigger == rt.trigger && collider.friction == rt.friction;
}

void PhysicsWorld::syncCollider(Collider& collider, std::uint64_t structure) {
  auto& rt = collider.rt_.state;
  rt.structureSeen = structure;
  rt.placementSeen = collider.object().placementChanges();
  rt.offsetSeen = collider.offset;
  rt.fieldsSeen = collider.shapeFields();
  PhysicsBody* carrier = carrierOf(collider);
  if (carrier != rt.owner) {
    destroyFixture(collider);
    if (carrier && rt.ownBody) {
      world_->DestroyBody(rt.ownBody);
      rt.ownBody = nullptr;
    }
    rt.owner = carrier;
  }

  const SceneObject& object = collider.object();
  const Affine2 world = worldAffine(object);
  if (!finite(world.t) || !finite({world.a, world.b}) || !finite({world.c, world.d})) {
    report(object, "has a placement that is not a finite number; its collider is left out");
    destroyFixture(collider);
    rt.placed = false;
    return;
  }
  const bool unmoved = rt.placed && world == rt.placement;
  Vec2 framePosition;
  float frameAngle = 0;
  if (carrier) {
    framePosition = carrier->rt_->objectPosition;
    frameAngle = carrier->rt_->objectAngle;
  } else {
    // A static collider has a static body of its own, which follows its object.
    framePosition = world.t;
    frameAngle = unmoved ? rt.frameAngle : planeAngle(object.rotation());
    if (!rt.ownBody) {
      b2BodyDef def;
      def.position = toB2(framePosition);
      def.angle = frameAngle;
      rt.ownBody = world_->CreateBody(&def);
    } else if (framePosition != rt.framePosition || frameAngle != rt.frameAngle) {
      rt.ownBody->SetTransform(toB2(framePosition), frameAngle);
    }
  }
  if (!unmoved || framePosition != rt.framePosition || frameAngle != rt.frameAngle)
    rt.toFrame = intoFrame(framePosition, frameAngle, world);
  rt.placement = world;
  rt.placed = true;
  rt.framePosition = framePosition;
  rt.frameAngle = frameAngle;

  const int layer = object.layer();
  const ColliderShape shape = collider.shapeIn(rt.toFrame);
  if (!rt.fixture || !shape.near(rt.shape, kReshapeTolerance) || collider.isTrigger != rt.trigger ||
      collider.friction != rt.friction) {
    destroyFixture(collider);
    const B2Shape b2shape(shape);
    b2FixtureDef def;
    def.shape = &b2shape.get();
    def.isSensor = collider.isTrigger;
    def.density = collider.isTrigger ? 0.0f : 1.0f;  // triggers add no mass
    def.friction = std::max(0.0f, collider.friction);
    def.filter = filterFor(masks_, layer, collider.isTrigger);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    b2Body* host = carrier ? carrier->rt_->body : rt.ownBody;
    rt.fixture = host->CreateFixture(&def);
    if (carrier) carrier->rt_->massStale = true;
    rt.shape = shape;
    rt.trigger = collider.isTrigger;
    rt.friction = collider.friction;
    rt.layer = layer;
  } else if (layer != rt.layer) {
    rt.fixture->SetFilterData(filterFor(masks_, layer, collider.isTrigger));
    rt.layer = layer;
  }
}

// --- the step ---

void PhysicsWorld::pushVelocity(PhysicsBody& body) {
  b2Body* b = body.rt_->body;
  if (b->GetType() == b2_staticBody) return;
  if (fullyFrozen(body) && body.bodyType == BodyType::Dynamic) {
    b->SetLinearVelocity({0, 0});
    b->SetAngularVelocity(0);
    return;
  }
  b->SetLinearVelocity(toB2(withoutFrozenAxes(body, body.velocity)));
}

void PhysicsWorld::writeBack(PhysicsBody& body) {
  auto& rt = body.rt_.state;
  if (rt.body->GetType() == b2_staticBody) return;
  SceneObject& object = body.object();
  const Vec2 position = fromB2(rt.body->GetPosition());
  const float angle = rt.body->GetAngle();
  if (position != rt.simPosition) object.setPosition(Vec3(position, object.position().z));
  if (angle != rt.simAngle)
    object.setRotation(Quat::fromAxisAngle({0, 0, 1}, (angle - rt.simAngle) * kRadToDeg) * object.rotation());
  rt.simPosition = position;
  rt.simAngle = angle;
  rt.objectPosition = object.position().xy();
  rt.objectAngle = planeAngle(object.rotation());
  body.velocity = fullyFrozen(body) ? Vec2{} : withoutFrozenAxes(body, fromB2(rt.body->GetLinearVelocity()));
}

void PhysicsWorld::fixedStep(Scene&, float dt) {
  syncPlacements();
  for (PhysicsBody* b : bodies_) pushVelocity(*b);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (PhysicsBody* b : bodies_) writeBack(*b);
  collectTriggerPairs();
}

void PhysicsWorld::afterFixedStep(Scene&) { triggers_.deliver(); }

void PhysicsWorld::collectTriggerPairs() {
  std::vector<TriggerTracker::Pair>& found = foundPairs_;
  found.clear();
  // A trigger and another collider, overlapping, on layers that meet, not parts of one body.
  auto consider = [&](Collider& trigger, const b2Fixture& tf, Collider& other, const b2Fixture& of) {
    const PhysicsBody* carrier = trigger.rt_->owner;
    if (carrier && other.rt_->owner == carrier) return;
    if (!layersCollide(trigger.object().layer(), other.object().layer())) return;
    if (!shapesOverlap(*tf.GetShape(), tf.GetBody()->GetTransform(), *of.GetShape(), of.GetBody()->GetTransform()))
      return;
    found.push_back(TriggerTracker::makePair(trigger, other));
  };
  // A pair needs a side that can move, and those are few: each movable collider looks
  // around itself, for triggers and, being a trigger, for anything. The set found is the
  // same as from looking around every trigger; sorting makes the order the same too.
  for (Collider* mover : colliders_) {
    const b2Fixture* mf = mover->rt_->fixture;
    if (!mf || !movable(*mover)) continue;
    forEachFixtureIn(*world_, mf->GetAABB(0), [&](b2Fixture* f) {
      Collider* other = colliderOf(f);
      if (!other || other == mover) return;
      if (mover->isTrigger) consider(*mover, *mf, *other, *f);
      if (other->isTrigger && other->rt_->fixture) consider(*other, *other->rt_->fixture, *mover, *mf);
    });
  }
  std::sort(found.begin(), found.end());
  // Two triggers find each other twice.
  found.erase(std::unique(found.begin(), found.end(),
                          [](const auto& l, const auto& r) { return l.first == r.first && l.second == r.second; }),
              found.end());
  triggers_.update(found);
}

// --- queries ---

void PhysicsWorld::overlapAll(const b2Shape& shape, Vec2 centre, LayerMask mask, bool firstOnly,
                              std::vector<Collider*>& out) {
  out.clear();
  if (changed_ || syncedFrame_ != scene_.context().clock.frameCount()) syncPlacements();
  const b2Transform at(toB2(centre), b2Rot(0));
  b2AABB box;
  shape.ComputeAABB(&box, at, 0);
  forEachFixtureIn(*world_, box, [&](b2Fixture* f) {
    Collider* c = colliderOf(f);
    if (!c || !mask.contains(c->object().layer())) return;
    if (shapesOverlap(shape, at, *f->GetShape(), f->GetBody()->GetTransform())) out.push_back(c);
  });
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->rt_->serial < b->rt_->serial; });
  // erase, not resize: GCC 12 at -O3 takes resize for a growth past the array's end.
  if (firstOnly && out.size() > 1) out.erase(out.begin() + 1, out.end());
}

std::vector<Collider*> PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, LayerMask mask) {
  std::vector<Collider*> out;
  overlapCircleAll(centre, radius, mask, out);
  return out;
}

void PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, LayerMask mask, std::vector<Collider*>& out) {
  out.clear();
  if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
  b2CircleShape circle;
  circle.m_radius = radius;
  overlapAll(circle, centre, mask, false, out);
}

std::vector<Collider*> PhysicsWorld::overlapBoxAll(Vec2 centre, Vec2 size, LayerMask mask) {
  std::vector<Collider*> out;
  queryBox(centre, size, mask, false, out);
  return out;
}

Collider* PhysicsWorld::overlapBox(Vec2 centre, Vec2 size, LayerMask mask) {
  queryBox(centre, size, mask, true, firstFound_);
  return firstFound_.empty() ? nullptr : firstFound_.front();
}

void PhysicsWorld::queryBox(Vec2 centre, Vec2 size, LayerMask mask, bool firstOnly, std::vector<Collider*>& out) {
  out.clear();
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
  b2PolygonShape box;
  box.SetAsBox(std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f);
  overlapAll(box, centre, mask, firstOnly, out);
}

}  // namespace dl
