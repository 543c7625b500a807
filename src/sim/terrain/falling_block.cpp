// The falling block: disturbance, shaking, the fall with its crushing, bounces
// and landing, its damage rules and its place in the grid.

#include "terrain/falling_block.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/maths/math.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/random.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/doodad_info.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/shaft_chain.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/block_network.hpp"
#include "terrain/cage.hpp"
#include "terrain/quicksand_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit_hits.hpp"
#include "wind/sandstorm.hpp"
#include "wind/wind_controller.hpp"

namespace {

bool IsLadder(GroundType g) {
    return Map::IsLadderKind(g);
}

}  // namespace

FallingBlock::FallingBlock() = default;

// Gives the nearest hit on the ground layers. If that is the block itself the answer is no hit at
// all; nothing behind it is looked for.
std::optional<MapRayHit> FallingBlock::Ray(engine::Vector3 from, engine::Vector3 dir,
                                           float length) const {
    auto hit = Map::Collision().Raycast(from, dir, length, groundLayer());
    if (hit && hit->object == &gameObject()) return std::nullopt;
    return hit;
}

// ---- life ----

void FallingBlock::FirstFrame() {
    // The values stored below are what ResetBlock returns to, so they must be taken once, before
    // the block has moved or its shake time has been cut.
    if (hasDoneFirstFrame) return;
    Block::FirstFrame();
    Math::SetupLookupTables();
    halfHeight = pixelHeight * 0.5f;
    startY = y;
    if (extras().beingPushedByPlayerTimeStamp != std::numeric_limits<double>::infinity())
        Extras().beingPushedByPlayerTimeStamp = std::numeric_limits<double>::infinity();
    float z = engine::Mathf::Round(transform().eulerAngles().z);
    // Brings the angle into -180 to 180: 270 becomes -90.
    if (z > 180.0f) z -= 360.0f;
    zAngle = zAngleTarget = z;
    originalShakeTime = shakeTime;
    originalCollumn = collumn;
    originalRow = row;
}

void FallingBlock::SetupBlock(int row_, int collumn_, Block* above, Block* below) {
    // A block given its cell by a caller must not set itself up again on its first update, so the
    // request is dropped here.
    setupBlockAtStart = false;
    Block::SetupBlock(row_, collumn_, above, below);
}

// Returns the block to the cell, shake time and upright pose of its start. It relies on FirstFrame
// having stored the originals.
void FallingBlock::ResetBlock() {
    Block::ResetBlock();
    if (engine::RenderComponent* r = Renderer()) r->SetEnabled(true);
    yI = 0.0f;
    collumn = originalCollumn;
    row = originalRow;
    const engine::Vector3 c = Map::GetCenterPosition(collumn, row);
    transform().SetPosition({c.x, c.y, transform().position().z});
    // x and y are read back from the transform, so this must follow the move above.
    SetXY(transform());
    transform().SetLocalRotation(engine::Quaternion::identity());
    zAngle = 0.0f;
    destroyed = disturbed = hasCollapsedSurroundingBlocks = invulnerable = false;
    fellOutOfLevel = false;
    shakeTime = originalShakeTime;
    // Infinity means no known end, so DestroyBlockInternal will not take a later shake for one
    // that is already over.
    shakeEndsAt = std::numeric_limits<double>::infinity();
    shakeCounter = chainShakeTime = 0.0f;
    DoEnabling();
}

void FallingBlock::SupportedByDoodad(Doodad* doodad) {
    Block::SupportedByDoodad(doodad);
}

// ---- grid entry and exit ----

void FallingBlock::ClearBlock() {
    // A block that fell or was carried off the map has no cell to empty.
    if (Map::IsWithinBounds(collumn, row)) Map::SetBlockEmpty(this, collumn, row);
}

void FallingBlock::AssignBlockToMap() {
    Map::AssignBlock(this, collumn, row);
}

// ---- the frame ----

void FallingBlock::Update() {
    BlockUpdate();
    FallingUpdate();
    DoEnabling();
}

