/*
 * Two editable lines of text with different input. TextField keeps its content in text_, in
 * capitals, and treats the text component as a view of it; between Focus and an accept or decline,
 * Update applies keyboard typing and pad letter-picking. TextDialogue collects raw keyboard input
 * while acceptText is set, and places a separate caret object after the text. Both run on unscaled
 * time, so they go on working when the game's time scale is 0.
 */
#include "menus/text_fields.hpp"

#include <algorithm>
#include <cctype>

#include "engine/input/input_system.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "input/keyboard_input.hpp"
#include "menus/menu_animators.hpp"
#include "menus/typed_text.hpp"
#include "players/input_reader.hpp"

KAVOX_REGISTER(TextField) {}
KAVOX_REGISTER(TextDialogue) {}

namespace {
std::string Upper(std::string s) {
    // The unsigned char matters: toupper is undefined for negative values, which a plain char can
    // hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Null when the engine has no input system; the callers check for it.
engine::InputSystem* InputOf(engine::Component& c) {
    return c.gameObject().engine().FindService<engine::InputSystem>();
}
}  // namespace

// ---- the pad-and-keyboard field ----

void TextField::Awake() {
    if (!textMesh) textMesh = GetComponent<engine::ui::Text>();
    if (textMesh) text_ = Upper(textMesh->text());
}

void TextField::SetText(const std::string& value) {
    text_ = Upper(value);
    Show(text_);
}

void TextField::Show(const std::string& s) {
    if (!textMesh) textMesh = GetComponent<engine::ui::Text>();
    if (textMesh && textMesh->text() != s) textMesh->SetText(s);
}

void TextField::Focus() {
    focused = true;
    // The press that gave the focus must not also act on the field. Typing waits one frame, and
    // with both previous states set to true a button still held has to be released before it
    // counts.
    skipFrame = true;
    acceptPrev = declinePrev = true;
    textOnFocus = text_;
}

void TextField::LooseFocus() {
    // The callback runs while focused is still true, and the text stays as edited.
    if (onUnfocus) onUnfocus();
    focused = false;
}

void TextField::SetColors(engine::Color focusedColour, engine::Color unfocusedColour) {
    focusedColor = focusedColour;
    unfocusedColor = unfocusedColour;
}

void TextField::AddLetter() {
    // A pad adds an "A", which up and down then change through Cycle.
    if (focused && static_cast<int>(text_.size()) < MaxCharacterLimit) text_ += "A";
}

void TextField::DeleteLetter() {
    if (focused && !text_.empty()) text_.pop_back();
}

int TextField::GetCode(char c) const {
    // A character outside the accepted set gets code 0, the same as the first accepted one.
    const std::size_t at = AcceptedCharacters.find(c);
    return at == std::string::npos ? 0 : static_cast<int>(at);
}

char TextField::GetChar(int code) const {
    if (code < 0 || code >= static_cast<int>(AcceptedCharacters.size())) return ' ';
    return AcceptedCharacters[static_cast<std::size_t>(code)];
}

std::vector<int> TextField::Encode(const std::string& s) const {
    std::vector<int> codes;
    for (char c : s) codes.push_back(GetCode(c));
    return codes;
}

std::string TextField::Decode(const std::vector<int>& codes) const {
    std::string s;
    for (int c : codes) s.push_back(GetChar(c));
    return s;
}

void TextField::Cycle(int by) {
    if (!focused || text_.empty() || AcceptedCharacters.empty()) return;
    std::vector<int> codes = Encode(text_);
    const int n = static_cast<int>(AcceptedCharacters.size());
    // The remainder of a negative number is negative in C++, hence the second step. With 10
    // characters, going back from 0 gives (-1 + 10) % 10 = 9, and going on from 9 gives 0.
    codes.back() = ((codes.back() + by) % n + n) % n;
    text_ = Decode(codes);
}

void TextField::Update() {
    if (!textMesh) textMesh = GetComponent<engine::ui::Text>();
    if (!focused) {
        if (textMesh) textMesh->SetColor(unfocusedColor);
        Show(text_);
        return;
    }
    if (textMesh) textMesh->SetColor(focusedColor);
    const float dt = engine::Time::unscaledDeltaTime();
    caretFlashTimer -= dt;
    if (caretFlashTimer < 0.0f) {
        showCaret = !showCaret;
        // Adding the interval, not setting it, carries the overshoot into the next flash.
        caretFlashTimer += caretFlashInterval;
    }
    // The caret exists only in what is shown, never in text_. This comes before the input below,
    // so a typed letter appears on the next frame.
    Show(showCaret ? text_ + "_" : text_);
    if (skipFrame) {
        skipFrame = false;
        return;
    }
    engine::InputSystem* in = InputOf(*this);
    if (in) {
        // One deletion per press. The backspace character is skipped in the loop below, so it is
        // not handled twice.
        if (in->GetKeyDown(engine::KeyCode::Backspace) && !text_.empty()) text_.pop_back();
        // The limit holds for every key of the frame, not only the first.
        for (char c : TypedThisFrame(*in)) {
            if (static_cast<int>(text_.size()) >= MaxCharacterLimit) break;
            // Only keys named by one character type: not the full stop or the comma.
            if (c == '\b' || c == '\n' || c == '.' || c == ',') continue;
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (AcceptedCharacters.find(upper) != std::string::npos) text_.push_back(upper);
        }
    }
    MenuButtons pad;
    InputReader::GetGamepadInputCombined(pad, false);
    inputTimer -= dt;
    if (inputTimer <= 0.0f) {
        // A held direction repeats every 0.2 seconds. The timer keeps running down while idle, so
        // a first press after a pause acts at once.
        if (pad.up || pad.down || pad.left || pad.right) inputTimer = 0.2f;
        // A diagonal does nothing: up with right fails both this test and the next.
        if (!pad.left && !pad.right) {
            if (pad.down) PrevLetter();
            if (pad.up) NextLetter();
        }
        if (!pad.up && !pad.down) {
            if (pad.right) AddLetter();
            if (pad.left) DeleteLetter();
        }
    }
    const bool accept = pad.accept || (in && in->GetKeyDown(engine::KeyCode::Return));
    const bool decline = pad.decline || (in && in->GetKeyDown(engine::KeyCode::Escape));
    if (accept && !acceptPrev) {
        if (onUnfocus) onUnfocus();
        focused = false;
    } else if (decline && !declinePrev) {
        // The old text is restored before the callback, so a listener reading the field sees the
        // value from before the edit.
        SetText(textOnFocus);
        if (onUnfocus) onUnfocus();
        focused = false;
    }
    acceptPrev = accept;
    declinePrev = decline;
}

// ---- the caret box ----

std::string TextDialogue::Shown() const {
    // One star for each byte of the text.
    std::string s = hideLetters ? std::string(typedText.size(), '*') : typedText;
    return s.empty() ? std::string(" ") : s;
}

void TextDialogue::Step(float dt) {
    engine::InputSystem* in = InputOf(*this);
    if (acceptText && in) {
        // The order matters: typed characters go in first, backspace then removes the last one,
        // and the limit cuts whatever is left over.
        typedText += KeyboardReader::GetInput(*in);
        if (backspaceTimer > 0.0f) backspaceTimer -= dt;
        if (!in->GetKey(engine::KeyCode::Backspace)) {
            // Releasing the key clears the wait, so a new press deletes at once; holding it
            // deletes again every 0.1 seconds, at most once per frame.
            backspaceTimer = 0.0f;
        } else if (backspaceTimer <= 0.0f) {
            backspaceTimer = 0.1f;
            if (!typedText.empty()) typedText.pop_back();
        }
        if (static_cast<int>(typedText.size()) > maxChars)
            typedText.resize(static_cast<std::size_t>(std::max(0, maxChars)));
    }
    // The text is set before the caret is placed, because the caret's position is measured from
    // it. With the text at x 100, a width of 80 and an offset of 4, the caret lands at 100 + 40 +
    // 4 = 144.
    if (text) text->SetText(Shown());
    if (caret) {
        if (text)
            if (auto* rt = text->rectTransform(); rt && caret->rectTransform())
                caret->rectTransform()->SetAnchoredPosition(
                    {rt->anchoredPosition().x + text->PreferredSize().x / 2 + caretOffset,
                     rt->anchoredPosition().y});
        if (acceptText) {
            t -= dt;
            if (t <= 0.0f) {
                caret->SetEnabled(!caret->enabled());
                t = flashInterval;
            }
        } else {
            caret->SetEnabled(false);
        }
    }
    // The flash restarts on either change, when typing is switched on and when it is switched off.
    if (acceptText != wasAcceptText && textFlash) textFlash->Reset();
    wasAcceptText = acceptText;
}

void TextDialogue::Update() {
    Step(engine::Time::unscaledDeltaTime());
}
