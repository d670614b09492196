/*
 * Resolves an event name through the publisher's reflected type, then hands the handler to that
 * event; the checks run in order because each step needs the previous one's result.
 */
#include "game/Scripts/Events/NamedEvent.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace game {

std::string subscribeToNamedEvent(dl::Component* publisher, std::string_view eventName, const dl::Component& subscriber,
                                  std::function<void(dl::Component*)> handler) {
  if (!publisher) return "no publisher is set for the event \"" + std::string(eventName) + "\"";
  // A detached publisher has no object to ask for a path, so fixed words stand in.
  const std::string where = publisher->attached() ? publisher->object().path() : std::string("a detached component");
  const dl::TypeInfo* type = publisher->typeInfo();
  if (!type) return where + " is of a type that declares no events";
  const dl::EventInfo* event = type->event(eventName);
  if (!event) return type->name + " on " + where + " has no event \"" + std::string(eventName) + "\"";
  event->get(*publisher)->subscribeErased(subscriber.lifeToken(), std::move(handler));
  return {};
}

}  // namespace game