// Runs one frame in a fixed priority: a roll, else shaking or falling, else the tremor of a chain,
// else the countdown of invulnerability. That countdown therefore stands still while one of the
// others is running.
void FallingBlock::FallingUpdate() {
    if (!Map::State().isEditing && setupBlockAtStart) {
        // Cleared before the call so that the setup happens once, on the first update outside the
        // editor.
        setupBlockAtStart = false;
        SetupBlockAtStart();
    }
    ForgetStalePusher();
    if (!destroyed) {
        // A slow frame counts as at most 0.0334 s. At a speed of 300 a frame of 0.1 s then moves
        // the block about 10 units, less than a cell, instead of 30.
        t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
        // The decider's word rolls it on this frame on every peer.
        if (heldRoll.when.TakeDue()) StartRoll(heldRoll.direction);
        if (rollingLeft || rollingRight) {
            RunRoll();
        } else if (disturbed) {
            // On the frame the shake runs out RunShaking calls StartFalling, and the movement
            // itself begins on the next frame.
            if (shakeTime > 0.0f) {
                RunShaking();
            } else if (!RunFalling()) {
                return;
            }
        } else if (chainShakeTime > 0.0f) {
            chainShakeTime -= t;
            // The last call passes 0, so the sprite does not stay displaced when the tremor ends.
            SetVerticalShakePosition(chainShakeTime > 0.0f ? 3.0f * std::sin(25.0f * chainShakeTime)
                                                           : 0.0f);
        } else if (invulnerable) {
            invulnerableTime -= t;
            if (invulnerableTime <= 0.0f) invulnerable = false;
        }
        // A block resting on a moving object is carried by that object's movement since the last
        // frame.
        if (engine::Transform* support = parentedToTransform.get()) {
            const engine::Vector3 now = support->position();
            SetXY(x + now.x - parentedToTransformLastPosition.x,
                  y + now.y - parentedToTransformLastPosition.y);
            if (Map::GetRow(y) != row || Map::GetCollumn(x) != collumn) {
                // The old cell must be emptied while row and collumn still name it; changing them
                // first would leave the block in two cells.
                ClearBlock();
                row = Map::GetRow(y);
                collumn = Map::GetCollumn(x);
                AssignBlockToMap();
            }
            SetPosition(0.0f);
            parentedToTransformLastPosition = now;
        }
    }
    // This moves what is drawn to the cell's grid point and leaves x and y as they are.
    if (snapToMap) transform().SetPosition({16.0f * collumn, 16.0f * row, 0.0f});
}

// The offset shifts the sprite and not the transform, so shaking does not disturb x, y or the
// rays. It is rounded to whole units to keep the sprite on its pixels.
void FallingBlock::SetPosition(float xOffset) {
    transform().SetPosition({x, y, zOffset});
    if (engine::SpriteSM* s = sprite.get())
        s->SetOffset(settings().spriteOffset +
                     engine::Vector3{engine::Mathf::Round(xOffset), 0, 0});
}

void FallingBlock::SetVerticalShakePosition(float yOffset) {
    transform().SetPosition({x, y, 0.0f});
    if (engine::SpriteSM* s = sprite.get())
        s->SetOffset(settings().spriteOffset +
                     engine::Vector3{0, engine::Mathf::Round(yOffset), 0});
}

void FallingBlock::RunShaking() {
    shakeTime -= t;
    shakeCounter += 60.0f * t;
    // Rounded in SetPosition, the sine becomes -1, 0 or 1. The block stands still for the last
    // 0.15 s before it drops.
    SetPosition(shakeTime > 0.15f ? Math::Sin(shakeCounter) : 0.0f);
    if (shakeTime <= 0.0f) StartFalling();
}

// Leaves the grid and lets go of the neighbours. The cell is emptied first, so a neighbour that
// looks below itself in the grid finds it free; the support is dropped so that it no longer
// carries the falling block.
void FallingBlock::StartFalling() {
    if (shouldHideAttatchments) HideAbove();
    ClearBlock();
    parentedToTransform = nullptr;
    CollapseSurroundingBlocksOnFall();
}

void FallingBlock::CollapseSurroundingBlocksOnFall() {
    // Set at the start so that DestroyBlockInternal does not bring the neighbours down a second
    // time.
    hasCollapsedSurroundingBlocks = true;
    // What really lies above may have changed since setup, so a ray refreshes aboveBlock. If it
    // finds no block, the stored one is still disturbed.
    if (auto hit = Ray({x, y, 0}, {0, 1, 0}, 16.0f))
        if (Block* b = hit->object->GetComponent<Block>()) aboveBlock = b;
    if (Block* a = aboveBlock.get()) a->Disturb();
    const engine::Vector3 p = transform().position();
    if (auto hit = Ray(p, {0, 1, 0}, 24.0f)) {
        if (Cage* cage = hit->object->GetComponent<Cage>()) cage->Collapse(0, 0, 1);
        if (CageBar* bar = hit->object->GetComponent<CageBar>()) bar->Collapse(0, 0, 1);
    }
    if (collapseBackgroundBlocks) CollapseSurroundingBackgroundBlocks();
    CrumbleSurroundingBridges();
}

