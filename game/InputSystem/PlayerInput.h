// PlayerInput: the player's input actions, built from the "PlayerInput" definition the
// program carries, with typed access to the map "Player" and its five actions
// (Flashlight, Movement, Interact, LedgeClimb, Pause).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/action_set.h"

namespace game {

class PlayerInput {
 public:
  // Receives all three phases of every action of the map "Player".
  class IPlayerActions {
   public:
    virtual ~IPlayerActions() = default;
    virtual void OnFlashlight(const dl::ActionContext& context) = 0;
    virtual void OnMovement(const dl::ActionContext& context) = 0;
    virtual void OnInteract(const dl::ActionContext& context) = 0;
    virtual void OnLedgeClimb(const dl::ActionContext& context) = 0;
    virtual void OnPause(const dl::ActionContext& context) = 0;
  };

  // A view of the map "Player" of one PlayerInput.
  struct PlayerActions {
    explicit PlayerActions(PlayerInput& wrapper) : m_Wrapper(&wrapper) {}

    dl::Action& Flashlight() const;
    dl::Action& Movement() const;
    dl::Action& Interact() const;
    dl::Action& LedgeClimb() const;
    dl::Action& Pause() const;
    dl::ActionMap& Get() const;
    operator dl::ActionMap&() const { return Get(); }
    void Enable() const { Get().enable(); }
    void Disable() const { Get().disable(); }
    bool enabled() const { return Get().enabled(); }

    // Adds a receiver once: an empty or already registered one is ignored.
    void AddCallbacks(IPlayerActions* instance) const;
    // Unregisters a receiver's handlers only if it was registered.
    void RemoveCallbacks(IPlayerActions* instance) const;
    // Replaces every receiver by this one (none for null).
    void SetCallbacks(IPlayerActions* instance) const;

    PlayerInput* m_Wrapper;

   private:
    void UnregisterCallbacks(IPlayerActions* instance) const;
  };

  static const std::string_view kDefinition;

  // Builds the actions from kDefinition; they hear `devices` (none: they see no input).
  explicit PlayerInput(dl::InputDevices* devices = nullptr);
  // From another definition text; throws dl::InputError naming a missing map "Player"
  // or a missing action.
  PlayerInput(std::string_view definition, dl::InputDevices* devices);
  ~PlayerInput();
  PlayerInput(const PlayerInput&) = delete;
  PlayerInput& operator=(const PlayerInput&) = delete;

  // The action set; read-only. Using it, or the actions, after Dispose is an error
  // (std::logic_error).
  dl::ActionSet& asset() const;
  PlayerActions Player() { return PlayerActions(*this); }
  // Looked up by name at the first call; the index is kept.
  const dl::ControlScheme& KeyboardScheme();
  const dl::ControlScheme& GamepadScheme();
  // Destroys the action set (and every handler with it).
  void Dispose();

  // Forwarded to the action set unchanged.
  const std::optional<dl::BindingMask>& bindingMask() const { return asset().bindingMask(); }
  void setBindingMask(std::optional<dl::BindingMask> mask) { asset().setBindingMask(std::move(mask)); }
  const std::optional<std::vector<dl::DeviceRef>>& devices() const { return asset().devices(); }
  void setDevices(std::optional<std::vector<dl::DeviceRef>> devices) { asset().setDevices(std::move(devices)); }
  const std::vector<dl::ControlScheme>& controlSchemes() const { return asset().controlSchemes(); }
  bool Contains(const dl::Action& action) const { return asset().contains(action); }
  std::vector<dl::Action*> actions() const { return asset().actions(); }
  void Enable() { asset().enable(); }
  void Disable() { asset().disable(); }
  std::vector<const dl::Binding*> bindings() const { return asset().bindings(); }
  dl::Action* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const {
    return asset().findAction(actionNameOrId, throwIfNotFound);
  }
  int FindBinding(const dl::BindingMask& bindingMask, dl::Action*& action) const {
    return asset().findBinding(bindingMask, action);
  }

  // For tests: the registered receivers and the kept scheme indexes.
  const std::vector<IPlayerActions*>& callbackReceivers() const { return m_PlayerActionsCallbackInterfaces; }
  std::int32_t keyboardSchemeIndex() const { return m_KeyboardSchemeIndex; }
  std::int32_t gamepadSchemeIndex() const { return m_GamepadSchemeIndex; }

 private:
  const dl::ControlScheme& scheme(std::int32_t& index, std::string_view name);

  std::unique_ptr<dl::ActionSet> asset_;
  dl::ActionMap* m_Player = nullptr;
  std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
  dl::Action* m_Player_Flashlight = nullptr;
  dl::Action* m_Player_Movement = nullptr;
  dl::Action* m_Player_Interact = nullptr;
  dl::Action* m_Player_LedgeClimb = nullptr;
  dl::Action* m_Player_Pause = nullptr;
  std::int32_t m_KeyboardSchemeIndex = -1;
  std::int32_t m_GamepadSchemeIndex = -1;
};

}  // namespace game
