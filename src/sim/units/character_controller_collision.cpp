// The character controller against the block grid: ground, floor, walls,
// ceilings, chimney flips, ledges, block pushes and ducking.

#include <algorithm>
#include <cmath>

#include "bosses/boss_parts.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/grid_probe_rows.hpp"
#include "units/grid_probe_view.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

namespace {
using GridProbe::Hit;
// A chimney flip turns at 0.033 s a frame; other animations choose their own.

void SendStepOn(const std::optional<Hit>& hit, TestMarvadiAnim& unit) {
    if (hit && hit->object != nullptr) hit->object->SendMessage("StepOn", &unit);
}
}  // namespace

int TestMarvadiAnim::GetGroundLayer() const {
    return groundLayer | (down ? 0 : platformLayer) | fragileLayer;
}

float TestMarvadiAnim::GetGroundHeightGround() {
    blockCurrentlyStandingOn = nullptr;
    bossBlockPieceCurrentlyStandingOn = nullptr;
    currentFootStepGroundType = {};
    float r = x + feetWidth, l = x - feetWidth;
    if (feetWidth <= 7.0f) {
        if (xI < 0.0f) r = x + 0.75f * feetWidth;
        if (xI > 0.0f) l = x - 0.75f * feetWidth;
    }
    float a = yI * t - 6.0f;
    float d = yI > 0.0f ? 64.0f : 64.0f - a;
    float h = -200.0f;
    auto hit = GridProbe::View().BoxDown((l + r) / 2.0f, y + 12.0f, std::abs(r - l) / 2.0f, 4.0f, d,
                                         GetGroundLayer());
    if (hit && hit->point.y > -200.0f) {
        h = hit->point.y;
        if (h > y + a) AssignGroundTransform(*hit);
    }
    // Ladder tops carry a unit that is not on the ladder itself.
    const int column = Map::GetCollumn(x), row = Map::GetRow(y + 8.0f);
    if (!down && health > 0 && !Map::IsBlockLadder(column, row)) {
        // A foot in the cell just looked at is on no ladder either.
        const int footRow = Map::GetRow(y + 4.0f);
        const auto ladderAt = [&](float footX) {
            const int footColumn = Map::GetCollumn(footX);
            return (footColumn != column || footRow != row) &&
                   Map::IsBlockLadder(footColumn, footRow);
        };
        float R = ladderAt(x + (xI > 0.0f ? feetWidth : feetWidth / 2.0f))
                      ? x
                      : x + (xI > 0.0f ? 4.0f : 2.0f);
        float L = ladderAt(x - (xI < 0.0f ? feetWidth : feetWidth / 2.0f))
                      ? x
                      : x - (xI < 0.0f ? 4.0f : 2.0f);
        // Only a top above the ground found can carry the unit, so the feel
        // goes no further down than that ground (and a unit more, for the sums).
        const float reach = std::min(d, y + 8.0f - h + 1.0f);
        // The ground's hooks have run since its probe: the grid is looked up again.
        const GridProbe::View view;
        auto top = R != L ? view.BoxDown((L + R) / 2.0f, y + 12.0f, std::abs(R - L) / 2.0f, 4.0f,
                                         reach, ladderLayer)
                          : view.Ray({(L + R) / 2.0f, y + 8.0f}, {0.0f, -1.0f}, reach, ladderLayer);
        if (top && top->point.y > h) {
            h = top->point.y;
            if (h > y - 32.0f) AssignGroundTransform(*top);
        }
    }
    return h;
}

void TestMarvadiAnim::AssignGroundTransform(const Hit& hit) {
    blockCurrentlyStandingOn = hit.block;
    // The block hears who stands on it; other ground may be a boss piece.
    if (hit.block != nullptr && hit.block->enabled()) {
        hit.block->StandingOnBlock(this, t);
    } else {
        bossBlockPieceCurrentlyStandingOn =
            hit.object != nullptr && LiveCount<BossBlockPiece>::AnyAlive()
                ? hit.object->GetComponent<BossBlockPiece>()
                : nullptr;
        if (BossBlockPiece* piece = bossBlockPieceCurrentlyStandingOn.get())
            piece->StandingOnBlock(this, t);
    }
    if (hit.object == nullptr) {
        groundTransform = nullptr;
        return;
    }
    groundTransform = &hit.object->transform();
    SetCurrentFootstepSound(hit.object);
    // A vehicle's riders stand on its roof plate, a child centred on the
    // vehicle, which a turn leaves in place: they follow the plate's motion.
    groundTransformLocalPos = transform().position() - hit.object->transform().position();
}

