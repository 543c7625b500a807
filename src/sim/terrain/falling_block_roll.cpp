// A falling block pushed from the side rolls over its bottom corner into the
// next cell. In network play the block's decider (its owner, the host for the
// level's blocks) takes the pushes in the order they reach it and its word
// rolls the block on every peer at one moment; its final place is sent to the
// others, which correct theirs. Offline the push rolls it at once. Also the block's
// angle and its packed state.

#include <algorithm>
#include <cmath>

#include "ai/decision_delay.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/connection_layer.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "objects/level_object_kinds.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/falling_block.hpp"
#include "units/unit_effects.hpp"

bool FallingBlock::Push(float xINormalized) {
    if (RollingOrHeld()) return false;
    Extras().pushForce += t * xINormalized;
    DoEnabling();
    int direction = 0;
    if (extras().pushForce > forceRequiredToRoll)
        direction = 1;
    else if (extras().pushForce < -forceRequiredToRoll)
        direction = -1;
    else
        return false;
    if (Map::IsBlockSolid(collumn + direction, row)) {
        Extras().pushForce = 0.0f;
        return false;
    }
    if (!MapUnitEffects::CanRollOntoUnits(collumn + direction, row, direction)) return false;
    return RollOver(direction);
}

bool FallingBlock::RollOver(int direction) {
    parentedToTransform = nullptr;
    if (!decision_time::Waits()) {
        // Mended: a push already recorded for this block sends nothing, and the
        // pusher is told that nothing started (it was told "rolled" before).
        if (extras().beingPushedByPlayer != PID::NoID()) return false;
        MapController::SendRollBlockRPC(this, direction);
        return true;
    }
    // Mended: each peer used to roll the block by the push it saw first, so two
    // pushes at about the same moment rolled it two ways (and each peer refused
    // the other's start). Now only the decider's word rolls it.
    if (IsMine()) return DecideRoll(direction);
    // Asked once for this push: it asks again only when pushed as hard again.
    Extras().pushForce = 0.0f;
    MapController::AskToRollBlock(this, direction);
    return true;
}

bool FallingBlock::DecideRoll(int direction) {
    if (destroyed || RollingOrHeld() || (direction != 1 && direction != -1)) return false;
    // The push is judged in the decider's world, whoever's unit pushed.
    if (Map::GetBlock(collumn, row) != this || Map::IsBlockSolid(collumn + direction, row) ||
        !MapUnitEffects::CanRollOntoUnits(collumn + direction, row, direction))
        return false;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "RollOverRPC"), true, direction);
    return true;
}

void FallingBlock::RollOverRPC(int direction) {
    if (!decision_time::Waits()) {
        StartRoll(direction);
        return;
    }
    if (RollingOrHeld()) return;
    heldRoll.when.DecideFromCallOrNow();
    heldRoll.direction = direction;
    // The decider settles the block on the others once its roll ends.
    PID sender = RPCController::LastSender();
    const bool own = !sender.present() || sender == PID::MyID();
    Extras().beingPushedByPlayer = own ? PID::MyID() : sender;
    Extras().beingPushedByPlayerTimeStamp = own ? Connect::Timef() : RPCController::LastTimeStamp();
    Extras().pushForce = 0.0f;
    DoEnabling();
}

void FallingBlock::StartRoll(int direction) {
    // Mended: a second start (another peer's push arriving while this one
    // rolls) would have turned the block twice as far.
    if (rollingLeft || rollingRight) return;
    parentedToTransform = nullptr;
    Extras().pushForce = 0.0f;
    if (direction >= 1) {
        rollingRight = true;
        rollingLeft = false;
        zAngleI = -420.0f;
        zAngleTarget -= 90.0f;
        rollingPivot = {x + 8.0f, y - 8.0f, 0.0f};
    } else if (direction <= -1) {
        rollingLeft = true;
        rollingRight = false;
        zAngleI = 420.0f;
        zAngleTarget += 90.0f;
        rollingPivot = {x - 8.0f, y - 8.0f, 0.0f};
    } else {
        SetPosition(0.0f);
        DoEnabling();
        return;
    }
    ClearBlockOnRoll();
    SetPosition(0.0f);
    DoEnabling();
}

