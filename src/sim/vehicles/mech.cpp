/*
 * Turns the brain's buttons into walking, turning, firing and leaping for a two-legged tank, and
 * runs the clips that time its leaps. A leap passes through several objects: RunInput plays "Jump"
 * on the rig, the clip's event goes from MechRig to the listener beside it and back to
 * ExecuteJump, which sets the upward speed. RunStanding then moves the mech by yI and calls Land,
 * which breaks ground and picks the next clip. These steps share t, yI, groundHeight, settled and
 * shakeTime, so the order in which they are read and cleared matters. Weapon health and button
 * presses also travel from the owner to the other machines.
 */
#include "vehicles/mech.hpp"

#include <algorithm>
#include <cmath>

#include "ai/goliath_mech_ai.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "terrain/explosion_ground_wave.hpp"
#include "units/unit_hits.hpp"
#include "vehicles/mech_weapons.hpp"

KAVOX_REGISTER(Mech) {
    // The owner's brain opens the hatch or spins the chain guns; the others follow.
    AllowedRPC(t, "UseSpecial2", &Mech::UseSpecial2RPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "UseSpecial3", &Mech::UseSpecial3RPC, RpcRule::OwnerOnly);
    // The owner's numbers for the hatch and the chain guns (the boss bar counts the guns).
    t.Property("MechGunsHealth", &Mech::SyncedGunsHealth, &Mech::SetSyncedGunsHealth,
               {"Syncronize:step"});
}
KAVOX_REGISTER(MechRig) {}
KAVOX_REGISTER(MechAnimationListener) {}

namespace {

// Caps the time step, so a frame of 0.1 s moves the mech as if it took 0.0334 s: it slows down
// rather than jumping through thin ground. AnimateRolling also uses it as the time between walking
// frames.
constexpr float kMaxT = 0.0334f;
constexpr float kTurnStep = 0.067f;

}  // namespace

Mech::Mech() {
    health = 100;
    // While this runs down in Update, DamageGroundBelow returns at once, so a newly placed mech
    // does not break its footing in its first tenth of a second.
    delayDestroyTime = 0.1f;
    spritePixelWidth = 128;
    engineRollingClip = "mech_walk";
    engineTurningClip = "mech_turn";
    engineSettleClip = "mech_settle";
    landClip = "mech_stomp";
}

void Mech::Awake() {
    Tank::Awake();
    // Tougher with every player past the first: the hull and both chain guns.
    const int players = std::max(1, HeroController::GetPlayersPlayingCount());
    // With two players m is 1.2, so a hull of 100 becomes 120 and a chain gun of 30 becomes 36;
    // fractions are cut off. A chain gun that is not linked yet is skipped and keeps its own
    // health.
    const float m = 1.0f + 0.2f * static_cast<float>(players - 1);
    health = maxHealth = static_cast<int>(static_cast<float>(health) * m);
    for (MechWeapon* gun : {chainGun1.get(), chainGun2.get()}) {
        if (!gun) continue;
        gun->health = gun->maxHealth = static_cast<int>(static_cast<float>(gun->health) * m);
    }
}

void Mech::Start() {
    width = 35.0f;
    height = 28.0f;
    SetPlayerNum(-1);
    SetInvulnerable(false);
    zOffset = (RandomValue() + 4.0f) * 0.05f;
    Map::RegisterUnit(this, true);
    // Must come before the height test below. With ground at 100, a mech placed at 150 snaps down
    // to it, while one at 170 stays there and falls.
    GetGroundHeight();
    // Placed higher than that it keeps its height and falls.
    if (y < groundHeight + 64.0f) SetToGroundHeight();
    SetPosition(0.0f);
    // Its drawing agrees with its facing from the start (the art faces right).
    auto s = transform().localScale();
    transform().SetLocalScale({static_cast<float>(facingDirection), s.y, s.z});
    ShowCell(0);
    if (sprite) sprite->SetEnabled(false);
    started_ = true;
}

