/*
 * A one-shot blast: Explode latches the exploded flag, copies the transform's position into the
 * object's own coordinates and hands that point to MakeEffects. There the damage to ground and
 * units comes first, then the looks, the shake and the scare to wildlife. MakeEffects does not
 * look at the flag, so calling it directly repeats the blast.
 */
#include "objects/hidden_explosives.hpp"

#include "core/random/effects_random.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "terrain/block_effects.hpp"
#include "units/damage_type.hpp"
#include "units/unit_blasts.hpp"

void HiddenExplosives::Explode() {
    if (exploded) return;
    // Set before the blast, so that a call that leads back here while it runs returns at once.
    exploded = true;
    const engine::Vector3 p = transform().position();
    SetXY(p.x, p.y);
    MakeEffects(p.x, p.y);
}

void HiddenExplosives::MakeEffects(float px, float py) {
    // The reaches below derive from this one: at 58 the ground breaks within 58, units are passed
    // 69.6 and 58, and burning is passed 232.
    const float r = range;
    MapController::DamageGroundLocal(this, damage, DamageType::Explosion, r, px, py);
    MapUnitBlasts::ExplodeUnits(this, damage, DamageType::Explosion, 1.2f * r, r, px, py,
                                20.0f * blastForce, 300.0f, 5, false, false, true);
    MapController::BurnUnitsAround_NotNetworked(this, 5, 1, 4.0f * r, px, py, true, false);
    using K = BlockEffect::Kind;
    // The looks: each peer draws its own from the effects stream.
    BlockEffect plumes{K::Plumes};
    plumes.x = px;
    plumes.y = py;
    plumes.count = EffectsRandom::Range(3, 5);
    plumes.radius = 8.0f;
    plumes.force = 450.0f;
    BlockEffects::Show(plumes);
    BlockEffect shrapnel{K::Shrapnel};
    shrapnel.x = px;
    shrapnel.y = py;
    shrapnel.count = 20;
    shrapnel.radius = 3.0f;
    shrapnel.force = 160.0f;
    shrapnel.yI = 60.0f;
    BlockEffects::Show(shrapnel);
    // Fire, smoke and the boom over a quarter of its reach.
    BlockEffect blast{K::Explosion};
    blast.x = px;
    blast.y = py;
    blast.radius = 0.25f * r;
    blast.force = 0.45f;
    BlockEffects::Show(blast);
    BlockEffect large{K::ShaderExplosion};
    large.x = px;
    large.y = py;
    large.size = 2;
    BlockEffects::Show(large);
    BlockEffects::Shake(1.0f, px, py);
    Map::DisturbWildLife(px, py, 80.0f, -1);
}

KAVOX_REGISTER(HiddenExplosives) {}
