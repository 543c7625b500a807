/*
 * Runs a light vehicle that carries a driver and may also carry a suicide soldier or a nuclear
 * bomb, with Tank supplying the shared frame. RunAI reads the brain's buttons and sends the fire
 * order on the press, RunInput turns left and right into speed, and RunMovement hops small steps
 * and strikes what lies ahead. Firing and dying compete for the same load, so mookSpawned and
 * hasExploded must be set before it is released. Riders are made through SpawnRider, on the host
 * or offline, while their sprites are hidden on whichever peer runs the release.
 */
#include "vehicles/mook_motor_bike.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "objects/parachute.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"
#include "units/object_queries.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"
#include "vehicles/tank_weapons.hpp"

// The fire command travels by the tank's "FireWeapon" (the owner's word only).
KAVOX_REGISTER(MookMotorBike) {}

namespace {

constexpr float kFrame = 0.0334f;

int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

engine::GameObject* TemplateNamed(const std::string& name) {
    // Null covers an empty name, no running engine and an unknown template alike, and SpawnRider
    // then makes nobody.
    if (name.empty()) return nullptr;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FindTemplate(name) : nullptr;
}

// The angle from `a` toward `b` by `f` of the way, the short way round.
float LerpAngle(float a, float b, float f) {
    // From 350 toward 10 the raw difference is -340, which becomes 20. Half way is then 360, not
    // 180; the result is not wrapped back under 360.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return a + d * std::clamp(f, 0.0f, 1.0f);
}

void Hide(engine::Ref<engine::GameObject>& sprite) {
    if (sprite) sprite->SetActive(false);
}

}  // namespace

MookMotorBike::MookMotorBike() {
    health = 8;
    tankSpeed = 120.0f;
    widthAgainstTerrain = 12.0f;
    engineRollingClip = "motorbike_engine";
    engineTurningClip = "motorbike_engine";
    engineSettleClip = "motorbike_settle";
    landClip = "motorbike_land";
}

bool MookMotorBike::MakesRiders() {
    return Connect::IsOffline() || Connect::IsHost();
}

void MookMotorBike::Start() {
    openDoorsLayer = engine::LayerMask::GetMask({"Movetivate"});
    fragileLayer = engine::LayerMask::GetMask({"DirtyHippie"});
    // Platforms count as ground only for bikes set to drive on them; otherwise groundLayer is left
    // as it was.
    if (driveOnPlatforms)
        groundLayer = engine::LayerMask::GetMask(
            {"Ground", "LargeObjects", "IndestructibleGround", "Platform"});
    Tank::Start();
    // Set after the base Start so that this height is the one that stands.
    height = 12.0f;
    if (sprite) spritePixelWidth = static_cast<int>(sprite->pixelDimensions().x);
    if (engine::AudioSource* a = engineAudio.get()) {
        a->SetClip(EffectFeedback::Get().SoundClip(engineRollingClip));
        a->SetLoop(true);
        // The looping clip is loaded but kept silent until RunInput first drives the bike.
        a->Stop();
    }
}

void MookMotorBike::Update() {
    Tank::Update();
    if (Map::State().isEditing) return;
    // Riding speed is 120, so a bike under way runs units down, while one at 80 or less does not.
    if (!isDead && std::fabs(xI) > 80.0f) HitUnits();
    // Nose-up in the air, level on the ground.
    const float target = (!isDead && y > groundHeight + 6.0f) ? -15.0f : 0.0f;
    // Closes a share of the gap each frame: a quarter at 1/60 s. LerpAngle clamps that share, so a
    // long frame lands on the target instead of swinging past it.
    tiltAngle = LerpAngle(tiltAngle, target, 15.0f * t);
    transform().SetLocalEulerAngles({0.0f, 0.0f, tiltAngle});
    // Ground a little above its wheels lifts it onto it.
    if (groundHeight > y && groundHeight < y + 10.0f) {
        // Ground at 105 lifts a bike at 100 straight onto it; ground 10 or more above is left for
        // the wall check.
        y = groundHeight;
        SetPosition(0.0f);
    }
}

// ---- the brain's buttons ----

