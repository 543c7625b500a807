// The propane tank's set-off, flight and blast, and the oil tank's backward
// flight that sprays oil and ends stuck in a block.

#include "terrain/propane_block.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_checks.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "objects/oil_particle.hpp"
#include "objects/parachute.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/block_network.hpp"
#include "units/grid_probe.hpp"
#include "units/shared_view.hpp"
#include "units/unit_blasts.hpp"
#include "vehicles/mammoth_kopter.hpp"

namespace {

// Zero stays 0, which callers read as no sideways direction at all.
int Sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

}  // namespace

// ---- set-up and footprint ----

int PropaneBlock::SideCell() const {
    // The side on which a lying tank's second cell is found. It goes by the angle the tank started
    // with, so a tilt in between does not move the answer; an upright tank gives 0.
    if (startZAngle > 0.0f) return -1;
    if (startZAngle < 0.0f) return 1;
    return 0;
}

// The angle turns anticlockwise from straight up: 0 gives {0, 1} and 90 gives {-1, 0}, which
// agrees with SideCell's -1 for a positive angle.
engine::Vector2 PropaneBlock::UpAxis() const {
    const float a = zAngle * 3.14159265f / 180.0f;
    float ux = -std::sin(a), uy = std::cos(a);
    // Whole quarter turns point exactly along the grid.
    if (std::fabs(ux) < 1e-4f) ux = 0.0f;
    // In floats the cosine of 90 degrees is not quite zero. Left alone, a lying tank would drift
    // off its row.
    if (std::fabs(uy) < 1e-4f) uy = 0.0f;
    return {ux, uy};
}

void PropaneBlock::FirstFrame() {
    if (hasDoneFirstFrame) return;
    BarrelBlock::FirstFrame();
    // Must be set before SideCell is asked below, which reads it.
    startZAngle = zAngle;
    if (zAngle == 0.0f) {
        if (Map::GetBlock(collumn, row + 1) != this) Map::AssignBlock(this, collumn, row + 1);
    } else if (const int side = SideCell(); side != 0) {
        if (Map::GetBlock(collumn + side, row) != this) Map::AssignBlock(this, collumn + side, row);
    }
}

void PropaneBlock::Rotate(int direction) {
    // Only an upright tank is turned here.
    if (zAngle != 0.0f) return;
    const int side = direction >= 0 ? -1 : 1;
    // The second cell moves from above to the side only if the side is free and the upper cell is
    // still the tank's own.
    if (Map::IsBlockEmpty(collumn + side, row) && Map::GetBlock(collumn, row + 1) == this) {
        Map::SetBlockEmpty(this, collumn, row + 1);
        Map::AssignBlock(this, collumn + side, row);
    }
    FallingBlock::Rotate(direction);
    // Read after the base turn, so that SideCell and ClearBlock follow the new angle.
    startZAngle = zAngle;
}

// ---- setting off ----

void PropaneBlock::Collapse(float xI, float yI, float chance) {
    if (flying) {
        // In flight only a certain collapse counts; a weaker chance is dropped.
        if (chance >= 1.0f) Burst();
        return;
    }
    // On the ground, a certain collapse or health down at the collapse point sets the tank off
    // instead of breaking it.
    if (chance >= 1.0f || health <= collapseHealthPoint) {
        Launch();
        return;
    }
    FallingBlock::Collapse(xI, yI, chance);
}

bool PropaneBlock::Push(float xINormalized) {
    if (flying || zAngle != 0.0f) return false;
    return FallingBlock::Push(xINormalized);
}

bool PropaneBlock::StartFlight(float seconds) {
    // The false result tells callers to skip their own take-off effects.
    if (flying || destroyed) return false;
    flyingSpeed = kStartSpeed;
    flying = true;
    flyingTime = seconds;
    flyingCounter = 0.0f;
    // From here on the tank is placed by x and y, so its grid cells are given up at once.
    ClearBlock();
    // The audio source is made on the first flight and used again on later ones. It starts almost
    // silent.
    if (!blastSound) {
        auto& audio = gameObject().AddComponent<engine::AudioSource>();
        audio.SetPlayOnAwake(false);
        audio.SetLoop(true);
        audio.SetVolume(0.01f);
        audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
        audio.SetMaxDistance(200.0f);
        audio.SetSpatialBlend(1.0f);
        audio.SetDopplerLevel(0.12f);
        audio.SetPitch(0.5f);
        audio.SetClip(EffectFeedback::Get().SoundClip("propane_thrust"));
        blastSound = &audio;
    }
    blastSound->Play();
    return true;
}

