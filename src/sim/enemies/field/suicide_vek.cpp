/*
 * A runner whose bomb is armed by the fire key or by its own death. CheckInput turns presses into
 * timer changes, Update runs the timers down, and MakeEffects is the single place where the blast
 * happens, reached from Explode, ExplodeRPC or Gib. The exploded flag ties these together: it
 * admits one blast for each copy of the unit and decides whether Gib starts that blast or passes
 * to the base class.
 */
#include "enemies/field/suicide_vek.hpp"

#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "units/unit_blasts.hpp"

KAVOX_REGISTER(SuicideVek) {
    AllowedRPC(t, "ExplodeRPC", &SuicideVek::ExplodeRPC, RpcRule::OwnerOnly);
}

void SuicideVek::Awake() {
    TestMarvadiAnim::Awake();
    isHero = true;
}

void SuicideVek::Update() {
    // Made vulnerable again every frame: a runner is never spared.
    SetInvulnerable(false);
    DeactivateGun();
    primeDelay -= t;
    if (primed && !exploded) {
        minimumPrimeDelay -= t;
        panicCounter += t;
        if (panicCounter > 0.0455f) {
            // The interval is subtracted rather than the counter zeroed, so leftover time carries
            // into the next spark.
            panicCounter -= 0.04445f;
            EffectFeedback::Get().FireSparks(x + 4.0f * FacingSign(), y + 10.0f, 1, 3.0f, 4.0f,
                                             xI * 0.1f, 16.0f, 0.6f);
        }
        primeCounter -= t;
        // Each peer counts down, but only the owner, or an offline game, acts on reaching zero;
        // the others wait for ExplodeRPC.
        if (primeCounter < 0.0f && (IsMine() || Connect::IsOffline())) Explode();
    }
    if (exploded) return;
    TestMarvadiAnim::Update();
}

void SuicideVek::Prime() {
    PlaySpecialSound(0.6f);
    primed = true;
}

void SuicideVek::CheckInput() {
    TestMarvadiAnim::CheckInput();
    auto click = [&] {
        EffectFeedback::Get().PlaySound(triggerClip, 0.5f, transform().position(), 1.0f);
    };
    if (fire && !wasFire && primeDelay < 0.0f) {
        if (!primed) {
            Prime();
        } else if (minimumPrimeDelay < 0.0f) {
            // With 0.11 s or less left a press does nothing, so repeated presses can't hold the
            // countdown at 0.1 s.
            if (primeCounter > 0.11f) {
                click();
                primeCounter = 0.1f;
            }
        } else {
            click();
            // A press 0.2 s after priming finds 0.3 s of the minimum left, so the counter becomes
            // 0.4 and the blast comes 0.6 s after priming.
            primeCounter = minimumPrimeDelay + 0.1f;
            minimumPrimeDelay = 0.0f;
        }
    }
    if (primed && !left && !right) {
        // A primed runner keeps running the way it went.
        if (lastDirection_ == 0) lastDirection_ = OwnRandomValue() < 0.5f ? 1 : -1;
        right = lastDirection_ > 0;
        left = lastDirection_ < 0;
    } else if (left != right) {
        lastDirection_ = right ? 1 : -1;
    }
    highFive = special = false;
}

void SuicideVek::AnimateRunning() {
    if (!primed) {
        TestMarvadiAnim::AnimateRunning();
        return;
    }
    speed = 140.0f;
    DeactivateGun();
    frameRate = 0.0334f;
    SetCell(21 + frame() % 4, 1);
}

void SuicideVek::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                        engine::Behaviour* damageSender, float hitX, float hitY) {
    TestMarvadiAnim::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // A runner that was already primed keeps its running countdown; a fatal hit never lengthens
    // it.
    if (health <= 0 && !primed) {
        primed = true;
        primeCounter = 0.6f + OwnRandomValue() * 0.2f;
    }
}

void SuicideVek::Gib(DamageType type, float xI_, float yI_) {
    if (!exploded) {
        // Set before MakeEffects, which reads it to leave out the unit blast and the burning.
        // MakeEffects calls the base Gib itself at its end.
        wasGibbed = true;
        MakeEffects(IsMine() && !Connect::IsOffline());
        return;
    }
    TestMarvadiAnim::Gib(type, xI_, yI_);
}

void SuicideVek::Explode() {
    MakeEffects(IsMine() && !Connect::IsOffline());
}

void SuicideVek::ExplodeRPC(float x_, float y_) {
    if (exploded) return;
    SetXY(x_, y_);
    SetPosition();
    MakeEffects(false);
}

void SuicideVek::MakeEffects(bool tellOthers) {
    if (exploded) return;
    // Raised before any damage is dealt: if the blast tears this unit apart in turn, Gib goes to
    // the base class instead of starting a second blast.
    exploded = true;
    MapController::DamageGround(this, 10, DamageType::Explosion, range, x, y);
    if (!wasGibbed)
        MapUnitBlasts::ExplodeUnits(this, 3, DamageType::Explosion, range, range, x, y,
                                    blastForce * 40.0f, 300.0f, playerNum(), false, false, true);
    Map::ShakeTrees(x, y, 128.0f, 48.0f, 90.0f);
    if (!wasGibbed)
        MapController::BurnUnitsAround_NotNetworked(this, 5, 1, range * 1.75f, x, y, true, true);
    EffectFeedback::Get().Explosion(x, y, range * 0.25f, range * 0.25f, 120.0f, 1.0f, range * 1.5f,
                                    1.0f, 0.6f, false);
    CameraFeedback::Get().Shake(1.0f, transform().position());
    Map::DisturbWildLife(x, y, 80.0f, playerNum());
    SetInvulnerable(false);
    if (tellOthers)
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "ExplodeRPC"), false, x, y);
    TestMarvadiAnim::Gib(DamageType::Explosion, 0.0f, 100.0f);
    Map::DamageDoodads(20, DamageType::Explosion, x, y, 0.0f, 0.0f, range, playerNum(), nullptr);
}
