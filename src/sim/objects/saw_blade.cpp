/*
 * Runs a spinning saw that cuts units on all four sides, first on its mount and then, once damage
 * takes its health below zero, loose and bouncing along the ground. Update drives it: it carries
 * out decisions that have come due, moves a loose saw, and calls GrindingTick at intervals. Damage
 * and GrindingTick only ask for the change of state; the host settles it in detach_ or break_, and
 * RunDueDecisions performs it on each peer. The frame time t, the position and bloodCounter are
 * shared between these steps, so their order within a frame matters.
 */
#include "objects/saw_blade.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_kinds.hpp"
#include "units/damage_type.hpp"
#include "units/grid_probe.hpp"
#include "units/shared_view.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(SawBlade) {
    // Every peer takes the same hits on the saw; the host's word alone looses
    // and breaks it, each once, so a repeated call changes nothing.
    AllowedRPC(t, "DetachRPC", &SawBlade::DetachRPC, RpcRule::HostOnly);
    AllowedRPC(t, "DeathRPC", &SawBlade::DeathRPC, RpcRule::HostOnly);
}

void SawBlade::Start() {
    Doodad::Start();
}

void SawBlade::Update() {
    // The cap keeps a long frame from moving the saw more than about a thirtieth of a second at
    // once, which could carry it past the ground its short rays look for.
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.03334f);
    transform().SetRotation(transform().rotation() *
                            engine::Quaternion::Euler(0.0f, 0.0f, -rotSpeed * t));
    if (Map::State().isEditing || isDead) return;
    RunDueDecisions();
    // A due decision may just have broken the saw, so the check is made again before anything
    // moves or cuts.
    if (isDead) return;
    if (hasDetached) {
        sparkDelay -= t;
        invulnerabilityTime -= t;
        RunMovement();
        detachDelay -= t;
    } else {
        // A mounted saw grinds only near what the players see; in network play
        // what every peer counts as seen, so it grinds alike everywhere.
        if (!shared_view::IsItSortOfVisible(x, y, 128.0f, 128.0f)) return;
        sparkDelay -= t;
    }
    if (damageGroundDelay > 0.0f) damageGroundDelay -= t;
    hitDelay -= t;
    // Zero still waits. At 60 frames a second two frames take 0.03333 off 0.03334, leaving a
    // sliver, so the tick runs on every third frame.
    if (hitDelay >= 0.0f) return;
    hitDelay = 0.03334f;
    GrindingTick();
}

