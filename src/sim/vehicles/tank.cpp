/*
 * Drives a ground vehicle through its life: buttons from its brain, turning, rolling, falling,
 * landing, damage and the wreck. Update runs the timers and then DriveOrFollow, where the deciding
 * peer goes from brain to buttons to velocity to position, while the other peers draw the place,
 * look and health they receive. The hull and its TankWeapon have separate health, and the end of
 * the weapon leads to a final hit on the hull. The ground probes fill groundHeight, four flags and
 * four stored hits, which driving, landing and the breaking of blocks then read, so the probes
 * must run before those steps. TankParachute acts only on the tank's falling speed and switches
 * itself off near or on the ground.
 */
#include "vehicles/tank.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "ai/tank_poly_ai.hpp"
#include "core/random/level_seed.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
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
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "players/player_queries.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"
#include "vehicles/tank_weapons.hpp"

KAVOX_REGISTER(Tank) {
    // The map's networked spawn sets the vehicle up on every peer: the host's word.
    AllowedRPC(t, "SetSpawnState", &Tank::SetSpawnState, RpcRule::HostOnly);
    // The vehicle's own brain names its target: the vehicle's owner only.
    AllowedRPC(t, "SetTargetPlayerNum", &Tank::SetTargetPlayerNumRPC, RpcRule::OwnerOnly);
    // The owner's brain starts a burst or the special; the others follow.
    AllowedRPC(t, "FireWeapon", &Tank::FireWeaponRPC, RpcRule::OwnerOnly);
    AllowedRPC(t, "UseSpecial", &Tank::UseSpecialRPC, RpcRule::OwnerOnly);
    t.Method("InvokeDeath", &Tank::InvokeDeath);
    // What the owner sends besides the place (which the unit base sends).
    t.Property("TankLook", &Tank::SyncedLook, &Tank::SetSyncedLook, {"Syncronize:step"});
    t.Property("TankHealth", &Tank::SyncedHealth, &Tank::SetSyncedHealth, {"Syncronize:step"});
}

KAVOX_REGISTER(TankParachute) {}

namespace {

// Serves both as the longest time step a frame may count, about a thirtieth of a second, and as
// the length of one animation cell and of the hurt flash.
constexpr float kMaxT = 0.0334f;

int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

int GroundMask() {
    return engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
}

}  // namespace

Tank::Tank() {
    health = 3;
}

void Tank::Awake() {
    Unit::Awake();
    if (!GetComponent<DisableWhenOffCamera>()) gameObject().AddComponent<DisableWhenOffCamera>();
    sprite = GetComponent<engine::SpriteSM>();
    if (sprite) spritePixelWidth = static_cast<int>(sprite->pixelDimensions().x);
    x = transform().position().x;
    y = transform().position().y;
    tankAi = GetComponent<TankPolyAI>();
    groundLayer = GroundMask();
    // A weapon that is already set is kept; otherwise the children are searched.
    if (!weapon) weapon = gameObject().GetComponentInChildren<TankWeapon>(true);
}

// The order matters here: zOffset must be drawn before SetPosition uses it, and the ground must be
// probed before the height tests. zOffset ends between 0.2 and 0.25, since RandomValue gives 0 up
// to 1.
void Tank::Start() {
    width = 16.0f;
    height = 8.0f;
    SetPlayerNum(-1);
    SetInvulnerable(false);
    // Each vehicle draws at a slightly different depth (from its own stream,
    // so every peer draws it alike).
    zOffset = (RandomValue() + 4.0f) * 0.05f;
    Map::RegisterUnit(this, true);
    GetGroundHeight();
    // Only found ground places it: a vehicle made above open air keeps its
    // height and falls, rather than snapping far below the level.
    if (groundHeight > -1.0f && (forceToGroundHeight || groundHeight > -1.0f)) SetToGroundHeight();
    SetPosition(0.0f);
    // Dropped in from above, left of where the camera follows: it faces right.
    if (y > groundHeight + 32.0f && x < CameraFeedback::Get().FollowPos().x) ForceFaceDirection(-1);
    ShowCell(0);
    started_ = true;
}

// The step is capped, so after a long pause the vehicle moves and falls by at most 0.0334 s and
// cannot jump through blocks in one frame. The timers, the hurt flash and the stun also run while
// the map is being edited; driving does not.
void Tank::Update() {
    t = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxT);
    delayDestroyTime -= t;
    RunHurtLook();
    RunCheckDeath();
    if (stunTime > 0.0f) {
        if (health < 1) {
            stunTime = 0.0f;
        } else {
            stunTime -= t;
            RunBlindStars();
        }
        // Blind switched the weapon off, and this is the place that switches it on again, in the
        // frame in which the stun reaches zero. Until then RunHurt is called on it each frame.
        if (weapon) {
            if (stunTime <= 0.0f)
                weapon->SetEnabled(true);
            else
                weapon->RunHurt();
        }
    }
    if (Map::State().isEditing) return;
    DriveOrFollow();
}

void Tank::RunHurtLook() {
    if (hurtCounter <= 0.0f) return;
    hurtCounter -= t;
    if (hurtCounter <= 0.0f) SetUnhurtMaterial();
}