void PropaneBlock::StopBlastSound() {
    if (blastSound) blastSound->Stop();
}

void PropaneBlock::Launch() {
    // Without a waiting time the take-off happens in this call. Otherwise this only settles a
    // moment, and TakeOffWhenDue acts on it from Update.
    if (!decision_time::Waits()) {
        TakeOff();
        return;
    }
    if (flying || destroyed || launchMoment.waiting) return;
    if (!Connect::IsHost()) {
        // One request per peer; ResetBlock allows another.
        if (askedLaunch) return;
        askedLaunch = true;
        Networking::RPC(PID::TargetServer(), RpcSignature(*this, "Launch"), true);
        return;
    }
    launchMoment.DecideNow();
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "LaunchRPC"), true);
}

void PropaneBlock::LaunchRPC() {
    // A repeated or late word from the host changes nothing once the tank is waiting, flying or
    // gone.
    if (flying || destroyed || launchMoment.waiting) return;
    launchMoment.DecideFromCall();
}

void PropaneBlock::TakeOffWhenDue() {
    if (launchMoment.TakeDue()) TakeOff();
}

// Struck in flight. The strike reaches the peers on different frames, or one
// alone (a shot's hit counts on its decider only, and the others followed the
// decider's word of the blast a batch's travel later), so the host decides the
// moment, as it does the take-off.
void PropaneBlock::Burst() {
    if (!decision_time::Waits()) {
        BurstNow();
        return;
    }
    if (!flying || destroyed || burstMoment.waiting) return;
    if (!Connect::IsHost()) {
        // A peer asks for its own strikes alone, never on another's word.
        const PID from = RPCController::LastSender();
        // A present sender other than this peer means the strike is being played out on another's
        // call, so no request goes out.
        if (askedBurst || (from.present() && !(from == PID::MyID()))) return;
        askedBurst = true;
        Networking::RPC(PID::TargetServer(), RpcSignature(*this, "Burst"), true);
        return;
    }
    burstMoment.DecideNow();
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "BurstRPC"), true);
}

void PropaneBlock::BurstRPC() {
    // Also accepted while the take-off is still waiting, since the word of the burst can come in
    // before the tank has left the ground here.
    if (destroyed || burstMoment.waiting || !(flying || launchMoment.waiting)) return;
    burstMoment.DecideFromCall();
}

bool PropaneBlock::BurstWhenDue() {
    if (!burstMoment.TakeDue() || !flying) return false;
    BurstNow();
    // Tells the caller to leave the rest of the frame, as the tank has burst.
    return true;
}

void PropaneBlock::BurstNow() {
    if (!flying || destroyed) return;
    health = collapseHealthPoint;
    // Calls the base directly. This class's own Collapse would answer a flying tank with Burst,
    // which can lead straight back here.
    FallingBlock::Collapse(0, 0, 1);
}

void PropaneBlock::TakeOff() {
    // The surroundings are disturbed only if a flight really began.
    if (!StartFlight(kFlightTime)) return;
    DisturbSurroundings();
}

void PropaneBlock::DisturbSurroundings() {
    if (startZAngle == 0.0f) return;
    // A tank lying with a positive angle has its other cell 16 to the left: at x = 100 the two
    // upward rays start at 100 and 84.
    const float other = startZAngle > 0.0f ? -16.0f : 16.0f;
    for (float dx : {0.0f, other}) {
        auto hit = Ray({x + dx, y, 0}, {0, 1, 0}, 16.0f);
        if (!hit || !hit->object) continue;
        if (Block* b = hit->object->GetComponent<Block>()) {
            if (b == this) continue;
            if (b->IsFallingBlock()) b->Disturb();
            if (b->isOily) b->ForceBurn();
        }
    }
}

void PropaneBlock::ClearBlock() {
    // Done once per flight; Land and ResetBlock lower the flag again.
    if (clearedBlocks) return;
    clearedBlocks = true;
    // Each cell is emptied only while it still holds this tank, so a block that has taken the
    // place is not wiped out.
    if (Map::GetBlock(collumn, row) == this) Map::SetBlockEmpty(this, collumn, row);
    if (zAngle == 0.0f) {
        if (Map::GetBlock(collumn, row + 1) == this) Map::SetBlockEmpty(this, collumn, row + 1);
        return;
    }
    // A tank that began upright but has since tilted has no side cell to give up.
    if (startZAngle == 0.0f) return;
    const int side = SideCell();
    // Whatever rests on either cell of a lying tank is disturbed, because its support is going.
    if (Block* above = Map::GetBlock(collumn, row + 1)) above->DisturbNetworked();
    if (Map::GetBlock(collumn + side, row) == this) Map::SetBlockEmpty(this, collumn + side, row);
    if (Block* above = Map::GetBlock(collumn + side, row + 1)) above->DisturbNetworked();
}

