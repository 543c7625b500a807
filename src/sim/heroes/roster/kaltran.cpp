/*
 * Fights with alternating fists, a placed return zone and air dashes that end in blasts. UseFire
 * clears the hit state, FireWeapon lands the blow at once and records what it struck, and RunGun
 * then plays out the arm and picks the sound from that record. The zone is held in currentZone,
 * which UseSpecial, ReleaseSpecial and the standing pose consult. While a dash runs, its Run
 * method strikes along the way, and the wall, ceiling and landing handlers test airdashTime and
 * airdashDirection to set off MakeDashBlast.
 */
#include "heroes/roster/kaltran.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "objects/zip_line.hpp"
#include "projectiles/return_zone.hpp"
#include "terrain/explosion_ground_wave.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

namespace {
// A punch runs its arm through five cells, one every 0.0334 s.
constexpr float kPunchStep = 0.0334f;
// The row of his sheet whose cells show the punches: four strips of five
// (standing left and right arm, ducking left and right arm) after the cell of
// the zone-holding pose.
constexpr int kPunchRow = 16;
}  // namespace

void Kaltran::RegisterTemplates(engine::Engine& e) {
    // A second call finds the template in place and changes nothing.
    if (e.HasTemplate(kReturnZoneTemplate)) return;
    e.RegisterTemplate(kReturnZoneTemplate,
                       [](engine::GameObject& go) { go.AddComponent<ProjectileReturnZone>(); });
}

void Kaltran::Awake() {
    // Here and in most overrides below the call goes straight to VekBase, which leaves out what
    // Quennix adds in between.
    VekBase::Awake();
    canAirdash = true;
}

void Kaltran::Start() {
    minDashTapTime = 0.33f;
    VekBase::Start();
    SetAirdashAvailable();
    // The template's own life becomes the upper limit in ReleaseSpecial. It has to be registered
    // before he starts, or the default of 3 s stays.
    if (engine::GameObject* t = engine::Engine::Current().FindTemplate(kReturnZoneTemplate))
        if (auto* z = t->GetComponent<ProjectileReturnZone>()) zoneTemplateLife_ = z->life;
}

void Kaltran::Update() {
    VekBase::Update();
    stampDelay -= t;
}

void Kaltran::Jump(bool wallJump) {
    // Melee held with jump is the upward dash.
    if (holdingHighFive && airdashUpAvailable && CanAirDash(DirectionEnum::Up)) {
        // Airdash is given no direction, so up is marked as held first, as though he had pressed
        // it together with jump.
        up = true;
        Airdash(true);
        return;
    }
    VekBase::Jump(wallJump);
}

void Kaltran::AnimateIdle() {
    if (stampDelay <= 0.0f) {
        VekBase::AnimateIdle();
        return;
    }
    // The landing pose after a downward dash.
    DeactivateGun();
    frameRate = 0.066f;
    // Land starts the count at -3, so cell 6 holds through frame 0; cells 7 to 9 follow, and the
    // last stays.
    SetCell(6 + std::clamp(frame(), 0, 3), 8);
    // Either this or the countdown in Update ends the pose, whichever comes first.
    if (frame() > 6) stampDelay = 0.0f;
}

// ---- the punches ----

void Kaltran::UseFire() {
    // A fresh blow from just ahead of the hero; unlike Quennix's swing it
    // sets no gun frame of its own and gives no burst of speed.
    alreadyHit.clear();
    // RunGun reads these flags a step later to choose the sound, so a result left from the last
    // punch would be heard on a miss.
    hasHitWithWall = hasHitWithSlice = false;
    const float f = FacingSign();
    FireWeapon(x + 10.0f * f, y + 6.5f, 250.0f * f, 0.0f);
    PlayAttackSound();
    Map::DisturbWildLife(x, y, 60.0f, playerNum());
}

