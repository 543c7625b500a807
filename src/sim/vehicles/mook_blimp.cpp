/*
 * Flies a blimp that hovers, sinks on its brain's order and drops soldiers, then burns, falls and
 * blows up. While it has health, RunAI and RunInput feed FireWeapon and RunMovement. Death sets
 * `shotDown_`, after which Update runs the burning fall through RunShotDown until the ground leads
 * to ExplodeBlimp. That sets `destroyed`, calls Gib for the blast and releases the balloon's
 * remains. Both flags are only ever set here, so each stage happens once. Falling pieces move by
 * themselves with a simple fall and a ground ray.
 */
#include "vehicles/mook_blimp.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ai/polymorphic_ai.hpp"
#include "ai/tank_poly_ai.hpp"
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
#include "projectiles/shrapnel.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/unit_blasts.hpp"

KAVOX_REGISTER(MookBlimp) {}
KAVOX_REGISTER(BlimpFallingPiece) {}

namespace {

int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

// The host makes the soldiers (or a peer playing alone).
bool MakesSoldiers() {
    return Connect::IsOffline() || Connect::IsHost();
}

// The position is read before the parent changes and written back after, so the piece stays where
// it was in the world.
void MoveToParent(engine::GameObject& piece, engine::Transform* parent) {
    const engine::Vector3 at = piece.transform().position();
    piece.transform().SetParent(parent);
    piece.transform().SetPosition(at);
}

}  // namespace

MookBlimp::MookBlimp() {
    health = 40;
    engineRollingClip = engineTurningClip = engineSettleClip = "";
    landClip = "blimp_crash";
}

void MookBlimp::Awake() {
    Tank::Awake();
    // It stays awake further off screen than other units, as it sinks in.
    if (auto* off = GetComponent<DisableWhenOffCamera>()) {
        off->forceExtendDisableRangeToThisObject = true;
        off->forceExtendRange = 256.0f;
    }
}

void MookBlimp::Start() {
    Tank::Start();
    // RunMovement eases `y` towards this height, so it must start at the place where the blimp
    // begins.
    targetY = y;
    // Its box reaches up over the balloon, so shots at the balloon find it.
    width = 44.0f;
    height = 30.0f;
    settled = false;
    if (engine::AudioSource* a = engineAudio.get()) {
        a->SetClip(EffectFeedback::Get().SoundClip("blimp_engine"));
        a->SetLoop(true);
        a->Play();
    }
}

void MookBlimp::Update() {
    Tank::Update();
    // Runs after the base update, which may have just landed and destroyed the blimp; the fall
    // effects then stop in the same frame.
    if (shotDown_ && !destroyed && !Map::State().isEditing) RunShotDown();
}

// ---- the brain's buttons ----

void MookBlimp::RunAI() {
    left = right = up = down = fire = false;
    // Leaves before `spawnCount` is reset below. RunShotDown counts the last soldiers with it and
    // would otherwise never reach its limit.
    if (health < 1) return;
    if (enemyAI) {
        UnitBrainButtons b{left,    right,    up,       down,     jump,       fire,
                           special, special2, special3, special4, climbButton};
        enemyAI->GetInput(b);
    }
    // Releasing fire resets the count, so each new press starts the drop pattern from its first
    // soldier.
    if (fire)
        FireWeapon();
    else
        spawnCount = 0;
    wasFire = fire;
}

void MookBlimp::RunInput() {
    if (health <= 0) return;
    // This speed moves `targetY`, not the blimp itself, and it is never upwards, so the brain can
    // only lower the hovering height.
    yI = down ? -blimpSpeed : 0.0f;
}

// ---- hovering ----

void MookBlimp::RunMovement() {
    // Without health the hovering ends and the tank's own movement takes over, which lets the
    // wreck fall and land.
    if (health < 1) {
        Tank::RunMovement();
        return;
    }
    bobCounter += t;
    targetY += yI * t;
    x += xI * t;
    // Closes a part of the gap each frame, to a point that swings 8 above and below `targetY`.
    // With that point 10 higher and t = 0.02 the blimp rises 0.8.
    y += (targetY + 8.0f * std::sin(bobCounter) - y) * 4.0f * t;
    // The base movement is skipped while hovering, so the map cell is worked out here: x = 40 and
    // y = 40 give column 3 and row 3.
    row = static_cast<int>((y + 16.0f) / 16.0f);
    collumn = static_cast<int>((x + 8.0f) / 16.0f);
}