bool Tank::DriveOrFollow() {
    // The owner (the host, for the level's vehicles) drives it for everyone
    // once there are others.
    if (DrivenByOwner() && IsMine() && !Syncronize() && !Connect::IsOffline())
        EnableSyncing(true, false);
    // Read once, so the whole frame is either driven or followed. When driven, the buttons set the
    // state and speed first, the animation follows that state, and the position changes last.
    const bool drives = Decides();
    if (drives) {
        RunAI();
        RunInput();
    }
    RunAnimations();
    if (drives) {
        RunMovement();
        RunStanding();
    } else {
        // The owner's place, as its states bring it.
        SetPosition(0.0f);
    }
    return drives;
}

void Tank::RunCheckDeath() {
    // Elsewhere the owner's word on the hull's health ends it.
    if (!Decides()) return;
    // Once the weapon is dead, liveOnCounter gathers time up to 0.6 s, and then the hull takes one
    // crush hit of its health plus one. The value 1.0 marks this as done, so the hit is not
    // repeated. liveOnAfterWeaponDeath turns the whole rule off.
    if (liveOnAfterWeaponDeath || !weapon || weapon->health > 0 || liveOnCounter >= 1.0f) return;
    liveOnCounter += t;
    if (liveOnCounter >= 0.6f) {
        liveOnCounter = 1.0f;
        Damage(health + 1, DamageType::Crush, 0.0f, 0.0f, 0, this, x, y);
    }
}

// ---- the brain's buttons ----

void Tank::RunAI() {
    // The directions are cleared before the early return, so a vehicle with a dead weapon or hull
    // does not keep rolling on the last button it was given.
    left = right = up = down = false;
    if ((weapon && weapon->health < 1) || health < 1) return;
    if (tankAi) {
        UnitBrainButtons b{left,    right,    up,       down,     jump,       fire,
                           special, special2, special3, special4, climbButton};
        tankAi->GetInput(b);
    }
    // The others start a burst when this one starts (not every frame the
    // button is held), and the special once a press.
    if (fire) {
        if (Syncronize() && IsMine() && weapon && !weapon->fire) {
            ++fireOrdersSent;
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "FireWeapon"), true);
        }
        // Comes after the order to the others, because the test above must see weapon->fire as it
        // was before this call.
        FireWeapon();
    }
    if (special) {
        if (Syncronize() && IsMine() && !wasSpecial_)
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "UseSpecial"), true);
        UseSpecial();
    }
    // Remembered for the next frame: a special held over several frames sends one order to the
    // others, while UseSpecial still runs here on each of those frames.
    wasSpecial_ = special;
}

void Tank::FireWeapon() {
    if (weapon) weapon->Fire();
}

void Tank::UseSpecial() {
    if (weapon) weapon->UseSpecial();
}

// An order can reach a copy whose hull has already ended; it is then ignored.
void Tank::FireWeaponRPC() {
    if (health > 0) FireWeapon();
}

void Tank::UseSpecialRPC() {
    if (health > 0) UseSpecial();
}

// ---- what the owner sends ----

void Tank::SetXYProperty(engine::Vector2 v) {
    Unit::SetXYProperty(v);
    if (!Decides()) SetPosition(0.0f);
}

// Packs the look into one number: bit 0 is the facing, bits 1 to 3 the turn frame, bits 4 to 11
// the action state and bits 12 to 30 the frame counter. Facing right in turn frame 2 gives 1 + 4 =
// 5 in the lowest four bits. The sign bit stays clear, so shifting back down is plain.
// SetSyncedLook must use the same layout.
int Tank::SyncedLook() const {
    return (facingDirection > 0 ? 1 : 0) | (std::clamp(turnFrame, 0, 7) << 1) |
           ((static_cast<int>(actionState()) & 0xff) << 4) | ((frame() & 0x7ffff) << 12);
}

void Tank::SetSyncedLook(int look) {
    if (Decides() || health <= 0) return;
    SetFrame((look >> 12) & 0x7ffff);
    facingDirection = (look & 1) ? 1 : -1;
    const int frame = (look >> 1) & 7;
    const auto state = static_cast<ActionState>((look >> 4) & 0xff);
    // Death is not taken from the look. It comes through SetSyncedHealth, which calls Death and
    // with it the effects and the notifications; setting the state here would skip them.
    if (state == ActionState::Dead) return;
    // The clips start only when the state changes, not each time a look arrives.
    if (state != actionState()) {
        SetActionState(state);
        if (state == ActionState::Rolling) PlayRollingClip();
        if (state == ActionState::Turning) PlayTurningClip();
    }
    if (state == ActionState::Turning && frame != turnFrame) {
        turnFrame = frame;
        SetSpriteTurn(frame);
    }
    if (state != ActionState::Turning && TurnsToFace()) {
        // The sprite faces the owner's way once the turn is done.
        auto s = transform().localScale();
        transform().SetLocalScale({DrawnScaleFor(facingDirection), s.y, s.z});
        turnFrame = 0;
    }
}

