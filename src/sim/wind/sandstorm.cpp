/*
 * Runs the level's storm from the host's orders: the order methods send RPCs, and the static
 * handlers pass them to the registered instance, whose state Step then works through frame by
 * frame. SetupStorm has to come first, because it traces the flows whose source columns
 * SplitColumns sorts for the start order. Step waits out the delay, lays the columns through
 * BuildColumn, refreshes the laid flows, shakes the trees and moves the deadly band. The wind
 * cells themselves live in WindController's grid, so stopping clears both the flows and that grid.
 */
#include "wind/sandstorm.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/enemy_action_type.hpp"
#include "ai/polymorphic_ai.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/vegetation.hpp"
#include "objects/wildlife.hpp"
#include "units/unit.hpp"
#include "wind/wind_controller.hpp"

KAVOX_REGISTER(Effects::Sandstorm) {
    // The storm's start, its stop and its band come from the host, who reads
    // its own camera for them; nobody else may send them.
    AllowedRPC(t, "StartStormRPC", &Effects::Sandstorm::StartStormRPC, RpcRule::HostOnly);
    AllowedRPC(t, "StopStormRPC", &Effects::Sandstorm::StopStormRPC, RpcRule::HostOnly);
    AllowedRPC(t, "StartDeadlySandstormRPC", &Effects::Sandstorm::StartDeadlySandstormRPC,
               RpcRule::HostOnly);
}

namespace Effects {

namespace {

// Set by Awake and cleared by OnDestroy; while it is null the RPC handlers drop their orders and
// the static storm checks answer false.
engine::EngineLocal<engine::Ref<Sandstorm>> g_instance;

bool Solid(int c, int r) {
    return Map::IsBlockSolid(c, r);
}

// The units remembered as sheltering and the shelters are compared by cell.
GridPoint CellOf(engine::Transform& t) {
    const auto p = t.position();
    return {Map::GetCollumn(p.x), Map::GetRow(p.y)};
}

}  // namespace

Sandstorm* Sandstorm::Instance() {
    return g_instance.get().get();
}

bool Sandstorm::IsRagingNow() {
    Sandstorm* s = Instance();
    return s != nullptr && s->IsRaging();
}

// Both edges are exclusive: a band starting at 100 with length 300 holds 101 and 399 but not 100
// or 400. Until a band is sent, the default start of -1000 puts it at -1000 to -700, left of the
// level.
bool Sandstorm::IsInDeadlySandstorm(float x) {
    Sandstorm* s = Instance();
    return s != nullptr && s->IsRaging() && s->deadlySandstormStart < x &&
           x < s->deadlySandstormStart + s->deadlySandstormLength;
}

void Sandstorm::Awake() {
    g_instance.get() = this;
    LowestWind.assign(std::max(0, Map::Width()), std::numeric_limits<float>::infinity());
}

void Sandstorm::OnDestroy() {
    if (isStorming) StopWinds();
    WindController::KillAllWinds();
    // Cleared only while it still points here, so a storm that has since registered itself stays
    // reachable.
    if (Instance() == this) g_instance.get() = nullptr;
}

void Sandstorm::Update() {
    if (!_hasSetup) {
        SetupStorm();
        // Without a sandstorm trigger SetupStorm has just switched the object off, so this frame
        // must not step the storm either.
        if (!gameObject().activeSelf()) return;
    }
    Step(engine::Time::deltaTime());
}

void Sandstorm::SetupStorm() {
    _hasSetup = true;
    if (!Map::HasSandStormTrigger()) {
        // The inactive object also makes BeginStorm, BeginDeadlyBand and StopStormRPC return
        // early, so later orders change nothing but the stored force.
        gameObject().SetActive(false);
        return;
    }
    WindController::KillAllWinds();
    PrecomputeWindSources();
}

void Sandstorm::PrecomputeWindSources() {
    const int w = Map::Width(), h = Map::Height();
    float highest = -std::numeric_limits<float>::infinity();
    for (int c = 0; c < w; ++c)
        highest = std::max(highest, Map::GetGroundHeight(16.0f * c, 16.0f * h));
    // Sources are sought up to eight rows above the highest ground: a height of 160 gives 10 + 8 =
    // 18, so rows 0 to 17 count.
    const int line = static_cast<int>(highest / 16.0f) + 8;
    LowestWind.assign(std::max(0, w), std::numeric_limits<float>::infinity());
    _possibleSrcBlocks.clear();
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r) {
            const bool open = !Solid(c, r), below = r < line && !Map::IsBackgroundBlock(c, r);
            // c - direction is the upwind neighbour. An open cell in the lee of a solid one puts
            // its source one cell downwind: for direction -1 and c = 10, column 11 is solid and
            // the source goes to column 9. Otherwise open air starts a flow at multiples of
            // _length, with 16 at columns 0, 16, 32, so long open stretches get fresh wind too.
            if (open && Solid(c - direction, r) && !Solid(c + direction, r) && below)
                _possibleSrcBlocks.push_back({c + direction, r});
            else if (c % _length == 0 && open && !Solid(c - direction, r) && below)
                _possibleSrcBlocks.push_back({c, r});
            // Rows rise, so the first open cell over a solid one wins. Solid row 4 under open row
            // 5 stores 16 * 5 - 8 = 72; a later surface at row 9 compares 120 with 72 and is
            // passed over.
            if (r >= 1 && open && Solid(c, r - 1) && 16.0f * (r - 1) - 8.0f < LowestWind[c])
                LowestWind[c] = 16.0f * r - 8.0f;
        }
    _windflows.clear();
    _windflowXValues.clear();
    // Several flows may share a source column, so the column list takes each x once; a duplicate
    // would lay that column's flows twice.
    for (const Wind::IntPoint cell : _possibleSrcBlocks) {
        Wind::Windflow flow(cell, direction, 0, _length);
        flow.Simulate();
        _windflows.push_back(std::move(flow));
        if (std::find(_windflowXValues.begin(), _windflowXValues.end(), cell.x) ==
            _windflowXValues.end())
            _windflowXValues.push_back(cell.x);
    }
    _possibleSrcBlocks.clear();
}

