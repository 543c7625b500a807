/*
 * Gives an explosion chaser a red glow child when its template is dressed, then recolours that
 * sprite each frame from the chaser's GlowAlpha. Dress wires the two references that LateUpdate
 * reads.
 */
#include "effects/small/chaser_glow.hpp"

#include "effects/content/effects_art.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/template_dressing.hpp"
#include "objects/explosion_chaser.hpp"

KAVOX_REGISTER(ChaserGlow) {}

// Either reference may be empty, and then the colour stays as it was.
void ChaserGlow::LateUpdate() {
    if (chaser && sprite) sprite->SetColor({0.7f, 0.0f, 0.0f, chaser->GlowAlpha()});
}

namespace {

void Dress(engine::GameObject& go, engine::Component* part, float) {
    // A part of another type is left undressed.
    auto* chaser = dynamic_cast<ExplosionChaser*>(part);
    if (!chaser) return;
    engine::GameObject& glow = go.CreateChild("Glow");
    // In front of the level, over the blasts' ground.
    glow.transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
    engine::SpriteSM* sprite = EffectsArt::Get().AddSprite(glow, "backdrop", "glow", 160.0f, false,
                                                           {0.7f, 0.0f, 0.0f, chaser->GlowAlpha()});
    // Without a sprite no ChaserGlow is added, so the child stays empty.
    if (!sprite) return;
    sprite->SetSortingOrder(70);
    auto& look = go.AddComponent<ChaserGlow>();
    look.chaser = chaser;
    look.sprite = sprite;
}

bool Register() {
    template_dressing::Register(ExplosionChaser::kGlowLook, &Dress);
    return true;
}

// Initialising this constant is what runs the registration; nothing reads its value.
[[maybe_unused]] const bool kDressed = Register();

}  // namespace
