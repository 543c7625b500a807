/*
 * Flies a thrown weapon out, pulls it back against its launch speed, lets it hover once where it
 * turns, and ends with the thrower's catch or a fall to the ground. boomerangSpeed keeps the
 * signed launch speed, and comparing signs with it tells the way out from the way home.
 * RunProjectile runs the timers, the pull, the spin and the catch test after the base's step.
 * Walls, doors and unit hits steer it by setting returnTime to zero, starting a hover or setting
 * `dropping`. A catch makes the object inactive, and the later steps check for that.
 */
#include "projectiles/boomerang.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/projectile_registry.hpp"
#include "terrain/block.hpp"
#include "terrain/theme_templates.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"

namespace {

// +1 for 0, as the game's sign.
float SignOf(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

// Meant to run once for each boomerang: it flips rotationSpeed in place for a throw to the right
// and adds an audio source. The launch speed is stored before the base's Fire, so it is already
// set for whatever that call runs.
void Boomerang::Fire(float newX, float newY, float xI_, float yI_, float zOffset_, int playerNum_,
                     engine::Behaviour* firedBy_) {
    boomerangSpeed = xI_;
    if (xI_ > 0.0f) rotationSpeed = -rotationSpeed;
    Projectile::Fire(newX, newY, xI_, yI_, zOffset_, playerNum_, firedBy_);
    // The whirring loop, heard near the boomerang only.
    auto& audio = gameObject().AddComponent<engine::AudioSource>();
    // The loop is started by hand further down, once its clip, range and volume are set.
    audio.SetPlayOnAwake(false);
    // With a linear fade between 100 and 220 the loop is at about half its volume at a distance of
    // 160.
    audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
    audio.SetMinDistance(100.0f);
    audio.SetDopplerLevel(0.02f);
    audio.SetMaxDistance(220.0f);
    audio.SetSpatialBlend(1.0f);
    audio.SetVolume(soundVolume);
    audio.SetLoop(true);
    audio.SetClip(EffectFeedback::Get().SoundClip("boomerang_whirr"));
    audio.Play();
    whirr_ = &audio;
    SoundFeedback::Get().PlayNamedClipAt("boomerang_throw", 0.4f, {x, y, 0.0f});
    lastXI = xI_;
    // The line behind the thrower where a missed boomerang falls: thrown right from x 100 it is
    // 52, thrown left it is 148.
    xStart = newX - SignOf(xI_) * 48.0f;
}

void Boomerang::OnDestroy() {
    StopWhirring();
    Projectile::OnDestroy();
}

// The catch, the fall and the destruction all come here, so it can run more than once for one
// boomerang.
void Boomerang::StopWhirring() {
    if (whirr_) whirr_->Stop();
}

// The picture turns by the spin angle alone, not along the path, and is never mirrored.
void Boomerang::SetRotation() {
    transform().SetLocalScale({1, 1, 1});
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, spinAngle));
}

// ---- flight ----

void Boomerang::MoveProjectile() {
    if (stuck) return;
    Projectile::MoveProjectile();
    // Gravity comes after the move, so it takes effect from the next step on.
    if (dropping) ApplyGravity();
}

// Pulls against the launch direction at a constant rate and never beyond the launch speed.
// Launched at 200 with returnLerpSpeed 2, a step of 0.1 takes xI from 200 to 160, and the way home
// levels off at -200.
void Boomerang::ApplyReverseForce(float t_) {
    const float limit = std::abs(boomerangSpeed);
    xI = std::clamp(xI - boomerangSpeed * t_ * returnLerpSpeed, -limit, limit);
}