void FallingBlock::ClearBlockOnRoll() {
    if (engine::GameObject* pool = extras().oilPoolPlaced.get()) {
        const float z = transform().position().z;
        pool->transform().SetPosition({16.0f * collumn, 16.0f * row, z});
        if (auto* d = pool->GetComponent<Doodad>()) {
            d->collumn = collumn;
            d->row = row;
        }
        for (Doodad* d : pool->GetComponentsInChildren<Doodad>(true)) {
            d->collumn = collumn;
            d->row = row;
        }
        Extras().oilPoolPlaced = nullptr;
    }
    ClearBlock();
    if (auto hit = Ray({x, y, 0}, {0, 1, 0}, 16.0f))
        if (Block* b = hit->object->GetComponent<Block>()) aboveBlock = b;
    if (Block* a = aboveBlock.get()) a->Collapse(0, 0, 0);
}

void FallingBlock::RunRoll() {
    const float z0 = zAngle;
    zAngle += zAngleI * t;
    auto turn = [this](float degrees) {
        engine::Transform& tr = transform();
        const engine::Quaternion q = engine::Quaternion::AngleAxis(degrees, {0, 0, 1});
        const engine::Vector3 p = tr.position();
        tr.SetPosition(rollingPivot + q * (p - rollingPivot));
        tr.SetRotation(q * tr.rotation());
    };
    const float sign = rollingRight ? -1.0f : 1.0f;
    if (std::abs(zAngleTarget - z0) > 55.0f) {
        turn(zAngleI * t);
        zAngleI += sign * 120.0f * t;
        if (std::abs(zAngleTarget - zAngle) <= 55.0f) RollOnToUnits();
    } else {
        turn(zAngleI * t);
        zAngleI += sign * 1200.0f * t;
    }
    if (rollingLeft ? zAngle > zAngleTarget : zAngle < zAngleTarget) FinishRoll(zAngleTarget);
}

void FallingBlock::RollOnToUnits() {
    if (rollingLeft) MapUnitEffects::RollOntoUnits(collumn - 1, row, -1);
    if (rollingRight) MapUnitEffects::RollOntoUnits(collumn + 1, row, 1);
}

void FallingBlock::FinishRoll(float final_zAngle) {
    zAngle = final_zAngle;
    int colOffset = 0;
    if (rollingLeft) {
        x -= 16.0f;
        colOffset = -1;
    } else if (rollingRight) {
        x += 16.0f;
        colOffset = 1;
    } else {
        return;
    }
    if (extras().beingPushedByPlayer == PID::MyID()) {
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<MapController>("SettleBlockRPC"),
                        false, static_cast<Block*>(this), x, y, colOffset, final_zAngle);
        ClearPusher();
    }
    Settle(x, y, colOffset, final_zAngle);
}

void FallingBlock::Settle(float newX, float newY, int colOffset, float final_zAngle) {
    rollingLeft = rollingRight = false;
    if (Map::GetBlock(collumn, row) == this) ClearBlock();
    SetXY(newX, newY);
    zAngle = final_zAngle;
    SetPosition(0.0f);
    SetRotation();
    Map::GetRowCollumn(x, y, row, collumn);
    if (IsBelowBlockSolid() || (height == 2 && Map::IsBlockSolid(collumn + colOffset, row - 1))) {
        BlockEffects::Shake(shakeAmountOnLand * 0.5f, x, y);
        AssignBlockToMap();
        BlockEffects::Sound(settings().soundHolder, "hit", x, y, 0.15f);
        if (height == 2 && Map::IsBlockSolid(collumn - colOffset, row))
            Map::PushBlock(collumn - colOffset, row, -1000.0f);
    } else {
        yI = -100.0f;
        disturbed = true;
        shakeTime = -1.0f;
    }
}

void FallingBlock::SettleBlockAfterRoll(float X, float Y, int colOffset, float final_zAngle,
                                        double timeStamp, PID sender) {
    if (extras().beingPushedByPlayerTimeStamp > timeStamp) return;
    Settle(X, Y, colOffset, final_zAngle);
    if (extras().beingPushedByPlayer == sender) ClearPusher();
}

void FallingBlock::ClearPusher() {
    BlockExtras& x = Extras();
    x.beingPushedByPlayer = PID::NoID();
    x.beingPushedByPlayerTimeStamp = std::numeric_limits<double>::infinity();
}

