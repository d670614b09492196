/*
 * Turns the names in an animation graph into handles on live objects and components, then copies
 * sampled values through them. bind() does the searching once and reports what it cannot find;
 * write() takes one resolved track at a time and only samples, reads back where it must, and
 * stores. Resolved tracks point into the graph rather than copying it, so the graph must outlive
 * the binding.
 */
#include "engine/anim/graph_binding.h"

#include <cstdio>

namespace dl {

namespace {

float& partOf(Vec3& v, int part) { return part == 0 ? v.x : part == 1 ? v.y : v.z; }

// Replaces one part (x/y/z/w or r/g/b/a) of a vector or colour value.
void setPart(FieldValue& whole, int part, float value) {
  // Parts count from 0, so 2 is b in a colour; a value of any other kind is left as it was.
  if (auto* v2 = whole.as<Vec2>())
    (part == 0 ? v2->x : v2->y) = value;
  else if (auto* v3 = whole.as<Vec3>())
    partOf(*v3, part) = value;
  else if (auto* c = whole.as<Color>())
    (part == 0 ? c->r : part == 1 ? c->g : part == 2 ? c->b : c->a) = value;
}

Vec3 readPlacement(const SceneObject& o, TrackTarget target) {
  switch (target) {
    case TrackTarget::LocalPosition:
      return o.localPosition();
    case TrackTarget::LocalEuler:
      return o.localEuler();
    default:
      return o.localScale();
  }
}

void writePlacement(SceneObject& o, TrackTarget target, Vec3 v) {
  switch (target) {
    case TrackTarget::LocalPosition:
      o.setLocalPosition(v);
      break;
    case TrackTarget::LocalEuler:
      o.setLocalEuler(v);
      break;
    default:
      o.setLocalScale(v);
      break;
  }
}

std::string timeText(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g s", t);
  return buf;
}

}  // namespace

void GraphBinding::bind(const AnimationGraph& graph, SceneObject& root,
                        const std::function<void(const std::string&)>& report) {
  // Clips keep the graph's order, so one index serves both lists; assign() also drops whatever an
  // earlier bind left.
  clips_.assign(graph.clips.size(), Clip{});
  const std::string rootName = "'" + root.path() + "'";
  for (std::size_t c = 0; c < graph.clips.size(); ++c) {
    const AnimClip& clip = graph.clips[c];
    const std::string where = graph.file + ": clip '" + clip.name + "'";
    Clip& bound = clips_[c];
    for (const auto& track : clip.tracks) {
      SceneObject* target = track.objectPath.empty() ? &root : root.findChild(track.objectPath);
      if (!target) {
        report(where + ": " + rootName + " has no child '" + track.objectPath + "' (track " + track.label + ")");
        continue;
      }
      Track t{&track, Handle<SceneObject>(target), {}};
      if (track.target == TrackTarget::ComponentField) {
        // The first component of this type wins; a second one on the same object is not written by
        // this track.
        for (const auto& comp : target->components())
          if (comp->typeInfo() == track.type) {
            t.component = Handle<Component>(comp.get());
            break;
          }
        if (!t.component) {
          report(where + ": '" + target->path() + "' has no " + track.type->name + " (track " + track.label + ")");
          continue;
        }
      }
      bound.tracks.push_back(std::move(t));
    }
    // Each event gets a slot even when nothing receives it, so event e of the clip and events[e]
    // stay paired. Tracks have no such pairing, and unresolved ones are simply left out.
    bound.events.resize(clip.events.size());
    for (std::size_t e = 0; e < clip.events.size(); ++e) {
      const ClipEvent& ev = clip.events[e];
      for (const auto& comp : root.components()) {
        const TypeInfo* type = comp->typeInfo();
        // With no type name, each component on the root that has the method becomes a receiver;
        // children are not searched.
        if (!type || (!ev.typeName.empty() && type->name != ev.typeName)) continue;
        if (const MethodInfo* m = type->method(ev.method))
          bound.events[e].push_back({Handle<Component>(comp.get()), m});
      }
      if (bound.events[e].empty())
        report(where + ", event at " + timeText(ev.time) + ": nothing on " + rootName + " has the method '" +
               (ev.typeName.empty() ? ev.method : ev.typeName + "." + ev.method) + "'");
    }
  }
}

void GraphBinding::write(const Track& bound, double t) {
  const PropertyTrack& track = *bound.track;
  if (track.target != TrackTarget::ComponentField) {
    SceneObject* o = bound.object.get();
    if (!o) return;
    const FieldValue v = track.sample(t);
    // The current vector is read first so that a track on x alone keeps the present y and z.
    Vec3 value = readPlacement(*o, track.target);
    if (track.part >= 0)
      partOf(value, track.part) = static_cast<float>(*v.as<double>());
    else
      value = *v.as<Vec3>();
    writePlacement(*o, track.target, value);
    return;
  }
  Component* c = bound.component.get();
  if (!c) return;
  if (track.part < 0) {
    track.field->set(*c, track.sample(t));
    return;
  }
  // The field is read and set as a whole, so the parts this track does not own go back unchanged.
  FieldValue whole = track.field->get(*c);
  setPart(whole, track.part, static_cast<float>(*track.sample(t).as<double>()));
  track.field->set(*c, whole);
}

}  // namespace dl
