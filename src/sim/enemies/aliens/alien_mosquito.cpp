/*
 * Flies the mosquito, winds up its dive and bursts it in acid. Each frame GetEnemyMovement turns
 * the brain's wishes and the forced-flight timers into buttons and flags, CalculateMovement turns
 * those into velocity, and RunDiving, called from Update, steps the dive through its rise, its
 * aiming and its plunge. The flags flying and diving, with the two dive delays, decide which kind
 * of movement, friction and drawing applies. Hits and death clear them and let it fall, with
 * deathCounter as the fuse until Update finds it on the ground. The ways to burst meet in
 * MakeEffects, which exploded limits to one run.
 */
#include "enemies/aliens/alien_mosquito.hpp"

#include <algorithm>
#include <cmath>

#include "ai/flying_alien_ai.hpp"
#include "enemies/scream_audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "terrain/slime_cover.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(AlienMosquito) {
    // Forced flights come from whoever owns the mosquito (the host for the
    // level's, the trigger's or the hive's): another peer could otherwise fling
    // any mosquito anywhere.
    AllowedRPC(t, "FlyInstant", &AlienMosquito::FlyInstant, RpcRule::OwnerOnly);
    AllowedRPC(t, "FlyDownwards", &AlienMosquito::FlyDownwards, RpcRule::OwnerOnly);
    AllowedRPC(t, "FlyLeft", &AlienMosquito::FlyLeft, RpcRule::OwnerOnly);
    AllowedRPC(t, "FlyRight", &AlienMosquito::FlyRight, RpcRule::OwnerOnly);
    AllowedRPC(t, "FlyInDirection", &AlienMosquito::FlyInDirection, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(AlienMosquitoScream) {}

namespace {
// A vector of no length comes back as zero instead of dividing by zero.
engine::Vector3 Normalised(engine::Vector3 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (l <= 0.0f) return {};
    return {v.x / l, v.y / l, v.z / l};
}
float Length(engine::Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
}  // namespace

AlienMosquito::AlienMosquito() {
    mookType = MookType::Trooper;
    startOnGround = false;
}

// Null when there is no brain or it is of another kind, so callers test the result.
AlienMosquitoAI* AlienMosquito::Brain() const {
    return dynamic_cast<AlienMosquitoAI*>(enemyAI.get());
}

// Cleared once more just before the base wakes, so Mook::Awake sees false even if the value was
// changed after construction.
void AlienMosquito::Awake() {
    startOnGround = false;
    Mook::Awake();
}

void AlienMosquito::Start() {
    if (exitingDoor) startOnGround = false;
    Mook::Start();
    // One coming through a door or hanging from a parachute is left out of the height test, which
    // would otherwise take it for a mosquito placed in the air.
    if (exitingDoor || IsParachuteActive()) return;
    groundHeight = GetGroundHeightGround();
    if (y > groundHeight + 10.0f) {
        // Placed in the air: it starts there, hovering and wary.
        startedInAir_ = true;
        flying = true;
        // For its first second GetEnemyMovement sets flying again after the brain has been asked,
        // so the brain cannot drop it at once. As flying is already true there, StartFlying's
        // upward kick is not given.
        forcedFlyingTime = 1.0f;
        if (AlienMosquitoAI* brain = Brain()) brain->SetMentalState(MentalState::Suspicious);
        ForceFaceDirection(OwnRandomValue() < 0.5f ? -1 : 1);
    }
}

// ---- flight state ----

void AlienMosquito::StopDiving() {
    diveCrossShown = false;
    diveLineShown = false;
    diving = false;
}

void AlienMosquito::StopFlying() {
    diveDelay = 0.0f;
    flying = false;
    diveRiseDelay = 0.0f;
    diving = false;
}

// Called from GetEnemyMovement on the frame flying switches on. The upward speed lifts it off the
// ground before the buttons take over.
void AlienMosquito::StartFlying() {
    yI = 60.0f;
    speed = 60.0f;
}

// Like the other four, it only sets a timer, which GetEnemyMovement counts down. A second call
// replaces the time left and does not add to it: 1 s called with 0.4 s left gives 1 s.
void AlienMosquito::FlyInstant(float time) {
    forcedFlyingTime = time;
}
void AlienMosquito::FlyDownwards(float time) {
    forcedFlyingDownwardsTime = time;
}
void AlienMosquito::FlyLeft(float time) {
    forcedFlyingLeftTime = time;
}
void AlienMosquito::FlyRight(float time) {
    forcedFlyingRightTime = time;
}
// The velocity is stored with its timer and applied anew on each frame the timer runs.
void AlienMosquito::FlyInDirection(float time, engine::Vector3 velocity) {
    forcedFlyingVelocity = velocity;
    forcedFlyingInDirectionTime = time;
}

// Like the other senders, it does nothing on a peer that does not own the mosquito. The call goes
// to all peers, the owner included, so the timer is not set here directly.
void AlienMosquito::SendFlyInstant(float time) {
    if (!IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "FlyInstant"), true, time);
}
void AlienMosquito::SendFlyDownwards(float time) {
    if (!IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "FlyDownwards"), true, time);
}
void AlienMosquito::SendFlyLeft(float time) {
    if (!IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "FlyLeft"), true, time);
}
void AlienMosquito::SendFlyRight(float time) {
    if (!IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "FlyRight"), true, time);
}
void AlienMosquito::SendFlyInDirection(float time, engine::Vector3 velocity) {
    if (!IsMine()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "FlyInDirection"), true, time, velocity);
}

