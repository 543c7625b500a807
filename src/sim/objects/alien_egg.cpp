/*
 * Carries an egg block from set-up through idle pulsing to one of two ends: it opens and lets out
 * the alien it hides, or it bursts. Steps, alerts, fire and rolls lead to OpenEgg, where the host
 * sends OpenEggRPC; that sets a moment in opening_, StartDueOpening turns the moment into
 * eggOpening, and Update then drives RunAnimation through the launch to Disintegrate. Damage and
 * the fuse go through Collapse to Explode instead. The alien has to be spawned in SetupBlock
 * before RegisterBlockOnNetwork can number it, and FirstFrame has to note the sheet's first cell
 * before ShowFrame can draw. ResetBlock puts the flags these steps share back for another run. The
 * listener at the end turns disturbances into alerts.
 */
#include "objects/alien_egg.hpp"

#include <algorithm>
#include <cmath>

#include "ai/decision_time.hpp"
#include "enemies/aliens/alien_climber.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/slime_cover.hpp"
#include "units/character_controller.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

namespace {
// The egg's sounds, as clips of its sound holder: the pulse and the opening.
constexpr const char* kPulseClip = "special";
constexpr const char* kOpenClip = "attack";
}  // namespace

AlienEggExplosive::AlienEggExplosive() {
    // Explode scales its reach from this value: at 48 the ground damage reaches 48, the heavier
    // unit blast 1.4 * 48 = 67.2, the slime cover 48 + 16 = 64 and the pop effect 96.
    range = 48.0f;
    damageType = DamageType::Acid;
}

// ---- set-up ----

void AlienEggExplosive::SetupBlock(int row_, int collumn_, Block* above, Block* below) {
    // Mended: the leap, the pulses and the opening's pace come from the egg's
    // seeded stream, not the engine's unshared one, so every peer launches the
    // hugger alike.
    Randomf& r = BlockRandom();
    // The order and number of these draws is part of what the peers share: adding, dropping or
    // swapping one shifts each later draw from the same stream, down to the pulse timer and the
    // burst effects.
    randomLaunchAngle = r.value();
    randomPulseTimer = static_cast<float>(std::clamp(r.Range(2, 6), 2, 5));
    warningLoops = std::clamp(r.Range(3, 6), 3, 5);
    frameRate = r.Range(0.05f, 0.1f);
    BarrelBlock::SetupBlock(row_, collumn_, above, below);
    if (!faceHugger) SpawnAlien();
    Map::RegisterAlienEggExplosive(this);
}

// The alien is made at once but kept inactive until LaunchFaceHugger. The map may return none, so
// users of faceHugger test it first, and the egg still opens without one.
void AlienEggExplosive::SpawnAlien() {
    TestMarvadiAnim* alien =
        spawnBaneling ? Map::SpawnFaceBaneling(x, y, 0, 0) : Map::SpawnFaceHugger(x, y, 0, 0);
    faceHugger = alien;
    if (alien) alien->gameObject().SetActive(false);
}

void AlienEggExplosive::RegisterBlockOnNetwork() {
    BarrelBlock::RegisterBlockOnNetwork();
    // After the egg's own parts, so that the block keeps its numbers: the
    // hidden hugger under the next fixed id, the same on every peer.
    if (TestMarvadiAnim* alien = faceHugger.get()) {
        Registry::RegisterDeterminsiticGameObject(alien->gameObject());
        alien->transform().SetParent(&transform(), true);
    }
}

// Runs once. A second pass could take a cell in the middle of an animation for the first one and
// shift each frame drawn afterwards. The rotation found here is kept so that ResetBlock can undo a
// later roll.
void AlienEggExplosive::FirstFrame() {
    if (hasDoneFirstFrame) return;
    SetEggRotation();
    startRotation = zAngle;
    BarrelBlock::FirstFrame();
    if (auto* s = sprite.get()) {
        firstCell_ = s->lowerLeftPixel();
        haveFirstCell_ = true;
    }
}

