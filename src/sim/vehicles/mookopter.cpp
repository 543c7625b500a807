/*
 * Flies the enemy's helicopter by letting it chase a target point. RunAI reads the brain's
 * buttons, RunInput moves the target, and RunMovement pulls the body after it with damping,
 * stopping it above the ground. Holding special runs a bomb cycle of four drops and a refill, with
 * the rack's sprite kept in step. When health is gone the flying code stands aside: the base
 * handles the fall, Land marks the crash, and Update smokes until crashTime runs out.
 */
#include "vehicles/mookopter.hpp"

#include <algorithm>
#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "ai/tank_poly_ai.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/unit_hits.hpp"
#include "vehicles/tank_weapons.hpp"

KAVOX_REGISTER(Mookopter) {}

namespace {

int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

// The rack's drop ticks: where each of the four bombs leaves (before or
// behind the middle, front or back row).
struct RackSlot {
    float offset;
    bool back;
};
// Offsets are multiplied by the facing when used: the first bomb leaves at x - 27 when facing is 1
// and at x + 27 when it is -1.
constexpr RackSlot kRack[4] = {{-27.0f, false}, {25.0f, true}, {-16.0f, false}, {14.0f, true}};

}  // namespace

Mookopter::Mookopter() {
    engineRollingClip = "kopter_rotor";
    landClip = "kopter_crash";
}

void Mookopter::Awake() {
    Tank::Awake();
    // It stays awake further off screen than other units.
    if (auto* off = GetComponent<DisableWhenOffCamera>()) {
        off->forceExtendDisableRangeToThisObject = true;
        off->forceExtendRange = 256.0f;
    }
}

void Mookopter::Start() {
    Tank::Start();
    // The target starts on the helicopter itself, so there is no pull until a button moves it.
    kopterTargetX = x;
    kopterTargetY = y;
    width = 20.0f;
    height = 25.0f;
    // The collider is off while it flies; Death switches it on for the wreck.
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(false);
    // The rotor loop is only prepared here. Update starts it while the helicopter is alive and the
    // map is not being edited.
    if (engine::AudioSource* a = engineAudio.get()) {
        a->SetClip(EffectFeedback::Get().SoundClip(engineRollingClip));
        a->SetLoop(true);
        a->Stop();
    }
    const int players = HeroController::GetPlayersPlayingCount();
    if (players >= 2) {
        // Each player beyond the first adds a third or so, and the cast drops the fraction: 50
        // health with two players gives 66. The count is read once, at the start.
        health = static_cast<int>(static_cast<float>(health) * (1.0f + 0.33f * (players - 1)));
        maxHealth = health;
    }
    ShowRack(0);
}

void Mookopter::Update() {
    Tank::Update();
    if (health <= 0) {
        // The falling wreck smokes for as long as it falls; crashTime starts to run down only
        // after the landing.
        if (crashed) {
            if (crashTime > 0.0f) {
                crashTime -= t;
                RunSmoke();
            }
        } else {
            RunSmoke();
        }
    } else if (!Map::State().isEditing) {
        RotorHitUnits();
        if (engine::AudioSource* a = engineAudio.get(); a && !a->isPlaying()) a->Play();
    }
    if (!startedAudio && !Map::State().isEditing) startedAudio = true;
}

// The old flags are saved and put back, not just cleared, so an invulnerability that was already
// set outlives the strike.
void Mookopter::RotorHitUnits() {
    // The blades spare the helicopter and the door under them.
    const bool was = Invulnerable;
    Invulnerable = true;
    Unit* door = weapon ? static_cast<Unit*>(weapon.get()) : nullptr;
    const bool doorWas = door && door->Invulnerable;
    if (door) door->Invulnerable = true;
    MapUnitHits::HitUnits(this, 20, DamageType::Melee, 16.0f, 2.0f, x, y + 32.0f, 0.0f, yI, true,
                          false);
    if (door) door->Invulnerable = doorWas;
    Invulnerable = was;
}

void Mookopter::RunSmoke() {
    // The loop ties the smoke to time, not frames: a frame of 0.1 s gives two bursts and carries
    // 0.0332 s over.
    smokeCounter += t;
    while (smokeCounter > 0.0334f) {
        smokeCounter -= 0.0334f;
        WreckPlumes();
    }
}

void Mookopter::WreckPlumes() {
    for (float dx : {-8.0f, 8.0f})
        EffectFeedback::Get().BlackPlumeParticle(x + dx, y + 24.0f, 0.0f, 16.0f, 0.0f, 45.0f, 1.5f,
                                                 1.0f);
}

// ---- the brain's buttons ----

