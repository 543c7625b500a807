/*
 * Flies a helicopter between two ends of a measured stretch, alternating legs of movement with
 * hovers. The extents and heights are measured from the starting place, then thinks choose the
 * next leg, or look and shoot while hovering. GetKopterMovement turns the chosen pattern into
 * presses and, when a leg's end is reached, cuts the long wait short so that the next think comes.
 * `lastKopterPattern` remembers the finished leg across a hover, since `kopterPattern` then says
 * Hovering.
 */
#include "ai/helicopter_ai.hpp"

#include <algorithm>

#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "net/registry.hpp"
#include "net/state_fields.hpp"
#include "players/player_queries.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"

KAVOX_REGISTER(MookopterAI) {}

namespace {
using S = EnemyActionState;
using P = KopterPattern;

// What the helicopter adds in front of the older brain's state.
struct KopterState {
    float descendHeight = 0;
    std::int32_t kopterPattern = 0;
    bool fireNextThink = false;
    template <class F>
    void Fields(F& f) {
        f("descendHeight", descendHeight);
        f("kopterPattern", kopterPattern);
        f("fireNextThink", fireNextThink);
    }
};

// The height of the ground hit by a ray straight down, if any.
std::optional<float> HitDown(float x, float y, float length) {
    const auto hit = Map::Collision().Raycast({x, y, 0.0f}, {0.0f, -1.0f, 0.0f}, length,
                                              Map::State().groundLayer);
    if (!hit) return std::nullopt;
    return hit->point.y;
}
}  // namespace

void MookopterAI::Start() {
    TankAI::Start();
    kopterPattern = P::MovingRight;
    if (!Map::State().isEditing) {
        // Must come before the placing, which uses the `xMax` and `xMaxMaxHeight` measured here.
        // The helicopter then starts at the right end of its first leg, so MovingRight is over at
        // once and the first think makes it hover.
        CheckKopterExtents();
        PlaceAtPatternStart();
    }
}

void MookopterAI::PlaceAtPatternStart() {
    if (tank)
        tank->SetXY(xMax, xMaxMaxHeight);
    else
        transform().SetPosition({xMax, xMaxMaxHeight, transform().position().z});
}

void MookopterAI::Update() {
    CheckAndMoveToExtents();
    TankAI::Update();
}

void MookopterAI::CheckAndMoveToExtents() {
    // CheckKopterExtents clears the flag outside the editor, so the measuring and the jump to the
    // start happen once after an edit, not on each update.
    if (!checkBlocksAfterEdit || Map::State().isEditing) return;
    CheckKopterExtents();
    PlaceAtPatternStart();
}

void MookopterAI::CheckKopterExtents() {
    if (Map::State().isEditing) {
        checkBlocksAfterEdit = true;
        return;
    }
    checkBlocksAfterEdit = false;
    startX = TankX();
    startY = TankY();
    xMin = startX - 160.0f;
    xMax = startX + 160.0f;
    CheckGroundHeight();
    const float x = startX;
    // Rays at six heights catch walls that a single ray would pass over or under. Their length of
    // 224 is the 160 of the stretch plus 64 of clearance: from x 500, a wall at 600 on the right
    // brings `xMax` from 660 to 536, while one at 724 changes nothing.
    for (const float h : {42.0f, 56.0f, 64.0f, 80.0f, 96.0f, 112.0f}) {
        const float y = groundHeight + h;
        if (const auto hit = Map::Collision().Raycast({x, y, 0.0f}, {-1.0f, 0.0f, 0.0f}, 224.0f,
                                                      Map::State().groundLayer))
            xMin = std::max(xMin, hit->point.x + 64.0f);
        if (const auto hit = Map::Collision().Raycast({x, y, 0.0f}, {1.0f, 0.0f, 0.0f}, 224.0f,
                                                      Map::State().groundLayer))
            xMax = std::min(xMax, hit->point.x - 64.0f);
    }
    // Walls less than 128 apart leave no room for both clearances. With walls at 460 and 540 the
    // ends would be 524 and 476, so both become the present x and the helicopter only rises and
    // sinks.
    if (xMax < xMin) xMin = xMax = TankX();
    // Needs the final `xMin` and `xMax`, as it probes the ground beneath them.
    CheckHeight();
    descendHeight = xMaxMinHeight;
}

