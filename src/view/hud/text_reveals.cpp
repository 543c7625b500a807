/*
 * Reveals and recolours texts over time, driven by the frame time. TypewriterText takes its text
 * from the canvas text, blanks it and puts it back one character at a time; Say feeds it a new
 * one. FlashingText alternates two colours. TextWritesSelf is started by Write and advanced by
 * Update, which turns to a requested fade only once the writing is done.
 */
#include "hud/text_reveals.hpp"

#include <algorithm>

#include "engine/text/text_mesh.hpp"
#include "engine/ui/canvas/text.hpp"

KAVOX_REGISTER(TypewriterText) {}
KAVOX_REGISTER(FlashingText) {}
KAVOX_REGISTER(TextWritesSelf) {}

namespace {
constexpr std::string_view kShortPauseChars = ",;:";
constexpr std::string_view kLongPauseChars = ".!?";
}  // namespace

engine::ui::Text* TypewriterText::TextObject() {
    return gameObject().GetComponent<engine::ui::Text>();
}

void TypewriterText::Awake() {
    ticker_ = 0.0f;
}

void TypewriterText::Start() {
    // A bubble waits for Say. Until then its text is empty and its hold time zero, so its first
    // Update hides the parent.
    if (!IsSpeechBubble) ResetFinalText();
}

void TypewriterText::Say(const std::string& speakText) {
    // The text goes into the canvas text first because ResetFinalText reads it back from there.
    if (engine::ui::Text* t = TextObject()) t->SetText(speakText);
    ticker_ = 0.0f;
    ResetFinalText();
}

void TypewriterText::ResetFinalText() {
    if (IsSpeechBubble)
        if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(true);
    engine::ui::Text* t = TextObject();
    finalText = t ? t->text() : std::string();
    speechHoldTicker_ = SpeechBubbleHold;
    if (t) t->SetText("");
    resetFinalTextFlag_ = false;
    currentChar = 0;
}

void TypewriterText::Update() {
    // A reset asked for through the flag takes effect here, before the length is read, so the new
    // text is used from this frame on.
    if (resetFinalTextFlag_) ResetFinalText();
    engine::ui::Text* t = TextObject();
    const float dt = engine::Time::deltaTime();
    const int length = static_cast<int>(finalText.size());
    if (t && t->gameObject().activeInHierarchy() && currentChar < length) {
        ticker_ -= dt;
        if (ticker_ < 0.0f) {
            const char c = finalText[static_cast<std::size_t>(currentChar)];
            // The wait is chosen by the character about to appear, so it falls after that
            // character: a full stop shows at once and the next letter follows LongPauseDelay
            // later. At most one character appears per frame.
            ticker_ = kLongPauseChars.find(c) != std::string_view::npos    ? LongPauseDelay
                      : kShortPauseChars.find(c) != std::string_view::npos ? ShortPauseDelay
                                                                           : CharacterDelay;
            ++currentChar;
            // The rest is laid out but unseen, so the revealed text never reflows.
            t->SetText(finalText.substr(0, static_cast<std::size_t>(currentChar)) +
                       "<color=#00000000>" +
                       finalText.substr(static_cast<std::size_t>(currentChar)) + "</color>");
        }
        if (!IsSpeechBubble && skipPressed && skipPressed()) {
            t->SetText(finalText);
            // Moving the index to the end also keeps this branch from running again and hiding the
            // text's tail.
            currentChar = length;
        }
    }
    if (!IsSpeechBubble) return;
    if (currentChar >= length) {
        // The hold runs only once the last character is out, so SpeechBubbleHold does not include
        // the typing time.
        speechHoldTicker_ -= dt;
        if (speechHoldTicker_ <= 0.0f)
            if (engine::Transform* parent = transform().parent())
                parent->gameObject().SetActive(false);
    }
}

void FlashingText::Start() {
    if (auto* t = gameObject().GetComponent<engine::ui::Text>())
        text_ = engine::Ref<engine::ui::Text>(*t);
}

void FlashingText::Update() {
    counter += engine::Time::deltaTime();
    if (counter <= 0.033f) return;
    counter -= 0.0334f;
    // The count starts at 0, so color2 is the first colour shown.
    if (engine::ui::Text* t = text_.get()) t->SetColor(count % 2 == 0 ? color2 : color1);
    ++count;
}

// ---- the self-writing text ----

float TextWritesSelf::LettersPerStep(std::size_t n) {
    if (n >= 121) return 4.0f;
    if (n >= 91) return 3.0f;
    if (n >= 61) return 2.0f;
    if (n >= 30) return 1.5f;
    return 1.0f;
}

engine::TextMesh* TextWritesSelf::Mesh() {
    // Looked up on first use, so Write works without any set-up call before it.
    if (!texMesh)
        if (auto* m = GetComponent<engine::TextMesh>()) texMesh = engine::Ref<engine::TextMesh>(*m);
    return texMesh.get();
}

void TextWritesSelf::Write(const std::string& s, float d) {
    // Set even when the text turns out to be unchanged and the other Write returns early.
    delay = d;
    Write(s);
}

void TextWritesSelf::Write(const std::string& s) {
    gameObject().SetActive(true);
    if (s == writeString) return;
    writeString = s;
    stringLength = 0.0f;
    writingInc = LettersPerStep(s.size());
    writingRate = currentWritingRate = 0.0334f;
    writing = true;
    Rewrite();
    fadingCount = 0.0f;
    fading = false;
    if (engine::TextMesh* m = Mesh()) m->SetColor(engine::Color::white());
}

void TextWritesSelf::Fade() {
    fading = true;
    // A fade still running starts over, while a finished one stays at 1 and the text stays
    // invisible until a new text is written.
    if (fadingCount < 1.0f) fadingCount = 0.0f;
}

std::string TextWritesSelf::Shown() const {
    // The fraction is dropped: at 1.5 letters a step the text shows 1, 3, then 4 letters. The last
    // step may run past the end, hence the limit.
    const auto n = std::min(writeString.size(), static_cast<std::size_t>(stringLength));
    return writeString.substr(0, n);
}

void TextWritesSelf::Rewrite() {
    if (engine::TextMesh* m = Mesh()) m->SetText(Shown());
}

void TextWritesSelf::Update() {
    const float dt = engine::Time::deltaTime();
    if (writing) {
        if (delay > 0.0f) {
            delay -= dt;
            return;
        }
        writingCounter += dt;
        if (writingCounter > currentWritingRate) {
            // The time left over counts toward the next step, so uneven frames do not slow the
            // writing.
            writingCounter -= currentWritingRate;
            stringLength += writingInc;
            Rewrite();
            if (stringLength >= static_cast<float>(writeString.size())) writing = false;
        }
    } else if (fading && fadingCount < 1.0f) {
        fadingCount = std::min(1.0f, fadingCount + 3.0f * dt);
        const float a = 1.0f - fadingCount;
        // Colour and alpha go down together, from opaque white to nothing.
        if (engine::TextMesh* m = Mesh()) m->SetColor({a, a, a, a});
    }
}
