/*
 * Grows a swordsman's strength with his kills and brings him back from death while he counts as
 * immortal. StartFiring and UseFire raise the sword, RunGun counts its frames down and cuts at
 * frame 4, and FireWeapon tries walls first, then units. Heads taken and bosses struck go to
 * IncreaseEnmiesSlain, which turns the count into a level kept as special ammo;
 * CalculateImmortalValues derives speed, jump and wall damage from it. After a death Update counts
 * toward Revive, which puts him back at level 0. RunCrackle plays the electric bursts of both a
 * level gained and a fallen body.
 */
#include "heroes/roster/kestova.hpp"

#include <algorithm>
#include <cmath>

#include "bosses/boss_parts.hpp"
#include "engine/physics/layers.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "terrain/cage.hpp"
#include "units/object_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_world.hpp"

namespace {
constexpr float kSwingStep = 0.0334f;
bool Roguelike() {
    return LevelRules::Current().useProcGenRules;
}
}  // namespace

// ---- power levels ----

float Kestova::jumpForce() const {
    return VekBase::jumpForce() * jumpForceMultiplier;
}

void Kestova::CalculateImmortalValues() {
    // Works from originalSpeed, so repeated calls do not add up. At level 0 he has 0.85 of his
    // speed; with k at 4 the sum is 0.048 + 0.07, which gives 0.968. The limit is 1.51.
    const float k = static_cast<float>(TestMarvadiAnim::SpecialAmmo() * enemiesSlainPerPowerValue);
    const float r = std::sqrt(k);
    speed = originalSpeed * (0.85f + std::clamp(0.012f * k + 0.035f * r, 0.0f, 0.66f));
    jumpForceMultiplier = Roguelike() ? 1.0f + std::clamp(0.002f * k + 0.02f * r, 0.0f, 0.5f)
                                      : 0.95f + std::clamp(0.002f * k + 0.025f * r, 0.0f, 0.5f);
    const float per = static_cast<float>(enemiesSlainPerPowerValue);
    // In levels: 5 at levels 0 and 1, 10 from 2 to 4, and 20 from 5 on.
    groundSwordDamage = k < 2.0f * per ? 5 : (k < 5.0f * per ? 10 : 20);
}

void Kestova::IncreaseEnmiesSlain(int heads) {
    enemiesSlain += heads;
    // Whole levels only: at five kills a level, 14 kills give 2. The divisor must not be 0.
    const int level = enemiesSlain / enemiesSlainPerPowerValue;
    // Kills only raise the level here; one already higher stays.
    if (SpecialAmmo() < level) {
        levelUpZapTime = 1.0f;
        levelUpZapCounter = 0.0f;
        CreateElectricShockPuff(3.0f);
        SetSpecialAmmo(level);
    }
    // The level is capped but the kill count is not, and later cuts and charging still read that
    // count.
    if (SpecialAmmo() > maxSpecialAmmo) SetSpecialAmmo(maxSpecialAmmo);
    CalculateImmortalValues();
}

bool Kestova::IsAmmoFull() {
    // Under the procedural rules full means level 6 or more, whatever the maximum says.
    if (Roguelike()) return SpecialAmmo() > 5;
    return SpecialAmmo() >= maxSpecialAmmo;
}

void Kestova::ResetSpecialAmmo() {
    if (SpecialAmmo() < maxSpecialAmmo) {
        SetSpecialAmmo(SpecialAmmo() + 1);
        // Adds one level, not a full refill, together with the kills it stands for, so that the
        // division in IncreaseEnmiesSlain still agrees with it.
        enemiesSlain += enemiesSlainPerPowerValue;
        levelUpZapTime = 1.0f;
    }
    CalculateImmortalValues();
    UnitWorld::Current().SetSpecialAmmo(playerNum(), SpecialAmmo());
}

void Kestova::Start() {
    // Taken before anything scales speed; CalculateImmortalValues needs it as its base.
    originalSpeed = speed;
    VekBase::Start();
    CalculateImmortalValues();
}

void Kestova::SetGunPosition(float xOffset, float yOffset) {
    if (engine::SpriteSM* g = gunSprite.get())
        g->transform().SetLocalPosition({xOffset + 3.0f, yOffset, -1.0f});
}

// ---- the sword ----

void Kestova::RunFiring() {
    // A held button does not swing again here; swings begin in StartFiring.
    fireDelay -= t;
    if (fire) rollingFrames = 0;
}

