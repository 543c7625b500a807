#pragma once
// Small behaviours of canvas texts. TypewriterText reveals its text letter by
// letter, pausing after punctuation; as a speech bubble it shows its parent,
// types, holds and hides the parent again; as a caption a skip finishes it at
// once. FlashingText swaps its text between two colours every step.
// TextWritesSelf writes a text mesh letter by letter.

#include <string>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class TextMesh;
}
namespace engine::ui {
class Text;
}

class TypewriterText : public engine::Behaviour {
    KAVOX_COMPONENT(TypewriterText, engine::Behaviour)

  public:
    float CharacterDelay = 0.05f;
    float ShortPauseDelay = 0.06f;
    float LongPauseDelay = 0.1f;
    bool DoPausing = true;
    bool IsSpeechBubble = false;
    float SpeechBubbleHold = 3.0f;
    // The caption's skip (none: it is never skipped).
    bool (*skipPressed)() = nullptr;

    std::string finalText;
    int currentChar = 0;

    void Say(const std::string& speakText);
    void ResetFinalText();
    bool ResetFinalTextFlag() const { return resetFinalTextFlag_; }
    void SetResetFinalTextFlag(bool v) { resetFinalTextFlag_ = v; }
    bool Finished() const { return currentChar >= static_cast<int>(finalText.size()); }

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::ui::Text* TextObject();
    float ticker_ = 0.0f;
    float speechHoldTicker_ = 0.0f;
    bool resetFinalTextFlag_ = false;
};

class FlashingText : public engine::Behaviour {
    KAVOX_COMPONENT(FlashingText, engine::Behaviour)

  public:
    float counter = 0.0f;
    int count = 0;
    engine::Color color1{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color color2{1.0f, 0.92f, 0.016f, 1.0f};

    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::ui::Text> text_;
};

// A text mesh that writes itself letter by letter: the longer the text, the
// more letters a 0.0334 s step writes (1 up to 29 letters, 1.5 from 30, 2
// from 61, 3 from 91, 4 from 121), after an optional delay; it can fade out
// over a third of a second. Writing the text it already holds changes nothing.
class TextWritesSelf : public engine::Behaviour {
    KAVOX_COMPONENT(TextWritesSelf, engine::Behaviour)

  public:
    engine::Ref<engine::TextMesh> texMesh;
    float stringLength = 0.0f;
    std::string writeString;
    bool writing = false;
    float writingCounter = 0.0f;
    float writingRate = 0.0667f;
    float writingInc = 1.0f;
    float fadingCount = 0.0f;
    bool fading = false;
    float delay = 0.0f;
    float currentWritingRate = 0.1f;

    // Letters a step writes for a text of `length` letters.
    static float LettersPerStep(std::size_t length);
    void Write(const std::string& s, float delay);
    void Write(const std::string& s);
    void Fade();
    // The text shown now.
    std::string Shown() const;

    void Update() override;

  private:
    engine::TextMesh* Mesh();
    void Rewrite();
};
