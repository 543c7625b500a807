/*
 * Runs four boss weapons. The gun and the spitter first check their aim, then both make their shot
 * through the same helper, which spawns it over the network. The suction and earthquake assaults
 * ignore the player: one blows a wave as soon as it is fired, the other only starts a countdown,
 * and their Update methods do the timed work. The spitter and the quake draw from random streams
 * seeded on first use from map cells, so the order of draws matters.
 */
#include "bosses/generic_assaults.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/collider.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_controller.hpp"
#include "terrain/block.hpp"
#include "terrain/falling_block.hpp"
#include "units/damage_object.hpp"
#include "wind/wind_controller.hpp"

KAVOX_REGISTER(GenericWeapon) {}
KAVOX_REGISTER(GenericAcidSpitter) {}
KAVOX_REGISTER(GenericSuctionAssault) {}
KAVOX_REGISTER(GenericEarthquakeAssault) {}

namespace {
float SignOf(float v) {
    return v < 0.0f ? -1.0f : 1.0f;  // 0 counts as the right
}
}  // namespace

// Both outputs are filled in even when the answer is false. A player exactly above or below the
// muzzle counts as being on the right, so a weapon facing left refuses him.
bool GenericWeapon::Aim(int fireAtPlayerNum, engine::Vector2& from, engine::Vector2& at) const {
    const engine::Vector3 p = transform().position();
    from = {p.x + fireOffset.x, p.y + fireOffset.y};
    const engine::Vector3 player = PlayerQueries::GetPlayerPos(fireAtPlayerNum);
    at = {player.x, player.y};
    return player.x > 0.0f && SignOf(player.x - from.x) == SignOf(fireDirection.x);
}

bool GenericWeapon::Shoot(engine::Vector2 from, float xI, float yI) {
    // An empty or unknown template stops here, before the collider is touched or the sound is
    // played.
    if (projectile.empty() || !engine::Engine::Current().HasTemplate(projectile)) return false;
    engine::Collider* own = GetComponent<engine::Collider>();
    const bool wasOn = own != nullptr && own->enabled();
    // The shot may start inside the weapon's own collider. wasOn makes sure that a collider that
    // was already off is not switched on afterwards.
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
    // The player's position only decides whether to fire: the shot leaves along fireDirection
    // unchanged.
    if (!Aim(fireAtPlayerNum, from, at)) return false;
    return Shoot(from, fireDirection.x, fireDirection.y);
}

GenericAcidSpitter::GenericAcidSpitter() {
    attackSound = "hell_dog_spit";
}

float GenericAcidSpitter::LobStrength(float speedM, float dx, float dy) {
    // With speedM 1, a player 180 across and level gets 1.2; one 36 across gets 0.4, raised to
    // 0.5. A player below lowers the sum.
    return speedM * std::max(dy / 300.0f + std::abs(dx) / 180.0f + 0.2f, 0.5f);
}

bool GenericAcidSpitter::FireWeapon(int fireAtPlayerNum) {
    engine::Vector2 from, at;
    if (!Aim(fireAtPlayerNum, from, at)) return false;
    if (!seeded_) {
        const auto c = static_cast<std::uint32_t>(Map::GetCollumn(from.x));
        const auto r = static_cast<std::uint32_t>(Map::GetRow(from.y));
        // Unsigned products wrap without undefined behaviour, and the mask keeps the seed
        // non-negative.
        random_ = engine::SeededStream(static_cast<std::int32_t>(
            ((c * 83492791u) ^ (r * 2654435761u) ^ 0x5b17u) & 0x7fffffffu));
        seeded_ = true;
    }
    const float m = LobStrength(spitSpeedM, at.x - from.x, at.y - from.y);
    // Only the sign of fireDirection.x counts here, and only the horizontal speed is spread. A
    // strength of 1.2 at fireSpeed 150 gives 180, spread to between 153 and 207 for draws from 0
    // to 1.
    const float xI = m * SignOf(fireDirection.x) * fireSpeed *
                     (0.85f + 0.3f * static_cast<float>(random_.NextDouble()));
    return Shoot(from, xI, fireDirection.y * m);
}

