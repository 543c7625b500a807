/*
 * Moves the wall through a cycle that Update steps once a frame: wait for a hero, shake, slide,
 * rest, shake, slide back, rest, wait. Outside the editor FindDirection sets the lane's direction
 * and length once; `crushing`, `canCrush` and `resetDelay` then say which phase the wall is in.
 * The host's CheckStartCrushing starts a run and tells the other peers, which from there run the
 * slide, the stop and the return by themselves. crushDistance is what is left of the current run,
 * and it must survive the stop because the way back is worked out from it.
 */
#include "terrain/crushing_wall.hpp"

#include <algorithm>
#include <cmath>

#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "units/grid_probe.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(CrushingWall) {
    // The host sees the hero in the lane and starts the wall everywhere.
    AllowedRPC(t, "StartCrushing", &CrushingWall::StartCrushing, RpcRule::HostOnly);
}

namespace {

bool Free(int c, int r) {
    return !Map::IsBlockSolid(c, r);
}

DirectionEnum Reverse(DirectionEnum d) {
    switch (d) {
        case DirectionEnum::Up:
            return DirectionEnum::Down;
        case DirectionEnum::Down:
            return DirectionEnum::Up;
        case DirectionEnum::Left:
            return DirectionEnum::Right;
        case DirectionEnum::Right:
            return DirectionEnum::Left;
        default:
            return d;
    }
}

}  // namespace

void CrushingWall::FirstFrame() {
    BigBlock::FirstFrame();
    // RunMovement counts crushDelay down, so its starting value is kept here for Update to put
    // back before the next run.
    originalCrushDelay = crushDelay;
}

// The cell at collumn and row is the wall's lower left, so its neighbours lie at collumn - 1 and
// collumn + 2, row - 1 and row + 2. With collumn 10 and cells 9, 8 and 7 free in both rows, count
// is 3 and crushDistance 48. With no free pair, direction and distance keep the values they had.
void CrushingWall::FindDirection() {
    const int w = Map::State().Width, h = Map::State().Height;
    int count = 0;
    if (Free(collumn - 1, row) && Free(collumn - 1, row + 1)) {
        crushingDirection = DirectionEnum::Left;
        for (int c = collumn - 1; c > 0 && Free(c, row) && Free(c, row + 1); --c) ++count;
        crushDistance = count * 16.0f;
    } else if (Free(collumn + 2, row) && Free(collumn + 2, row + 1)) {
        crushingDirection = DirectionEnum::Right;
        for (int c = collumn + 2; c < w && Free(c, row) && Free(c, row + 1); ++c) ++count;
        crushDistance = count * 16.0f;
    } else if (Free(collumn, row + 2) && Free(collumn + 1, row + 2)) {
        crushingDirection = DirectionEnum::Up;
        for (int r = row + 2; r + 1 < h && Free(collumn, r) && Free(collumn + 1, r); ++r) ++count;
        crushDistance = count * 16.0f;
    } else if (Free(collumn, row - 1) && Free(collumn + 1, row - 1)) {
        crushingDirection = DirectionEnum::Down;
        for (int r = row - 1; r > 0 && Free(collumn, r) && Free(collumn + 1, r); --r) ++count;
        crushDistance = count * 16.0f;
    }
    originalCrushDistance = crushDistance;
}

void CrushingWall::StartCrushing() {
    if (canCrush) crushing = true;
}

void CrushingWall::CheckStartCrushing() {
    // Only the host looks; the others wait for its word.
    if (!Connect::IsHost()) return;
    int seen = -1;
    bool sees = false;
    switch (crushingDirection) {
        case DirectionEnum::Left:
            sees = PlayerQueries::CanSeePlayer(x - 4.0f, y - 4.0f, -1, crushDistance + 16.0f, 16.0f,
                                               seen);
            break;
        case DirectionEnum::Right:
            sees = PlayerQueries::CanSeePlayer(x + 16.0f, y - 4.0f, 1, crushDistance + 16.0f, 16.0f,
                                               seen);
            break;
        case DirectionEnum::Up:
            sees = PlayerQueries::CanSeePlayer(x - 4.0f, y + 12.0f, 0, 1, 32.0f,
                                               crushDistance + 16.0f, seen);
            break;
        case DirectionEnum::Down:
            sees = PlayerQueries::CanSeePlayer(x - 8.0f, y - 4.0f, 0, -1, 32.0f,
                                               crushDistance + 16.0f, seen);
            break;
        default:
            break;
    }
    if (!sees) return;
    crushing = true;
    // Sent once a run: from the next frame `crushing` keeps Update away from this check.
    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "StartCrushing"), false);
}

void CrushingWall::Update() {
    BigBlock::Update();
    if (Map::State().isEditing) {
        FindDirection();
        return;
    }
    if (destroyed) return;
    // Measured a single time, as measuring again after a slide would start from another cell and
    // overwrite the lane's length.
    if (!hasFoundDirection) {
        hasFoundDirection = true;
        FindDirection();
    }
    // The cap keeps a slow frame from carrying the wall more than about 1.3 units at speed 40, so
    // a step stays short against the distances the probes test.
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    if (crushing) {
        RunMovement(t);
        return;
    }
    if (canCrush) {
        CheckStartCrushing();
    } else if (resetDelay > 0.0f) {
        resetDelay -= t;
        if (resetDelay <= 0.0f) {
            crushingDirection = Reverse(crushingDirection);
            if (returning) {
                returning = false;
                crushDistance = originalCrushDistance;
            } else {
                // The way back starts at once, over the distance travelled.
                returning = true;
                crushing = true;
                // Of a lane of 80 with 32 left, 48 were travelled, so 48 lead back. A run that
                // ended just below zero, at -0.5, gives 80.5, the distance it really went.
                crushDistance = originalCrushDistance - crushDistance;
            }
            crushDelay = originalCrushDelay;
            canCrush = true;
        }
    }
}

