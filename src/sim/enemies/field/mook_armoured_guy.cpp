#include "enemies/field/mook_armoured_guy.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "objects/switches.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/damage_object.hpp"

KAVOX_REGISTER(MookArmouredGuy) {
    // The suit's owner throws its pilot out and starts its self-destruct; the
    // pilot's owner climbs in (Unit's PilotUnitRPC rule).
    AllowedRPC(t, "DisChargePilotRPC", &MookArmouredGuy::DisChargePilotRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetDeathCountRpc", &MookArmouredGuy::SetDeathCountRpc, RpcRule::OwnerOnly);
    // The supply drop's colours and smash, from the suit's owner (who dropped it).
    AllowedRPC(t, "SetAmericaMaterialsRPC", &MookArmouredGuy::SetAmericaMaterialsRPC,
               RpcRule::OwnerOnly);
    // What the climb-in switch sends: the using unit asks to pilot the suit.
    t.Method("PilotUnit", &MookArmouredGuy::PilotUnitBySwitch);
}
KAVOX_ENEMY(MookArmouredGuy, "Jungle Armoured Mook", "Jungle", &ThemeHolder::mookArmoured,
            {"soldier_armoured_suit", "idle"}, enemy_templates::DressArmouredSuit);

MookArmouredGuy::MookArmouredGuy() {
    fallingBabyScreamTime = 0.2f;
    canShowHurt = true;
}

bool MookArmouredGuy::JetThrusts(float fuel, float counter, float y_) {
    if (y_ > 0.0f && fuel > 0.25f) return true;
    if (fuel <= 0.0f) return false;
    return std::fmod(counter, 12.0f * fuel + 0.2f) > 0.1f;
}

void MookArmouredGuy::Start() {
    MookBigGuy::Start();
    originalSpeed = speed;
    halfWidth = 15.0f;
    feetWidth = 9.0f;
    height = 15.0f;
    standingHeadHeight = headHeight = 26.0f;
    // The suit neither climbs ladders nor stands on platforms.
    ladderLayer = platformLayer = groundLayer;
    if (GameModeController::IsDeathMatchMode()) jetPackFuelConsumption *= 2.0f;
}

void MookArmouredGuy::Update() {
    MookBigGuy::Update();
    if (Map::State().isEditing) return;
    if (pilotUnitDelay > 0.0f) pilotUnitDelay -= t;
    RunDeathCountdown();
    if (destroyed) return;
    if (!pilotSwitch) MakePilotSwitch();
    RunJetPack();
    if (Unit* p = pilotUnit.get()) {
        p->SetXY(x, y + 3.0f);
        p->row = row;
        p->collumn = collumn;
    }
}

void MookArmouredGuy::PilotUnitBySwitch(Unit* pilot) {
    PilotUnit(pilot);
}

void MookArmouredGuy::MakePilotSwitch() {
    pilotSwitch = SwitchesController::CreatePilotMookSwitch(*this, {0.0f, 28.0f, 0.0f});
    if (pilotSwitch) return;
    engine::GameObject& go = gameObject().CreateChild("Pilot Switch");
    go.transform().SetLocalPosition({0.0f, 28.0f, 0.0f});
    auto& sw = go.AddComponent<MobileSwitch>();
    sw.affectedGameObject = &gameObject();
    sw.methodName = "PilotUnit";
    sw.useOnce = false;
    pilotSwitch = &sw;
}

// ---- armour ----

void MookArmouredGuy::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                             engine::Behaviour* damageSender, float hitX, float hitY) {
    if (damageType == DamageType::Acid) damageType = DamageType::Fire;
    bool through = damageType == DamageType::Crush;
    if (damageType != DamageType::SelfEsteem) {
        if (damageType == DamageType::Fire)
            fireAmount += damage;
        else
            shieldDamage += damage;
    }
    const bool panicking = actionState() == ActionState::Panicking;
    if (!through && !panicking && fireAmount <= 35 && shieldDamage <= 60) {
        // The armour holds.
        if (health > 0) {
            if (damageType != DamageType::SelfEsteem) {
                PlayClips(EffectFeedback::UnitSound::Defend, 0.7f + 0.4f * EffectsRandom::value(),
                          0.8f + 0.34f * EffectsRandom::value());
                return;
            }
        } else {
            through = true;
        }
    } else {
        through = true;
    }
    if (health <= 0 && through) {
        // A shell is only knocked about.
        ++knockCount;
        if (knockCount % 4 == 0 || (damageType == DamageType::Explosion && alwaysKnockOnExplosions))
            y += 2.0f;
        MookBigGuy::Knock(damageType, xI_, 0.0f, false);
        return;
    }
    if (damageType == DamageType::SelfEsteem) {
        if (health >= 1 && damage >= health) {
            health = 0;
            const DamageObject record(damage, damageType, 0.0f, 0.0f, x, y, this);
            Death(0.0f, 0.0f, &record);
        }
        return;
    }
    MookBigGuy::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

bool MookArmouredGuy::DiesQuietlyFrom(const DamageObject* damage) const {
    return damage != nullptr && damage->damageType == DamageType::SelfEsteem;
}

void MookArmouredGuy::Knock(DamageType damageType, float xI_, float yI_, bool forceTumble) {
    if (health <= 0) return MookBigGuy::Knock(damageType, xI_, yI_, forceTumble);
    if (++knockCount % 8 == 0 || (damageType == DamageType::Explosion && alwaysKnockOnExplosions))
        KnockSimple(DamageObject(0, DamageType::Bullet, xI_ * 0.5f, yI_ * 0.3f, x, y, nullptr));
}

void MookArmouredGuy::Death(float xI_, float yI_, const DamageObject* damage) {
    if (enemyAI && !brainGone) {
        // An empty suit never thinks again, piloted or not.
        enemyAI->HideSpeachBubbles();
        engine::Destroy(*enemyAI);
        enemyAI = nullptr;
        brainGone = true;
    }
    DeactivateGun();
    MookBigGuy::Death(xI_, yI_, damage);
    // A death runs on every peer: each throws its own copy of the pilot out.
    if (pilotUnit) DisChargePilotRPC(150.0f, false, nullptr);
}

void MookArmouredGuy::Gib(DamageType type, float xI_, float yI_) {
    if (destroyed) return;
    Explode();
    MookBigGuy::Gib(type, xI_, yI_);
    if (pilotUnit) DisChargePilotRPC(180.0f, false, nullptr);
}

void MookArmouredGuy::ResetSpecialAmmo() {
    MookBigGuy::ResetSpecialAmmo();
    jetPackFuel = 1.0f;
}

void MookArmouredGuy::ResetDamageAmounts() {
    burnDamage = 0;
    shieldDamage = 0;
}

// ---- piloting ----

bool MookArmouredGuy::CanPilotUnit(int) {
    return health < 1 || pilotUnit;
}

void MookArmouredGuy::PilotUnitRPC(engine::Object* pilotObject) {
    auto* newPilot = dynamic_cast<Unit*>(pilotObject);
    if (newPilot == nullptr || newPilot == this) return;
    // A living enemy suit cannot be boarded.
    if (!CanPilotUnit(newPilot->playerNum())) return;
    pilotUnitDelay = 0.2f;
    Unit* current = pilotUnit.get();
    if (current == nullptr) return ActuallyPilot(newPilot);
    if (current == newPilot) return;
    if (current->playerNum() >= 0) {
        // A second player throws the first out, stunned, and stays outside.
        DisChargePilotRPC(150.0f, true, newPilot);
        return;
    }
    DisChargePilotRPC(150.0f, true, newPilot);
    ActuallyPilot(newPilot);
}

void MookArmouredGuy::ActuallyPilot(Unit* pilot) {
    if (pilot == nullptr) return;
    frozenTime = 0.0f;
    pilotUnit = pilot;
    SetPlayerNum(pilot->playerNum());
    hasNotifiedDeathType = false;
    isHero = true;
    health = maxHealth;
    firingPlayerNum = pilot->playerNum();
    pilot->StartPilotingUnit(this);
    burnTime = 0.0f;
    blindTime = 0.0f;
    stunTime = 0.0f;
    ResetDamageAmounts();
    ActivateGun();
    SetActionState(ActionState::Idle);
    // The climb-in reached every peer from the pilot's owner: each hands the
    // suit to that peer itself, rather than taking it from a call of the peer
    // that does not yet own it.
    SetOwner(pilot->Owner());
    SetSyncingInternal(true);
}

void MookArmouredGuy::DisChargePilot(float disChargeYI, bool stunPilot, Unit* dischargedBy) {
    if (!IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "DisChargePilotRPC"), false, disChargeYI,
                    stunPilot, static_cast<engine::Object*>(dischargedBy));
}

