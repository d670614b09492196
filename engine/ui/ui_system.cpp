/*
 * Lays out a scene's canvases, builds their draw list and feeds input to their controls. A cached
 * plan flattens the object trees into steps; a layout pass turns the steps into nodes in draw
 * order, so drawing walks them forwards and hit tests backwards. step() lays out first, then
 * handles the pointer, then text editing or navigation, then the world part. Hover, press,
 * selection and focus are held as handles and looked up again after callbacks, which may change
 * them.
 */
#include "engine/ui/ui_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/input/input_devices.h"
#include "engine/render/camera_projection.h"
#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text_field.h"

namespace dl {

namespace {

// Raster pixels per canvas unit for text on world canvases, whose size on screen
// depends on the camera.
constexpr float kWorldTextDensity = 2;

// A canvas below another live one is planned within the outer canvas's tree; planning it as a root
// too would give its elements two nodes.
bool nestedCanvas(const UiCanvas& canvas) {
  for (const SceneObject* o = canvas.object().parent(); o; o = o->parent())
    if (const UiCanvas* c = o->find<UiCanvas>(); c && c->live()) return true;
  return false;
}

ViewCamera* activeCamera(Scene& scene) { return RenderRegistry::of(scene).activeCamera(); }

}  // namespace

UiSystem& UiSystem::of(Scene& scene) {
  if (auto* s = scene.system<UiSystem>()) return *s;
  return scene.addSystem<UiSystem>(scene);
}

void UiSystem::track(UiCanvas& canvas, bool live) {
  // Erasing first prevents duplicates, and a canvas that goes live again joins at the end, which
  // settles ties in sorting order.
  std::erase(canvases_, &canvas);
  if (live) canvases_.push_back(&canvas);
  planStale_ = true;
}

void UiSystem::refreshPlan() const {
  // The plan holds raw pointers to objects and components, so it is rebuilt as soon as a canvas is
  // tracked or either change counter has moved.
  if (!planStale_ && planShape_ == scene_.shapeChanges() && planEndings_ == Tracked::endings()) return;
  planCanvases_.clear();
  planSteps_.clear();
  planGroups_.clear();
  planElements_.clear();
  planDropdowns_.clear();
  for (UiCanvas* c : canvases_)
    if (!nestedCanvas(*c)) {
      const auto first = static_cast<std::uint32_t>(planSteps_.size());
      planTree(c->object(), -1, true);
      planCanvases_.push_back({c, first, static_cast<std::uint32_t>(planSteps_.size())});
    }
  planShape_ = scene_.shapeChanges();
  planEndings_ = Tracked::endings();
  planStale_ = false;
}

// Appends the object and then its active descendants, so a parent's step has a lower index than
// its children's. Groups and elements go into flat lists; a step stores only where its share ends,
// and that share starts where the previous step's ends.
void UiSystem::planTree(const SceneObject& o, int parent, bool root) const {
  PlanStep step;
  step.object = &o;
  step.parent = parent;
  // The root takes its layout from the canvas, so a rect on it is ignored. A disabled rect counts
  // as none, and the object then takes over its parent's layout.
  if (!root)
    if (const UiRect* r = o.find<UiRect>(); r && r->enabled()) step.rect = r;
  for (const auto& c : o.components()) {
    // Disabled groups are planned too: with() tests enabled() at each layout, so the plan need not
    // change for it.
    if (auto* g = dynamic_cast<const UiGroup*>(c.get())) planGroups_.push_back(g);
    if (auto* e = dynamic_cast<UiElement*>(c.get()); e && e->live()) {
      planElements_.push_back(e);
      if (auto* d = dynamic_cast<const UiDropdown*>(e)) planDropdowns_.push_back(d);
    }
  }
  step.groupsEnd = static_cast<std::uint32_t>(planGroups_.size());
  step.elementsEnd = static_cast<std::uint32_t>(planElements_.size());
  const int self = static_cast<int>(planSteps_.size());
  planSteps_.push_back(step);
  for (const auto& ch : o.children())
    if (ch->activeSelf()) planTree(*ch, self, false);
}

void UiSystem::layOutInto(std::vector<UiNode>& out, Vec2 screenSize) const {
  refreshPlan();
  out.clear();
  // Sized before the loop because parentLayout refers into stepLayouts_ while later entries are
  // written.
  stepLayouts_.resize(planSteps_.size());
  stepGroups_.resize(planSteps_.size());
  // Canvases in draw order: world canvases first, then each space by sorting order, in
  // the order they came on a tie (an insertion sort: there are few, and it needs no memory).
  canvasOrder_.assign(planCanvases_.begin(), planCanvases_.end());
  // Screen canvases with orders 5 and 0 and a world canvas with order 9 come out as world 9,
  // screen 0, screen 5.
  auto before = [](const PlanCanvas& a, const PlanCanvas& b) {
    const bool aw = a.canvas->space == UiCanvasSpace::World, bw = b.canvas->space == UiCanvasSpace::World;
    if (aw != bw) return aw;
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  };
  for (std::size_t i = 1; i < canvasOrder_.size(); ++i)
    for (std::size_t j = i; j > 0 && before(canvasOrder_[j], canvasOrder_[j - 1]); --j)
      std::swap(canvasOrder_[j], canvasOrder_[j - 1]);
  for (const PlanCanvas& pc : canvasOrder_) {
    UiCanvas* c = pc.canvas;
    const float ppu = c->space == UiCanvasSpace::World ? kWorldTextDensity : c->pixelsPerUnit(screenSize);
    const float textScale = c->space == UiCanvasSpace::Screen && c->followsTextSize ? textScale_ : 1.0f;
    const UiLayout rootLayout = c->rootLayout(screenSize);
    const UiLayout safeLayout = c->safeLayout(screenSize);
    for (std::uint32_t i = pc.stepsBegin; i < pc.stepsEnd; ++i) {
      const PlanStep& step = planSteps_[i];
      // For a root, -1 turns into a huge index here; the uses below test step.parent first.
      const auto parent = static_cast<std::size_t>(step.parent);
      // The canvas's own children keep to its safe area, but for covers stretched between
      // two anchors (or with no rect of their own), which span the screen.
      const bool topLevel = step.parent >= 0 && planSteps_[parent].parent < 0;
      const bool stretched = !step.rect || step.rect->anchorMin.x != step.rect->anchorMax.x ||
                             step.rect->anchorMin.y != step.rect->anchorMax.y;
      const UiLayout& parentLayout = step.parent < 0          ? rootLayout
                                     : topLevel && !stretched ? safeLayout
                                                              : stepLayouts_[parent];
      UiGroupState groups = step.parent < 0 ? UiGroupState{} : stepGroups_[parent];
      const UiLayout layout = step.rect ? step.rect->layoutIn(parentLayout) : parentLayout;
      // The object's groups are applied before its elements are emitted, so they affect elements
      // on the same object as well as those below, whatever the component order. The ranges follow
      // plan order, which is why i - 1 is right even when canvases are drawn in another order.
      for (std::uint32_t g = i == 0 ? 0 : planSteps_[i - 1].groupsEnd; g < step.groupsEnd; ++g)
        groups = groups.with(*planGroups_[g]);
      for (std::uint32_t e = i == 0 ? 0 : planSteps_[i - 1].elementsEnd; e < step.elementsEnd; ++e)
        out.push_back(
            {planElements_[e], c, layout, groups.opacity, groups.interactable, groups.blocksPointer, ppu, textScale});
      stepLayouts_[i] = layout;
      stepGroups_[i] = groups;
    }
  }
}

// NaN fails the comparison and becomes 0.5; a scale of 4 becomes 3.
void UiSystem::setTextScale(float scale) { textScale_ = scale >= 0.5f ? std::min(scale, 3.0f) : 0.5f; }

// The result is a shared buffer that the next call, or buildDrawList(), overwrites.
const std::vector<UiNode>& UiSystem::layOut(Vec2 screenSize) const {
  layOutInto(laidOut_, screenSize);
  return laidOut_;
}

void UiSystem::buildDrawList(Vec2 screenSize, const CameraProjection* camera, UiDrawList& out) const {
  out.clear();
  const std::vector<UiNode>& nodes = layOut(screenSize);
  const UiCanvas* current = nullptr;
  // Points into the shared layout buffer, so nothing called while drawing may lay the UI out
  // again.
  std::vector<const UiNode*> openLists;
  // Open lists wait until the rest of their canvas is drawn, so they cover its later elements but
  // not later canvases. Only dropdowns are put in openLists, which makes the static_cast valid.
  auto flushLists = [&] {
    for (const UiNode* n : openLists) static_cast<const UiDropdown*>(n->element)->drawList(out, *n);
    openLists.clear();
  };
  for (const UiNode& n : nodes) {
    const bool world = n.canvas->space == UiCanvasSpace::World;
    if (world && !camera) continue;
    // The nodes of one canvas are adjacent, so a changed pointer marks the start of the next
    // canvas.
    if (n.canvas != current) {
      flushLists();
      current = n.canvas;
      const float ppu = n.canvas->pixelsPerUnit(screenSize);
      // Screen canvases scale units to pixels: at 0.5 pixels per unit, x = 100 lands on pixel 50.
      out.beginCanvas(world ? n.canvas->canvasToWorld() : Mat4::trs({}, Quat::identity(), {ppu, ppu, 1}), world);
    }
    n.element->draw(out, n);
    if (auto* d = dynamic_cast<const UiDropdown*>(n.element); d && d->open()) openLists.push_back(&n);
  }
  flushLists();
}

bool UiSystem::canvasPoint(const UiCanvas& canvas, Vec2 windowPoint, Vec2 windowSize, Vec2& out) const {
  if (canvas.space == UiCanvasSpace::Screen) {
    const float ppu = canvas.pixelsPerUnit(windowSize);
    // Window y runs down, canvas y up: in a window 1080 high at 1 pixel per unit, y = 80 becomes
    // 1000.
    out = {windowPoint.x / ppu, (windowSize.y - windowPoint.y) / ppu};
    return true;
  }
  ViewCamera* cam = activeCamera(scene_);
  if (!cam) return false;
  const CameraProjection proj = CameraProjection::of(*cam, windowSize);
  const Vec2 screen{windowPoint.x, windowSize.y - windowPoint.y};
  // Both points lie under the same pixel and so define a ray, which meets the canvas plane at a +
  // (b - a) * t.
  const Vec3 a = proj.screenToWorld(screen, 1), b = proj.screenToWorld(screen, 2);
  const Mat4 toWorld = canvas.canvasToWorld();
  const Vec3 origin = toWorld.transformPoint({0, 0, 0});
  const Vec3 normal = toWorld.transformVector({0, 0, 1});
  const float denom = Vec3::dot(b - a, normal);
  // A canvas seen edge-on has no single meeting point with the ray.
  if (std::fabs(denom) < 1e-9f) return false;
  const float t = Vec3::dot(origin - a, normal) / denom;
  // Planes met at or behind the ray's start are refused, and so is a NaN.
  if (!(t > 0)) return false;
  const Vec3 p = toWorld.inverseAffine().transformPoint(a + (b - a) * t);
  out = p.xy();
  return true;
}

// Options of open lists are tried first, then ordinary elements, both from the topmost node down.
// The tests write `local` even when they miss, so it has meaning only with a non-null result.
const UiNode* UiSystem::elementAt(const std::vector<UiNode>& nodes, Vec2 windowPoint, Vec2 windowSize,
                                  Vec2& local) const {
  // An open list lies over everything on its canvas. Most frames none is open.
  const bool anyOpen =
      std::any_of(planDropdowns_.begin(), planDropdowns_.end(), [](const UiDropdown* d) { return d->open(); });
  for (auto it = nodes.rbegin(); anyOpen && it != nodes.rend(); ++it) {
    auto* d = dynamic_cast<const UiDropdown*>(it->element);
    Vec2 cp;
    if (!d || !d->open() || !canvasPoint(*it->canvas, windowPoint, windowSize, cp)) continue;
    if (it->layout.toLocal(cp, local) && d->optionAt(local, it->layout.size) >= 0) return &*it;
  }
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    // Elements that do not catch the pointer, or whose groups let it through, are passed over, and
    // the search goes on to what lies below.
    if (!it->element->catchesPointer || !it->blocksPointer) continue;
    Vec2 cp;
    if (!canvasPoint(*it->canvas, windowPoint, windowSize, cp)) continue;
    if (it->layout.contains(cp) && it->layout.toLocal(cp, local)) return &*it;
  }
  return nullptr;
}