void Mookopter::RunAI() {
    if (!BeginBrainTurn()) return;
    if (enemyAI) ReadBrainButtons(*enemyAI);
    FireAndBombOnButtons();
    // A released direction stops the target where the helicopter is, so it
    // brakes instead of running on to an old target.
    if ((wasUp || wasDown) && !up && !down) kopterTargetY = y;
    if ((wasLeft || wasRight) && !left && !right) kopterTargetX = x;
}

// The old directions are copied before they are cleared, since RunAI compares the two to notice a
// release. False means that there is no turn to take, with the helicopter or its weapon destroyed.
bool Mookopter::BeginBrainTurn() {
    wasLeft = left;
    wasRight = right;
    wasUp = up;
    wasDown = down;
    left = right = up = down = false;
    return !((weapon && weapon->health < 1) || health < 1);
}

void Mookopter::ReadBrainButtons(UnitBrain& brain) {
    UnitBrainButtons b{left,    right,    up,       down,     jump,       fire,
                       special, special2, special3, special4, climbButton};
    brain.GetInput(b);
}

void Mookopter::FireAndBombOnButtons() {
    if (fire) FireWeapon();
    if (special) {
        UseSpecial();
        return;
    }
    // Letting go of special ends the cycle early: after two bombs the rack shows full again and
    // the next hold begins with the first slot.
    bombDropLooping = false;
    if (bombDropCount > 0) {
        bombDropCount = 0;
        ShowRack(0);
    }
}

void Mookopter::RunInput() {
    if (health <= 0) return;
    // The buttons move the target, not the body. Climbing uses half of verticalSpeed, and holding
    // special cuts the sideways rate to 0.6.
    if (up) kopterTargetY += 0.5f * verticalSpeed * t;
    if (down) kopterTargetY -= 0.5f * verticalSpeed * t;
    const float m = special ? 0.6f : 1.0f;
    if (left) kopterTargetX -= m * tankSpeed * t;
    if (right) kopterTargetX += m * tankSpeed * t;
    Tank::RunInput();
}

bool Mookopter::IsMoveable() {
    return actionState() != ActionState::Turning;
}

void Mookopter::StopEngineSound() {
    // Alive, the rotor keeps turning even at rest.
    if (health > 0) return;
    Tank::StopEngineSound();
    if (engine::AudioSource* a = engineAudio.get()) a->Stop();
}

// ---- flying ----

void Mookopter::RunMovement() {
    if (health < 1) return;
    // A pull of 20 per unit of distance, damped by 5 per second. At rest, 50 short of the target,
    // with t = 0.02: d is 0.9, the speed becomes 0.9 * 20 = 18 and the step 0.36.
    const float d = 1.0f - 5.0f * t;
    xI = d * (xI + (kopterTargetX - x) * 20.0f * t);
    yI = d * (yI + (kopterTargetY - y) * 20.0f * t);
    StepByVelocity();
}

void Mookopter::StepByVelocity() {
    float xIT = xI * t;
    if (xI != 0.0f) ConstrainToBlocks(Sign(xI), xIT);
    float yIT = yI * t;
    // The floor is 8 above the ground. With the ground at 100, y at 109 and a fall of 2 due, the
    // step is cut to -1, leaving it at 108 with no vertical speed.
    if (yI != 0.0f && y + yIT < groundHeight + 8.0f) {
        yI = 0.0f;
        yIT = groundHeight + 8.0f - y;
        if (tankAi) tankAi->HitGround();
    }
    x += xIT;
    y += yIT;
    FollowWithCell();
}

void Mookopter::FollowWithCell() {
    // Blocks are 16 wide and high. Columns are shifted by half a block and rows by a whole one, so
    // x = 40 and y = 40 both give 3.
    row = static_cast<int>((y + 16.0f) / 16.0f);
    collumn = static_cast<int>((x + 8.0f) / 16.0f);
    SetPosition(0.0f);
}

void Mookopter::RunStanding() {
    // Alive, it only refreshes the ground height that StepByVelocity uses as its floor; the base's
    // standing code is for the wreck.
    if (health > 0) {
        GetGroundHeight();
        return;
    }
    Tank::RunStanding();
}

void Mookopter::Land() {
    Tank::Land();
    if (health <= 0) crashed = true;
}

// ---- looks ----

void Mookopter::AnimateTurning() {
    if (DrawnFacingTheOldWay()) {
        if (!TurnStepDue()) return;
        // The far cell shows twice: the second time the sprite flips.
        if (turnFrame >= 4)
            FlipToFacing();
        else
            ++turnFrame;
        SetSpriteTurn(turnFrame);
        return;
    }
    // It settles without a sound.
    TurnBack();
}

