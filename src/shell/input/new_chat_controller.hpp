#pragma once
// The chat router: answers whether chat is open, for which pad and for which
// player, from the keyboard chat and the pad's text wheel (which it owns). It
// tells the HUD's chat displays what they need (ChatView) and survives scene
// loads. One per engine.

#include "engine/engine.hpp"

class DaisyWheel;

class NewChatController : public engine::Behaviour {
    KAVOX_COMPONENT(NewChatController, engine::Behaviour)

  public:
    static NewChatController* Instance();
    // The router with its wheel, the keyboard chat and the chat line, made once.
    static NewChatController& Ensure(engine::Engine& e);

    static DaisyWheel* Wheel();
    static int ChatControlledBy();
    static bool IsDaisyWheelOpen(int index);
    static bool IsControllerChatOpen(int controllerId);
    static bool IsPlayerChatOpen(int playerNum);
    static bool IsAnyPlayerChatOpen();
    static int GetFirstKeyboardPlayer();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
