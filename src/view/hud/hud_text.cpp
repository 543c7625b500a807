/*
 * Keeps one text line per player slot, floating over that slot's hero. AddToLevel makes the lines
 * and files them in g_texts, where Of finds them. LateUpdate then runs each line's clock, works
 * out its alpha, writes text and colour to the mesh and moves the line to the hero.
 */
#include "hud/hud_text.hpp"

#include <algorithm>
#include <array>

#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(HudText) {}

namespace {
engine::EngineLocal<std::array<engine::Ref<HudText>, PlayerSlots::kSlots>> g_texts;
}  // namespace

HudText* HudText::Of(int playerNum) {
    return PlayerSlots::IsSlot(playerNum) ? (*g_texts)[playerNum].get() : nullptr;
}

void HudText::AddToLevel(engine::Engine& e) {
    auto& root = e.CreateObject("Hud texts");
    for (int p = 0; p < PlayerSlots::kSlots; ++p) {
        auto& go = e.CreateObject("Hud text P" + std::to_string(p));
        go.transform().SetParent(&root.transform(), false);
        // The mesh must be added before HudText, whose Awake looks for it on the same object and
        // keeps it as caret.
        auto& mesh = go.AddComponent<engine::TextMesh>();
        if (e.FindService<engine::Renderer>()) {
            try {
                // A font that can't be loaded is passed over: the line still exists and can be
                // found by slot, just without that font.
                mesh.SetFont(std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 32));
            } catch (const std::exception&) {
            }
        }
        mesh.SetCharacterSize(0.2f);
        mesh.SetAnchor(engine::TextAnchor::LowerCenter);
        auto& text = go.AddComponent<HudText>();
        text.playerNum = p;
        (*g_texts)[p] = engine::Ref<HudText>(text);
    }
}

void HudText::SetText(const std::string&, int) {}

void HudText::SetSubmitMessage(const std::string&) {}

void HudText::Awake() {
    caret = GetComponent<engine::TextMesh>();
    if (caret) {
        engine::Color c = caret->color();
        c.a = 0.0f;
        caret->SetColor(c);
    }
}

void HudText::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    timer += dt;
    // The timer starts at 1, and alpha starts at 10 but is clamped to 1 in the first frame. The
    // line therefore begins fully visible, and takes one second to fade once the timer passes 8.
    if (timer > kHoldTime)
        alpha -= dt;
    else if (alpha < 1.0f)
        alpha += 3.0f * dt;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (caret) {
        engine::Color c = engine::Color::white();
        c.a = showTypingText ? 1.0f : alpha;
        caret->SetColor(c);
        if (!showTypingText) caret->SetText(submittedText);
    }
    // Typing mode lasts a single frame, so whoever wants it must set the flag again before each
    // LateUpdate.
    showTypingText = false;
    // Over the slot's hero, below its chat bubbles.
    Player* player = PlayerSlots::IsSlot(playerNum) ? Slots().players[playerNum].get() : nullptr;
    // Without a hero the line stays where it last was.
    if (player && player->character) {
        const engine::Vector3 at = player->character->transform().position();
        transform().SetPosition({at.x, at.y + 16.0f + kRaise, -32.0f});
    }
}

const std::string& HudText::Shown() const {
    static const std::string none;
    return caret ? caret->text() : none;
}

float HudText::ShownAlpha() const {
    return caret ? caret->color().a : 0.0f;
}