void Kaltran::FireWeapon(float x_, float y_, float, float) {
    const float f = FacingSign();
    if (ZipLine* zip = attachedToZipline.get()) {
        // On a zipline the fist becomes a sideways dash off it.
        zip->DetachUnit(this);
        if (f > 0.0f)
            AirDashRight();
        else
            AirDashLeft();
        return;
    }
    Map::HurtWildLife(x_ + 13.0f * f, y_ + 5.0f, 12.0f);
    // Counted up before SetGunFrame, which takes the arm from its parity; the first punch is
    // therefore number 1, the odd arm.
    ++punchingIndex;
    gunCounter = 0.0f;
    gunFrame = 1;
    SetGunFrame();
    float reach = 12.0f * f;
    ConstrainToFragileBarriers(reach, 16.0f);
    const int layers = groundLayer | engine::LayerMask::GetMask({"FLUI"});
    MapCollision& world = Map::Collision();
    // The ray starts 12 behind the fist, which is 2 behind his own x, so a wall he already presses
    // against is still found. It runs 19 forward at 12 above his y; if it finds nothing, a second
    // one tries at 17.
    auto hit = world.Raycast({x_ - 12.0f * f, y_ + 5.5f, 0.0f}, {f, 0.0f, 0.0f}, 19.0f, layers);
    if (!hit || !hit->object)
        hit = world.Raycast({x_ - 12.0f * f, y_ + 10.5f, 0.0f}, {f, 0.0f, 0.0f}, 19.0f, layers);
    if (!hit || !hit->object) {
        hasHitWithWall = false;
        // With no wall in the way only units are struck, over a wider reach than beside a wall.
        hasHitWithSlice =
            MapUnitHits::HitUnits(this, this, playerNum(), 5, DamageType::Melee, 12.0f, 9.0f, x_,
                                  y_, 520.0f * f, 460.0f, false, true, false, true);
        return;
    }
    MakeEffects(hit->point.x + 4.0f * f, hit->point.y);
    MapController::Damage_Local(this, hit->object, 9, DamageType::Bullet, xI + 200.0f * f, 0.0f, x_,
                                y_);
    // The wall takes 9 and units near the fist still take 5. Both flags can be set by one punch;
    // RunGun then lets the slice sound win.
    hasHitWithWall = true;
    hasHitWithSlice =
        MapUnitHits::HitUnits(this, playerNum(), 5, DamageType::Melee, 6.0f, x_, y_, 520.0f * f,
                              460.0f, false, true, false, alreadyHit, false, false);
    Map::DisturbWildLife(x_, y_, 80.0f, playerNum());
}

void Kaltran::SetGunFrame() {
    const int arm = punchingIndex % 2;
    // Cells are 32 pixels wide and a strip of five takes 160. Ducking, odd arm, frame 2: 64 + 320
    // + 160 = 544.
    const int offset = (ducking ? 320 : 0) + (arm == 1 ? 160 : 0);
    if (engine::SpriteSM* g = gunSprite.get())
        g->SetLowerLeftPixel({static_cast<float>(gunFrame * 32 + offset), 32.0f});
}

void Kaltran::RunGun() {
    // The punch stands still while he drags on a wall and goes on from the same frame afterwards.
    if (WallDrag()) return;
    if (gunFrame > 0) {
        gunCounter += t;
        if (gunCounter > kPunchStep) {
            // One step is taken off instead of setting the counter to zero, so the time left over
            // counts toward the next frame.
            gunCounter -= kPunchStep;
            ++gunFrame;
            if (gunFrame > 5) gunFrame = 0;
            SetGunFrame();
            // Reached once in a punch, one step after the blow, so its sound plays a single time.
            if (gunFrame == 2) {
                if (hasHitWithSlice)
                    PlaySliceSound();
                else if (hasHitWithWall)
                    PlayWallSound();
            }
        }
    }
    // These states draw the body themselves; the punch's timing above still runs, but its cells
    // must not cover theirs.
    if (health <= 0 || usingSpecial || doingMelee || airdashTime > 0.0f || stampDelay > 0.0f)
        return;
    // His sheet draws the arm with the body: the punch's strip while it runs,
    // the zone held up in front while it catches shots and he stands.
    if (gunFrame > 0) {
        // Strips count from 0 and gunFrame from 1, so cell 0 stays free for the zone pose. Ducking
        // with the odd arm is strip 3, cells 16 to 20.
        const int strip = (ducking ? 2 : 0) + punchingIndex % 2;
        SetCell(gunFrame + 5 * strip, kPunchRow);
    } else if (ZoneActive() && actionState() == ActionState::Idle) {
        SetCell(0, kPunchRow);
    }
}

void Kaltran::SetGunPosition(float xOffset, float yOffset) {
    if (engine::SpriteSM* g = gunSprite.get())
        g->transform().SetLocalPosition({xOffset + 4.0f, yOffset, -1.0f});
}

void Kaltran::MakeEffects(float x_, float y_) {
    EffectFeedback::Get().WhiteFlashPop(x_, y_);
}

// ---- the return zone ----

bool Kaltran::ZoneActive() const {
    const ProjectileReturnZone* z = currentZone.get();
    // A zone whose life has run out no longer counts, even if its object is still there.
    return z != nullptr && z->life > 0.0f;
}