void FallingBlock::ForgetStalePusher() {
    // Mended: a record whose pusher has left, or whose settle never came,
    // would keep every later push of this block from starting a roll.
    if (extras().beingPushedByPlayer == PID::NoID() || rollingLeft || rollingRight) return;
    if (extras().beingPushedByPlayer == PID::MyID()) return;  // cleared when its roll ends
    ConnectionLayer* layer = Connect::Layer();
    const bool gone = layer && !layer->FindPeer(extras().beingPushedByPlayer);
    const bool late = Connect::GetInterpTime(extras().beingPushedByPlayer) >
                      extras().beingPushedByPlayerTimeStamp + kSettleWaitSeconds;
    if (gone || late || !layer) ClearPusher();
}

void FallingBlock::Rotate(int direction) {
    zAngle = zAngleTarget = zAngle + 90.0f * static_cast<float>(direction);
    SetRotation();
}

void FallingBlock::SetRotation() {
    transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, zAngle));
}

void FallingBlock::SetRotation(float newAngle) {
    zAngle = newAngle;
    SetRotation();
}

// ---- packed state ----

namespace {
// Where a fallen block came to rest and how it lies, sent once it has moved.
struct RestingPlace {
    std::int32_t collumn = 0, row = 0, rotation = 0;
    template <class F>
    void Fields(F& f) {
        f("collumn", collumn);
        f("row", row);
        f("rotation", rotation);
    }
};

// Where a block lies in the join sync, moved or not: whether it holds its
// cell in the grid and whether it is falling out of it as the joiner comes (a
// byte each), the cell and its angle, then its place and speed (four floats),
// what is left of its shake before it falls and of its start's safety from
// being shaken (two floats, nothing left being 0), and whether it is rolling
// over into the next cell (a byte: 1 to the right, 2 to the left). A rolling
// block goes on with its angle, its turning speed and the angle it turns to
// (three floats), and who pushed it and when (the peer's byte and a double),
// whose word on where it comes to rest is then taken. One
// that does not roll yet says whether its decider's word to roll waits for its
// moment (a byte, the same ways); one that waits gives the moment, on the
// sender's clock (a double), and who pushed it and when.
struct JoinPlace {
    bool inGrid = false, falling = false;
    std::int32_t collumn = 0, row = 0, rotation = 0;
    float x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f;
    float shakeLeft = 0.0f, invulnerableLeft = 0.0f;
    std::uint8_t rolling = 0, held = 0;
    double heldAt = 0.0;
    float angle = 0.0f, angleSpeed = 0.0f, angleTarget = 0.0f;
    PID pusher = PID::NoID();
    double pushedAt = 0.0;
    template <class F>
    void Fields(F& f) {
        f("inGrid", inGrid);
        f("falling", falling);
        f("collumn", collumn);
        f("row", row);
        f("rotation", rotation);
        f("x", x);
        f("y", y);
        f("xI", xI);
        f("yI", yI);
        f("shakeLeft", shakeLeft);
        f("invulnerableLeft", invulnerableLeft);
        f("rolling", rolling);
        if (rolling == 0) {
            f("held", held);
            if (held == 0) return;
            f("heldAt", heldAt);
        } else {
            f("angle", angle);
            f("angleSpeed", angleSpeed);
            f("angleTarget", angleTarget);
        }
        f("pusher", pusher);
        f("pushedAt", pushedAt);
    }
};

// A block turns a quarter at a time; no angle it comes to lies past two turns.
constexpr std::int32_t kWidestAngle = 720;
// No roll turns a block faster than this (degrees a second, either way).
constexpr float kFastestTurn = 2000.0f;
constexpr std::uint8_t kRollingRight = 1, kRollingLeft = 2;
// A block stepped on shakes longest: 1.425 times its shake before the
// disturbance shortens it to 0.7 of that.
constexpr float kLongestShake = 1.425f * 0.7f;
}  // namespace

void FallingBlock::RestAt(int c, int r, int rotation) {
    Block::SetPosition(r, c);
    startY = y;  // it rests there
    SetRotation(static_cast<float>(rotation));
    // Mended: the block also takes its cell in the grid (it moved only its
    // object, so a joiner's grid still had it where the level placed it).
    if (r != row || c != collumn) {
        ClearBlock();
        row = r;
        collumn = c;
        AssignBlockToMap();
    }
}