namespace {
// Shifts the health up by one, so that -1 becomes 0 and no negative number enters the packed bits.
// The result is 0 to 0x7fff and fits in fifteen bits; larger health is cut off at 0x7ffe.
int PackHealth(int h) {
    return std::clamp(h, -1, 0x7ffe) + 1;
}

// The hull's number takes the low fifteen bits; the bit over it says the hull
// ended without a death.
constexpr int kEndedWithoutDeathBit = 0x8000;
}  // namespace

// The weapon's number sits sixteen bits up, above the hull's and the flag. A hull of 3 and a
// weapon of 10 pack to 4 + 11 * 65536 = 720900, and SetSyncedHealth takes the ones off again.
// Without a weapon its part is sent as health 0.
int Tank::SyncedHealth() const {
    return PackHealth(health) | (EndedWithoutDeath() ? kEndedWithoutDeathBit : 0) |
           (PackHealth(weapon ? weapon->health : 0) << 16);
}

void Tank::SetSyncedHealth(int packed) {
    if (Decides()) return;
    const int hull = (packed & 0x7fff) - 1, gun = ((packed >> 16) & 0xffff) - 1;
    // The owner's numbers stand, also after the end.
    if (weapon) {
        // Whether the weapon was alive is read before the new number overwrites it, so its death
        // runs only on the step from alive to dead. The number is written once more after Death,
        // whatever Death did to it.
        const bool alive = weapon->health > 0;
        weapon->health = gun;
        if (alive && gun < 1) weapon->Death(0.0f, 0.0f, nullptr);
        weapon->health = gun;
    }
    if (packed & kEndedWithoutDeathBit) {
        // The flag may arrive again with later health changes; the test keeps the ending from
        // running twice.
        if (!EndedWithoutDeath()) EndWithoutDeath();
        health = hull;
        return;
    }
    // A copy that ended without a death still dies on the owner's word.
    const bool alive = health > 0 || (EndedWithoutDeath() && !isDead);
    health = hull;
    if (alive && hull < 1) Death(0.0f, 0.0f, nullptr);
    health = hull;
}

// Both directions together count as a stop. A direction opposite to the facing starts a turn, and
// one that matches it drives, unless special4 is held: then the vehicle drives either way without
// turning. The turn sets the facing at once, so holding the button does not start it again; it
// meets IsMoveable, which refuses until the turn is over.
void Tank::RunInput() {
    if (health <= 0 || stunTime > 0.0f) return;
    const ActionState state = actionState();
    if (left && right) {
        SetStopSpeed();
        if (state != ActionState::Turning) SetActionState(ActionState::Idle);
        return;
    }
    if (left) {
        if (facingDirection > 0 && !special4)
            StartTurnLeft();
        else if (IsMoveable())
            DriveOn(false);
    } else if (right) {
        if (facingDirection < 0 && !special4)
            StartTurnRight();
        else if (IsMoveable())
            DriveOn(true);
    } else {
        ComeToRest();
    }
    CheckAboveGround();
}

void Tank::DriveOn(bool toTheRight) {
    if (actionState() != ActionState::Rolling) {
        SetActionState(ActionState::Rolling);
        PlayRollingClip();
    }
    if (toTheRight)
        SetRightSpeed();
    else
        SetLeftSpeed();
}

void Tank::ComeToRest() {
    const ActionState state = actionState();
    // Letting go of the buttons does not break off a turn: AnimateTurning carries it to its end
    // and sets Idle itself.
    if (state == ActionState::Turning) return;
    SetStopSpeed();
    if (state != ActionState::Idle) {
        SetActionState(ActionState::Idle);
        StopEngineSound();
    }
}

// Driving needs the vehicle within 1 of the ground found by the last probe.
bool Tank::IsMoveable() {
    return actionState() != ActionState::Turning && y < groundHeight + 1.0f;
}

void Tank::CheckAboveGround() {
    // More than 1 above the ground the sideways speed is dropped, so the vehicle falls straight
    // down. A turn in progress keeps its state and is completed in the air.
    if (y > groundHeight + 1.0f) {
        xI = 0.0f;
        if (actionState() != ActionState::Turning) SetActionState(ActionState::Idle);
    }
}

// Only the facing and the state change here. The sprite keeps its old direction until
// AnimateTurning reaches the middle of the turn, and that difference is how the first half is told
// from the second.
void Tank::StartTurnLeft() {
    facingDirection = -1;
    SetActionState(ActionState::Turning);
    xI = 0.0f;
    PlayTurningClip();
}

void Tank::StartTurnRight() {
    facingDirection = 1;
    SetActionState(ActionState::Turning);
    xI = 0.0f;
    PlayTurningClip();
}

void Tank::StopEngineSound() {
    engineClipPlaying.clear();
}

void Tank::PlayRollingClip() {
    engineClipPlaying = engineRollingClip;
    SoundFeedback::Get().PlayNamedClipAt(engineRollingClip, 0.35f, transform().position());
}

void Tank::PlayTurningClip() {
    engineClipPlaying = engineTurningClip;
    SoundFeedback::Get().PlayNamedClipAt(engineTurningClip, 0.35f, transform().position());
}

void Tank::PlaySettleClip() {
    engineClipPlaying = engineSettleClip;
    SoundFeedback::Get().PlayNamedClipAt(engineSettleClip, 0.35f, transform().position());
}

