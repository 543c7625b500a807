/*
 * Runs the weapons that ride on a tank: a base weapon with health, hurt flash, delayed death and a
 * firing timer, four kinds built on it, and their muzzle flash and hatch animations. Fire() only
 * raises a flag; RunFiring, called from the weapon's Update, waits out the delay, spaces the shots
 * and calls FireWeapon, which advances the burst's index. When a burst is over, the flag drops and
 * a new delay starts. Random numbers come from the tank's own stream, so peers must make the same
 * draws in the same order, whether or not they spawn the shot.
 */
#include "vehicles/tank_weapons.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/weapon_looks_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "players/hero_controller.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "rules/game_state.hpp"
#include "units/character_controller.hpp"
#include "units/unit_blasts.hpp"
#include "vehicles/tank.hpp"

KAVOX_REGISTER(TankRocketHole) {}
KAVOX_REGISTER(TankHatch) {}
KAVOX_REGISTER(TankWeapon) {}
KAVOX_REGISTER(TankCannon) {}
KAVOX_REGISTER(TankChaingun) {}
KAVOX_REGISTER(TankrocketBattery) {}
KAVOX_REGISTER(TankMookLauncher) {}

namespace {

constexpr float kMaxT = 0.0334f;

// A long frame counts as at most 0.0334 s and a negative one as none, so after a stall the firing
// timers run late instead of releasing several shots at once.
float ClampedT() {
    return std::clamp(engine::Time::deltaTime(), 0.0f, kMaxT);
}

// Gives null for an empty name or when no engine is running, so callers test the result before
// they spawn.
engine::GameObject* TemplateNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FindTemplate(name) : nullptr;
}

}  // namespace

// ---- the flash ----

void TankRocketHole::Awake() {
    sprite = GetComponent<engine::SpriteSM>();
    if (sprite) {
        lowerLeftPixel = sprite->lowerLeftPixel();
        pixelDimensions = sprite->pixelDimensions();
    }
}

// Shows the first flash cell at once. Taking firstFrameDelay off the counter keeps that cell up
// for frameRate plus the delay; the later cells last frameRate each.
void TankRocketHole::Fire() {
    fired = true;
    frame = 1;
    ShowFrame();
    fireCounter -= firstFrameDelay;
}

void TankRocketHole::Update() {
    if (!fired) return;
    fireCounter += engine::Time::deltaTime();
    if (fireCounter > frameRate) {
        fireCounter -= frameRate;
        ++frame;
        ShowFrame();
    }
}

void TankRocketHole::ShowFrame() {
    // The pause frame stays half a second longer, because the counter has to climb back from the
    // debt first.
    if (frame == pauseFrame) fireCounter -= 0.5f;
    // Past the last frame the strip returns to cell 0, the resting look, and Update stands still
    // until the next Fire().
    if (frame >= endFrame) {
        frame = 0;
        fired = false;
    }
    if (sprite)
        sprite->SetLowerLeftPixel(lowerLeftPixel.x + frame * pixelDimensions.x, lowerLeftPixel.y);
}

// ---- the hatch ----

void TankHatch::Awake() {
    sprite = GetComponent<engine::SpriteSM>();
    if (sprite) firstCellX = sprite->lowerLeftPixel().x;
}

void TankHatch::Open() {
    // Asking again while it is already opening plays no second sound. Opening during a close
    // reverses from the cell reached so far.
    if (!opening) {
        ++soundsPlayed;
        SoundFeedback::Get().PlayNamedClipAt("tank_hatch", hatchVolume, transform().position());
    }
    opening = true;
    closing = false;
    // Update switches the component off when the movement ends, so each new movement has to switch
    // it on again.
    SetEnabled(true);
    // The flag tells what was last asked for and changes at once, about 0.1 s before the cells
    // have caught up.
    open = true;
}