void MookArmouredGuy::DisChargePilotRPC(float disChargeYI, bool stunPilot,
                                        engine::Object* dischargedBy) {
    Unit* pilot = pilotUnit.get();
    // No pilot (it left already, or a discharge came twice): nothing to throw out.
    if (pilot == nullptr) return;
    if (pilot == dynamic_cast<Unit*>(dischargedBy)) return;
    float pilotXI = xI;
    if (stunPilot) pilotXI += (OwnRandomValue() < 0.5f ? -0.3f : 0.3f) * disChargeYI;
    float pilotYI = disChargeYI + 100.0f;
    if (pilot->playerNum() < 0) pilotYI += 0.5f * disChargeYI;
    pilot->DischargePilotingUnit(x, std::clamp(y + 32.0f, -6.0f, 100000.0f), pilotXI, pilotYI,
                                 stunPilot);
    StopPlayerBubbles();
    pilotUnit = nullptr;
    SetPlayerNum(-1);
    hasBeenPiloted = true;
    isHero = false;
    firingPlayerNum = -1;
    fire = false;
    DeactivateGun();
    if (health > 0) KillByPride();
    SetSyncingInternal(false);
}

void MookArmouredGuy::KillByPride() {
    Damage(health + 1, DamageType::SelfEsteem, 0.0f, 0.0f, 0, this, x, y);
}