void MookopterAI::CheckGroundHeight() {
    const float x = startX, y = startY + 16.0f;
    // The starting height stands in when the middle ray hits nothing. A middle hit replaces it
    // even when lower, but the side rays can only raise the result: hits at 80, 96 and 72 give 96.
    groundHeight = startY;
    if (const auto h = HitDown(x, y, 64.0f)) groundHeight = *h;
    for (const float dx : {-16.0f, 16.0f})
        if (const auto h = HitDown(x + dx, y, 64.0f)) groundHeight = std::max(groundHeight, *h);
}

void MookopterAI::CheckHeight() {
    const float y = groundHeight + 64.0f;
    // Over a pit, where no ray hits, the low point stays 64 below the ground height. Otherwise it
    // is 28 above the highest ground found within 48 to either side of the end, so that a nearby
    // block does not catch the helicopter as it sinks.
    xMinMinHeight = xMaxMinHeight = groundHeight - 64.0f;
    if (const auto h = HitDown(xMin, y, 64.0f)) xMinMinHeight = *h + 28.0f;
    if (const auto h = HitDown(xMin + 16.0f, y, 90.0f); h && *h + 24.0f > xMinMinHeight)
        xMinMinHeight = *h + 28.0f;
    for (const float dx : {-16.0f, -24.0f, 24.0f, 36.0f, -36.0f, 48.0f, -48.0f})
        if (const auto h = HitDown(xMin + dx, y, 90.0f))
            xMinMinHeight = std::max(xMinMinHeight, *h + 28.0f);
    if (const auto h = HitDown(xMax, y, 90.0f)) xMaxMinHeight = *h + 28.0f;
    for (const float dx : {-16.0f, 16.0f, 24.0f, -24.0f, -36.0f, 36.0f, -48.0f, 48.0f})
        if (const auto h = HitDown(xMax + dx, y, 90.0f))
            xMaxMinHeight = std::max(xMaxMinHeight, *h + 28.0f);
    // Each top is at least 32 above its own low point, 16 above the other end's and 44 above the
    // ground. With ground 100 and low points 128 on the left and 144 on the right, the tops are
    // 160 and 176. Over a pit the 44 decides.
    xMinMaxHeight = std::max({xMinMinHeight + 32.0f, xMaxMinHeight + 16.0f, groundHeight + 44.0f});
    xMaxMaxHeight = std::max({xMaxMinHeight + 32.0f, xMinMinHeight + 16.0f, groundHeight + 44.0f});
}

void MookopterAI::CheckNearbyBlocks() {
    // Measures the heights again but leaves both ends where they were.
    if (recheckHeight) CheckHeight();
}

void MookopterAI::Think() {
    if (!StartThink()) return;
    // Set by ThinkAboutShooting when the player was behind: that think turned the helicopter
    // round, and this one fires. Cleared at once, so it gives one round of shooting.
    if (fireNextThink) {
        fireNextThink = false;
        thinkState = S::Shooting;
    } else if (isAwareOfPlayer) {
        DoAwareThink();
    } else {
        DoUnawareThink();
    }
}

void MookopterAI::DoUnawareThink() {
    IdlePatrolThink();
}

void MookopterAI::IdlePatrolThink() {
    thinkState = S::Idle;
    if (kopterPattern != P::Hovering) {
        lastKopterPattern = kopterPattern;
        kopterPattern = P::Hovering;
        const bool wasAware = isAwareOfPlayer;
        LookForPlayer(Facing());
        if (isAwareOfPlayer && !wasAware) RestartExclamationBubble_Networked();
        Wait(0.2f + 0.2f * V());
        // After a turn the wait is half a second longer, and `justTurnedAround` makes the next
        // think look again in the new direction before it leaves.
        if (IsDescending(lastKopterPattern) || V() < 0.3f) {
            TurnAround();
            justTurnedAround = true;
            thinkCounter += 0.5f;
        }
        return;
    }
    if (justTurnedAround) {
        justTurnedAround = false;
        const bool wasAware = isAwareOfPlayer;
        LookForPlayer(Facing());
        if (isAwareOfPlayer && !wasAware) RestartExclamationBubble_Networked();
    }
    if (lastKopterPattern == P::AscendingRight) lastKopterPattern = P::MovingRight;
    // Adding one relies on KopterPattern listing the legs in the order they are flown; reordering
    // its values changes the route.
    kopterPattern = static_cast<P>(static_cast<int>(lastKopterPattern) + 1);
    // An upper limit rather than the leg's real length: CapWait ends the wait on arrival.
    Wait(80.0f);
    if (kopterPattern == P::MovingLeft) walkDirection = -1;
    if (kopterPattern == P::MovingRight) walkDirection = 1;
    if (IsDescending(kopterPattern)) ThinkDescendHeight();
}