// Picks the side the egg clings to; the first matching case wins. An egg walled in on three sides
// with one flank open lies on its side facing the gap, and there neighbouring eggs count as walls.
// Otherwise ground comes before ceiling, then right, then left, and other eggs give no hold: with
// solid blocks above and to the right and nothing below or left, the egg hangs at 180. With no
// hold at all it stays upright.
void AlienEggExplosive::SetEggRotation() {
    auto isEgg = [](Block* b) { return dynamic_cast<AlienEggBlock*>(b) != nullptr; };
    Block* R = RightBlock();
    Block* L = LeftBlock();
    Block* A = AboveBlock();
    Block* B = BelowBlock();
    float turn = 0.0f;
    hangingFromCeiling = false;
    if (!R && A && L && B)
        turn = -90.0f;
    else if (!L && A && R && B)
        turn = 90.0f;
    else if (B && !isEgg(B))
        turn = 0.0f;
    else if (A && !isEgg(A)) {
        turn = 180.0f;
        hangingFromCeiling = true;
    } else if (R && !isEgg(R))
        turn = 90.0f;
    else if (L && !isEgg(L))
        turn = -90.0f;
    SetRotation(turn);
}

// ---- opening ----

void AlienEggExplosive::OpenEgg() {
    // Standing on the egg calls this again and again, so an opening that runs or waits for its
    // moment must not be asked for twice.
    if (Map::State().isEditing || eggOpening || opening_.waiting) return;
    // Every peer sees the same steps, fire and noise; the host's copy decides
    // and opens the egg for everyone.
    if (!Connect::IsHost()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "OpenEggRPC"), true);
}

// The state is tested again on arrival, since the egg may have been destroyed or begun to open
// since the host sent the call.
void AlienEggExplosive::OpenEggRPC() {
    if (eggOpening || opening_.waiting || destroyed) return;
    // The host runs its own call at once, a joiner a frame or more later: had
    // each opened the egg on the frame it heard, the hugger would leap that
    // many frames apart on the peers. The host's clock sets the moment.
    // (Run straight, not as a call, it counts from now.)
    opening_.DecideFromCallOrNow();
    // If the moment has already come, the egg opens within this call; otherwise Update asks again
    // each frame.
    StartDueOpening();
}

void AlienEggExplosive::StartDueOpening() {
    if (!opening_.TakeDue()) return;
    // An egg destroyed while its opening waited stays shut.
    if (destroyed) return;
    eggOpening = true;
    // Ends an idle pulse halfway; the opening animation goes on from the frame the pulse had
    // reached.
    RandomPulse = false;
}

void AlienEggExplosive::Alert() {
    OpenEgg();
}
void AlienEggExplosive::StepOnBlock() {
    OpenEgg();
}
void AlienEggExplosive::StandingOnBlock(TestMarvadiAnim* unit, float t_) {
    OpenEgg();
    BarrelBlock::StandingOnBlock(unit, t_);
}
// Fire starts both the fuse and the opening. The fuse blinks out in about 0.27 seconds of block
// time, so it normally bursts the egg before the warning pulses are over.
void AlienEggExplosive::Burn(DamageObject d) {
    BarrelBlock::Burn(d);
    StartExplosionTimer();
    OpenEgg();
}
void AlienEggExplosive::SetAlight_Local() {
    BarrelBlock::SetAlight_Local();
    StartExplosionTimer();
    OpenEgg();
}
void AlienEggExplosive::FinishRoll(float final_zAngle) {
    OpenEgg();
    BarrelBlock::FinishRoll(final_zAngle);
}

bool AlienEggExplosive::Push(float xINormalized) {
    // Upright is near 0 and hanging near 180 either way round; 90, -90 and the wrapped 270 all
    // count as on the side. Such an egg cannot be pushed while it opens, as its launch direction
    // comes from the wall it lies on.
    const bool onSide = std::abs(zAngle) > 1.0f && std::abs(std::abs(zAngle) - 180.0f) > 1.0f;
    if (eggOpening && onSide) return false;
    return BarrelBlock::Push(xINormalized);
}

