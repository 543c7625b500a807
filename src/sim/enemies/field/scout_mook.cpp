/*
 * Update runs down the wave timer and picks the body's material from the brain's mental state,
 * while AnimateRunning draws the wave and, once the brain is alerted, throws switches on the way.
 * FireWeapon spawns nothing and only sets that timer, so a shot shows up as a change in the
 * running frames.
 */
#include "enemies/field/scout_mook.hpp"

#include "ai/polymorphic_ai.hpp"
#include "ai/scout_ai.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/field/mook_damage_effect.hpp"
#include "engine/render/sprite_sm.hpp"
#include "objects/switches.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(ScoutMook) {}
KAVOX_REGISTER(MookDamageEffect) {}
KAVOX_ENEMY(ScoutMook, "Jungle Scout Mook", "Jungle", &ThemeHolder::mookScout,
            {"soldier", "idle", {0.85f, 0.95f, 0.6f, 1}}, enemy_templates::DressScout);

void ScoutMook::Awake() {
    Mook::Awake();
    // Kept as the calm look to return to; with no sprite it stays null and Update skips the swap.
    if (engine::SpriteSM* body = Sprite()) normalMaterial = body->sharedMaterial();
}

void ScoutMook::Update() {
    Mook::Update();
    waveTime -= t;
    // A dead, frozen or acid-covered scout keeps the material he has.
    if (health <= 0 || frozenTime > 0.0f || hasBeenCoverInAcid) return;
    const bool calm = !enemyAI || enemyAI->mentalState == MentalState::Idle ||
                      enemyAI->mentalState == MentalState::Suspicious;
    const auto& look = calm ? normalMaterial : disarmedMaterial;
    if (!look) return;
    if (engine::SpriteSM* body = Sprite(); body && body->sharedMaterial() != look)
        body->SetSharedMaterial(look);
}

void ScoutMook::FireWeapon(float, float, float, float) {
    waveTime = 0.4f;
}

void ScoutMook::AnimateRunning() {
    if (burnTime > 0.0f || IsBlind() || scaredTime > 0.0f || waveTime > 0.0f) {
        DeactivateGun();
        frameRate = 0.044455f;
        SetCell(21 + frame() % 4, 1);
    } else {
        Mook::AnimateRunning();
    }
    if (!enemyAI || !enemyAI->IsAlerted()) return;
    if (Switch* sw = MapUnitSearches::GetNearbyMookSwitch(x, y);
        sw != nullptr && !sw->hasBeenActivated) {
        sw->Activate(this);
        ++switchesThrown;
    }
}

void ScoutMook::ReachDoor() {
    ++doorsReached;
    if (auto* hooks = GetComponent<MookDamageEffect>()) hooks->ReachDoor();
}
