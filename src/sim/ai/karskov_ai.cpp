/*
 * Turns the soldier's fight into queued actions and those into button presses. DoAlertedThink and
 * Revived fill the queue, RunQueue ages its head, and GetInput reads that head whenever buttons
 * are asked for. A super jump passes through all three: it is queued as UseSpecial2, GetInput
 * charges it, lifts him and marks the apex, and RunQueue holds it at the head until he is on the
 * ground. The bombardment runs beside the queue, from its own list of positions.
 */
#include "ai/karskov_ai.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/field/karskev_soldier.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "players/camera_framing.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "units/damage_object.hpp"

KAVOX_REGISTER(KarskovAI) {}

namespace {
using T = EnemyActionType;
}

KarskevSoldier* KarskovAI::Soldier() const {
    return dynamic_cast<KarskevSoldier*>(unit.get());
}

void KarskovAI::Start() {
    PolymorphicAI::Start();
    if (unit) centerX = unit->x;
}

bool KarskovAI::GroundRay(float x, float y, float dx, float dy, float length) const {
    return Map::Collision()
        .Raycast({x, y, 0.0f}, {dx, dy, 0.0f}, length, Map::State().groundLayer)
        .has_value();
}

bool KarskovAI::CanGoTo(float) const {
    return GroundRay(centerX + 64.0f, 1200.0f, 0.0f, -1.0f, 1400.0f);
}

// Moves only if there is ground 176 or 192 past the centre, which is 80 or 96 past the new one:
// from 1000 it probes 1176 and 1192, then settles at 1096.
void KarskovAI::MoveCenterXBack() {
    if (GroundRay(centerX + 176.0f, 1200.0f, 0.0f, -1.0f, 1400.0f) ||
        GroundRay(centerX + 192.0f, 1200.0f, 0.0f, -1.0f, 1400.0f))
        centerX += 96.0f;
}

bool KarskovAI::IsPlayerTooClose() const {
    return unit && PlayerQueries::IsPlayerNearby(unit->x, unit->y, 36.0f, 36.0f);
}

void KarskovAI::Update() {
    PolymorphicAI::Update();
    if (unit) {
        const auto p = transform().position();
        if (IsAlerted() &&
            CameraFeedback::Get().IsItSortOfVisible(p.x, p.y, followRangeBuffer, followRangeBuffer))
            HeroCameraFraming::TryFollow(&transform());
        else
            HeroCameraFraming::StopFollowing(&transform());
    }
    RunBombardment();
}

void KarskovAI::RunQueue() {
    KarskevSoldier* s = Soldier();
    if (s == nullptr || s->health < 1 || actionQueue.empty()) return;
    ActionObject& head = *actionQueue.front();
    if (head.type != T::UseSpecial2) return PolymorphicAI::RunQueue();
    head.duration -= t;
    // The time left is held at zero while he is in the air and the action is passed on only after
    // landing, so a jump longer than its duration is not cut off in mid-air.
    if (head.duration <= 0.0f && s->IsOnGround()) {
        head.duration = 0.0f;
        RunNormalAction(head);
    }
}

void KarskovAI::DoIdleThink() {
    QueueWait(0.3f);
    QueueLook();
}

void KarskovAI::LookForEnemy() {
    if (!unit || !CameraFeedback::Get().IsItSortOfVisible(unit->x, unit->y, -64.0f, -64.0f)) return;
    seenEnemyNum = PlayerQueries::GetNearestPlayer(unit->x, unit->y, 4000.0f, 4000.0f);
    if (seenEnemyNum >= 0) FullyAlert(unit->x, unit->y, seenEnemyNum);
}

void KarskovAI::FullyAlert(float, float, int playerNum) {
    // Without this return a repeated alert would wipe the queue in the middle of the fight and
    // greet again.
    if (mentalState == MentalState::Alerted || mentalState == MentalState::Panicking) return;
    mentalState = MentalState::Alerted;
    seenEnemyNum = playerNum;
    ClearActionQueue(false);
    AddAction(T::GreetPlayer);
    QueueWait(2.0f);
}

void KarskovAI::Blind() {
    ClearActionQueue(false);
    QueueWait(RandomRange(1.0f, 2.0f));
}