// Takes the background at the block's own cell, above it and to both sides, but not below.
void FallingBlock::CollapseSurroundingBackgroundBlocks() {
    const int cells[4][2] = {
        {collumn, row}, {collumn, row + 1}, {collumn - 1, row}, {collumn + 1, row}};
    for (auto& c : cells)
        if (Block* b = Map::GetBackgroundBlock(c[0], c[1])) b->Collapse(0, 0, 0);
}

void FallingBlock::CrumbleSurroundingBridges() {
    const engine::Vector3 p = transform().position();
    // Half the collapse chance is passed on. A falling block's CrumbleBridge needs more than 0.4,
    // so the chance here must be above 0.8: 1.0 passes on 0.5 and acts, 0.8 passes on 0.4 and does
    // nothing.
    const float k = collapseChance() * 0.5f;
    for (int side : {1, -1}) {
        if (auto hit = Ray(p, {static_cast<float>(side), 0, 0}, 24.0f))
            hit->object->SendMessage("CrumbleBridge", k);
        else if (Block* b = Map::GetBlock(collumn + side, row))
            b->CrumbleBridge(k);
    }
}

// Turns to the nearest quarter: 100 degrees becomes 90, and 140 becomes 180.
void FallingBlock::SquareRotation() {
    const float z = transform().localEulerAngles().z;
    transform().SetLocalRotation(
        engine::Quaternion::Euler(0, 0, engine::Mathf::Round(z / 90.0f) * 90.0f));
}