// ---- looks ----

void Tank::ShowCell(int cell) {
    // The cell is recorded even without a sprite. Cells lie side by side in one row, each
    // spritePixelWidth wide: 0 to 2 roll, 3 to 7 turn and 8 is the wreck.
    cellShown_ = cell;
    if (!sprite) return;
    sprite->SetLowerLeftPixel(static_cast<float>(cell * spritePixelWidth),
                              sprite->lowerLeftPixel().y);
}

void Tank::RunAnimations() {
    // A dead hull gets no new cell here, so the one set by SetDeathFrame stays, and any sideways
    // speed is taken away.
    if (health <= 0) {
        xI = 0.0f;
        return;
    }
    switch (actionState()) {
        case ActionState::Idle:
            AnimateIdle();
            break;
        case ActionState::Rolling:
            AnimateRolling();
            break;
        case ActionState::Turning:
            AnimateTurning();
            break;
        default:
            break;
    }
}

void Tank::AnimateIdle() {
    frameCounter += t;
    if (frameCounter > kMaxT) {
        // The cell's length is subtracted rather than the counter set to zero, so the time left
        // over counts toward the next cell.
        frameCounter -= kMaxT;
        ShowCell(0);
    }
}

void Tank::AnimateRolling() {
    frameCounter += t;
    if (frameCounter > kMaxT) {
        frameCounter -= kMaxT;
        SetFrame(frame() + 1);
        ShowCell(frame() % 3);
    }
}

// In the first half turnFrame climbs from 1 to 4. The next step would make it 5; instead it
// becomes 3 and the sprite is mirrored, and from then on TurnBack counts 2, 1, 0. Pressing the
// other way before the mirroring makes the drawn side match the facing again, so the vehicle
// unwinds from the frame it has reached.
void Tank::AnimateTurning() {
    if (DrawnFacingTheOldWay()) {
        if (!TurnStepDue()) return;
        ++turnFrame;
        if (turnFrame > 4) {
            turnFrame = 3;
            FlipToFacing();
        }
        SetSpriteTurn(turnFrame);
        return;
    }
    TurnBack();
}

bool Tank::DrawnFacingTheOldWay() const {
    // The product is negative only when the drawn scale and the scale wanted for the facing have
    // opposite signs.
    return transform().localScale().x * DrawnScaleFor(facingDirection) < 0.0f;
}

bool Tank::TurnStepDue(float step) {
    frameCounter += t;
    if (frameCounter <= step) return false;
    frameCounter -= step;
    ++turnStepsShown;
    return true;
}

void Tank::TurnBack() {
    if (turnFrame >= 1) {
        if (TurnStepDue()) --turnFrame;
        SetSpriteTurn(turnFrame);
    }
    // Reaching 0 ends the turn. This also covers a turn reversed before its first step, where
    // turnFrame is still 0 and there is nothing to unwind.
    if (turnFrame <= 0) {
        turnFrame = 0;
        SetActionState(ActionState::Idle);
        PlaySettleClip();
    }
}

void Tank::FlipToFacing() {
    // Only the horizontal scale changes; the height and depth scales are kept.
    auto s = transform().localScale();
    transform().SetLocalScale({DrawnScaleFor(facingDirection < 0 ? -1 : 1), s.y, s.z});
}

void Tank::SetSpriteTurn(int frame_) {
    if (weapon) weapon->SetSpriteTurn(frame_);
    ShowCell(frame_ + 3);
}

// False during both halves of a turn: in the first the scale still shows the old side, in the
// second turnFrame is above 0. The comparison is exact, so it holds only for a horizontal scale of
// 1 or -1.
bool Tank::CanFire() const {
    return transform().localScale().x == static_cast<float>(-facingDirection) && turnFrame == 0;
}

void Tank::ForceFaceDirection(int direction) {
    // The art faces left: a scale of +1 faces left, so the facing follows the
    // scale's opposite.
    Unit::ForceFaceDirection(direction);
    // A direction of 0 leaves the facing as it was.
    if (direction != 0) facingDirection = direction < 0 ? 1 : -1;
}

float Tank::RandomValue() {
    if (!randomSeeded_) {
        // The level's seed and the vehicle's network id (its first cell
        // without one): every peer draws the same, and the level's shared
        // stream never moves.
        std::uint64_t key = 0;
        // The stream is seeded on the first call only. Later moves to another cell do not change
        // it, but each draw moves it on, so the number of draws made before decides the next
        // value.
        const NID id = Registry::GetNID(*this);
        if (id != NID::NoID())
            key = Registry::KeyOf(id);
        else
            key =
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Map::GetCollumn(x))) << 32) |
                static_cast<std::uint32_t>(Map::GetRow(y));
        key ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(engine::Random::seed())) << 17;
        // The key is mixed so that neighbouring cells or ids do not get neighbouring seeds. The
        // shift keeps the upper 31 bits, which always fit a non-negative int32.
        const std::uint64_t h = (key ^ 0x9e3779b97f4a7c15ull) * 0xbf58476d1ce4e5b9ull;
        random_ = engine::SeededStream(static_cast<std::int32_t>((h >> 33) & 0x7fffffff));
        randomSeeded_ = true;
    }
    return static_cast<float>(random_.NextDouble());
}