bool PropaneBlock::RollOver(int direction) {
    // One roll until the block is reset.
    if (rolled) return false;
    rolled = true;
    return FallingBlock::RollOver(direction);
}

void PropaneBlock::FinishRoll(float final_zAngle) {
    FallingBlock::FinishRoll(final_zAngle);
    // A tank that took off while rolling is past the ground rules below.
    if (flying) return;
    if (extras().burnTime <= 0.0f) {
        forceExplosions = true;
        DamageInternal(1, 0, 0);
    } else {
        // A burning tank goes through Collapse with certainty, which sets it off; one that is not
        // burning takes a single point of damage instead.
        Collapse(0, 0, 1);
    }
}

void PropaneBlock::Land() {
    // The cell is worked out from the position first, since row and column are stale after moving.
    row = Map::GetRow(y);
    collumn = Map::GetCollumn(x);
    Map::AssignBlock(this, collumn, row);
    // Lowered so that the next take-off gives up the cells again.
    clearedBlocks = false;
    disturbed = false;
    BlockEffects::Shake(0.2f, x, y);
    DamageInternal(1, 0, 0);
}

void PropaneBlock::Explode() {
    // The sound loops, so it would go on after the blast if it were not stopped.
    StopBlastSound();
    BarrelBlock::Explode();
}

void PropaneBlock::ResetBlock() {
    BarrelBlock::ResetBlock();
    flyingTime = flyingCounter = 0.0f;
    flying = rolled = clearedBlocks = false;
    // Clearing both the waiting and the asked flags lets a restored tank be decided on afresh.
    launchMoment.waiting = askedLaunch = false;
    burstMoment.waiting = askedBurst = false;
    StopBlastSound();
}

// ---- the flight ----

void PropaneBlock::Shake(float t_) {
    shakeCounter += 60.0f * t_;
    // The sine keeps the offset between -1 and 1. The counter moves on by 60 radians a second,
    // about one radian per frame at 60 frames a second.
    SetPosition(std::sin(shakeCounter));
}

void PropaneBlock::Update() {
    PropaneUpdate();
}