void Sandstorm::SplitColumns(float cameraLeft, float cameraRight, std::vector<int>& front,
                             std::vector<int>& rest) const {
    front.clear();
    rest.clear();
    for (int x : _windflowXValues) {
        const float wx = 16.0f * x;
        // The margin is 16 columns on the right and one on the left. With a view from 0 to 400, x
        // must lie in [-16, 656), so column 40 (640) is in front and column 41 (656) goes to the
        // rest.
        if (wx < cameraRight + 256.0f && wx >= cameraLeft - 16.0f)
            front.push_back(x);
        else
            rest.push_back(x);
    }
    // The front must run downwind: columns 32, 3, 16 become 3, 16, 32 for a wind of +1 and 32, 16,
    // 3 for -1.
    std::sort(front.begin(), front.end());
    if (direction < 1) std::reverse(front.begin(), front.end());
}

void Sandstorm::StartStorm(float delay, int dir) {
    if (!Connect::IsHost()) return;
    std::vector<int> front, rest;
    // The front's order follows the direction of this storm.
    const int before = direction;
    // Borrowed for SplitColumns only and put back below; the lasting change comes from BeginStorm
    // when the order arrives, as on the other peers.
    direction = dir;
    CameraFeedback& camera = CameraFeedback::Get();
    SplitColumns(camera.MinX(), camera.MaxX(), front, rest);
    direction = before;
    // The host's current force travels along, so SetWindForce has to be called before the start to
    // count for this storm.
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<Sandstorm>("StartStormRPC"), false,
                    delay, dir, _maxForce, front, rest);
}

void Sandstorm::StopStorm() {
    if (!Connect::IsHost()) return;
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<Sandstorm>("StopStormRPC"), false);
}

void Sandstorm::StartDeadlySandstorm() {
    if (!Connect::IsHost()) return;
    CameraFeedback& camera = CameraFeedback::Get();
    // The band comes in from beyond the view's edge the wind blows from.
    const float startX =
        direction < 0 ? camera.MaxX() + 128.0f : camera.MinX() - 128.0f - deadlySandstormLength;
    // The band's near edge starts 128 outside the view. For a wind of +1 and MinX 500, startX is
    // 500 - 128 - 300 = 72, so the band spans 72 to 372.
    Networking::RPC(PID::TargetAll(), RpcSignature::Static<Sandstorm>("StartDeadlySandstormRPC"),
                    false, startX, direction);
}

void Sandstorm::StartStormRPC(float delay, int dir, int force, std::vector<int> front,
                              std::vector<int> rest) {
    if (Sandstorm* s = Instance()) {
        s->_maxForce = force;
        s->BeginStorm(delay, dir, std::move(front), std::move(rest));
    }
}