void Mech::Update() {
    // Set first, because the timers here and the movement and animation methods all step by this
    // value.
    t = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxT);
    delayDestroyTime -= t;
    RunHurtLook();
    RunCheckDeath();
    if (stunTime > 0.0f) {
        stunTime -= t;
        RunBlindStars();
        if (stunTime <= 0.0f && weapon) weapon->SetEnabled(true);
    }
    // The timers and the hurt look above still run in the editor; driving and movement do not.
    if (Map::State().isEditing) return;
    // Elsewhere, once the owner's turn is over, the rig shows again.
    if (!DriveOrFollow() && actionState() != ActionState::Turning && sprite && sprite->enabled())
        ShowRig(true);
    // Area hits reach only the chain guns and the body.
    if (grenadeHatch) grenadeHatch->SetInvulnerable(true);
    if (weapon) weapon->SetInvulnerable(true);
    if (health > 0 && health < maxHealth / 2) {
        healthFlashCounter += t;
        // Subtracting the period instead of zeroing the counter carries the remainder over, which
        // keeps the flashes 0.667 s apart on average at any frame rate.
        if (healthFlashCounter > 0.667f) {
            healthFlashCounter -= 0.667f;
            SetHurtMaterial();
        }
    }
}

// ---- the brain's buttons ----

void Mech::RunAI() {
    // Cleared before the early return, so a mech that can no longer be steered does not keep
    // walking on its last order. Losing the main weapon stops the brain's input just as losing the
    // hull does.
    left = right = false;
    if ((weapon && weapon->health < 1) || health < 1) return;
    if (tankAi) {
        // The buttons are matched by position, so their order here must follow the fields of
        // UnitBrainButtons.
        UnitBrainButtons b{left,    right,    up,       down,       jump,       fire,
                           special, special2, special3, jetpacksOn, climbButton};
        tankAi->GetInput(b);
    }
    const bool tell = Syncronize() && IsMine();
    if (fire) {
        // Tested before FireWeapon runs, so that it sees the weapon's state from before this shot;
        // a weapon already firing sends no second order.
        if (tell && weapon && !weapon->fire) {
            ++fireOrdersSent;
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "FireWeapon"), true);
        }
        FireWeapon();
    }
    if (special) UseSpecial();
    // The others open the hatch and spin the guns once a press.
    if (special2) {
        if (tell && !wasSpecial2_)
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "UseSpecial2"), true);
        // Runs on every frame the button is held, while the message goes out on the first one
        // only: ten held frames make ten calls here and one RPC.
        UseSpecial2();
    }
    if (special3) {
        if (tell && !wasSpecial3_)
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "UseSpecial3"), true);
        UseSpecial3();
    }
    // Stored after both tests above, which compare this frame's press with the last one's. Moved
    // earlier, a new press would never be announced.
    wasSpecial2_ = special2;
    wasSpecial3_ = special3;
}

void Mech::UseSpecial2() {
    if (grenadeHatch) grenadeHatch->Fire();
}

void Mech::UseSpecial3() {
    if (chainGun1) chainGun1->Fire();
    if (chainGun2) chainGun2->Fire();
}

void Mech::UseSpecial2RPC() {
    // The message can arrive after the mech has died here, and a wreck must not open its hatch.
    if (health > 0) UseSpecial2();
}

void Mech::UseSpecial3RPC() {
    if (health > 0) UseSpecial3();
}

namespace {
constexpr int kGunHealthBits = 10;
constexpr int kGunHealthMask = (1 << kGunHealthBits) - 1;
// Health is stored one higher so that -1 fits an unsigned field: -1 becomes 0, a dead gun's 0
// becomes 1, 30 becomes 31, and 1022 fills the field with 1023. An absent gun packs as 0, the same
// as -1.
int PackGunHealth(const MechWeapon* gun) {
    return gun ? std::clamp(gun->health, -1, kGunHealthMask - 1) + 1 : 0;
}
}  // namespace

int Mech::SyncedGunsHealth() const {
    // Three fields of ten bits fill bits 0 to 29, leaving the sign bit clear. Hatch 30, guns 36
    // and 0 give 31 + 37 * 1024 + 1 * 1048576 = 1086495.
    return PackGunHealth(grenadeHatch.get()) | (PackGunHealth(chainGun1.get()) << kGunHealthBits) |
           (PackGunHealth(chainGun2.get()) << (2 * kGunHealthBits));
}

