#pragma once
// The chat bubbles of one player slot: the newest line floats above the slot's
// hero, the one before it drifts up and fades, and on the other peers a typing
// ellipsis shows while that player types. A bubble fades in its anchor, holds
// about 6.7 s and fades over 2 s; a third line drops the oldest. One per slot,
// made with the level's HUD.
//
// Lines arrive by the remote call AddChatMessage, and the typing state by
// SetIsTyping: any peer sends them, but only for a slot of its own.

#include <array>
#include <string>

#include "engine/engine.hpp"

namespace engine {
class TextMesh;
}

class CharacterUI : public engine::Behaviour {
    KAVOX_COMPONENT(CharacterUI, engine::Behaviour)

  public:
    static constexpr float kEllipsisStep = 0.35f;

    // The bubbles of a slot, or null.
    static CharacterUI* Of(int playerNum);
    // One bubble set per slot under a new object of the running scene.
    static void AddToLevel(engine::Engine& e);

    // Remote calls (from the slot's own peer).
    static void AddChatMessage(std::string message, int playerNum);
    static void SetIsTyping(int playerNum, bool state);

    void ShowMessage(const std::string& message);

    int playerNum = -1;
    bool IsTyping = false;
    float timer = 0.0f;
    float anchorAlpha = 0.0f;
    float ellipsisTimer = 0.0f;
    std::string ellipsis;
    std::string latestText, prevText;
    float latestAlpha = 0.0f, prevAlpha = 0.0f;
    engine::Vector3 anchorPos{};

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    engine::GameObject* MakeText(const std::string& name);
    engine::Ref<engine::GameObject> latest_, prev_, ellipsisObject_;
    bool sentTyping_ = false;
};