engine::Vector2 AlienEggExplosive::LaunchSpeed(float angle, float launch, bool& dontStick) {
    // fmod keeps the sign, so -90 is lifted to 270, the left-wall case. The ranges overlap by a
    // degree at 135 and 224, and there the earlier test wins.
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    dontStick = true;
    if (a > 135.0f && a < 225.0f) return {0.0f, 0.0f};      // hanging: it drops
    if (a > 45.0f && a < 136.0f) return {-280.0f, 100.0f};  // on the right wall
    if (a > 224.0f && a < 315.0f) return {280.0f, 100.0f};  // on the left wall
    dontStick = false;
    // An upright egg throws the alien up and to a random side: a draw of 0.25 gives 200 * 0.25 -
    // 100 = -50 across, a draw of 0.5 straight up.
    return {200.0f * launch - 100.0f, 250.0f};
}

// Frees the hidden alien once. With releaseInPlace it gets a small hop and a two-second stun
// instead of the leap, yet dontStick still follows from the egg's angle.
void AlienEggExplosive::LaunchFaceHugger(bool releaseInPlace) {
    if (faceHuggerReleased) return;
    faceHuggerReleased = true;
    // The alien appears at the egg's own centre, so the egg's collider is switched off first to
    // keep it out of the way.
    if (engine::Collider* c = OwnCollider()) c->SetEnabled(false);
    zAngle = std::fmod(zAngle, 360.0f);
    if (zAngle < 0.0f) zAngle += 360.0f;
    bool dontStick = false;
    engine::Vector2 v = LaunchSpeed(zAngle, randomLaunchAngle, dontStick);
    TestMarvadiAnim* alien = faceHugger.get();
    if (releaseInPlace) v = {0.0f, 10.0f};
    if (alien) {
        // Unparented before the egg's object is switched off by Disintegrate or Explode, which
        // would otherwise take the alien along.
        alien->transform().SetParent(nullptr, true);
        alien->gameObject().SetActive(true);
        alien->SetXY(x, y);
        alien->transform().SetRotation(engine::Quaternion::identity());
        alien->xI = v.x;
        alien->yI = v.y;
        if (releaseInPlace) alien->Stun(2.0f);
        // Thrown off a wall or dropped from a hanging egg, it does not cling to
        // the ceiling when it comes out.
        if (dontStick)
            if (auto* climber = dynamic_cast<AlienClimber*>(alien))
                climber->DontStickToRoofOnSpawn();
    }
    BlockEffect slime{BlockEffect::Kind::SlimeParticles};
    slime.bloodColor = BloodColor::Green;
    slime.x = x;
    slime.y = y;
    slime.count = 45;
    slime.radius = 8;
    slime.force = 140;
    // The slime follows the alien at half its speed: a leap of 280 off a wall gives slime at 140.
    slime.xI = 0.5f * v.x;
    slime.yI = 0.5f * v.y;
    BlockEffects::Show(slime);
    BlockEffects::Sound(settings().soundHolder, kOpenClip, x, y, 0.25f);
    // Letting go of the reference is what makes ResetBlock spawn a new alien for the next run.
    faceHugger = nullptr;
}

void AlienEggExplosive::Disintegrate() {
    // Set before the destroyed test, so that Update skips the egg's own animation from here on.
    hasBecomDoodad = true;
    if (destroyed) return;
    if (engine::RenderComponent* r = Renderer()) r->SetEnabled(false);
    BlockEffects::Particles(BlockEffect::Kind::AlienParticles, x, y, 12, 6, 10, 0, 0);
    DestroyBlockInternal(false);
    gameObject().SetActive(false);
}

// ---- per frame ----

