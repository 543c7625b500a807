/*
 * Builds and drives a heavy hell mook in two variants, which share one body and differ in brain
 * and in the soldiers they release. The dressing functions fill in the templates; after that,
 * shared frame counters link the methods. RunFiring sprays while ChangeFrame keeps firingFrame
 * inside a small window. Death starts the dying frames, ChangeFrame counts them down and calls
 * Gib, and Gib throws maggots before Burst deals the blast and releases the soldiers. The burst_
 * flag orders those last steps: Gib must test it before Burst sets it.
 */
#include "enemies/hell/hell_boomer.hpp"

#include <algorithm>
#include <cmath>

#include "ai/path_agent.hpp"
#include "core/assets/generated_sounds.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "enemies/step_on_mook_platform.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "feedback/template_dressing.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "projectiles/worms.hpp"
#include "units/damage_object.hpp"
#include "units/shared_view.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(MookHellBoomer) {}
KAVOX_REGISTER(MookHellSoulCatcher) {}
KAVOX_REGISTER(BoomerAI) {}
KAVOX_REGISTER(SoulCatcherAI) {}
KAVOX_REGISTER(BoomerVomit) {}

namespace {

// Both the registration of the shot and the lookup in the dressing go through this name, so the
// two cannot drift apart.
constexpr const char* kVomit = "Hell Boomer Vomit";

// A name without a generated clip is skipped, so the result may be shorter than the list, or
// empty.
ClipArray Clips(std::initializer_list<const char*> names) {
    ClipArray out;
    for (const char* n : names)
        if (auto c = generated_sounds::Clip(n)) out.push_back(std::move(c));
    return out;
}

// B is the brain to attach. The body's values are set only if the body component is found, while
// the path agent and the brain are added either way.
template <class B>
void DressBoomerBody(engine::Engine& e, engine::GameObject& go, int soldiers) {
    if (auto* b = go.GetComponent<MookHellBoomer>()) {
        enemy_templates::SoldierSwitches(*b);
        b->canTumble = b->canBackSomersault = b->canForwardSomersault = false;
        b->health = b->maxHealth = 20;
        b->speed = 35.0f;
        // Seconds between shots. RunFiring carries the remainder over, so the average holds even
        // when ticks do not divide evenly into 0.08.
        b->fireRate = 0.08f;
        b->projectile = e.Template(kVomit).GetComponent<Projectile>();
        // SpawnSoldiers draws from this list at random for each soldier; with one entry every draw
        // gives the same trooper.
        b->mookSpawnPrefabs = {hell_templates::kUndeadTrooper};
        b->maggotPrefab = hell_templates::kMaggot;
        b->maggotSmallPrefab = hell_templates::kMaggotSmall;
        // Torn apart it throws the big soldier's pieces.
        if (e.HasTemplate(enemy_templates::kBigBodyGibs))
            b->gibs = template_dressing::FirstPart(e.Template(enemy_templates::kBigBodyGibs));
        (void)soldiers;
        enemy_templates::DressSoldierVoice(*b);
        if (SoundHolder* voice = b->soundHolder.get()) {
            voice->attackSounds = Clips({"boomer_vomit"});
            voice->greeting = Clips({"boomer_groan"});
            voice->confused = Clips({"boomer_groan"});
            voice->fallSounds = Clips({"boomer_groan"});
            voice->specialSounds = Clips({"boomer_burst"});
        }
    }
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 8.0f;
    agent.capabilities.jumpHeight = 1;
    StepOnMookPlatform::AddTo(go);
    auto& brain = go.AddComponent<B>();
    // Passed as the length of the Fire action. The wind-up takes up to 0.3 s of it (six cells of
    // 0.05 s), which leaves about 0.5 s of spray, or some six shots.
    brain.attackTime = 0.8f;
    brain.delayBetweenFiring = 0.6f;
    brain.sightRangeX = 160;
    brain.sightRangeY = 32;
    enemy_templates::AddBubbles(go, brain, 32.0f);
}

void DressBoomer(engine::Engine& e, engine::GameObject& go) {
    DressBoomerBody<BoomerAI>(e, go, 3);
}
void DressSoulCatcher(engine::Engine& e, engine::GameObject& go) {
    DressBoomerBody<SoulCatcherAI>(e, go, 5);
}

}  // namespace