// Step also calls this directly when the storm's length runs out. A repeated stop sends nobody
// back again, since SendUnitsBack empties its list.
void Sandstorm::StopStormRPC() {
    Sandstorm* s = Instance();
    if (s == nullptr || !s->gameObject().activeSelf()) return;
    s->_sandStormLength = 0.0f;
    s->building_ = false;
    s->isStorming = false;
    s->SendUnitsBack();
    s->StopWinds();
}

void Sandstorm::StartDeadlySandstormRPC(float startX, int dir) {
    if (Sandstorm* s = Instance()) s->BeginDeadlyBand(startX, dir);
}

void Sandstorm::BeginStorm(float delay, int dir, std::vector<int> front, std::vector<int> rest) {
    if (!gameObject().activeSelf()) return;
    // Halts a band still travelling from before; one meant for this storm has to be sent after the
    // start.
    _isDeadlySandstorm = false;
    isStorming = true;
    direction = dir < 0 ? -1 : 1;
    // A storm started again waits out its own delay before it rages.
    _windsHaveStarted = false;
    // Done as the delay begins, not when the wind does, so the units have the delay to reach
    // shelter.
    TellUnitsToHide();
    DisturbAllWildLife();
    // With an infinite length the time check in Step cannot end the storm; it blows until a stop
    // order comes or a finite length is set.
    _sandStormLength = std::numeric_limits<float>::infinity();
    delayLeft_ = std::max(0.0f, delay);
    building_ = false;
    elapsed_ = 0.0f;
    front_ = std::move(front);
    rest_ = std::move(rest);
    frontNext_ = restNext_ = 0;
}

void Sandstorm::BeginDeadlyBand(float startX, int dir) {
    if (!gameObject().activeSelf()) return;
    _isDeadlySandstorm = true;
    deadlySandstormStart = startX;
    deadlySandstormDirection = dir < 0 ? -1 : 1;
}

void Sandstorm::BuildColumn(int column) {
    for (Wind::Windflow& flow : _windflows)
        if (flow.Origin().x == column) flow.CreateWindObjects(_maxForce);
}

void Sandstorm::DisturbAllWildLife() {
    // A copy: a disturbed animal leaves the list.
    const auto animals = Map::State().wildLife.Entries();
    for (const auto& ref : animals)
        if (WildLife* w = ref.get()) w->Disturb();
}

void Sandstorm::ShakeAllTrees() {
    const auto trees = Map::State().treeFoliage.Entries();
    for (const auto& ref : trees)
        if (TreeFoliage* tree = ref.get())
            tree->Shake(static_cast<float>(direction), 0.0f, static_cast<float>(_maxForce), 1.0f,
                        false);
}

void Sandstorm::Step(float dt) {
    if (isStorming) {
        if (!_windsHaveStarted) {
            delayLeft_ -= dt;
            if (delayLeft_ <= 0.0f) {
                _windsHaveStarted = true;
                WindController::RestartStepClock();
                building_ = true;
                buildTimer_ = 0.0f;
                elapsed_ = 0.0f;
                treeTime_ = 0.0f;
            }
        }
        if (_windsHaveStarted) {
            // The front: one column of each list per step, the first at once.
            if (building_) {
                // Column n is due at n * 0.1 seconds, so a timer of 0.25 has columns 0, 1 and 2
                // laid, and a long frame catches up on several. The small allowance keeps float
                // rounding from delaying a column by a frame. The timer advances after the laying,
                // which is why the first column comes at once.
                while (frontNext_ < front_.size() && frontNext_ * kBuildStep <= buildTimer_ + 1e-4f)
                    BuildColumn(front_[frontNext_++]);
                while (restNext_ < rest_.size() && restNext_ * kBuildStep <= buildTimer_ + 1e-4f)
                    BuildColumn(rest_[restNext_++]);
                building_ = frontNext_ < front_.size() || restNext_ < rest_.size();
                buildTimer_ += dt;
            }
            elapsed_ += dt;
            for (Wind::Windflow& flow : _windflows)
                if (flow.HasWindObjects()) flow.UpdateWindObjects(static_cast<float>(_maxForce));
            // The trees' crowns shake in the wind five times a second.
            if (elapsed_ > treeTime_) {
                // Advanced by one step rather than set to the present time: after a frame that
                // ends at 0.5 the next shake is due at 0.2, so missed shakes follow one per frame.
                treeTime_ += kTreeShakeStep;
                ShakeAllTrees();
            }
            if (elapsed_ >= _sandStormLength) {
                _windsHaveStarted = false;
                StopStormRPC();
            }
        }
    }
    // The band travels in its direction until it has left the level.
    const float right = 16.0f * Map::Width() - 8.0f;
    // The whole band must clear the edge by 32. Going left with length 300 it stops once its start
    // reaches -332; going right in a level 100 columns wide, at 1592 + 32 = 1624.
    const bool bandOn = deadlySandstormDirection < 0
                            ? deadlySandstormStart + deadlySandstormLength > -32.0f
                            : deadlySandstormStart < right + 32.0f;
    if (_isDeadlySandstorm && bandOn) {
        // The band moves whether or not the storm rages; only the camera shake below depends on
        // that.
        deadlySandstormStart += dt * DeadlyStormSpeed * deadlySandstormDirection;
        CameraFeedback& camera = CameraFeedback::Get();
        if (IsRaging() && deadlySandstormStart < camera.MaxX() + 130.0f &&
            deadlySandstormStart + deadlySandstormLength > camera.MinX() - 16.0f) {
            deadlySandstormShakeCounter += dt;
            // The remainder is carried over, so the shake rate does not depend on the frame rate:
            // a counter of 0.4 gives two shakes and keeps 0.1.
            while (deadlySandstormShakeCounter > 0.15f) {
                deadlySandstormShakeCounter -= 0.15f;
                camera.Shake(0.25f, 0.4f);
            }
        }
    }
}

