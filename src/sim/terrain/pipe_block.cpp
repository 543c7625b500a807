/*
 * Turns damage to a pipe into an oil leak, a fuse or a blast. DamageInternal sends a pipe without
 * health to Collapse, which holds a volatile one back while Update runs explodeDelay down and then
 * calls Collapse again. The effects hooks choose between Explode and plain particles with a sound.
 * hasBeenDamaged marks a lit fuse and exploded a finished blast, so both must be cleared before
 * the pipe can be used again.
 */
#include "terrain/pipe_block.hpp"

#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "objects/oil_spawner.hpp"
#include "terrain/block_effects.hpp"
#include "units/unit_blasts.hpp"

void PipeBlock::SetVolatile(engine::Behaviour* agent) {
    if (!agent) return;
    engine::Behaviour* current = volatileAgent.get();
    auto d2 = [this](engine::Behaviour* a) {
        const engine::Vector3 p = a->transform().position(), q = transform().position();
        return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
    };
    // Squared distances are enough to compare, and on a tie the earlier agent stays.
    if (!current || d2(agent) < d2(current)) volatileAgent = agent;
    if (volatileAgent.get()) isVolatile = true;
}

void PipeBlock::StartLeak(float xI) {
    isCreatingOil = true;
    // A shot moving right (xI of 0 or more) leaks from the left edge: the column before this one,
    // plus half a cell of 8 units.
    const int c = xI >= 0.0f ? collumn - 1 : collumn;
    const engine::Vector2 at{Map::GetBlockCenterX(c) + 8.0f, Map::GetBlockCenterY(row)};
    auto* spawner = World::Doodads::DoodadOilSpawner::Create(at);
    const int n = spawner->random.Range(80, 129);
    // With n = 100 and a shot moving right, the push is {-100, 30}, back towards where the shot
    // came from.
    spawner->Init(20, 30, false, LeakForce(xI, n), 0.05f, false, this);
}

void PipeBlock::DamageInternal(int damage, float xI, float yI) {
    MakePiecesAround();
    if (shouldCreateOilOnDamage && !isCreatingOil && health > 0) StartLeak(xI);
    if (health < 1) Collapse(xI, yI, 1.0f);
    BrickBlock::DamageInternal(damage, xI, yI);
}

void PipeBlock::Collapse(float xI, float yI, float chance) {
    if (chance < 1.0f || exploded) return;
    // Only the first call lights the fuse. The next one, from Update or from a further hit, goes
    // on to the base collapse.
    if (isVolatile && !hasBeenDamaged) {
        hasBeenDamaged = true;
        explodeDelay = explodeDelayTime;
        DoEnabling();
        return;
    }
    BrickBlock::Collapse(xI, yI, chance);
}

bool PipeBlock::ShouldEnable() const {
    // Keeps the pipe enabled while the fuse burns, as Update is what counts it down.
    return BrickBlock::ShouldEnable() || explodeDelay > 0.0f;
}

void PipeBlock::Update() {
    BlockUpdate();
    if (explodeDelay > 0.0f) {
        explodeDelay -= engine::Time::deltaTime();
        if (explodeDelay <= 0.0f) {
            explodeDelay = 0.0f;
            Collapse(0, 0, 1);
        }
    }
    DoEnabling();
}

void PipeBlock::ResetBlock() {
    BrickBlock::ResetBlock();
    explodeDelay = 0.0f;
    hasBeenDamaged = exploded = destroyed = false;
    isCreatingOil = false;
    DoEnabling();
}

void PipeBlock::PlayEffortSound() {
    BlockEffects::Sound(settings().soundHolder, "effort", x, y, 0.6f * settings().soundVolume);
}

void PipeBlock::EffectsCollapse(float, float) {
    if (isVolatile) {
        Explode();
        return;
    }
    BlockEffects::Particles(settings().dropCustomParticleColor
                                ? BlockEffect::Kind::WhiteDirtParticles
                                : BlockEffect::Kind::DirtParticles,
                            x, y, 20, 5, 50, 0, 0);
    PlayEffortSound();
}

void PipeBlock::EffectsDestroyed(float, float, float force) {
    if (isVolatile) {
        Explode();
        return;
    }
    BlockEffects::Particles(settings().dropCustomParticleColor
                                ? BlockEffect::Kind::WhiteDirtParticles
                                : BlockEffect::Kind::DirtParticles,
                            x, y, 25, 5, force, 0, 40);
    PlayEffortSound();
}

void PipeBlock::Explode() {
    // Stops a second blast when the damage dealt below comes back to this pipe.
    if (exploded) return;
    exploded = true;
    const float R = explosionRange;
    BlockEffect e{BlockEffect::Kind::Explosion};
    e.x = x;
    e.y = y;
    e.radius = 2;
    e.force = 20;
    BlockEffects::Show(e);
    MapController::BurnUnitsAround_NotNetworked(this, 15, 1, 20.0f, x, y, true, true);
    // With the default range of 25, the two calls pass 50 and 37.5, then 50 and 25.
    MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Explosion, 2 * R, 1.5f * R, x, y - 4, 200,
                                300, 15, false, false, true);
    MapUnitBlasts::ExplodeUnits(this, 1, DamageType::Explosion, 2 * R, R, x, y - 4, 200, 300, -1,
                                false, false, true);
    MapController::DamageGround(this, explosionDamage, DamageType::Explosion, R, x, y);
    PlayDeathSound();
}

KAVOX_REGISTER(PipeBlock) {}