void AlienEggExplosive::Update() {
    if (destroyed || hasBecomDoodad || Map::State().isEditing) {
        BarrelBlock::Update();
        return;
    }
    StartDueOpening();
    // The timer counts down to the next idle pulse and stands still while one plays. An upright
    // egg draws a new wait of 10 to 29 seconds. A hanging egg looks for a hero about every 0.1
    // seconds; when it finds one, the timer gets 0.5 + 0.1 = 0.6, so the next look comes 0.6
    // seconds after the pulse ends.
    if (randomPulseTimer <= 0.0f && !eggOpening) {
        if (hangingFromCeiling) {
            // A hero walking below a hanging egg sets it pulsing.
            if (PlayerQueries::IsPlayerNearby(x, y - 48.0f, 9.0f, 48.0f)) {
                RandomPulse = true;
                frame = 0;
                randomPulseTimer += 0.5f;
            }
            randomPulseTimer += 0.1f;
        } else {
            RandomPulse = true;
            frame = 0;
            randomPulseTimer += static_cast<float>(std::clamp(BlockRandom().Range(10, 30), 10, 29));
        }
    } else if (!RandomPulse) {
        randomPulseTimer -= engine::Time::deltaTime();
    }
    BarrelBlock::Update();
    // The base update may have destroyed the egg; without this second test the animation could
    // still launch the alien from it.
    if (destroyed) return;
    if (eggOpening)
        RunAnimation();
    else if (RandomPulse)
        RunPulse();
}

void AlienEggExplosive::ShowFrame() {
    auto* s = sprite.get();
    if (!s || !haveFirstCell_) return;
    // Cells are 16 pixels wide and lie in one row, so frame 3 is drawn 48 pixels right of the
    // first cell.
    s->SetLowerLeftPixel(firstCell_.x + 16.0f * static_cast<float>(frame), firstCell_.y);
}

// Plays one pulse of warningFrames steps, 0.1 seconds each: with 5 it lasts half a second, sounds
// as it leaves frame 0 and, when hanging, drips on reaching frame 4. The sound's pitch comes from
// the unshared random source, so it takes no draw from the egg's stream.
void AlienEggExplosive::RunPulse() {
    pulseTimer += engine::Time::deltaTime();
    if (pulseTimer >= 0.1f) {
        pulseTimer -= 0.1f;
        if (frame == 0)
            BlockEffects::Sound(settings().soundHolder, kPulseClip, x, y, 0.12f,
                                NonDeterministicRandom::Range(0.8f, 1.1f));
        ++frame;
        if (frame == warningFrames - 1 && hangingFromCeiling) DripSlime();
    }
    if (frame >= warningFrames) {
        frame = 0;
        RandomPulse = false;
    }
    ShowFrame();
}

void AlienEggExplosive::DripSlime() {
    engine::Engine& e = engine::Engine::Current();
    if (slimeDropPrefab.empty() || !e.HasTemplate(slimeDropPrefab)) return;
    // Every peer's egg pulses alike, so each lets its own drop fall on the
    // same frame; the drop hurts no one.
    Projectile* drop = ProjectileController::SpawnProjectileLocally(
        e.Template(slimeDropPrefab), this, x, y - 7.0f, 0.0f, 0.0f, -1,
        transform().position().z + 1.0f);
    if (drop)
        if (auto* s = drop->GetComponentInChildren<engine::SpriteSM>())
            s->transform().SetLocalPosition({0.0f, 0.0f, 6.0f});
    BlockEffects::Sound(settings().soundHolder, kSlimeDripClip, x, y, 0.22f,
                        NonDeterministicRandom::Range(0.8f, 1.1f));
}

void AlienEggExplosive::RunAnimation() {
    // The cap keeps a long frame from racing through the animation. It also cuts the starting
    // counter of 6 down to 0.5, so the first call takes several steps at once: with a frameRate of
    // 0.08, floor(0.5 / 0.08) = 6.
    counter = std::min(counter + engine::Time::deltaTime(), 0.5f);
    const int n = static_cast<int>(std::floor(counter / frameRate));
    for (int i = 0; i < n; ++i) {
        counter -= frameRate;
        ++frame;
        // Frames 0 to 4 repeat until warningLoops rounds are done; then the frame runs on, the
        // alien leaps at 7 and the egg crumbles at 12. With 4 loops, starting from frame 0, that
        // is 20 steps of warning and 7 more to the leap.
        if (loopCount < warningLoops) {
            if (frame >= warningFrames) {
                ++loopCount;
                frame -= warningFrames;
                BlockEffects::Sound(settings().soundHolder, kPulseClip, x, y, 0.3f,
                                    NonDeterministicRandom::Range(0.8f, 1.1f));
            }
        } else if (frame >= 7 && !faceHuggerReleased) {
            LaunchFaceHugger(false);
        }
    }
    // Several steps in one call can overshoot the strip's last cell, 13, so the frame is held
    // there before drawing.
    frame = std::clamp(frame, 0, 13);
    ShowFrame();
    if (frame >= 12) Disintegrate();
}