void MookArmouredGuy::PressSpecial() {
    pressSpecialFacingDirection = static_cast<int>(FacingSign());
    if (pilotUnit && pilotUnit->IsMine()) DisChargePilot(150.0f, false, nullptr);
    // Only in a game on one machine does the special also start the self-destruct.
    if (Connect::IsOffline() && IsMine() && deathCount < kSelfDestruct)
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetDeathCountRpc"), false,
                        kSelfDestruct);
}

void MookArmouredGuy::PressHighFiveMelee(bool) {
    if (pilotUnitDelay <= 0.0f && pilotUnit && pilotUnit->IsMine())
        DisChargePilot(130.0f, false, nullptr);
}

// ---- the jets ----

void MookArmouredGuy::RunJetPack() {
    if (health <= 0 || !(up || buttonJump) || liftingOff || landing) {
        StopJetSound();
        return;
    }
    jetPackFuelCounter += t;
    if (!JetThrusts(jetPackFuel, jetPackFuelCounter, y)) {
        StopJetSound();
        jetPackFuelWarningOn = true;
        return;
    }
    PlayJetSound();
    jetPackFuelWarningOn = false;
    const float f = jetPackForce * t;
    float exhaust = 0.0f;
    if (yI < -105.0f) {
        yI += 1.2f * f;
        exhaust = -200.0f;
    } else if (yI < -35.0f) {
        yI += f;
        exhaust = -120.0f;
    } else {
        crushingGroundLayers = 0;
        exhaust = yI < 100.0f ? -80.0f : -60.0f;
        yI += yI < 100.0f ? f : 0.5f * f;
    }
    // Two plumes from the nozzles on its back.
    const float back = -5.0f * FacingSign();
    auto& fx = EffectFeedback::Get();
    fx.PlumeParticle(x - 5.0f + back, y + 13.0f, 4.0f, 4.0f, 0.0f, exhaust, 0.6f, 1.3f);
    fx.PlumeParticle(x + 5.0f + back, y + 13.0f, 4.0f, 4.0f, 0.0f, exhaust, 0.6f, 1.3f);
    jetPackFuel = std::max(0.0f, jetPackFuel - jetPackFuelConsumption * t);
    speed = jetPackXSpeed;
    if (!left && !right) xI *= 1.0f - t;
    // Rising, it batters the ground over its head, and each blow slows it.
    for (float dx : {-4.0f, 4.0f})
        if (MapController::DamageGround(this, 10, DamageType::Crush, 4.0f, x + dx, y + 25.0f))
            yI *= 0.3f;
}

