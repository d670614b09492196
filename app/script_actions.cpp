/*
 * Carries out a script's commands in the running game. Inputs and field writes become
 * RecordedInput values that pass through one private step into the InputFeed, while dump and
 * expect read the active scene directly and print a line. Failures do not stop the run: they set
 * flags that can be asked for later. Screenshot paths wait in a list until they are taken. The run
 * time must be set before a frame's commands, since dump and expect print it.
 */
#include "app/script_actions.h"

#include <cstdio>
#include <filesystem>

#include "app/field_probe.h"
#include "app/output_lines.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input_devices.h"
#include "engine/render/camera_projection.h"
#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"

namespace dlapp {

// An empty string from the feed means success. A refused input that came with a command is
// reported with its script line and sets the failed-command flag; one without a command only
// reaches stderr.
void ScriptActions::feed(const RecordedInput& input, const ScriptCommand* command) {
  if (std::string error = feed_.apply(input); !error.empty()) {
    if (command)
      commandFailed(*command, error);
    else
      std::fprintf(stderr, "script: %s\n", error.c_str());
  }
}

void ScriptActions::press(const std::string& path) { feed(RecordedInput(RecordedOp::Press, path)); }
void ScriptActions::release(const std::string& path) { feed(RecordedInput(RecordedOp::Release, path)); }
void ScriptActions::stick(const std::string& path, float x, float y) {
  RecordedInput in(RecordedOp::Stick, path);
  in.x = x, in.y = y;
  feed(in);
}
void ScriptActions::pointer(float x, float y) {
  RecordedInput in(RecordedOp::Pointer);
  in.x = x, in.y = y;
  feed(in);
}
void ScriptActions::mouseDown() { feed(RecordedInput(RecordedOp::MouseDown)); }
void ScriptActions::mouseUp() { feed(RecordedInput(RecordedOp::MouseUp)); }
void ScriptActions::focusLost() { feed(RecordedInput(RecordedOp::FocusLost)); }
void ScriptActions::focusGained() { feed(RecordedInput(RecordedOp::FocusGained)); }

void ScriptActions::pad(const std::string& family) {
  RecordedInput in(RecordedOp::Pad);
  in.text = family;
  feed(in);
}
void ScriptActions::type(const std::string& text) {
  RecordedInput in(RecordedOp::Type);
  in.text = text;
  feed(in);
}

std::optional<ScreenPoint> ScriptActions::objectOnScreen(const std::string& object, std::string& error) {
  dl::Scene* scene = scenes_.activeScene();
  if (!scene) {
    error = "no scene is running";
    return std::nullopt;
  }
  dl::SceneObject* o = findSceneObject(*scene, object, error);
  if (!o) return std::nullopt;
  dl::ViewCamera* camera = dl::RenderRegistry::of(*scene).activeCamera();
  if (!camera) {
    error = "scene " + scene->name() + " has no active camera to point through";
    return std::nullopt;
  }
  const dl::Vec2 reference = dl::InputDevices::kReferenceSize;
  // Projecting at the reference size, not the window's, keeps script coordinates the same at any
  // window size. Only depth is checked, so a point beyond the screen's edges still comes back.
  // With a reference height of 1080, a projected y of 200 becomes a pointer y of 880.
  const dl::Vec3 p = dl::CameraProjection::of(*camera, reference).worldToScreen(o->position());
  if (p.z <= 0) {
    error = object + " is behind the camera";
    return std::nullopt;
  }
  // The projection's origin is the bottom-left corner; the pointer's the top-left.
  return ScreenPoint{p.x, reference.y - p.y};
}

void ScriptActions::dump(const ScriptCommand& c) {
  dl::Scene* scene = scenes_.activeScene();
  if (!scene) return commandFailed(c, "no scene is running");
  ProbeResult r = readObjectField(*scene, c.target, c.field, context_);
  if (!r.ok()) return commandFailed(c, r.error);
  printLine(dumpLine(runTime_, scenes_.activeSceneName(), c.target, c.field, r.value.dump()));
}

void ScriptActions::set(const ScriptCommand& c) {
  RecordedInput in(RecordedOp::Set, c.target);
  in.field = c.field;
  in.value = c.value;
  feed(in, &c);
}

void ScriptActions::expect(const ScriptCommand& c) {
  dl::Scene* scene = scenes_.activeScene();
  ProbeResult r;
  // With no scene or an unreadable field there is no value to compare, so the expectation fails;
  // it does not count as a failed command.
  if (scene)
    r = readObjectField(*scene, c.target, c.field, context_);
  else
    r.error = "no scene is running";
  if (r.ok() && compareJson(r.value, c.compare, c.value)) return;
  expectFailed_ = true;
  printLine(expectFailedLine(c.line, r.ok() ? r.value.dump() : r.error));
  std::fprintf(stderr, "script:%d: expected %s %s %s %s at t=%s\n", c.line, c.target.c_str(), c.field.c_str(),
               compareOpName(c.compare), c.value.dump().c_str(), runTimeText(runTime_).c_str());
}

void ScriptActions::screenshot(const ScriptCommand& c) {
  std::filesystem::path file(c.target);
  // With the folder "shots", "a.png" becomes "shots/a.png"; an absolute path, or an empty folder,
  // leaves the name as written.
  if (file.is_relative() && !screenshotDir_.empty()) file = std::filesystem::path(screenshotDir_) / file;
  screenshots_.push_back(file.string());
}

void ScriptActions::commandFailed(const ScriptCommand& c, const std::string& message) {
  commandFailed_ = true;
  std::fprintf(stderr, "script:%d: %s\n", c.line, message.c_str());
}

}  // namespace dlapp