// The choices are tried in order and the first that passes ends the think. With a hero ahead but
// not close and nothing in the way, the draws come to 50% grenade, 30% rockets and 20% a move.
void KarskovAI::DoAlertedThink() {
    if (!unit) return;
    const float x = unit->x, y = unit->y;
    const int wd = walkDirection;
    if (!CameraFeedback::Get().IsItSortOfVisible(x, y + 10.0f, 36.0f, 36.0f))
        return QueueWait(0.3f);
    if (RandomValue() < 0.55f && IsPlayerTooClose() &&
        !Map::IsInvulnerableAbove(x - 3.0f * wd, y) &&
        !Map::IsInvulnerableAbove(x + 16.0f * wd, y)) {
        superJumping = true;
        jumpChargeCounter = 0.3f;
        int c = unit->collumn;
        if (RandomValue() >= 0.8f) c += CanGoTo(x) && RandomValue() < 0.8f ? -1 : 1;
        AddAction(T::UseSpecial2, GridPoint(c, unit->row + 6), 2.5f);
        return;
    }
    if (!PlayerThisWay(FacingDirection(), 0.0f)) {
        QueueFace(unit->collumn - 5 * FacingDirection(), unit->row);
        QueueWait(RandomRange(0.5f, 1.0f));
        return;
    }
    if (RandomValue() < 0.5f &&
        !GroundRay(x - 3.0f * wd, y + 6.0f, static_cast<float>(wd), 0, 50) &&
        !GroundRay(x - 3.0f * wd, y + 24.0f, static_cast<float>(wd), 0, 50)) {
        AddAction(T::UseSpecial, specialActionTime);
        QueueWait(RandomRange(0.75f, 1.5f));
        return;
    }
    if (RandomValue() < 0.6f) {
        AddAction(T::Fire, attackTime);
        QueueWait(RandomRange(0.75f, 1.5f));
        return;
    }
    ++possibleMoveBackCount;
    // An odd pass looks for a hero within 150; when that fails, or on an even pass, damage above
    // 32 can move the centre instead, and only this second way clears the damage.
    if (possibleMoveBackCount % 2 == 1 && PlayerQueries::IsPlayerNearby(x, y, 150.0f, 150.0f)) {
        MoveCenterXBack();
    } else if (damagePressure > 32) {
        MoveCenterXBack();
        damagePressure = 0;
    }
    ++moveCount;
    const bool go = CanGoTo(x);
    static constexpr float kOffsets[4] = {-64.0f, 64.0f, -32.0f, 32.0f};
    // The count is raised first, so the offsets run +64, -32, +32, -64. From a centre of 1000 that
    // gives 1064, 968, 1032 and 936; with no ground at 1064 the first and third become 984.
    float offset = kOffsets[moveCount % 4];
    if ((moveCount % 4 == 1 || moveCount % 4 == 3) && !go) offset = -16.0f;
    targetX = centerX + offset;
    AddAction(T::Move, GridPoint(Map::GetCollumn(targetX), unit->row), 3.0f);
}

void KarskovAI::Revived() {
    if (!unit) return;
    ++reviveCount;
    ClearActionQueue(false);
    QueueWait(1.0f);
    const float a = std::floor(unit->x / 16.0f) * 16.0f;
    if (CanGoTo(unit->x)) {
        // Measured from the left edge of the 16-unit column he is in: at x 500 that edge is 496,
        // so a centre of 550 becomes 588, while one of 600 is already past that and goes to 692.
        if (centerX < a + 92.0f)
            centerX = a + 92.0f;
        else
            centerX += 92.0f;
    }
    // Revives 1, 2, 3, 5 and 7 jump; 4 and 6 take UseSpecial3, unless the flag is still set from a
    // jump that did not reach its apex, since GetInput clears it only there.
    if (reviveCount < 3 || reviveCount % 2 == 1) wantToJumpToSafety = true;
    if (!wantToJumpToSafety) {
        AddAction(T::UseSpecial3, 2.0f);
        return;
    }
    AddAction(T::UseSpecial2, GridPoint(Map::GetCollumn(centerX), unit->row + 32), 4.0f);
}

void KarskovAI::StartBombardment() {
    bombardmentCounter = 0.0f;
    bombardmentPositions.clear();
    if (seenEnemyNum < 0 || !unit) return;
    float px = 0.0f, py = 0.0f;
    if (!PlayerPosition(seenEnemyNum, px, py)) return;
    if (std::abs(px - unit->x) > 160.0f) {
        seenEnemyNum = PlayerQueries::GetNearestPlayer(unit->x, unit->y, 300.0f, 300.0f);
        if (seenEnemyNum < 0 || !PlayerPosition(seenEnemyNum, px, py)) return;
    }
    for (int i = -5; i <= 5; ++i) bombardmentPositions.push_back({px + 48.0f * i, py, 0.0f});
}

