#pragma once
// Two text-entry components for names and passwords. What they hold is only
// ever shown or handed on as text: it never becomes a path or a command.
//
// TextField: pads edit it letter by letter (up and down cycle the last letter
// through the accepted characters, right adds a letter, left deletes one), a
// keyboard types into it; accept keeps the text, decline restores it.
// TextDialogue: a box with a blinking caret that takes typed text while its
// owner lets it, and shows one "*" per character as a password mask.

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class FlashColor;

class TextField : public engine::Behaviour {
    KAVOX_COMPONENT(TextField, engine::Behaviour)

  public:
    engine::Color focusedColor{1, 0, 0, 1};
    engine::Color unfocusedColor = engine::Color::white();
    int MaxCharacterLimit = 12;
    int MinCharacterLimit = 6;
    std::string AcceptedCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890 .-?!_-";
    float caretFlashInterval = 0.4f;
    engine::Ref<engine::ui::Text> textMesh;
    std::string textOnFocus;
    bool focused = false;
    bool skipFrame = false;
    bool showCaret = false;
    float caretFlashTimer = 0.0f;
    float inputTimer = 0.0f;
    bool acceptPrev = true, declinePrev = true;
    std::function<void()> onUnfocus;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    void Focus();
    void LooseFocus();
    void SetColors(engine::Color focusedColour, engine::Color unfocusedColour);
    void AddLetter();
    void DeleteLetter();
    void NextLetter() { Cycle(+1); }
    void PrevLetter() { Cycle(-1); }
    std::vector<int> Encode(const std::string& s) const;
    std::string Decode(const std::vector<int>& codes) const;
    int GetCode(char c) const;
    char GetChar(int code) const;

    void Awake() override;
    void Update() override;

  private:
    void Cycle(int by);
    void Show(const std::string& s);
    std::string text_;
};

class TextDialogue : public engine::Behaviour {
    KAVOX_COMPONENT(TextDialogue, engine::Behaviour)

  public:
    int maxChars = 16;
    engine::Ref<engine::ui::Image> caret;
    engine::Ref<engine::ui::Text> text;
    bool acceptText = false;
    float flashInterval = 0.5f;
    float caretOffset = 25.0f;
    engine::Ref<FlashColor> textFlash;
    float backspaceTimer = 0.0f;
    bool hideLetters = false;
    std::string typedText;
    bool wasAcceptText = false;
    float t = 0.0f;

    // There is no soft keyboard on this platform.
    static bool IsAndroid() { return false; }
    bool IsKeyboardOpen() const { return false; }
    void Clear() { typedText.clear(); }
    // What the box shows: the text, or its mask; a space when empty.
    std::string Shown() const;
    void Step(float dt);

    void Update() override;
};
