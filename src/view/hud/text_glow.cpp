/*
 * Animates a text's colour and spells out a word from copies of a template. For the glow, Start
 * stores the mesh and its own colour, OnEnable sets counter to 1, and Update runs it down to 0
 * while mixing the two colours.
 */
#include "hud/text_glow.hpp"

#include <algorithm>
#include <numbers>

#include "core/maths/math.hpp"
#include "engine/text/text_mesh.hpp"

KAVOX_REGISTER(TextGlowOnEnabled) {}
KAVOX_REGISTER(TextHolder) {}

void TextGlowOnEnabled::Start() {
    // Math::Sin, used in Update, needs its tables set up first.
    if (!Math::IsSetup()) Math::SetupLookupTables();
    textMesh = GetComponent<engine::TextMesh>();
    if (textMesh) baseColor = textMesh->color();
}

// Every switch-on starts the glow over, even halfway through one.
void TextGlowOnEnabled::OnEnable() {
    if (!textMesh) return;
    textMesh->SetColor(glowColor);
    glowing = true;
    counter = 1.0f;
}

void TextGlowOnEnabled::Update() {
    if (!glowing || !textMesh) return;
    const float c = counter;
    // At counter 1 the wave gives about 0.92, so the mix is only 8 percent base colour;
    // multiplying by the counter weakens each later pulse.
    const float s = std::clamp(
        Math::Sin(c * c * 12.0f + std::numbers::pi_v<float> * 0.5f) * 0.5f + 0.5f, 0.0f, 1.0f);
    engine::Color colour = engine::Color::Lerp(glowColor, baseColor, 1.0f - s * c);
    counter -= 0.6f * engine::Time::deltaTime();
    if (counter <= 0.0f) {
        colour = baseColor;
        glowing = false;
    }
    colour.a = 1.0f;
    textMesh->SetColor(colour);
}

void TextHolder::Awake() {
    if (!textPrefab) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        engine::GameObject& letter =
            gameObject().engine().Instantiate(*textPrefab, &transform(), false);
        // With an offset of 14 the third letter stands at x = 28.
        letter.transform().SetLocalPosition({static_cast<float>(i) * offset, 0.0f, 0.0f});
        if (auto* mesh = letter.GetComponent<engine::TextMesh>()) {
            mesh->SetText(std::string(1, text[i]));
            letters.emplace_back(mesh);
        }
    }
    textPrefab->SetActive(false);
}