void TankHatch::Close() {
    if (!closing) {
        ++soundsPlayed;
        SoundFeedback::Get().PlayNamedClipAt("tank_hatch", hatchVolume, transform().position());
    }
    closing = true;
    opening = false;
    SetEnabled(true);
    open = false;
}

void TankHatch::Update() {
    counter += engine::Time::deltaTime();
    // The cell follows the frame once this step is done.
    struct Show {
        TankHatch& h;
        ~Show() {
            if (h.sprite)
                h.sprite->SetLowerLeftPixel(h.firstCellX + h.frame * h.sprite->pixelDimensions().x,
                                            h.sprite->lowerLeftPixel().y);
        }
    } show{*this};
    // Steps are 0.033 s each, and a long frame catches up by taking several. From closed, the
    // frames go 1, 2, 3, and 3 is fully open; closing counts back to 0.
    while (counter >= 0.033f) {
        counter -= 0.033f;
        if (opening) {
            ++frame;
            if (frame > 2) {
                frame = 3;
                opening = false;
                SetEnabled(false);
                return;
            }
        } else if (closing) {
            --frame;
            if (frame < 1) {
                frame = 0;
                closing = false;
                SetEnabled(false);
                return;
            }
        } else {
            SetEnabled(false);
            return;
        }
    }
}

// ---- the base weapon ----

TankWeapon::TankWeapon() {
    health = 3;
}

void TankWeapon::Awake() {
    Unit::Awake();
    sprite = GetComponent<engine::SpriteSM>();
    if (transform().parent()) {
        // Climbs to the topmost parent and searches down from there, so the tank is found even
        // when it sits on another branch than the weapon. Without a parent, tank stays null and
        // the helpers below fall back to their own answers.
        engine::Transform* root = &transform();
        while (root->parent()) root = root->parent();
        tank = root->gameObject().GetComponentInChildren<Tank>(true);
    }
    if (sprite) spritePixelWidth = static_cast<int>(sprite->pixelDimensions().x);
    groundLayer = engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
}

void TankWeapon::Start() {
    width = 10.0f;
    height = 14.0f;
    x = transform().position().x;
    y = transform().position().y;
    SetPlayerNum(-1);
    SetInvulnerable(false);
    Map::RegisterUnit(this, false);
}

// The weapon is carried by its parent, so its unit position is read back from the transform before
// anything uses it. Firing comes last: a weapon whose delayed death falls in this step has no
// health left and fires nothing.
void TankWeapon::Update() {
    t = ClampedT();
    x = transform().position().x;
    y = transform().position().y;
    RunHurt();
    // deathDelayTime is a countdown that does nothing at 0. The health test keeps a weapon that
    // was shot down in the meantime from dying a second time.
    if (health > 0 && deathDelayTime > 0.0f) {
        deathDelayTime -= t;
        if (deathDelayTime <= 0.0f) Death(0.0f, 0.0f, nullptr);
    }
    RunFiring();
}

void TankWeapon::RunHurt() {
    if (hurtCounter <= 0.0f) return;
    hurtCounter -= t;
    if (hurtCounter <= 0.0f) flash = false;
}

int TankWeapon::FacingDirection() const {
    return tank ? tank->facingDirection : -1;
}

bool TankWeapon::OwnerDecides() const {
    return tank ? tank->IsLocalMook() : IsLocalMook();
}

// Without a tank the answer is the middle value, 0.5, which gives a grenade no sideways throw.
float TankWeapon::RandomValue() {
    return tank ? tank->RandomValue() : 0.5f;
}

engine::GameObject* TankWeapon::ShotPrefab() const {
    return TemplateNamed(projectileTemplate);
}

// Cells lie in one row, so cell 3 of a 64-pixel sheet starts at pixel 192. The number is kept even
// when there is no sprite to show it.
void TankWeapon::ShowCell(int cell) {
    cellShown_ = cell;
    if (sprite)
        sprite->SetLowerLeftPixel(static_cast<float>(cell * spritePixelWidth),
                                  sprite->lowerLeftPixel().y);
}