// Moves the block by one frame: speeds first, then a trial move that the clamps shorten, then the
// move with its bounce or landing. Returns false when a very bouncy block has come to rest, and
// the caller then leaves the frame at once.
bool FallingBlock::RunFalling() {
    if (yI < -40.0f) HitUnits();
    // The register of live quicksand cells, not the level's record: quicksand laid
    // while the level runs swallows a block too.
    const int qc = Map::GetCollumn(x), qr = Map::GetRow(y - 8.0f);
    if (QuicksandController::PositionHasQuicksand(qc, qr)) {
        // Quicksand holds the fall to 20 and eases it towards 10: at t = 1/60 a speed of -20 goes
        // a quarter of the way, to -17.5.
        yI = std::clamp(yI, -20.0f, 10.0f);
        if (yI < -10.0f) yI = engine::Mathf::Lerp(yI, -10.0f, 15.0f * t);
        // The splash belongs to entering; the flag stops it from repeating on the frames that
        // follow, and leaving the quicksand arms it again.
        if (!isInQuicksand) {
            BlockEffect splash{BlockEffect::Kind::DirtParticles};
            splash.x = x;
            splash.y = y - 8.0f;
            splash.count = 14;
            splash.radius = 8;
            splash.force = 50;
            splash.xI = xI;
            splash.yI = 130;
            splash.bloodColor = BloodColor::Quicksand;
            BlockEffects::Show(splash);
            zOffset = 8.0f;
            PlaySplashSound();
            isInQuicksand = true;
        }
    } else {
        isInQuicksand = false;
    }
    yI += yFallingSpeed * t;
    // A raging sandstorm's wind carries the block; otherwise its sideways speed is damped.
    if (Sandstorm::IsRagingNow()) {
        const int wc = Map::GetCollumn(x), wr = Map::GetRow(y);
        if (WindController::PositionHasWind(wc, wr)) {
            float wx = 0.0f, wy = 0.0f;
            WindController::GetWindSpeedSafe(wc, wr, wx, wy);
            xI += wx * 1.5f * t;
            yI += wy * t;
        }
    } else {
        // At 1/60 s this takes off a twelfth of the speed. With t held to 0.0334 the factor stays
        // above 0.83, so the damping cannot turn the block round.
        xI *= 1.0f - 5.0f * t;
    }
    const float e = GetExtraFallSpeed();
    // Falling speeds are negative, so the limit is a lower bound. The sideways limit below uses
    // the same sizes without their signs.
    if (yI < maxFallSpeed + e) yI = maxFallSpeed + e;
    const float xMax = std::abs(maxFallSpeed) + std::abs(e);
    if (std::abs(xI) > xMax) xI = (xI < 0 ? -1.0f : 1.0f) * xMax;
    float dx = t * xI, dy = t * yI;
    // The floor is tested first. Walls and ceiling are tested just for a block in the air that has
    // sideways speed; one moving straight up or down skips both.
    const bool grounded = ClampToGround(dy);
    if (!grounded && xI != 0.0f) {
        if (ClampToWalls(dx)) {
            // A hit at 40 or faster throws the block back at half speed when it may bounce, so 100
            // becomes -50. Slower hits stop it and its spin.
            if (!bounceOffWalls || std::abs(xI) < 40.0f) {
                xI = 0.0f;
                spinAmount = 0.0f;
            } else {
                xI *= -0.5f;
            }
            SquareRotation();
        }
        if (ClampToCeiling(dy)) {
            yI *= -0.3f;
            if (std::abs(xI) > 40.0f) {
                spinAmount = -std::max(spinAmount, minSpinAmount) * 0.4f;
            } else {
                spinAmount = 0.0f;
                SquareRotation();
            }
        }
    }
    if (veryBouncy) {
        // Limits the length of the whole speed vector, so both parts shrink by the same ratio and
        // the direction is kept.
        const float len = std::sqrt(xI * xI + yI * yI), cap = std::abs(maxFallSpeed);
        if (len > cap) {
            xI *= cap / len;
            yI *= cap / len;
        }
        // The smaller of len and cap is the speed after the limit above; at 5 or less on the
        // ground the block has finished bouncing.
        if (std::min(len, cap) <= 5.0f && grounded) {
            Land();
            if (!Sandstorm::IsRagingNow()) {
                SquareRotation();
                spinAmount = 0.0f;
            }
            return false;
        }
        if (AboutToHitWall()) {
            row = Map::GetRow(y);
            collumn = Map::GetCollumn(x);
            Land();
            return false;
        }
    }
    y += dy;
    if (grounded) {
        // bounceThreshold is compared with a downward, negative speed, so a fast fall bounces and
        // a slower one lands. With an active parachute the block bounces whatever its speed.
        if (yI < bounceThreshold || IsParachuteActive())
            Bounce();
        else
            Land();
    } else if (y < -140.0f) {
        fellOutOfLevel = true;
    }
    if (shouldSpin) {
        // Moving right gives a negative angle about z, which is clockwise, as a wheel would turn.
        const float s = xI < 0 ? 1.0f : -1.0f;
        const float deg = s * spinAmount * t;
        engine::Transform& tr = transform();
        const engine::Vector3 p = tr.position();
        const engine::Quaternion q = engine::Quaternion::AngleAxis(deg, {0, 0, 1});
        tr.SetPosition(rollingPivot + q * (p - rollingPivot));
        tr.SetRotation(q * tr.rotation());
        // The spin dies down by 1 per second and does not fall below its minimum until a landing
        // clears it.
        spinAmount = std::max(spinAmount - t, minSpinAmount);
    }
    if (!grounded)
        x += dx;
    else
        xI = 0.0f;
    // Below the bottom of the level the block breaks by itself. Being marked as out of the level
    // has its own, lower limit above.
    if (y < -44.0f && !destroyed) CollapseNow(0.0f);
    SetPosition(0.0f);
    return true;
}

// ---- ray tests ----

bool FallingBlock::ClampToGround(float& dy) {
    auto hit = Ray({x, y + 3.0f, 0}, {0, -1, 0}, pixelHeight);
    if (!hit || hit->point.y <= y + dy - halfHeight) return false;
    dy = hit->point.y - (y - halfHeight);
    // A Block below does not carry this one. Anything else becomes the support, with its position
    // noted now so that only its later movement is added.
    if (hit->object->GetComponent<Block>()) return true;
    if (hit->object != &gameObject()) {
        parentedToTransform = &hit->object->transform();
        parentedToTransformLastPosition = hit->object->transform().position();
    }
    return true;
}

// Treats the block as square, using halfHeight as half its width. Moving right from x 50 by 4 with
// a half size of 8, the edge would reach 62; a wall at 60 cuts dx to 2.
bool FallingBlock::ClampToWalls(float& dx) {
    auto hit = Ray({x, y, 0}, {dx < 0 ? -1.0f : 1.0f, 0, 0}, pixelHeight);
    if (!hit) return false;
    if (dx < 0 && hit->point.x > x + dx - halfHeight) {
        dx = hit->point.x - (x - halfHeight);
        return true;
    }
    if (dx > 0 && hit->point.x < x + dx + halfHeight) {
        dx = hit->point.x - (x + halfHeight);
        return true;
    }
    return false;
}