// The vomit: a short-lived wet shot.
KAVOX_SHOT(BoomerVomit, kVomit, {1, 0.45f, 5.0f, {0.55f, 0.75f, 0.2f, 1.0f}});
KAVOX_ENEMY(MookHellBoomer, hell_templates::kHellBoomer, "Hell", &ThemeHolder::mookSuicideBigGuy,
            {"boomer", "idle"}, DressBoomer);
KAVOX_ENEMY(MookHellSoulCatcher, hell_templates::kSoulCatcher, "Hell", &ThemeHolder::mookScientist,
            {"boomer", "idle", {0.7f, 0.6f, 1.0f, 1.0f}}, DressSoulCatcher);

// ---- waking and the frame ----

MookHellBoomer::MookHellBoomer() {
    maxHealth = health = 20;
}

// The sizes are set after the base has woken, so they stand over any the base gives.
void MookHellBoomer::Awake() {
    Mook::Awake();
    standingHeadHeight = 26.0f;
    height = 15.0f;
    headHeight = 26.0f;
    // Gives each body its own depth between 0.15 and 0.2, so that overlapping boomers do not share
    // one plane. A draw of 0.5 gives 0.175.
    zOffset = (EffectsRandom::value() + 3.0f) * 0.05f;
    gibThreshold = -25;
}

// UseFire sets gunFrame to 3 and this brings it back to 0. While the body drags on a wall or
// jumps, the kick is left where it stands.
void MookHellBoomer::RunGun() {
    if (WallDrag() || actionState() == ActionState::Jumping || gunFrame < 1) return;
    gunCounter += t;
    // A long tick runs several steps and keeps the rest: 0.1 s gives two steps and leaves about
    // 0.033 s for the next call.
    while (gunCounter > 0.0334f && gunFrame >= 1) {
        gunCounter -= 0.0334f;
        --gunFrame;
        SetGunSprite(gunFrame, 1);
    }
}

void MookHellBoomer::Update() {
    Mook::Update();
    // A dead body stops here, so a blindness timer still running cannot switch back on the brain
    // that Death disabled.
    if (health < 1) return;
    if (IsOnGround()) {
        fallingTime = 0.0f;
    } else if (yI <= 0.0f && fallingTime < fallingBabyScreamTime) {
        // The time adds up over one fall and is cleared only on the ground. The scream is tested
        // once, on the tick that reaches 0.2 s; if the ground is 16 or less below at that moment,
        // this fall stays silent.
        fallingTime += t;
        if (fallingTime >= fallingBabyScreamTime && y - GetGroundHeightGround() > 16.0f)
            PlayClips(EffectFeedback::UnitSound::Fall, 0.3f);
    }
    // Set by Blind. The tick that takes it to zero or below wakes the brain and ends its
    // blindness, and the test then fails until the next Blind.
    if (reenableAIDelay > 0.0f) {
        reenableAIDelay -= t;
        if (reenableAIDelay <= 0.0f)
            if (PolymorphicAI* brain = enemyAI.get()) {
                brain->SetEnabled(true);
                brain->StopBeingBlind();
            }
    }
}

void MookHellBoomer::StartSummoningAnimation() {
    // ChangeFrame shows cell 47 minus this count, so the animation runs from cell 21 to cell 47.
    // The count then rests at 0, which still counts as playing, until StopSummoningAnimation sets
    // it to -1.
    summoningFrames = 26;
    ChangeFrame();
}

void MookHellBoomer::FullyAlert(float alertX, float alertY, int playerNum_) {
    if (PlayingSummoningAnimation()) return;
    Mook::FullyAlert(alertX, alertY, playerNum_);
}

void MookHellBoomer::Blind(float time) {
    // The brain is switched off here and comes back through the countdown in Update.
    if (PolymorphicAI* brain = enemyAI.get()) brain->SetEnabled(false);
    Mook::Blind(time);
    // Read after the base call, so that the delay matches the blind time the base leaves behind.
    reenableAIDelay = blindTime;
}

void MookHellBoomer::Blind() {
    if (PolymorphicAI* brain = enemyAI.get()) brain->SetEnabled(false);
    Mook::Blind();
    reenableAIDelay = blindTime;
}

// ---- walking: a lurch on the fifth and sixth frames of the run ----