void MookopterAI::DoAwareThink() {
    PatrolThink();
    // Checked after the patrol step, so that step can still use the position of a player who has
    // just died.
    if (seenPlayerNum >= 0 && !PlayerQueries::PlayerIsAlive(seenPlayerNum)) ForgetPlayer();
}

void MookopterAI::PatrolThink() {
    if (kopterPattern != P::Hovering) {
        lastKopterPattern = kopterPattern;
        kopterPattern = P::Hovering;
        ThinkAboutShooting();
        // With no shot chosen the hover is short, and Idle also ends a special left over from the
        // crossing.
        if (!fireNextThink && thinkState != S::Shooting) {
            Wait(0.2f);
            thinkState = S::Idle;
        }
        return;
    }
    Wait(80.0f);
    thinkState = S::Idle;
    kopterPattern = lastKopterPattern == P::AscendingRight
                        ? P::MovingLeft
                        : static_cast<P>(static_cast<int>(lastKopterPattern) + 1);
    if (seenPlayerNum >= 0) {
        PlayerQueries::GetPlayerPos(seenPlayerNum, targetX, targetY);
        // A player at or beyond the far end keeps the helicopter from crossing; it sinks again at
        // the end it is on. With `xMin` 340, a player at 350 turns MovingLeft into
        // DescendingRight.
        if (kopterPattern == P::MovingLeft && targetX < xMin + 16.0f)
            kopterPattern = P::DescendingRight;
        else if (kopterPattern == P::MovingRight && targetX > xMax - 16.0f)
            kopterPattern = P::DescendingLeft;
    }
    if (kopterPattern == P::MovingLeft || kopterPattern == P::MovingRight) {
        walkDirection = kopterPattern == P::MovingLeft ? -1 : 1;
        ThinkAboutSpecial();
    } else if (IsDescending(kopterPattern)) {
        CheckNearbyBlocks();
        ThinkDescendHeight();
    }
}

void MookopterAI::ThinkAboutSpecial() {
    if (seenPlayerNum < 0) return;
    // The far-off default fails the range test below if the lookup leaves `px` as it was.
    float px = -100000.0f, py = 0.0f;
    PlayerQueries::GetPlayerPos(seenPlayerNum, px, py);
    if (px > xMin - 16.0f && px < xMax + 16.0f) thinkState = S::UsingSpecial;
}

void MookopterAI::ThinkDescendHeight() {
    const bool right = kopterPattern == P::DescendingRight;
    if (!right && kopterPattern != P::DescendingLeft) return;
    const float low = right ? xMaxMinHeight : xMinMinHeight;
    const float high = right ? xMaxMaxHeight : xMinMaxHeight;
    // An aware helicopter goes right down; an unaware one stops halfway, at 144 between 128 and
    // 160. A player seen from there, on either side, then raises the stop to at least 12 above
    // that player.
    descendHeight = isAwareOfPlayer ? low : (low + high) / 2.0f;
    int seen = -1;
    const float x = TankX();
    if (PlayerQueries::CanSeePlayer(x, descendHeight + 32.0f, Facing(), tankSightXRange,
                                    tankSightYRange, seen) ||
        PlayerQueries::CanSeePlayer(x, descendHeight + 32.0f, -Facing(), tankSightXRange,
                                    tankSightYRange, seen)) {
        float px = 0.0f, py = descendHeight;
        PlayerQueries::GetPlayerPos(seen, px, py);
        descendHeight = std::max(descendHeight, py + 12.0f);
    }
}

void MookopterAI::ThinkAboutShooting() {
    const float x = TankX();
    const float wy = tank && tank->weapon ? tank->weapon->y : TankY();
    const bool nearScreen = CameraFeedback::Get().IsItSortOfVisible(x, TankY(), 50.0f, -20.0f);
    int seen = -1;
    // Reads the last leg because `kopterPattern` has already been set to Hovering by the caller.
    // After a descent it shoots at a player on that side even without seeing one.
    const bool wasDescent = IsDescending(lastKopterPattern);
    if (IsPlayerThisWay(walkDirection)) {
        if (!nearScreen) return;
        if (PlayerQueries::CanSeePlayer(x, wy, walkDirection, tankSightXRange, 48.0f, seen) ||
            wasDescent) {
            thinkState = S::Shooting;
            Wait(attackTime);
        }
        return;
    }
    if (IsPlayerThisWay(-walkDirection)) {
        if (nearScreen &&
            (PlayerQueries::CanSeePlayer(x, wy, -walkDirection, tankSightXRange, 48.0f, seen) ||
             wasDescent))
            fireNextThink = true;
        if (fireNextThink || IsDescending(kopterPattern)) {
            TurnAround();
            // Leaves time for the turn before the next think fires.
            Wait(0.5f);
        }
    }
}