bool FallingBlock::ClampToCeiling(float& dy) {
    auto hit = Ray({x, y, 0}, {0, 1, 0}, pixelHeight);
    if (hit && hit->point.y < y + dy + halfHeight) {
        dy = hit->point.y - (y + halfHeight);
        return true;
    }
    return false;
}

// The rays reach 1 unit from the centre, so a hit means something is at the block's middle, not
// merely touching its edge.
bool FallingBlock::AboutToHitWall() {
    return Ray({x, y, 0}, {1, 0, 0}, 1.0f).has_value() ||
           Ray({x, y, 0}, {-1, 0, 0}, 1.0f).has_value();
}

bool FallingBlock::AboutToHitFloor() {
    return Ray({x, y, 0}, {0, -1, 0}, 1.0f).has_value();
}

bool FallingBlock::IsBelowBlockSolid() {
    // Starts 4 above the centre and ends 12 below it, just past the bottom edge of a block 16
    // high.
    auto hit = Ray({x, y + 4.0f, 0}, {0, -1, 0}, 16.0f);
    if (!hit) return false;
    Block* b = hit->object->GetComponent<Block>();
    // A ladder, a broken block or a rolling one gives no hold. A disabled Block passes on to the
    // tests below and, unless it is a collapsed doodad, counts as solid.
    if (b && b->enabled()) {
        if (IsLadder(b->groundType) || !b->NotBroken()) return false;
        return b->NotRolling();
    }
    // A destroyable doodad holds the block unless it is falling itself.
    if (auto* d = hit->object->GetComponent<DoodadDestroyable>()) return !d->collapsed;
    return true;
}

// ---- crushing, bouncing, landing ----

void FallingBlock::HitUnits() {
    MapUnitHits::HitUnits(this, 20, DamageType::Crush, 6.0f, x, y - halfHeight - 4.0f, 0.0f, yI,
                          true, false);
    // Striking a doodad costs the block half its falling speed.
    if (Map::DamageDoodads(5, DamageType::Crush, x, y, 0.0f, yI, 4.0f, 5, nullptr)) yI *= 0.5f;
}

// Turns the fall into a smaller rise. From -200, a very bouncy block in a storm goes to 150, a
// parachuted ordinary one to 100, and the others to 50.
void FallingBlock::Bounce() {
    BlockEffects::Shake(shakeAmountOnLand, x, y);
    if (veryBouncy && Sandstorm::IsRagingNow()) {
        // The storm keeps a bouncy block tumbling, and the bounce hurts it.
        yI *= -0.75f;
        spinAmount += minSpinAmount;
        xI *= looseXVelocityOnBounce ? 0.5f : 0.9f;
        if (bounceDamage > 0)
            Damage(DamageObject(bounceDamage, DamageType::Crush, 0, 0, x, y, this));
    } else if (veryBouncy) {
        yI *= -0.25f;
        SquareRotation();
        spinAmount = 0.0f;
        if (looseXVelocityOnBounce) xI = 0.0f;
    } else {
        yI *= IsParachuteActive() ? -0.5f : -0.25f;
    }
    PlayHitSound();
}

void FallingBlock::Land() {
    xI = yI = 0.0f;
    // NotBroken measures how far the block has fallen from startY, so a landed block must start
    // afresh from here or it would go on counting as broken.
    startY = y;
    row = Map::GetRow(y);
    collumn = Map::GetCollumn(x);
    if (Map::IsBlockQuicksand(collumn, row)) {
        // A block that comes down in a quicksand cell collapses instead of taking the cell. The
        // others are told only by a peer that is offline or may decide the collapse.
        ActuallyCollapse(0, 0, false);
        if (Connect::IsOffline() || BlockNetwork::MayTellOfCollapse(*this, PID::MyID()))
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "ActuallyCollapse"), false,
                            0.0f, 0.0f, false);
    } else {
        AssignBlockToMap();
    }
    disturbed = false;
    // A block that has fallen once gives little warning the next time: Disturb cuts this to 0.07
    // s, which is under the 0.15 s of standing still, so it does not even sway.
    shakeTime = 0.1f;
    if (landDamage > 0)
        if (Block* below = Map::GetBlock(collumn, row - 1))
            below->Damage(DamageObject(landDamage, DamageType::Crush, 0, 0, x, y, nullptr));
    if (shouldSpin) {
        spinAmount = minSpinAmount = 0.0f;
        shouldSpin = false;
        xI = yI = 0.0f;
        // Mended: the block comes to rest on its nearest upright angle (the z
        // angle squared), not on a component of its rotation read as degrees.
        const float z = transform().localEulerAngles().z;
        float angle = engine::Mathf::Round(z / 90.0f) * 90.0f;
        // Keeps the resting angle within -180 to 180, so 270 becomes -90.
        if (angle > 180.0f) angle -= 360.0f;
        Settle(x, y, 0, angle);
        snapToMap = true;
    }
    if (becomeBoulderOnLand) {
        if (Map* map = Map::Instance()) {
            DoodadInfo info(GridPoint::New(collumn, row), DoodadType::Boulder, 0);
            try {
                // The boulder starts out disturbed, so it goes on to shake or fall without needing
                // a push.
                if (engine::GameObject* go = map->PlaceDoodad(info))
                    if (auto* b = go->GetComponent<Block>()) b->disturbed = true;
            } catch (const std::exception& e) {
                // A failed placement is logged and the landing goes on; this block is still
                // removed afterwards.
                engine::Console::LogWarning(std::string("No boulder placed: ") + e.what());
            }
        }
        ClearBlock();
        engine::Destroy(gameObject());
    }
}