void MookHellBoomer::AddSpeedLeft() {
    // The branches below change speed for this step alone, and it is put back at the end. Without
    // that, the 0.3 factor would pile up from tick to tick.
    const float saved = speed;
    // Firing while crouched keeps the body in place: the base step still runs, but with no speed.
    if (actionState() == ActionState::Running && (ducking || down) && fire) {
        speed = 0.0f;
        Mook::AddSpeedLeft();
    } else if (actionState() == ActionState::Running) {
        const int f = frame() % 8;
        // On the two slow frames a speed of 35 becomes 10.5, and the longer frame time on the next
        // line makes the slow part last.
        if (f == 5 || f == 6) speed *= 0.3f;
        frameRate = (f == 5 || f == 6) ? runningFrameRate * 1.65f : runningFrameRate;
        Mook::AddSpeedLeft();
        Mook::AddSpeedLeft();
    } else {
        Mook::AddSpeedLeft();
    }
    speed = saved;
}

void MookHellBoomer::AddSpeedRight() {
    const float saved = speed;
    if (actionState() == ActionState::Running && (ducking || down) && fire) {
        speed = 0.0f;
        // While rollingFrames is above 0 the lurch is passed over and the plain step at the end
        // runs at full speed.
        Mook::AddSpeedRight();
    } else if (actionState() == ActionState::Running && rollingFrames <= 0) {
        const int f = frame() % 8;
        if (f == 5 || f == 6) speed *= 0.3f;
        frameRate = (f == 5 || f == 6) ? runningFrameRate * 1.65f : runningFrameRate;
        Mook::AddSpeedRight();
        Mook::AddSpeedRight();
        Mook::AddSpeedRight();
    } else {
        Mook::AddSpeedRight();
    }
    speed = saved;
}

// ---- vomiting ----

void MookHellBoomer::RunFiring() {
    // Counts down before the early return, so the delay runs on even while the body is blind.
    fireDelay -= t;
    if (IsBlind() || health < 1) return;
    if (fire) {
        rollingFrames = 0;
        // A fresh press starts the wind-up at 12. A held button must not come through here, or the
        // animation would never reach the spraying frames.
        if (!lastFire_) firingFrame = 12;
        // The mouth is open on frames 6 to 3. ChangeFrame loops through these while fire is held,
        // so the spray goes on without another wind-up.
        if (firingFrame >= 3 && firingFrame <= 6) {
            fireCounter_ += t;
            if (fireCounter_ >= fireRate) {
                // Subtracting instead of clearing keeps the excess time. At most one shot leaves
                // per call.
                fireCounter_ -= fireRate;
                UseFire();
            }
        }
    } else if (lastFire_) {
        // Letting go ends the stream: the next one starts at short reach again, and frames 2, 1
        // and 0 play as the closing cells 11, 12 and 13.
        bulletCount = 0;
        firingFrame = 2;
    }
    lastFire_ = fire;
}

void MookHellBoomer::UseFire() {
    // Every peer fires the spray itself: only near what every peer counts as
    // seen.
    if (!shared_view::IsItSortOfVisible(x, y + 12.0f, 36.0f, 16.0f)) return;
    // Counted after the visibility test, so shots that are not made do not lengthen the reach.
    ++bulletCount;
    // The first shot leaves at 80 across and 33 up, the tenth at 215 across and 60 up.
    const float n = static_cast<float>(bulletCount);
    const float f = FacingSign();
    // A kick that is nearly over starts again at 3; one still at 2 or 3 goes on, so quick shots do
    // not freeze the gun on one cell.
    if (gunFrame <= 1) gunFrame = 3;
    SetGunSprite(gunFrame, 1);
    if (Projectile* shot = projectile.get())
        ProjectileController::SpawnProjectileLocally(shot->gameObject(), this, x + f * 10.0f,
                                                     y + 18.0f, f * (65.0f + 15.0f * n),
                                                     30.0f + 3.0f * n, firingPlayerNum);
    PlayClips(EffectFeedback::UnitSound::Attack, 0.5f);
    Map::DisturbWildLife(x, y, 40.0f, playerNum());
}

// ---- hits ----

void MookHellBoomer::Knock(DamageType, float xI_, float yI_, bool) {
    // A twentieth of the push goes into xI and half into xIBlast, which is held within 10 either
    // way. A push of 200 adds 10 to xI and fills xIBlast to its limit.
    xI = std::clamp(xI + xI_ / 20.0f, -200.0f, 200.0f);
    xIBlast = std::clamp(xIBlast + xI_ * 0.5f, -10.0f, 10.0f);
    // A lift of 450 adds 90, and rising speed stops at 300. The lower bound is far enough away to
    // leave ordinary falls alone.
    yI = std::clamp(yI + yI_ / 5.0f, -20000.0f, 300.0f);
}