// ---- damage, fuse and bursts ----

void AlienEggExplosive::DamageInternal(int damage, float xI, float yI) {
    Disturb();
    const int h = health, c = collapseHealthPoint;
    if (h >= 1 && h - damage > c) {
        health = h - damage;
    } else if (!(h <= c && destroyed)) {
        health = h - damage;
        if (health <= c) Collapse(xI, yI, collapseChance());
    }
    if (!destroyed && delayExplosionTime > 0.0f && explosionCounter <= 0.0f && HitCounts())
        StartExplosionTimer();
}

void AlienEggExplosive::RunExploding() {
    // The fuse of an egg blinks out instead of counting down.
    if (explosionCounter <= 0.0f) return;
    warningCounter += t;
    // Each 0.045 seconds the tint flips between flash and normal. The sixth flip takes matIndex
    // past 5 and collapses the egg, after about 6 * 0.045 = 0.27 seconds.
    while (warningCounter > 0.045f) {
        warningCounter -= 0.045f;
        ++matIndex;
        if (auto* s = sprite.get()) s->SetColor(matIndex % 2 == 1 ? flashTint : normalTint);
    }
    if (matIndex > 5) {
        explosionCounter = 0.0f;
        Collapse(0, 50, 1);
    }
}

// The burning of nearby units comes first, while the egg still stands; the base collapse leads on
// to the effects that burst it and switch its object off.
void AlienEggExplosive::Collapse(float xI, float yI, float chance) {
    if (extras().burnDamage > 0)
        MapUnitBlasts::BurnUnitsAround_Local(this, 5, 1, 12, x, y + 8, true, false);
    BarrelBlock::Collapse(xI, yI, chance);
}

// Every peer runs an egg's collapse (the others through the collapse call), so
// each bursts its own egg here; the flag plays the burst once.
void AlienEggExplosive::EffectsCollapse(float xI, float yI) {
    MakeAlienBlockCollapseEffects(x, y, xI, yI, true);
    Explode();
}

void AlienEggExplosive::EffectsDestroyed(float xI, float yI, float /*force*/) {
    MakeAlienBlockCollapseEffects(x, y, xI, yI, true);
    Explode();
}

// The egg leaves the map's list both here and in OnDestroy, because its object can also go without
// the block having been destroyed. The removal may therefore run twice for one egg.
void AlienEggExplosive::DestroyBlockInternal(bool collapseBlocksAround_) {
    Map::RemoveAlienEggExplosive(this);
    BarrelBlock::DestroyBlockInternal(collapseBlocksAround_);
}

void AlienEggExplosive::OnDestroy() {
    Map::RemoveAlienEggExplosive(this);
    BarrelBlock::OnDestroy();
}

// Tries a crushing hit just under the egg's foot first, then contact at the foot with living
// heroes, then with other living units. The first test that strikes ends the search and bursts the
// egg, so it goes off once per call.
void AlienEggExplosive::HitUnits() {
    auto burst = [this] {
        health = collapseHealthPoint;
        Collapse(0, 100, 1);
    };
    if (MapUnitHits::HitUnits(this, this, 10, 20, DamageType::Crush, 6, x, y - halfHeight - 4, 0,
                              yI, true, false)) {
        burst();
        return;
    }
    if (MapUnitHits::HitLivingHeroes(this, -1, 0, DamageType::Bullet, 6, 6, x, y - halfHeight, 0,
                                     yI, false, false, true) ||
        MapUnitHits::HitLivingUnits(this, -1, 3, DamageType::Bullet, 6, 6, x, y - halfHeight, 0, yI,
                                    false, false, false, false))
        burst();
}