UiControl* UiSystem::controlFor(const UiNode& node) const {
  if (auto* c = dynamic_cast<UiControl*>(node.element)) return c;
  // An icon or label inside a control passes the pointer on to it.
  for (const SceneObject* o = &node.element->object(); o; o = o->parent()) {
    if (auto* c = o->find<UiControl>(); c && c->live()) return c;
    // Tested after the lookup, so a control on the canvas's own object is still found.
    if (o == &node.canvas->object()) break;
  }
  return nullptr;
}

const UiNode* UiSystem::nodeOf(const std::vector<UiNode>& nodes, const UiControl* control) const {
  for (const UiNode& n : nodes)
    if (n.element == control) return &n;
  return nullptr;
}

// Needs the control's own flags, a node in this layout and groups above it that allow interaction;
// a control without a node is refused.
bool UiSystem::usable(const std::vector<UiNode>& nodes, const UiControl* control) const {
  if (!control || !control->live() || !control->interactable) return false;
  const UiNode* n = nodeOf(nodes, control);
  return n && n->interactable;
}

void UiSystem::select(UiControl* control) {
  if (selected_.get() == control) return;
  const Handle<UiControl> old = selected_;
  // Replaced before the callbacks, so one that asks for the selection gets the new control. The
  // old control is told first.
  selected_ = Handle<UiControl>(control);
  if (UiControl* o = old.get()) {
    o->selected_ = false;
    o->selectionChanged(false);
  }
  if (control) {
    control->selected_ = true;
    control->selectionChanged(true);
  }
}