void MookHellBoomer::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                            engine::Behaviour* damageSender, float hitX, float hitY) {
    // The bonus depends on the health before the hit: at 7 a silenced bullet does 4 more, at 6 it
    // does not.
    if (damageType == DamageType::SilencedBullet && health > 6) damage += 4;
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
    // Judged after the base has applied the hit, so health and speeds are the new ones. A body
    // that is dead, rising, falling or flung does not flinch.
    if (health > 0 && std::abs(yI) < 12.0f && std::abs(xIBlast) < 25.0f) {
        if (damageType == DamageType::Bullet || damageType == DamageType::Explosion ||
            damageType == DamageType::Blade) {
            // Four frames give cells 0 to 3 of the hurt row. ChangeFrame shows the first at once,
            // and drops the flinch unless the body is idle.
            hurtFrames = 4;
            ChangeFrame();
        }
    }
}

void MookHellBoomer::FallDamage(float landingYI) {
    // Downward speed is negative, so a landing at -350 or slower costs nothing.
    if (landingYI >= -350.0f) return;
    // From there down to -550 the damage is 30, and 55 beyond that. Both are more than the 20
    // health it starts with.
    MapUnitHits::KnockAndDamageUnit(this, this, landingYI < -550.0f ? 55 : 30, DamageType::Bullet,
                                    -1.0f, 450.0f, 0, false);
}

// ---- dying and the burst ----

void MookHellBoomer::Death(float, float, const DamageObject* damage) {
    // A further death call while the dying frames still run is ignored; once they have run down to
    // 0 it tears the body apart at once.
    if (dying) {
        if (dyingFrames <= 0) Gib(DamageType::Normal, 0.0f, 0.0f);
        return;
    }
    dying = true;
    dyingFrames = 6;
    SetActionState(ActionState::Dead);
    // The methods here take health below 1 as dead, which stops the firing, the flinch and the
    // timers in Update.
    health = -1;
    const DamageType type = damage ? damage->damageType : DamageType::Normal;
    // A short spell of protection keeps follow-up hits from cutting the dying frames short. These
    // three kinds of death get none.
    if (type != DamageType::Crush && type != DamageType::OutOfBounds &&
        type != DamageType::GibOnImpact)
        SetInvulnerable(0.2f, false, false);
    // The brain goes off so that it gives no more orders to a body that is still standing.
    if (PolymorphicAI* brain = enemyAI.get()) brain->SetEnabled(false);
}

void MookHellBoomer::Gib(DamageType type, float xI_, float yI_) {
    // Maggots first: six large and ten small thrown up out of the body (every
    // peer throws its own).
    if (!burst_) {
        engine::Engine& e = engine::Engine::Current();
        auto throwOut = [&](const std::string& name, int n, float speedM) {
            // An empty name or an unknown template means no maggots of that size.
            if (name.empty() || !e.HasTemplate(name)) return;
            for (int k = 0; k < n; ++k) {
                const float a = EffectsRandom::Range(0.0f, 6.2831855f);
                // The square root spreads the points evenly over the disc; a plain draw would
                // crowd them at the centre. A draw of 0.25 gives a radius of 0.5.
                const float r = std::sqrt(EffectsRandom::value());
                // The disc has radius 12 and is raised by its own radius, so vy lies between 0 and
                // 24 and no maggot starts downward. With a factor of 10 the large ones reach up to
                // 120 sideways and 240 up.
                const float vx = (r * std::cos(a)) * 12.0f, vy = (r * std::sin(a) + 1.0f) * 12.0f;
                engine::GameObject& go =
                    e.Instantiate(e.Template(name), {x + vx, y + 20.0f + vy, 0.0f},
                                  engine::Quaternion::identity());
                // An object without a Worm component is still placed, but gets no launch speed.
                if (auto* w = go.GetComponent<Worm>())
                    w->Launch(x + vx, y + 20.0f + vy, vx * speedM, vy * speedM);
            }
        };
        throwOut(maggotPrefab, 6, 10.0f);
        throwOut(maggotSmallPrefab, 10, 8.0f);
    }
    // Must follow the maggots, since it sets the flag they are tested against. CreateGibEffects
    // also leads to Burst, and the flag makes such a second call do nothing.
    Burst(type, xI_, yI_);
    Mook::Gib(type, xI_, yI_);
}