void Mech::SetSyncedGunsHealth(int packed) {
    if (Decides()) return;
    // Must keep the order used in SyncedGunsHealth, since the index selects the bit field.
    MechWeapon* guns[] = {grenadeHatch.get(), chainGun1.get(), chainGun2.get()};
    for (int i = 0; i < 3; ++i) {
        MechWeapon* gun = guns[i];
        if (!gun) continue;
        const int h = ((packed >> (i * kGunHealthBits)) & kGunHealthMask) - 1;
        // The owner's number stands; a gun it saw die dies here too, once.
        const bool alive = gun->health > 0;
        gun->health = h;
        if (alive && h < 1) gun->Death(0.0f, 0.0f, nullptr);
        // Written again because Death may change the health itself, and the owner's number has to
        // remain.
        gun->health = h;
    }
}

// ---- walking, turning and jump mode ----

void Mech::RunInput() {
    if (health <= 0 || stunTime > 0.0f) return;
    const ActionState state = actionState();
    if (left && right) {
        SetStopSpeed();
        if (state != ActionState::Turning) SetActionState(ActionState::Idle);
        return;
    }
    // The scale is the side the mech is drawn facing and facingDirection the side it is heading
    // for. They differ in the first part of a turn, so a press against the drawn side starts a
    // turn and only a matching heading walks.
    const float scale = transform().localScale().x;
    if (left) {
        if (state != ActionState::Turning && scale > 0.0f)
            StartTurnLeft();
        else if (facingDirection < 0 && IsMoveable())
            DriveOn(false);
    } else if (right) {
        if (state != ActionState::Turning && scale < 0.0f)
            StartTurnRight();
        else if (facingDirection > 0 && IsMoveable())
            DriveOn(true);
    } else {
        ComeToRest();
    }
    if (jetpacksOn) {
        if (y > groundHeight + 1.0f) {
            // Climbing is gentle and diving is steep: from 120 up, holding down reaches the -600
            // limit in about 0.65 s. With neither or both held, the speed fades; at the longest
            // step the factor is about 0.67, so it never changes sign.
            if (up && !down)
                yI = std::min(yI + 100.0f * t, maxUpwardVelocity);
            else if (down && !up)
                yI = std::max(yI - 1100.0f * t, terminalVelocity);
            else
                yI *= 1.0f - 10.0f * t;
            if (up || left || right) {
                jetpackFlamesCounter += t;
                // A loop rather than a single test, because one frame of 0.0334 s can hold two
                // intervals of 0.025 s.
                while (jetpackFlamesCounter >= 0.025f) {
                    jetpackFlamesCounter -= 0.025f;
                    Puffs();
                }
            }
        } else if (mechAnimation && !mechAnimation->IsPlaying("Jump")) {
            if (auto* jump = mechAnimation->animation.Find("Jump")) jump->speed = 1.0f;
            // This only starts the crouch. The mech leaves the ground when the clip's event calls
            // ExecuteJump, 0.2 s in.
            mechAnimation->Play("Jump");
        }
    }
    CheckAboveGround();
}

void Mech::Puffs() {
    // Two nozzles on the shoulders, three puffs each.
    const float f = static_cast<float>(facingDirection);
    for (float lx : {-32.0f, 32.0f}) {
        const float px = x + f * lx, py = y + 38.0f;
        for (float dx : {-2.0f, 2.0f, 2.0f}) {
            const float r1 = RandomValue(), r2 = RandomValue();
            EffectFeedback::Get().PlumeParticle(px + dx, py, 9.0f, 20.0f,
                                                30.0f * r1 - 15.0f - xI * 0.1f, 50.0f * r2 - 130.0f,
                                                0.5f, 2.0f);
        }
    }
}

bool Mech::IsMoveable() {
    // In the air it can be driven only in jump mode; without it CheckAboveGround clears xI and the
    // mech drops straight down.
    return actionState() != ActionState::Turning && (y < groundHeight + 1.0f || jetpacksOn);
}

void Mech::CheckAboveGround() {
    if (y > groundHeight + 1.0f && !jetpacksOn) {
        xI = 0.0f;
        if (actionState() != ActionState::Turning) SetActionState(ActionState::Idle);
    }
}

void Mech::ExecuteJump() {
    // The owner's place travels to the others; they only see the wave.
    if (Decides()) {
        settled = false;
        yI = maxUpwardVelocity;
        // Lifts it past the one-unit margin RunInput uses for being airborne, so the next frame
        // steers the leap instead of starting "Jump" again.
        y += 2.0f;
        ++takeOffs;
    }
    ExplosionGroundWave::Spawn(GroundWaveKind::Ground, x, y + 8.0f, 128.0f);
    SoundFeedback::Get().PlayNamedClipAt("mech_jet", 0.6f, transform().position());
}