void TestMarvadiAnim::AssignWallTransform(engine::Transform* w) {
    wallClimbingWallTransform = w;
    if (w != nullptr) wallClimbingWallTransformLocalPos = w->InverseTransformPoint({x, y, 0.0f});
}

bool TestMarvadiAnim::CanTouchGround(float xOffset) {
    int layer = GetGroundLayer();
    const GridProbe::View view;
    const auto hitsDown = [&](float px, float py, float length, int layers) {
        return view.Hits({px, py}, {0.0f, -1.0f}, length, layers);
    };
    for (float dx : {0.0f, -3.0f, 3.0f})
        if (hitsDown(x + dx, y + 14.0f, 16.0f, layer)) return true;
    if (xOffset != 0.0f && hitsDown(x + xOffset, y + 12.0f, 15.0f, layer)) return true;
    if (!Map::IsBlockLadder(x, y) && !down) {
        for (float dx : {0.0f, -3.0f})
            if (hitsDown(x + dx, y + 14.0f, 16.0f, ladderLayer)) return true;
        if (xOffset != 0.0f && !Map::IsBlockLadder(x + xOffset, y) &&
            hitsDown(x + xOffset, y + 12.0f, 15.0f, ladderLayer))
            return true;
    }
    return false;
}

bool TestMarvadiAnim::ConstrainToFloor(float& yIT_) {
    if (y + yIT_ > groundHeight) {
        if (yIT_ == 0.0f && y - groundHeight > 0.0f && y - groundHeight < 2.0f) y = groundHeight;
        return false;
    }
    ActionState s = actionState();
    if ((s == ActionState::Jumping || s == ActionState::Dead || jumpingMelee) && !isInQuicksand)
        Land();
    else if (doingMelee)
        yI = 0.0f;
    yIT_ = groundHeight - y;
    return true;
}

void TestMarvadiAnim::Land() {
    if (health > 0 && yI < -70.0f)
        EffectFeedback::Get().LandPoof(x, groundHeight, std::abs(xI) >= 30.0f ? -Facing() : 0,
                                       BloodColor::None);
    jumpingMelee = false;
    graceJumping = false;
    timesKickedByMarvadiSinceLanding = 0;
    if (health > 0 && playerNum() >= 0 && yI < -150.0f)
        MapUnitEffects::BotherNearbyMooks(x, y, 24.0f, 16.0f, playerNum());
    FallDamage(yI);
    StopAirDashing();
    lastLandTime = RealNow();
    if (health > 0) {
        if (left == right) {
            StopRolling();
            SetActionstateToIdle();
        } else {
            rollingTime = 0.0f;
            if (xI > 0.0f) xI += 100.0f;
            if (xI < 0.0f) xI -= 100.0f;
            SetActionState(ActionState::Running);
            if (delayedDashing || (dashing && Now() - leftTapTime > minDashTapTime &&
                                   Now() - rightTapTime > minDashTapTime))
                StartDashing();
            hasDashedInAir = false;
        }
    }
    if (yI < -50.0f)
        for (float dx : {0.0f, 6.0f, -6.0f})
            SendStepOn(GridProbe::Down(x + dx, y + 5.0f, 12.0f, groundLayer | platformLayer),
                       *this);
    if (yI < -100.0f) {
        const bool pushedGrass = playerNum() >= 0 && PushGrassAway();
        if (health > 0 && !pushedGrass && !PlayLongGrassSound(false)) PlayLandSound();
    }
    if (BossBlockPiece* piece = bossBlockPieceCurrentlyStandingOn.get()) piece->LandOn(yI);
    if (Block* block = blockCurrentlyStandingOn.get()) block->LandOn(yI);
    yI = 0.0f;
    if (groundTransform) lastParentedToTransform = groundTransform;
    if (IsParachuteActive()) SetIsParachuteActive(false);
}