void MookHellBoomer::Burst(DamageType type, float xI_, float yI_) {
    // Once: the burst's own blast cannot set it off again.
    if (burst_) return;
    burst_ = true;
    ++bursts;
    auto& fx = EffectFeedback::Get();
    fx.Explosion(x, y + 6.0f, 0.0f, 0.0f, 20.0f, 0.0f, 1.0f, 1.0f, 0.6f, true);
    const float R = explosionRange;
    const float h = xI_ / 2.0f;
    // Picks which way the first of each mirrored pair goes. It draws from the effects' random
    // numbers, so the dog-eared order of the blood never touches the body's own draws.
    auto side = [] { return EffectsRandom::value() < 0.5f ? -1.0f : 1.0f; };
    // A crushed body makes no blast and brings no soldiers, but still leaves its gore.
    if (type != DamageType::Crush) {
        fx.ExplosionRangePop(x, y + 8.0f, -1.0f, 2.0f * R);
        // With the default range of 32 the ground is damaged out to about 42.6, and the unit blast
        // below takes 40 and 32 as its ranges.
        MapController::DamageGround(this, 15, DamageType::Explosion, 1.33f * R, x, y + 8.0f);
        MapUnitBlasts::ExplodeUnits(this, 9, DamageType::Explosion, 1.25f * R, R, x, y, 460.0f,
                                    200.0f, playerNum(), false, false, true);
        // (No ground wave: the one the effects make knocks down the soldiers
        // thrown out of it a moment later.)
        Map::ShakeTrees(x, y, 128.0f, 48.0f, 80.0f);
        CameraFeedback::Get().Shake(0.45f);
        PlayClips(EffectFeedback::UnitSound::Special, 0.4f, 0.9f);
    }
    // The gore, crushed or blown: its pieces flung up out of it and four
    // bursts of blood.
    fx.Gibs(gibs.get(), nullptr, x, y, 180.0f, 40.0f, h, 100.0f);
    {
        // One sign serves both pairs, so each burst of blood has a twin on the other side. With h
        // at 30 and s at 1 the first pair flies at 230 and -170.
        const float s = side();
        fx.BloodParticles(BloodColor::Red, x, y + 6.0f, 20, 5.0f, 5.0f, 45.0f, h + 200.0f * s,
                          25.0f);
        fx.BloodParticles(BloodColor::Red, x, y + 6.0f, 20, 5.0f, 5.0f, 45.0f, h - 200.0f * s,
                          25.0f);
        const float across = 100.0f + 100.0f * EffectsRandom::value();
        const float up = 25.0f + 200.0f * EffectsRandom::value();
        fx.BloodParticles(BloodColor::Red, x, y + 6.0f, 20, 5.0f, 5.0f, 25.0f, h + s * across, up);
        fx.BloodParticles(BloodColor::Red, x, y + 6.0f, 20, 5.0f, 5.0f, 25.0f, h - s * across, up);
    }
    // The soldiers come after the blast above, so that call cannot hit them. The call is virtual,
    // which is how the soul catcher brings its own set.
    if (type != DamageType::Crush) {
        SpawnMooksOnDeath();
        if (type == DamageType::OutOfBounds) {
            // Thrown out of the level: higher and wider.
            const float s = side();
            fx.Gibs(gibs.get(), nullptr, x, y, 140.0f, 140.0f, h, 300.0f);
            fx.BloodParticles(BloodColor::Red, x, y + 6.0f, 20, 5.0f, 5.0f, 66.0f, h + 150.0f * s,
                              75.0f);
            fx.BloodParticles(BloodColor::Red, x, y + 6.0f, 20, 5.0f, 5.0f, 66.0f, h - 150.0f * s,
                              75.0f);
            fx.BloodParticles(BloodColor::Red, x, y + 6.0f, 20, 5.0f, 5.0f, 55.0f, h + 100.0f * s,
                              125.0f + 150.0f * EffectsRandom::value());
            fx.BloodParticles(BloodColor::Red, x, y + 6.0f, 20, 5.0f, 5.0f, 55.0f, h - 100.0f * s,
                              125.0f + 150.0f * EffectsRandom::value());
        } else if (type == DamageType::BittenBySandworm) {
            // Here the pieces take the full speed of the hit, not the halved sideways speed used
            // above.
            fx.Gibs(gibs.get(), nullptr, x, y, 1.0f, 1.0f, xI_, yI_);
            fx.BloodParticles(BloodColor::Red, x, y + 6.0f, 20, 5.0f, 5.0f, 1.0f, xI_, yI_);
        } else {
            // Called twice for double the pieces, on top of those thrown above.
            CreateGibs(xI_, yI_);
            CreateGibs(xI_, yI_);
        }
    }
    PlayGibSound();
    SprayBlood(80.0f, BloodColor::Red);
    SprayBlood(30.0f, BloodColor::Red);
    fx.SlimeParticles(BloodColor::Red, x, y, 0.0f, 20, 15.0f, 15.0f, 120.0f, 0.0f, 0.0f);
}