int Tank::ArrivalAlertPlayer() {
    // Every peer runs the spawn set-up when the host's call reaches it, each at
    // a moment of its own: the player is the first draw of a stream seeded
    // from the level's seed and the vehicle's network id (its first cell
    // without one), so every copy names the same one, and neither the level's
    // shared stream nor the vehicle's own stream moves.
    std::vector<int> living;
    for (int p = 0; p < 4; ++p)
        if (PlayerQueries::PlayerIsAlive(p)) living.push_back(p);
    // With nobody alive there is nothing to draw from, and SetSpawnState takes -1 as no one to be
    // alerted to.
    if (living.empty()) return -1;
    const NID id = Registry::GetNID(*this);
    const std::uint64_t key = id != NID::NoID()
                                  ? Registry::KeyOf(id)
                                  : level_seed::CellKey(Map::GetCollumn(x), Map::GetRow(y));
    engine::SeededStream draw(level_seed::Of(key, kArrivalAlertSalt));
    return living[static_cast<std::size_t>(draw.Next(static_cast<std::int32_t>(living.size())))];
}

void Tank::SetHurtMaterial() {
    hurtCounter = kMaxT;
    flash = true;
}

void Tank::SetUnhurtMaterial() {
    flash = false;
}

void Tank::SetDeathFrame() {
    ShowCell(8);
}

// ---- driving ----

void Tank::RunMovement() {
    if (health < 1 && IsOnGround()) xI = 0.0f;
    // The step is a copy of speed times time, which the blocks and then the weapon's walls may
    // shorten; xI itself is left alone by the blocks. The cell is worked out last, from the new x.
    float xIT = xI * t;
    if (xI != 0.0f) ConstrainToBlocks(Sign(xI), xIT);
    if (weapon) weapon->ConstrainToWalls(xI, xIT);
    x += xIT;
    row = static_cast<int>((y + 16.0f) / 16.0f);
    collumn = static_cast<int>((x + 8.0f) / 16.0f);
}

// The rays start 8 behind the middle, so a block already close to the hull is still met from
// outside. The upper ray at y + 22 only stops the vehicle, and if it does, the lower ray is not
// cast. The lower one at y + 8 also damages what it meets.
void Tank::ConstrainToBlocks(int direction, float& xIT) {
    if (direction == 0) return;
    const float origin = x - 8.0f * direction;
    const float distance = widthAgainstTerrain + damageExtraDistance;
    if (ConstrainToBlock(xIT, origin, y + 22.0f, direction, distance, widthAgainstTerrain, false))
        return;
    ConstrainToBlock(xIT, origin, y + 8.0f, direction, distance, widthAgainstTerrain, true);
}

bool Tank::ConstrainToBlock(float& xIT, float xOrigin, float yOrigin, int direction, float distance,
                            float distanceStop, bool damage) {
    if (xIT == 0.0f) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({xOrigin, yOrigin, 0.0f},
                                  {static_cast<float>(direction), 0.0f, 0.0f}, hit, distance,
                                  groundLayer))
        return false;
    // The step is cut so that the front ends exactly at the block. Moving right from x = 100 with
    // a stop distance of 20 and a step of 3, a block at 121 lies before 123, so the step becomes
    // 121 - 120 = 1. If the front is already inside the block, the step turns negative and pushes
    // the vehicle back out.
    raycastHit = hit;
    bool shortened = false;
    if (direction > 0 && hit.point.x < x + distanceStop + xIT) {
        xIT = hit.point.x - (x + distanceStop);
        shortened = true;
    } else if (direction < 0 && hit.point.x > x - distanceStop + xIT) {
        xIT = hit.point.x - (x - distanceStop);
        shortened = true;
    }
    // The lower block is hit as soon as the ray reaches it, even when the step was not shortened.
    // The ray is longer than the stop distance by damageExtraDistance less the 8 it starts behind,
    // so with more than 8 extra, blocks are hit before contact.
    if (damage && hit.collider)
        hit.gameObject().SendMessage("Damage",
                                     DamageObject(5, DamageType::Crush, 0.0f, 0.0f, x, y, nullptr));
    return shortened;
}

// ---- standing, falling and landing ----

void Tank::RunStanding() {
    // While shaking, only the drawn place swings, by up to 1.5 to either side; x stays as it is.
    // The ground is not probed and no falling happens until the time runs out.
    if (shakeTime > 0.0f) {
        shakeTime -= t;
        SetPosition(std::sin(shakeTime * 60.0f) * 1.5f);
        settled = false;
        return;
    }
    GetGroundHeight();
    if (y > groundHeight || yI > 0.0f) {
        // A settled vehicle that loses its ground first shakes for 0.3 s. That clears settled, so
        // once the shake is over the next frames fall.
        if (settled) {
            ShakeBeforeFalling();
        } else {
            AddFallingSpeed();
            // The landing is tested against the place the step would reach, before moving there,
            // so a fast fall does not carry the vehicle below the ground.
            if (groundHeight >= y + yI * t)
                Land();
            else
                y += yI * t;
            // Falling below -40 ends the vehicle, whatever its health; isDead keeps a falling
            // wreck from dying a second time.
            if (!isDead && y < -40.0f) Death(0.0f, 0.0f, nullptr);
            RunHitUnits();
            if (yI > 10.0f) CrushGroundAbove();
        }
    }
    SetPosition(0.0f);
}