void TestMarvadiAnim::DontSlipOverEdges() {
    int f = Facing();
    float px = f > 0 ? x + feetWidth : x - feetWidth;
    if (GridProbe::View().Hits({px, y + 5.0f}, {0.0f, -1.0f}, 8.0f, groundLayer | ladderLayer))
        return;
    StopRolling();
    if (f > 0) {
        if (xI > 0.0f) xI = 0.0f;
        if (xIBlast > 0.0f && xIBlast < 80.0f) xIBlast = 0.0f;
    } else {
        if (xI < 0.0f) xI = 0.0f;
        if (xIBlast < 0.0f && xIBlast > -80.0f) xIBlast = 0.0f;
    }
}

void TestMarvadiAnim::WallCell() {
    row = static_cast<int>((y + 16.0f) / 16.0f);
    collumn = static_cast<int>((x + 8.0f) / 16.0f);
}

void TestMarvadiAnim::PushBlockAt() {
    if (!canPushBlocks) return;
    ActionState s = actionState();
    if (s != ActionState::Running && s != ActionState::ClimbingLadder) return;
    if (IsMine()) Map::PushBlock(x, y + waistHeight, xI >= 0.0f ? 1.0f : -1.0f, width + 1.0f);
    AssignPushingTime();
}

void TestMarvadiAnim::AssignPushingTime() {
    pushingTime = 0.06f;
    StopRolling();
    rollingTime = 0.0f;
}

bool TestMarvadiAnim::WallCling(bool leftSide, float& yIT_, const Hit& wall) {
    bool holds = leftSide ? left : right;
    if (actionState() != ActionState::Jumping || !holds) return false;
    if (!(yI <= maxWallClimbYI || wallClimbing) || !canWallClimb) return false;
    if (!(y > groundHeight + 6.0f)) return false;
    AssignWallTransform(wall.object != nullptr ? &wall.object->transform() : nullptr);
    if (canAirdash) SetAirdashAvailable();
    if (!wasWallDragging) {
        if (yI < 0.0f) {
            yI = 0.0f;
            yIT_ = 0.0f;
        }
        if (wall.object != nullptr) wall.object->SendMessage("StepOn", this);
        if (!wallClimbAnticipation && !usingSpecial) SetFrame(0);
        ChangeFrame();
    }
    if (!wasWallDragging || up || buttonJump) wallDragTime = 0.2f;
    rollingTime = 0.0f;
    StopRolling();
    doubleJumpsLeft = 0;
    // The cling holds a unit still for a moment, then lets it slide slowly.
    if (wallDragTime > 0.0f && !canTouchCeiling) {
        yIT_ = std::max(yIT_, 0.0f);
        yI = std::max(yI, 0.0f);
    }
    yI = std::max(yI, -40.0f);
    return true;
}

bool TestMarvadiAnim::StopAt(bool leftSide, const Hit& hit, float& xIT_, bool cling) {
    PushBlockAt();
    bool holdsWallSide = leftSide ? left : right;
    xI = 0.0f;
    xIBlast = holdsWallSide ? 0.0f : (leftSide ? 1.0f : -1.0f) * 0.4f * std::abs(xIBlast);
    xIT_ = leftSide ? hit.point.x - (x - halfWidth) : hit.point.x - (x + halfWidth);
    SetWallDrag(cling);
    return true;
}