void AlienEggExplosive::Bounce() {
    // The alien has to come out before Explode, which does not release it and switches off the
    // object it hangs under.
    LaunchFaceHugger(true);
    Explode();
    BarrelBlock::Bounce();
}

void AlienEggExplosive::Explode() {
    // A collapse, a destruction and a bounce all lead here, and more than one can happen to the
    // same egg; the flag keeps the damage and effects to a single burst.
    if (exploded) return;
    exploded = true;
    using K = BlockEffect::Kind;
    MakeAlienBlockCollapseEffects(x, y, 0, 0, true);
    BlockEffect slime{K::SlimeParticles};
    slime.bloodColor = BloodColor::Green;
    slime.x = x;
    slime.y = y + 6;
    slime.count = 300;
    slime.radius = 100;
    slime.force = 400;
    slime.yI = 250;
    BlockEffects::Show(slime);
    BlockEffect pop{K::RangePop};
    pop.x = x;
    pop.y = y;
    pop.z = -1;
    pop.radius = 2 * range;
    BlockEffects::Show(pop);
    BlockEffect sparks{K::SparkShower};
    sparks.x = x;
    sparks.y = y;
    sparks.count = 70;
    sparks.radius = 3;
    sparks.force = 200;
    sparks.yI = 250;
    BlockEffects::Show(sparks);
    BlockEffect plumes{K::Plumes};
    plumes.x = x;
    plumes.y = y;
    plumes.count = 3;
    plumes.radius = 8;
    plumes.force = 315;
    BlockEffects::Show(plumes);
    // Smoke and fireballs at places and delays drawn from the egg's stream.
    Randomf& r = BlockRandom();
    for (int i = 0; i < 6; ++i) {
        // Each flame starts within a quarter of the range and flies outward along the same
        // direction: a point of (0.5, 0) puts it 6 to the right with a speed of 72. The point is
        // drawn before the delay, and that order has to stay the same on all peers.
        const engine::Vector2 p = r.insideUnitCircle();
        BlockEffect e{K::Flame};
        e.x = x + 0.25f * range * p.x;
        e.y = y + 0.25f * range * p.y;
        e.xI = 3.0f * range * p.x;
        e.yI = 3.0f * range * p.y;
        e.delay = (i == 2 || i == 5 ? 0.2f : 0.5f) * r.value();
        BlockEffects::Show(e);
    }
    for (int i = 0; i < 3; ++i) {
        const engine::Vector2 p = r.insideUnitCircle();
        BlockEffect e{K::ShaderExplosion};
        e.size = 1;
        e.x = x + 0.25f * range * p.x;
        e.y = y + 0.25f * range * p.y;
        // The third fireball goes off at once and draws no delay from the stream.
        e.delay = i < 2 ? 0.5f * r.value() : 0.0f;
        BlockEffects::Show(e);
    }
    BlockEffect big{K::ShaderExplosion};
    big.size = 2;
    big.x = x;
    big.y = y;
    BlockEffects::Show(big);
    BlockEffects::Shake(1.0f, x, y);
    PlayDeathSound();
    Map::DisturbWildLife(x, y, 120, 5);
    const std::vector<engine::GameObject*> self{&gameObject()};
    MapController::DamageGround(this, 12, damageType, range, x, y, self, false);
    Map::ShakeTrees(x, y, 256, 64, 128);
    MapUnitBlasts::ExplodeUnits(this, 12, damageType, 1.4f * range, range, x, y - 6, 200, 300, 15,
                                false, false, true);
    MapUnitBlasts::ExplodeUnits(this, 1, damageType, range, range, x, y - 6, 200, 300, -1, false,
                                false, true);
    if (auto* s = sprite.get()) s->StepCell(1);
    gameObject().SetActive(false);
    SlimeCovers::CreateSlimeCover(15, x, y, range + 16.0f, false);
}