void UiSystem::focusField(UiTextField* field) {
  if (focused_.get() == field) return;
  const Handle<UiTextField> old = focused_;
  focused_ = Handle<UiTextField>(field);
  if (field) field->gainFocus();
  if (auto* devices = scene_.context().service<InputDevices>()) devices->setTextFocus(field != nullptr);
  // Without SDL video the text input calls are skipped, and focus still works.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (field)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  // Told last, when the devices and SDL already follow the new focus. The handle is looked up only
  // here because gainFocus() runs in between.
  if (UiTextField* o = old.get()) o->loseFocus();
}

void UiSystem::pointerPhase(Scene& scene) {
  // With no input service the default record goes through: no pointer and nothing held, so hover
  // and press are released.
  UiInputFrame in;
  if (auto* devices = scene.context().service<InputDevices>())
    in = reader_.read(*devices, scene.context().clock.unscaledTime());
  step(in);
}

void UiSystem::step(const UiInputFrame& in) {
  windowSize_ = in.windowSize;
  // Its own buffer: handlers called from here may lay the UI out again.
  layOutInto(stepNodes_, in.windowSize);
  const std::vector<UiNode>& nodes = stepNodes_;
  pointer(nodes, in);
  // Read before editing(), which may end the focus: the Enter or Escape that closes a field must
  // not also submit or cancel the selected control.
  const bool typing = focused_.get() != nullptr;
  editing(in);
  if (!typing) navigation(nodes, in);
  // A pressed control keeps the last argument true, so a drag that leaves the UI still belongs to
  // it.
  world_.update(scene_, in, pointerOverUi_ || pressed_.get() != nullptr);
}