// ---- looks ----

void Mech::ShowRig(bool shown) {
    // The turn sprite and the rig are two drawings of the same body, so one goes off as the other
    // comes on.
    if (sprite) sprite->SetEnabled(!shown);
    if (mechAnimation) mechAnimation->gameObject().SetActive(shown);
}

void Mech::AnimateIdle() {
    frameCounter += t;
    if (frameCounter > kMaxT) frameCounter -= kMaxT;
}

void Mech::AnimateRolling() {
    frameCounter += t;
    if (frameCounter > kMaxT) {
        frameCounter -= kMaxT;
        // Frames 0 to 2 show cell 1, 3 to 5 cell 2, 6 to 8 cell 3 and 9 to 11 cell 4; frame 12 is
        // back at cell 1. Only "Idle" is overlaid this way, which leaves the jump and landing
        // cells alone.
        SetFrame(frame() + 1);
        // The legs stride through four cells of the rig, three steps each.
        if (mechAnimation && mechAnimation->IsPlaying("Idle"))
            mechAnimation->ShowCell(1 + (frame() / 3) % 4);
    }
}

void Mech::AnimateTurning() {
    // First half: still drawn the old way, it steps through cells 1 to 5 and the sixth step flips
    // it, about 0.4 s in all.
    if (DrawnFacingTheOldWay()) {
        if (!TurnStepDue(kTurnStep)) return;
        ++turnFrame;
        if (turnFrame <= 5) {
            SetSpriteTurn(turnFrame);
        } else {
            FlipToFacing();
            FinishTurning();
        }
        return;
    }
    // Reached when the heading goes back to the drawn side in mid-turn: from cell 3 it counts down
    // to 0 and goes idle, without a flip.
    if (turnFrame >= 1) {
        if (TurnStepDue(kTurnStep)) --turnFrame;
        SetSpriteTurn(turnFrame);
        if (turnFrame <= 0) {
            SetActionState(ActionState::Idle);
            PlaySettleClip();
        }
    }
}

void Mech::SetSpriteTurn(int frame_) {
    // The flat turn sprite shows; the rig hides. The weapons keep their cells.
    ShowRig(false);
    ShowCell(frame_);
}

void Mech::FinishTurning() {
    turnFrame = 0;
    ShowRig(true);
    SetActionState(ActionState::Idle);
    PlaySettleClip();
}

bool Mech::CanFire() const {
    // No shot leaves during a turn. The exact comparison relies on the horizontal scale being
    // exactly 1 or -1; any other width would keep the mech from firing.
    return transform().localScale().x == static_cast<float>(facingDirection) && turnFrame == 0;
}

void Mech::ForceFaceDirection(int direction) {
    Unit::ForceFaceDirection(direction);
    // Zero means no direction and keeps the present facing; any other number is reduced to -1 or
    // 1, which the scale comparisons need.
    if (direction != 0) facingDirection = direction < 0 ? -1 : 1;
}

void Mech::ForceFaceLeft() {
    // Facing and scale change together, so the mech is turned at once; with the facing alone, the
    // next press to the left would start a turn.
    facingDirection = -1;
    auto s = transform().localScale();
    transform().SetLocalScale({-1.0f, s.y, s.z});
    if (enemyAI) enemyAI->walkDirection = -1;
}

bool Mech::CanFrontAssault() const {
    return (chainGun1 && chainGun1->health > 0) || (chainGun2 && chainGun2->health > 0);
}

// ---- standing, falling, jumping and landing ----

