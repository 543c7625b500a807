/*
 * Builds the alarm flash template and sets off grid blasts by template name. RegisterTemplates has
 * to run before Release can find the alarm flash; Release then copies the template, seeds the copy
 * and sets it up for its sender.
 */
#include "projectiles/grid_blast_release.hpp"

#include "core/assets/generated_sounds.hpp"
#include "feedback/sound_holders.hpp"
#include "projectiles/flash_bang_explosion.hpp"

namespace grid_blasts {

void RegisterTemplates(engine::Engine& e) {
    // Makes a second call harmless: the template is registered once.
    if (e.HasTemplate(kAlarmFlash)) return;
    e.RegisterTemplate(kAlarmFlash, [](engine::GameObject& go) {
        auto& b = go.AddComponent<FlashBangExplosion>();
        b.blindUnits = false;
        b.alertUnits = true;
        b.canMoveIntoAir = false;
        b.totalExplosions = 40;
        b.knockUnits = false;
        b.screenShake = false;
        // A small white pop at each cell, a ring spreading from it; no flames.
        b.lightExplosion = BlastPuffLook::WhiteFlashPopSmall;
        b.explosionEffects.clear();
        b.explosionPuffs = {BlastPuffLook::DisappearRing};
        // It fizzes while it floods and pops as it ends.
        b.constantAttackSound = true;
        auto& sounds = go.AddComponent<SoundHolder>();
        // A sound without a generated clip is left out, and the flash then runs without it.
        for (auto [name, list] : {std::pair{"grid_blast_fizz", &sounds.attackSounds},
                                  std::pair{"grid_blast_pop", &sounds.deathSounds}})
            if (auto clip = generated_sounds::Clip(name)) list->push_back(std::move(clip));
    });
}

FlashBangExplosion* Release(const std::string& templateName, engine::Vector3 at, int playerNum,
                            engine::Behaviour* firedBy, int seed) {
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* original = e.FindTemplate(templateName);
    if (original == nullptr) return nullptr;
    engine::GameObject& go = e.Instantiate(*original, at, engine::Quaternion::identity());
    auto* blast = go.GetComponent<FlashBangExplosion>();
    // Null also comes back for a template that carries no FlashBangExplosion, though its copy has
    // been made by then.
    if (blast == nullptr) return nullptr;
    // The seed goes in before Setup, so whatever starts there already has it.
    blast->seed = seed;
    blast->Setup(playerNum, firedBy, DirectionEnum::Any);
    return blast;
}

}  // namespace grid_blasts