void Tank::ShakeBeforeFalling() {
    shakeTime = 0.3f;
    settled = false;
}

bool Tank::RayDown(float rx, engine::RaycastHit& hit, bool& flag) {
    engine::RaycastHit h;
    if (!engine::Physics::Raycast({rx, y + 6.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, h, 64.0f,
                                  groundLayer)) {
        // A miss clears the stored hit, otherwise DamageUnderProbe would damage a block found in
        // an earlier frame.
        hit = engine::RaycastHit{};
        return false;
    }
    hit = h;
    // The highest of the four hits carries the vehicle. The flag asks for more: ground less than 9
    // below y. With y = 100 a block top at 92 sets it, one at 90 does not, though both count for
    // the height.
    groundHeight = std::max(groundHeight, h.point.y);
    if (h.point.y > y - 9.0f) flag = true;
    return true;
}

void Tank::GetGroundHeight() {
    // Stays at -200 when no ray meets anything. A ray starts 6 above y and is 64 long, so ground
    // more than 58 below is not seen yet.
    groundHeight = -200.0f;
    leftGround = rightGround = midLeftGround = midRightGround = false;
    // The middle is rounded and moved by half a unit, so no probe runs exactly along a
    // whole-numbered edge between two blocks.
    const float cx = std::nearbyint(x) + 0.5f;
    RayDown(cx - 8.0f, raycastHitMidLeft, midLeftGround);
    RayDown(cx + 8.0f, raycastHitMidRight, midRightGround);
    RayDown(cx + 24.0f, raycastHitRight, rightGround);
    RayDown(cx - 24.0f, raycastHitLeft, leftGround);
    if (!Map::State().isEditing) CheckCrushGroundWhenStanding();
}

void Tank::CheckCrushGroundWhenStanding() {
    // With two or more of the four probes lacking near ground, the vehicle is too heavy for what
    // is left under it and breaks that as well.
    const int missing = !leftGround + !rightGround + !midLeftGround + !midRightGround;
    if (missing > 1) DamageGroundBelow(true);
}

void Tank::DamageUnderProbe(const engine::RaycastHit& hit) {
    if (!hit.collider) return;
    MapController::Damage_Local(this, &hit.gameObject(), 5, DamageType::Crush, 0.0f, 0.0f,
                                hit.point.x, hit.point.y);
}

void Tank::DamageGroundBelow(bool forced) {
    if (delayDestroyTime > 0.0f) return;
    const bool leftSide = leftGround || midLeftGround, rightSide = rightGround || midRightGround;
    // Missing support on a whole side forces the damage, whatever the caller asked. Otherwise,
    // when not forced, ground under both middle probes is left alone.
    const bool f = (leftSide && rightSide) ? forced : true;
    if (leftGround || rightGround || midLeftGround || midRightGround) StopFallOnDamagingGround();
    // Each hit is copied first: a block that breaks may take its collider along.
    const engine::RaycastHit midRight = raycastHitMidRight, midLeft = raycastHitMidLeft,
                             l = raycastHitLeft, r = raycastHitRight;
    if (midRightGround && (f || !midLeftGround)) DamageUnderProbe(midRight);
    if (midLeftGround && (f || !midRightGround)) DamageUnderProbe(midLeft);
    if (f) {
        if (leftGround) DamageUnderProbe(l);
        if (rightGround) DamageUnderProbe(r);
    }
}

void Tank::Land() {
    y = groundHeight;
    // A fall faster than 210 breaks the ground and leaves settled unset, so if the blocks give way
    // the fall goes on without another shake. The hull takes 15, above 340 it takes 40 and above
    // 500 it takes 90: landing at -400 costs 40 before the damage window. A softer landing costs
    // 5, settles the vehicle and tells the brain.
    if (yI < -210.0f) {
        DamageGroundBelow(true);
        const int d = yI < -500.0f ? 90 : (yI < -340.0f ? 40 : 15);
        Damage(d, DamageType::Crush, 0.0f, 0.0f, 0, this, x, y);
    } else {
        Damage(5, DamageType::Crush, 0.0f, 0.0f, 0, this, x, y);
        settled = true;
        if (tankAi) tankAi->Land();
    }
    yI = 0.0f;
    SoundFeedback::Get().PlayNamedClipAt(landClip, 0.7f, transform().position());
    CameraFeedback::Get().Shake(0.3f, engine::Vector3{x, y, 0.0f});
}

void Tank::SetPosition(float xOffset) {
    transform().SetPosition({x + xOffset, y, zOffset});
}

void Tank::RunHitUnits() {
    // Falls of 70 or slower hurt nobody. The vehicle is invulnerable during its own hit, and the
    // former value is put back, so an invulnerability from elsewhere survives.
    if (yI >= -70.0f) return;
    const bool was = Invulnerable;
    Invulnerable = true;
    if (yI < -220.0f)
        HitUnits();
    else
        HitUnitsMooksOnly();
    Invulnerable = was;
}

void Tank::HitUnits() {
    MapUnitHits::HitUnits(this, 20, DamageType::Crush, 18.0f, 2.0f, x, y - 8.0f, 0.0f, yI, true,
                          false);
}

void Tank::HitUnitsMooksOnly() {
    MapUnitHits::HitUnits(this, this, 5, 20, DamageType::Crush, 21.0f, x, y - 8.0f, 0.0f, yI, true,
                          false);
}

// Used while the vehicle is moving up faster than 10: two hits, 16 to either side of the middle
// and 32 above y, clear the blocks in its way.
void Tank::CrushGroundAbove() {
    MapController::DamageGround(this, 10, DamageType::Crush, 17.0f, x - 16.0f, y + 32.0f);
    MapController::DamageGround(this, 10, DamageType::Crush, 17.0f, x + 16.0f, y + 32.0f);
}

// ---- damage and death ----

float Tank::GetHealthPercentage() const {
    const float own = maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth)
                                    : (health > 0 ? 1.0f : 0.0f);
    if (!weapon) return own;
    const float w = weapon->maxHealth > 0
                        ? static_cast<float>(weapon->health) / static_cast<float>(weapon->maxHealth)
                        : (weapon->health > 0 ? 1.0f : 0.0f);
    // The two shares are multiplied, so half a hull with half a weapon reads as 0.25, and a dead
    // weapon gives 0 even with the hull whole. Where no maximum is set, a share is 1 while alive
    // and 0 after.
    return own * w;
}