// ---- input ----

void AlienMosquito::GetEnemyMovement() {
    if (Map::State().isEditing) return;
    // Taken before anything below touches flying, so the test near the end sees a take-off whether
    // the brain or a timer caused it.
    wasFlying = flying;
    if (exitingDoor) {
        // Renewed on each frame at the door, so half a second of forced flight is still left when
        // it comes out.
        forcedFlyingTime = 0.5f;
        flying = true;
        RunDoorWalk();
    } else {
        // Buttons last one frame: when the brain cannot think, they stay released and only a
        // forced flight can still steer.
        left = right = up = down = buttonJump = fire = climbButton = false;
        usingSpecial = usingSpecial2 = usingSpecial3 = usingSpecial4 = false;
        const bool canThink = enemyAI && health > 0 && !backSomersaulting && !backTumbling &&
                              !tumbling && stunTime <= 0.0f && actionState() != ActionState::Fallen;
        if (canThink) {
            // The brain's first special is the take-off switch.
            UnitBrainButtons b{left,          right,         up,         down,
                               buttonJump,    fire,          flying,     usingSpecial2,
                               usingSpecial3, usingSpecial4, climbButton};
            static_cast<UnitBrain*>(enemyAI.get())->GetInput(b);
        }
        auto reassess = [&] {
            if (enemyAI) enemyAI->Reassess();
        };
        // One timer runs at a time, in this order, and the later ones stand still meanwhile. With
        // FlyInstant at 1 s and FlyLeft at 0.5 s, it hovers for a second and only then goes left
        // for half a second.
        if (forcedFlyingTime > 0.0f) {
            forcedFlyingTime -= t;
            flying = true;
        } else if (forcedFlyingDownwardsTime > 0.0f) {
            forcedFlyingDownwardsTime -= t;
            flying = true;
            if (!diving) down = true;
            if (forcedFlyingDownwardsTime <= 0.0f) reassess();
        } else if (forcedFlyingLeftTime > 0.0f || forcedFlyingRightTime > 0.0f) {
            const bool toLeft = forcedFlyingLeftTime > 0.0f;
            float& timer = toLeft ? forcedFlyingLeftTime : forcedFlyingRightTime;
            timer -= t;
            flying = true;
            up = false;
            // Six times the normal flying speed. CalculateMovement leaves speed alone while a
            // sideways or directed timer runs, so this value reaches AddSpeedLeft and
            // AddSpeedRight.
            speed = flyingSpeed * 6.0f;
            if (!diving) (toLeft ? left : right) = true;
            if (timer <= 0.0f) {
                // On the last frame the brain is told to think again from the new place, and the
                // speed goes back to normal.
                reassess();
                speed = flyingSpeed;
            }
        } else if (forcedFlyingInDirectionTime > 0.0f) {
            forcedFlyingInDirectionTime -= t;
            flying = true;
            up = false;
            speed = flyingSpeed * 6.0f;
            if (!diving) {
                // The given velocity is written straight in, without buttons, so it may point any
                // way. A dive already begun keeps its own course.
                xI = forcedFlyingVelocity.x;
                yI = forcedFlyingVelocity.y;
            }
            if (forcedFlyingInDirectionTime <= 0.0f) {
                reassess();
                speed = flyingSpeed;
                ForceStartDiving();
                SetDefaultGroundLayer();
            }
        }
        if (usingSpecial2) diving = true;
    }
    // Comes after the brain and the timers, since either may have set flying on a dead mosquito.
    if (health < 1) flying = false;
    if (flying && !wasFlying) StartFlying();
    // The rise before the plunge is flown with the ordinary up button, even when the brain asks
    // for something else.
    if (diving && diveRiseDelay > 0.0f) up = true;
}

