/*
 * Spreads a grid blast along the floor in rings and keeps a second list of the cells it has
 * reached. RunPoints replaces the active ring with the next one and adds the same cells to
 * persistentPoints. Update paces the rings and, on two slower timers, burns and marks from the
 * lasting list, then drops cells that have lost their ground. Dead heroes are looked for just once
 * per cell, as the ring arrives there.
 */
#include "projectiles/holy_water_explosion.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(HolyWaterExplosion) {}

bool HolyWaterExplosion::CanMoveIntoAir(int, int) const {
    return canMoveIntoAir;
}

void HolyWaterExplosion::RunPoints() {
    if (explosionsRemaining < 1) return;
    std::vector<FlashBangPoint> ring;
    // Walks a copy, so nothing done to the active list while points are made can upset the loop.
    const std::vector<FlashBangPoint> current = activeGridPoints;
    for (const FlashBangPoint& p : current) {
        const int c = p.collumn, r = p.row;
        // A point spreads onward in its own direction, and one with direction 0 goes both ways.
        // The lower bound is a usable column, the upper one is not.
        const bool left = p.directionCollumn <= 0 && c - 1 >= minGridCollumns &&
                          forceDirection != DirectionEnum::Right;
        const bool right = p.directionCollumn >= 0 && c + 1 < maxGridCollumns &&
                           forceDirection != DirectionEnum::Left;
        for (const int dc : {-1, 1}) {
            if ((dc < 0 && !left) || (dc > 0 && !right)) continue;
            const int n = c + dc;
            // Level, a row up or a row down: on top of ground or a ladder only.
            for (const int dr : {-1, 0, 1}) {
                const int k = r + dr;
                if (k < minGridRows || k >= maxGridRows) continue;
                if (WasUsed(n, k) || (!moveThroughDoors && HasDoor(n, k))) continue;
                if (Map::IsGround(n, k, false)) continue;
                // The cell itself must be open and the one below it must carry: row 3 is taken
                // when row 2 is ground or a ladder.
                if (!Map::IsGround(n, k - 1, false) && !Map::IsBlockLadder(n, k - 1)) continue;
                // The column goes in as the old one with its step, the row as the new one with no
                // step.
                const FlashBangPoint made = CreateFlashBangPoint(c, k, dc, 0);
                ring.push_back(made);
                persistentPoints.push_back(made);
            }
        }
    }
    activeGridPoints = ring;
    for (const FlashBangPoint& p : activeGridPoints) ReviveOthersAt(p);
    if (!ring.empty() && screenShake) CameraFeedback::Get().Shake(0.2f, transform().position());
    // A one-way flow that finds no further cell is cut short through the time check in Update; one
    // free to go both ways stays and burns for its full time.
    if (ring.empty() && forceDirection != DirectionEnum::Any) maxTime = 0.0f;
}

void HolyWaterExplosion::ReviveOthersAt(const FlashBangPoint& p) {
    auto* pourer = dynamic_cast<TestMarvadiAnim*>(firedBy.get());
    if (pourer == nullptr) return;
    // The middle of the cell: column 3 gives x = 40.
    const float x = 16.0f * p.collumn - 8.0f, y = 16.0f * p.row - 8.0f;
    for (int slot = 0; slot < HeroController::kSlots; ++slot) {
        Player* player = HeroController::GetPlayer(slot);
        if (player == nullptr || player->playerNum == pourer->playerNum()) continue;
        if (player->IsAlive()) continue;
        // Looks for a body within 16 of the cell for each dead player other than the pourer, so a
        // body out of reach is left as it is.
        Unit* body = MapUnitSearches::GetNearestUnit(player->playerNum, 16, x, y, true);
        if (body != nullptr && !body->IsAlive())
            if (auto* hero = dynamic_cast<TestMarvadiAnim*>(body)) hero->DelayedRevive(0.25f);
    }
}

void HolyWaterExplosion::Update() {
    if (!DoneFirstUpdate()) {
        EffectFirstUpdate();
        // The first update may already have ended the effect and put it away, and then nothing
        // more may run on it.
        if (PoolIndex() < 0 || !gameObject().activeSelf()) return;
    }
    const float dt = engine::Time::deltaTime();
    // The spread uses a capped step, so a long frame does not hurry it, while the burn and mark
    // timers below take the true frame time.
    const float t = std::clamp(dt, 0.0f, 0.0334f);
    counter += t;
    if (counter >= frameRate) {
        counter -= frameRate;
        RunPoints();
    }
    // Ended, it still burns and marks this once.
    if (engine::Time::time() - startTime > maxTime) EffectDie();
    burnTimer += dt;
    if (burnTimer >= 0.5f) {
        burnTimer -= 0.5f;
        // Burning is centred on the cell's corner, marking on its middle: column 3, row 2 burns at
        // (48, 32) and marks at (40, 24).
        for (const FlashBangPoint& p : persistentPoints)
            MapUnitHits::HitHellUnits(firedBy.get(), playerNum, holyWaterDamage, DamageType::Fire,
                                      16.0f, 16.0f * p.collumn, 16.0f * p.row, 0.0f, 0.0f, true,
                                      false, true, false, false);
    }
    invulnerabilityTimer += dt;
    if (invulnerabilityTimer >= 0.2f) {
        invulnerabilityTimer -= 0.2f;
        for (const FlashBangPoint& p : persistentPoints)
            HeroController::SetHeroesWillComebackToLife(16.0f * p.collumn - 8.0f,
                                                        16.0f * p.row - 8.0f, 24.0f, 1.7f);
    }
    // A cell whose ground has gone stops burning and marking.
    std::erase_if(persistentPoints,
                  [](const FlashBangPoint& p) { return !Map::IsBlockSolid(p.collumn, p.row - 1); });
}

void HolyWaterExplosion::EffectResurrect() {
    FlashBangExplosion::EffectResurrect();
    // The object is reused; cells left from its last use would go on burning at the old place.
    persistentPoints.clear();
    burnTimer = 0.0f;
}