void Tank::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                  engine::Behaviour* damageSender, float hitX, float hitY) {
    (void)direction;
    (void)hitX;
    (void)hitY;
    if (health <= 0) return;
    TakeHullDamage(damage, damageType, xI_, yI_, damageSender);
    if (damageType == DamageType::Freeze) {
        // The spread follows the size: a width of 16 gives w = 9 and ceil(9 / 6) = 2 puffs, placed
        // up to 9 to either side of x. They appear even when the hit has just ended the hull.
        const float w = std::clamp(width - 7.0f, 0.0f, 50.0f);
        const float h = std::clamp(height - 3.0f, 0.0f, 40.0f);
        const int n = static_cast<int>(std::ceil(w / 6.0f));
        for (int i = 0; i < n && w / 6.0f > 0.0f; ++i)
            EffectFeedback::Get().FreezeDamage(x - w + 2.0f * w * RandomValue(),
                                               y + height / 2.0f - h + 2.0f * h * RandomValue(),
                                               &transform());
    }
}

void Tank::TakeHullDamage(int damage, DamageType damageType, float xI_, float yI_,
                          engine::Behaviour* damageSender) {
    SetHurtMaterial();
    // A bounce still shows the flash and still goes through the damage window, but takes no
    // health.
    if (damageType == DamageType::Bounce) damage = 0;
    damage = CountInDamageWindow(damage, damageType, lastDamageTime);
    lastDamageType = damageType;
    health -= damage;
    // Elsewhere a hit shows, but the hull ends only on its owner's word.
    if (!Decides() && health < 1) health = 1;
    if (health < 1) {
        DamageObject record(damage, damageType, xI_, yI_, x, y, damageSender);
        Death(xI_, yI_, &record);
    }
}

// The first hit counts in full and opens a window of 0.096 s. Within it, hits of 2 or more count
// as 1, melee counts up to 3 and fire in full. Two crush hits of 5 that are 0.05 s apart cost 5 +
// 1 = 6. Hits inside the window do not extend it. The time is passed by reference, so the caller
// chooses which clock is used.
int Tank::CountInDamageWindow(int damage, DamageType damageType, float& lastDamageTime) {
    const float now = static_cast<float>(engine::Time::time());
    if (now - lastDamageTime >= 0.096f) {
        lastDamageTime = now;
        return damage;
    }
    if (damage >= 2 && damageType != DamageType::Melee && damageType != DamageType::Fire) return 1;
    if (damageType == DamageType::Melee) return std::min(damage, 3);
    return damage;
}

void Tank::ShowWreckBurst(const Unit& wreck) {
    // y is the underside of the vehicle, so half the height is added to reach its middle.
    const float mid = wreck.y + wreck.height / 2.0f;
    EffectFeedback::Get().GlassShards(wreck.x, mid, 6, wreck.width / 2.0f, wreck.height / 2.0f,
                                      120.0f, 180.0f, 0.0f, 100.0f, 0.0f, 1.0f, 0.25f, 1.0f);
    EffectFeedback::Get().Explosion(wreck.x, mid, wreck.width / 2.0f, wreck.height / 2.0f, 120.0f,
                                    1.0f, 120.0f, 0.5f, 0.45f, false);
}

void Tank::Death(float xI_, float yI_, const DamageObject* damage) {
    // Health goes to 0 first, for a death by falling out of the level arrives with health left.
    // The blast below may reach this hull again, and Damage ignores a hull without health.
    if (health > 0) health = 0;
    SetActionState(ActionState::Dead);
    SetDeathFrame();
    MakeEffectsDeath(xI_, yI_);
    StopEngineSound();
    if (weapon) weapon->DeathAtDelay(0.6f);
    Map::RemoveUnit(this);
    NotifyDeath();
    isDead = true;
    Unit::Death(xI_, yI_, damage);
}