void Boomerang::RunProjectile(float t_) {
    Projectile::RunProjectile(t_);
    // The base's step may have ended or disabled the shot; nothing below may run on it then.
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    // Both timers keep counting below zero, so they are tested with <= 0 or > 0, not for equality.
    returnTime -= t_;
    collectDelayTime -= t_;
    if (holdAtApexTime > 0.0f) {
        holdAtApexTime -= t_;
        // The thrower can catch it during the hover too. When the hold runs out, the first pull is
        // applied in the same step, so it does not hang at speed zero for another one.
        CheckReturnBoomerang();
        if (holdAtApexTime <= 0.0f) ApplyReverseForce(t_);
    } else if (returnTime <= 0.0f) {
        if (!dropping) {
            // Taken before the pull, to be compared with the sign after it. Launched at 200 and
            // now at 10, a pull of 20 gives -10: the sign has changed, so the speed is set to zero
            // and the hover begins.
            const bool outward = SignOf(xI) == SignOf(boomerangSpeed);
            ApplyReverseForce(t_);
            // The pull has turned it: the turning point, where it hovers once.
            if (outward && !hasReachedApex && SignOf(xI) != SignOf(boomerangSpeed)) {
                hasReachedApex = true;
                xI = 0.0f;
                holdAtApexTime = holdAtApexDuration;
            }
        }
        CheckReturnBoomerang();
        // The catch just above may have made the object inactive, and a caught boomerang must not
        // start to fall.
        if (!gameObject().activeInHierarchy()) return;
        // Back past the line 48 behind the throw point: it falls out of the air.
        if (!dropping && SignOf(xStart - x) == SignOf(boomerangSpeed)) {
            // It can be picked up at once from here. Launched right with the line at 52, this
            // happens when x is 52 or less. Unlike StartDropping, it keeps its spin rate and 66%
            // of its speed.
            collectDelayTime = 0.0f;
            dropping = true;
            StopWhirring();
            xI *= 0.66f;
        }
    }
    if (dropping) {
        // In a fall rotationSpeed is the turn rate itself; in flight, below, it is a factor on a
        // rate that grows with the speed.
        spinAngle += rotationSpeed * t_;
    } else {
        // At a speed of 200 this is 240, and in a hover still 140, so the boomerang keeps spinning
        // while it stands still.
        const float a = std::abs(xI) * 0.5f + 140.0f;
        const float scale = engine::Time::timeScale();
        // The pitch divides by the launch speed, so zero is left out, and a stopped clock leaves
        // the pitch as it was. Launched at 200, full speed gives 1.44 times boomerangLoopPitchM,
        // cut to 1, and a hover gives 0.84. The time scale then lowers it in slow motion.
        if (whirr_ && boomerangSpeed != 0.0f && scale > 0.0f)
            whirr_->SetPitch(std::clamp(boomerangLoopPitchM * a / std::abs(boomerangSpeed) * 1.2f,
                                        boomerangLoopPitchM * 0.5f, boomerangLoopPitchM) *
                             scale);
        spinAngle += a * rotationSpeed * t_;
        windCounter += t_;
        if (windCounter > 0.0667f) {
            // Subtracting instead of setting to zero carries the remainder over, which keeps the
            // average at about 15 puffs a second. windCount turns each puff further than the one
            // before.
            windCounter -= 0.0667f;
            ++windCount;
            EffectFeedback::Get().BoomerangWind(x, y, 5.0f, 0.0f, 0.0f, &transform(), 0.0f,
                                                rotationSpeed * windCount * 27.0f);
        }
    }
    SetRotation();
    // A change of direction lets units hit on the way out be hit again on the way home. While it
    // hovers the list is emptied at each step, and only hitUnitsDelay spaces the hits. lastXI must
    // be updated after this comparison.
    if (SignOf(xI) != SignOf(lastXI) || Hovering()) alreadyHit.clear();
    lastXI = xI;
}

// ---- the catch ----

void Boomerang::CheckReturnBoomerang() {
    auto* thrower = firedBy.get();
    if (!thrower) return;
    // The delay keeps a fresh throw from being caught at once; after three hits it no longer
    // counts.
    if (collectDelayTime > 0.0f && hitUnitsCount <= 2) return;
    const engine::Vector3 p = thrower->transform().position();
    // The catch area is centred 10 above the thrower's position. With the thrower at y 100, the
    // boomerang must be between 96 and 124, and less than 9 away sideways.
    if (std::abs(p.x - x) >= 9.0f || std::abs(p.y + 10.0f - y) >= 14.0f) return;
    // Each peer that sees the touch makes the catch for itself, but only the owner tells the
    // others. The message goes out before the local catch, which makes the object inactive.
    const bool mine = IsMine();
    if (mine) Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "TryReturnRPC"), false);
    TryReturnRPC();
}

