// Subscribing to an event of another behaviour that level data names by a string: the
// sound scare listens to "OnLightSwitch" of a switch, the telephone to "OnScare" and to
// the completion event of the puzzle that silences its voice. The handler hears the
// sender only; the event's argument record is not read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace game {

// Subscribes `handler` to the declared event `eventName` of `publisher`, for as long as
// `subscriber` lives. Returns an empty string, or why it could not (no publisher, a
// publisher of an unregistered type, no event of that name on its type).
std::string subscribeToNamedEvent(dl::Component* publisher, std::string_view eventName, const dl::Component& subscriber,
                                  std::function<void(dl::Component*)> handler);

}  // namespace game
