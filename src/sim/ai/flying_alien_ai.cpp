/*
 * Turns what a flyer has seen into movement and, once alerted, into a dive that its body, an
 * AlienMosquito, carries out. FullyAlert stores the target's place, GetInput steers toward it
 * through PrepareToDive, and DecideDive fixes the dive. That choice sits in dive_ until
 * StartDueDive, polled from GetInput, passes it to the body on owner and copies alike. While
 * suspicious, the brain instead moves between air cells that BuildAirCells gathers and PickAirCell
 * draws from.
 */
#include "ai/flying_alien_ai.hpp"

#include <cmath>

#include "enemies/aliens/alien_mosquito.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(AlienMosquitoAI) {
    // The owner chooses the dive; the copies start it with the owner's.
    AllowedRPC(t, "StartDiveRPC", &AlienMosquitoAI::StartDiveRPC, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(LostSoulAI) {}

void AlienMosquitoAI::Awake() {
    PolymorphicAI::Awake();
    mosquito = GetComponent<AlienMosquito>();
}

// ---- mental state ----

void AlienMosquitoAI::SetMentalState(MentalState newMentalState) {
    // Read before the base changes the state, so the cells are rebuilt on the step from walking to
    // flying but kept from suspicious to alerted. Entering a walking state rearms the delay that
    // GetInput runs down.
    const bool wasFlying = Flying();
    PolymorphicAI::SetMentalState(newMentalState);
    if (!wasFlying && Flying()) SetupAvailableGridPoints();
    if (!Flying()) takeOffDelay = 0.33f;
}

void AlienMosquitoAI::FullyAlert(float x, float y, int playerNum) {
    // Equal height counts as above. Such an alert leaves lastSeenPlayerPos alone, so a dive in
    // preparation keeps aiming at the place already stored.
    if (unit && y >= unit->y && Flying()) {
        // From above: ignored, but a player it was diving at who is now right
        // under it calms it down to wondering.
        if (mentalState == MentalState::Alerted && playerNum == seenEnemyNum &&
            std::abs(x - unit->x) < 32.0f) {
            SetMentalState(MentalState::Suspicious);
            ClearActionQueue(true);
            QueueWait(0.3f);
            AddAction(EnemyActionType::QuestionMark);
            QueueWait(0.3f);
        }
        return;
    }
    PolymorphicAI::FullyAlert(x, y, playerNum);
    lastSeenPlayerPos = {x, y, 0.0f};
}

void AlienMosquitoAI::Synced() {
    if (seenEnemyNum < 0 || seenEnemyNum > 3) return;
    const engine::Vector3 p = PlayerQueries::GetPlayerPos(seenEnemyNum);
    if (p.x > -999.0f) lastSeenPlayerPos = {p.x, p.y, 0.0f};
}

// ---- air cells ----

void AlienMosquitoAI::BuildAirCells(int reach) {
    availableGridPoints.clear();
    if (!unit) return;
    int r = 0, c = 0;
    Map::GetRowCollumn(unit->x, unit->y, r, c);
    // A side cell must be free, have a free outer neighbour and be in sight of the body's cell,
    // which keeps the flyer one cell off walls. With the body in column 10, reach 2 and a wall in
    // column 12, column 12 is solid and 11 touches it, so the right side yields nothing.
    for (int a = c - reach; a <= c + reach; ++a)
        for (int b = r; b <= r + 1; ++b) {
            if (a < c && Map::IsBlockSolid(a - 1, b)) continue;
            if (a > c && Map::IsBlockSolid(a + 1, b)) continue;
            if (Map::IsBlockSolid(a, b)) continue;
            if (!MapUnitSearches::CanSeePosition(c, r, a, b)) continue;
            availableGridPoints.emplace_back(a, b);
        }
}

void AlienMosquitoAI::SetupAvailableGridPoints() {
    if (!Flying()) {
        PolymorphicAI::SetupAvailableGridPoints();
        return;
    }
    BuildAirCells(2);
}

bool AlienMosquitoAI::PickAirCell(bool near, GridPoint& out) {
    if (availableGridPoints.empty() || !unit) return false;
    int r = 0, c = 0;
    Map::GetRowCollumn(unit->x, unit->y, r, c);
    const int n = static_cast<int>(availableGridPoints.size());
    // Draws may repeat, so n tries can miss a fitting cell; callers need a fallback for false.
    // With cells in rows 5 and 6 and lastFlyingRow 5, just row 6 can pass, which makes successive
    // picks switch rows.
    for (int attempt = 0; attempt < n; ++attempt) {
        const GridPoint& p = availableGridPoints[static_cast<std::size_t>(RandomInt(0, n - 1))];
        if (p.collumn == c || p.row == lastFlyingRow) continue;
        if (near && (std::abs(p.collumn - c) > 1 || std::abs(p.row - r) > 1)) continue;
        out = GridPoint(p.collumn, p.row);
        return true;
    }
    return false;
}

GridPoint AlienMosquitoAI::GetNewGridPoint() {
    GridPoint p(0, 0);
    if (PickAirCell(false, p)) return p;
    return PolymorphicAI::GetNewGridPoint();
}

// ---- thinking ----

void AlienMosquitoAI::DoSuspiciousThink() {
    ++suspciousThinkCount;
    QueueWait(0.3f);
    QueueLook();
    // Up to a count of 2 the think just looks around. Above that, a draw over 0.3 adds a move and
    // takes the increment back, so a think that moves leaves the count as it found it.
    if (suspciousThinkCount > 2 && RandomValue() > 0.3f) {
        --suspciousThinkCount;
        const GridPoint p = GetNewGridPoint();
        QueueFace(p.collumn, p.row);
        QueueWait(0.1f);
        AddAction(EnemyActionType::Move, GridPoint(p.collumn, p.row));
        lastFlyingRow = p.row;
    }
    QueueWait(0.2f);
    QueueLook();
}

void AlienMosquitoAI::RunNormalAction(ActionObject& action) {
    if (action.type == EnemyActionType::Fire) {
        // Flyers never fire: the action is dropped at once.
        action.duration = 0.0f;
    }
    PolymorphicAI::RunNormalAction(action);
}

bool AlienMosquitoAI::IsAtActionGridpoint(const ActionObject& action) const {
    if (!Flying() || !action.gridPoint) return PolymorphicAI::IsAtActionGridpoint(action);
    const float half = UnitHalfWidth();
    return std::abs(unit->x - GetTargetX(*action.gridPoint)) < half &&
           std::abs(unit->y - GetTargetY(*action.gridPoint)) < half;
}

void AlienMosquitoAI::RunMovementInput(bool& left, bool& right, bool& up, bool& down,
                                       const ActionObject& action) {
    if (mentalState != MentalState::Suspicious || !action.gridPoint) {
        PolymorphicAI::RunMovementInput(left, right, up, down, action);
        return;
    }
    const float tx = GetTargetX(*action.gridPoint), ty = GetTargetY(*action.gridPoint);
    // Within 3 of the target an axis keeps the caller's values. The 3 has to stay below the half
    // width tested in IsAtActionGridpoint, or steering could end before the move counts as done.
    if (std::abs(unit->x - tx) > 3.0f) {
        left = tx < unit->x;
        right = tx > unit->x;
    }
    if (std::abs(unit->y - ty) > 3.0f) {
        down = ty < unit->y;
        up = ty > unit->y;
    }
}

void AlienMosquitoAI::GetInput(UnitBrainButtons& b) {
    StartDueDive();
    if (mentalState == MentalState::Alerted) {
        b.left = b.right = b.up = b.down = b.buttonJump = b.fire = false;
        b.usingSpecial = b.usingSpecial2 = b.usingSpecial3 = b.usingSpecial4 = false;
        // While a chosen dive waits it holds still.
        if (AlienMosquito* m = mosquito.get(); m && !m->IsDiving() && !dive_.waiting)
            PrepareToDive(b.left, b.right, b.up, b.down);
    } else {
        PolymorphicAI::GetInput(b);
    }
    if (Flying()) {
        // Comes after the buttons are cleared or filled above, which would otherwise wipe the
        // take-off signal. At t = 1/60 a delay of 0.33 lasts 20 frames, and special is held from
        // the 21st.
        if (takeOffDelay > 0.0f)
            takeOffDelay -= t;
        else
            b.usingSpecial = true;
    }
}

void AlienMosquitoAI::PrepareToDive(bool& left, bool& right, bool& up, bool&) {
    AlienMosquito* m = mosquito.get();
    if (!m) return;
    divePositionCounter += t;
    const float dx = lastSeenPlayerPos.x - m->x, dy = lastSeenPlayerPos.y - m->y;
    const float h = m->CalculateCeilingHeight();
    if (divePositionCounter < maxDiveDelay) {
        // Height comes first, then the sideways approach, until the target is nearer sideways than
        // the height difference plus 32 or maxDiveDelay runs out. With a high ceiling, from (100,
        // 200) toward (180, 170) dy is -30, so it climbs; at (100, 210) dx 80 exceeds 40 + 32, so
        // it goes right and up; at (110, 212) dx 70 is under 42 + 32, so it dives.
        if (dy > -32.0f && h > m->y + 32.0f) {
            up = true;
            return;
        }
        const bool roomAbove = dy > -64.0f && h > m->y + 32.0f;
        if (dx > 0.0f && dx >= std::abs(dy) + 32.0f) {
            right = true;
            up = up || roomAbove;
            return;
        }
        if (dx <= 0.0f && std::abs(dx) >= std::abs(dy) + 32.0f) {
            left = true;
            up = up || roomAbove;
            return;
        }
    }
    DecideDive();
}

void AlienMosquitoAI::DecideDive() {
    AlienMosquito* m = mosquito.get();
    // A copy steers like the owner but stops here until StartDiveRPC arrives. The waiting test
    // keeps a later frame from replacing a choice already made.
    if (!m || !IsMine() || dive_.waiting || m->IsDiving()) return;
    dive_.DecideNow();
    // Place and target are copied now because lastSeenPlayerPos may still change during the wait,
    // and the peers must all dive at the same point.
    diveFrom_ = {m->x, m->y, 0.0f};
    diveTarget_ = lastSeenPlayerPos;
    diveTargetNum_ = seenEnemyNum;
    if (decision_time::Waits()) {
        m->xI = m->yI = 0.0f;
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "StartDiveRPC"), true, diveFrom_,
                        diveTarget_, diveTargetNum_);
    }
    StartDueDive();
}