void FallingBlock::PlayHitSound() {
    BlockEffects::Sound(settings().soundHolder, "hit", x, y, 0.3f);
}
void FallingBlock::PlayEffortSound() {
    BlockEffects::Sound(settings().soundHolder, "effort", x, y, 0.3f);
}
void FallingBlock::PlaySplashSound() {
    BlockEffects::Sound(settings().soundHolder, "splash", x, y, 0.5f);
}

// ---- disturbance ----

void FallingBlock::Disturb() {
    // Hanging on a shaft chain, a shake pulls at the chain instead.
    if (DoodadChain* chain = DoodadChain::Holding(this)) chain->PullChainFromBelow();
    bool shaken = false;
    // Two tests guard the shake: nothing solid underneath and no other support. A block already
    // shaking or falling is not started again, which would cut its shake time once more.
    if (!disturbed && !invulnerable && !IsBelowBlockSolid()) {
        if (!IsSupported()) {
            chainShakeTime = 0.0f;
            shakeTime *= 0.7f;
            disturbed = shaken = true;
            PlayEffortSound();
        }
    }
    Block::Disturb();
    // Follows the base call and uses the shake time already cut above; a call that started no
    // shake must not shift the end of an earlier one.
    if (shaken) ShakeOnPast(LateCause(), LateRun());
}

// Seconds since the cause of the present call happened. A landing hit brings its own figure; a
// local cause gives 0; another peer's message is dated by its stamp, never below 0.
double FallingBlock::LateCause() {
    if (const std::optional<double> past = MapController::LandingHitPast()) return *past;
    const PID from = RPCController::LastSender();
    if (!from.present() || from == PID::MyID()) return 0.0;
    return std::max(0.0, decision_time::PastMoment(RPCController::LastTimeStamp(), from));
}

double FallingBlock::LateRun() {
    if (const std::optional<double> past = MapController::LandingHitPast()) return *past;
    const PID from = RPCController::LastSender();
    if (!from.present() || from == PID::MyID()) return 0.0;
    // Another peer's word runs here once this peer's held-back reading of the
    // sender's clock reaches its stamp, as every word of that peer does; only
    // the whole frames past that are late (a frame that came late let several
    // come due at once).
    const double past = Connect::GetInterpTime(from) - RPCController::LastTimeStamp();
    const double frame = static_cast<double>(engine::Time::unscaledDeltaTime());
    // Without this a frame of no time would divide by zero below.
    if (!(past > 0.0) || !(frame > 0.0)) return 0.0;
    // Counts whole frames: 0.05 s late at 0.02 s a frame is 2.5 frames, so 0.04 s is returned.
    return std::floor(past / frame) * frame;
}

// Adjusts a shake that began late. causePast sets the moment it should end by its cause; runLate
// shortens what is left of it on this peer.
void FallingBlock::ShakeOnPast(double causePast, double runLate) {
    shakeEndsAt = std::numeric_limits<double>::infinity();
    if (destroyed || !disturbed || shakeTime <= 0.0f) return;
    // With the clock at 100, a cause 0.2 s ago and a shake of 0.5 s, the end is 100.3. It is
    // worked out before shakeTime is cut below, or the lateness would be counted twice.
    if (causePast > 0.0)
        shakeEndsAt = static_cast<double>(Connect::Timef()) - causePast + shakeTime;
    if (!(runLate > 0.0)) return;
    // One over already ends on this frame's shaking step.
    constexpr float kLastOfAShake = 1e-4f;
    // The time must stay above zero: RunShaking then ends it and calls StartFalling. At 0 the
    // block would go straight to RunFalling, still registered in its cell.
    shakeTime = std::max(shakeTime - static_cast<float>(runLate), kLastOfAShake);
}