void Tank::NotifyDeath() {
    // Counts the death once for the map and the statistics, however often it is called.
    if (notifiedDeath) return;
    notifiedDeath = true;
    Map::EnemyDeathEvent(this);
    StatisticsController::NotifyTankDeath(this);
}

void Tank::MakeEffectsDeath(float xI_, float yI_) {
    (void)xI_;
    (void)yI_;
    BlowUpWreck("tank_wreck", 0.6f, false);
}

void Tank::BlowUpWreck(const char* clip, float volume, bool popRange) {
    ShowWreckBurst(*this);
    SoundFeedback::Get().PlayNamedClipAt(clip, volume, transform().position());
    MapController::BurnUnitsAround_NotNetworked(this, -1, 1, 64.0f, x, y, true, true);
    if (popRange) EffectFeedback::Get().ExplosionRangePop(x, y, -1.0f, 96.0f);
    MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Explosion, 48.0f, 32.0f, x, y, 200.0f, 120.0f,
                                10, false, false, true);
    GiveHeroesDeathGrace();
}

void Tank::GiveHeroesDeathGrace() {
    // Heroes right beside the wreck live through its blast.
    HeroController::SetHerosInvulnerable(x, y, 48.0f, 0.33f, false);
}

void Tank::Stun(float time) {
    if (health <= 0) return;
    Blind(time);
}

void Tank::Blind(float time) {
    if (health <= 0) return;
    SetActionState(ActionState::Idle);
    xI = 0.0f;
    if (weapon) {
        weapon->SetEnabled(false);
        weapon->StopFiring();
    }
    // The hull ignores its buttons for this time, and Update gives the weapon back at its end. The
    // brain stays blind 0.1 s longer, so it is still blind when the hull can move again.
    stunTime = time;
    if (enemyAI) {
        enemyAI->Blind(time + 0.1f);
        enemyAI->ForgetPlayer();
    }
}

void Tank::Blind() {
    SetActionState(ActionState::Idle);
    xI = 0.0f;
    if (weapon) {
        weapon->SetEnabled(false);
        weapon->StopFiring();
    }
    stunTime = 3.0f;
    if (enemyAI) {
        enemyAI->Blind(3.1f);
        enemyAI->ForgetPlayer();
    }
}

void Tank::RunBlindStars() {
    blindCounter += t;
    if (blindCounter > 0.1f) {
        // After the first 0.1 s a star appears about every 0.5 s: the counter falls to roughly
        // -0.4 and has to climb back over 0.1.
        blindCounter -= 0.5f;
        EffectFeedback::Get().ShrapnelBlindStar(x + 2.0f * RandomValue() - 1.0f,
                                                y + 10.0f + 1.4f * height, 2.0f, 2.0f, 1.0f, 0.0f,
                                                20.0f, &transform());
    }
}

void Tank::Stop() {
    SetActionState(ActionState::Idle);
    xI = 0.0f;
}

void Tank::SetTargetPlayerNum(int pN, engine::Vector3 targetPosition) {
    if (weapon) weapon->SetTargetPlayerNum(pN, targetPosition);
}

void Tank::SetTargetPlayerNumRPC(int pN, engine::Vector3 targetPosition) {
    // Only a player's number names a target (0 to 4, or none).
    if (pN < -1 || pN > 4) return;
    SetTargetPlayerNum(pN, targetPosition);
}

void Tank::SetSpawnState(float xI_, float yI_, bool isAlert) {
    // A speed that is not a finite number drops the whole call, the alert included; clamping alone
    // would let a NaN through into the position.
    if (!std::isfinite(xI_) || !std::isfinite(yI_)) return;
    if (isAlert && enemyAI && health > 0) {
        const int pn = ArrivalAlertPlayer();
        float px = 0.0f, py = 0.0f;
        if (pn >= 0) {
            PlayerQueries::GetPlayerPos(pn, px, py);
            enemyAI->FullyAlert(px, py, pn);
        }
    }
    // A vehicle never starts faster than it could fall or drive.
    xI = std::clamp(xI_, -400.0f, 400.0f);
    yI = std::clamp(yI_, -1000.0f, 1000.0f);
    if (auto* off = GetComponent<DisableWhenOffCamera>()) off->SetEnabled(true);
}

// ---- the parachute ----

void TankParachute::Start() {
    engine::Transform* p = transform().parent();
    // Climbs from the parachute to the nearest ancestor that has a Tank; without one, LateUpdate
    // does nothing.
    while (p && !tank) {
        tank = p->gameObject().GetComponent<Tank>();
        p = p->parent();
    }
    if (tank && tank->IsNearGround(32.0f)) gameObject().SetActive(false);
}

void TankParachute::LateUpdate() {
    if (!tank) return;
    // Holding the fall at 110 keeps it well under the 210 at which Land breaks the ground, and
    // under the 220 at which RunHitUnits switches to the wider HitUnits.
    if (tank->yI < -110.0f) tank->yI = -110.0f;
    if (tank->IsOnGround()) gameObject().SetActive(false);
}
