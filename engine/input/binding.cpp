/*
 * Matches bindings against group lists and masks. A mask's groups go through anyEntry twice, once
 * over the mask's list and once over the binding's, so one shared group is enough.
 */
#include "engine/input/binding.h"

namespace dl {
namespace {

// Calls f for each non-empty ';'-separated entry until f returns true.
template <class F>
bool anyEntry(std::string_view list, F f) {
  while (!list.empty()) {
    const auto cut = list.find(';');
    const std::string_view entry = list.substr(0, cut);
    if (!entry.empty() && f(entry)) return true;
    if (cut == std::string_view::npos) break;
    list.remove_prefix(cut + 1);
  }
  return false;
}

}  // namespace

bool Binding::inGroup(std::string_view group) const {
  return anyEntry(groups, [&](std::string_view g) { return g == group; });
}

bool BindingMask::matches(const Binding& b) const {
  if (!path.empty() && path != b.path) return false;
  if (!name.empty() && name != b.name) return false;
  if (!id.empty() && id != b.id) return false;
  if (!action.empty() && action != b.action) return false;
  // A mask of "A;B" matches a binding in "B;C" through B. A mask of just ";" is set but has no
  // entries, so it matches nothing.
  if (!groups.empty() && !anyEntry(groups, [&](std::string_view g) { return b.inGroup(g); })) return false;
  return true;
}

}  // namespace dl