void Mech::RunStanding() {
    if (jetpacksOn && health > 0) {
        GetGroundHeight();
        // Worked out after GetGroundHeight, which can clear yI when the ground beneath is being
        // broken.
        float step = yI * t;
        if (yI < 0.0f && groundHeight >= y + step) {
            Land();
            // Land has already put y on the ground, so this comes to 0. Keeping the old step would
            // sink the mech: at -600 and 0.0334 s, by 20 units.
            step = groundHeight - y;
        }
        y += step;
    } else {
        // A mech whose footing has gone shudders for 0.3 s before it drops; gravity is not applied
        // until this has run out.
        if (shakeTime > 0.0f) {
            shakeTime -= t;
            SetPosition(std::sin(shakeTime * 60.0f) * 1.5f);
            settled = false;
            return;
        }
        GetGroundHeight();
        if (y <= groundHeight) {
            SetPosition(0.0f);
            return;
        }
        // Only a mech that was at rest gets the shudder. Clearing settled lets the next pass after
        // it go on to the fall.
        if (settled) {
            shakeTime = 0.3f;
            settled = false;
            SetPosition(0.0f);
            return;
        }
        yI -= 800.0f * t;
        if (groundHeight >= y + yI * t) {
            Land();
            y = groundHeight;
        } else {
            y += yI * t;
        }
        // Below -40 it has fallen out of the world; isDead keeps Death from being called again on
        // later frames.
        if (!isDead && y < -40.0f) Death(0.0f, 0.0f, nullptr);
    }
    // Rising, it breaks what is above its shoulders, at two points 16 units either side of its
    // middle.
    if (yI > 10.0f) {
        MapController::DamageGround(this, 10, DamageType::Crush, 17.0f, x - 16.0f, y + 32.0f);
        MapController::DamageGround(this, 10, DamageType::Crush, 17.0f, x + 16.0f, y + 32.0f);
    }
    SetPosition(0.0f);
}

void Mech::GetGroundHeight() {
    groundHeight = -200.0f;
    leftGround = rightGround = midLeftGround = midRightGround = false;
    // The half keeps the rays off whole coordinates: x = 100.3 gives 100.5, with rays at 76.5,
    // 92.5, 108.5 and 124.5. If they find nothing, groundHeight stays at -200 and the mech falls.
    const float cx = std::nearbyint(x) + 0.5f;
    RayDown(cx - 8.0f, raycastHitMidLeft, midLeftGround);
    RayDown(cx + 8.0f, raycastHitMidRight, midRightGround);
    RayDown(cx + 24.0f, raycastHitRight, rightGround);
    RayDown(cx - 24.0f, raycastHitLeft, leftGround);
    if (Map::State().isEditing) return;
    CheckCrushGroundWhenStanding();
    if (!crushGroundUnderArms || !Decides()) return;
    // The blocks beside the legs and the arms crumble.
    for (float dir : {1.0f, -1.0f}) {
        for (float h : {6.0f, 22.0f}) {
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast({x, y + h, 0.0f}, {dir, 0.0f, 0.0f}, hit, armDistance,
                                          groundLayer))
                continue;
            raycastHit = hit;
            if (hit.collider)
                MapController::Damage_Local(this, &hit.gameObject(), 5, DamageType::Crush, 0.0f,
                                            0.0f, x, y);
        }
    }
}

void Mech::CheckCrushGroundWhenStanding() {
    // Counts the rays without ground. Two or three missing means it stands on an edge, which then
    // crumbles; one missing still holds, and with four there is nothing to break. Faster falls are
    // left to Land.
    const int missing = !leftGround + !rightGround + !midLeftGround + !midRightGround;
    if (yI > -200.0f && (missing == 2 || missing == 3)) DamageGroundBelow(true);
}

void Mech::DamageUnder(const engine::RaycastHit& hit) {
    if (!hit.collider) return;
    MapController::Damage_Local(this, &hit.gameObject(), 7, DamageType::Crush, 0.0f, 0.0f, x, y);
}

void Mech::DamageGroundBelow(bool forced) {
    if (delayDestroyTime > 0.0f) return;
    // Has to be read before yI is cleared below, or a dive would never count as a stomp.
    const bool stomping = yI < -150.0f && jetpacksOn;
    const bool leftSide = leftGround || midLeftGround, rightSide = rightGround || midRightGround;
    // If one side hangs over nothing, the blocks on the other side are broken whatever the caller
    // asked for.
    const bool f = (leftSide && rightSide) ? forced : true;
    if (leftGround || rightGround || midLeftGround || midRightGround) yI = 0.0f;
    // Each hit is copied first: a block that breaks may take its collider along.
    const engine::RaycastHit midRight = raycastHitMidRight, midLeft = raycastHitMidLeft,
                             l = raycastHitLeft, r = raycastHitRight;
    if (midRightGround && (f || !midLeftGround)) DamageUnder(midRight);
    if (midLeftGround && (f || !midRightGround)) DamageUnder(midLeft);
    if (!f) return;
    if (leftGround) DamageUnder(l);
    if (rightGround) DamageUnder(r);
    // Dropping both means the mech falls as soon as the blocks give way, with no shudder first.
    settled = false;
    shakeTime = 0.0f;
    if (!stomping) return;
    if (auto* brain = dynamic_cast<GoliathMechAI*>(tankAi.get())) brain->StopStomping();
    ExplosionGroundWave::SpawnShockWave(x + 8.0f, y + 8.0f, 20.0f, true, false, -15, this, false,
                                        true);
    ExplosionGroundWave::SpawnShockWave(x - 8.0f, y + 8.0f, 20.0f, true, false, -15, this, true,
                                        false);
    shockWavesSent += 2;
    HitUnitsAt(0.0f, -8.0f);
}