void CrushingWall::RunMovement(float t) {
    shakeDelay -= t;
    if (shakeDelay < 0.0f) {
        shakeDelay += 0.05f;
        CameraFeedback::Get().Shake(0.15f, transform().position());
    }
    if (crushDelay > 0.0f) {
        crushDelay -= t;
        // SetWallPosition rounds the sine to -1, 0 or 1, so the wall jitters by whole units while
        // x itself stays put.
        SetWallPosition(std::sin(shakeCounter));
        shakeCounter += 60.0f * t;
        // Neighbours start as this shake ends and then go through their own, so adjoining walls
        // set off one after another.
        if (crushDelay <= 0.0f) NotifyNearbyWalls();
        return;
    }
    crushDistance -= speed * t;
    bool stop = crushDistance < 0.0f;
    struct Probe {
        engine::Vector2 from, crush;
    };
    engine::Vector2 dir{0.0f, 0.0f}, push{0.0f, 0.0f};
    Probe probes[2];
    float range = 4.0f;
    switch (crushingDirection) {
        case DirectionEnum::Up:
            y += speed * t;
            dir = {0.0f, 1.0f};
            push = {0.0f, speed};
            probes[0] = {{x, y + 20.0f}, {x, y + 24.0f}};
            probes[1] = {{x + 16.0f, y + 20.0f}, {x + 16.0f, y + 24.0f}};
            break;
        case DirectionEnum::Down:
            y -= speed * t;
            dir = {0.0f, -1.0f};
            push = {-speed, 0.0f};
            range = 3.0f;
            probes[0] = {{x, y - 4.0f}, {x, y - 4.0f}};
            probes[1] = {{x + 16.0f, y - 4.0f}, {x + 16.0f, y - 4.0f}};
            break;
        case DirectionEnum::Right:
            x += speed * t;
            dir = {1.0f, 0.0f};
            push = {speed, 0.0f};
            probes[0] = {{x + 20.0f, y}, {x + 28.0f, y}};
            probes[1] = {{x + 20.0f, y + 16.0f}, {x + 28.0f, y + 16.0f}};
            break;
        default:
            x -= speed * t;
            dir = {-1.0f, 0.0f};
            push = {-speed, 0.0f};
            probes[0] = {{x - 4.0f, y}, {x - 8.0f, y}};
            probes[1] = {{x - 4.0f, y + 16.0f}, {x - 4.0f, y + 16.0f}};
            break;
    }
    // Going down, the transform follows y only after the probes and hits; in the other directions
    // it moves first.
    if (crushingDirection != DirectionEnum::Down) SetWallPosition(0.0f);
    for (const Probe& p : probes) {
        auto hit = GridProbe::Ray(p.from, dir, 16.0f, GridProbe::kGroundLayers);
        if (!hit || hit->block == this) continue;
        // Units are hit only when ground lies ahead to squeeze them against. Ground 10 units from
        // the probe crushes and lets the wall go on; at 4 or less it also stops.
        if (hit->distance < 14.0f)
            MapUnitHits::HitUnits(this, this, -15, 20, DamageType::Crush, range, p.crush.x,
                                  p.crush.y, push.x, push.y, true, false);
        if (hit->distance <= 4.0f) stop = true;
    }
    if (crushingDirection == DirectionEnum::Down) SetWallPosition(0.0f);
    if (stop) StopCrushing();
    ReassignBlocks();
}

void CrushingWall::StopCrushing() {
    crushing = false;
    canCrush = false;
    // Must be above zero: with canCrush off, Update leaves the rest only by counting this down.
    resetDelay = 3.0f;
    CameraFeedback::Get().Shake(0.3f, transform().position());
    SoundFeedback::Get().PlayNamedClipAt(hitSound, 0.4f, transform().position());
}

void CrushingWall::NotifyNearbyWalls() {
    const int cells[4][2] = {
        {collumn, row + 2}, {collumn - 1, row}, {collumn + 2, row}, {collumn, row - 2}};
    for (CrushingWall* wall : gameObject().engine().FindObjectsOfType<CrushingWall>()) {
        // Walls resting or destroyed are passed over. One still ready gets `crushing` directly,
        // with no RPC, as each peer runs this for itself.
        if (wall == this || !wall->canCrush || wall->destroyed) continue;
        for (const auto& cell : cells)
            if (wall->collumn == cell[0] && wall->row == cell[1]) wall->crushing = true;
    }
}

void CrushingWall::ReassignBlocks() {
    collumn = Map::GetCollumn(x);
    row = Map::GetRow(y);
}

void CrushingWall::SetWallPosition(float xOffset) {
    transform().SetPosition({x + std::nearbyint(xOffset), y, transform().position().z});
}