void KarskovAI::RunBombardment() {
    if (bombardmentPositions.empty()) return;
    bombardmentCounter -= engine::Time::deltaTime();
    if (bombardmentCounter > 0.0f) return;
    // Adding rather than setting keeps the overshoot, so the shells hold to one a second: a frame
    // that ends at -0.02 leaves 0.98 to wait.
    bombardmentCounter += 1.0f;
    const engine::Vector3 p = bombardmentPositions.front();
    bombardmentPositions.erase(bombardmentPositions.begin());
    ++shellsFired;
    engine::GameObject* shell = rocket_templates::ShellBombardmentTemplate();
    if (!shell) return;
    // Both offsets take 1.6 s at these speeds (300 / 187.5 and 450 / 281.25), so a straight flight
    // comes down on the stored point.
    ProjectileController::SpawnProjectileLocally(*shell, MapController::Instance(), p.x + 300.0f,
                                                 p.y + 450.0f, -187.5f, -281.25f, -1);
}

void KarskovAI::CrushAbove(float x, float y, int wd) {
    // The rays reach from y + 6 to y + 30; an object met by two of them is sent the damage twice.
    for (float dx : {0.0f, -16.0f * wd, 6.0f * wd}) {
        auto hit = Map::Collision().Raycast({x + dx, y + 6.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 24.0f,
                                            Map::State().groundLayer);
        if (hit && hit->object)
            hit->object->SendMessage("Damage", std::any(DamageObject(10, DamageType::Crush, 0.0f,
                                                                     100.0f, x, y, nullptr)));
    }
}

void KarskovAI::GetInput(UnitBrainButtons& b) {
    if (mentalState != MentalState::Alerted || actionQueue.empty()) return;
    b.up = b.fire = b.usingSpecial = b.left = b.right = b.buttonJump = b.usingSpecial2 = false;
    if (Map::State().isEditing) return;
    KarskevSoldier* s = Soldier();
    if (s == nullptr) return;
    const float dt = engine::Time::deltaTime();
    if (crouchTime > 0.0f) {
        crouchTime -= dt;
        b.usingSpecial2 = true;
        return;
    }
    const ActionObject& head = *actionQueue.front();
    // Any other action at the head refills the charge, so the jump after a revive starts from 0.4
    // s, while the jump from a close hero keeps the 0.3 s its think has set.
    if (head.type != T::UseSpecial2) jumpChargeCounter = 0.4f;
    const float x = s->x, y = s->y;
    const int wd = walkDirection;
    if (head.type == T::UseSpecial2 && head.gridPoint) {
        if (jumpChargeCounter > 0.0f) {
            b.usingSpecial2 = true;
            jumpChargeCounter -= dt;
            if (jumpChargeCounter <= 0.0f) superJumping = true;
            hasReachApex = false;
        } else if (s->row >= head.gridPoint->row || hasReachApex) {
            s->xI = 0.0f;
            superJumping = wantToJumpToSafety = false;
            // Stays set until the next charge; without it he would press jump again as soon as he
            // fell below the goal row.
            hasReachApex = true;
        } else {
            b.buttonJump = true;
            s->yI = 440.0f;
            if (head.gridPoint->collumn > s->collumn)
                b.right = true;
            else if (head.gridPoint->collumn < s->collumn)
                s->xI = 0.0f;
        }
    } else if (jumpHeldTime > 0.0f) {
        jumpHeldTime -= dt;
        b.buttonJump = jumpHeldTime > 0.0f;
    } else if (head.type == T::Move && head.gridPoint) {
        const int c = head.gridPoint->collumn;
        if (c < s->collumn || (c == s->collumn && wd < 0))
            b.left = true;
        else
            b.right = true;
        const float fwd = static_cast<float>(wd);
        if (GroundRay(x - 3.0f * wd, y + 6.0f, fwd, 0, 16) ||
            GroundRay(x - 3.0f * wd, y + 18.0f, fwd, 0, 16)) {
            const bool tall = GroundRay(x - 3.0f * wd, y + 24.0f, fwd, 0, 24) ||
                              GroundRay(x - 3.0f * wd, y + 36.0f, fwd, 0, 24) ||
                              GroundRay(x - 3.0f * wd, y + 54.0f, fwd, 0, 24);
            if (!tall) {
                b.buttonJump = true;
            } else if (!Map::IsInvulnerableAbove(x - 3.0f * wd, y) &&
                       !Map::IsInvulnerableAbove(x + 16.0f * wd, y) && s->groundHeight > y - 2.0f) {
                jumpChargeCounter = 0.4f;
                superJumping = true;
            }
        } else if (GroundRay(x, y + 6.0f, 0, -1, 16) &&
                   !GroundRay(x + 8.0f * wd, y + 6.0f, 0, -1, 16)) {
            b.buttonJump = true;
            jumpHeldTime = 0.06f;
        }
    } else if (head.type == T::UseSpecial) {
        b.usingSpecial = true;
    } else if (head.type == T::Fire) {
        b.fire = true;
    } else {
        PolymorphicAI::GetInput(b);
    }
    // superJumping is already set while the jump from a close hero charges, so what is overhead is
    // hit before he leaves the ground.
    if (b.buttonJump || superJumping) CrushAbove(x, y, wd);
}
