#include "bosses/generic_assaults.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_controller.hpp"
#include "terrain/block.hpp"
#include "terrain/falling_block.hpp"
#include "units/damage_object.hpp"
#include "wind/wind_controller.hpp"
#include "wind/wind_object.hpp"

KAVOX_REGISTER(GenericWeapon) {}
KAVOX_REGISTER(GenericAcidSpitter) {}
KAVOX_REGISTER(GenericSuctionAssault) {}
KAVOX_REGISTER(GenericEarthquakeAssault) {}

namespace {
float SignOf(float v) {
    return v < 0.0f ? -1.0f : 1.0f;  // 0 counts as the right
}
}  // namespace

bool GenericWeapon::Aim(int fireAtPlayerNum, engine::Vector2& from, engine::Vector2& at) const {
    const engine::Vector3 p = transform().position();
    from = {p.x + fireOffset.x, p.y + fireOffset.y};
    const engine::Vector3 player = PlayerQueries::GetPlayerPos(fireAtPlayerNum);
    at = {player.x, player.y};
    return player.x > 0.0f && SignOf(player.x - from.x) == SignOf(fireDirection.x);
}

bool GenericWeapon::Shoot(engine::Vector2 from, float xI, float yI) {
    if (projectile.empty() || !engine::Engine::Current().HasTemplate(projectile)) return false;
    engine::Collider* own = GetComponent<engine::Collider>();
    const bool wasOn = own != nullptr && own->enabled();
    if (wasOn) own->SetEnabled(false);
    Projectile* shot = ProjectileController::SpawnProjectileOverNetwork(
        engine::Engine::Current().Template(projectile), this, from.x, from.y, xI, yI, true,
        projectilePlayerNum, false, true, fireOffset.z);
    if (!attackSound.empty())
        SoundFeedback::Get().PlayNamedClipAt(attackSound, 0.5f, {from.x, from.y, 0.0f});
    if (wasOn) own->SetEnabled(true);
    return shot != nullptr;
}

bool GenericWeapon::FireWeapon(int fireAtPlayerNum) {
    engine::Vector2 from, at;
    if (!Aim(fireAtPlayerNum, from, at)) return false;
    return Shoot(from, fireDirection.x, fireDirection.y);
}

GenericAcidSpitter::GenericAcidSpitter() {
    attackSound = "hell_dog_spit";
}

float GenericAcidSpitter::LobStrength(float speedM, float dx, float dy) {
    return speedM * std::max(dy / 300.0f + std::abs(dx) / 180.0f + 0.2f, 0.5f);
}

bool GenericAcidSpitter::FireWeapon(int fireAtPlayerNum) {
    engine::Vector2 from, at;
    if (!Aim(fireAtPlayerNum, from, at)) return false;
    if (!seeded_) {
        const auto c = static_cast<std::uint32_t>(Map::GetCollumn(from.x));
        const auto r = static_cast<std::uint32_t>(Map::GetRow(from.y));
        random_ = engine::SeededStream(static_cast<std::int32_t>(
            ((c * 83492791u) ^ (r * 2654435761u) ^ 0x5b17u) & 0x7fffffffu));
        seeded_ = true;
    }
    const float m = LobStrength(spitSpeedM, at.x - from.x, at.y - from.y);
    const float xI = m * SignOf(fireDirection.x) * fireSpeed *
                     (0.85f + 0.3f * static_cast<float>(random_.NextDouble()));
    return Shoot(from, xI, fireDirection.y * m);
}