void MookHellBoomer::SpawnSoldiers(std::initializer_list<Spawn> spawns, bool alert) {
    // The host alone brings them, once for every peer.
    if (!Connect::IsHost() || mookSpawnPrefabs.empty()) return;
    engine::Engine& e = engine::Engine::Current();
    std::size_t k = 0;
    for (const Spawn& s : spawns) {
        // The modulo keeps the index in range even if the draw is exactly 1: with one name, 1 * 1
        // % 1 is 0. The empty list was turned away above, so there is no division by zero.
        const std::string& name =
            mookSpawnPrefabs[static_cast<std::size_t>(OwnRandomValue() *
                                                      static_cast<float>(mookSpawnPrefabs.size())) %
                             mookSpawnPrefabs.size()];
        ++k;
        // A missing template costs this one soldier, and the loop goes on to the next.
        if (!e.HasTemplate(name)) continue;
        // The offsets are added to the body's position, and only a spawn that succeeds is counted.
        if (MapController::SpawnTestMarvadi_Networked(e.Template(name), x + s.dx, y + s.dy, s.xI,
                                                      s.yI, true, false, false, false, alert))
            ++*soldiersSpawnedHere;
    }
}

void MookHellBoomer::SpawnMooksOnDeath() {
    // A fan of three: one thrown left, one straight up and highest, one right.
    SpawnSoldiers({{-10.0f, 3.0f, -200.0f, 250.0f},
                   {0.0f, 12.0f, 0.0f, 300.0f},
                   {10.0f, 3.0f, 200.0f, 250.0f}},
                  false);
}

void MookHellSoulCatcher::SpawnMooksOnDeath() {
    // The same fan of three, with two more thrown higher and at half the sideways speed.
    SpawnSoldiers({{-10.0f, 3.0f, -200.0f, 250.0f},
                   {0.0f, 12.0f, 0.0f, 300.0f},
                   {10.0f, 3.0f, 200.0f, 250.0f},
                   {10.0f, 3.0f, -100.0f, 350.0f},
                   {10.0f, 3.0f, 100.0f, 350.0f}},
                  true);
}

// ---- frames ----

void MookHellBoomer::ChangeFrame() {
    // The branches run in order of rank, summoning, dying, firing, then flinching, and each
    // returns, so the base picks the cell only when none applies.
    if (summoningFrames >= 0) {
        DeactivateGun();
        frameRate = 0.0334f;
        SetCell(47 - summoningFrames, 1);
        summoningFrames = std::max(0, summoningFrames - 1);
        return;
    }
    // The count goes from 6 to 0, showing cells 0 to 6 at 0.05 s each.
    if (dying && dyingFrames >= 0) {
        frameRate = 0.05f;
        SetCell(6 - dyingFrames, 6);
        const float now = static_cast<float>(engine::Time::time());
        // The negative start value marks the first dying frame, so the clock and the tint are
        // taken once.
        if (warningStartTime < 0.0f) {
            warningStartTime = now;
            // The normal tint, before the first blink (the sprite comes after
            // the body wakes).
            if (engine::SpriteSM* s = Sprite()) originalColor = s->color();
        }
        --dyingFrames;
        if (dyingFrames < 0) {
            engine::SpriteSM* s = Sprite();
            // Cell 6 comes about 0.3 s after the first, which is short of 0.4, so the count goes
            // back to 1 and the last two cells play again. At about 0.4 s the test fails and the
            // body bursts.
            if (now - warningStartTime < warningTime) {
                // The last two cells blink until the warning has run: the
                // body glows and goes back, in turn.
                dyingFrames = 1;
                if (s) s->SetColor(s->color() == warningColor ? originalColor : warningColor);
            } else {
                // The normal tint is put back before the body is torn apart, whichever half of the
                // blink it was in.
                if (s) s->SetColor(originalColor);
                Gib(DamageType::Normal, 0.0f, 0.0f);
            }
        }
        return;
    }
    if (firingFrame >= 0 && health >= 1) {
        wasRunning = false;
        frameRate = 0.05f;
        // The wind-up from 12 to 7 shows cells 1 to 6, and the spray from 6 to 3 shows cells 7 to
        // 10.
        SetCell(13 - firingFrame, 5);
        --firingFrame;
        // While fire is held, reaching 2 jumps back to 6, a loop of four cells or 0.2 s. Once it
        // is released the count runs on to -1 and the branch ends.
        if (firingFrame <= 2 && fire) firingFrame = 6;
        return;
    }
    // Moving or jumping cancels the flinch, so it cannot resume later when the body stands still.
    if (actionState() != ActionState::Idle) hurtFrames = 0;
    if (hurtFrames > 0 && health > 0) {
        frameRate = 0.033f;
        SetCell(std::clamp(4 - hurtFrames, 0, 4), 2);
        --hurtFrames;
        return;
    }
    Mook::ChangeFrame();
}

