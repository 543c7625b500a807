// Pocketed specials and steroids. Crates hand a hero specials of other kinds
// than its own: they go into the pocket, and while anything is pocketed the
// special button uses the last one picked up. Every peer keeps the pocket (the
// pickup tells every peer) and runs the throw's frames; only the hero's owner
// sends the calls that make things happen, and each peer runs what it hears.
//
// Steroids make the hero faster, jump higher and flex, sweat and panic the
// enemies about it for ten seconds.

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heroes/base/vek_base.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_world.hpp"

namespace {

using A = PockettedSpecialAmmoType;

bool DeathMatchOrVekDown() {
    return GameModeController::IsDeathMatchMode() ||
           GameModeController::GetGameMode() == GameMode::VekDown;
}

bool IsThrow(A type) {
    return type == A::Airstrike || type == A::MechDrop || type == A::AlienPheromones;
}

const char* CallFor(A type) {
    switch (type) {
        case A::Airstrike:
            return "ThrowAirstrikeGrenade";
        case A::Timeslow:
            return "TimeSlowSpecialRPC";
        case A::RemoteControlCar:
            return "ReleaseRemoteControlCar";
        case A::MechDrop:
            return "ThrowMechDropGrenade";
        case A::AlienPheromones:
            return "ThrowAlienPheromoneGrenade";
        default:
            return nullptr;
    }
}

constexpr float kSweatPeriod = 0.0667f;

}  // namespace

// ---- the pocket ----

void VekBase::PickupPockettableAmmo(int type) {
    if (type <= static_cast<int>(A::None) || type > static_cast<int>(A::Damage)) return;
    pockettedSpecialAmmo.push_back(static_cast<A>(type));
    SetPlayerHUDAmmo();
}

int VekBase::SpecialAmmo() const {
    return pockettedSpecialAmmo.empty() ? TestMarvadiAnim::SpecialAmmo() : 1;
}

PockettedSpecialAmmoType VekBase::GetPockettedAmmoType() const {
    return pockettedSpecialAmmo.empty() ? A::None : pockettedSpecialAmmo.back();
}

void VekBase::ReducePockettedSpecialAmmo() {
    if (!pockettedSpecialAmmo.empty()) pockettedSpecialAmmo.pop_back();
    SetPlayerHUDAmmo();
}

void VekBase::SetPlayerHUDAmmo() {
    if (!player) return;
    // The HUD shows one special while anything is pocketed, however many, in
    // the icon of the last one; else the hero's own count.
    HudFeedback::Get().SetPocketedSpecial(playerNum(), static_cast<int>(GetPockettedAmmoType()),
                                          pockettedSpecialAmmo.empty() ? _specialAmmo : 1);
}

void VekBase::StartPockettedSpecial() {
    TestMarvadiAnim::StartPockettedSpecial();
    if (hasBeenCoverInAcid || doingMelee) return;
    usingPockettedSpecial = true;
    usingPockettedSpecialType = GetPockettedAmmoType();
    SetFrame(0);
}

void VekBase::AnimatePockettedSpecial() {
    if (!IsThrow(usingPockettedSpecialType)) {
        TestMarvadiAnim::AnimatePockettedSpecial();
        return;
    }
    // A throw: the throwing cells of row 5, the special leaving on frame 4.
    SetSpriteOffset(0.0f, 0.0f);
    DeactivateGun();
    frameRate = 0.0334f;
    SetCell(17 + std::clamp(frame(), 0, 7), 5);
    if (frame() == 4) UsePockettedSpecial();
    if (frame() > 6) {
        SetFrame(0);
        usingSpecial = usingPockettedSpecial = false;
        ActivateGun();
        ChangeFrame();
    }
}

void VekBase::UsePockettedSpecial() {
    TestMarvadiAnim::UsePockettedSpecial();
    // The owner decides the use: a copy on another peer may not see the press
    // of a synced hero, so it hears of the use instead and keeps the same pocket.
    if (!IsMine()) return;
    const A type = GetPockettedAmmoType();
    if (const char* call = CallFor(type))
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, call), false);
    if (type == A::Steroids) {
        if (DeathMatchOrVekDown())
            HeroController::OneVekUseSteroids(playerNum());
        else
            Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ShareSteroidsRPC"), false);
    }
    // Used up like any other: gone from the pocket, and outside the roguelike
    // rules the hero's own specials are back at their starting count.
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ReducePockettedSpecialAmmo"), false);
    if (!LevelRules::Current().useProcGenRules) ResetSpecialAmmo();
    SetPlayerHUDAmmo();
}

// ---- what the pocketed specials do, on every peer ----

namespace {

// The owner's throw of a pocketed grenade: short when ducking on the ground
// with down held, else the full throw. A template that is missing throws the
// plain grenade.
void ThrowPocketed(VekBase& hero, engine::GameObject* prefab) {
    hero.PlayThrowLightSound(0.4f);
    if (!hero.IsMine()) return;
    if (prefab == nullptr && engine::Engine::Current().HasTemplate("Grenade"))
        prefab = &engine::Engine::Current().Template("Grenade");
    if (prefab == nullptr) return;
    const float f = hero.FacingSign();
    const bool shortThrow = hero.down && hero.IsOnGround() && hero.ducking;
    const float x = hero.x + (shortThrow ? 6.0f : 8.0f) * f;
    const float y = hero.y + (shortThrow ? 3.0f : 8.0f);
    const float xI = (shortThrow ? 30.0f : 200.0f) * f;
    const float yI = shortThrow ? 70.0f : 150.0f;
    ProjectileController::SpawnGrenadeOverNetwork(*prefab, &hero, x, y, 0.001f, 0.011f, xI, yI,
                                                  hero.playerNum(), 1.0f);
}

}  // namespace