void GenericSuctionAssault::FireWeapon(int) {
    const engine::Vector3 p = transform().position();
    const float ox = p.x + fireOffset.x, oy = p.y + fireOffset.y;
    const int dx = fireDirection.x > 0.5f ? 1 : fireDirection.x < -0.5f ? -1 : 0;
    const int dy = fireDirection.y > 0.5f ? 1 : fireDirection.y < -0.5f ? -1 : 0;
    if (dx == 0 && dy == 0) return;
    const int c0 = Map::GetCollumn(ox), r0 = Map::GetRow(oy);
    for (int k = 0; k <= 2 * extraRows; ++k) {
        // Rows beside the wave: +1, -1, +2, -2, ... across its direction.
        const int side = k == 0 ? 0 : ((k + 1) / 2) * (k % 2 == 1 ? 1 : -1);
        const int sc = c0 + side * dy, sr = r0 + side * dx;
        for (int i = 0; i < windDistance; ++i) {
            const int c = sc + i * dx, r = sr + i * dy;
            if (Map::IsBlockSolid(c, r)) break;
            // Suction: the wind blows back towards the weapon.
            WindObject* w = WindController::AddWind(c, r, -windForce * static_cast<float>(dx),
                                                    -windForce * static_cast<float>(dy), windVolume,
                                                    false, 1.0f, false);
            if (w == nullptr) continue;
            w->windWillSpread = false;
            w->dustParticleSpawnChance = 0.0f;
        }
    }
    SoundFeedback::Get().PlayNamedClipAt("alien_wind_sack_suck", 0.6f, p);
}

void GenericEarthquakeAssault::FireWeapon(int) {
    const engine::Vector3 p = transform().position();
    if (!seeded_) {
        // Every peer's quake picks the same columns: the stream is the cell's.
        const auto c = static_cast<std::uint32_t>(Map::GetCollumn(p.x));
        const auto r = static_cast<std::uint32_t>(Map::GetRow(p.y));
        random_ = engine::SeededStream(
            static_cast<std::int32_t>(((c * 73856093u) ^ (r * 19349663u) ^ 0x9a4eu) & 0x7fffffffu));
        seeded_ = true;
    }
    CameraFeedback::Get().Shake(1.0f, p);
    EffectFeedback::Get().DistortionWobbleLargeRing(p.x, p.y, 0.0f);
    SoundFeedback::Get().PlayNamedClipAt("alien_earthquake_rumble", 0.8f, p);
    shakingTime = shakingDuration;
    shakeCounter = 0.0f;
    collapseCounter = 0.0f;
}

void GenericEarthquakeAssault::Update() {
    if (shakingTime <= 0.0f) return;
    const float t = std::min(static_cast<float>(engine::Time::deltaTime()), 0.0334f);
    shakingTime -= t;
    const engine::Vector3 p = transform().position();
    shakeCounter += t;
    if (shakeCounter >= shakeRate) {
        shakeCounter -= shakeRate;
        CameraFeedback::Get().Shake(0.6f, p);
    }
    collapseCounter += t;
    if (collapseCounter >= collapsingRate) {
        collapseCounter -= collapsingRate;
        const int c = Map::GetCollumn(p.x) + random_.Next(-collumnRange, collumnRange + 1);
        CollapseAbove(c, Map::GetRow(p.y));
    }
}

bool GenericEarthquakeAssault::CollapseAbove(int c, int row) {
    const int rows = static_cast<int>(collapseHeight / 16.0f);
    for (int r = row + 1; r <= row + rows; ++r) {
        Block* b = Map::GetBlock(c, r);
        if (b == nullptr || !b->NotBroken()) continue;
        const bool falling = dynamic_cast<FallingBlock*>(b) != nullptr;
        const float bx = 16.0f * static_cast<float>(c), by = 16.0f * static_cast<float>(r);
        b->Damage(DamageObject(falling ? 1 : crushDamage, DamageType::Crush, 0.0f, -100.0f, bx, by,
                               this));
        if (smashNeighbours)
            for (int side : {-1, 1})
                if (Block* n = Map::GetBlock(c + side, r); n && n->NotBroken())
                    n->Damage(DamageObject(crushDamage, DamageType::Crush, 0.0f, -100.0f,
                                           bx + 16.0f * static_cast<float>(side), by, this));
        return true;
    }
    return false;
}