void PropaneBlock::PropaneUpdate() {
    if (destroyed) return;
    // Comes before the flying test, so a take-off that falls due starts moving in the same frame.
    TakeOffWhenDue();
    // A disturbed tank that is below the view is set off.
    if (disturbed && !flying && shared_view::IsBelowScreen(x, y)) Launch();
    if (!flying) {
        BarrelBlock::Update();
        return;
    }
    // Checked before any movement, so a decided burst happens where the tank stood at the end of
    // the last frame.
    if (BurstWhenDue()) return;
    // A long frame counts as 0.0334 s at most. At a speed of 300 that is about 10 units, less than
    // the rays look ahead.
    const float tc = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    t = tc;
    flyingTime -= tc;
    if (flyingTime <= 0.0f) {
        // Running out of flight time bursts the tank directly, without a request to the host.
        BurstNow();
        return;
    }
    flyingSpeed += kAcceleration * tc;
    if (blastSound) {
        // The roar rises with the speed.
        blastSound->SetPitch(flyingSpeed / 200.0f + 0.2f);
        // The target volume is 0.5 at a speed of 60 and is capped at 0.7 from 120 up. Each frame
        // closes part of the gap, about a fifteenth at 60 frames a second.
        const float target = std::clamp(flyingSpeed / 300.0f + 0.3f, 0.0f, 0.7f);
        const float k = std::clamp(4.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
        blastSound->SetVolume(blastSound->volume() + (target - blastSound->volume()) * k);
    }
    const engine::Vector2 d = UpAxis();
    xI = d.x * flyingSpeed;
    yI = d.y * flyingSpeed;
    x += xI * tc;
    y += yI * tc;
    engine::GameObject* self[] = {&gameObject()};
    // The ground is struck 20 units ahead of the centre. Breaking it costs a tenth of the speed,
    // so 300 becomes 270, but the result is held at 40 or more.
    if (MapController::DamageGround(this, 10, DamageType::Crush, 14.0f, x + 20.0f * d.x,
                                    y + 20.0f * d.y, self))
        flyingSpeed = std::max(40.0f, 0.9f * flyingSpeed);
    // Metal within 24.5 ahead ends the flight at once.
    if (auto hit = Ray({x, y, 0}, {d.x, d.y, 0}, 24.5f))
        if (hit->object && hit->object != &gameObject() && hit->object->CompareTag("Metal")) {
            BurstNow();
            return;
        }
    if (MeetsTheHelicopterBoss(d)) {
        BurstNow();
        return;
    }
    // Looks straight down whatever the heading, and sets fire to an oily block the tank passes
    // over.
    if (auto hit = Ray({x, y, 0}, {0, -1, 0}, 24.5f))
        if (hit->object && hit->object != &gameObject())
            if (Block* b = hit->object->GetComponent<Block>(); b && b->isOily) b->ForceBurn();
    // Units are crushed along the axis with the greater speed; on equal speeds the vertical one is
    // used.
    if (std::fabs(xI) > std::fabs(yI))
        MapUnitBlasts::CrushUnitsAgainstWallsHorizontal(this, x + 22.0f * d.x, y + 22.0f * d.y,
                                                        7.0f, Sign(xI));
    else
        MapUnitBlasts::CrushUnitsAgainstWallsVertical(this, x + 22.0f * d.x, y + 22.0f * d.y, 7.0f,
                                                      Sign(yI));
    PushThroughDoorsAndFragileThings();
    flyingCounter += tc;
    RunWarning(tc, flyingTime);
    // Time left over is carried on, so the flames keep their 0.045 s spacing at any frame rate.
    // Two frames of 0.0334 make 0.0668: one flame, with 0.0218 kept.
    while (flyingCounter > 0.045f) {
        flyingCounter -= 0.045f;
        BlockEffect e{BlockEffect::Kind::Flicker};
        const std::string* fires[3] = {&fire1, &fire2, &fire3};
        // The clamp keeps the index inside the three names whichever way Range treats its upper
        // bound.
        e.name = *fires[std::clamp(engine::Random::Range(0, 2), 0, 2)];
        // Behind the centre, against the heading.
        e.x = x - 10.0f * d.x;
        e.y = y - 10.0f * d.y;
        BlockEffects::Show(e);
    }
    Shake(tc);
}

// The flight line against the helicopter boss's hull: within 90.5 ahead the
// boss is warned (time slows once), within 24.5 the tank has hit it and
// bursts. Every peer's tank bursts on its own, but only the tank's owner
// reports the hit, once, and every peer counts it on one frame.
bool PropaneBlock::MeetsTheHelicopterBoss(engine::Vector2 d) {
    MammothKopter* boss = MammothKopter::Instance();
    if (!boss || boss->health <= 0) return false;
    engine::RaycastHit hit;
    const std::int32_t mask = engine::LayerMask::GetMask({"MobileBarriers"});
    if (!engine::Physics::Raycast({x, y, 0}, {d.x, d.y, 0}, hit, 90.5f, mask) || !hit.collider)
        return false;
    // A barrier that belongs to something else ends the check, even if the boss is behind it.
    if (hit.gameObject().GetComponentInParent<MammothKopter>() != boss) return false;
    const bool owner = Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, PID::MyID(), this);
    if (hit.distance > 24.5f) {
        // Two flags hold back a second warning: the boss's own, and the tank's, which works even
        // while the boss's is still down.
        if (owner && !boss->hasWarned && !warnedBoss_) {
            warnedBoss_ = true;
            MammothKopter::ReportPropaneHitWarning(this);
        }
        return false;
    }
    if (owner) MammothKopter::ReportPropaneHit(this);
    // Returned to owner and others alike, so the caller bursts the tank on each peer.
    return true;
}