void Boomerang::TryReturnRPC() {
    // A peer may have made the catch before the owner's message arrives; the second one is dropped
    // here, so the sound is not played twice.
    if (!gameObject().activeInHierarchy()) return;
    ReturnBoomerang();
}

void Boomerang::ReturnBoomerang() {
    SoundFeedback::Get().PlayNamedClipAt("boomerang_catch", 0.7f, {x, y, 0.0f});
    StopWhirring();
    DestroyShot();
    // This is the mark that RunProjectile and TryReturnRPC look for to know that the boomerang is
    // gone.
    gameObject().SetActive(false);
}

// ---- collisions ----

void Boomerang::CheckSpawnPoint() {
    // Any overlap within 5 counts as being in a wall, and each object found takes the damage.
    // Stopping with no returnTime left makes the next RunProjectile begin the pull home.
    const auto inside = Map::Collision().OverlapSphere({x, y, 0.0f}, 5.0f, groundLayer);
    if (!inside.empty()) {
        // Thrown inside a wall: it damages it and comes straight back.
        MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
        for (engine::GameObject* go : inside)
            ProjectileApplyDamageToBlock(go, damageInternal, damageType, xI, yI);
        returnTime = 0.0f;
        xI = 0.0f;
    }
    RegisterProjectile();
    CheckReturnZones();
    // The barrier ray starts two sizes behind and is three long: with size 8 and Sigma() at 1 it
    // runs from x - 16 to x + 8, so a barrier already passed at the throw is found as well.
    // playerNum decides which barrier layer counts.
    const float s = projectileSize, sigma = Sigma();
    bool barrier = false;
    if (canReflect && playerNum >= 0)
        barrier = RayAlongSpeed(x - 2.0f * s * sigma, y, 3.0f * s, barrierLayer);
    else if (canReflect && playerNum < 0)
        barrier = RayAlongSpeed(x - 2.0f * s * sigma, y, 3.0f * s, friendlyBarrierLayer);
    if (barrier) ReflectProjectile(raycastHit);
    CheckSpawnPointFragile();
}

// Objects without a Block on themselves or a parent are left alone. Floor and ceiling hits pass
// damage 0, which still delivers the Knock, while side hits pass 1.
void Boomerang::KnockBlock(engine::GameObject* go, int damage_) {
    if (!go) return;
    if (auto* block = go->GetComponentInParent<Block>())
        MapController::Damage_Local(this, &block->gameObject(), damage_, DamageType::Knock, xI, yI,
                                    x, y);
}

