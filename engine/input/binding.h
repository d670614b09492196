// Binding: one line of an action's bindings, as the definition gives it, plus what it
// resolved to. A 2D-vector composite is a binding with the path "2DVector" followed by
// its parts ("up", "down", "left", "right"), each with a control path of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/control.h"

namespace dl {

enum class CompositePart { None, Up, Down, Left, Right };

struct Binding {
  std::string name;
  std::string id;
  std::string path;  // as the definition gives it: the default
  // The player's choice in place of `path` (empty: none); `control` follows it.
  std::string overridePath;
  std::string interactions;
  std::string processors;
  std::string groups;  // binding groups, separated by ';'
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;

  // Plain bindings and composite parts: the control the path names.
  std::optional<ControlId> control;
  CompositePart part = CompositePart::None;

  bool inGroup(std::string_view group) const;
  const std::string& effectivePath() const { return overridePath.empty() ? path : overridePath; }
};

// Picks bindings: a binding matches when it matches every field that is set. `groups`
// matches a binding in any of its ';'-separated groups; the others compare exactly (`path`
// with the definition's path, whatever overrides it).
struct BindingMask {
  std::string groups;
  std::string path;
  std::string name;
  std::string id;
  std::string action;

  static BindingMask ofGroup(std::string group) {
    BindingMask m;
    m.groups = std::move(group);
    return m;
  }
  bool matches(const Binding& binding) const;
};

}  // namespace dl