void MookArmouredGuy::PlayJetSound() {
    if (!jetPackAudio) {
        if (!engine::Engine::Current().FindService<engine::AudioSystem>()) return;
        auto& audio = gameObject().AddComponent<engine::AudioSource>();
        audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
        audio.SetMinDistance(80.0f);
        audio.SetMaxDistance(300.0f);
        audio.SetSpatialBlend(0.4f);
        audio.SetDopplerLevel(0.1f);
        audio.SetLoop(true);
        audio.SetPlayOnAwake(false);
        audio.SetVolume(0.5f);
        audio.SetClip(EffectFeedback::Get().SoundClip("jetpack_thrust"));
        jetPackAudio = &audio;
    }
    if (!jetPackAudio->isPlaying()) jetPackAudio->Play();
}

void MookArmouredGuy::StopJetSound() {
    if (engine::AudioSource* audio = jetPackAudio.get())
        if (audio->isPlaying()) audio->Stop();
}

// On the ground (and always for the tank) the suit steers as any soldier
// does. In the air it steers only on its jets, fuel left and up or jump
// held, gaining twice its jet speed a second towards the key, never faster
// than its jet speed that way nor half of it the other; falling without
// thrust it cannot steer at all.
void MookArmouredGuy::AddSpeedLeft() {
    if (y <= groundHeight || isTank) {
        MookBigGuy::AddSpeedLeft();
        return;
    }
    if (jetPackFuel <= 0.0f || !(up || buttonJump)) return;
    xI = std::clamp(xI - 2.0f * jetPackXSpeed * t, -jetPackXSpeed, jetPackXSpeed * 0.5f);
}

void MookArmouredGuy::AddSpeedRight() {
    if (y <= groundHeight || isTank) {
        MookBigGuy::AddSpeedRight();
        return;
    }
    if (jetPackFuel <= 0.0f || !(up || buttonJump)) return;
    xI = std::clamp(xI + 2.0f * jetPackXSpeed * t, -jetPackXSpeed * 0.5f, jetPackXSpeed);
}

// ---- the state for the other peers ----

namespace {
struct SuitState {
    float x = 0, y = 0;
    engine::Object* pilot = nullptr;
    std::int32_t playerNum = -1;
    template <class F>
    void Fields(F& f) {
        f("x", x);
        f("y", y);
        f.Object("pilotUnit", pilot);
        f("playerNum", playerNum);
    }
};
}  // namespace

VantorStream& MookArmouredGuy::PackState(VantorStream& stream) {
    PackStateFields(stream, SuitState{x, y, pilotUnit.get(), playerNum()});
    return MookBigGuy::PackState(stream);
}

VantorStream& MookArmouredGuy::UnpackState(VantorStream& stream) {
    const SuitState s = UnpackStateFields(stream, SuitState{x, y, nullptr, playerNum()},
                                          StateRead::KeepOnMismatch, "an armoured suit's");
    x = s.x;
    y = s.y;
    auto* pilot = dynamic_cast<Unit*>(s.pilot);
    // Only a change of pilot acts: every state names the pilot inside, and a
    // suit re-boarded on every state would reset its health and throw its
    // pilot's state about twelve times a second.
    if (pilot == nullptr && pilotUnit)
        DisChargePilotRPC(150.0f, false, nullptr);
    else if (pilot != nullptr && pilot != pilotUnit.get() && pilot->IsHero())
        ActuallyPilot(pilot);
    SetPlayerNum(std::clamp(s.playerNum, -1, 3));
    return MookBigGuy::UnpackState(stream);
}
