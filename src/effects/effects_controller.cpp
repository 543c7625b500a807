/*
 * Forwards each one-shot effect to the backend kept for the current engine, and draws nothing
 * while that backend is null. Effects with a backend method of their own pass their arguments
 * straight through, while the weapon effects share one helper that hands over a name and a point.
 * SetBackend has to come first: a call made before it is dropped, not held for later.
 */
#include "effects/effects_controller.hpp"

#include "engine/engine.hpp"

namespace {
engine::EngineLocal<std::shared_ptr<EffectsBackend>> backend;
}

void EffectsController::SetBackend(std::shared_ptr<EffectsBackend> b) {
    *backend = std::move(b);
}

void EffectsController::CreateProjectilePopEffect(float x, float y) {
    if (auto& b = *backend) b->ProjectilePop(x, y);
}

void EffectsController::CreateProjectileLargePopEffect(float x, float y) {
    if (auto& b = *backend) b->ProjectileLargePop(x, y);
}

void EffectsController::CreateBloodParticles(int color, float x, float y, int count, float spreadX,
                                             float spreadY, float force, float xI, float yI) {
    if (auto& b = *backend) b->BloodParticles(color, x, y, count, spreadX, spreadY, force, xI, yI);
}

void EffectsController::CreateBloodGushEffect(int color, float x, float y, float xI, float yI) {
    if (auto& b = *backend) b->BloodGush(color, x, y, xI, yI);
}

void EffectsController::CreateMeleeStrikeEffect(float x, float y, float xI, float yI) {
    if (auto& b = *backend) b->MeleeStrike(x, y, xI, yI);
}

void EffectsController::CreateReviveZombieEffect(float x, float y) {
    if (auto& b = *backend) b->ReviveZombie(x, y);
}

void EffectsController::CreateDashPoofEffect_Local(float x, float y, int direction) {
    if (auto& b = *backend) b->DashPoof(x, y, direction);
}

void EffectsController::CreateAirDashPoofEffect(float x, float y, float xI, float yI) {
    if (auto& b = *backend) b->AirDashPoof(x, y, xI, yI);
}

namespace {
// The text in `kind` is the contract with WeaponEffect: a backend can tell these effects apart
// only by it, so a changed string must change in the backends too.
void Weapon(const char* kind, float x, float y) {
    if (auto& b = *backend) b->WeaponEffect(kind, x, y);
}
}  // namespace

void EffectsController::CreateProjectilePopWhiteEffect(float x, float y) {
    Weapon("pop white", x, y);
}
void EffectsController::CreateProjectilePuff(float x, float y) {
    Weapon("puff", x, y);
}
// Only the point goes on. The depth, the speeds and the parent are dropped, so a backend cannot
// make the flash follow the gun.
void EffectsController::CreateMuzzleFlashEffect(float x, float y, float, float, float,
                                                engine::Transform*) {
    Weapon("muzzle flash", x, y);
}
void EffectsController::CreateSparkShower(float x, float y, int, float, float, float, float, float,
                                          float) {
    Weapon("spark shower", x, y);
}
void EffectsController::CreateSuddenSparkShower(float x, float y, int, float, float, float, float,
                                                float) {
    Weapon("sudden spark shower", x, y);
}
// Radii, delay, shake, volume and ground wave are dropped as well: two explosions at one point
// look the same to the backend whatever their sizes.
void EffectsController::CreateExplosion(float x, float y, float, float, float, float, float, float,
                                        float, bool) {
    Weapon("explosion", x, y);
}
void EffectsController::CreateBulletPoofEffect(float x, float y) {
    Weapon("bullet poof", x, y);
}