// Runs hover, press, drag and release in that order, so a press and release reported in one frame
// still make a click.
void UiSystem::pointer(const std::vector<UiNode>& nodes, const UiInputFrame& in) {
  Vec2 local;
  const UiNode* hit = in.hasPointer ? elementAt(nodes, in.pointer, in.windowSize, local) : nullptr;
  pointerOverUi_ = hit != nullptr;
  UiControl* control = hit ? controlFor(*hit) : nullptr;
  // pointerOverUi_ is already set, so an unusable control still covers the world behind it but
  // gets no hover, press or click.
  if (!usable(nodes, control)) control = nullptr;
  auto localIn = [&](const UiNode& n) {
    Vec2 cp, l;
    if (canvasPoint(*n.canvas, in.pointer, in.windowSize, cp)) n.layout.toLocal(cp, l);
    return l;
  };

  if (control != hovered_.get()) {
    const Handle<UiControl> old = hovered_;
    hovered_ = Handle<UiControl>(control);
    if (UiControl* o = old.get()) {
      o->hovered_ = false;
      o->pointerExit();
    }
    if (control) {
      control->hovered_ = true;
      control->pointerEnter();
      cues.raise(control, UiCue::Hover);
    }
  }

  if (in.wentDown) {
    for (const UiNode& n : nodes)
      if (auto* d = dynamic_cast<UiDropdown*>(n.element); d && d != control) d->closeList();
    // A press on the focused field keeps the focus; a press elsewhere ends it. Selecting null
    // below clears the selection when the press hits no control.
    if (focused_.get() && focused_.get() != control) focusField(nullptr);
    select(control);
    if (control) {
      pressed_ = Handle<UiControl>(control);
      control->pressed_ = true;
      if (const UiNode* n = nodeOf(nodes, control)) control->pointerDown(localIn(*n), *n);
    }
  }
  // Drags go to the control that took the press, even when the pointer has left its rect.
  if (UiControl* p = pressed_.get(); p && in.held && in.pointerMoved)
    if (const UiNode* n = nodeOf(nodes, p)) p->pointerDrag(localIn(*n), *n);
  // A press is also let go when the button is no longer held but no release was reported;
  // pointerUp() then runs without a click.
  if (in.wentUp || !in.held) {
    if (UiControl* p = pressed_.get()) {
      // Cleared before pointerUp(), so its handler sees the press as over.
      pressed_ = {};
      p->pressed_ = false;
      p->pointerUp();
      // A click needs the release over the same control, which is tested again because pointerUp()
      // may have made it unusable.
      if (in.wentUp && p == control && usable(nodes, p)) {
        cues.raise(p, UiCue::Confirm);
        p->click();
      }
    }
  }
}

