/*
 * Drives a truck that unfolds a gun and fires volleys of three shells. RunAI turns a new press of
 * fire into a call of FireWeapon, which only sets `firing`; AnimateIdle then does the work step by
 * step, first the unfolding, then the shots through FireShell. RunInput handles driving and
 * turning and sets the action state. The unfolding is not undone here, so later volleys start with
 * the gun ready.
 */
#include "vehicles/mook_artillery_truck.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/sound_feedback.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_controller.hpp"

KAVOX_REGISTER(MookArtilleryTruck) {}

namespace {

constexpr float kStep = 0.0334f;

// Gives null for an empty name or when no engine is current; FireShell then makes no shell.
engine::GameObject* TemplateNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FindTemplate(name) : nullptr;
}

}  // namespace

MookArtilleryTruck::MookArtilleryTruck() {
    health = 35;
    mooksToSpawn = 0;
}

void MookArtilleryTruck::Start() {
    MookTruck::Start();
    height = 26.0f;
}

void MookArtilleryTruck::RunAI() {
    left = right = false;
    if (health < 1) return;
    if (enemyAI) {
        UnitBrainButtons b{left,    right,    up,       down,     jump,       fire,
                           special, special2, special3, special4, climbButton};
        enemyAI->GetInput(b);
    }
    // A volley starts on the frame fire is pressed, here and on the others.
    if (fire && !wasFire) {
        if (Syncronize() && IsMine()) {
            ++fireOrdersSent;
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "FireWeapon"), true);
        }
        FireWeapon();
    }
    wasFire = fire;
}

void MookArtilleryTruck::RunInput() {
    if (health < 1) return;
    // Opposite buttons leave speed and state as they were.
    if (left && right) return;
    const bool onGround = y <= groundHeight + 0.5f;
    auto scale = transform().localScale();
    if (left && onGround) {
        if (engineClipPlaying != engineRollingClip) PlayRollingClip();
        // The truck must face the way it drives: a press against its facing starts a turn, and
        // only later calls give it speed. The picture looks left at scale 1, hence -1 for driving
        // right.
        if (facingDirection > 0) {
            StartTurnLeft();
        } else if (IsMoveable()) {
            transform().SetLocalScale({1.0f, scale.y, scale.z});
            xI = -80.0f;
        }
    } else if (right && onGround) {
        if (engineClipPlaying != engineRollingClip) PlayRollingClip();
        if (facingDirection < 0) {
            StartTurnRight();
        } else if (IsMoveable()) {
            transform().SetLocalScale({-1.0f, scale.y, scale.z});
            xI = 80.0f;
        }
    } else {
        xI = 0.0f;
    }
    // A turn in progress keeps its state while the truck has no speed; setting Idle here would cut
    // it short.
    if (xI != 0.0f)
        SetActionState(ActionState::Rolling);
    else if (actionState() != ActionState::Turning)
        SetActionState(ActionState::Idle);
}

void MookArtilleryTruck::FireWeapon() {
    if (health > 0) firing = true;
}

bool MookArtilleryTruck::CanFire() const {
    return Tank::CanFire() && unfoldFrame > 58;
}

void MookArtilleryTruck::SetTargetPlayerNum(int pN, engine::Vector3 position) {
    targetPlayerNum = pN;
    targetPosition = position;
}

// A `tx` above zero means there is a target. One 180 away at the same height gives 0.2 + 1.0 =
// 1.2; one 36 away gives 0.4, raised to 0.5. Without a target, draws from 0 to 1 give 0.7 to 0.9.
float MookArtilleryTruck::SpeedFactor(float tx, float ty, float r1) const {
    if (tx > 0.0f) return std::max(0.5f, 0.2f + std::abs(tx - x) / 180.0f + (ty - y) / 300.0f);
    return 0.7f + 0.2f * r1;
}

void MookArtilleryTruck::FireShell() {
    // Drawn even when a target makes it unneeded, so the number of draws per shell is the same on
    // every peer.
    const float r1 = RandomValue();
    // Only the number is dropped when the hero is dead; `targetPosition` stays, so the shell still
    // goes for the last known place.
    if (targetPlayerNum >= 0 && !PlayerQueries::PlayerIsAlive(targetPlayerNum))
        targetPlayerNum = -1;
    const float e = SpeedFactor(targetPosition.x, targetPosition.y, r1);
    const float r2 = RandomValue();
    const float facing = static_cast<float>(facingDirection);
    SoundFeedback::Get().PlayNamedClipAt("artillery_fire", 0.4f, transform().position());
    ++shellsFired;
    // Both draws come from the vehicle's stream on every peer; the owner makes the shell.
    if (!Decides()) return;
    engine::GameObject* prefab = TemplateNamed(shellPrefab);
    if (!prefab) return;
    // The direction comes from the truck's facing, as the factor uses only the distance. A factor
    // of 1.2 gives 180 upwards and 153 to 207 forwards.
    ProjectileController::SpawnProjectileOverNetwork(*prefab, this, x + 9.0f * facing, y + 68.0f,
                                                     e * 150.0f * facing * (0.85f + 0.3f * r2),
                                                     e * 150.0f, false, -1, false, true, 0.0f);
}

void MookArtilleryTruck::AnimateIdle() {
    if (!firing) return;
    frameCounter += t;
    if (frameCounter <= kStep) return;
    // From 0 the frame rises by 2 up to 30, in 15 steps, then by 1 up to 59, in 29 more. Stopping
    // at 59 satisfies CanFire, which needs more than 58.
    if (unfoldFrame <= 58) {
        frameCounter -= 0.02f;
        unfoldFrame += unfoldFrame < 30 ? 2 : 1;
        if (unfoldFrame >= 50) height = 34.0f;
        if (gun) {
            // The gun rises out of the bed as it unfolds.
            gun->transform().SetLocalPosition({8.0f, 8.0f + 16.0f * unfoldFrame / 59.0f, -0.05f});
            gun->SetActive(true);
        }
        return;
    }
    frameCounter -= kStep;
    ++firingFrame;
    // The shell leaves halfway through the twelve steps, together with the switch to cell 1. Three
    // rounds make 36 steps, about 1.2 s, and then `firing` is cleared.
    if (firingFrame == 6) FireShell();
    if (firingFrame >= 12) {
        firingFrame = 0;
        if (++fireCount >= 3) {
            firing = false;
            fireCount = 0;
        }
    }
    ShowCell(firingFrame < 6 ? 0 : 1);
}

void MookArtilleryTruck::AnimateTurning() {
    Tank::AnimateTurning();
    // The base call may have just ended the turn, so the state is read after it.
    if (actionState() == ActionState::Idle) StopEngineSound();
}

void MookArtilleryTruck::SetSpriteTurn(int frame_) {
    ShowCell(frame_ == 0 ? 0 : 1);
}

void MookArtilleryTruck::SetDeathFrame() {
    ShowCell(2);
    // A gun less than 47 frames unfolded disappears with the wreck; beyond that it stays visible.
    if (gun) gun->SetActive(unfoldFrame >= 47);
}