void MookMotorBike::RunAI() {
    left = right = false;
    // A dead bike or a wrecked weapon stops the brain from being asked, so no new orders start.
    if ((weapon && weapon->health < 1) || health < 1) return;
    if (enemyAI) {
        UnitBrainButtons b{left,    right,    up,       down,     jump,       fire,
                           special, special2, special3, special4, climbButton};
        enemyAI->GetInput(b);
    }
    // Only riding to the left makes the driver hoot, once.
    if (left && !hooted) {
        // The delay runs down only while left is held, and holds its value in between.
        hootDelay -= t;
        if (hootDelay <= 0.0f) {
            hooted = true;
            PlayEffortSound();
        }
    }
    // The fire command starts here and on the others on the frame it is pressed.
    if (fire && !wasFire) {
        // Sent on the press alone, since the load can be released just once. The peers that
        // receive it run their own FireWeapon.
        if (Syncronize() && IsMine()) {
            ++fireOrdersSent;
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "FireWeapon"), true);
        }
        FireWeapon();
    }
    if (special) UseSpecial();
    // Saved last, because the press test above needs the previous frame's value.
    wasFire = fire;
}

void MookMotorBike::RunInput() {
    if (health < 1) return;
    // Both ways at once: nothing happens this frame.
    if (left && right) return;
    // Steering works on the ground only. In the air neither branch below changes the speed, so a
    // jump carries on as it began.
    const bool onGround = y <= groundHeight;
    if (left && onGround) {
        if (!EnginePlaying()) PlayRollingClip();
        // The art faces left, so riding left keeps it as drawn and riding right mirrors it.
        transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        // Full speed comes at once; there is no build-up.
        xI = -tankSpeed;
    } else if (right && onGround) {
        if (!EnginePlaying()) PlayRollingClip();
        transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        xI = tankSpeed;
    } else if (engineClipPlaying == engineRollingClip) {
        // No input, or in the air: it keeps its speed.
        PlaySettleClip();
    }
    // A coasting bike still has speed and so counts as rolling, even with no button held.
    SetActionState(xI == 0.0f ? ActionState::Idle : ActionState::Rolling);
    turnFrame = 0;
}

// ---- the engine ----

bool MookMotorBike::EnginePlaying() const {
    if (engine::AudioSource* a = engineAudio.get()) return a->isPlaying();
    // With no audio source there is nothing to ask, so the last clip's name stands in. Without
    // that, the one-shot sound would start again on every frame of driving.
    return engineClipPlaying == engineRollingClip;
}

void MookMotorBike::PlayRollingClip() {
    engineClipPlaying = engineRollingClip;
    if (engine::AudioSource* a = engineAudio.get()) {
        a->SetClip(EffectFeedback::Get().SoundClip(engineRollingClip));
        a->SetLoop(true);
        a->Play();
    } else {
        SoundFeedback::Get().PlayNamedClipAt(engineRollingClip, 0.35f, transform().position());
    }
}

void MookMotorBike::PlaySettleClip() {
    // Changing the name also makes RunInput's test fail from the next frame, so the settling sound
    // is played once and not over and over.
    engineClipPlaying = engineSettleClip;
    if (engine::AudioSource* a = engineAudio.get()) {
        a->SetClip(EffectFeedback::Get().SoundClip(engineSettleClip));
        a->SetLoop(false);
        a->Play();
    } else {
        SoundFeedback::Get().PlayNamedClipAt(engineSettleClip, 0.35f, transform().position());
    }
}

void MookMotorBike::StopEngineSound() {
    Tank::StopEngineSound();
    if (engine::AudioSource* a = engineAudio.get()) a->Stop();
}

void MookMotorBike::PlayEffortSound() {
    SoundFeedback::Get().PlayNamedClipAt(effortClip, 0.9f, transform().position());
}

// ---- driving ----

void MookMotorBike::RunMovement() {
    Tank::RunMovement();
    // Hopping and striking ahead need a button held; a coasting bike does neither.
    if (!left && !right) return;
    // A small step ahead: it hops up.
    if (health > 0 && std::fabs(xI) > tankSpeed * 0.5f && std::fabs(yI) < 1.0f &&
        groundHeight > y && groundHeight < y + 9.0f) {
        yI = groundHeight - y > 4.0f ? 60.0f : 100.0f;
        // A hair above the step, so the bike counts as airborne and RunInput leaves its speed
        // alone during the hop.
        y = groundHeight + 0.1f;
    }
    UseAndBreakAhead();
}

