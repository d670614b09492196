// PointControl: a point of a wire that the player drags with the pointer in the electric
// box's close-up: a bend (Corner) or the plug (End). While the pointer that was pressed on
// it moves, the point follows it on the plane of the panel, just in front of it. A socket
// of the same colour takes a plug released over it and switches the plug off for good.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/view_camera.h"

namespace game {

class PointControl : public dl::Behaviour {
 public:
  enum class Type { Corner = 0, End = 1 };
  // Sockets use the same numbering: a plug fits the socket whose colour has its number.
  enum class Color { Red = 0, Blue = 1, Green = 2, Yellow = 3 };

  dl::Handle<dl::ViewCamera> inspectCamera;
  Type type = Type::Corner;
  Color color = Color::Red;

  void onPointerDrag() override;

  static void describe(dl::TypeBuilder<PointControl>& t);
  static std::vector<dl::EnumEntry> colorNames();

 private:
  dl::Vec3 _screenPoint;
};

}  // namespace game