void MookBlimp::AddFallingSpeed() {
    if (destroyed) {
        Tank::AddFallingSpeed();
        return;
    }
    // Speeds downwards are negative, so `max` is what limits the fall: `yI` cannot go below
    // `maxFallSpeed`.
    yI = std::max(yI + fallingAcceleration * t, maxFallSpeed);
}

// Touching the ground destroys the blimp whether or not it still has health.
void MookBlimp::Land() {
    Tank::Land();
    ExplodeBlimp();
}

void MookBlimp::StopFallOnDamagingGround() {
    if (health <= 0)
        ExplodeBlimp();
    else
        yI = 0.0f;
}

// ---- dropping soldiers ----

void MookBlimp::FireWeapon() {
    // Called once a frame while soldiers are to drop; at most one leaves per call, and surplus
    // time is kept for the next. The count and the sound come before the check for the host, so
    // other peers follow the pattern without making soldiers.
    fireCounter += engine::Time::deltaTime();
    if (fireCounter <= mookSpawnInterval) return;
    const int n = ++spawnCount;
    fireCounter -= mookSpawnInterval;
    SoundFeedback::Get().PlayNamedClipAt("blimp_drop", 0.5f, transform().position());
    if (!MakesSoldiers()) return;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    engine::GameObject* prefab = e ? e->FindTemplate(mookPrefab) : nullptr;
    if (!prefab) return;
    const bool odd = n % 2 == 1;
    // The throws repeat every four soldiers: 37 to the right, 47 to the left, 47 to the right, 37
    // to the left. The wider ones also go higher: with health left, 220 + 94 = 314 against 220 +
    // 74 = 294. From a wreck, 37 becomes 51.8 sideways and 264 upwards.
    const float b = (n % 4 == 2 || n % 4 == 3) ? 47.0f : 37.0f;
    const float a = health > 0 ? 220.0f : 190.0f;
    const float xSpeed = (odd ? b : -b) * (health > 0 ? 1.0f : 1.4f);
    const engine::Vector3 from =
        mookLaunchPos ? mookLaunchPos->position() : engine::Vector3{x, y, 0.0f};
    if (MapController::SpawnTestMarvadi_Networked(*prefab, from.x + (odd ? 20.0f : -20.0f), from.y,
                                                  xSpeed, a + 2.0f * b, true, health > 0, false,
                                                  false, false))
        ++mooksDropped;
}

// ---- hurt ----

void MookBlimp::ShowCellX(engine::SpriteSM* s, float cellX) {
    // Only the column changes; the row the sprite already shows is kept.
    if (s) s->SetLowerLeftPixel(cellX, s->lowerLeftPixel().y);
}

void MookBlimp::SetHurtMaterial() {
    Tank::SetHurtMaterial();
    ShowCellX(balloonSpriteRenderer.get(), 128.0f);
}

void MookBlimp::SetUnhurtMaterial() {
    Tank::SetUnhurtMaterial();
    ShowCellX(balloonSpriteRenderer.get(), 0.0f);
}