void UiSystem::editing(const UiInputFrame& in) {
  UiTextField* field = focused_.get();
  if (!field) return;
  // A field that stops being live or interactable loses the focus before this frame's text reaches
  // it.
  if (!field->live() || !field->interactable) {
    focusField(nullptr);
    return;
  }
  if (!in.typed.empty()) field->type(in.typed);
  if (in.backspace) field->backspace();
  if (in.deleteKey) field->deleteForward();
  if (in.caretLeft) field->moveCaret(-1);
  if (in.caretRight) field->moveCaret(1);
  if (in.home) field->caretHome();
  if (in.end) field->caretEnd();
  if (in.submit || in.cancel) focusField(nullptr);
}

// Gives pixels with y up, so directions are judged as seen on screen, also on a turned world
// canvas. With no camera it falls back to canvas units.
Vec2 UiSystem::windowCentre(const UiNode& n, Vec2 windowSize) const {
  const Vec2 c = n.layout.toCanvas.apply(n.layout.size * 0.5f);
  if (n.canvas->space == UiCanvasSpace::Screen) return c * n.canvas->pixelsPerUnit(windowSize);
  if (ViewCamera* cam = activeCamera(scene_)) {
    const Vec3 w = n.canvas->canvasToWorld().transformPoint({c.x, c.y, 0});
    return CameraProjection::of(*cam, windowSize).worldToScreen(w).xy();
  }
  return c;
}