bool TestMarvadiAnim::ConstrainToWalls(float& yIT_, float& xIT_) {
    bool dashingWithBlast =
        dashing && ((left && !right && xIBlast <= 0.0f) || (right && !left && xIBlast >= 0.0f) ||
                    (!left && !right && xIBlast == 0.0f));
    if (!dashingWithBlast) xIBlast *= 1.0f - 4.0f * t;
    wasWallDragging = wallDrag;
    wasConstrainedLeft = constrainedLeft;
    wasConstrainedRight = constrainedRight;
    wallDragTime -= t;
    pushingTime -= t;
    canTouchLeftWalls = canTouchRightWalls = constrainedLeft = constrainedRight = false;
    ConstrainToFragileBarriers(xIT_, halfWidth);
    ConstrainToMookBarriers(xIT_, halfWidth);
    WallCell();
    wasLedgeGrapple = ledgeGrapple;
    ledgeGrapple = false;

    enum Kind { Waist, Toe, Head };
    // Whether a side's probe stops the unit; a stop ends the pass.
    const auto stops = [&](bool leftSide, Kind kind, const std::optional<Hit>& hit) {
        if (!hit) return false;
        float hx = hit->point.x;
        bool touch = leftSide ? hx > x - halfWidth - 4.0f + xIT_ : hx < x + halfWidth + 4.0f + xIT_;
        bool stop = leftSide ? hx > x - halfWidth + xIT_ : hx < x + halfWidth + xIT_;
        if (touch && kind != Head) (leftSide ? canTouchLeftWalls : canTouchRightWalls) = true;
        if (!stop) return false;

        int side = leftSide ? -1 : 1;
        bool holds = leftSide ? left : right;
        auto cellsAboveAndBelowSolid = [&] {
            return Map::IsBlockSolid(collumn + side, row - 1) &&
                   Map::IsBlockSolid(collumn + side, row + 1);
        };
        (leftSide ? constrainedLeft : constrainedRight) = true;
        if (kind == Head) {
            if (canDuck && cellsAboveAndBelowSolid()) StartDucking();
            return StopAt(leftSide, *hit, xIT_, false);
        }
        if (leftSide)
            HitLeftWall();
        else
            HitRightWall();
        // Only a sideways air dash into this wall ends; an air dash up or down
        // and a chimney flip go on.
        if (airdashTime > 0.0f &&
            airdashDirection == (leftSide ? DirectionEnum::Left : DirectionEnum::Right))
            StopAirDashing();
        bool ledge = false;
        if (actionState() == ActionState::Jumping && holds) {
            ledge =
                kind == Toe ||
                !(leftSide ? GridProbe::Left(x + 2.0f, y + headHeight - 6.0f, 31.0f, groundLayer)
                           : GridProbe::Right(x - 2.0f, y + headHeight - 6.0f, 23.0f, groundLayer));
        }
        if (ledge) {
            if (!down && canLedgeGrapple)
                LedgeGrapple(kind == Toe ? leftSide || left : left,
                             kind == Toe ? !leftSide || right : right, halfWidth, headHeight);
            if (cellsAboveAndBelowSolid()) StartDucking();
            rollingTime = 0.0f;
            return StopAt(leftSide, *hit, xIT_, false);
        }
        if (kind == Toe && canDuck && actionState() == ActionState::Running && holds &&
            !Map::IsBlockSolid(collumn + side, row) && cellsAboveAndBelowSolid()) {
            StartDucking();
            return StopAt(leftSide, *hit, xIT_, false);
        }
        bool cling = WallCling(leftSide, yIT_, *hit);
        return StopAt(leftSide, *hit, xIT_, cling);
    };
    // Each side probes at the waist, the toe and the head, in that order, and
    // the first probe that stops the unit ends the pass. The probes before a
    // stop read the grid looked up once here.
    const GridProbe::View view;
    const float waistY = y + waistHeight, toeY = y + toeHeight, headY = y + (headHeight - 3.0f);
    // A side's probe in the row of the one before it meets what that one met,
    // at its own height, when nothing but cells answers on the ground layers
    // (the level does not change while the probes look, nor what the
    // collision world holds). Both sides' probes are at the same heights.
    int onlyCells = -1;  // not asked yet
    const auto cellsOnly = [&] {
        if (onlyCells < 0) onlyCells = view.OnlyCells(groundLayer) ? 1 : 0;
        return onlyCells == 1;
    };
    const bool toeAsWaist = GridProbe::InOneRow(waistY, toeY) && cellsOnly();
    const bool headAsToe = GridProbe::InOneRow(toeY, headY) && cellsOnly();
    // The two waist probes are cast together (the probes change nothing).
    auto waists = view.Rays({x + 2.0f, waistY}, {-1.0f, 0.0f}, {x - 2.0f, waistY}, {1.0f, 0.0f},
                            31.0f, groundLayer);
    // Each side on its own, so that its probes' direction is known.
    const auto side = [&]<bool kLeft>() {
        std::optional<Hit>& hit = kLeft ? waists.first : waists.second;
        constexpr engine::Vector2 along{kLeft ? -1.0f : 1.0f, 0.0f};
        const float fromX = kLeft ? x + 2.0f : x - 2.0f;
        if (stops(kLeft, Waist, hit)) return true;
        if (!toeAsWaist)
            hit = view.Ray({fromX, toeY}, along, 31.0f, groundLayer);
        else if (hit)
            hit->point.y = toeY;
        if (stops(kLeft, Toe, hit)) return true;
        if (!headAsToe)
            hit = view.Ray({fromX, headY}, along, 31.0f, groundLayer);
        else if (hit)
            hit->point.y = headY;
        return stops(kLeft, Head, hit);
    };
    if (side.template operator()<true>() || side.template operator()<false>()) return true;
    SetWallDrag(false);
    return false;
}

