/*
 * Runs a fixed gun whose gunner can be driven out before the gun itself is destroyed. RunAI takes
 * the brain's buttons, fires here and tells the other peers when a burst begins. Blades, bites,
 * blows from behind, dancing and death lead to SpawnMook on the deciding peer, which makes the
 * soldier if it is the host or offline, passes the word on and finishes in GunnerLeavesHere. The
 * mookKilled flag joins these paths: it lets the gunner leave once and keeps the gun from firing
 * afterwards.
 */
#include "vehicles/mook_gunplacement.hpp"

#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "ai/tank_poly_ai.hpp"
#include "enemies/mook.hpp"
#include "engine/math/random.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "units/character_controller.hpp"
#include "vehicles/tank_weapons.hpp"

KAVOX_REGISTER(MookGunplacement) {
    // Only the gun's owner (the host, for the level's guns) says the gunner left.
    AllowedRPC(t, "GunnerLeaves", &MookGunplacement::GunnerLeavesRPC, RpcRule::OwnerOnly);
}

namespace {

bool IsBladeOrBite(DamageType type) {
    switch (type) {
        case DamageType::Melee:
        case DamageType::Chainsaw:
        case DamageType::Knifed:
        case DamageType::Bite:
        case DamageType::Disembowel:
        case DamageType::Blade:
            return true;
        default:
            return false;
    }
}

}  // namespace

MookGunplacement::MookGunplacement() {
    health = 20;
    engineRollingClip = engineTurningClip = engineSettleClip = "";
}

void MookGunplacement::Start() {
    Tank::Start();
    height = 22.0f;
    // The art faces left: a gun facing left keeps the sprite as drawn.
    facingDirection = forceFacingDirection < 0 ? -1 : 1;
    // A facing of -1 gives an x scale of 1, and a facing of 1 gives -1, which mirrors the art. The
    // other two scales are kept.
    auto s = transform().localScale();
    transform().SetLocalScale({static_cast<float>(-facingDirection), s.y, s.z});
}

// ---- the brain's buttons ----

void MookGunplacement::RunAI() {
    left = right = false;
    if ((weapon && weapon->health < 1) || health < 1) return;
    if (enemyAI) {
        UnitBrainButtons b{left,    right,    up,       down,     jump,       fire,
                           special, special2, special3, special4, climbButton};
        enemyAI->GetInput(b);
    }
    if (fire) {
        // The others start a burst when this one starts, not on every frame
        // fire is held: the gun then keeps its own rhythm on every peer.
        if (weapon && !weapon->fire) {
            // Counts the start of each burst, even when nothing is sent because the gun is not
            // synchronised or not ours.
            ++fireOrdersSent;
            if (Syncronize() && IsMine())
                Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "FireWeapon"), true);
        }
        FireWeapon();
    }
    if (special) UseSpecial();
    wasFire = fire;
}

bool MookGunplacement::CanFire() const {
    // A stun only pauses the gun, while a departed gunner silences it for good.
    return !mookKilled && stunTime <= 0.0f;
}

// ---- its ground ----

void MookGunplacement::GetGroundHeight() {
    groundHeight = -200.0f;
    leftGround = rightGround = midLeftGround = midRightGround = false;
    // The centre is snapped to a half unit before the two rays go down: x 40.3 becomes 40.5, with
    // rays at 34.5 and 46.5.
    const float cx = std::nearbyint(x) + 0.5f;
    RayDown(cx - 6.0f, raycastHitMidLeft, midLeftGround);
    RayDown(cx + 6.0f, raycastHitMidRight, midRightGround);
    // No outer rays are cast here, so their results are cleared to keep old hits from being read
    // as ground.
    raycastHitLeft = raycastHitRight = engine::RaycastHit{};
    if (!Map::State().isEditing) CheckCrushGroundWhenStanding();
}

void MookGunplacement::CheckCrushGroundWhenStanding() {
    // Losing the ground under either ray is enough: the gun then breaks what is still below it.
    if (!midLeftGround || !midRightGround) DamageGroundBelow(true);
}

// ---- looks ----

void MookGunplacement::SetDeathFrame() {
    ShowCell(2);
}

void MookGunplacement::RunBlindStars() {
    blindCounter += t;
    if (blindCounter > 0.1f) {
        // Taking off 0.5 after a threshold of 0.1 leaves the counter near -0.4, so the first star
        // comes after 0.1 s and later ones about 0.5 s apart.
        blindCounter -= 0.5f;
        EffectFeedback::Get().ShrapnelBlindStar(x + 2.0f * RandomValue() - 1.0f,
                                                y + 3.0f + 1.1f * height, 2.0f, 2.0f, 1.0f, 0.0f,
                                                20.0f, &transform());
    }
}