void VekBase::ThrowAirstrikeGrenade() {
    ThrowPocketed(*this, ProjectileController::GetAirstrikeGrenadePrefab());
}

void VekBase::ThrowMechDropGrenade() {
    ThrowPocketed(*this, ProjectileController::GetMechDropGrenadePrefab());
}

void VekBase::ThrowAlienPheromoneGrenade() {
    ThrowPocketed(*this, ProjectileController::GetAlienPheromoneGrenadePrefab());
}

void VekBase::TimeSlowSpecialRPC() {
    PlayBassDropSoundSound();
    HeroController::DaskoveBoost(1.2f);
    if (DeathMatchOrVekDown())
        DaskoveBoost(1.5f);
    else
        HeroController::DaskoveBoostHeroes(1.5f);
    EffectFeedback::Get().SlowTimeEffect(1.4f);
}

void VekBase::ReleaseRemoteControlCar() {
    GetRemoteControlCar();
}

void VekBase::GetRemoteControlCar() {
    if (!IsMine()) return;
    remoteCarLaunchTime = Now();
    TestMarvadiAnim* car = Map::CreateRemoteControlCar(x, y);
    if (car == nullptr) return;
    remoteCar = car;
    Networking::RPC(PID::TargetAll(), RpcSignature(*car, "SetPlayerNum"), false, playerNum());
    Networking::RPC(PID::TargetAll(), RpcSignature(*car, "Knock"), false, DamageType::Bounce,
                    100.0f * FacingSign(), 100.0f, false);
    canFireDelay = 0.25f;
}

// ---- steroids ----

void VekBase::UseSteroidsNetworked() {
    if (IsMine()) Networking::RPC(PID::TargetAll(), RpcSignature(*this, "UseSteroids"), false);
}

void VekBase::UseSteroidsNetworkedForDuration(float duration) {
    if (IsMine())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "UseSteroidsForDuration"), false,
                        duration);
}

void VekBase::ShareSteroidsRPC() {
    // Every peer gives the steroids to the heroes it owns (a peer may only
    // speak for its own), and slows its own clock.
    HeroController::AllVeksUseSteroids();
}

void VekBase::UseSteroids() {
    UseSteroidsForDuration(10.0f);
}

void VekBase::UseSteroidsForDuration(float duration) {
    // A duration from the wire is bounded: steroids never run for ever.
    performanceEnhancedTime = std::isfinite(duration) ? std::clamp(duration, 0.0f, 60.0f) : 10.0f;
    performanceEnhanced = true;
    PlayFlexSound(0.6f);
    SetGestureAnimation(GestureElement::Gestures::Flex);
    performanceGrunCount = playerNum() * 4;
}

void VekBase::RunPerformanceEnhanced() {
    performanceEnhancedTime -= t;
    if (performanceEnhancedTime <= 0.0f) {
        // Steroids end without exhaustion, and cancel any.
        performanceEnhanced = false;
        exhaustedTime = 0.0f;
        return;
    }
    ApplyPerformanceEnhancedFlexing();
    performanceEnhancedCounter += t;
    while (performanceEnhancedCounter >= kSweatPeriod) {
        performanceEnhancedCounter -= kSweatPeriod;
        CreateSweatDrop();
        PerformanceEnhancedGrunt();
        if (performanceGrunCount % 16 == 14 && actionState() != ActionState::Idle)
            PlayFlexSound(0.5f);
    }
}

void VekBase::ApplyPerformanceEnhancedFlexing() {
    if (actionState() == ActionState::Idle) SetGestureAnimation(GestureElement::Gestures::Flex);
}

void VekBase::CreateSweatDrop() {
    ++sweatDrops;
    const engine::Vector2 r = EffectsRandom::insideUnitCircle();
    EffectFeedback::Get().WaterDrip(x + 4.0f * r.x, y + 2.0f * r.y + (ducking ? 8.0f : 10.0f), 2.0f,
                                    2.0f, 60.0f * r.x + 0.7f * xI, 30.0f * r.y + 0.7f * yI + 60.0f);
}

void VekBase::PerformanceEnhancedGrunt() {
    ++performanceGrunCount;
    if (performanceGrunCount % 4 != 0) return;
    MapUnitEffects::PanicUnits(x, y, 64.0f, 1.0f, false, false);
    if (DeathMatchOrVekDown()) MapUnitEffects::StunUnits(playerNum(), x, y, 64.0f, 0.4f);
}

float VekBase::GetSpeed() {
    const float s = TestMarvadiAnim::GetSpeed();
    return exhaustedTime > 0.0f && !performanceEnhanced ? 0.75f * s : s;
}

namespace {
// The steroid run: once the run is past two thirds of the speed, it is 1.2
// times the speed (the dash's when dashing upright).
float SteroidSpeed(const TestMarvadiAnim& hero) {
    float s = hero.speed;
    if (hero.dashing && !hero.ducking) s *= hero.dashSpeedM;
    return s;
}
}  // namespace

void VekBase::AddSpeedLeft() {
    TestMarvadiAnim::AddSpeedLeft();
    if (!performanceEnhanced || isInQuicksand) return;
    const float s = SteroidSpeed(*this);
    if (xI < -0.66f * s) xI = -1.2f * s;
}

void VekBase::AddSpeedRight() {
    TestMarvadiAnim::AddSpeedRight();
    if (!performanceEnhanced || isInQuicksand) return;
    const float s = SteroidSpeed(*this);
    if (xI > 0.66f * s) xI = 1.2f * s;
}

void VekBase::SetActionstateToIdle() {
    if (performanceEnhanced && actionState() != ActionState::Idle && !usingSpecial && !doingMelee &&
        !heldMook && !heldGrenade)
        SetFrame(0);
    TestMarvadiAnim::SetActionstateToIdle();
}