// One round of cutting: a loose saw first checks its travel and digs into the ground, then blood
// is thrown off, then the four sides hit units. Asking for a break ends the round early, so a saw
// at its end cuts nobody while it waits for the host's word.
void SawBlade::GrindingTick() {
    EffectFeedback& fx = EffectFeedback::Get();
    if (hasDetached) {
        // Travel is the straight distance in cells from where it came loose, not the path rolled:
        // 3 columns and 4 rows away counts as 5.
        const int dc = Map::GetCollumn(x) - detachCol, dr = Map::GetRow(y) - detachRow;
        if (std::sqrt(static_cast<float>(dc * dc + dr * dr)) >
            static_cast<float>(maxTravelDistance)) {
            BreakHere();
            return;
        }
        if (detachDelay <= 0.0f) {
            engine::GameObject* self = &gameObject();
            // While damageGroundDelay runs, the ground is still touched, for the sparks, but with
            // no damage and no loss of spin.
            const int damage = damageGroundDelay > 0.0f ? 0 : 15;
            if (MapController::DamageGround(this, damage, DamageType::Blade, 24.0f,
                                            x + 10.0f * rotationDirection, y, {&self, 1})) {
                fx.SparkShower(x + 16.0f, y, 20, 4.0f, 200.0f, 0.0f, -200.0f, 0.5f, 0.5f);
                if (damageGroundDelay <= 0.0f) rotSpeed *= 0.9f;
                if (hasBouncedOnGround) {
                    const float mx = x - lastTerrainHitPos.x, my = y - lastTerrainHitPos.y;
                    // After the first bounce, a ground hit counts only if it is more than 12 units
                    // from the last counted one, so grinding on one spot does not use up
                    // terrainHitsLeft. With 3 left, the third counted hit asks for the break.
                    if (std::sqrt(mx * mx + my * my) > 12.0f) {
                        lastTerrainHitPos = {x, y};
                        if (--terrainHitsLeft < 1 ||
                            MapController::IsIndestructibleGround(15.0f, x, y, {&self, 1})) {
                            BreakHere();
                            return;
                        }
                    }
                }
            }
        }
    }
    if (bloodCounter > 0.03f) {
        // Blood fades by a share of what is left: with t at 0.025 the share is 0.1, so 2.0 drops
        // to 1.8.
        bloodCounter += (0.0f - bloodCounter) * std::min(1.0f, 4.0f * t);
        // The spray speed stays between 125 and 300, its sign following the spin. The count below
        // is cut to a whole number, so a counter under 1 asks for no drops.
        const float s = 250.0f * std::clamp(bloodCounter, 0.5f, 1.2f) * rotationDirection;
        const int n = static_cast<int>(std::clamp(bloodCounter, 0.0f, 5.0f));
        const float r = static_cast<float>(rotationDirection);
        switch (NonDeterministicRandom::Range(0, 4)) {
            case 0:
                fx.BloodParticles(bloodColor, x - 10.0f, y, n, 8.0f, 8.0f, 60.0f, 0.0f, s);
                break;
            case 1:
                fx.BloodParticles(bloodColor, x + 10.0f, y, n, 8.0f, 8.0f, 60.0f, 0.0f, -s);
                break;
            case 2:
                fx.BloodParticles(bloodColor, x, y + 10.0f, n, 8.0f, 8.0f, 60.0f * r, s, 0.0f);
                break;
            default:
                fx.BloodParticles(bloodColor, x, y - 10.0f, n, 8.0f, 8.0f, 60.0f * r, -s, 0.0f);
                break;
        }
    }
    // A mounted saw does not go through RunMovement, so its position is read back from the
    // transform before the probes are placed.
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
    if (hidden) return;
    const float r = static_cast<float>(rotationDirection);
    struct Probe {
        float range, px, py, pushX, pushY, sprayX, sprayY, sprayXI, sprayYI;
    };
    // Left, right, above and below, each pushing roughly the way the rim moves there: with
    // rotationDirection 1 the left side throws units up and the right side down, and -1 turns both
    // round.
    const Probe probes[] = {
        {10.0f, x - 8.0f, y, 0.0f, 100.0f * r, x - 4.0f, y, 0.0f, 350.0f * r},
        {10.0f, x + 8.0f, y, 0.0f, -50.0f * r, x + 4.0f, y, 0.0f, -350.0f * r},
        {6.0f, x, y + 8.0f, 50.0f * r, 0.0f, x, y + 4.0f, 350.0f * r, 0.0f},
        {8.0f, x, y - 8.0f, -10.0f * r, 50.0f * r, x - 4.0f, y, -350.0f * r, 0.0f},
    };
    const int damage = hasDetached ? 5 : 1;
    for (const Probe& pr : probes) {
        BloodColor hitColor = BloodColor::None;
        // Everyone in reach, whatever the side: a saw serves no player.
        if (!MapUnitHits::HitUnits(this, damage, DamageType::Drill, pr.range, pr.px, pr.py,
                                   pr.pushX, pr.pushY, false, true, hitColor))
            continue;
        // Counted for each side that hits, so one round can add up to 4.
        bloodCounter += 1.0f;
        if (hitColor != BloodColor::None) {
            SwitchBloodColorTo(hitColor);
            fx.BloodParticles(bloodColor, pr.sprayX, pr.sprayY, 5, 8.0f, 8.0f, 60.0f, pr.sprayXI,
                              pr.sprayYI);
        }
        PlayHitSound();
        PossiblyIncreaseBladeBloodiness();
    }
}