void Mookopter::SetSpriteTurn(int frame_) {
    Tank::SetSpriteTurn(frame_);
    // The rotors and rack fit only the side view, cell 0, so they vanish during a turn. The health
    // test keeps a later call from bringing them back on a wreck.
    const bool shown = frame_ == 0 && health > 0;
    for (engine::GameObject* part : {rotorMain.get(), rotorSide.get()})
        if (part) part->SetActive(shown);
    if (engine::SpriteSM* rack = missiles.get()) rack->gameObject().SetActive(shown);
}

void Mookopter::SetDeathFrame() {
    ShowCell(9);
}

void Mookopter::ShowRack(int frame_) {
    rackFrame_ = frame_;
    engine::SpriteSM* rack = missiles.get();
    if (!rack) return;
    // The first cell is read once, because the call below moves it; reading it each time would add
    // the offsets up. With cells 32 wide starting at 0, frame 3 begins at 96.
    if (!rackFirstCellKnown_) {
        rackFirstCell_ = rack->lowerLeftPixel();
        rackFirstCellKnown_ = true;
    }
    rack->SetLowerLeftPixel(
        rackFirstCell_.x + static_cast<float>(frame_) * rack->pixelDimensions().x,
        rackFirstCell_.y);
}

// ---- bombs ----

void Mookopter::UseSpecial() {
    specialCounter += t;
    if (specialCounter > 0.4f) {
        specialCounter -= 0.4f;
        ++bombDropCount;
        // Ticks 1 to 4 drop a bomb each, and the fifth only shows the full rack again.
        const int k = bombDropCount % 5;
        if (k == 0) {
            ShowRack(0);
        } else {
            const RackSlot slot = kRack[k - 1];
            const float f = static_cast<float>(facingDirection);
            DropBomb(slot.back ? bombProjectileBackground : bombProjectile, x + slot.offset * f,
                     y + 3.0f, f * 60.0f);
            ShowRack(k);
            if (k == 4) {
                bombDropLooping = true;
                bombDropLoopFrame = 0;
                // Starting at -0.2 delays the refill animation. Its five steps end about 0.53 s
                // after the last bomb, ahead of the fifth tick, which the extra 0.2 taken off
                // specialCounter puts at 0.6 s.
                bombDropLoopFrameCounter = -0.2f;
                specialCounter -= 0.2f;
            }
        }
    }
    RunBombDropLoop(true);
}

void Mookopter::DropBomb(const std::string& templateName, float bx, float by, float vx) {
    if (engine::GameObject* prefab = engine::Engine::Current().FindTemplate(templateName)) {
        // In network play the helicopter's owner alone drops it and tells the others.
        ProjectileController::SpawnVehicleShot(this, *prefab, this, bx, by, vx, 0.0f, -1);
        ++bombsDropped;
    }
    SoundFeedback::Get().PlayNamedClipAt("kopter_bomb_drop", 0.7f, transform().position());
}

void Mookopter::RunBombDropLoop(bool showRack) {
    if (!bombDropLooping) return;
    bombDropLoopFrameCounter += t;
    while (bombDropLoopFrameCounter > 0.0667f && bombDropLooping) {
        bombDropLoopFrameCounter -= 0.0667f;
        ++bombDropLoopFrame;
        if (bombDropLoopFrame > 4) bombDropLooping = false;
        // Steps 1 to 4 show rack cells 5 to 8; the fifth ends the loop on cell 9, which stays
        // until the rack is reset.
        if (showRack) ShowRack(bombDropLooping ? bombDropLoopFrame + 4 : 9);
    }
}

// ---- damage and death ----

void Mookopter::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                       engine::Behaviour* damageSender, float hitX, float hitY) {
    if (health > 0) {
        // Counted before the base takes the health, so the killing hit still scores. A point is
        // given per 3 damage and the rest is kept: a hit of 5 gives 1 and keeps 2, then a hit of 4
        // gives 2 and keeps 0.
        damageVektalityCount += damage;
        StatisticsController::AddVektality(damageVektalityCount / 3);
        damageVektalityCount %= 3;
    }
    Tank::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

void Mookopter::Death(float xI_, float yI_, const DamageObject* damage) {
    // A second call does nothing at all, so the parts are hidden and the clip is played once.
    if (isDead) return;
    Tank::Death(xI_, yI_, damage);
    for (engine::GameObject* part : {rotorMain.get(), rotorSide.get()})
        if (part) part->SetActive(false);
    if (engine::SpriteSM* rack = missiles.get()) rack->gameObject().SetActive(false);
    if (weapon) weapon->gameObject().SetActive(false);
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(true);
    SoundFeedback::Get().PlayNamedClipAt("kopter_hit", 0.8f, transform().position());
}
