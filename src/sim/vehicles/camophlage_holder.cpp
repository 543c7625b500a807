/*
 * Drops a heap of leaves one by one once a vehicle's brain is alerted. Awake collects and sorts
 * the leaf sprites, Reveal arms the fall, and Update then works through the sorted list by
 * `revealIndex`. The alert watcher calls Reveal once and then switches itself off.
 */
#include "vehicles/camophlage_holder.hpp"

#include <utility>

#include "ai/polymorphic_ai.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "projectiles/shrapnel.hpp"
#include "units/unit.hpp"

KAVOX_REGISTER(CamophlageHolder) {
    t.Method("Reveal", &CamophlageHolder::Reveal);
}
KAVOX_REGISTER(CamophlageRevealOnAlert) {}

namespace {
float HeightOf(const engine::Ref<engine::SpriteSM>& s) {
    return s ? s->transform().position().y : 0.0f;
}
}  // namespace

void CamophlageHolder::SortHighestFirst(std::vector<engine::Ref<engine::SpriteSM>>& leaves) {
    const std::size_t n = leaves.size();
    // The inner loop must start at 0, not i + 1: heights 1, 3, 2 become 3, 1, 2 and then 3, 2, 1.
    // A library sort could order leaves of equal height differently.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (HeightOf(leaves[j]) < HeightOf(leaves[i])) std::swap(leaves[i], leaves[j]);
}

void CamophlageHolder::Awake() {
    sprites.clear();
    for (engine::SpriteSM* s : gameObject().GetComponentsInChildren<engine::SpriteSM>(true))
        if (&s->gameObject() != &gameObject()) sprites.emplace_back(s);
    SortHighestFirst(sprites);
}

void CamophlageHolder::Reveal(float delay) {
    revealDelay = delay;
    revealing = true;
}

void CamophlageHolder::Update() {
    if (!revealing) return;
    const float dt = engine::Time::deltaTime();
    if (revealDelay > 0.0f) {
        revealDelay -= dt;
        return;
    }
    leafCounter += dt;
    if (leafCounter <= 0.0f) return;
    // Subtracting keeps the remainder, so uneven frames average out, but one update drops at most
    // one leaf. At 0.05 a frame the counter goes 0.05, -0.01, 0.04, -0.02.
    leafCounter -= 0.06f;
    if (revealIndex >= static_cast<int>(sprites.size())) {
        revealing = false;
        gameObject().SetActive(false);
        return;
    }
    engine::SpriteSM* leaf = sprites[static_cast<std::size_t>(revealIndex)].get();
    // A leaf that no longer exists still takes its turn, with its bits bursting from the cover's
    // own position.
    const engine::Vector3 at = leaf ? leaf->transform().position() : transform().position();
    if (revealIndex % 2 == 0) SoundFeedback::Get().PlayNamedClipAt(hitSound, 0.24f, at);
    if (leaf) leaf->gameObject().SetActive(false);
    // The bits are drawn in the leaves' green (97, 112, 40).
    auto& fx = EffectFeedback::Get();
    fx.Shrapnel(leafBit1.get(), at.x, at.y, 16.0f, 24.0f, 12.0f, 0.0f, 50.0f);
    fx.Shrapnel(leafBit2.get(), at.x, at.y, 16.0f, 24.0f, 12.0f, 0.0f, 50.0f);
    ++leavesDropped;
    ++revealIndex;
}

void CamophlageRevealOnAlert::Update() {
    if (revealed || !cover) return;
    Unit* unit = GetComponent<Unit>();
    if (!unit || !unit->enemyAI || !unit->enemyAI->IsAlerted()) return;
    revealed = true;
    cover->Reveal(delay);
    SetEnabled(false);
}