// ---- the vomit ----

void BoomerVomit::RunProjectile(float t_) {
    // The pull is applied before the base step, so this step already uses the new speed. It uses
    // up a first shot's 33 of lift in about 0.066 s.
    yI -= 500.0f * t_;
    Projectile::RunProjectile(t_);
}

// ---- the brains ----

void BoomerAI::LookForEnemy() {
    if (unit && unit->PlayingSummoningAnimation()) return;
    BigGuyAI::LookForEnemy();
}

void BoomerAI::DoIdleThink() {
    if (unit && unit->PlayingSummoningAnimation()) {
        // The queued wait keeps the brain busy; it looks again half a second later.
        QueueWait(0.5f);
        return;
    }
    BigGuyAI::DoIdleThink();
}

void BoomerAI::DoAlertedThink() {
    using T = EnemyActionType;
    // Looks only the way it is walking, so the random turns below are also how it searches.
    bool seen = SeePlayerAlong(walkDirection);
    bool fireNow = true;
    if (seen) {
        thoughtsSincePlayerSeen = 0;
    } else {
        ++thoughtsSincePlayerSeen;
        // From the third thought without a sighting it picks a side at random each time.
        if (thoughtsSincePlayerSeen > 2) walkDirection = RandomValue() > 0.5f ? 1 : -1;
        // From the seventh it gives up: it turns idle and shows the question mark.
        if (thoughtsSincePlayerSeen > 6) {
            AddAction(T::BecomeIdle);
            AddAction(T::QuestionMark, 0.4f);
        }
        // The first thought after losing sight still fires, and the second does not.
        fireNow = thoughtsSincePlayerSeen < 2;
    }
    if (fireNow) AddAction(T::Fire, attackTime);
    // Three chances of one in four to step a column along, each followed by a 0.4 s wait. With the
    // pause at the end that makes 1.8 s of waiting per thought.
    for (int k = 0; k < 3; ++k) {
        if (RandomValue() > 0.75f && unit) {
            const int c = Map::GetCollumn(unit->x) + walkDirection, r = Map::GetRow(unit->y);
            // A blind body skips the check of the target cell and may step anywhere.
            if (IsGridPointAvailable(c, r) || unit->IsBlind()) AddAction(T::Move, GridPoint(c, r));
        }
        QueueWait(0.4f);
    }
    QueueWait(delayBetweenFiring);
}

void SoulCatcherAI::SetMentalState(MentalState newMentalState) {
    // Nothing can calm it again, so GetInput is sure to find the alerted state.
    if (mentalState == MentalState::Alerted) return;
    BigGuyAI::SetMentalState(newMentalState);
}

void SoulCatcherAI::GetInput(UnitBrainButtons& buttons) {
    if (mentalState == MentalState::Alerted) {
        // One more than its health, sent through Damage so that it dies the ordinary way, with the
        // dying frames and the burst. The health test keeps later inputs from striking it again.
        if (unit && unit->health >= 1)
            unit->Damage(unit->health + 1, DamageType::Bullet, 0.0f, 0.0f, 0, nullptr, unit->x,
                         unit->y + 4.0f);
        return;
    }
    BigGuyAI::GetInput(buttons);
}
