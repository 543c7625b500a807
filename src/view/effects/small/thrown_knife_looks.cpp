// The look of the hilt a thrown knife leaves in a stabbed soldier: its sprite
// (a strip of the soldier's assassination frames) and the timer that keeps it
// on him for three seconds or until he tumbles.

#include "effects/content/effects_art.hpp"
#include "effects/small/stuck_effects.hpp"
#include "feedback/template_dressing.hpp"
#include "projectiles/thrown_knife.hpp"

namespace {

void Hilt(engine::GameObject& go, engine::Component*, float) {
    EffectsArt::Get().AddSprite(go, "thrown_knife", "hilt");
    go.AddComponent<ThrowingKnifeEmbedded>();
}

[[maybe_unused]] const bool kDressed =
    (template_dressing::Register(projectile_templates::kThrowingKnifeHilt, &Hilt), true);

}  // namespace
