#include "enemies/hell/undead_suicide.hpp"

#include <cmath>

#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "map/grid_point.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"

KAVOX_REGISTER(MookSuicideUndead) {}
KAVOX_REGISTER(UndeadSuicideAI) {}
KAVOX_ENEMY(MookSuicideUndead, "Hell Undead Suicide Mook", "Hell", &ThemeHolder::mookSuicide,
            {"soldier_suicide", "idle", {0.86f, 0.8f, 0.72f, 1.0f}},
            enemy_templates::DressUndeadSuicide);

namespace {
// A hero this far ahead (and 24 up or down) is leapt at.
constexpr float kLeapReachX = 54.0f, kLeapReachY = 24.0f;
}  // namespace

void MookSuicideUndead::Start() {
    MookSuicide::Start();
    deathCounter = 0.6f + 0.2f * OwnRandomValue();
}

void MookSuicideUndead::GetEnemyMovement() {
    MookSuicide::GetEnemyMovement();
    // His brain's special is the leap, once for each press.
    if (usingSpecial && !wasSpecial_) Leap();
    wasSpecial_ = usingSpecial;
}

void MookSuicideUndead::Leap() {
    if (health <= 0 || !IsOnGround()) return;
    xI = FacingSign() * speed * 1.2f;
    yI = jumpForce() * 0.9f;
    y += 1.0f;
    SetActionStateToJumping(true);
    Tumble();
    ++leaps;
    PlayDashSound(0.4f);
}

void MookSuicideUndead::Land() {
    MookSuicide::Land();
    // Once he has screamed, the first landing sets him off (his owner's blast,
    // told to the others).
    if (hasCharged && !exploded && IsMine()) Explode();
}

void UndeadSuicideAI::DoAlertedThink() {
    SuicideAI::DoAlertedThink();
    // A drop two cells ahead: he leaps off it.
    if (!unit) return;
    const int c = Map::GetCollumn(unit->x) + 2 * walkDirection, r = Map::GetRow(unit->y);
    if (!Map::IsBlockSolid(c, r - 1)) AddAction(EnemyActionType::UseSpecial, 0.1f);
}

void UndeadSuicideAI::GetInput(UnitBrainButtons& b) {
    const bool fuseOut = suicideTimer <= 0.0f;
    SuicideAI::GetInput(b);
    if (!IsMine() || fuseOut || !IsAlerted() || seenEnemyNum < 0) return;
    // Beside a hero he does not go off: within reach ahead he leaps at him.
    b.fire = false;
    const int p = PlayerQueries::GetActualNearestPlayer(
        unit->x + walkDirection * kLeapReachX * 0.5f, unit->y, kLeapReachX * 0.5f, kLeapReachY);
    float px = 0.0f, py = 0.0f;
    if (p >= 0 && PlayerPosition(p, px, py) && (px - unit->x) * walkDirection > 0.0f)
        b.usingSpecial = true;
}