void Kaltran::AnimateSpecial() {
    DeactivateGun();
    frameRate = 0.0334f;
    SetCell(16 + std::clamp(frame(), 0, 4), 1);
    // The zone appears on the third frame of the gesture, and frame 4 gives the gun back.
    if (frame() == 2) UseSpecial();
    if (frame() >= 4) {
        SetFrame(0);
        ActivateGun();
        usingSpecial = false;
    }
}

void Kaltran::UseSpecial() {
    if (SpecialAmmo() <= 0) return;
    // One zone at a time, and more than 0.33 s between two; the starting value of -10 lets the
    // first through.
    if (Now() - lastReturnZoneTime <= 0.33 || ZoneActive()) return;
    SetInvulnerable(0.2f, false, false);
    SetSpecialAmmo(SpecialAmmo() - 1);
    lastReturnZoneTime = Now();
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* prefab = e.FindTemplate(kReturnZoneTemplate);
    // Emptied before the lookups, so the early returns below leave no old zone in the reference.
    currentZone = nullptr;
    if (prefab == nullptr) return;
    const float f = FacingSign();
    engine::GameObject& go =
        e.Instantiate(*prefab, {x + 10.0f * f, y + 7.0f, 0.0f}, engine::Quaternion::identity());
    auto* zone = go.GetComponent<ProjectileReturnZone>();
    if (zone == nullptr) return;
    zone->playerNum = playerNum();
    zone->firedBy = this;
    // It travels with him.
    go.transform().SetParent(&transform(), true);
    currentZone = zone;
    EffectFeedback::Get().WhiteFlashPop(x + 10.0f * f, y + 7.0f);
}

void Kaltran::ReleaseSpecial() {
    VekBase::ReleaseSpecial();
    // Letting go of the button costs the zone a second: 2.5 s left become 1.5, and 0.4 become
    // 0.01, never 0. The template's life must be at least 0.01, since std::clamp needs its bounds
    // in order.
    if (ProjectileReturnZone* z = currentZone.get(); z != nullptr && z->life > 0.0f)
        z->life = std::clamp(z->life - 1.0f, 0.01f, zoneTemplateLife_);
}

// ---- the air dashes ----

void Kaltran::PlayAirDashChargeUpSound() {
    PlayMeleeClip(&SoundHolder::panic, 0.6f);
}

bool Kaltran::HeldDirectionCanDash() {
    // One usable direction is enough: with up already spent and right still free, holding both
    // returns true.
    return (up && CanAirDash(DirectionEnum::Up)) || (right && CanAirDash(DirectionEnum::Right)) ||
           (left && CanAirDash(DirectionEnum::Left)) || (down && CanAirDash(DirectionEnum::Down));
}

void Kaltran::PressDashButton() {
    // Only a fresh press starts a dash; holding the button does not start another. The base gets
    // the press in either case.
    if (canAirdash && HeldDirectionCanDash() && !wasdashButton) Airdash(true);
    VekBase::PressDashButton();
}

void Kaltran::PressHighFiveMelee(bool) {
    // Melee with a direction is an air dash.
    if (HeldDirectionCanDash()) {
        // The return stands outside this test, so a button kept down with a direction starts no
        // ordinary melee either.
        if (!wasHighFive) Airdash(true);
        return;
    }
    if (airdashTime <= 0.0f) VekBase::PressHighFiveMelee(false);
}

void Kaltran::DashStrike(int damage, float cx, float cy, float pushX, float pushY) {
    // Strikes at most once a call and then owes 0.0333 s, so at 60 frames a second about every
    // second frame hits. A counter at 0 strikes on the dash's first frame.
    specialAttackDashCounter += t;
    if (specialAttackDashCounter <= 0.0f) return;
    specialAttackDashCounter -= 0.0333f;
    MapUnitHits::HitUnits(this, this, playerNum(), damage, DamageType::Crush, 9.0f, 9.0f, cx, cy,
                          pushX, pushY, true, true, true, true);
}

void Kaltran::DashAfterimages() {
    // Unscaled time keeps the trail's pace when the game's time is slowed. The loop makes up for
    // long frames: 0.25 s gives two images and keeps 0.05 s. The rate must stay above 0 or the
    // loop would not end.
    airdashFadeCounter += engine::Time::unscaledDeltaTime();
    while (airdashFadeCounter > airdashFadeRate) {
        airdashFadeCounter -= airdashFadeRate;
        CreateFaderTrailInstance();
    }
}