// ---- hover movement ----

void AlienMosquito::CalculateMovement() {
    // Only the plunge itself has its own movement. During the rise and the wind-up it still moves
    // as a hovering mosquito, and when it is not flying, or is dead, the base class moves it.
    if (diving && diveDelay <= 0.0f && diveRiseDelay <= 0.0f) {
        CalculateDiveMovement();
        return;
    }
    if (!flying || health < 1) {
        Mook::CalculateMovement();
        return;
    }
    // Left and right together cancel out: neither the facing nor the speed changes.
    if (left && !right) {
        ForceFaceDirection(-1);
        AddSpeedLeft();
    }
    if (right && !left) {
        ForceFaceDirection(1);
        AddSpeedRight();
    }
    if (up) AddSpeedUp();
    if (down) AddSpeedDown();
    const bool alerted = enemyAI && enemyAI->IsAlerted();
    const bool forcedSideways = forcedFlyingLeftTime > 0.0f || forcedFlyingRightTime > 0.0f ||
                                forcedFlyingInDirectionTime > 0.0f;
    // An alerted mosquito is a third faster: a flyingSpeed of 60 gives about 80. Resetting this
    // during a forced sideways flight would undo its sixfold speed.
    if (!forcedSideways) speed = flyingSpeed * (alerted ? 1.33f : 1.0f);
    // The wing frames are drawn by AnimateActualJumpingFrames, so a hovering mosquito is kept in
    // the jumping state.
    if (actionState() != ActionState::Jumping) SetActionState(ActionState::Jumping);
}

// Adds a steady pull and, below half speed, a stronger one, so it answers quickly from rest. With
// speed 60 and a frame of 0.02 s, it goes from 0 to 2.4, then by a further 3.12 to 5.52; from 30
// up only the 2.4 is added, up to the cap of 60.
void AlienMosquito::AddSpeedUp() {
    const float k = dashing ? 3.0f : 2.0f;
    yI += speed * t * k;
    // The higher dash cap holds only while down is not pressed as well.
    const float cap = speed * (dashing && !down ? dashSpeedM : 1.0f);
    if (yI > cap)
        yI = cap;
    else if (yI < speed * 0.5f)
        yI += speed * 2.6f * t;
}

// The mirror of AddSpeedUp, except that the dash cap holds here even with up pressed.
void AlienMosquito::AddSpeedDown() {
    const float k = dashing ? 3.0f : 2.0f;
    yI -= speed * t * k;
    const float cap = speed * (dashing ? dashSpeedM : 1.0f);
    if (yI < -cap)
        yI = -cap;
    else if (yI > -speed * 0.5f)
        yI -= speed * 2.6f * t;
}

void AlienMosquito::RunAirFriction() {
    Mook::RunAirFriction();
    if (flying) {
        // Each axis slows only while none of its buttons is held. At 0.02 s a frame that takes off
        // 8 percent, so it drifts to a stop instead of halting.
        if (!up && !down) yI *= 1.0f - 4.0f * t;
        if (!left && !right) xI *= 1.0f - 4.0f * t;
    }
    // Between the rise and the plunge it is slowed much harder, by a further 18 percent in a 0.02
    // s frame, so it hangs nearly still while it aims.
    if (diving && diveDelay > 0.0f && diveRiseDelay <= 0.0f) {
        xI *= 1.0f - 9.0f * t;
        yI *= 1.0f - 9.0f * t;
    }
}

// Gravity would drag a hovering mosquito down, since nothing holds it up once the buttons are
// released.
void AlienMosquito::ApplyFallingGravity() {
    if (!flying) Mook::ApplyFallingGravity();
}