void Kestova::StartFiring() {
    // A swing under way takes a new press only early in it, at the high levels.
    if (gunFrame > 0) {
        // gunFrame counts down from 7 and the cut comes at 4, so these frames lie after the cut.
        // From level 4 a press chains at frame 2 or 1, and at the top level at 3 as well; a press
        // at frame 5 is dropped.
        const bool early = (gunFrame <= 2 && SpecialAmmo() > 3) ||
                           (gunFrame <= 3 && SpecialAmmo() >= maxSpecialAmmo);
        if (!early) return;
    }
    UseFire();
    // RunGun stops the count while he drags on a wall, so the cut would not come; it is struck
    // here at once. Frame 4 is set afterwards, so that leaving the wall goes on to 3 without
    // cutting twice.
    if (WallDrag()) {
        FireWeapon(x + 15.0f * FacingSign(), y + 6.5f, 0.0f, 0.0f);
        gunFrame = 4;
        ChangeFrame();
        yI = 50.0f;
    }
}

void Kestova::UseFire() {
    if (y < groundHeight + 1.0f) {
        // A hop into the swing.
        yI = 95.0f;
        xIBlast += 20.0f * FacingSign();
    }
    hasHitWithSlice = hasHitWithWall = false;
    alreadyHit.clear();
    // Only the raised sword is set here; damage comes three steps later, about 0.1 s, when RunGun
    // reaches frame 4.
    gunFrame = 7;
    gunCounter = 0.0f;
    SetGunSprite(7, 0);
    TriggerVekFireEvent();
}

void Kestova::ReleaseFire() {
    VekBase::ReleaseFire();
    fireCounter = 0.0f;
}

bool Kestova::IsAttacking() const {
    return fire || gunFrame > 0 || (doingMelee && frame() < 4);
}

void Kestova::RunGun() {
    if (usingSpecial) return;
    // Stored at half a second per second up to 0.45, so it is full 0.9 s after a cut. It also
    // fills on a wall, since that check comes later.
    deflectProjectilesEnergy = std::min(deflectProjectilesEnergy + t * 0.5f, 0.45f);
    deflectProjectilesCounter -= t;
    if (deflectProjectilesCounter > 0.0f) DeflectProjectiles();
    if (WallDrag() || gunFrame < 1) return;
    gunCounter += t;
    if (gunCounter > 0.033f) {
        gunCounter -= kSwingStep;
        --gunFrame;
        // The cut has to come before the sound test below, which reads the flags it sets.
        if (gunFrame == 4) FireWeapon(x + 15.0f * FacingSign(), y + 6.5f, 0.0f, 0.0f);
        if (gunFrame < 0) gunFrame = 0;
        SetGunSprite(gunFrame, 0);
        if (gunFrame == 4) {
            canWallClimb = true;
            if (hasHitWithSlice)
                PlaySliceSound();
            else if (hasHitWithWall)
                PlayWallSound();
        }
    }
    // His sheet draws the blade with the body: the stab's cells, the sword
    // drawn back at frame 7 and thrust out at the cut.
    if (gunFrame > 0 && health > 0 && !doingMelee) SetCell(25 + std::clamp(7 - gunFrame, 0, 6), 1);
}

void Kestova::FireWeapon(float x_, float y_, float, float) {
    const float f = FacingSign();
    Map::HurtWildLife(x_ + 13.0f * f, y_ + 5.0f, 12.0f);
    // The blade turns shots for the energy stored since the last swing.
    deflectProjectilesCounter = deflectProjectilesEnergy;
    // The store is emptied into the counter, so quick swings turn shots only briefly: 0.4 s after
    // the last cut there is 0.2 s of it.
    deflectProjectilesEnergy = 0.0f;
    DeflectProjectiles();
    Map::DamageDoodads(3, DamageType::Knifed, x_ + 4.0f * f, y_, 0.0f, 0.0f, 6.0f, playerNum(),
                       nullptr);
    float reach = 12.0f * f;
    ConstrainToFragileBarriers(reach, 16.0f);
    // A wall in reach takes the blow, and units are then left to the swing that TryHitWalls makes
    // itself.
    if (!TryHitWalls(x_, y_, true)) {
        hasHitWithWall = false;
        SwingSwordEnemies();
    }
    TriggerVekFireEvent();
    PlayAttackSound();
    Map::DisturbWildLife(x_, y_, 60.0f, playerNum());
}

engine::Vector3 Kestova::GetSwingAtGroundPosition(float x_, float y_) const {
    // Steps back from the blade to 3 in front of his own x, so a wall close to his body is not
    // passed over.
    return {x_ - FacingSign() * 12.0f, y_ + 1.5f, 0.0f};
}