// Handles side walls in every state, but floors and ceilings only while dropping. It returns true
// whether or not something was hit.
bool Boomerang::HitWalls() {
    if (xI != 0.0f) {
        bool hit = false;
        // Two rays, 4 above and 4 below the centre, start 4 behind it. The second is cast only if
        // the first misses, so raycastHit belongs to the one that hit.
        if (xI < 0.0f) {
            hit =
                Ray({x + 4.0f, y + 4.0f, 0.0f}, {-1, 0, 0}, heightOffGround + 6.0f, groundLayer) ||
                Ray({x + 4.0f, y - 4.0f, 0.0f}, {-1, 0, 0}, heightOffGround + 6.0f, groundLayer);
        } else {
            hit = Ray({x - 4.0f, y + 4.0f, 0.0f}, {1, 0, 0}, heightOffGround + 4.0f, groundLayer) ||
                  Ray({x - 4.0f, y - 4.0f, 0.0f}, {1, 0, 0}, heightOffGround + 4.0f, groundLayer);
        }
        if (hit) {
            // Kept before xI is turned round below, since the drop test needs the direction it
            // came in with.
            const bool leftward = xI < 0.0f;
            collectDelayTime = 0.0f;
            const engine::Vector3 n = raycastHit.normal;
            // Only a hit at more than a third of the launch speed throws sparks: above 66 for a
            // launch at 200.
            if (std::abs(xI) > std::abs(boomerangSpeed) * 0.33f) {
                const engine::Vector3 p = raycastHit.point + n * 3.0f;
                EffectFeedback::Get().SuddenSparkShower(
                    p.x, p.y, sparkCount / 2, 2.0f, 40.0f + NonDeterministicRandom::value() * 80.0f,
                    n.x * (100.0f + NonDeterministicRandom::value() * 210.0f),
                    n.y * 120.0f + NonDeterministicRandom::value() * 350.0f - 60.0f, 0.2f);
            }
            xI = -xI * bounceXM;
            engine::GameObject* go = raycastHit.object.get();
            if (go && go->GetComponentInParent<Block>()) {
                KnockBlock(go, 1);
                // On the way out a block only ends the outward leg. After that, a block met while
                // moving against the launch direction makes it fall, as when one launched at 200
                // hits something to its left.
                if (returnTime > 0.0f) {
                    returnTime = 0.0f;
                } else if (!dropping && ((leftward && boomerangSpeed > 0.0f) ||
                                         (!leftward && boomerangSpeed < 0.0f))) {
                    // The wall stands in its way home.
                    StartDropping();
                    // A small hop off the wall, added after StartDropping has taken the spin from
                    // the rebound speed.
                    yI += 80.0f;
                }
            } else if (!hasReachedApex) {
                // Something that is not a block stops it and uses up its one hover there. If that
                // hover has already been used, the rebound speed stays.
                xI = 0.0f;
                hasReachedApex = true;
                holdAtApexTime = holdAtApexDuration;
            }
            // The loudness comes from the speed left after the hit, so one that ends in a hover is
            // silent unless yI alone is above 33.
            PlayBounceSound();
        }
    }
    if (dropping) {
        if (yI < 0.0f) {
            // The ray is longer by this step's fall, so a fast drop does not pass through the
            // floor: yI -120 with t 0.05 adds 6.
            if (Ray({x, y + 6.0f, 0.0f}, {0, -1, 0}, heightOffGround + 6.0f - yI * t,
                    groundLayer)) {
                if (yI < -30.0f) KnockBlock(raycastHit.object.get(), 0);
                xI *= frictionM;
                // With bounceYM 0.5, a landing at -100 goes back up at 50. One at -35 still knocks
                // the block but then comes to rest, placed exactly heightOffGround above the
                // floor.
                if (yI < -40.0f) {
                    yI = -yI * bounceYM;
                } else {
                    yI = 0.0f;
                    SetXY(x, raycastHit.point.y + heightOffGround);
                }
                // The spin now follows the speed along the ground, after friction: xI 10 gives
                // -250 degrees a second, and at a standstill it stops turning.
                rotationSpeed = xI * -25.0f;
                PlayBounceSound();
            }
        } else if (yI > 0.0f) {
            if (Ray({x, y - 6.0f, 0.0f}, {0, 1, 0}, heightOffGround + 6.0f + yI * t, groundLayer)) {
                KnockBlock(raycastHit.object.get(), 0);
                // A ceiling gives back a tenth more than a floor: with bounceYM 0.5, a rise at 100
                // becomes a fall at 60.
                yI *= -(bounceYM + 0.1f);
                PlayBounceSound();
                rotationSpeed = xI * -25.0f;
            }
        }
    }
    return true;
}

// The spin is taken from xI as it is now, so a caller sets the rebound speed first.
void Boomerang::StartDropping() {
    dropping = true;
    rotationSpeed = xI * -25.0f;
    collectDelayTime = 0.0f;
    StopWhirring();
}

// The ray hit is not used, and a boomerang that is already dropping is left as it is.
void Boomerang::Bounce(const ProjectileRayHit&) {
    // A door: on the way out it stops dead and turns home; after that it drops.
    if (returnTime > 0.0f) {
        xI = 0.0f;
        returnTime = 0.0f;
    } else if (!dropping) {
        StartDropping();
    }
}