void FallingBlock::StepOn(TestMarvadiAnim* unit) {
    steppedOnBy = unit;
    if (!unit) return;
    // Enemies count on whichever peer runs this; another unit counts only where it is this peer's
    // own.
    const bool counts = unit->IsEnemy() || unit->IsMine();
    if (counts && !disturbed && !invulnerable && !Map::State().isEditing) StepOnBlock();
}

void FallingBlock::StepOnBlock() {
    if (!disturbedByImpact) return;
    // Disturb multiplies the time by 0.7, and 1.425 x 0.7 = 0.9975, so a block stepped on shakes
    // for about its original time.
    if (!disturbed) shakeTime = originalShakeTime * 1.425f;
    DisturbNetworked();
}

// Unlike StepOnBlock, this ignores disturbedByImpact and ends the invulnerability that would make
// Disturb refuse.
void FallingBlock::StepOnBlockForced() {
    invulnerable = false;
    invulnerableTime = 0.0f;
    if (!disturbed) shakeTime = originalShakeTime * 1.425f;
    DisturbNetworked();
}

void FallingBlock::StepOnBlockImmediate() {
    invulnerable = false;
    invulnerableTime = 0.0f;
    if (!disturbed) shakeTime = 0.0f;
    DisturbNetworked();
}

void FallingBlock::SetSpeed(float xi, float yi) {
    xI = xi;
    yI = yi;
    disturbed = true;
    shakeTime = 0.0f;
    // Setting shakeTime to 0 skips StartFalling, so the cell has to be emptied here. The
    // neighbours are not disturbed by this.
    ClearBlock();
}

// ---- damage and collapse ----

void FallingBlock::DamageInternal(int damage, float xI_, float yI_) {
    // A blow greater than the health left, or one directed more down than sideways, shakes the
    // block loose even if it does not break it.
    if (health < damage || (yI_ < 0 && std::abs(yI_) > std::abs(xI_))) Disturb();
    const int h = health, c = collapseHealthPoint, n = h - damage;
    // A block with health above 0 that stays above its collapse point just loses health: 10 less 3
    // with a point of 0 leaves 7.
    if (h > 0 && n > c) {
        health = n;
        return;
    }
    if (c < h || !destroyed) {
        health = n;
        if (n <= c) {
            // At or below the collapse point the block goes. With health 0, a point of -10 and
            // damage 5 it is at -5, so it is pushed instead, if the hit had a sideways part and
            // the block is not disturbed.
            Collapse(xI_, yI_, collapseChance());
        } else if (!disturbed && xI_ != 0.0f) {
            // Mended: a frame of no time gives no push (it divided by zero).
            const float dt = engine::Time::deltaTime();
            // Dividing by the frame time makes the push a speed: damage 5 at 1/60 s gives 5 x 0.11
            // x 60 = 33.
            if (dt > 0.0f) Push((xI_ < 0 ? -1.0f : 1.0f) * static_cast<float>(damage) * 0.11f / dt);
        }
    }
}

void FallingBlock::Collapse(float xI_, float yI_, float chance) {
    // A chance given here can lower the stored one but not raise it; 0 leaves it alone.
    if (chance > 0.0f && chance < collapseChance()) SetCollapseChance(chance);
    if (health > collapseHealthPoint)
        Disturb();
    else
        Block::Collapse(xI_, yI_, chance);
}

// The chance shrinks as it passes on: 0.5 is stored, then lowered to 0.4 by Collapse. Half of
// that, 0.2, is under the threshold for the next falling block, so the crumbling dies out.
void FallingBlock::CrumbleBridge(float chance) {
    if (chance > 0.4f) {
        SetCollapseChance(chance);
        Collapse(0, 0, chance * 0.8f);
    }
}

void FallingBlock::DestroyBlockInternal(bool collapseBlocksAround_) {
    // Its shake, another peer's doing, was over before what breaks it came (by
    // the moments of their causes, within a little: the clocks are read as
    // floats): it had left its cell, as on the causes' peer.
    constexpr double kClockSlack = 1e-3;
    if (!destroyed && disturbed && shakeTime > 0.0f && Map::GetBlock(collumn, row) == this &&
        static_cast<double>(Connect::Timef()) - LateCause() >= shakeEndsAt - kClockSlack) {
        shakeTime = 0.0f;
        // Empties the cell and disturbs the neighbours as the end of the shake would have done. It
        // also sets the flag tested below, so they are not disturbed twice.
        StartFalling();
    }
    Block::DestroyBlockInternal(collapseBlocksAround_);
    // A block broken before it ever fell still has to let go of its neighbours, unless the caller
    // asked for them to be spared.
    if (!hasCollapsedSurroundingBlocks && collapseBlocksAround_) CollapseSurroundingBlocksOnFall();
}