// In the air the normal ground check is off; RunDiving tests for the ground itself and bursts
// there.
bool AlienMosquito::UseNormalGroundCheck() {
    return Mook::UseNormalGroundCheck() && !flying && !diving;
}

// ---- the dive ----

void AlienMosquito::StartDiving(engine::Vector3 target, int, float forcedDiveDelay) {
    // A dive under way keeps its first target, so repeated orders neither restart the delays nor
    // turn it.
    if (diving) return;
    SetFrame(0);
    diving = true;
    // Always 45 degrees down toward the target's side, whatever its height; a
    // target straight below counts as lying to the right.
    const float side = target.x < x ? -300.0f : 300.0f;
    // From x 100, y 200 with the target at x 40, the aim point is x -200, y -100. It stays fixed
    // while the mosquito rises, so the final path is somewhat steeper than the one first drawn.
    divingTarget = {x + side, y - 300.0f, 0.0f};
    divingLineDistance = 0.0f;
    diveLineM = 0.0f;
    // A negative delay asks for the usual duration; zero or more is taken as given.
    diveDelay = forcedDiveDelay >= 0.0f ? forcedDiveDelay : diveDelayDuration;
    runningDiveLine = true;
    // Sets diveOrigin and diveDiff, which the line's end and RunDiveCross below both read, so it
    // has to come first.
    RunDiveVariables();
    diveRiseDelay = 0.4f;
    diveLineEnd = diveOrigin;
    RunDiveCross();
    ChangeFrame();
}

void AlienMosquito::ForceStartDiving() {
    int player = -1;
    const engine::Vector3 p = PlayerQueries::GetNearestPlayerPos(x, y, player);
    // The number starts at -1, and without a valid player no dive is begun.
    if (player >= 0) StartDiving(p, player, 0.0f);
    if (AlienMosquitoAI* brain = Brain(); brain && !brain->IsAlerted())
        brain->FullyAlert(p.x, p.y, player);
}

// Measured again from the present position each time, because the mosquito moves while the aim
// point does not. Until the cross is found the length runs to the aim point, then only to the
// cross, which makes the estimate shorter.
void AlienMosquito::RunDiveVariables() {
    diveOrigin = {x, y + 5.0f, 0.0f};
    diveDiff = {divingTarget.x - diveOrigin.x, divingTarget.y - diveOrigin.y, 0.0f};
    const float length =
        diveCrossShown
            ? Length({diveCrossPosition.x - diveOrigin.x, diveCrossPosition.y - diveOrigin.y, 0.0f})
            : Length(diveDiff);
    diveTimeEstimate = length / diveSpeed;
}

// Works in two stages that share diveLineM. While the line grows it is a length factor; once the
// ground is met it becomes the seconds left of the fade.
void AlienMosquito::RunDiveCross() {
    const engine::Vector3 n = Normalised(diveDiff);
    if (runningDiveLine) {
        diveLineM += t * diveLineGrowSpeed;
        const engine::Vector3 v{n.x * diveLineM * 250.0f, n.y * diveLineM * 250.0f, 0.0f};
        diveLineEnd = {diveOrigin.x + v.x, diveOrigin.y + v.y, 0.0f};
        diveLineAlpha = 0.5f;
        const float len = Length(v);
        const int mask = Map::State().groundLayer;
        // All three rays start at the origin. The outer two aim 7 units to either side of the far
        // aim point, so they spread only slightly around the middle one.
        const engine::Vector3 rays[3] = {
            n,
            Normalised({diveDiff.x - 7.0f * n.y, diveDiff.y + 7.0f * n.x, 0.0f}),
            Normalised({diveDiff.x + 7.0f * n.y, diveDiff.y - 7.0f * n.x, 0.0f}),
        };
        bool hit = false;
        for (const engine::Vector3& d : rays)
            if (len > 0.0f && Map::Collision().Raycast(diveOrigin, d, len, mask).has_value())
                hit = true;
        // A hit by one ray is enough. The cross is put at the end of the line as grown so far, not
        // at the exact point the ray met, so it can lie slightly beyond the surface.
        if (hit) {
            runningDiveLine = false;
            diveLineM = diveLineFadeTime;
            diveCrossPosition = diveLineEnd;
            diveCrossShown = true;
        } else if (diveLineM > 1.5f) {
            runningDiveLine = !faderSpritePrefab.empty();
        }
    } else {
        diveLineM = std::clamp(diveLineM - t, 0.0f, 37.0f);
        // The strength falls evenly with the time left: with a fade of 0.5 s and 0.25 s to go it
        // is 0.5. A fade time of zero hides the line at once instead of dividing by zero.
        diveLineAlpha = diveLineFadeTime > 0.0f ? diveLineM / diveLineFadeTime : 0.0f;
    }
}