void MookBlimp::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                       engine::Behaviour* damageSender, float hitX, float hitY) {
    // A hit more than 16 above the blimp's position counts as the balloon. It only adds cloth, as
    // the damage goes on to the base unchanged. The division drops the remainder: damage 10 gives
    // 2 + 2 = 4 pieces of each kind.
    if (hitY > y + 16.0f) {
        // The balloon tears.
        auto& fx = EffectFeedback::Get();
        const float count = static_cast<float>(damage / 4 + 2);
        const float sx = 20.0f * static_cast<float>(Sign(xI_));
        fx.Shrapnel(clothPieceShrapnel1.get(), hitX, hitY, 3.0f, 25.0f, count, 0.09f * xI_ + sx,
                    0.1f * yI_ + 15.0f);
        fx.Shrapnel(clothPieceShrapnel2.get(), hitX, hitY, 3.0f, 25.0f, count, 0.13f * xI_ + sx,
                    0.14f * yI_ + 15.0f);
    }
    Tank::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

// ---- shot down ----

void MookBlimp::Death(float xI_, float yI_, const DamageObject* damage) {
    // The switch to the burning state happens on the first call only. A later call still disables
    // the brain and refreshes the hull picture.
    if (!shotDown_) {
        shotDown_ = true;
        spawnCount = 0;
        fireCounter = -1.0f;
        SetActionState(ActionState::Jumping);
        ShowCellX(foregroundSpriteRenderer.get(), static_cast<float>(destroyedLeftPixelPosition));
        ShowCellX(backgroundSpriteRenderer.get(), static_cast<float>(destroyedLeftPixelPosition));
        if (balloonPristine) balloonPristine->SetActive(false);
        // ExplodeBlimp sets `destroyed` before it calls Death, so a blimp that hits the ground
        // alive does not light the burning balloon.
        if (balloonBurning && !destroyed) balloonBurning->SetActive(true);
        // Replaces the caller's speed, so a shot-down blimp is first thrown upwards whatever hit
        // it.
        yI_ = 90.0f;
        if (engine::AudioSource* a = engineAudio.get()) a->Stop();
        SoundFeedback::Get().PlayNamedClipAt("blimp_burst", 0.8f, transform().position());
    }
    if (!isDead) {
        Tank::Death(xI_, yI_, damage);
        // Set again after the base Death, so this speed holds whatever that call did to `yI`.
        yI = yI_;
    }
    if (enemyAI) enemyAI->SetEnabled(false);
    ShowCell(destroyed ? 2 : 1);
}

void MookBlimp::RunShotDown() {
    auto& fx = EffectFeedback::Get();
    // Blasts along the hull.
    explosionCounter += t;
    if (explosionCounter > 0.3f) {
        explosionCounter -= 0.3f;
        const float ex = x - 32.0f + 64.0f * RandomValue(), ey = y + 32.0f;
        fx.Explosion(ex, ey, 72.0f, 16.0f, 96.0f, 0.3f, 0.0f, 0.3f, 0.3f, true);
        fx.SparkShower(ex, ey, 20, 8.0f, 120.0f, 0.0f, 60.0f, 0.5f, 0.5f);
        fx.WhiteFlashPop(ex, ey);
        ++hullExplosions;
    }
    // The last soldiers bail out.
    if (spawnCount <= 9) {
        // `fireCounter` gains time here and again in FireWeapon, so the interval runs out sooner
        // than under the brain. Death set it to -1 and the count to 0: the first soldier waits,
        // and at most ten bail out before the ground ends it.
        fireCounter += t;
        FireWeapon();
    }
    // The trail of flames.
    flameCounter += t;
    if (flameCounter > 0.025f) {
        // More is taken off than the threshold, so the counter can go below zero and the sets of
        // three flames come 0.035 s apart on average, at most one set a frame.
        flameCounter -= 0.035f;
        // The draws go into named values first because C++ does not fix the order in which call
        // arguments are evaluated. The three flames cover the left, middle and right of the
        // balloon.
        const float r1 = RandomValue(), r2 = RandomValue();
        MakeFlame(x - 20.0f - 20.0f * r1, y + 38.0f + 20.0f * r2);
        const float r3 = RandomValue(), r4 = RandomValue();
        MakeFlame(x - 20.0f + 40.0f * r3, y + 28.0f + 30.0f * r4);
        const float r5 = RandomValue(), r6 = RandomValue();
        MakeFlame(x + 20.0f + 20.0f * r5, y + 38.0f + 20.0f * r6);
    }
    // The sandbags drop off, the first at once, then one every 0.1 s.
    if (!sandBagDoodads.empty()) {
        sandbagDropCounter += engine::Time::deltaTime();
        // A long frame can release several bags: from 0, a gain of 0.25 s drops three and leaves
        // -0.05. Each pass erases one entry, empty ones included, so the loop ends.
        while (sandbagDropCounter >= 0.0f && !sandBagDoodads.empty()) {
            sandbagDropCounter -= 0.1f;
            // A draw of exactly 1 would give an index one past the end; the minimum keeps it on
            // the last bag.
            const auto k = std::min(static_cast<std::size_t>(RandomValue() * sandBagDoodads.size()),
                                    sandBagDoodads.size() - 1);
            if (engine::GameObject* bag = sandBagDoodads[k].get()) {
                // The bag must leave the blimp before it falls, or it would also be carried along
                // by the blimp's own movement.
                MoveToParent(*bag, transform().parent());
                bag->SetActive(true);
                if (auto* fall = bag->GetComponent<BlimpFallingPiece>()) fall->SetEnabled(true);
                ++sandbagsDropped;
            }
            sandBagDoodads.erase(sandBagDoodads.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
}

void MookBlimp::MakeFlame(float fx, float fy) {
    // A random point inside the unit circle.
    float px = 0.0f, py = 0.0f;
    // Draws again until the point lies in the circle, which spreads the points evenly over it;
    // about four in five draws fit. The point gives a tiny offset and a speed of up to 5.
    do {
        px = 2.0f * RandomValue() - 1.0f;
        py = 2.0f * RandomValue() - 1.0f;
    } while (px * px + py * py > 1.0f);
    static constexpr int kKinds[3] = {1, 3, 2};
    // Each kind gets a third of the range: a draw of 0.5 gives 1.5, cut to 1, which is kind 3. The
    // minimum covers a draw of exactly 1.
    const int pick = std::min(static_cast<int>(RandomValue() * 3.0f), 2);
    EffectFeedback::Get().GrenadeFlame(kKinds[pick], fx + 0.005f * px, fy + 0.005f * py, 0.0f,
                                       {5.0f * px, 5.0f * py, 0.0f});
    ++flamesMade;
}

// ---- blown up ----

void MookBlimp::ExplodeBlimp() {
    if (destroyed) return;
    // Set before Death and Gib, so a further call from Land or StopFallOnDamagingGround returns at
    // once and Death picks the wreck's picture.
    destroyed = true;
    // Meeting the ground alive ends it too.
    if (health > 0) {
        // Health goes to zero before Death, so code that tests it during the call already finds a
        // dead blimp.
        health = 0;
        Death(0.0f, 0.0f, nullptr);
    }
    Gib(DamageType::Fall, 0.0f, 100.0f);
    ShowCell(2);
    for (auto& gib : balloonGibs) {
        if (engine::GameObject* g = gib.get()) {
            // The gibs are moved out from under the blimp before they are switched on, so they no
            // longer follow the wreck.
            MoveToParent(*g, transform().parent());
            g->SetActive(true);
        }
    }
    for (auto& part : disableOnDestroy)
        if (engine::GameObject* p = part.get()) p->SetActive(false);
    if (balloonBurning) balloonBurning->SetActive(false);
}

// The base effects come first, then damage to ground, units and doodads around the wreck, then the
// show: one huge blast low down, three in a row along the balloon, and cloth thrown to both sides.
void MookBlimp::Gib(DamageType damageType, float xI_, float yI_) {
    Tank::Gib(damageType, xI_, yI_);
    MapController::DamageGround(this, 25, damageType, 64.0f, x, y);
    MapUnitBlasts::ExplodeUnits(this, 45, damageType, 96.0f, 70.0f, x, y, 350.0f, 300.0f,
                                playerNum(), false, false, true);
    // The call needs a place for this answer; the blast does not depend on it.
    bool impenetrable = false;
    Map::DamageDoodads(15, DamageType::Explosion, x, y, 0.0f, 0.0f, 64.0f, playerNum(),
                       &impenetrable, this);
    Map::ShakeTrees(x, y, 256.0f, 64.0f, 144.0f);
    auto& fx = EffectFeedback::Get();
    fx.HugeExplosion(x, y + 8.0f, 8.0f, 8.0f, 120.0f, 1.0f, 50.0f, 1.6f, 0.0f, 4, 70, 300.0f,
                     160.0f, 0.33f);
    for (float dx : {-40.0f, 0.0f, 40.0f})
        fx.MassiveExplosion(x + dx, y + 32.0f, 8.0f, 8.0f, 120.0f, 1.0f, 50.0f, 0.0f,
                            dx == 0.0f ? 1.0f : 0.0f, 4, 70, 300.0f, 0.0f, 0.0f, 0.0f);
    for (float side : {-1.0f, 1.0f})
        for (Shrapnel* cloth : {clothPieceShrapnel1.get(), clothPieceShrapnel2.get()})
            fx.Shrapnel(cloth, x + 20.0f * side, y + 32.0f, 32.0f, 120.0f, 32.0f, 50.0f * side,
                        180.0f);
    SoundFeedback::Get().PlayNamedClipAt("blimp_explode", 1.0f, transform().position());
    CameraFeedback::Get().Shake(1.6f, engine::Vector3{x, y, 0.0f});
}

// ---- what it lets go of ----

void BlimpFallingPiece::Update() {
    if (landed) return;
    // Long frames are cut to 0.0334 s, which limits how far a piece can drop in one step.
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    yI -= 500.0f * dt;
    engine::Vector3 p = transform().position();
    const float step = yI * dt;
    engine::RaycastHit hit;
    const int ground =
        engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
    // The ray starts 1 above the piece and ends where this step would take it. At a speed of -100
    // and dt = 0.02 the step is -2 and the ray is 3 long, so ground between the two positions is
    // not skipped.
    if (engine::Physics::Raycast({p.x, p.y + 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 1.0f - step,
                                 ground)) {
        // The piece is set exactly on the ground without its sideways step, and `landed` stops all
        // later updates.
        p.y = hit.point.y;
        landed = true;
    } else {
        p.y += step;
        p.x += xI * dt;
    }
    transform().SetPosition(p);
}