// ---- the suction assault ----

bool GenericSuctionAssault::FireWeapon(int) {
    SpawnSuctionWave();
    return true;
}

void GenericSuctionAssault::Shake() {
    CameraFeedback::Get().Shake(0.5f, 1.0f, transform().position());
}

void GenericSuctionAssault::SpawnSuctionWave() {
    const engine::Vector3 p = transform().position();
    const int c = Map::GetCollumn(p.x + fireOffset.x), r = Map::GetRow(p.y + fireOffset.y);
    // The extra cells lie across the wind: a sideways blow from column 10, row 5 with three rows
    // fills rows 5, 6 and 7. Equal components count as a vertical blow.
    const bool across = std::abs(fireDirection.x) > std::abs(fireDirection.y);
    for (int i = 0; i < std::max(extraRows, 1); ++i)
        WindController::AddWind(across ? c : c + i, across ? r + i : r, fireDirection.x,
                                fireDirection.y, static_cast<float>(windDistance), false, 1.0f,
                                false);
    if (!suctionSound.empty()) SoundFeedback::Get().PlayNamedClipAt(suctionSound, 0.6f, p);
}

void GenericSuctionAssault::Update() {
    // The cap keeps a long frame from piling up periods, since each counter below pays off at most
    // one per frame.
    const float t = std::min(static_cast<float>(engine::Time::deltaTime()), 0.0334f);
    if (suckingTime > 0.0f) {
        suckingTime -= t;
        shakeCounter += t;
        if (shakeCounter > 0.0667f) {
            // Subtracting the period instead of zeroing carries the remainder over, so the average
            // pace holds.
            shakeCounter -= 0.0667f;
            Shake();
        }
        suctionCounter += t;
        if (suctionCounter > 0.5f) {
            suctionCounter -= 0.5f;
            SpawnSuctionWave();
        }
    }
    if (autoFire) {
        autoFireCounter += t;
        if (autoFireCounter >= autoFireRate) {
            autoFireCounter -= autoFireRate;
            SpawnSuctionWave();
        }
    }
}

// ---- the earthquake assault ----

float GenericEarthquakeAssault::NextRandom() {
    // Shake spacing and column picks share this stream: an added, dropped or reordered draw shifts
    // every later one.
    if (!seeded_) {
        // Every peer's quake draws alike: the stream is the weapon's cell's.
        const engine::Vector3 p = transform().position();
        const auto c = static_cast<std::uint32_t>(Map::GetCollumn(p.x));
        const auto r = static_cast<std::uint32_t>(Map::GetRow(p.y));
        random_ = engine::SeededStream(
            static_cast<std::int32_t>(((c * 73856093u) ^ (r * 19349663u) ^ 0x9a4eu) & 0x7fffffffu));
        seeded_ = true;
    }
    return static_cast<float>(random_.NextDouble());
}

bool GenericEarthquakeAssault::FireWeapon(int) {
    Shake();
    if (!rumbleSound.empty())
        SoundFeedback::Get().PlayNamedClipAt(rumbleSound, 0.8f, transform().position());
    shakeCounter = 0.0f;
    // Firing again during a quake sets the time back to the full duration and does not add to it.
    shakingTime = shakingDuration;
    return true;
}

void GenericEarthquakeAssault::Shake() {
    const engine::Vector3 p = transform().position();
    CameraFeedback::Get().Shake(0.5f, 1.0f, p);
    if (createDistortionWaves) EffectFeedback::Get().DistortionWobbleLargeRing(p.x, p.y, 0.0f);
}