// Goes through the dive by its two delays: first the rise, then the wind-up with the growing line,
// then the plunge, which is tested each frame for something to burst on.
void AlienMosquito::RunDiving() {
    if (diveRiseDelay > 0.0f) {
        diveRiseDelay -= t;
        if (diveRiseDelay <= 0.0f) diveLineShown = true;
        return;
    }
    RunDiveVariables();
    RunDiveCross();
    if (diveDelay > 0.0f) {
        diveDelay -= t;
        if (diveDelay <= 0.0f) {
            // The fuse outlasts the expected flight by a quarter second: 300 units at a diveSpeed
            // of 200 give 1.5 + 0.25 = 1.75 s. It also times the scream. Running out in the air
            // does not burst it, since Update waits for the ground.
            deathCounter = diveTimeEstimate + 0.25f;
            // Fixed here for the whole plunge; what moves afterwards no longer turns it.
            diveDirection = Normalised(diveDiff);
            diveFrame = 0;
            SetFrame(0);
            ChangeFrame();
        }
        return;
    }
    const float facing = FacingSign();
    // A wall counts only on the side it faces, so brushing one behind it does not set it off. The
    // unit probe stands last and is skipped when the surroundings already decide.
    const bool hit = y < groundHeight + 2.0f || canTouchCeiling ||
                     (canTouchLeftWalls && facing < 0.0f) ||
                     (canTouchRightWalls && facing > 0.0f) || CanHitEnemyInDive();
    // The plunge gathers speed: CalculateDiveMovement multiplies the fixed direction by this
    // value.
    diveSpeed += diveSpeedIncrease * t;
    if (hit) Burst();
}

void AlienMosquito::CalculateDiveMovement() {
    xI = diveDirection.x * diveSpeed;
    yI = diveDirection.y * diveSpeed;
    if (xI != 0.0f) ForceFaceDirection(xI < 0.0f ? -1 : 1);
}

// Probes at a point 6 units ahead on the facing side and 2 below its position: at x 100 facing
// left, that is x 94.
bool AlienMosquito::CanHitEnemyInDive() {
    return MapUnitHits::HitAllLivingUnits(this, playerNum(), 0, DamageType::Acid, 3.0f, 3.0f,
                                          x + FacingSign() * 6.0f, y - 2.0f, xI, yI, false, false);
}

// ---- the frame ----

void AlienMosquito::Update() {
    Mook::Update();
    // The base update may have destroyed it, and nothing below may run on it then.
    if (Map::State().isEditing || destroyed) return;
    if (diving && health > 0) RunDiving();
    // RunDiving may just have burst it; the fuse must not go on after that.
    if (exploded) return;
    if (health < 1) {
        flying = false;
        diving = false;
    }
    if (deathCounter > 0.0f) {
        deathCounter -= t;
        if (deathCounter <= 0.0f) {
            bool burst = false;
            if (impaledBy) {
                // This part is reached only once the fuse has run out, and then again each frame
                // through the 0.001 below. An impaled mosquito therefore bursts about 0.4 s after
                // its fuse ends, on the ground or not.
                impaledTime += t;
                burst = impaledTime >= 0.4f;
            } else {
                burst = IsOnGround();
            }
            if (burst)
                Burst();
            else
                deathCounter = 0.001f;  // tested again next frame
        }
    }
}

void AlienMosquito::Burst() {
    MakeEffects();
    CheckDestroyed();
}