// Hides the holes while the weapon turns or once it is dead, and shows them again at turn frame 0.
// hidingHoles remembers the state, so the objects are switched only when it changes. A turn also
// sets fireIndex to 0, so a burst it cuts short starts over from the first hole.
void TankWeapon::HoleUpForTheTurn(std::vector<engine::Ref<TankRocketHole>>& holes,
                                  bool& hidingHoles) {
    auto show = [&](bool shown) {
        hidingHoles = !shown;
        for (auto& hole : holes)
            if (hole) hole->gameObject().SetActive(shown);
    };
    if (health <= 0) {
        if (!hidingHoles) show(false);
    } else if (hidingHoles) {
        if (currentTurnFrame == 0) show(true);
    } else if (currentTurnFrame >= 1) {
        show(false);
        fireIndex = 0;
    }
}

void TankWeapon::StopFiring() {
    fireCounter = 0.0f;
    fire = false;
}

// wasFire holds the flag as the last RunFiring left it, so only a new press clears the counter.
// Holding the button down keeps the spacing between shots.
void TankWeapon::Fire() {
    if (!wasFire) fireCounter = 0.0f;
    fire = true;
}

void TankWeapon::RunFiring() {
    // The delay runs down whether or not the button is pressed, so waiting between bursts counts
    // toward it.
    fireDelay -= t;
    if (fire && health > 0 && tank && tank->CanFire() && fireDelay <= 0.0f) {
        fireCounter += t;
        // After a new press the counter starts at 0, so the first shot comes in the first step
        // allowed to fire. Each shot then takes fireRate off, and the next one waits until the
        // counter is above 0 again.
        if (fireCounter > 0.0f) {
            fireCounter -= fireRate;
            FireWeapon(fireIndex);
        }
    }
    wasFire = fire;
}

// The index is fireIndex, passed by reference, so clearing it here restarts the burst. The base
// weapon fires four times, then rests for 2 s.
void TankWeapon::FireWeapon(int& index) {
    ++index;
    ++shotsFired;
    if (index >= 4) {
        fire = false;
        fireDelay = 2.0f;
        index = 0;
    }
}

// A dead weapon keeps its death cell. For a living one, each turn step drops the fire flag, so a
// burst does not go on through the turn.
void TankWeapon::SetSpriteTurn(int frame_) {
    if (health <= 0) return;
    fire = false;
    currentTurnFrame = frame_;
    ShowCell(frame_);
}

void TankWeapon::SetDeathFrame() {
    ShowCell(5);
}

void TankWeapon::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                        engine::Behaviour* damageSender, float hitX, float hitY) {
    (void)direction;
    (void)hitX;
    (void)hitY;
    if (health < 1) return;
    // The window is timed by the weapon's own lastDamageTime, so hits on the hull do not use it
    // up. The flash shows even when the hit counts for nothing.
    damage = Tank::CountInDamageWindow(damage, damageType, lastDamageTime);
    flash = true;
    hurtCounter = kMaxT;
    health -= damage;
    // Elsewhere a hit shows, but the weapon ends only on the vehicle's owner's word.
    if (tank && !tank->Decides() && health < 1) health = 1;
    if (health < 1) {
        DamageObject record(damage, damageType, xI_, yI_, x, y, damageSender);
        Death(xI_, yI_, &record);
    }
}

void TankWeapon::Death(float xI_, float yI_, const DamageObject* damage) {
    if (actionState() == ActionState::Dead && health <= 0) return;
    // Health goes to 0 before the blast below, so a hit that the blast sends back to this weapon
    // is turned away by Damage instead of starting the death again.
    health = 0;
    SetDeathFrame();
    MakeEffectsDeath(xI_, yI_);
    Map::RemoveUnit(this);
    Unit::Death(xI_, yI_, damage);
}