// Gravity changes the speed before the position is stepped. The ground is ignored until
// detachDelay has run out and while the saw rises, so it can clear its mount and is not bounced
// again on the way up.
void SawBlade::RunMovement() {
    yI -= kGravity * t;
    if (detachDelay <= 0.0f && yI < 0.0f) {
        const float z = transform().position().z;
        transform().SetPosition({x, y, z});
        for (float dx : {8.0f, 0.0f, -8.0f}) {
            if (!GridProbe::HitsDown(x + dx, y, 16.0f, GridProbe::kStrictGroundLayers)) continue;
            hasBouncedOnGround = true;
            // Falling at 200 it leaves at 150, with the sound capped at 0.5; falling at 20 it
            // leaves at 15, too slow to be heard.
            yI = -0.75f * yI;
            if (yI > 20.0f)
                SoundFeedback::Get().PlayNamedClipAt(
                    bounceSound, std::clamp(yI / 200.0f, 0.1f, 0.5f), transform().position());
            if (sparkDelay <= 0.0f) {
                sparkDelay = 0.0334f;
                EffectFeedback::Get().SparkShower(x, y - 12.0f, 20, 4.0f, 200.0f, -0.5f * xI, 0.0f,
                                                  0.5f, 0.5f);
            }
            // The spin turns into rolling speed on each bounce.
            if (std::abs(xI) < 150.0f) {
                // A rotSpeed of 400 adds 40 to the rolling speed and falls to 360, so each such
                // bounce gives less.
                xI = std::clamp(xI + 0.1f * rotSpeed, -150.0f, 150.0f);
                rotSpeed *= 0.9f;
            }
            // One bounce a frame: a second ray finding ground would turn the speed downwards
            // again.
            break;
        }
    }
    SetXY(x + xI * t, y + yI * t);
    transform().SetPosition({x, y, transform().position().z});
}

// Returns whether the hit was taken, even where it costs no health. The saw's own hits are
// refused, and so is Drill damage once it is loose. Health must go below zero: a loose saw starts
// with 3, so 3 points leave it standing and a fourth ends it. Copies that are not the host lower
// their health too, but wait for its word.
bool SawBlade::Damage(DamageObject damage) {
    if (damage.damageSender.get() == this) return false;
    if (const std::optional<bool> taken = OwnersBump(damage)) return *taken;
    if (hasDetached) {
        if (damage.damageType == DamageType::Drill) return false;
        if (invulnerabilityTime >= 0.0f) return true;
    }
    health -= damage.damage;
    if (health >= 0) return true;
    if (hasDetached) {
        BreakHere();
    } else if ((Connect::IsHost() || Connect::IsOffline()) && !detach_.waiting) {
        // The host decides now; it and every copy loose the saw on one frame,
        // where the host saw it stand.
        const engine::Vector3 p = transform().position();
        detachX_ = p.x;
        detachY_ = p.y;
        detach_.DecideNow();
        if (decision_time::Waits())
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "DetachRPC"), true, detachX_,
                            detachY_);
        RunDueDecisions();
    }
    return true;
}

// An empty result lets Damage go on as usual; true or false is the answer Damage gives at once,
// with no health taken here.
std::optional<bool> SawBlade::OwnersBump(const DamageObject& damage) {
    // In network play a unit's decided hit reaches the saw as it lands, on
    // every peer on one frame; what else a unit deals it comes straight from
    // that peer's copy of the unit (one that runs or falls into the saw bumps
    // it for one), and each copy moves its own way.
    if (!decision_time::Waits() || MapController::LandingHitPast()) return std::nullopt;
    // A hit with no sender, or from something other than a unit, fails the cast and is handled as
    // an ordinary hit.
    auto* unit = dynamic_cast<Unit*>(damage.damageSender.get());
    if (unit == nullptr) return std::nullopt;
    // Another peer's unit: its owner's word brings the bump.
    if (!unit->IsMine()) return false;
    MapController::Damage_Networked(unit, &gameObject(), damage.damage, damage.damageType,
                                    damage.xForce, damage.yForce, damage.x, damage.y);
    return true;
}

