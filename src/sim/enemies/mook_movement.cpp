// How an enemy soldier moves where the controller's own steps would not do: the
// ground probe of a panicking runner, gravity while it hangs in the air, its
// drift under a parachute or in quicksand, the slam of a fast body into a wall,
// barriers, riding a falling block, and what quicksand does to it.

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "terrain/falling_block.hpp"
#include "units/forwarded_hits.hpp"
#include "units/unit_hits.hpp"

// ---- the ground ----

bool Mook::UseNormalGroundCheck() {
    return actionState() != ActionState::Panicking && burnTime <= 0.0f && blindTime <= 0.0f &&
           scaredTime <= 0.0f && !exitingDoor;
}

float Mook::GetGroundHeightGround() {
    if (UseNormalGroundCheck()) return TestMarvadiAnim::GetGroundHeightGround();
    return HighestGroundBelow();
}

float Mook::HighestGroundBelow() {
    // A runner in a panic looks down from three points and stands on the
    // highest ground it finds.
    blockCurrentlyStandingOn = nullptr;
    float offsets[3] = {0.0f, 0.0f, 0.0f};
    int count = 1;
    if (xI > 0.0f) {
        offsets[1] = 4.0f;
        offsets[2] = -2.0f;
        count = 3;
    } else if (xI < 0.0f) {
        offsets[1] = -4.0f;
        offsets[2] = 2.0f;
        count = 3;
    }
    float best = -200.0f;
    std::optional<GridProbe::Hit> bestHit;
    for (int k = 0; k < count; ++k) {
        auto hit = GridProbe::Down(x + offsets[k], y + 16.0f, 540.0f, GetGroundLayer());
        // A ray that starts on a block's top has a wall beside him, not a
        // step under him (else he would climb the wall 16 a frame).
        if (hit && hit->distance > 0.0f && hit->point.y > best) {
            best = hit->point.y;
            bestHit = hit;
        }
    }
    if (bestHit) AssignGroundTransform(*bestHit);
    return best;
}

bool Mook::IsOnGround() {
    return !backSomersaulting && TestMarvadiAnim::IsOnGround();
}

void Mook::ApplyFallingGravity() {
    if (!isInQuicksand) {
        if (disableGravityTime > 0.0f) return;
        if (midAirShakeTime > 0.0f) {
            midAirShakeTime -= t;
            return;
        }
    }
    TestMarvadiAnim::ApplyFallingGravity();
}

// ---- running ----

void Mook::AddSpeedLeft() {
    if (IsParachuteActive() || isInQuicksand) {
        xI = std::max(xI - 0.5f * speed * t, -0.4f * speed);
        return;
    }
    if (tumbling || backSomersaulting) return;
    TestMarvadiAnim::AddSpeedLeft();
}

void Mook::AddSpeedRight() {
    if (IsParachuteActive() || isInQuicksand) {
        xI = std::min(xI + 0.5f * speed * t, 0.4f * speed);
        return;
    }
    if (tumbling || backSomersaulting) return;
    TestMarvadiAnim::AddSpeedRight();
}

void Mook::RunMovement() {
    const float before = xI + xIBlast;
    TestMarvadiAnim::RunMovement();
    const bool slammed = std::abs(before) > 300.0f && ((before < 0.0f && constrainedLeft) ||
                                                       (before > 0.0f && constrainedRight));
    if (!slammed) return;
    MapController::DamageGround(this, 15, DamageType::Crush, 20.0f, x, y + 6.0f);
    Damage(4, DamageType::Knock, before < 0.0f ? 210.0f : -210.0f, 60.0f, 1, this, x, y);
    PlayFallDamageSound();
    BackSomersault(true);
}

// ---- barriers ----

bool Mook::CanPassThroughBarriers() {
    return health <= 0 || (actionState() == ActionState::Jumping && std::abs(xIBlast) > 1.0f) ||
           IsBlind() || scaredTime > 0.0f || (enemyAI && enemyAI->IsAlerted());
}

void Mook::ConstrainToFragileBarriers(float& xIT_, float radius) {
    if (CanPassThroughBarriers()) return TestMarvadiAnim::ConstrainToFragileBarriers(xIT_, radius);
    if (xIT_ < 0.0f) {
        auto hit = GridProbe::Left(x + 2.0f, y + waistHeight, 23.0f, fragileLayer);
        if (hit && hit->point.x > x - radius + xIT_) {
            xI = 0.0f;
            xIT_ = hit->point.x - (x - radius);
        }
    } else if (xIT_ > 0.0f) {
        auto hit = GridProbe::Right(x - 2.0f, y + waistHeight, 23.0f, fragileLayer);
        if (hit && hit->point.x < x + radius + xIT_) {
            xI = 0.0f;
            xIT_ = hit->point.x - (x + radius);
        }
    }
}

void Mook::ConstrainToMookBarriers(float& xIT_, float radius) {
    // Only a burning or blinded soldier is held by them.
    if (burnTime > 0.0f || IsBlind()) TestMarvadiAnim::ConstrainToMookBarriers(xIT_, radius);
}

// ---- what it stands on ----

void Mook::AddParentedDiff(float xDiff, float yDiff) {
    if (health > 0 && yDiff < 0.0f && yI > -50.0f) {
        engine::Transform* parent = GetParentedToTransform();
        if (parent != nullptr && parent->GetComponent<FallingBlock>() != nullptr) {
            yI += 25.0f;
            midAirShakeTime = 0.02f;
            Stop();
            Tumble();
            yDiff = 0.0f;
        }
    }
    TestMarvadiAnim::AddParentedDiff(xDiff, yDiff);
}

void Mook::CheckForQuicksand() {
    const bool was = isInQuicksand;
    TestMarvadiAnim::CheckForQuicksand();
    if (isInQuicksand) {
        const bool justEntered = !was;
        const bool brainCalm = enemyAI && enemyAI->GetThinkState() != MentalState::Panicking;
        if (justEntered || !IsBlind() || brainCalm) {
            tumbling = backTumbling = backSomersaulting = false;
            if (enemyAI) enemyAI->ForgetPlayer();
            Panic(2.0f + 2.0f * OwnRandomValue(), true);
            ShowStandOnPlatform(true);
        }
    } else if (was) {
        ShowStandOnPlatform(false);
    }
}

void Mook::CheckForQuicksandDeath() {
    if (health <= 0 || !Map::IsBlockQuicksand(x, y + 8.0f)) return;
    isInQuicksand = true;
    quicksandChokeCounter += engine::Time::deltaTime();
    if (quicksandChokeCounter >= 0.5f)
        ForwardedHits::OwnersHarm(*this, health, DamageType::Crush, nullptr);
}

// ---- the parachute ----

void Mook::SetIsParachuteActive(bool v) {
    if (v && !IsParachuteActive()) {
        tumbling = backSomersaulting = frontSomersaulting = false;
        xI *= 0.6f;
    }
    TestMarvadiAnim::SetIsParachuteActive(v);
}

void Mook::OpenParachute() {
    if (!IsParachuteActive()) TestMarvadiAnim::OpenParachute();
}
