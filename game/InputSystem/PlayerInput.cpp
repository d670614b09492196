/*
 * Builds the action set from a JSON definition and keeps direct pointers to its "Player" map and
 * five actions. The PlayerInput owns the set, and the pointers lead into it, so they are valid
 * only until Dispose. PlayerActions is a thin view that goes back to its PlayerInput for every
 * access, so it must not outlive it. Receivers are subscribed to the actions through one shared
 * list of action and method pairs; they are not owned and should be removed before they are
 * destroyed.
 */
#include "game/InputSystem/PlayerInput.h"

#include <algorithm>
#include <stdexcept>

namespace game {
namespace {

// Dispose nulls the kept pointers, so a late access through the view ends in this exception
// instead of reaching a destroyed action.
dl::Action& live(dl::Action* action) {
  if (!action) throw std::logic_error("PlayerInput: used after Dispose");
  return *action;
}

using Handler = void (PlayerInput::IPlayerActions::*)(const dl::ActionContext&);

// The five actions with their receiver methods, in registration order.
template <class F>
void eachHandler(const PlayerInput::PlayerActions& p, F f) {
  using I = PlayerInput::IPlayerActions;
  // Subscribing and unsubscribing both run through this list, which keeps them matched. An action
  // left out of it would never reach the receivers.
  f(p.Flashlight(), &I::OnFlashlight);
  f(p.Movement(), &I::OnMovement);
  f(p.Interact(), &I::OnInteract);
  f(p.LedgeClimb(), &I::OnLedgeClimb);
  f(p.Pause(), &I::OnPause);
}

}  // namespace

PlayerInput::PlayerInput(dl::InputDevices* devices) : PlayerInput(kDefinition, devices) {}

PlayerInput::PlayerInput(std::string_view definition, dl::InputDevices* devices) {
  asset_ = dl::ActionSet::fromJson(definition, "PlayerInput");
  // `true` makes a missing name throw, here and in the lookups below, so once construction
  // succeeds none of these pointers is null.
  m_Player = asset_->findMap("Player", true);
  m_Player_Flashlight = m_Player->findAction("Flashlight", true);
  m_Player_Movement = m_Player->findAction("Movement", true);
  m_Player_Interact = m_Player->findAction("Interact", true);
  m_Player_LedgeClimb = m_Player->findAction("LedgeClimb", true);
  m_Player_Pause = m_Player->findAction("Pause", true);
  // Comes last, so a definition that lacks a name throws before the set is attached to any
  // devices.
  if (devices) asset_->attach(*devices);
}

PlayerInput::~PlayerInput() = default;

dl::ActionSet& PlayerInput::asset() const {
  if (!asset_) throw std::logic_error("PlayerInput: used after Dispose");
  return *asset_;
}

// The raw pointers lead into the set just destroyed, so they are cleared with it. Receivers are
// only forgotten, not deleted. A second call finds everything empty and changes nothing.
void PlayerInput::Dispose() {
  asset_.reset();
  m_Player = nullptr;
  m_Player_Flashlight = m_Player_Movement = m_Player_Interact = m_Player_LedgeClimb = m_Player_Pause = nullptr;
  m_PlayerActionsCallbackInterfaces.clear();
}

const dl::ControlScheme& PlayerInput::scheme(std::int32_t& index, std::string_view name) {
  // `index` is the caller's member, so the result is kept there. -1 means both "not looked up yet"
  // and "not found", so a failed lookup is tried again at the next call.
  if (index == -1) index = asset().controlSchemeIndex(name);
  if (index == -1) throw dl::InputError("PlayerInput: no control scheme \"" + std::string(name) + "\"");
  // Goes through asset() even with a kept index, so a call after Dispose still throws. The
  // reference points into the set.
  return asset().controlSchemes()[static_cast<std::size_t>(index)];
}

const dl::ControlScheme& PlayerInput::KeyboardScheme() { return scheme(m_KeyboardSchemeIndex, "Keyboard"); }
const dl::ControlScheme& PlayerInput::GamepadScheme() { return scheme(m_GamepadSchemeIndex, "Gamepad"); }

// --- PlayerActions ---

dl::Action& PlayerInput::PlayerActions::Flashlight() const { return live(m_Wrapper->m_Player_Flashlight); }
dl::Action& PlayerInput::PlayerActions::Movement() const { return live(m_Wrapper->m_Player_Movement); }
dl::Action& PlayerInput::PlayerActions::Interact() const { return live(m_Wrapper->m_Player_Interact); }
dl::Action& PlayerInput::PlayerActions::LedgeClimb() const { return live(m_Wrapper->m_Player_LedgeClimb); }
dl::Action& PlayerInput::PlayerActions::Pause() const { return live(m_Wrapper->m_Player_Pause); }

dl::ActionMap& PlayerInput::PlayerActions::Get() const {
  if (!m_Wrapper->m_Player) throw std::logic_error("PlayerInput: used after Dispose");
  return *m_Wrapper->m_Player;
}

// A second registration must be ignored, because subscribing the same receiver twice could make it
// hear each event twice.
void PlayerInput::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
  auto& receivers = m_Wrapper->m_PlayerActionsCallbackInterfaces;
  if (!instance || std::find(receivers.begin(), receivers.end(), instance) != receivers.end()) return;
  receivers.push_back(instance);
  // Five actions with three phases each make fifteen subscriptions. The same method serves all
  // three phases of its action.
  eachHandler(*this, [&](dl::Action& action, Handler method) {
    action.started.subscribe(instance, method);
    action.performed.subscribe(instance, method);
    action.canceled.subscribe(instance, method);
  });
}

// Leaves the receiver list alone, so SetCallbacks can call it while looping over that list; the
// callers update the list themselves.
void PlayerInput::PlayerActions::UnregisterCallbacks(IPlayerActions* instance) const {
  eachHandler(*this, [&](dl::Action& action, Handler method) {
    action.started.unsubscribe(instance, method);
    action.performed.unsubscribe(instance, method);
    action.canceled.unsubscribe(instance, method);
  });
}

void PlayerInput::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
  auto& receivers = m_Wrapper->m_PlayerActionsCallbackInterfaces;
  auto it = std::find(receivers.begin(), receivers.end(), instance);
  if (!instance || it == receivers.end()) return;
  receivers.erase(it);
  UnregisterCallbacks(instance);
}

// The list is cleared before adding, so a receiver that was already registered is not taken for a
// duplicate and is subscribed afresh. With null, AddCallbacks returns at once and no receiver is
// left.
void PlayerInput::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
  auto& receivers = m_Wrapper->m_PlayerActionsCallbackInterfaces;
  for (IPlayerActions* r : receivers) UnregisterCallbacks(r);
  receivers.clear();
  AddCallbacks(instance);
}

}  // namespace game