void GenericEarthquakeAssault::Update() {
    if (Map::State().isEditing) return;
    const float t = std::min(static_cast<float>(engine::Time::deltaTime()), 0.0334f);
    if (shakingTime > 0.0f) {
        shakingTime -= t;
        shakeCounter += t;
        if (shakeCounter > shakeRate) {
            // Takes off between half and all of the period. At rate 0.5 a draw of 0.6 takes off
            // 0.35, so about 0.15 stays and the next shake comes some 0.35 s later.
            shakeCounter -= shakeRate * (1.0f - 0.5f * NextRandom());
            Shake();
        }
        collapsingCounter += t;
        if (collapsingCounter > collapsingRate) {
            collapsingCounter -= collapsingRate;
            CollapseStuff();
        }
    }
    // Kept outside the shaking block so that the last smash still lands after the quake has ended.
    if (extraSmashCounter > 0.0f) {
        extraSmashCounter -= t;
        if (extraSmashCounter <= 0.0f) {
            while (!gridPointsToSmash.empty()) {
                // Copied before the pop, which would leave a reference dangling.
                const GridPoint g = gridPointsToSmash.back();
                gridPointsToSmash.pop_back();
                CrushCell(g.collumn - 1, g.row);
                CrushCell(g.collumn + 1, g.row);
                CrushCell(g.collumn, g.row + 1);
            }
        }
    }
}

void GenericEarthquakeAssault::CrushCell(int c, int r) {
    if (!Map::IsWithinBounds(c, r)) return;
    Block* b = Map::GetBlock(c, r);
    if (b == nullptr || b->destroyed) return;
    b->Damage(DamageObject(10, DamageType::Crush, 0.0f, 0.0f, b->x, b->y, this));
}

void GenericEarthquakeAssault::CollapseStuff() {
    const engine::Vector3 pos = transform().position();
    const float px = pos.x + fireOffset.x, py = pos.y + fireOffset.y;
    const int range = collapseCollumnRange;
    int k = Map::GetCollumn(px);
    int picks = 0;
    // The weapon's own column is tried first, then random ones. With range 4, a draw of 0.75 lands
    // 32 units to the right; after eight draws even a listed column is taken.
    while (picks < 2 * range && std::find(collapsedCollumns.begin(), collapsedCollumns.end(), k) !=
                                    collapsedCollumns.end()) {
        k = Map::GetCollumn(
            px +
            (NextRandom() * 2.0f * static_cast<float>(range) - static_cast<float>(range)) * 16.0f);
        ++picks;
    }
    collapsedCollumns.push_back(k);
    // Needing more than range draws means the list is crowded, so the oldest column becomes free
    // again.
    if (picks > range) collapsedCollumns.erase(collapsedCollumns.begin());

    // A falling block already hanging low is passed over for the ceiling above it.
    const int layers = Map::State().groundLayer;
    const float left = Map::GetBlocksX(k);
    auto usable = [&](float fromY, float lowest) -> std::optional<MapRayHit> {
        auto hit =
            Map::Collision().Raycast({left, fromY, 0.0f}, {0.0f, 1.0f, 0.0f}, 144.0f, layers);
        if (!hit || hit->object == nullptr) return std::nullopt;
        const bool falling = hit->object->GetComponent<FallingBlock>() != nullptr;
        // Solid ceiling passes at any height the ray reaches; a falling block must be higher than
        // lowest above the muzzle.
        if (hit->point.y > py + lowest || !falling) return hit;
        return std::nullopt;
    };
    std::optional<MapRayHit> hit = usable(py, 64.0f);
    // With the muzzle at 100, a falling block hit at 120 fails the first try; this ray starts at
    // 148, above it, and takes another falling block only above 180.
    if (!hit) hit = usable(py + 48.0f, 80.0f);
    if (hit) {
        if (Block* b = hit->object->GetComponent<Block>()) {
            const bool falling = hit->object->GetComponent<FallingBlock>() != nullptr;
            b->Damage(DamageObject(falling ? 1 : 15, DamageType::Crush, 0.0f, 100.0f, pos.x, pos.y,
                                   this));
            if (extraSmash) gridPointsToSmash.emplace_back(b->collumn, b->row);
        }
    }
    // Set even when nothing was hit; with no points queued the countdown simply runs out.
    extraSmashCounter = shakeRate * 0.5f;
}