void MookMotorBike::UseAndBreakAhead() {
    const float dir = left ? -1.0f : 1.0f;
    // The rays start ahead of the bike and reach about 5 further: at x 100 riding right they cover
    // 110 to 115.
    const engine::Vector3 from{x + 10.0f * dir, y + 8.0f, 0.0f};
    auto knock = [&](const engine::RaycastHit& hit) {
        // One point of damage that carries the bike's own speed, so what is struck knows which way
        // it was hit.
        return DamageObject(1, DamageType::Melee, xI, yI, hit.point.x, hit.point.y, this);
    };
    auto free = [](const engine::RaycastHit& hit) {
        // Parachutes are passed over, though they may be on the layers searched.
        return hit.collider && !hit.gameObject().GetComponent<Parachute>();
    };
    engine::RaycastHit hit;
    // An empty mask skips its ray. Doors are told to open first and fragile things are struck
    // second, and one frame can do both.
    if (openDoorsLayer != 0 &&
        engine::Physics::Raycast(from, {dir, 0.0f, 0.0f}, hit, 5.0001f, openDoorsLayer) &&
        free(hit))
        hit.gameObject().SendMessage("Use", knock(hit));
    if (fragileLayer != 0 &&
        engine::Physics::Raycast(from, {dir, 0.0f, 0.0f}, hit, 5.0001f, fragileLayer) &&
        free(hit)) {
        EffectFeedback::Get().ProjectilePuff(hit.point.x, hit.point.y);
        hit.gameObject().SendMessage("Damage", knock(hit));
    }
}

void MookMotorBike::ConstrainToBlocks(int direction, float& xIT) {
    if (direction == 0) return;
    // The check starts 8 behind the centre and adds the same 8 to its reach. A wall that already
    // overlaps the middle of the bike is still found, and the reach ahead of the centre stays the
    // same.
    const float origin = x - 8.0f * static_cast<float>(direction);
    const float reach = widthAgainstTerrain + 8.0f + damageExtraDistance;
    // A wall ahead wrecks it outright.
    if (ConstrainToBlock(xIT, origin, y + 8.0f, direction, reach, widthAgainstTerrain, false) &&
        health > 0)
        Damage(health + 1, DamageType::Crush, 0.0f, 0.0f, 0, this, x, y);
}

void MookMotorBike::HitUnits() {
    // The blow isn't limited to the other side, so the bike and whatever carries it are shielded
    // for the length of the call. Both old values are put back, so shielding that was there before
    // is not lost.
    const bool was = Invulnerable;
    Invulnerable = true;
    Unit* from = carrier.get();
    // With no carrier this is false and is not used again.
    const bool carrierWas = from && from->Invulnerable;
    if (from) from->Invulnerable = true;
    MapUnitHits::HitLivingUnits(this, -15, 3, DamageType::Knock, 8.0f, 4.0f,
                                x + static_cast<float>(Sign(xI)) + 4.0f, y + 2.0f, xI, 70.0f, true,
                                true, false, true);
    if (from) from->Invulnerable = carrierWas;
    Invulnerable = was;
}

// ---- ground, falling and landing ----

void MookMotorBike::GetGroundHeight() {
    groundHeight = -200.0f;
    leftGround = rightGround = midLeftGround = midRightGround = false;
    const float cx = std::nearbyint(x) + 0.5f;
    // Two rays 16 apart stand for the wheels; the outer ground flags stay false.
    RayDown(cx - 8.0f, raycastHitMidLeft, midLeftGround);
    RayDown(cx + 8.0f, raycastHitMidRight, midRightGround);
}

void MookMotorBike::Land() {
    // Kept because yI is rewritten below, and because damage here can lead to BounceOnDeath, which
    // writes it too.
    const float fall = yI;
    if (fall < -210.0f) hasLanded = true;
    y = groundHeight;
    tiltAngle = 0.0f;
    transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // Three kinds of landing. At -400 the bike takes 3 damage and, if it lives, bounces up at 200;
    // at -200 it bounces at 100 unharmed; at -100 it settles.
    if (fall < -360.0f) {
        Damage(3, DamageType::Crush, 0.0f, 0.0f, 0, this, x, y);
        if (health < 1) {
            // A bike wrecked by its landing breaks the ground around it and stays down instead of
            // bouncing.
            MapController::DamageGround(this, 15, DamageType::Crush, 24.0f, x, y, {}, true);
            CameraFeedback::Get().Shake(0.3f, engine::Vector3{x, y, 0.0f});
            yI = 0.0f;
        } else {
            CameraFeedback::Get().Shake(0.2f, engine::Vector3{x, y, 0.0f});
            yI = -fall * 0.5f;
            y += 4.0f;
            settled = false;
        }
    } else if (fall < -120.0f) {
        yI = -fall * 0.5f;
        // Lifted clear and marked unsettled so that the bounce isn't taken for a bike at rest.
        y += 4.0f;
        settled = false;
    } else {
        settled = true;
        yI = 0.0f;
    }
    SoundFeedback::Get().PlayNamedClipAt(hitClip, 0.7f, transform().position());
}

