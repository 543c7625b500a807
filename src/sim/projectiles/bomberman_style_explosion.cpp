/*
 * Spreads a blast one ring of cells at a time: each RunPoints call tries the four neighbours of
 * the active cells and makes the ones it accepts the next active cells. Tests on the starting row
 * and column, the reach and each cell's heading keep the shape a cross. The base class supplies
 * the cell tests, the cell's creation and the start, and this class adds the upward knock and a
 * second hit on the starting cell.
 */
#include "projectiles/bomberman_style_explosion.hpp"

#include <cstdlib>

#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "units/object_queries.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(BombermanStyleExplosion) {}

void BombermanStyleExplosion::RunPoints() {
    std::vector<FlashBangPoint> ring;
    bool grew = false;
    // The loop runs over a copy and new cells gather in `ring`, so a cell made in this call
    // spreads only in the next one.
    const std::vector<FlashBangPoint> current = activeGridPoints;
    for (const FlashBangPoint& p : current) {
        const int c = p.collumn, r = p.row;
        struct Move {
            int dc, dr;
        };
        // The order matters when explosionsRemaining runs out: the moves listed later are the ones
        // that are lost.
        for (const Move m : {Move{-1, 0}, Move{1, 0}, Move{0, -1}, Move{0, 1}}) {
            if (explosionsRemaining <= 0) break;
            const int tc = c + m.dc, tr = r + m.dr;
            bool tried = false, air = false;
            // A cell keeps its heading: with directionCollumn 1 it is not tried leftward, so an
            // arm does not run back over itself. With startCollumn 10 and maxRange 3, column 13 is
            // accepted and column 14 is not, as 4 > 3.
            if (m.dc != 0) {
                // Along the starting row, or into the starting column, within reach.
                tried =
                    (r == startRow || tc == startCollumn) &&
                    std::abs(tc - startCollumn) <= maxRange &&
                    (m.dc < 0 ? p.directionCollumn <= 0 && forceDirection != DirectionEnum::Right &&
                                    tc >= minGridCollumns
                              : p.directionCollumn >= 0 && forceDirection != DirectionEnum::Left &&
                                    tc < maxGridCollumns);
                // One passing cell of the two is enough, so an arm can step from a passing cell
                // into a failing one, but not from there into a second.
                air = tried && (CanMoveIntoAir(tc, tr) || CanMoveIntoAir(c, r));
            } else {
                // The same rules by row, except that forceDirection does not limit them. Upward,
                // each step tests the same cell above the start, so that test opens or closes the
                // arm for its whole length.
                tried = (c == startCollumn || tr == startRow) &&
                        std::abs(tr - startRow) <= maxRange &&
                        (m.dr < 0 ? p.directionRow <= 0 && tr >= minGridRows
                                  : p.directionRow >= 0 && tr < maxGridRows);
                // Upward the air is tested above the starting cell.
                air = tried && (m.dr < 0 ? CanMoveIntoAir(tc, tr) || CanMoveIntoAir(tc, tr - 1)
                                         : CanMoveIntoAir(startCollumn, startRow + 1));
            }
            if (!tried || !Usable(tc, tr) || !air) continue;
            ring.push_back(CreateFlashBangPoint(c, r, m.dc, m.dr));
            grew = true;
        }
    }
    // An empty ring ends the spread, since the next call then has no cells to start from. The
    // shake below comes once for a ring, however many cells it has.
    activeGridPoints = std::move(ring);
    if (grew && screenShake) CameraFeedback::Get().Shake(0.2f, transform().position());
    // Only a blast with a forced direction gives up its remaining time when it can grow no
    // further.
    if (!grew && forceDirection != DirectionEnum::Any) maxTime = 0.0f;
}

// The knock is centred on the new cell, not on the one it came from: collumn 9 with dc 1 gives 16
// * 10 - 8 = 152.
FlashBangPoint BombermanStyleExplosion::CreateFlashBangPoint(int collumn, int row, int dc, int dr) {
    if (bonusKnock) {
        const int c = collumn + dc, r = row + dr;
        MapUnitHits::KnockUnits(firedBy.get(), DamageType::None, 32.0f, 32.0f, 16.0f * c - 8.0f,
                                16.0f * r - 8.0f, 0.0f, bonusKnockAmount, true, true, false);
    }
    return FlashBangExplosion::CreateFlashBangPoint(collumn, row, dc, dr);
}

void BombermanStyleExplosion::EffectFirstUpdate() {
    FlashBangExplosion::EffectFirstUpdate();
    if (!damageGround) return;
    // The ground takes 3 more than groundDamageAmount, so 5 becomes 8; projectiles below take the
    // plain amount.
    MapController::DamageGround(firedBy.get(), groundDamageAmount + 3, damageType,
                                groundDamageRange, 16.0f * startCollumn, 16.0f * startRow - 8.0f);
    MapProjectileQueries::HitProjectiles(playerNum, groundDamageAmount, damageType,
                                         groundDamageRange, 16.0f * startCollumn - 8.0f,
                                         16.0f * startRow - 8.0f, 0.0f, 0.0f, 0.1f);
}