bool Kestova::TryHitWalls(float x_, float y_, bool alsoHitUnits) {
    const float f = FacingSign();
    const engine::Vector3 at = GetSwingAtGroundPosition(x_, y_);
    MapCollision& world = Map::Collision();
    // Two level rays, at 8 and then 17 above his y, each 19 long.
    auto hit = world.Raycast(at, {f, 0.0f, 0.0f}, 19.0f, groundLayer);
    if (!hit || !hit->object)
        hit =
            world.Raycast({x_ - 12.0f * f, y_ + 10.5f, 0.0f}, {f, 0.0f, 0.0f}, 19.0f, groundLayer);
    engine::Vector3 point = at;
    engine::GameObject* object = nullptr;
    if (hit && hit->object) {
        point = hit->point;
        object = hit->object;
    } else {
        // Last try, for what overlaps the starting point. This one also looks at the FLUI layer,
        // which the rays leave out.
        const auto near =
            world.OverlapSphere(at, 1.0f, groundLayer | engine::LayerMask::GetMask({"FLUI"}));
        if (near.empty()) return false;
        object = near.front();
    }
    DealDamageToGround(x_, y_, point, object);
    if (alsoHitUnits) SwingSwordGround();
    return true;
}

void Kestova::DealDamageToGround(float x_, float y_, engine::Vector3 point,
                                 engine::GameObject* hit) {
    EffectFeedback::Get().ProjectilePopWhite(point.x, point.y);
    int damage = groundSwordDamage;
    // A cage counts whether the hit object or its direct parent carries it; at the lowest levels
    // that makes 10 instead of 5.
    if (hit->GetComponent<Cage>() ||
        (hit->transform().parent() && hit->transform().parent()->gameObject().GetComponent<Cage>()))
        damage += 5;
    MapController::Damage_Local(this, hit, damage, DamageType::Bullet, xI, 0.0f, x_, y_);
    // Tested before the flag is set, so one swing that damages several things shakes the camera
    // once.
    if (!hasHitWithWall) CameraFeedback::Get().Shake(0.15f);
    hasHitWithWall = true;
    // Striking a boss counts as a kill.
    if (hit->GetComponent<BossBlockPiece>() || hit->GetComponent<DamageRelay>() ||
        hit->GetComponent<BossBlockRocketBattery>())
        IncreaseEnmiesSlain(1);
}

void Kestova::SwingSwordEnemies() {
    hasHitWithSlice = false;
    // Each pass strikes anew, and the tests read the running count: one pass below 6 kills, up to
    // four from 26. At 5 kills, a head worth 1 in the first pass already opens the second.
    DecapitateUnits();
    if (enemiesSlain >= 6) DecapitateUnits();
    if (enemiesSlain >= 13) DecapitateUnits();
    if (enemiesSlain > 25) DecapitateUnits();
}

void Kestova::DecapitateUnits() {
    const float f = FacingSign();
    Unit* unit =
        MapUnitHits::DecapitateUnits(this, playerNum(), enemySwordDamage, DamageType::Blade, 14.0f,
                                     9.0f, x + 4.0f * f, y + 4.0f, 100.0f * f, 100.0f, true);
    if (unit == nullptr) {
        hasHitWithSlice = false;
        return;
    }
    hasHitWithSlice = true;
    int score = 0;
    // The order of the tests matters: a slain unit with more than 9 health at full gives 3 even if
    // it belongs to a player; a weaker one gives 20 if a player's, else 1. A survivor gives 1 only
    // above 10.
    if (unit->health <= 0 || unit->IsDecapitated()) {
        if (unit->maxHealth > 9)
            score = 3;
        else if (unit->playerNum() >= 0)
            score = 20;
        else
            score = 1;
    } else if (unit->maxHealth > 10) {
        score = 1;
    }
    if (score > 0) IncreaseEnmiesSlain(score);
}

// ---- immortality ----

bool Kestova::IsAlive() {
    return Immortal() || VekBase::IsAlive();
}

bool Kestova::CanReduceLives() {
    return !Immortal() && VekBase::CanReduceLives();
}

bool Kestova::IsInStealthMode() {
    // Enemies leave the crackling body alone.
    return VekBase::IsInStealthMode() || (health < 1 && Immortal());
}

