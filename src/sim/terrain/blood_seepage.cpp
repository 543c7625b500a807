/*
 * Makes blood soak into a piece gradually. Bloody raises the target, bloodAmount; Update moves
 * bloodCounter toward it and switches the component off once it has caught up; ShowSeepage turns
 * the counter into the material's slice and the sprite's tint. The drip spawner runs on its own
 * timer, in the colour Bloody hands it.
 */
#include "terrain/blood_seepage.hpp"

#include <algorithm>

#include "core/random/randomf.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"

KAVOX_REGISTER(BloodSeepage) {}
KAVOX_REGISTER(BloodDripSpawner) {}

void BloodSeepage::Start() {
    BlockPiece::Start();
    if (bleedMaterial) bleedMaterial->SetFloat("_SliceAmount", 1.0f);
    // Asleep until blood comes: the shown seepage only moves while it is behind.
    if (bloodCounter >= bloodAmount) SetEnabled(false);
}

void BloodSeepage::Bloody(DirectionEnum facing, BloodColor color, bool fully) {
    // Here bloodied means that bloodAmount has reached 1, so partial blood keeps adding up until
    // then.
    if (bloodied) return;
    if (bloodyDirection == DirectionEnum::None) return;
    if (bloodyDirection == DirectionEnum::Any || facing == DirectionEnum::Any ||
        facing == bloodyDirection)
        Bloody(color, fully);
}

void BloodSeepage::Bloody(BloodColor color, bool fully) {
    if (!hasAssignedDrips) {
        bloodDrips.clear();
        for (auto* drip : GetComponentsInChildren<BloodDripSpawner>(true))
            bloodDrips.emplace_back(&drip->gameObject());
        hasAssignedDrips = true;
    }
    for (auto& ref : bloodDrips) {
        engine::GameObject* drip = ref.get();
        if (!drip) continue;
        drip->SetActive(color != BloodColor::Frozen);
        if (auto* d = drip->GetComponent<BloodDripSpawner>()) d->color = color;
    }
    gameObject().SetActive(true);
    auto* r = gameObject().GetComponent<engine::RenderComponent>();
    if (r) r->SetEnabled(true);
    // Comes before the copy below, so that the copy is made from the bloody material.
    if (!hasSetBloodyMaterial && bloodyMaterial && r) {
        r->SetSharedMaterial(bloodyMaterial);
        hasSetBloodyMaterial = true;
    }
    if (useMaterial) {
        // The renderer's own copy of its material, kept to set the seepage on.
        if (!bleedMaterial && r && r->sharedMaterial()) {
            bleedMaterial = std::make_shared<engine::Material>(*r->sharedMaterial());
            r->SetSharedMaterial(bleedMaterial);
            bleedMaterial->SetColor("_BloodColor", PieceBloodTint(color));
        }
        shownColor = color;
        if (fully) {
            bloodAmount = 1.0f;
            // Full blood starts at 0.7 at least; at 0.2 a second the remaining 0.3 takes 1.5
            // seconds.
            bloodCounter = std::max(bloodCounter, 0.7f);
        } else {
            // Each partial hit adds a little less: from 0 the amount goes to 0.0167, then to about
            // 0.0331. The step never falls below about 0.005, so the amount does reach 1. Pieces
            // facing Down take two steps a hit.
            bloodAmount += (1.0f - 0.7f * bloodAmount) * 0.01667f;
            if (bloodyDirection == DirectionEnum::Down)
                bloodAmount += (1.0f - 0.7f * bloodAmount) * 0.01667f;
        }
    }
    bloodied = bloodAmount >= 1.0f;
    if (bloodCounter < bloodAmount) SetEnabled(true);
    ShowSeepage();
}

void BloodSeepage::Update() {
    if (bloodCounter >= bloodAmount) {
        SetEnabled(false);
        return;
    }
    bloodCounter += engine::Time::deltaTime() * 0.2f;
    ShowSeepage();
}

void BloodSeepage::ShowSeepage() {
    // The counter can overshoot in its last frame, hence the clamp. A counter of 0.5 gives a slice
    // of 0.46 and k = 0.425; from 0.96 up the slice is 0.
    const float shown = std::clamp(bloodCounter, 0.0f, 0.96f);
    if (bleedMaterial) bleedMaterial->SetFloat("_SliceAmount", 0.96f - shown);
    // The sprite shows the seepage as a tint toward the blood's colour.
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>()) {
        const engine::Color b = PieceBloodTint(shownColor);
        const float k = 0.85f * shown;
        s->SetColor({1 + (b.r - 1) * k, 1 + (b.g - 1) * k, 1 + (b.b - 1) * k, 1});
    }
}

void BloodSeepage::Unbloody() {
    // Reset needs bleedMaterial still in place, and the base call then restores the original
    // material and clears bloodied. Dropping the copy last makes the next Bloody create a new one
    // in its own colour.
    Reset();
    BlockPiece::Unbloody();
    bleedMaterial.reset();
}

void BloodSeepage::Reset() {
    bloodCounter = 0.0f;
    bloodAmount = 0.0f;
    // Lets the next Bloody put the bloody material on again.
    hasSetBloodyMaterial = false;
    if (bleedMaterial) bleedMaterial->SetFloat("_SliceAmount", 0.0f);
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>())
        s->SetColor(engine::Color::white());
}

// ---- the drip ----

void BloodDripSpawner::Update() {
    delay -= engine::Time::deltaTime();
    // Emits at most one drip a frame, then draws a new wait.
    if (delay > 0.0f) return;
    // A look: its timing from the unshared stream.
    delay = NonDeterministicRandom::Range(minDelay, maxDelay);
    const engine::Vector3 p = transform().position();
    EffectFeedback::Get().BloodParticlesSmall(color, p.x, p.y, p.z, 1, 3.0f, 0.0f, 0.0f, 0.0f,
                                              -20.0f);
}