void AlienMosquito::MakeEffects() {
    if (exploded) return;
    // Set before the blasts and the final Gib: Gib would otherwise call back into this function
    // instead of passing on to the base class.
    exploded = true;
    ++bursts;
    deathCounter = 0.0f;
    const bool wasInvulnerable = Invulnerable;
    // Its own blasts are centred on it, so it is shielded while they run; the former value is put
    // back before the death is reported.
    Invulnerable = true;
    diveLineShown = false;
    diveCrossShown = false;
    const float r = explodeRange, m = vekHarmRangeM;
    MapController::DamageGround(this, 15, DamageType::Explosion, r, x, y);
    const float cy = y + height * 0.5f;
    if (playerNum() < 0) {
        // An enemy's mosquito: a wide blast that spares its kind, and a tighter
        // one that reaches the heroes.
        MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Acid, 2.3f * r, 1.5f * r, x, cy, 500.0f,
                                    300.0f, 15, false, false, false);
        // Both sizes are scaled by vekHarmRangeM, so that one value tunes this blast and the ring
        // shown below without touching the first blast.
        MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Acid, 2.4f * r * m, r * m, x, cy, 500.0f,
                                    300.0f, playerNum(), false, false, false);
    } else {
        MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Acid, 2.3f * r, 1.5f * r, x, cy, 500.0f,
                                    300.0f, playerNum(), false, false, true);
    }
    Map::ShakeTrees(x, y, 128.0f, 48.0f, 80.0f);
    CameraFeedback::Get().Shake(1.0f);
    Map::DisturbWildLife(x, y, 80.0f, playerNum());
    EffectFeedback& fx = EffectFeedback::Get();
    fx.ExplosionRangePop(x, y + 6.0f, -1.0f, r * m * 2.4f);
    fx.SlimeParticles(BloodColor::Green, x, y + 6.0f, 1.0f, 34, 6.0f, 5.0f, 300.0f, xI * 0.6f,
                      yI * 0.2f + 150.0f);
    fx.Explosion(x, y, 15.0f, 15.0f, 140.0f, 1.0f, 60.0f, 1.0f, 0.4f, false);
    fx.SlimeParticles(BloodColor::Green, x, y, 0.0f, 20, 15.0f, 15.0f, 120.0f, 0.0f, 60.0f);
    // The slime it leaves eats into the ground around it, alike on every peer.
    SlimeCovers::CreateSlimeCover(15, x, y + 8.0f, 60.0f, false);
    fx.PlaySound("mosquito_burst", 0.5f, {x, y, 0.0f}, 1.0f);
    Invulnerable = wasInvulnerable;
    // If fire was held the burst counts as its own attack; otherwise it counts as being blown up.
    deathType = fire ? DeathType::Suicide : DeathType::Explode;
    NotifyDeathType();
    Gib(DamageType::Explosion, 0.0f, 100.0f);
}

// ---- hits and death ----

void AlienMosquito::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                           engine::Behaviour* damageSender, float hitX, float hitY) {
    // Set when a broken dive has already made it tumble, so the test for being in the air does not
    // do the same again.
    bool skipAirKnock = false;
    // This branch never reaches Mook::Damage, so the knock, the dead state and the health are all
    // set here by hand.
    if (damageType == DamageType::Acid && damage >= health && health > 0) {
        // Acid that kills melts it: it falls and bursts 0.4 s later.
        Knock(DamageType::Acid, xI_ * 0.33f, yI_, false);
        deathCounter = 0.4f;
        SetActionState(ActionState::Dead);
        if (yI > 0.0f) BackSomersault(false);
        health = 0;
        // Clears the dive delays too, so no half-finished dive is left on the melting body.
        StopFlying();
    } else {
        if (damageType == DamageType::Acid) xI_ *= 0.4f;
        Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
        // A hit taken in a dive breaks it off even if the mosquito survives; it loses its flight
        // and tumbles down.
        if (diving) {
            StopDiving();
            StopFlying();
            if (!backSomersaulting) BackSomersault(false);
            skipAirKnock = true;
        }
    }
    // A living mosquito hit while hovering also falls, because not being on the ground is enough.
    if (!skipAirKnock && ((flying && health <= 0) || !IsOnGround())) {
        StopFlying();
        if (!backSomersaulting) BackSomersault(false);
    }
    if (exitingDoor) {
        StopFlying();
        exitingDoor = false;
    }
}

void AlienMosquito::Death(float xI_, float yI_, const DamageObject* damage) {
    // Set before the base call, so that if a burst happens inside it, the zero that MakeEffects
    // writes is not overwritten with a new fuse.
    deathCounter = 0.4f;
    flying = false;
    if (diving) StopDiving();
    Mook::Death(xI_, yI_, damage);
}