void Mech::ForceDamageGroundHack() {
    // Casts new rays instead of using the stored hits, since blocks may have broken since. From 6
    // above the feet, a length of 14 reaches 8 below them.
    for (float dx : {8.0f, -8.0f, 24.0f, -24.0f}) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast({x + dx, y + 6.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 14.0f,
                                     groundLayer))
            DamageUnder(hit);
    }
}

void Mech::Land() {
    y = groundHeight;
    bool shake = true;
    // A landing this fast breaks the ground and leaves settled false, so the mech can drop on
    // through the gap. Only the softer landing settles it and tells the brain.
    if (yI < -210.0f) {
        ++hardLandings;
        DamageGroundBelow(true);
        ForceDamageGroundHack();
        HitUnitsAt(0.0f, 0.0f);
        HitUnitsAt(0.0f, -8.0f);
        HitUnitsAt(0.0f, 8.0f);
        if (jetpacksOn) {
            CameraFeedback::Get().Shake(1.0f, engine::Vector3{x, y, 0.0f});
            shake = false;
        } else if (takesFallDamage) {
            const int d = yI < -500.0f ? 40 : (yI < -340.0f ? 20 : 15);
            Damage(d, DamageType::Crush, 0.0f, 0.0f, 0, this, x, y);
        }
    } else {
        if (takesFallDamage) Damage(5, DamageType::Crush, 0.0f, 0.0f, 0, this, x, y);
        settled = true;
        if (tankAi) tankAi->Land();
    }
    if (shake) CameraFeedback::Get().Shake(0.3f, engine::Vector3{x, y, 0.0f});
    if (jetpacksOn) ++stompCount;
    if (mechAnimation) {
        // With a frequency of 2, jump-mode landings 1 and 3 play "Land" while 2 and 4 go straight
        // into "JumpAgain". The test above zero comes first and guards the remainder against
        // division by zero.
        if (health > 0 && jetpacksOn && doubleStompFrequency > 0 &&
            stompCount % doubleStompFrequency == 0) {
            mechAnimation->Play("JumpAgain");
            shakeTime = 0.0f;
            settled = false;
            if (tankAi) tankAi->AddAction(EnemyActionType::Wait, 1.2f);
        } else if (!(mechAnimation->IsPlaying("JumpAgain") &&
                     mechAnimation->NormalizedTime("JumpAgain") < 1.0f)) {
            // Skipped while "JumpAgain" is still under way, because Play stops the other clips and
            // the coming take-off would be lost.
            mechAnimation->Play("Land");
        }
    }
    yI = 0.0f;
    SoundFeedback::Get().PlayNamedClipAt(hitClip, 0.7f, transform().position());
}

void Mech::HitUnitsAt(float xOffset, float yOffset) {
    // Invulnerable while it strikes around its own feet. The old value is put back rather than
    // false, so a mech that was already invulnerable stays so.
    const bool was = Invulnerable;
    Invulnerable = true;
    MapUnitHits::HitUnits(this, 20, DamageType::Crush, 18.0f, 2.0f, x + xOffset, y + yOffset, 0.0f,
                          yI, true, false);
    Invulnerable = was;
}

// ---- damage and death ----

void Mech::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                  engine::Behaviour* damageSender, float hitX, float hitY) {
    (void)direction;
    (void)hitX;
    (void)hitY;
    if (health < 1) return;
    // A mech shows no frost where it is hit.
    TakeHullDamage(damage, damageType, xI_, yI_, damageSender);
    // Tested after the hit is taken, so the blow that brings 100 down to 49 already speeds it up;
    // at exactly 50 nothing changes.
    if (health < maxHealth / 2) {
        tankSpeed = ultraTankSpeed;
        maxUpwardVelocity = ultraMaxUpwardVelocity;
    }
}