void TankWeapon::MakeEffectsDeath(float xI_, float yI_) {
    (void)xI_;
    (void)yI_;
    Tank::ShowWreckBurst(*this);
    MapController::BurnUnitsAround_NotNetworked(this, -1, 1, 64.0f, x, y, true, true);
    MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Explosion, 32.0f, 16.0f, x, y + 7.0f, 200.0f,
                                300.0f, 10, false, false, true);
}

// Shortens the step xIT so the weapon's side stops at a wall. Two rays, 32 and 16 above its foot,
// start 8 behind its middle; the lower is cast only when the upper misses. With x 100,
// physicalWidth 20, a wall at 78 and a step of -5, the side would reach 75, so the step becomes
// -2.
void TankWeapon::ConstrainToWalls(float xI_, float& xIT) {
    engine::RaycastHit hit;
    if (xI_ < 0.0f) {
        const bool got = engine::Physics::Raycast({x + 8.0f, y + 32.0f, 0.0f}, {-1, 0, 0}, hit,
                                                  physicalWidth + 16.0f, groundLayer) ||
                         engine::Physics::Raycast({x + 8.0f, y + 16.0f, 0.0f}, {-1, 0, 0}, hit,
                                                  physicalWidth + 16.0f, groundLayer);
        if (got && hit.point.x > x + xIT - physicalWidth) xIT = hit.point.x - x + physicalWidth;
    } else if (xI_ > 0.0f) {
        const bool got = engine::Physics::Raycast({x - 8.0f, y + 32.0f, 0.0f}, {1, 0, 0}, hit,
                                                  physicalWidth + 16.0f, groundLayer) ||
                         engine::Physics::Raycast({x - 8.0f, y + 16.0f, 0.0f}, {1, 0, 0}, hit,
                                                  physicalWidth + 16.0f, groundLayer);
        if (got && hit.point.x < x + xIT + physicalWidth) xIT = hit.point.x - x - physicalWidth;
    }
    // Standing still or meeting no wall stores an empty hit, which clears one left from an earlier
    // step.
    if (raycastHit.collider || hit.collider) raycastHit = hit;
}

// ---- the cannon ----

TankCannon::TankCannon() {
    projectileTemplate = "Heavy Shell";
    attackClip = "tank_cannon";
}

void TankCannon::Update() {
    TankWeapon::Update();
    if (health <= 0) return;
    // Without a living target the barrel keeps the last angle it was given.
    if (targetPlayerNum >= 0 && targetPlayerNum <= 4 &&
        PlayerQueries::PlayerIsAlive(targetPlayerNum)) {
        const engine::Vector3 p = PlayerQueries::GetPlayerPos(targetPlayerNum);
        const float dx = p.x - x, dy = p.y - y;
        // Taking the distance as negative mirrors each target to the left, the side the barrel
        // points to, so one formula serves both facings. A hero 100 away and 10 higher gives about
        // 174.3 degrees, then -5.7: negative angles aim up. The clamp allows 10 degrees either
        // way.
        float a = std::atan2(dy, -std::abs(dx)) * 180.0f / 3.14159265f;
        if (a < 0.0f)
            a += 180.0f;
        else if (a > 0.0f)
            a -= 180.0f;
        targetAngle = std::clamp(a, -10.0f, 10.0f);
    }
    // The barrel turns at 15 degrees a second, so a swing from one limit to the other takes about
    // 1.3 s. Landing on the target within one step keeps it from trembling around it.
    const float step = 15.0f * engine::Time::deltaTime();
    if (std::abs(targetAngle - barrelAngle) <= step)
        barrelAngle = targetAngle;
    else
        barrelAngle += targetAngle > barrelAngle ? step : -step;
    if (nozzle) nozzle->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, barrelAngle));
    if (special) {
        specialCounter += t;
        throwingGrenadesDelay -= t;
        if (throwingGrenadesDelay <= 0.0f) {
            // Grenades leave 0.3 s apart between 0.6 s, when the hatch delay ends, and 1.7 s:
            // about four of them. The hatch then stays open until 2.3 s.
            if (specialCounter < 1.7f) {
                specialFireCounter += t;
                if (specialFireCounter > 0.0f) {
                    specialFireCounter -= 0.3f;
                    ThrowGrenade();
                }
            } else if (specialCounter > 2.3f) {
                special = false;
                if (hatch) hatch->Close();
            }
        }
    }
}