// Called again from the end of MakeEffects, when exploded is set and the base class does the
// actual gibbing.
void AlienMosquito::Gib(DamageType type, float xI_, float yI_) {
    if (exploded) {
        Mook::Gib(type, xI_, yI_);
        return;
    }
    // Torn apart before its burst: it bursts now, for nobody's side.
    SetPlayerNum(10);
    MakeEffects();
}

void AlienMosquito::Stop() {
    diving = false;
    flying = false;
    Mook::Stop();
}

// Both flags go before the base call; with flying off, gravity and the normal ground check return,
// and the tumble ends on the ground.
void AlienMosquito::BackSomersault(bool forceTumble) {
    diving = false;
    flying = false;
    Mook::BackSomersault(forceTumble);
}

// ---- frames ----

bool AlienMosquito::ShowDivingFrames() {
    // The last test keeps the hovering frames until it really moves down by more than 10.
    return diving && diveDelay <= 0.0f && diveRiseDelay <= 0.0f && yI < -10.0f;
}

void AlienMosquito::AnimateDiving() {
    frameRate = 0.033f;
    SetCell(diveFrame, 14);
    ++diveFrame;
    // Columns 0 and 1 open the dive and are shown once; after that 2 to 7 repeat until the burst.
    if (diveFrame > 7) diveFrame = 2;
}

// A living diver skips the base class's choice of animation, which goes by the action state and
// not by the dive.
void AlienMosquito::ChangeFrame() {
    if (diving && health > 0) {
        AnimateActualJumpingFrames();
        return;
    }
    Mook::ChangeFrame();
}

void AlienMosquito::AnimateActualJumpingFrames() {
    if (ShowDivingFrames()) {
        AnimateDiving();
        return;
    }
    if (flying) {
        frameRate = 0.033f;
        // The column shows how fast it rises or sinks: a yI of 45 gives column 1, 0 gives 3, -60
        // gives 6, and -70 or less keeps this 7.
        int column = 7;
        if (yI > 60.0f)
            column = 0;
        else if (yI > 30.0f)
            column = 1;
        else if (yI > 10.0f)
            column = 2;
        else if (yI > -10.0f)
            column = 3;
        else if (yI > -30.0f)
            column = 4;
        else if (yI > -50.0f)
            column = 5;
        else if (yI > -70.0f)
            column = 6;
        // The row shows the wing beat, cycling through 10 to 13: wingFrame 0 gives row 11 and 3
        // gives row 10.
        SetCell(column, 10 + (wingFrame + 1) % 4);
        ++wingFrame;
        return;
    }
    // Without flight it uses the plain jump frames, held at the third while it still rises fast.
    if (yI > 20.0f && frame() > 2) SetFrame(2);
    SetCell(std::clamp(frame(), 0, 7), 3);
}

void AlienMosquito::AnimateActualIdleFrames() {
    // Choking and electric shock have their own frames in the base class, which the hover loop
    // below would hide.
    if ((tearGasChoking && stunTime > 0.0f) || showElectrifiedFrames) {
        Mook::AnimateActualIdleFrames();
        return;
    }
    frameRate = 0.0667f;
    SetCell(frame() % 4, 1);
}

void AlienMosquito::AnimateActualDeath() {
    DeactivateGun();
    SetCell(4 + frame() % 4, 1);
}

void AlienMosquito::AnimateFallingDeath() {
    DeactivateGun();
    // Falling uses three columns, 4 to 6; lying dead uses a fourth, 7.
    SetCell(4 + frame() % 3, 1);
}

// ---- the scream ----

void AlienMosquitoScream::Awake() {
    if (!mosquito) mosquito = GetComponent<AlienMosquito>();
    if (screamClips.empty())
        if (auto clip = EffectFeedback::Get().SoundClip("mosquito_scream"))
            screamClips.push_back(std::move(clip));
    // Without a clip no audio source is made, and Update then returns early.
    if (screamClips.empty()) return;
    deathScreamAudio =
        scream_audio::Add(gameObject(), screamClips.front(), 0.04f, pitchShiftAmount + 0.5f, loop);
}

void AlienMosquitoScream::Update() {
    engine::AudioSource* audio = deathScreamAudio.get();
    AlienMosquito* m = mosquito.get();
    if (!audio || !m) return;
    // Follows the mosquito's fuse alone: 0.4 s after a death, or the estimated flight plus a
    // quarter second in a dive that was wound up.
    scream_audio::RampToBurst(*audio, m->deathCounter);
}