void Kestova::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                     engine::Behaviour* damageSender, float hitX, float hitY) {
    // Each hit on the fallen body starts the wait for the revival over; the 5 s limit in Update
    // still ends it.
    if (health < 1 && Immortal()) immortalDeathCounter = 0.0f;
    if (usingSpecial) return;
    Quennix::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void Kestova::Death(float xI_, float yI_, const DamageObject* damage) {
    usingSpecial = false;
    if (Immortal()) {
        immortalDeathCounter = 0.0f;
        levelUpZapCounter = 0.0f;
        // Lasts beyond the wait for the revival, so the crackle does not stop early.
        levelUpZapTime = immortalDeathDuration + 0.5f;
    }
    VekBase::Death(xI_, yI_, damage);
    Map::ForgetPlayer(playerNum(), false, true);
}

void Kestova::CheckNotifyDeathType() {
    // The report waits until the time for a revival is over; at level 1 or below it goes out at
    // once.
    if (Now() - deathTime > immortalDeathDuration || TestMarvadiAnim::SpecialAmmo() <= 1)
        VekBase::CheckNotifyDeathType();
}

void Kestova::Gib(DamageType type, float xI_, float yI_) {
    VekBase::Gib(type, xI_, yI_);
    // Within 0.33 s of the death, a gibbing still replaces the recorded cause; later, only an
    // unassigned one is filled in.
    if (deathType != DeathType::Unassigned && Now() - deathTime >= 0.33) return;
    SetDeathType(type, -100);
    NotifyDeathType();
}

void Kestova::Revive() {
    health = 1;
    yI = 260.0f;
    SetActionState(ActionState::Jumping);
    SetInvulnerable(0.5f, true, false);
    CreateElectricShockPuff(2.0f);
    deadTimeCounter = 0.0f;
    // He comes back at level 0 with a clean score; the count is every peer's
    // own, since each runs the revival.
    _specialAmmo = 0;
    UnitWorld::Current().SetSpecialAmmo(playerNum(), 0);
    // Has to fall with the level: with the old count kept, the next kill would give the lost
    // levels straight back.
    enemiesSlain = 0;
    CalculateImmortalValues();
    deathType = DeathType::Unassigned;
    deathTime = -10.0f;
    // Cleared so that his next death is recorded and reported as a new one.
    deathNotificationSent = hasNotifiedDeathType = hasReportedKill = false;
    isZombie = false;
    UnitWorld::Current().SetAvatarCalm(playerNum(), usePrimaryAvatar);
    ChangeFrame();
}

// ---- the frame step ----

void Kestova::Update() {
    VekBase::Update();
    // No wall climbing while the sword is raised or cutting, frames 7 to 4.
    canWallClimb = gunFrame <= 3 && !usingSpecial;
    // Each kill adds a fifth to the charging rate: five kills double it.
    electricPunchCharge += t * (1.0f + 0.2f * static_cast<float>(enemiesSlain));
    if (health < 1 && Immortal()) {
        levelUpZapTime = 1.0f;
        immortalDeathCounter += t;
        if (immortalDeathCounter > immortalDeathDuration - 0.1f || Now() - deathTime > 5.0)
            Revive();
    }
    // Stands before the health check because a fallen body crackles too.
    RunCrackle();
    if (health < 1) return;
    // Near the top he trails afterimages and throws sparks.
    const int top = maxSpecialAmmo;
    const int level = SpecialAmmo();
    if (level == top - 1 || level >= top) {
        // One level below the top he leaves an image every 0.1 s and a spark every 2.5 s; at the
        // top every 0.045 s and about 0.68 s.
        const float gap = level >= top ? 0.045f : 0.1f;
        const int sparkEvery = level >= top ? 15 : 25;
        leveledUpCounter += t;
        while (leveledUpCounter > gap) {
            leveledUpCounter -= gap;
            CreateFaderTrailInstance();
            if (++leveledUpTrailCount % sparkEvery == 0) Spark();
        }
    }
}

void Kestova::RunCrackle() {
    if (levelUpZapTime <= 0.0f) return;
    levelUpZapTime -= t;
    const bool alive = health >= 1;
    // Half the pace on a fallen body: a burst every 0.4 s instead of 0.2.
    levelUpZapCounter += alive ? t : t / 2.0f;
    while (levelUpZapCounter > 0.2f) {
        levelUpZapCounter -= 0.2f;
        // Protection still running is not renewed. Bursts come 0.2 s apart and it lasts 0.25 s, so
        // if nothing else protects him, every second burst grants it.
        if (alive && !invulnerable()) SetInvulnerable(0.25f, true, false);
        if (!alive && immortalDeathCounter > 0.5f) ZapDeadBody();
        PlaySpecialAttackSound(0.23f);
        CreateElectricShockPuff(3.0f);
        // Every second burst also strikes the units around him.
        if (levelUpZapCount++ % 2 == 1) ChargeDischarge();
    }
}

void Kestova::Spark() {
    PlaySpecialAttackSound(0.13f);
    CreateElectricShockPuff(3.0f);
    ChargeDischarge();
}

void Kestova::ChargeDischarge() {
    MapUnitHits::HitUnits(this, playerNum(), 3, 1, DamageType::Plasma, 14.0f, 10.0f, x, y + 4.0f,
                          0.0f, 0.0f, true, false, true, alreadyHit, false, false);
    // The list is shared with the sword; emptied here, it lets the next discharge strike the same
    // units again.
    alreadyHit.clear();
}

KAVOX_REGISTER(Kestova) {}