void TankCannon::UseSpecial() {
    specialCounter = 0.0f;
    if (hatch) hatch->Open();
    throwingGrenadesDelay = 0.6f;
    special = true;
}

void TankCannon::ThrowGrenade() {
    ++thrownGrenadeCount;
    SoundFeedback::Get().PlayNamedClipAt("tank_grenade_throw", 0.66f, transform().position());
    // Both draws from the vehicle's stream on every peer, so the streams stay in step.
    const float rx = 2.0f * RandomValue() - 1.0f, ry = RandomValue();
    if (!OwnerDecides()) return;
    engine::GameObject* prefab = TemplateNamed(bigGrenade);
    if (!prefab) return;
    const engine::Vector3 at = hatch ? hatch->transform().position() : transform().position();
    ProjectileController::SpawnGrenadeOverNetwork(*prefab, this, at.x, at.y + 8.0f, 0.001f, 0.0f,
                                                  100.0f * rx, std::abs(ry) + 170.0f, -15, 1.0f);
}

void TankCannon::FireWeapon(int& index) {
    // The barrel points along its own -x: the muzzle is nozzleLength out along it.
    const float facing = static_cast<float>(FacingDirection());
    const float rad = barrelAngle * 3.14159265f / 180.0f;
    const engine::Vector3 base = nozzle ? nozzle->position() : transform().position();
    // The sine is negated because a negative barrelAngle aims up. Facing left at -10 degrees, the
    // direction is about (-0.98, 0.17), and the shell flies along the same line on which the
    // muzzle lies.
    const float dirX = facing * std::cos(rad), dirY = -std::sin(rad);
    const float mx = base.x + dirX * nozzleLength, my = base.y + dirY * nozzleLength;
    if (OwnerDecides()) {
        if (engine::GameObject* prefab = ShotPrefab())
            ProjectileController::SpawnProjectileOverNetwork(*prefab, this, mx, my,
                                                             dirX * fireSpeed, dirY * fireSpeed,
                                                             false, -1, false, true, 0.0f);
    }
    ++shotsFired;
    SoundFeedback::Get().PlayNamedClipAt(attackClip, 0.66f, transform().position());
    EffectFeedback::Get().TankCannonMuzzleFlash(mx, my, -1.0f, dirX * 60.0f, dirY * 60.0f);
    if (nozzleHole) nozzleHole->Fire();
    ++index;
    // One shell ends the burst. The next press clears fireCounter, so the 1.1 s delay sets the
    // pace, not fireRate.
    fire = false;
    fireIndex = 0;
    fireDelay = 1.1f;
}

void TankCannon::SetSpriteTurn(int frame_) {
    TankWeapon::SetSpriteTurn(frame_);
    // The barrel and its cover are objects of their own, so they are hidden while a turning cell
    // is shown.
    if (nozzle) nozzle->gameObject().SetActive(frame_ == 0);
    if (nozzleCover) nozzleCover->SetActive(frame_ == 0);
}

void TankCannon::SetDeathFrame() {
    TankWeapon::SetDeathFrame();
    if (nozzle) nozzle->gameObject().SetActive(false);
    if (nozzleCover) nozzleCover->SetActive(false);
}

// ---- the chaingun ----

TankChaingun::TankChaingun() {
    projectileTemplate = "Bullet Mook";
    attackClip = "tank_chaingun_shot";
}

void TankChaingun::Start() {
    // The base start switches invulnerability off, so it has to run before the line that switches
    // it on.
    TankWeapon::Start();
    // Area hits pass it by: it dies with its vehicle.
    SetInvulnerable(true);
}

