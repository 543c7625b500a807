#pragma once
// A player's own chat line over the hero: while that player types, the line
// with its caret; after a submit, the sent line, which stays a while and then
// fades out. It shows on the peer where the player types (the other peers see
// the chat bubble). One per slot, made with the level's HUD.

#include <string>

#include "engine/engine.hpp"

namespace engine {
class TextMesh;
}

class HudText : public engine::Behaviour {
    KAVOX_COMPONENT(HudText, engine::Behaviour)

  public:
    // Seconds a sent line stands before it fades; the fade runs one unit of
    // alpha a second, and a line comes in at three a second.
    static constexpr float kHoldTime = 8.0f;
    static constexpr float kRaise = 12.0f;

    static HudText* Of(int playerNum);
    static void AddToLevel(engine::Engine& e);
    // "TEXT|" with the caret at `caretPos`, clamped to the text.
    static std::string WithCaret(const std::string& text, int caretPos);

    // The line being typed, shown in full for this frame.
    void SetText(const std::string& text, int caretPos);
    // A line was sent: it shows from now and fades after kHoldTime.
    void SetSubmitMessage(const std::string& text);

    float timer = 1.0f;
    bool showTypingText = false;
    std::string submittedText;
    float alpha = 10.0f;
    int playerNum = -1;
    engine::Ref<engine::TextMesh> caret;

    const std::string& Shown() const;
    float ShownAlpha() const;
    bool CaretShown() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    std::string typed_;
    bool shownCaret_ = false;
};