// Considers only usable, visible, navigable controls on the same canvas. Going Right, one 100
// ahead and 10 aside scores 120 and beats one 80 ahead and 30 aside, which scores 140.
UiControl* UiSystem::neighbour(const std::vector<UiNode>& nodes, const UiNode& from, UiDirection direction) const {
  const Vec2 dir = direction == UiDirection::Up     ? Vec2{0, 1}
                   : direction == UiDirection::Down ? Vec2{0, -1}
                   : direction == UiDirection::Left ? Vec2{-1, 0}
                                                    : Vec2{1, 0};
  const Vec2 origin = windowCentre(from, windowSize_);
  UiControl* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const UiNode& n : nodes) {
    auto* c = dynamic_cast<UiControl*>(n.element);
    if (!c || c == from.element || n.canvas != from.canvas || !c->navigable || n.opacity <= 0.001f || !usable(nodes, c))
      continue;
    const Vec2 d = windowCentre(n, windowSize_) - origin;
    const float along = Vec2::dot(d, dir);
    // Leaves out controls behind or level with the origin, within half a pixel.
    if (along <= 0.5f) continue;
    // Straight ahead beats off to the side: sideways distance counts double.
    const float side = std::fabs(d.x * dir.y - d.y * dir.x);
    const float score = along + 2 * side;
    // The strict comparison lets the earlier node win a tie.
    if (score < bestScore) bestScore = score, best = c;
  }
  return best;
}

void UiSystem::navigation(const std::vector<UiNode>& nodes, const UiInputFrame& in) {
  // Dropped before the input is used, so a control that was hidden or disabled gets no steps,
  // submit or cancel.
  if (selected_.get() && !usable(nodes, selected_.get())) select(nullptr);
  if (in.navigate) {
    // A selected control is offered the direction first; only if move() refuses it does the
    // selection pass to a neighbour.
    UiControl* sel = selected_.get();
    if (!sel) {
      // The first control of the topmost canvas that has one.
      for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiCanvas* canvas = it->canvas;
        UiControl* first = nullptr;
        for (const UiNode& n : nodes)
          if (auto* c = dynamic_cast<UiControl*>(n.element);
              n.canvas == canvas && c && c->navigable && n.opacity > 0.001f && usable(nodes, c)) {
            first = c;
            break;
          }
        if (first) {
          select(first);
          cues.raise(first, UiCue::Move);
          break;
        }
      }
    } else if (sel->move(*in.navigate)) {
      cues.raise(sel, UiCue::Move);
    } else if (const UiNode* n = nodeOf(nodes, sel)) {
      if (UiControl* next = neighbour(nodes, *n, *in.navigate)) {
        select(next);
        cues.raise(next, UiCue::Move);
      }
    }
  }
  // Looked up again because the moves above may have changed the selection; a submit in the same
  // frame goes to the newly selected control. The cancel below looks it up once more, since
  // submit() may change it too.
  if (UiControl* sel = selected_.get(); sel && in.submit) {
    cues.raise(sel, UiCue::Confirm);
    sel->submit();
  }
  if (UiControl* sel = selected_.get(); sel && in.cancel) sel->cancel();
}

}  // namespace dl