void TankChaingun::RunFiring() {
    fireDelay -= t;
    if (fire && health > 0 && tank && tank->CanFire() && tank->health > 0) {
        // The wind-up sound plays once a press, even if the delay still holds the barrel back.
        if (!wasFire)
            SoundFeedback::Get().PlayNamedClipAt(chaingunWindUp, 0.45f, transform().position());
        if (fireDelay <= 0.0f) {
            fireCounter += t;
            // The number of steps is worked out before the loop, since AdvanceBarrel changes
            // chaingunFrameRate while it runs.
            const int n = static_cast<int>(fireCounter / chaingunFrameRate);
            for (int i = 0; i < n; ++i) {
                fireCounter -= chaingunFrameRate;
                AdvanceBarrel();
            }
        }
    }
    wasFire = fire;
}

// Moves the barrel one frame through wind-up, firing, wind-down and reset. With 4 firing cells and
// 3 wind-up spins, n is 12: frames 1 to 11 speed up from about 0.061 to 0.019 s a frame, and shots
// fall on 12, 16, 20 and so on, 0.07 s apart, until the limit. fire stays set during the
// wind-down, because RunFiring turns the barrel only while it is set.
void TankChaingun::AdvanceBarrel() {
    SetFrame(frame() + 1);
    const int f = frame();
    const int n = chaingunFiringFrameCount * chaingunFiringWindupSpins;
    const int c = f % chaingunFiringFrameCount;
    const int facing = FacingDirection();
    if (f < n) {
        if (f % 5 == 1) {
            warningFrames.push_back(f);
            EffectFeedback::Get().RedWarningDiamondHuge(x + facing * fireOffsetX,
                                                        y + fireOffsetY + 3.0f, &transform());
        }
        ShowCell(chaingunSpinningFrameStart + c);
        chaingunFrameRate = 0.015f + 0.05f * static_cast<float>(n - f) / static_cast<float>(n);
    } else if (fireIndex < chainGunFireLimit) {
        chaingunFrameRate = 0.0175f;
        ShowCell(chaingunFiringFrameStart + c);
        if (c == 0) {
            shotFrames.push_back(f);
            FireWeapon(fireIndex);
            if (fireIndex >= chainGunFireLimit) {
                // The wind-down count is cleared here, as the last shot leaves, so the next n
                // frames slow the barrel before the reset.
                windDownCount = 0;
                SoundFeedback::Get().PlayNamedClipAt(chaingunWindDown, 0.45f,
                                                     transform().position());
            }
        }
    } else if (windDownCount < n) {
        ShowCell(chaingunSpinningFrameStart + c);
        chaingunFrameRate =
            0.015f + 0.05f * static_cast<float>(windDownCount) / static_cast<float>(n);
        ++windDownCount;
    } else {
        ShowCell(chaingunSpinningFrameStart);
        fire = false;
        fireIndex = 0;
        fireDelay = 1.1f;
        SetFrame(0);
    }
}

void TankChaingun::FireWeapon(int& index) {
    if (index < chainGunFireLimit) {
        const int facing = FacingDirection();
        // Each shot pushes the hull 20 units a second against the way it faces.
        if (propellTankBack && tank) tank->xI -= facing * 20.0f;
        // Every peer draws the spread from the vehicle's stream; in network play
        // the vehicle's owner alone makes the shot and tells the others.
        const float r = RandomValue();
        const float sx = x + facing * fireOffsetX, sy = y + fireOffsetY;
        const float spread = static_cast<float>(-bulletSpreadYI / 2) + r * bulletSpreadYI;
        if (engine::GameObject* prefab = ShotPrefab())
            ProjectileController::SpawnVehicleShot(tank.get(), *prefab, this, sx, sy,
                                                   facing * 450.0f, spread, -1);
        ++shotsFired;
        SoundFeedback::Get().PlayNamedClipAt(attackClip, 0.66f, transform().position());
        WeaponLooksFeedback::Get().MuzzleFlashMedium(sx, sy, -5.0f - 0.01f * fireIndex,
                                                     facing * 100.0f, 0.0f, transform().parent());
    }
    ++index;
}