// Stores the host's position for RunDueDecisions, which moves this copy there before loosening it,
// so each peer's saw starts its roll from the same place.
void SawBlade::DetachRPC(float atX, float atY) {
    if (detach_.waiting || hasDetached || isDead) return;
    detachX_ = atX;
    detachY_ = atY;
    detach_.DecideFromCall();
    RunDueDecisions();
}

void SawBlade::DeathRPC() {
    if (break_.waiting || isDead) return;
    break_.DecideFromCall();
    RunDueDecisions();
}

// Loosening comes before breaking, so when both fall due on one frame the saw leaves its mount
// first. Called from Update and right after each decision, so one already due does not wait for
// the next frame.
void SawBlade::RunDueDecisions() {
    if (detach_.TakeDue() && !hasDetached && !isDead) {
        transform().SetPosition({detachX_, detachY_, transform().position().z});
        Detach();
    }
    if (break_.TakeDue()) Death();
}

// Declines without writing to the bool, so a caller must not read an answer from it.
bool SawBlade::DamageOptional(const DamageObject&, bool&) {
    return false;
}

void SawBlade::Detach() {
    if (hasDetached || isDead) return;
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
    transform().SetParent(nullptr, true);
    hasDetached = true;
    // A fresh count for the loose saw, since the mounted one ended below zero.
    health = 3;
    detachCol = collumn;
    detachRow = row;
    SoundFeedback::Get().PlayNamedClipAt(hitSound, 1.0f, transform().position());
}

void SawBlade::BreakHere() {
    // Every peer's loose saw reaches its end alike; the host's word breaks it
    // on all, the host's too, on one frame. Till then it rolls on.
    if (isDead || break_.waiting || !(Connect::IsHost() || Connect::IsOffline())) return;
    break_.DecideNow();
    if (decision_time::Waits())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "DeathRPC"), true);
    RunDueDecisions();
}

void SawBlade::Death() {
    if (isDead) return;
    SoundFeedback::Get().PlayNamedClipAt(deathSound, 0.4f, transform().position());
    Doodad::Death();
    // Homing weapons stop aiming at a broken saw.
    if (auto* target = GetComponent<TargetableObject>()) target->DisableTargetableObject();
}

void SawBlade::PlayHitSound() {
    SoundFeedback::Get().PlayNamedClipAt(hitSound, hasDetached ? 0.15f : 0.25f,
                                         transform().position());
}

void SawBlade::SwitchBloodColorTo(BloodColor color) {
    if (color == BloodColor::None || color == bloodColor) return;
    bloodColor = color;
}

void SawBlade::PossiblyIncreaseBladeBloodiness() {
    // Blood on the blade only builds up, one level a call: from level 1 a counter of 11 gives
    // level 2, and the next hit level 3.
    if (bloodLevel == 3) return;
    if (bloodLevel == 0)
        bloodLevel = 1;
    else if (bloodLevel == 1 && bloodCounter > 5.0f)
        bloodLevel = 2;
    else if (bloodLevel == 2 && bloodCounter > 10.0f)
        bloodLevel = 3;
    SetBloodinessFrame();
}

// Each level's picture lies 32 pixels further right, so level 2 starts at 64.
void SawBlade::SetBloodinessFrame() {
    if (auto* sprite = gameObject().GetComponent<engine::SpriteSM>())
        sprite->SetLowerLeftPixel(32.0f * bloodLevel, 32.0f);
}