void MookMotorBike::CrushGroundAbove() {
    MapController::DamageGround(this, 10, DamageType::Crush, 8.0f, x - 8.0f, y + 16.0f);
    MapController::DamageGround(this, 10, DamageType::Crush, 8.0f, x + 8.0f, y + 16.0f);
}

// ---- looks ----

void MookMotorBike::AnimateRolling() {
    frameCounter += t;
    // One step a call at most; time left over is kept for the next call.
    if (frameCounter <= kFrame) return;
    frameCounter -= kFrame;
    SetFrame(frame() + 1);
    // On odd frames the riders sit at 4 instead of 5 while the colliders go up by 1, which gives
    // the jolt of riding.
    const int bob = frame() % 2;
    ShowCell(bob);
    for (engine::GameObject* rider :
         {driverSprite.get(), suicideSprite.get(), nuclearBombSprite.get()}) {
        if (!rider) continue;
        const engine::Vector3 p = rider->transform().localPosition();
        rider->transform().SetLocalPosition({p.x, 5.0f - static_cast<float>(bob), p.z});
    }
    if (colliders) colliders->SetLocalPosition({0.0f, static_cast<float>(bob), 0.0f});
}

void MookMotorBike::SetDeathFrame() {
    ShowCell(2);
}

// ---- the load ----

Unit* MookMotorBike::SpawnRider(const std::string& templateName, float sx, float sy, float vx,
                                float vy, bool jump, bool tumble, bool onFire, bool panicSound,
                                bool laughSound) {
    // Other peers get null here, so each caller must check before it uses the rider.
    if (!MakesRiders()) return nullptr;
    engine::GameObject* prefab = TemplateNamed(templateName);
    if (!prefab) return nullptr;
    return MapController::SpawnMookJumping_Networked(*prefab, sx, sy, vx, vy, jump, tumble, onFire,
                                                     true, panicSound, laughSound);
}

Unit* MookMotorBike::SpawnSuicideMook(bool jump, bool tumble, float xI_, float yI_, bool panicSound,
                                      bool laughSound, bool isOnFire) {
    // Hidden before the attempt to make him, so the passenger vanishes from the bike on peers that
    // make no soldier too.
    Hide(suicideSprite);
    const float dir = static_cast<float>(facingDirection);
    Unit* mook = SpawnRider(mookSuicide, x - 8.0f * dir, y + 6.0f, xI_, yI_, jump, tumble, isOnFire,
                            panicSound, laughSound);
    // A passenger from a stunned bike comes off dazed: he is alerted to its position, then blinded
    // for 8 s.
    if (mook && stunTime > 0.0f) {
        if (mook->enemyAI) mook->enemyAI->FullyAlert(x, y, -1);
        mook->Blind(8.0f);
    }
    if (mook) lastSuicideMook = mook;
    return mook;
}

Unit* MookMotorBike::SpawnMookTrooper(bool jump, bool tumble, float xI_, float yI_, bool panicSound,
                                      bool laughSound) {
    Hide(driverSprite);
    Unit* mook =
        SpawnRider(mookTrooper, x, y + 6.0f, xI_, yI_, jump, tumble, false, panicSound, laughSound);
    if (mook) lastTrooper = mook;
    return mook;
}

void MookMotorBike::FireWeapon() {
    // Both loads share this flag, so a repeated press or a late order does nothing.
    if (mookSpawned) return;
    mookSpawned = true;
    if (HasSuicidePassenger()) {
        SpawnSuicideMook(true, false, static_cast<float>(facingDirection) * 40.0f, mookJumpForce,
                         false, true, false);
    } else if (HasNuclearBomb()) {
        // Set before the blast, which may wreck the bike itself; Death would otherwise set the
        // bomb off a second time.
        hasExploded = true;
        ExplodeNuclearBomb();
    }
}