void TestMarvadiAnim::LedgeGrapple(bool left_, bool right_, float radius, float heightOpenOffset) {
    if (left_ && right_) return;
    yI = 150.0f;
    float px = right_ ? x + radius + 3.0f : x - radius - 3.0f;
    auto hit = GridProbe::Down(px, y + heightOpenOffset, 23.0f, groundLayer);
    if (!hit) return;
    ledgeGrapple = true;
    if (!wasLedgeGrapple && !fire && !usingSpecial) {
        SetFrame(0);
        ChangeFrame();
    }
    ledgeOffsetY = hit->point.y - y;
}

bool TestMarvadiAnim::ConstrainToCeiling(float& yIT_) {
    if (actionState() == ActionState::Dead) {
        headHeight = deadHeadHeight;
        waistHeight = deadWaistHeight;
    }
    chimneyFlipConstrained = false;
    bool result = false;
    const bool rising = up || buttonJump;
    if (yI >= 0.0f || WallDrag()) {
        // The corner behind the head: a ceiling there with room beside it is
        // where a chimney flip starts.
        const int f = Facing();
        // The probes above the two corners of the head, cast together: they
        // stand for the corners' own probes below until something happens.
        const auto corners =
            GridProbe::View().Rays({x + 4.0f, y + 1.0f}, {0.0f, 1.0f}, {x - 4.0f, y + 1.0f},
                                   {0.0f, 1.0f}, headHeight + 15.0f, groundLayer);
        bool cornersCurrent = true;
        std::optional<Hit> back;
        if (f < 0 && !right)
            back = corners.first;
        else if (f > 0 && !left)
            back = corners.second;
        if (back && back->point.y < y + headHeight + yIT_) {
            cornersCurrent = false;  // a flip may follow: the probes below look afresh
            result = true;
            lastKnifeClimbStabY -= 16.0f * t;
            const float hy = back->point.y;
            // Ceiling right above the middle: the flip still has something to
            // turn under.
            auto roofAbove = [&](int dir) {
                return GridProbe::Up(x + static_cast<float>(dir), y + 3.0f,
                                     headHeight + 16.0f + yIT_, groundLayer)
                    .has_value();
            };
            if (chimneyFlip && rising) {
                yI = 100.0f;
                jumpTime = 0.03f;
                yIT_ = hy - headHeight - y;
                chimneyFlipConstrained = true;
                const float push = 100.0f * static_cast<float>(chimneyFlipDirection);
                xI = chimneyFlipFrames > 8 ? (roofAbove(chimneyFlipDirection) ? push : 0.0f) : push;
            } else if (canChimneyFlip && rising) {
                const float ff = static_cast<float>(f);
                const float h = y + headHeight - 6.0f;
                auto open = [&](float dx, float length) {
                    return !GridProbe::Up(x + dx, y - 17.0f + headHeight, length, groundLayer);
                };
                int dir = 0;
                if (left && !GridProbe::Up(x - 12.0f, h, yIT_ + 10.0f, groundLayer) &&
                    !GridProbe::Left(x + 4.0f, h, halfWidth + 10.0f, groundLayer) &&
                    !IsNearbyLadder(10.0f * ff, 2.0f))
                    dir = -1;
                else if (right && !GridProbe::Up(x + 12.0f, h, yIT_ + 10.0f, groundLayer) &&
                         !GridProbe::Right(x - 4.0f, h, halfWidth + 10.0f, groundLayer) &&
                         !IsNearbyLadder(10.0f * ff, 2.0f) && collumn < Map::Width() - 1)
                    dir = 1;
                else if (!left && !right && open(5.0f, headHeight + 16.0f + yIT_) &&
                         !IsNearbyLadder(5.0f * ff, 2.0f))
                    dir = 1;
                else if (!left && !right && open(-5.0f, headHeight + 16.0f + yIT_) &&
                         !IsNearbyLadder(5.0f * ff, 2.0f))
                    dir = -1;
                if (dir != 0) {
                    if (!chimneyFlip) {
                        PlayChimneyFlipSound(0.25f);
                        chimneyFlip = true;
                        chimneyFlipFrames = 11;
                        chimneyFlipDirection = dir;
                        AnimateChimneyFlip();
                        counter = 0.0f;
                        chimneyFlipConstrained = true;
                    }
                    yI = 100.0f;
                    jumpTime = 0.05f;
                    yIT_ = hy - headHeight - y;
                    xI = roofAbove(dir) ? 100.0f * static_cast<float>(dir) : 0.0f;
                }
            }
        }
        for (float dx : {4.0f, -4.0f}) {
            // The corner's probe cast above, while nothing has happened since.
            auto hit = cornersCurrent
                           ? (dx > 0.0f ? corners.first : corners.second)
                           : GridProbe::Up(x + dx, y + 1.0f, headHeight + 15.0f, groundLayer);
            if (hit && hit->point.y < y + headHeight + yIT_) {
                lastKnifeClimbStabY -= 16.0f * t;
                if (chimneyFlip) chimneyFlipConstrained = true;
                yIT = yIT_;
                HitCeiling(*hit);
                yIT_ = yIT;
                result = true;
                cornersCurrent = false;  // the block hears of it
            }
        }
    }
    if (chimneyFlip && (!chimneyFlipConstrained || rising) && chimneyFlipFrames > 5) {
        xI = 100.0f * static_cast<float>(chimneyFlipDirection);
        if (rising) {
            yI = 100.0f;
            jumpTime = t + 0.001f;
        }
    }
    return result;
}