// Throws the gibs along the force of the last recorded hit, with the particles at half of it;
// without such a hit they get no push.
void AlienEggExplosive::CreateGibs() {
    float fx = 0.0f, fy = 0.0f;
    if (const auto& last = extras().lastDamageObject) {
        fx = last->xForce;
        fy = last->yForce;
    }
    BlockEffects::Particles(BlockEffect::Kind::AlienParticles, x, y, 10, 5, 5, 0.5f * fx,
                            0.5f * fy);
    for (int i = 0; i < 2; ++i) {
        BlockEffect slime{BlockEffect::Kind::SlimeParticles};
        slime.bloodColor = BloodColor::Green;
        slime.x = x;
        slime.y = y + 6;
        slime.count = 50;
        slime.radius = 5;
        slime.force = 120;
        slime.xI = fx;
        slime.yI = fy;
        BlockEffects::Show(slime);
    }
}

// Takes the place of the fiery burst on the same collapse paths: no ground damage, no blast on
// units and no draws from the stream. The hidden alien stays inside, inactive.
void AlienEggBlock::Explode() {
    if (exploded) return;
    exploded = true;
    if (engine::Collider* c = OwnCollider()) c->SetEnabled(false);
    CreateGibs();
    PlayDeathSound();
    gameObject().SetActive(false);
}

// ---- reset ----

void AlienEggExplosive::ResetBlock() {
    // The launch angle, warning loops and frame time are not drawn again, so a reset egg opens as
    // it would have the first time.
    BarrelBlock::ResetBlock();
    // Clearing the wait drops an opening asked for before the reset, which would otherwise still
    // open the egg afterwards.
    hasBecomDoodad = RandomPulse = eggOpening = faceHuggerReleased = opening_.waiting = false;
    // A matIndex left over from an earlier fuse would make the next one blink out too soon.
    frame = loopCount = matIndex = 0;
    counter = 6.0f;
    if (haveFirstCell_)
        if (auto* s = sprite.get()) s->SetLowerLeftPixel(firstCell_);
    // An egg that burst without letting its alien out still holds it and uses it again.
    if (!faceHugger) SpawnAlien();
    Map::RegisterAlienEggExplosive(this);
    SetRotation(startRotation);
}

// ---- the listener ----

void AlienEggListener::Awake() {
    block = gameObject().GetComponent<Block>();
}

bool AlienEggListener::Disturb() {
    // With chanceToDelay at 0.66 about a third of the disturbances alert the egg at once. The draw
    // may differ between peers, because OpenEgg acts on the host alone.
    if (NonDeterministicRandom::value() > chanceToDelay) {
        if (Block* b = block.get()) b->Alert();
        const bool left = WildLife::Disturb();
        DestroySelf();
        return left;
    }
    // The wait runs from a fifth of maxDelayTime up to the whole of it: with 10, a draw of 0.5
    // gives 2 + 4 = 6 seconds. Another disturbance meanwhile draws again and may alert the egg at
    // once.
    delay = maxDelayTime / 5.0f + 0.8f * maxDelayTime * NonDeterministicRandom::value();
    return WildLife::Disturb();
}

void AlienEggListener::Update() {
    // Zero means that no alert is pending. The alert fires on the frame the delay runs out, and
    // the listener then removes itself, so it alerts the egg once.
    if (delay <= 0.0f) return;
    delay -= engine::Time::deltaTime();
    if (delay > 0.0f) return;
    if (Block* b = block.get()) b->Alert();
    DestroySelf();
}

void AlienEggListener::DestroySelf() {
    // Only the ear goes, never the egg it sits on.
    engine::Destroy(*this);
}

void AlienEggListener::OnDestroy() {
    // The map may already be gone when a level is torn down, so it is asked for before the
    // listener is taken off it.
    if (addedToMap && Map::Instance()) RemoveFromMap();
}

KAVOX_REGISTER(AlienEggExplosive) {
    // The host's copy, which sees the same steps, fire and noise as every
    // peer's, asks every peer to open the egg; opening runs once and only once.
    AllowedRPC(t, "OpenEggRPC", &AlienEggExplosive::OpenEggRPC, RpcRule::HostOnly);
}
KAVOX_REGISTER(AlienEggBlock) {}
KAVOX_REGISTER(AlienEggListener) {}