VantorStream& FallingBlock::PackState(VantorStream& stream) {
    if (Registry::InJoinSyncStates()) {
        // (A block that never held a cell, as a crate standing for a doodad,
        // is neither in the grid nor falling.)
        const bool inGrid = Map::GetBlock(collumn, row) == this;
        const bool falling = !inGrid && disturbed && !destroyed;
        JoinPlace at{inGrid, falling, collumn, row, Rotation(), x, y, xI, yI};
        // Shaken loose, it shakes in its cell before it falls.
        if (inGrid && disturbed && !destroyed && shakeTime > 0.0f) at.shakeLeft = shakeTime;
        if (invulnerable) at.invulnerableLeft = std::max(invulnerableTime, 0.0f);
        // A rolling block has left its cell and not yet taken the next (one
        // broken on its way waits for its pusher's word on where it rests).
        if (rollingLeft || rollingRight) {
            at.rolling = rollingRight ? kRollingRight : kRollingLeft;
            at.angle = zAngle;
            at.angleSpeed = zAngleI;
            at.angleTarget = zAngleTarget;
            at.pusher = extras().beingPushedByPlayer;
            at.pushedAt = extras().beingPushedByPlayerTimeStamp;
        } else if (heldRoll.when.waiting) {
            // The moment as this peer's clock reads it.
            const decision_time::Pending& when = heldRoll.when;
            at.held = heldRoll.direction >= 1 ? kRollingRight : kRollingLeft;
            at.heldAt = when.at - decision_time::PastMoment(when.at, when.clock) +
                        decision_time::PastMoment(when.at, PID());
            at.pusher = extras().beingPushedByPlayer;
            at.pushedAt = extras().beingPushedByPlayerTimeStamp;
        }
        PackStateFields(stream, at);
    } else if (!destroyed && (collumn != initialColumn || row != initialRow)) {
        PackStateFields(stream, RestingPlace{collumn, row, static_cast<std::int32_t>(Rotation())});
    }
    return Block::PackState(stream);
}