// An open door just ahead is pushed on, and a fragile thing just ahead takes a
// knock (with a puff where it is hit); parachutes are let through.
void PropaneBlock::PushThroughDoorsAndFragileThings() {
    // A tank flying nearly straight up or down has no side to push towards.
    if (std::fabs(xI) <= 1.0f) return;
    const float dir = xI > 0.0f ? 1.0f : -1.0f;
    // The probe starts 12 ahead and reaches 12 further: flying right from x = 100, it covers 112
    // to 124, a little above the centre.
    const engine::Vector2 from{x + 12.0f * dir, y + 4.0f};
    auto knock = [&](const GridProbe::Hit& hit) {
        return DamageObject(1, DamageType::Melee, xI, yI, hit.point.x, hit.point.y, this);
    };
    auto free = [](const GridProbe::Hit& hit) {
        return hit.object != nullptr && hit.object->GetComponent<Parachute>() == nullptr;
    };
    if (auto door = GridProbe::Ray(from, {dir, 0.0f}, 12.0001f, GridProbe::OpenDoors);
        door && free(*door))
        door->object->SendMessage("Use", knock(*door));
    // Looked for apart from the door, so one frame can both push a door and knock a fragile thing.
    if (auto thing = GridProbe::Ray(from, {dir, 0.0f}, 12.0001f, GridProbe::Fragile);
        thing && free(*thing)) {
        EffectFeedback::Get().ProjectilePuff(thing->point.x, thing->point.y);
        thing->object->SendMessage("Damage", knock(*thing));
    }
}

// ---- the oil tank ----

namespace World {

void OilTankBlock::ResetBlock() {
    PropaneBlock::ResetBlock();
    // Mended: a kept tank comes back whole, with its cap and all ten pierces.
    _capGibbed = _stuck = _hasSprayed = false;
    _oilSpewCounter = 0.0f;
    _blockPierceCount = 10;
}

void OilTankBlock::Launch() {
    // A tank that is stuck in a block does not fly again until it is reset.
    if (flying || _stuck) return;
    PropaneBlock::Launch();
}

void OilTankBlock::TakeOff() {
    if (flying || _stuck) return;
    if (!StartFlight(kOilTankFlightTime)) return;
    // The cap comes off on the first flight only.
    if (!_capGibbed) {
        _capGibbed = true;
        BlockEffect cap{BlockEffect::Kind::Shrapnel};
        cap.name = "Oil Tank Cap";
        cap.x = x;
        cap.y = y + 8.0f;
        cap.radius = 1;
        cap.force = 20;
        cap.count = 1;
        // 270 and -90 are the same pose; there the cap is thrown right, and in other poses left.
        cap.xI = zAngle == 270.0f || zAngle == -90.0f ? 60.0f : -60.0f;
        cap.yI = 160.0f;
        BlockEffects::Show(cap);
        _oilSpewCounter = 0.0f;
    }
    DisturbSurroundings();
}

void OilTankBlock::DamageInternal(int damage, float xI_, float yI_) {
    if (destroyed) return;
    // A stuck tank shows effects but takes no damage.
    if (_stuck) {
        MakeEffects();
        return;
    }
    if (flying) return;
    const int s = Sign(xI_);
    // Something solid on the far side of the shot, at either height of an upright tank, leaves no
    // room to roll, so the tank is set off instead.
    if (s != 0 &&
        (Map::IsBlockSolid(collumn + s, row) || Map::IsBlockSolid(collumn + s, row + 1))) {
        Launch();
        return;
    }
    // With room beside it, an upright tank rolls the way the shot was going.
    if (zAngle == 0.0f && s != 0) {
        RollOver(s);
        return;
    }
    // Reached by a shot with no sideways push, or by a tank that is not upright and has nothing
    // solid beside it.
    BarrelBlock::DamageInternal(damage, xI_, yI_);
}

void OilTankBlock::Update() {
    if (destroyed) return;
    TakeOffWhenDue();
    if (disturbed && !flying && !_stuck && shared_view::IsBelowScreen(x, y)) Launch();
    if (!flying) {
        if (_stuck && disturbed) Collapse(0, 0, 1);
        // On the ground the shared update is used; only the flight itself differs.
        PropaneUpdate();
        return;
    }
    if (_stuck) {
        PropaneUpdate();
        return;
    }
    if (BurstWhenDue()) return;
    Fly();
}

void OilTankBlock::Fly() {
    const float tc = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    t = tc;
    flyingTime -= tc;
    if (flyingTime < 0.0f) {
        BurstNow();
        return;
    }
    flyingSpeed += kAcceleration * tc;
    // The tank flies against its top: the jet blows out of its open end.
    const engine::Vector2 up = UpAxis();
    // For an upright tank, up is {0, 1} and the flight goes {0, -1}, downwards.
    const engine::Vector2 d{-up.x, -up.y};
    xI = d.x * flyingSpeed;
    yI = d.y * flyingSpeed;
    x += xI * tc;
    y += yI * tc;
    if (std::fabs(xI) > std::fabs(yI))
        MapUnitBlasts::CrushUnitsAgainstWallsHorizontal(this, x + 22.0f * d.x, y + 22.0f * d.y,
                                                        7.0f, Sign(xI));
    else
        MapUnitBlasts::CrushUnitsAgainstWallsVertical(this, x + 22.0f * d.x, y + 22.0f * d.y, 7.0f,
                                                      Sign(yI));
    if (auto hit = Ray({x, y, 0}, {d.x, d.y, 0}, 24.5f); hit && hit->object) {
        Block* b = hit->object->GetComponent<Block>();
        if (hit->object->CompareTag("Metal")) {
            _stuck = true;
            BurstNow();
            return;
        }
        if (b && b != this && !b->destroyed) {
            engine::GameObject* self[] = {&gameObject()};
            // Cell and centre are copied before the blow, because the block may not outlive it and
            // Stick still needs them.
            const int c = b->collumn, r = b->row;
            const float bx = b->x, by = b->y;
            MapController::DamageGround(this, 10, DamageType::Crush, 14.0f, bx, by, self);
            // The cell is emptied whatever the blow has left there, so the tank can pass through
            // it or take it over.
            Map::SetBlockEmpty(Map::GetBlock(c, r), c, r);
            // Vertical flight goes through ten blocks and sticks in the eleventh. A level flight
            // has a yI of zero, so it sticks in the first block it meets.
            if (std::lround(yI) != 0 && _blockPierceCount > 0) {
                --_blockPierceCount;
            } else {
                Stick(c, r, bx, by);
                return;
            }
        }
    }
    _oilSpewCounter += tc;
    while (_oilSpewCounter > kSpewEvery) {
        _oilSpewCounter -= kSpewEvery;
        // The oil appears 32 units behind a sideways flight. In vertical flight the sign is 0, and
        // it appears at the tank's own x.
        World::Doodads::DoodadOilParticle::Spawn({x - 32.0f * static_cast<float>(Sign(xI)), y},
                                                 5.0f, {0, 0}, false);
        _hasSprayed = true;
    }
    Shake(tc);
}

void OilTankBlock::Stick(int c, int r, float bx, float by) {
    _stuck = true;
    // The tank takes over the cell and centre of the block it hit, so that grid and position agree
    // again.
    collumn = c;
    row = r;
    Map::AssignBlock(this, c, r);
    x = bx;
    y = by;
    // With flying off and _stuck on, Update takes the ground path and Launch refuses another
    // flight.
    flying = false;
    disturbed = false;
    xI = yI = 0.0f;
    shakeTime = 0.2f;
    shouldHideAttatchments = false;
    SetPosition(0.0f);
    StopBlastSound();
    // Comes last, so whether the block stays enabled is worked out from the settled state.
    DoEnabling();
}

}  // namespace World