void MookMotorBike::ExplodeNuclearBomb() {
    engine::Vector3 p = nuclearBombSprite ? nuclearBombSprite->transform().position()
                                          : engine::Vector3{x, y + 10.0f, 0.0f};
    // The blast is centred 10 below the bomb's sprite. Without a sprite the two offsets cancel and
    // it falls on the bike's own y.
    const float bx = p.x, by = p.y - 10.0f;
    // The fireball: a huge blast with its ground wave and flash.
    EffectFeedback::Get().HugeExplosion(bx, by, 48.0f, 32.0f, 320.0f, 1.0f, 220.0f, 2.0f, 1.0f, 6,
                                        24, 400.0f, 160.0f, 1.0f);
    SoundFeedback::Get().PlayNamedClipAt(bombClip, 1.0f, {bx, by, 0.0f});
    MapController::DamageGround(this, 100, DamageType::Explosion, 128.0f, bx, by);
    // Two blasts overlap: 12 damage over a range of 144, then 32 over 96. A unit near the centre
    // is dealt both, 44 in all.
    MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Explosion, 144.0f, 96.0f, bx, by - 10.0f,
                                360.0f, 200.0f, -25, true, true, true);
    MapUnitBlasts::ExplodeUnits(this, 32, DamageType::Crush, 96.0f, 96.0f, bx, by - 10.0f, 360.0f,
                                200.0f, -25, true, true, true);
    MapController::BurnUnitsAround_NotNetworked(this, -15, 5, 160.0f, bx, by, true, true);
    MapProjectileQueries::HitProjectiles(playerNum(), 15, DamageType::Explosion, 80.0f, bx, by,
                                         0.0f, 0.0f, 0.25f);
    Map::ShakeTrees(bx, by, 320.0f, 64.0f, 160.0f);
    Hide(nuclearBombSprite);
}

// ---- hits and death ----

void MookMotorBike::Blind(float time) {
    // Unlike a tank it neither stops nor forgets the player.
    stunTime = time;
    // The brain wakes 0.1 s after the stun ends, not before it.
    if (enemyAI) enemyAI->Blind(time + 0.1f);
}

void MookMotorBike::Blind() {
    stunTime = 3.0f;
    if (enemyAI) enemyAI->Blind(3.1f);
}

void MookMotorBike::BounceOnDeath() {
    // The throw needs the lift and the cleared settled flag as well, or the wreck would still
    // count as resting on the ground.
    yI = 250.0f;
    y += 4.0f;
    settled = false;
    xI = 0.0f;
    if (colliders) colliders->SetLocalPosition({0.0f, -2.0f, 0.0f});
}

void MookMotorBike::Death(float xI_, float yI_, const DamageObject* damage) {
    if (!isDead) {
        // Set before anything is released, so a blast that strikes the bike again can't repeat
        // this block.
        isDead = true;
        BounceOnDeath();
        SoundFeedback::Get().PlayNamedClipAt(crashClip, 0.8f, transform().position());
        // A passenger who hasn't been sent off yet is thrown out burning and screaming, where
        // firing would have sent him laughing.
        if (HasSuicidePassenger() && !mookSpawned) {
            mookSpawned = true;
            Unit* mook =
                SpawnSuicideMook(true, false, -110.0f, 1.2f * mookJumpForce, true, false, true);
            // Replaces the upward 1.2 of the launch with the plain jump force, on the peer that
            // made him.
            if (mook) mook->yI = mookJumpForce;
        }
        if (HasNuclearBomb() && !hasExploded) {
            hasExploded = true;
            ExplodeNuclearBomb();
        }
        // The driver leaps out only from a bike without a bomb.
        if (!HasNuclearBomb()) {
            const bool stunned = stunTime > 0.0f;
            Unit* trooper =
                SpawnMookTrooper(true, false, static_cast<float>(facingDirection) * 66.0f,
                                 0.8f * mookJumpForce, false, true);
            // The cast gives null when no trooper was made, so peers that don't make riders skip
            // all of this.
            if (auto* c = dynamic_cast<TestMarvadiAnim*>(trooper)) {
                // A tenth of a second in which the wreck he is leaving can't hurt him.
                c->SetInvulnerable(0.1f, false, false);
                c->yI = 0.8f * mookJumpForce;
                if (stunned) {
                    if (c->enemyAI) c->enemyAI->FullyAlert(x, y, -1);
                    c->Blind(8.0f);
                }
            }
        }
        // SpawnMookTrooper has hidden him already in the other case; this covers the bike that
        // carried a bomb.
        Hide(driverSprite);
    }
    Tank::Death(xI_, yI_, damage);
}

void MookMotorBike::NotifyDeath() {
    // Counts the bike once in the statistics, however often its death is reported.
    if (notifiedDeath) return;
    notifiedDeath = true;
    StatisticsController::NotifyTruckDeath(this);
}