void Mech::MakeEffectsDeath(float xI_, float yI_) {
    (void)xI_;
    (void)yI_;
    BlowUpWreck("mech_wreck", 0.7f, true);
    // The cell lasts because LateUpdate leaves the rig alone once the mech's health is gone.
    if (mechAnimation) mechAnimation->ShowCell(7);
}

// ---- the rig ----

namespace {
// The body cell each clip shows, and the one shown from a take-off on.
int CellOf(const std::string& clip) {
    // Clips other than "Idle" begin in the same cell; the take-off event then replaces it with
    // kTakeOffCell.
    return clip == "Idle" ? 0 : 5;
}
constexpr int kTakeOffCell = 6;
}  // namespace

MechRig::MechRig() {
    using engine::AnimationWrapMode;
    animation.AddClip("Idle", 1.0f, AnimationWrapMode::Loop);
    animation.AddClip("Jump", 0.3f, AnimationWrapMode::ClampForever).events = {
        {0.2f, "ExecuteJump"}};
    animation.AddClip("JumpAgain", 0.25f, AnimationWrapMode::ClampForever).events = {
        {0.15f, "ExecuteJump"}};
    animation.AddClip("Land", 0.25f, AnimationWrapMode::Once);
}

void MechRig::Awake() {
    sprite = GetComponent<engine::SpriteSM>();
    if (sprite) firstCell = sprite->lowerLeftPixel();
}

void MechRig::ShowCell(int cell) {
    // Recorded even without a sprite, so CellShown answers for a rig that draws nothing.
    cellShown_ = cell;
    if (sprite)
        sprite->SetLowerLeftPixel(
            firstCell.x + static_cast<float>(cell) * sprite->pixelDimensions().x, firstCell.y);
}

void MechRig::Play(const std::string& name) {
    // Rewinding first lets a clip held at its end run again from zero, so its take-off event fires
    // again.
    animation.Rewind(name);
    if (animation.Play(name, engine::PlayMode::StopAll)) ShowCell(CellOf(name));
}

float MechRig::NormalizedTime(const std::string& name) const {
    const engine::AnimationState* s = animation.Find(name);
    // A state that is not playing counts as finished, so a test for less than 1 is true only while
    // a clip is really under way.
    return s != nullptr && s->enabled ? s->normalizedTime() : 1.0f;
}

void MechRig::Update() {
    animation.Step(std::clamp(engine::Time::deltaTime(), 0.0f, kMaxT),
                   [this](const engine::AnimationState&, const engine::AnimationEvent& e) {
                       if (e.functionName != "ExecuteJump") return;
                       // Shown here because the body leaves the ground in the middle of the clip,
                       // not at its start.
                       ShowCell(kTakeOffCell);
                       if (auto* listener = GetComponent<MechAnimationListener>())
                           listener->ExecuteJump();
                   });
}

void MechAnimationListener::Start() {
    if (auto* rig = GetComponent<MechRig>()) rig->Play("Idle");
}

void MechAnimationListener::ExecuteJump() {
    if (mech) mech->ExecuteJump();
}

void MechAnimationListener::LateUpdate() {
    auto* rig = GetComponent<MechRig>();
    if (!rig || (mech && mech->health <= 0)) return;  // a wreck keeps its wreck cell
    // A take-off clip held at its end on the ground, out of jump mode, ends.
    if (mech && mech->IsOnGround() && !mech->jetpacksOn) {
        // These clips hold their last frame and never stop by themselves, so the fallback below
        // would not be reached while one is held.
        for (const char* held : {"Jump", "JumpAgain"}) {
            if (rig->IsPlaying(held) && rig->NormalizedTime(held) >= 1.0f) {
                rig->Play("Idle");
                return;
            }
        }
    }
    // A rig that plays nothing (its landing has ended) falls back to "Idle"
    // when exactly one of a default clip and an "Idle" state is there.
    if (rig->animation.isPlaying()) return;
    const bool hasDefault =
        !rig->animation.clip.empty() && rig->animation.Find(rig->animation.clip);
    // With "Idle" from the constructor and no default clip named, the two differ and "Idle" plays.
    // If a default clip is found as well, the rig keeps its last cell.
    const bool hasIdle = rig->animation.Find("Idle") != nullptr;
    if (hasDefault != hasIdle) rig->Play("Idle");
}