VantorStream& FallingBlock::UnpackState(VantorStream& stream) {
    if (!Registry::InJoinSyncStates()) {
        const RestingPlace place =
            UnpackStateFields(stream, RestingPlace{}, StateRead::Refuse, "a falling block's");
        RestAt(place.collumn, place.row, place.rotation);
        return Block::UnpackState(stream);
    }
    // A joiner's copy lies where its own load placed it: the sender's may
    // have fallen, rolled or broken out of its cell since.
    const JoinPlace at =
        UnpackStateFields(stream, JoinPlace{}, StateRead::Refuse, "a falling block's join");
    if (at.inGrid && !Map::IsWithinBounds(at.collumn, at.row))
        throw WireError("a falling block's join state names a cell outside the level");
    if (std::abs(at.rotation) > kWidestAngle)
        throw WireError("a falling block's join state turns it past two turns");
    if (at.rolling > kRollingLeft || at.held > kRollingLeft)
        throw WireError("a falling block's join state rolls it no way a block rolls");
    if (at.held != 0 && !std::isfinite(at.heldAt))
        throw WireError("a falling block's join state holds a roll for no moment");
    if (!(at.shakeLeft >= 0.0f) || !(at.invulnerableLeft >= 0.0f) || std::isinf(at.shakeLeft) ||
        std::isinf(at.invulnerableLeft))
        throw WireError("a falling block's join state shakes it or keeps it safe for no time");
    if (at.rolling != 0) {
        // A roll turns a quarter from where it started to its target, one way.
        const float turned =
            at.rolling == kRollingRight ? at.angle - at.angleTarget : at.angleTarget - at.angle;
        if (!Map::IsWithinBounds(at.collumn, at.row) || !std::isfinite(at.angle) ||
            !std::isfinite(at.angleTarget) || !std::isfinite(at.angleSpeed) ||
            std::abs(at.angleTarget) > kWidestAngle || turned < 0.0f || turned > 90.0f)
            throw WireError("a falling block's join state rolls it from no cell or past a quarter");
    }
    // The copy's own start made it safe from shaking for its first moments,
    // which the sender's has long passed: it keeps no more than the sender's.
    if (at.invulnerableLeft < invulnerableTime) invulnerableTime = at.invulnerableLeft;
    if (invulnerableTime <= 0.0f) invulnerable = false;
    if (at.rolling != 0) {
        if (Map::GetBlock(collumn, row) == this) ClearBlock();
        if (!destroyed)
            RollOnFromJoin(at.collumn, at.row, at.rolling == kRollingRight, at.angle, at.angleSpeed,
                           at.angleTarget);
        // The pusher's word on where it rests is taken from a peer still here
        // (for one broken on its way too, which rests where that word says).
        TakePusherFromJoin(at.pusher, at.pushedAt);
        return Block::UnpackState(stream);
    }
    if (at.inGrid) {
        RestAt(at.collumn, at.row, at.rotation);
        // (A copy that left its cell here takes it again.)
        if (Map::GetBlock(collumn, row) != this) AssignBlockToMap();
        // Shaken loose before the join (the hit that did it came before this
        // copy was here, or its own start's safety refused it), it shakes on
        // and falls as the sender's does, no longer than a stepped-on shake.
        if (at.shakeLeft > 0.0f && !destroyed && !disturbed && !RollingOrHeld()) {
            disturbed = true;
            chainShakeTime = 0.0f;
            shakeTime = std::min(at.shakeLeft, originalShakeTime * kLongestShake);
            // The sender shook it on since it packed the state.
            ShakeOnPast(LateCause(), LateRun());
        }
        // Mended: a joiner that came between the decider's word and its moment
        // never rolled the block the others rolled. It holds the word to the
        // same moment of the sender's clock (no later than the decision delay
        // past that clock as it reads it).
        if (at.held != 0 && !destroyed && !RollingOrHeld()) {
            decision_time::Pending& when = heldRoll.when;
            when.waiting = true;
            when.clock = Connect::HostID();
            const double past = decision_time::PastMoment(at.heldAt, when.clock);
            when.at = at.heldAt + std::min(0.0, past + static_cast<double>(decision_time::Delay()));
            heldRoll.direction = at.held == kRollingRight ? 1 : -1;
            Extras().pushForce = 0.0f;
            TakePusherFromJoin(at.pusher, at.pushedAt);
            DoEnabling();
        }
    } else {
        // Out of the grid on the sender: broken where it fell (its cell was
        // given up as it fell), or falling still, which it does here too.
        if (Map::GetBlock(collumn, row) == this) ClearBlock();
        const bool placeFits = std::isfinite(at.x) && std::isfinite(at.y) &&
                               Map::IsWithinBounds(Map::GetCollumn(at.x), Map::GetRow(at.y));
        if (at.falling && !destroyed && placeFits && std::isfinite(at.xI) && std::isfinite(at.yI)) {
            SetXY(at.x, at.y);
            SetRotation(static_cast<float>(at.rotation));
            SetSpeed(std::clamp(at.xI, -1000.0f, 1000.0f),
                     std::clamp(at.yI, maxFallSpeed, 1000.0f));
            SetPosition(0.0f);
        }
    }
    return Block::UnpackState(stream);
}

void FallingBlock::TakePusherFromJoin(const PID& pusher, double pushedAt) {
    ConnectionLayer* layer = Connect::Layer();
    if (pusher != PID::NoID() && layer != nullptr && layer->FindPeer(pusher) != nullptr &&
        std::isfinite(pushedAt)) {
        Extras().beingPushedByPlayer = pusher;
        Extras().beingPushedByPlayerTimeStamp = pushedAt;
    }
}

void FallingBlock::RollOnFromJoin(int c, int r, bool right, float angle, float angleSpeed,
                                  float angleTarget) {
    // Upright in the cell it rolls from, as the roll started there, then
    // turned about its bottom corner as far as the sender's has turned.
    row = r;
    collumn = c;
    Block::SetPosition(r, c);
    startY = y;
    rollingRight = right;
    rollingLeft = !right;
    zAngleTarget = angleTarget;
    SetRotation(angleTarget + (right ? 90.0f : -90.0f));
    SetPosition(0.0f);
    rollingPivot = {x + (right ? 8.0f : -8.0f), y - 8.0f, 0.0f};
    engine::Transform& tr = transform();
    const engine::Quaternion q = engine::Quaternion::AngleAxis(angle - zAngle, {0, 0, 1});
    tr.SetPosition(rollingPivot + q * (tr.position() - rollingPivot));
    tr.SetRotation(q * tr.rotation());
    zAngle = angle;
    const float speed = std::min(std::abs(angleSpeed), kFastestTurn);
    zAngleI = right ? -speed : speed;
    Extras().pushForce = 0.0f;
    DoEnabling();
}

KAVOX_REGISTER(FallingBlock) {}