void FallingBlock::DelayedCollapseAbove() {
    SetCollapseChance(0.0f);
    Block::DelayedCollapseAbove();
}

void FallingBlock::InformSurroundingBlocksOfCollapse() {
    // A block sinking in quicksand breaks without telling those around it.
    if (!isInQuicksand) Block::InformSurroundingBlocksOfCollapse();
}

void FallingBlock::CollapseForced(float xI_, float yI_, float chance) {
    Block::CollapseForced(xI_, yI_, chance);
}

// A disturbed block counts as whole only while the one below it does, a question passed down the
// stack. It must also be within 8 units, half a cell, of where it last rested.
bool FallingBlock::NotBroken() const {
    if (disturbed) {
        Block* below = belowBlock.get();
        if (!below || !below->NotBroken()) return false;
    }
    return std::abs(y - startY) < 8.0f && !destroyed;
}

// ---- off-grid start ----

void FallingBlock::SetupBlockAtStart() {
    SetXY(transform());
    HideSurroundingDecorations();
    const engine::Vector3 p = transform().position();
    SetupBlock(Map::GetRow(p.y), Map::GetCollumn(p.x), nullptr, nullptr);
    Block* there = Map::GetBlock(collumn, row);
    // The former occupant is removed before the cell is taken, with false so that its neighbours
    // do not come down with it.
    if (there && there != this) there->DestroyBlockInternal(false);
    if (there != this) AssignBlockToMap();
}

// Records the blocks above and below in all cases; the flag decides just whether their decorations
// are hidden.
void FallingBlock::HideSurroundingDecorations() {
    if (auto hit = Ray({x, y, 0}, {0, 1, 0}, 16.0f))
        if (Block* b = hit->object->GetComponent<Block>()) {
            aboveBlock = b;
            if (hideSurroundingDecorationsAtStart) b->HideBottomDecoration();
        }
    if (auto hit = Ray({x, y, 0}, {0, -1, 0}, 16.0f))
        if (Block* b = hit->object->GetComponent<Block>()) {
            belowBlock = b;
            if (hideSurroundingDecorationsAtStart) b->HideTopDecorationShowTopEdge();
        }
}

void FallingBlock::CollapseNow(float yI_) {
    // Collapse merely disturbs a block whose health is above the collapse point, so the health is
    // brought down to it first.
    health = collapseHealthPoint;
    Collapse(0, yI_, 1);
}

// Breaks open on crushing a unit or on touching a living hero. The second hero test runs only if
// the first touched nobody.
void FallingBlock::HitUnitsAndBreakOpen() {
    const bool crushed = MapUnitHits::HitUnits(this, this, 10, 20, DamageType::Crush, 6.0f, x,
                                               y - halfHeight - 4.0f, 0.0f, yI, true, false);
    if (crushed) CollapseNow(100.0f);
    const bool touched = MapUnitHits::HitLivingHeroes(this, -1, 0, DamageType::Bullet, 6, 6, x,
                                                      y - halfHeight, 0, yI, false, false, true) ||
                         MapUnitHits::HitLivingHeroes(this, -1, 3, DamageType::Bullet, 6, 6, x,
                                                      y - halfHeight, 0, yI, false, false, false);
    if (touched) CollapseNow(100.0f);
}

void FallingBlock::ShowSplinters(const std::string& thirdBits) {
    using Splinters = std::pair<const std::string*, int>;
    // Three bursts of 7, 8 and 8 pieces, 23 in all, from the block's centre; the caller chooses
    // the third kind.
    for (auto [name, count] :
         {Splinters{&settings().shrapnelPrefab.str(), 7},
          Splinters{&settings().shrapnelBitPrefab.str(), 8}, Splinters{&thirdBits, 8}}) {
        BlockEffect s{BlockEffect::Kind::Shrapnel};
        s.name = *name;
        s.x = x;
        s.y = y;
        s.radius = 12;
        s.force = 150;
        s.count = count;
        s.yI = 120;
        BlockEffects::Show(s);
    }
}