KAVOX_REGISTER(PropaneBlock) {
    // Any peer that sets a tank off asks the host once; the host's decision,
    // and the moment it names, are the host's word alone.
    AllowedRPC(t, "Launch", &PropaneBlock::Launch, RpcRule::Anyone);
    AllowedRPC(t, "LaunchRPC", &PropaneBlock::LaunchRPC, RpcRule::HostOnly);
    // A peer struck the flying tank and asks the host, once; the host takes it
    // from a peer whose word that the tank broke it would take (the peer whose
    // decided hit on it was taken here, or one with a unit within a shot's
    // reach of it). The moment of the burst is the host's word alone.
    AllowedRPC(t, "Burst", &PropaneBlock::Burst, RpcRule::Anyone);
    Networking::RPCChecks::Declare(
        typeid(PropaneBlock), "Burst", [](const PID& from, engine::Object& target) {
            auto& tank = static_cast<PropaneBlock&>(target);
            // This peer's own call passes without the further test; a refused one is logged before
            // false is returned.
            if (from == PID::MyID() || BlockNetwork::MayTellOfCollapse(tank, from)) return true;
            Networking::RPCSecurity::LogRefusal(
                from, "the burst of a flying tank",
                tank.gameObject().name() +
                    ": the sender neither owns it, nor decided a hit on it, nor has a unit "
                    "within a shot's reach of it.");
            return false;
        });
    AllowedRPC(t, "BurstRPC", &PropaneBlock::BurstRPC, RpcRule::HostOnly);
}
KAVOX_REGISTER(World::OilTankBlock) {}