void TankChaingun::SetSpriteTurn(int frame_) {
    if (health <= 0) return;
    fire = false;
    currentTurnFrame = frame_;
    // On this sheet the turning cells start at column 8.
    ShowCell(frame_ + 8);
}

void TankChaingun::Death(float xI_, float yI_, const DamageObject* damage) {
    TankWeapon::Death(xI_, yI_, damage);
}

// ---- the rocket battery ----

TankrocketBattery::TankrocketBattery() {
    // Seeking rockets: the battery hands each the hero its brain has chosen.
    projectileTemplate = projectile_templates::kRocketSeeking;
    attackClip = "tank_rocket";
    fireRate = 0.3f;
}

void TankrocketBattery::Update() {
    TankWeapon::Update();
    // Runs after the base update, so a battery that dies in this step hides its holes in the same
    // step.
    HoleUpForTheTurn(rocketHoles, hidingHoles);
}

void TankrocketBattery::FireWeapon(int& index) {
    const int holes = static_cast<int>(rocketHoles.size());
    // Each hole fires one rocket, 0.3 s apart, and the 1.1 s rest starts with the last. With no
    // holes at all, the first call makes no shot and goes straight to the rest. An empty entry
    // still launches, from the weapon's own position.
    if (index < holes) {
        TankRocketHole* hole = rocketHoles[static_cast<std::size_t>(index)].get();
        const int facing = FacingDirection();
        const engine::Vector3 at = hole ? hole->transform().position() : transform().position();
        if (hole) hole->Fire();
        if (OwnerDecides()) {
            if (engine::GameObject* prefab = ShotPrefab()) {
                Projectile* rocket = ProjectileController::SpawnProjectileOverNetwork(
                    *prefab, this, at.x + facing * 5.0f, at.y + 1.0f, facing * 90.0f, 0.0f, false,
                    -1, false, true, 0.0f);
                // The rocket is given its target by a call to all peers, with a point 800 ahead of
                // it to fly toward. Without a chosen hero no such call is made.
                if (rocket && targetPlayerNum >= 0)
                    Networking::RPC(PID::TargetAll(), RpcSignature(*rocket, "Target"), true,
                                    rocket->x + facing * 800.0f, rocket->y, targetPlayerNum);
            }
        }
        ++shotsFired;
        SoundFeedback::Get().PlayNamedClipAt(attackClip, 0.66f, at);
    }
    ++index;
    if (index >= holes) {
        fire = false;
        fireIndex = 0;
        fireDelay = 1.1f;
    }
}

// ---- the soldier launcher ----

TankMookLauncher::TankMookLauncher() {
    projectileTemplate = "Jungle Mook";
    attackClip = "tank_launch";
    fireRate = 0.6f;
}

void TankMookLauncher::Start() {
    TankWeapon::Start();
    // Leading the level ("Boss"), it grows with the number of players.
    engine::GameObject* boss = nullptr;
    if (Map* map = Map::Instance(); map && map->taggedObjects) {
        auto it = map->taggedObjects->find("BOSS");
        if (it != map->taggedObjects->end()) boss = it->second.get();
    }
    if (!boss || !tank || &tank->gameObject() != boss) return;
    const float players = static_cast<float>(HeroController::GetPlayersPlayingCount());
    // Rounding before the cast keeps a near-whole result from being cut down: 6 times 1.33 is 7.98
    // and becomes 8, not 7.
    auto scale = [](Unit& u, float m) {
        u.health = static_cast<int>(std::nearbyint(u.health * m));
        u.maxHealth = static_cast<int>(std::nearbyint(u.maxHealth * m));
    };
    // One player doubles the health of weapon and hull, four nearly triple it. Hard mode
    // multiplies the result again, by 1.33 for one player. Tanks other than the boss have already
    // returned above and keep their values.
    scale(*this, players * 0.33f + 1.67f);
    scale(*tank, players * 0.33f + 1.67f);
    if (GameState::HardMode()) {
        mookWaveCount = 5;
        fireRate *= 0.75f;
        scale(*this, players * 0.33f + 1.0f);
        scale(*tank, players * 0.33f + 1.0f);
    }
}