void Kaltran::RunLeftAirDash() {
    VekBase::RunLeftAirDash();
    DashStrike(1, x, y, xI * 0.3f, 500.0f + OwnRandomValue() * 200.0f);
    // The strike runs from the start of the dash, the trail only once airDashDelay is used up.
    if (airDashDelay <= 0.0f) DashAfterimages();
}

void Kaltran::RunRightAirDash() {
    VekBase::RunRightAirDash();
    DashStrike(1, x, y, xI * 0.3f, 500.0f + OwnRandomValue() * 200.0f);
    if (airDashDelay <= 0.0f) DashAfterimages();
}

void Kaltran::RunDownwardDash() {
    VekBase::RunDownwardDash();
    DashStrike(3, x, y - 5.0f, 0.0f, 200.0f);
    if (yI < -100.0f) {
        DashAfterimages();
        // Protection starts within 30 of the ground, before the slam; Land then gives its own.
        if (y < groundHeight + 30.0f) SetInvulnerable(0.35f, false, false);
    }
}

void Kaltran::RunUpwardDash() {
    DashStrike(3, x, y + 8.0f, 0.0f, 200.0f);
    VekBase::RunUpwardDash();
    DashAfterimages();
}

// Hurts units and ground around the point. The wave and the shaken trees are for walls and floor;
// HitCeiling passes false.
void Kaltran::MakeDashBlast(float xPoint, float yPoint, bool groundWave) {
    MapUnitBlasts::ExplodeUnits(this, 25, DamageType::Crush, 64.0f, 20.0f, xPoint, yPoint, 300.0f,
                                240.0f, playerNum(), false, false, true);
    MapController::DamageGround(this, 15, DamageType::Explosion, 25.0f, xPoint, yPoint);
    EffectFeedback::Get().WhiteFlashPop(xPoint, yPoint);
    if (groundWave) {
        ExplosionGroundWave::Spawn(GroundWaveKind::Ground, xPoint, yPoint + 1.0f, 80.0f);
        Map::ShakeTrees(x, y, 64.0f, 32.0f, 64.0f);
    }
    Map::DisturbWildLife(x, y, 48.0f, playerNum());
}

void Kaltran::HitCeiling(const GridProbe::Hit& ceilingHit) {
    if (airdashTime > 0.0f && airdashDirection == DirectionEnum::Up) {
        MakeDashBlast(x, y + headHeight + 5.0f, false);
        // Ending the dash here keeps the next contact with the ceiling from setting off another
        // blast.
        airdashTime = 0.0f;
    }
    VekBase::HitCeiling(ceilingHit);
}

// A wall stops a dash toward it in a blast that throws him back; it never
// cancels his melee (the swordsmen's walls replace the hero base's).
void Kaltran::HitRightWall() {
    TestMarvadiAnim::HitRightWall();
    // Only a dash toward this side blasts; brushing the right wall in any other dash leaves that
    // dash running.
    if (airdashTime <= 0.0f || airdashDirection != DirectionEnum::Right) return;
    MakeDashBlast(x + 7.0f, y + 5.0f, true);
    // Direction and time are both cleared, so further contact with the wall does not repeat the
    // blast.
    airdashDirection = DirectionEnum::Any;
    xIBlast = -100.0f;
    yI += 50.0f;
    airdashTime = 0.0f;
}

void Kaltran::HitLeftWall() {
    TestMarvadiAnim::HitLeftWall();
    if (airdashTime <= 0.0f || airdashDirection != DirectionEnum::Left) return;
    MakeDashBlast(x - 7.0f, y + 5.0f, true);
    airdashDirection = DirectionEnum::Any;
    xIBlast = 100.0f;
    yI += 50.0f;
    airdashTime = 0.0f;
}

void Kaltran::Land() {
    SetAirdashAvailable();
    // The slam is recognised by a downward dash that is still running; any other landing only
    // renews the dashes.
    if (airdashTime > 0.0f && airdashDirection == DirectionEnum::Down) {
        MakeDashBlast(x, groundHeight, true);
        const float ground = GetGroundHeightGround();
        // He is set onto the ground only when it lies within 24 of him; farther off, his height is
        // left alone.
        if (std::abs(ground - y) <= 24.0f) y = groundHeight = ground;
        // Holds the landing pose in AnimateIdle and keeps RunGun from drawing over it.
        stampDelay = 0.4f;
        SetFrame(-3);
        SetInvulnerable(downSlamInvulnerabilityTime, false, false);
    }
    VekBase::Land();
}

KAVOX_REGISTER(Kaltran) {}