void AlienMosquitoAI::StartDiveRPC(engine::Vector3 from, engine::Vector3 target, int targetNum) {
    AlienMosquito* m = mosquito.get();
    if (!m || dive_.waiting || m->IsDiving() || m->health <= 0) return;
    dive_.DecideFromCall();
    diveFrom_ = from;
    diveTarget_ = target;
    diveTargetNum_ = targetNum;
    // It waits where the owner's halted.
    m->SetXY(from.x, from.y);
    m->xI = m->yI = 0.0f;
    StartDueDive();
}

void AlienMosquitoAI::StartDueDive() {
    if (!dive_.TakeDue()) return;
    AlienMosquito* m = mosquito.get();
    // Tested again because the body may have died or begun a dive between the choice and its
    // moment.
    if (!m || m->health <= 0 || m->IsDiving()) return;
    m->StartDiving(diveTarget_, diveTargetNum_, -1.0f);
}

// ---- sight ----

void AlienMosquitoAI::LookForEnemy() {
    if (mentalState != MentalState::Suspicious || !unit) {
        PolymorphicAI::LookForEnemy();
        return;
    }
    if (!CameraFeedback::Get().IsItSortOfVisible(unit->x, unit->y, -8.0f, -24.0f)) return;
    int seen = -1;
    if (PlayerQueries::CanSeePlayer(unit->x, unit->y, FacingDirection(), -1,
                                    static_cast<float>(sightRangeX),
                                    static_cast<float>(flyingSightYRange), seen)) {
        seenEnemyNum = seen;
        const engine::Vector3 p = PlayerQueries::GetPlayerPos(seen);
        FullyAlert(p.x, p.y, seen);
    }
    int num = -10;
    float ex = 0.0f, ey = 0.0f;
    if (MapUnitSearches::CanSeeNPCEnemyUnit(unit->x, unit->y, FacingDirection(), -1, sightRangeX,
                                            flyingSightYRange, unit->playerNum(), num, ex, ey)) {
        seenEnemyNum = num;
        FullyAlert(ex, ey, num);
    }
}

// ---- the lost soul's brain ----

void LostSoulAI::SetupAvailableGridPoints() {
    BuildAirCells(1);
}

GridPoint LostSoulAI::GetNewGridPoint() {
    GridPoint p(0, 0);
    // The choice widens in steps: a neighbouring air cell, then a farther one, then
    // PolymorphicAI's own pick.
    if (PickAirCell(true, p)) return p;
    return AlienMosquitoAI::GetNewGridPoint();
}

void LostSoulAI::PrepareToDive(bool&, bool&, bool& up, bool&) {
    AlienMosquito* m = mosquito.get();
    if (!m) return;
    divePositionCounter += t;
    const float dy = lastSeenPlayerPos.y - m->y;
    // The soul is steered upward but not sideways, and it waits out the whole maxDiveDelay. With
    // room overhead, from y 200 over a target at y 100 dy is -100, so it rises until y 228, where
    // dy reaches -128.
    if (dy > -128.0f && m->CalculateCeilingHeight() > m->y + 48.0f) up = true;
    if (divePositionCounter >= maxDiveDelay) DecideDive();
}
