/*
 * Turns hits, landings and Activate into one delayed shot. They all lead to StartFiring, Update
 * then runs the delay down, and FireProjectile spends the barb. `firing` marks a running delay and
 * hasShhotProjectile a spent barb; either one bars a new start, and ResetBlock clears both.
 * SetDirection derives the shot's direction from zAngle, so it has to run after a change of angle.
 */
#include "terrain/barb_shooter.hpp"

#include <cmath>
#include <numbers>

#include "core/random/randomf.hpp"
#include "engine/engine.hpp"
#include "map/map.hpp"
#include "projectiles/projectile_controller.hpp"

void AlienBarbShooter::FirstFrame() {
    if (hasDoneFirstFrame) return;
    FallingBlock::FirstFrame();
    // It faces its first open side: left, right, up, down.
    if (!Map::IsBlockSolid(collumn - 1, row))
        SetRotation(0.0f);
    else if (!Map::IsBlockSolid(collumn + 1, row))
        SetRotation(180.0f);
    else if (!Map::IsBlockSolid(collumn, row + 1))
        SetRotation(-90.0f);
    else if (!Map::IsBlockSolid(collumn, row - 1))
        SetRotation(90.0f);
}

void AlienBarbShooter::SetRotation(float newAngle) {
    FallingBlock::SetRotation(newAngle);
    SetDirection();
}

void AlienBarbShooter::SetDirection() {
    const float a = zAngle * std::numbers::pi_v<float> / 180.0f;
    // Whole quarter turns give exact axes.
    float cx = std::cos(a), sy = std::sin(a);
    // In floats the cosine of -90 degrees is a tiny number, not 0, and would make a shot straight
    // up drift sideways. Snapped, -90 gives x 0 and y 1.
    if (std::abs(cx) < 1e-6f) cx = 0.0f;
    if (std::abs(sy) < 1e-6f) sy = 0.0f;
    direction = {-cx, -sy, 0.0f};
}

void AlienBarbShooter::FinishRoll(float final_zAngle) {
    FallingBlock::FinishRoll(final_zAngle);
    SetDirection();
}

void AlienBarbShooter::Damage(DamageObject damageObject) {
    FallingBlock::Damage(damageObject);
    if (!hasShhotProjectile) StartFiring();
}

void AlienBarbShooter::Land() {
    FallingBlock::Land();
    if (!hasShhotProjectile) {
        SetDirection();
        StartFiring();
    }
}

void AlienBarbShooter::Activate(int) {
    if (!hasShhotProjectile) StartFiring();
}

void AlienBarbShooter::StartFiring() {
    // Without the check on `firing`, a second hit during the delay would push the barb out another
    // 3 units.
    if (firing || hasShhotProjectile) return;
    firing = true;
    if (engine::GameObject* b = barb.get()) {
        engine::Vector3 p = b->transform().localPosition();
        const float a = zAngle * std::numbers::pi_v<float> / 180.0f;
        p.x -= 3.0f * std::cos(a);
        p.y -= 3.0f * std::sin(a);
        b->transform().SetLocalPosition(p);
    }
    // ShouldEnable now sees `firing`, so Update gets to run the delay down.
    DoEnabling();
}

void AlienBarbShooter::Update() {
    FallingBlock::Update();
    if (!firing) return;
    fireDelay -= t > 0.0f ? t : 0.0f;
    if (fireDelay <= 0.0f) {
        firing = false;
        FireProjectile();
        DoEnabling();
    }
}

void AlienBarbShooter::FireProjectile() {
    if (engine::GameObject* b = barb.get()) b->SetActive(false);
    hasShhotProjectile = true;
    // The speed's spread comes from the block's own seeded stream, drawn on
    // every peer alike; the host alone spawns the barb for everyone.
    const float spread = 0.85f + 0.3f * BlockRandom().value();
    if (!IsMine() || alienBarbProjectile.empty()) return;
    engine::Engine& e = gameObject().engine();
    if (!e.HasTemplate(alienBarbProjectile)) return;
    // Only the sideways speed takes the spread: at fireSpeed 400 a draw of 0 gives 340 and a draw
    // of 0.5 gives 400, while a shot up or down keeps 400. The barb starts 8 units out, half a
    // 16-unit cell.
    ProjectileController::SpawnProjectileOverNetwork(
        e.Template(alienBarbProjectile), this, x + 8.0f * direction.x, y + 8.0f * direction.y,
        direction.x * fireSpeed * spread, direction.y * fireSpeed, true, -2, false, true, -1.0f);
}

void AlienBarbShooter::ResetBlock() {
    FallingBlock::ResetBlock();
    // A level restarted in place has its barbs back.
    hasShhotProjectile = false;
    firing = false;
    // The last shot left this at zero or below; without the refill the next trigger would fire at
    // the following Update.
    fireDelay = kFireDelay;
    if (engine::GameObject* b = barb.get()) b->SetActive(true);
}

KAVOX_REGISTER(AlienBarbShooter) {
    t.Method("Activate", &AlienBarbShooter::Activate);
}
