#pragma once
// A player's own chat line over the hero. The router hands it the line being
// typed and the sent line, and it takes neither: the line stays empty (the
// chat shows as the bubble over the hero and in the log) and fades out 7 s
// after it is made. One per slot, made with the level's HUD.

#include <string>

#include "engine/engine.hpp"

namespace engine {
class TextMesh;
}

class HudText : public engine::Behaviour {
    KAVOX_COMPONENT(HudText, engine::Behaviour)

  public:
    // Seconds on the line's clock before it fades; the fade runs one unit of
    // alpha a second, and a line comes in at three a second.
    static constexpr float kHoldTime = 8.0f;
    static constexpr float kRaise = 12.0f;

    static HudText* Of(int playerNum);
    static void AddToLevel(engine::Engine& e);

    // Both are taken and do nothing.
    void SetText(const std::string& text, int caretPos);
    void SetSubmitMessage(const std::string& text);

    float timer = 1.0f;
    bool showTypingText = false;
    std::string submittedText;
    float alpha = 10.0f;
    int playerNum = -1;
    engine::Ref<engine::TextMesh> caret;

    const std::string& Shown() const;
    float ShownAlpha() const;

    void Awake() override;
    void LateUpdate() override;
};