void Sandstorm::StopWinds() {
    for (Wind::Windflow& flow : _windflows) flow.ClearWindObjects();
    // Also ends cells that no flow laid, such as those of AddWindSuction.
    WindController::KillAllWinds();
}

void Sandstorm::AddSafeArea(engine::Transform& marker) {
    // A marker added before Awake has registered the storm is not kept.
    if (Sandstorm* s = Instance()) s->safeAreas.push_back(&marker);
}

void Sandstorm::RemoveSafeArea(engine::Transform& marker) {
    if (Sandstorm* s = Instance())
        std::erase_if(s->safeAreas, [&](const auto& m) { return m.get() == &marker; });
}

void Sandstorm::TellUnitsToHide() {
    auto& units = Map::State().units;
    if (!units.Exists()) return;
    for (std::size_t i = 0; i < units.Count(); ++i) {
        Unit* u = units[i].get();
        if (u == nullptr || !u->IsAlive()) continue;
        PolymorphicAI* ai = u->enemyAI.get();
        if (ai == nullptr || !ai->HasPathAgent()) continue;
        const GridPoint at = CellOf(u->transform());
        bool found = false;
        GridPoint bestCell;
        float bestDistance = 0.0f;
        for (const auto& marker : safeAreas) {
            if (!marker) continue;
            const GridPoint cell = CellOf(*marker);
            const float dx = 16.0f * (cell.collumn - at.collumn);
            const float dy = 16.0f * (cell.row - at.row);
            const float d = std::sqrt(dx * dx + dy * dy);
            // Distances run between cells, and the radius is inclusive: six columns and eight rows
            // away is 96 and 128, so exactly 160 and still in reach. On a tie the marker listed
            // first wins.
            if (d <= unitNotificationRadius && (!found || d < bestDistance)) {
                bestDistance = d;
                bestCell = cell;
                found = true;
            }
        }
        if (!found) continue;
        // One entry per unit: a storm started again replaces the cell to return to with the one
        // the unit stands on now.
        std::erase_if(_previousUnitPositions, [&](const Previous& p) { return p.unit.get() == u; });
        _previousUnitPositions.push_back({u, at});
        ai->AddAction(EnemyActionType::FollowPath, bestCell);
        ai->AddAction(EnemyActionType::Move, bestCell);
        ai->RestartExclamationBubble_Networked();
    }
}

void Sandstorm::SendUnitsBack() {
    for (const Previous& p : _previousUnitPositions) {
        // The cast holds because TellUnitsToHide stores nothing but Unit pointers here.
        Unit* u = static_cast<Unit*>(p.unit.get());
        if (u == nullptr || !u->enemyAI) continue;
        u->enemyAI->AddAction(EnemyActionType::FollowPath, p.cell);
        u->enemyAI->AddAction(EnemyActionType::Move, p.cell);
    }
    _previousUnitPositions.clear();
}

}  // namespace Effects