void TankMookLauncher::RunFiring() {
    fireDelay -= t;
    if (fire && health > 0 && tank && tank->CanFire() && fireDelay <= 0.0f) {
        fireCounter += t;
        if (fireCounter > 0.0f) {
            // The launch animation runs only while fireCounter is above 0, and the counter goes on
            // growing meanwhile. The eight frames take about 0.27 s; taking off 0.6 then leaves
            // -0.33, so launches still come 0.6 s apart.
            fireFrameCounter += t;
            if (fireFrameCounter > kMaxT) {
                fireFrameCounter -= kMaxT;
                ++fireFrame;
                // The soldier leaves on frame 5, while the animation is still running. Frames 1 to
                // 7 use cells 6 to 12, which leaves cell 5 to the death look.
                if (fireFrame == 5) FireWeapon(fireIndex);
                if (fireFrame < 8) {
                    ShowCell(fireFrame + 5);
                } else {
                    ShowCell(0);
                    fireFrame = 0;
                    fireCounter -= fireRate;
                    // The wave is checked only when an animation ends, so the last launch plays
                    // out before the rest begins.
                    if (fireIndex >= mookWaveCount) {
                        fire = false;
                        fireIndex = 0;
                        fireDelay = GameState::HardMode() ? 1.7f : 2.1f;
                    }
                }
            }
        }
    }
    wasFire = fire;
}

void TankMookLauncher::FireWeapon(int& index) {
    // Both draws come before any branch, so the stream moves on by two on each launch even when r0
    // goes unused.
    const float r0 = RandomValue();
    const float r1 = RandomValue();
    if (!(targetPlayerNum >= 0 && targetPlayerNum <= 4 &&
          PlayerQueries::PlayerIsAlive(targetPlayerNum))) {
        const int nearest = PlayerQueries::GetActualNearestPlayer(x, y, 1000.0f, 1000.0f);
        // The hero found here is stored and stays the target for later launches. When none is in
        // range, the old number stays.
        if (nearest >= 0) targetPlayerNum = nearest;
    }
    float b = 1.0f + 0.5f * r0;
    if (targetPlayerNum >= 0) {
        const engine::Vector3 p = PlayerQueries::GetPlayerPos(targetPlayerNum);
        const float tx = tank ? tank->x : x, ty = tank ? tank->y : y;
        // Throw strength grows with the hero's distance and height from the hull. At 200 away and
        // 60 higher, b is 0.2 + 1.0 + 0.2 = 1.4, a launch of about 322 sideways, varied by a tenth
        // either way, and 364 up. The floor of 0.25 keeps a hero close by or far below from
        // turning the throw around.
        if (p.x > 0.0f)
            b = std::max(0.25f, 0.2f + std::abs(p.x - tx) / 200.0f + (p.y - ty) / 300.0f);
    }
    const int facing = FacingDirection();
    // Soldiers are made by the vehicle's owner (the host, for the level's vehicles).
    if (OwnerDecides()) {
        if (engine::GameObject* prefab = ShotPrefab())
            MapController::SpawnTestMarvadi_Networked(*prefab, x + facing * 11.0f, y + 12.0f,
                                                      b * facing * 230.0f * (0.9f + 0.2f * r1),
                                                      b * 260.0f, true, false, false, false, false);
    }
    ++shotsFired;
    SoundFeedback::Get().PlayNamedClipAt(attackClip, 0.66f, transform().position());
    ++index;
}