void TestMarvadiAnim::HitCeiling(const Hit& ceilingHit) {
    if ((up || buttonJump) && ceilingHit.object != nullptr)
        ceilingHit.object->SendMessage("StepOn", this);
    yIT = ceilingHit.point.y - headHeight - y;
    // The footstep of the head: the sound comes with the unit's sounds.
    if (!chimneyFlip && yI > 100.0f && ceilingHit.object != nullptr)
        currentFootStepGroundType = ceilingHit.object->tag();
    yI = 0.0f;
    jumpTime = 0.0f;
    if ((canCeilingHang && CanCheckClimbAlongCeiling() && (up || buttonJump)) || hangGrace > 0.0f)
        StartHanging();
}

float TestMarvadiAnim::CalculateCeilingHeight() {
    ceilingHeight = 1000.0f;
    const GridProbe::View view;
    for (float dx : {0.0f, halfWidth, -halfWidth})
        if (auto hit = view.Ray({x + dx, y + 1.0f}, {0.0f, 1.0f}, headHeight + 400.0f, groundLayer))
            ceilingHeight = std::min(ceilingHeight, hit->point.y);
    return ceilingHeight;
}

void TestMarvadiAnim::CheckDucking() {
    if (health < 1) return;
    const float f = static_cast<float>(Facing());
    // Short rays from the waist into the squares around it: up, down, ahead
    // and the two ahead diagonals. Each is cast only once the choice below
    // needs it (a ray changes nothing).
    auto ground = [&](float dx, float dy) { return RaycastGroundSingleSquare({dx, dy, 0.0f}); };
    if (!ducking) {
        // The squares above and below, as RaycastGroundSingleSquare feels
        // each, in one go.
        const auto [above, below] = GridProbe::View().HitsBoth(
            {x, y + 8.0f}, {0.0f, 1.0f}, {x, y + 8.0f}, {0.0f, -1.0f}, 12.0f, groundLayer);
        WallCell();
        if (above && below) {
            StartDucking();
        } else if ((f > 0.0f && right) || (f < 0.0f && left)) {
            // A low opening ahead: a roof over it or over here, room ahead, and
            // ground under it (or the unit running in).
            if ((above || ground(f, 1.0f)) && !ground(f, 0.0f) &&
                (ground(f, -1.0f) || actionState() == ActionState::Running))
                StartDucking();
        }
    } else if (!ground(0.0f, 1.0f) && (ground(f, 0.0f) || !ground(f, 1.0f))) {
        // Nothing overhead any more: the unit stands, unless a roof ahead
        // with room under it still calls for ducking.
        StopDucking();
    }
}