// ---- the gunner ----

void MookGunplacement::Damage(int damage, DamageType damageType, float xI_, float yI_,
                              int direction, engine::Behaviour* damageSender, float hitX,
                              float hitY) {
    // A blow travelling left meets a left-facing gun in the back; speed and direction must both
    // agree.
    const bool fromBehindLeft = xI_ < 0.0f && direction < 0;
    // The peer that decides for the gun decides when its gunner leaves.
    if (!mookKilled && health > 0 && Decides() && (IsBladeOrBite(damageType) || fromBehindLeft))
        SpawnMook();
    // A blow of 10 from behind counts as 20, the whole of a fresh gun's health.
    if (fromBehindLeft) damage *= 2;
    Tank::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void MookGunplacement::Blind(float time) {
    if (health <= 0) return;
    stunTime = time;
    // The brain stays blind 0.1 s longer than the gun is stunned, so it doesn't wake first.
    if (enemyAI) enemyAI->Blind(time + 0.1f);
}

void MookGunplacement::Blind() {
    if (health <= 0) return;
    stunTime = 3.0f;
    if (enemyAI) enemyAI->Blind(3.1f);
}

void MookGunplacement::Dance(float time) {
    if (!mookKilled && Decides()) SpawnMook();
    Tank::Dance(time);
}

void MookGunplacement::SpawnMook() {
    if (mookKilled) return;
    // Even if the template isn't found, the steps below still run and the gunner leaves without a
    // soldier appearing.
    if (Connect::IsOffline() || Connect::IsHost()) {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        if (engine::GameObject* prefab = e ? e->FindTemplate(mookTrooper) : nullptr) {
            // He leaps off the back: a gun at x 100 facing left puts him at 108, moving right at
            // 70.
            const float f = static_cast<float>(facingDirection);
            // He leaps if the gun was told to jump, and cries out on every peer.
            Mook* gunner = MapController::SpawnMookJumping_Networked(
                *prefab, x - 8.0f * f, y + 14.0f, -70.0f * f, 100.0f, jump, true, false, true, true,
                false);
            if (gunner) ++gunnersReleased;
        }
    }
    if (Syncronize() && IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "GunnerLeaves"), true);
    GunnerLeavesHere();
}

void MookGunplacement::GunnerLeavesRPC() {
    // A peer that saw the gun destroyed may have removed the gunner already, so a later order does
    // nothing.
    if (mookKilled) return;
    GunnerLeavesHere();
}

void MookGunplacement::GunnerLeavesHere() {
    mookKilled = true;
    if (engine::GameObject* d = driverSprite.get()) d->SetActive(false);
    if (enemyAI) {
        // The brain is calmed and its queue emptied before it is switched off, leaving no orders
        // waiting in it.
        enemyAI->SetMentalState(MentalState::Idle);
        enemyAI->ClearActionQueue(false);
        enemyAI->SetEnabled(false);
    }
}

// ---- its end ----

void MookGunplacement::Death(float xI_, float yI_, const DamageObject* damage) {
    // Without this a second call would repeat the whole wreck, effects and sound included.
    if (isDead) return;
    Tank::Death(xI_, yI_, damage);
    // Destroyed while manned: the gunner leaps out now (the host makes him once).
    if (!mookKilled) {
        // Peers that don't decide hide the gunner without making a soldier or sending word.
        if (Decides())
            SpawnMook();
        else
            GunnerLeavesHere();
    }
    auto& fx = EffectFeedback::Get();
    fx.GrenadeShrapnel(x, y + 12.0f, 16.0f * 11.0f, 120.0f, 36, 0.0f, 50.0f);
    fx.SparkShower(x, y + 12.0f, 6 + static_cast<int>(RandomValue() * 6.0f), 16.0f, 200.0f, 0.0f,
                   133.0f, 0.1f, 0.0f);
    for (int i = 0; i < 2; ++i) {
        const float fx_ = x - 6.0f + 12.0f * RandomValue(), fy = y + 4.0f + 8.0f * RandomValue();
        fx.GrenadeFlame(1 + i, fx_, fy, 0.0f, {0.0f, 0.0f, 0.0f});
    }
    SoundFeedback::Get().PlayNamedClipAt("gun_placement_wreck", 0.8f, transform().position());
    gameObject().SetActive(false);
}