void Boomerang::PlayBounceSound() {
    const float s = std::abs(xI) + std::abs(yI);
    if (s <= 33.0f) return;
    // The square reaches its limit at a speed of 105. At 63 it is 0.09, which gives 0.14 times
    // bounceVolumeM.
    const float v = std::clamp((s / 210.0f) * (s / 210.0f), 0.0f, 0.25f);
    SoundFeedback::Get().PlayNamedClipAt("boomerang_bounce", (v + 0.05f) * bounceVolumeM,
                                         {x, y, 0.0f});
}

// Runs the blade against units, with a pause after each hit. A dropping boomerang hurts no one,
// and during the pause it does not grind the ground either.
void Boomerang::HitUnits() {
    if (hitUnitsDelay > 0.0f) {
        hitUnitsDelay -= t;
        return;
    }
    if (dropping) return;
    // Each grinding step takes 3t from the hover besides the t that RunProjectile takes. The limit
    // of t leaves it to RunProjectile to end the hover with its first pull home.
    if (Hovering() && MapController::DamageGround(this, 1, DamageType::Normal, 6.0f, x, y)) {
        for (int i = 0; i < 3; ++i)
            EffectFeedback::Get().SparkParticle(x, y, 1.0f, 2.0f, 10.0f, 0.0f, 0.0f,
                                                NonDeterministicRandom::value());
        // Grinding burns the hover down faster, never below one more frame.
        holdAtApexTime = std::max(holdAtApexTime - 3.0f * t, t);
    }
    bool hit;
    // Only the ordinary branch passes alreadyHit, the list that RunProjectile empties at the turn.
    if (reversing) {
        hit =
            MapUnitHits::HitLivingUnits(this, playerNum, damageInternal, damageType, projectileSize,
                                        projectileSize, x, y, xI, yI, true, false, true, false);
    } else {
        hit = MapUnitHits::HitUnits(firedBy.get(), playerNum, damageInternal, 1, damageType,
                                    projectileSize, projectileSize * 1.3f, x, y, xI, yI, true,
                                    false, true, alreadyHit, false, true);
    }
    if (!hit) return;
    MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
    // The pause allows about 15 hits a second. The first hit also ends the outward leg, and while
    // still moving outward it loses a third of its speed, 200 becoming 132.
    hitUnitsDelay = 0.0667f;
    if (returnTime > 0.0f) returnTime = 0.0f;
    if (SignOf(xI) == SignOf(boomerangSpeed)) xI *= 0.66f;
    if (Hovering()) holdAtApexTime -= 0.2f;
    // CheckReturnBoomerang reads this count to lift its delay.
    ++hitUnitsCount;
}

// Unlike a unit hit, striking a projectile costs it neither speed nor hover time and starts no
// pause.
void Boomerang::HitProjectiles() {
    if (MapProjectileQueries::HitProjectiles(playerNum, damageInternal, damageType, projectileSize,
                                             x, y, xI, yI, 0.1f))
        MakeEffects(false, x, y, false, raycastHit.normal, raycastHit.point);
}

namespace {

void RegisterBoomerang(engine::Engine& e, const char* name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& b = go.AddComponent<Boomerang>();
        b.damage = 3;
        b.projectileSize = 8.0f;
        b.damageType = DamageType::Blade;
        // One flight can hit many times, and each hit calls MakeEffects.
        b.canMakeEffectsMoreThanOnce = true;
        auto& art = go.CreateChild("Sprite");
        theme_templates::AddSprite(art, {"ring_weapons", "boomerang"});
    });
}

}  // namespace

// The name registered here must match the one CheckReturnBoomerang sends.
KAVOX_REGISTER(Boomerang) {
    // The catch is the thrower's: only the boomerang's owner tells the others.
    AllowedRPC(t, "TryReturnRPC", &Boomerang::TryReturnRPC, RpcRule::OwnerOnly);
}

KAVOX_PROJECTILE(boomerang::kTemplate, projectile_registry::Spawn::Networked, RegisterBoomerang);
