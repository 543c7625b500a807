#include "ai/mammoth_kopter_ai.hpp"

#include <cmath>

#include "map/map.hpp"
#include "rules/game_state.hpp"
#include "vehicles/helicopter_boss_weapons.hpp"
#include "vehicles/mammoth_kopter.hpp"

KAVOX_REGISTER(MammothKopterAI) {}

void MammothKopterAI::CellToWorld(const GridPoint& cell, float& x, float& y) {
    x = 16.0f * static_cast<float>(cell.collumn - Map::lastXLoadOffset()) - 8.0f;
    y = 16.0f * static_cast<float>(cell.row - Map::State().lastYLoadOffset) - 8.0f;
}

void MammothKopterAI::SetMoveTarget(GridPoint point, const std::vector<GridPoint>* list) {
    CellToWorld(GridPoint(point.CollumnAdjusted(), point.RowAdjusted()), targetX, targetY);
    hasTarget = true;
    mamKopterThinkState = ThinkState::Approaching;
    posList = list ? *list : std::vector<GridPoint>{};
    posIndex = -1;
}

void MammothKopterAI::SetGunsActive(bool active) {
    gunsActive = active;
    if (active || !kopter) return;
    if (auto* gun = dynamic_cast<HelicopterBossChaingun*>(kopter->weapon.get()))
        if (gun->IsFiring()) gun->StopShooting();
}

void MammothKopterAI::GetInput(UnitBrainButtons& b) {
    MammothKopter* k = kopter.get();
    if (!k) return;
    if (hasTarget && (mamKopterThinkState == ThinkState::Approaching ||
                      mamKopterThinkState == ThinkState::ShootAtBottom)) {
        const float dx = targetX - k->x, dy = targetY - k->y;
        if (dy > 8.0f) b.up = true;
        if (dy < -8.0f) b.down = true;
        if (dx > 8.0f) b.right = true;
        if (dx < -8.0f) b.left = true;
        if (mamKopterThinkState == ThinkState::Approaching && std::fabs(dx) < 16.0f &&
            std::fabs(dy) < 16.0f) {
            ++posIndex;
            if (posIndex < static_cast<int>(posList.size())) {
                const GridPoint& next = posList[static_cast<std::size_t>(posIndex)];
                CellToWorld(GridPoint(next.CollumnAdjusted(), next.RowAdjusted()), targetX,
                            targetY);
            } else {
                // The last cell reached: it holds there and shoots down.
                mamKopterThinkState = ThinkState::ShootAtBottom;
            }
        }
    }
    auto* gun = dynamic_cast<HelicopterBossChaingun*>(k->weapon.get());
    if (gunsActive && gun) {
        if (!gun->finishedPlayingIntroAnim && !gun->playingIntroAnim) gun->StartIntroAnim();
        b.fire = gun->finishedPlayingIntroAnim;
        // In hard mode the grenade launcher joins in once the gun is out.
        if (gun->finishedPlayingIntroAnim && GameState::HardMode()) k->EnableGrenadeLauncher();
    }
    b.usingSpecial = bombsActive;
}