void MookopterAI::CapWait() {
    // Only ever shortens the wait. It is called again and again while the helicopter sits at a
    // leg's end, and setting 0.1 each time would keep putting off the next think.
    if (thinkCounter > 0.1f) thinkCounter = 0.1f;
}

void MookopterAI::GetKopterMovement(bool& up, bool& down, bool& left, bool& right, bool& fire,
                                    bool& fireLeft, bool& fireRight, bool& special) {
    up = down = left = right = fire = fireLeft = fireRight = special = false;
    const float x = TankX(), y = TankY();
    switch (kopterPattern) {
        case P::Hovering:
            fire = thinkState == S::Shooting;
            break;
        case P::MovingLeft:
            if (x > xMin) {
                left = true;
                // The special is pressed only while still crossing, so it stops at the end even
                // before the next think.
                special = thinkState == S::UsingSpecial;
            } else {
                CapWait();
            }
            break;
        case P::MovingRight:
            if (x < xMax) {
                right = true;
                special = thinkState == S::UsingSpecial;
            } else {
                CapWait();
            }
            break;
        case P::DescendingLeft:
        case P::DescendingRight:
            if (y > descendHeight)
                down = true;
            else
                CapWait();
            break;
        case P::AscendingLeft:
            if (y < xMinMaxHeight)
                up = true;
            else
                CapWait();
            break;
        case P::AscendingRight:
            if (y < xMaxMaxHeight)
                up = true;
            else
                CapWait();
            break;
        case P::Restart:
            break;
    }
    if (shoot1Frame) {
        if (tank && tank->CanFire()) fire = true;
        // Cleared whether or not the tank could fire, so a refused shot is dropped and not saved
        // for later.
        shoot1Frame = false;
    }
    TakeOneFramePresses(left, right);
}

void MookopterAI::HitGround() {
    // Raises the goal just above the present height so that the descent counts as finished: at 120
    // with a goal of 100, the goal becomes 121 and the leg ends through CapWait.
    if (descendHeight < TankY()) descendHeight = TankY() + 1.0f;
}

VantorStream& MookopterAI::PackState(VantorStream& stream) {
    KopterState s;
    s.descendHeight = descendHeight;
    s.kopterPattern = static_cast<std::int32_t>(kopterPattern);
    s.fireNextThink = fireNextThink;
    // Written before the older brain's state; UnpackState reads in the same order, so the two must
    // change together.
    PackStateFields(stream, s);
    return TankAI::PackState(stream);
}

VantorStream& MookopterAI::UnpackState(VantorStream& stream) {
    const KopterState s =
        UnpackStateFields(stream, KopterState{}, StateRead::Refuse, "a helicopter brain's");
    descendHeight = s.descendHeight;
    // A leg the game does not have leaves it hovering.
    kopterPattern = s.kopterPattern >= 0 && s.kopterPattern <= 7 ? static_cast<P>(s.kopterPattern)
                                                                 : P::Hovering;
    fireNextThink = s.fireNextThink;
    // A copy goes straight to every position the owner sends, not only when it
    // has drifted: the position is the 21st record of the older brain's state.
    VantorStream peek = stream;
    // `peek` has to be copied before this call, which moves `stream` past the position. Reading
    // from the copy leaves `stream` at the right place for whoever reads next.
    TankAI::UnpackState(stream);
    for (int i = 0; i < 20; ++i) peek.DeserializeNext();
    const WireValue v = peek.DeserializeNext();
    // The pointer form of the cast gives null for a record of another type, and the helicopter
    // then stays put. A record added ahead of the position in the older state would shift the
    // count of 20 above.
    if (const auto* p = std::any_cast<engine::Vector3>(&v)) {
        if (tank)
            tank->SetXY(p->x, p->y);
        else
            transform().SetPosition({p->x, p->y, transform().position().z});
    }
    return stream;
}
