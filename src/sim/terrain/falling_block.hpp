#pragma once
// The block that can leave its cell. It rests in the foreground grid until it
// is disturbed (damage from below or above, a step, the block under it going
// away, a remote call), then shakes, takes itself out of the grid, falls under
// its own gravity, crushes what it falls on, bounces or lands, and writes itself
// back into the cell where it comes to rest. Pushed from the side it rolls over
// its bottom corner into the next cell (falling_block_roll.cpp): the pusher's
// peer decides the roll and its final place.
//
// The base of barrels, crates, boulders and small cages.

#include <limits>
#include <string>

#include "ai/decision_time.hpp"
#include "map/map_collision.hpp"
#include "net/ids.hpp"
#include "terrain/block.hpp"

class FallingBlock : public Block {
    KAVOX_COMPONENT(FallingBlock, Block)

  public:
    FallingBlock();

    std::string otherShrpnelPrefab;
    float startY = 0.0f;
    float shakeCounter = 0.0f;
    float shakeTime = 0.5f;
    float originalShakeTime = 0.5f;
    float chainShakeTime = 0.0f;
    float pixelHeight = 16.0f;
    float halfHeight = 8.0f;
    float invulnerableTime = 0.5f;
    bool invulnerable = true;
    int collapseHealthPoint = -15;
    int landDamage = 1;
    bool setupBlockAtStart = false;
    bool hideSurroundingDecorationsAtStart = false;
    float bounceThreshold = -200.0f;
    float maxFallSpeed = -1200.0f;
    // A moving non-block object the block rests on, and where it was last frame.
    engine::Ref<engine::Transform> parentedToTransform;
    engine::Vector3 parentedToTransformLastPosition;
    bool disturbedByImpact = true;
    int originalCollumn = 0, originalRow = 0;
    float zOffset = 0.0f;
    float yFallingSpeed = -1000.0f;
    bool veryBouncy = false, bounceOffWalls = false, looseXVelocityOnBounce = false,
         becomeBoulderOnLand = false, shouldSpin = false, snapToMap = false;
    float spinAmount = 0.0f, minSpinAmount = 0.0f;
    int bounceDamage = 0;
    bool isInQuicksand = false;
    bool shouldHideAttatchments = true;
    bool collapseBackgroundBlocks = true;
    bool hasCollapsedSurroundingBlocks = false;
    float shakeAmountOnLand = 0.2f;
    engine::Ref<TestMarvadiAnim> steppedOnBy;
    // Rolling: the angle in degrees (rolling right lowers it), its target and
    // turning speed, the direction, the corner it turns about.
    float zAngle = 0.0f, zAngleI = 0.0f, zAngleTarget = 0.0f;
    bool rollingLeft = false, rollingRight = false;
    engine::Vector3 rollingPivot;
    float forceRequiredToRoll = 0.1f;
    // Set when the block fell far below the level without being destroyed.
    bool fellOutOfLevel = false;

    // The angle in whole degrees (what the packed state carries).
    int Rotation() const { return static_cast<int>(zAngle); }

    // ---- overrides of the block ----
    void Disturb() override;
    void CrumbleBridge(float chance) override;
    void SetSpeed(float xi, float yi) override;
    void FirstFrame() override;
    void SupportedByDoodad(Doodad* doodad) override;
    void Rotate(int direction) override;
    void DamageInternal(int damage, float xI, float yI) override;
    void Collapse(float xI, float yI, float chance) override;
    void DestroyBlockInternal(bool collapseBlocksAround_) override;
    void InformSurroundingBlocksOfCollapse() override;
    void CollapseForced(float xI, float yI, float chance) override;
    using Block::CollapseForced;
    bool Push(float xINormalized) override;
    bool NotBroken() const override;
    bool NotRolling() const override { return !rollingLeft && !rollingRight; }
    void DelayedCollapseAbove() override;
    bool ShouldEnable() const override { return !fellOutOfLevel; }
    void Update() override;
    bool IsSolid() const override { return false; }
    void SetupBlock(int row_, int collumn_, Block* above, Block* below) override;
    void ResetBlock() override;
    void StepOn(TestMarvadiAnim* unit) override;
    void StepOnBlock() override;
    void StepOnBlockForced() override;
    void StepOnBlockImmediate() override;
    bool IsFallingBlock() const override { return true; }
    // In play the state says where a moved block came to rest; in the join
    // sync where it lies, in its cell or out of the grid, moved or not.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;
    // Rests in cell (c, r) at `rotation` degrees, holding that cell in the grid.
    void RestAt(int c, int r, int rotation);
    // A joiner's copy of a block the sender's has pushed over: it rolls on
    // from the cell (c, r) as far turned as the sender's.
    void RollOnFromJoin(int c, int r, bool right, float angle, float angleSpeed, float angleTarget);
    // A joiner's copy takes the sender's record of who pushed it and when, from
    // a peer still here.
    void TakePusherFromJoin(const PID& pusher, double pushedAt);

    // ---- introduced ----
    virtual void StartFalling();
    virtual void ClearBlock();
    virtual void RollOnToUnits();
    virtual void CollapseSurroundingBackgroundBlocks();
    virtual void CollapseSurroundingBlocksOnFall();
    virtual void CrumbleSurroundingBridges();
    virtual void HitUnits();
    virtual void Bounce();
    virtual void PlayHitSound();
    virtual void PlayEffortSound();
    virtual void PlaySplashSound();
    virtual void Land();
    virtual bool ClampToWalls(float& dx);
    virtual bool ClampToCeiling(float& dy);
    virtual bool ClampToGround(float& dy);
    virtual bool AboutToHitWall();
    virtual bool AboutToHitFloor();
    virtual bool IsBelowBlockSolid();
    void SetRotation();
    virtual void SetRotation(float newAngle);
    // This peer's push rolls the block: offline at once; in network play the
    // block's decider (its owner) decides, and a peer that is not asks it.
    // False when nothing started nor was asked (a push is already recorded
    // for this block, or the decider's push lost).
    virtual bool RollOver(int direction);
    // On the block's decider: its word rolls the block on every peer, unless
    // the block already rolls or waits to, or cannot roll that way here (the
    // push lost). Whether the word went.
    bool DecideRoll(int direction);
    // The decider's word (its owner's only): offline the roll starts at once;
    // in network play every peer, the decider too, holds it and starts the
    // roll on the first frame at or past the decision delay after the word,
    // on the decider's clock. A second word while one rolls or waits is
    // ignored.
    void RollOverRPC(int direction) override;
    // The roll starts here.
    virtual void StartRoll(int direction);
    bool RollingOrHeld() const { return rollingLeft || rollingRight || heldRoll.when.waiting; }
    // The decider's word to roll, waiting for its moment, and the way it rolls.
    struct HeldRoll {
        decision_time::Pending when;
        int direction = 0;
    };
    HeldRoll heldRoll;
    virtual void ClearBlockOnRoll();
    virtual void AssignBlockToMap();
    virtual void FinishRoll(float final_zAngle);
    void Settle(float newX, float newY, int colOffset, float final_zAngle);
    void SettleBlockAfterRoll(float X, float Y, int colOffset, float final_zAngle, double timeStamp,
                              PID sender) override;
    virtual void SetupBlockAtStart();
    virtual void HideSurroundingDecorations();
    virtual float GetExtraFallSpeed() { return 0.0f; }
    // Forgets a recorded pusher that is gone or whose settle never came.
    void ForgetStalePusher();
    void ClearPusher();

    // How late this peer meets the cause of what is happening now: a held hit
    // landing past its moment, or another peer's word run past its sending,
    // as this peer reads the sender's clock (seconds, at least zero); zero for
    // a cause of this peer's own.
    static double LateCause();
    // How much later than such a cause runs here on time: a held hit's lateness
    // as above, another peer's word the whole frames past the moment that
    // peer's words run here (its stamp on this peer's held-back reading of the
    // sender's clock); zero for a cause of this peer's own.
    static double LateRun();
    // A shake whose cause came `causePast` ago on its peer's clock and ran here
    // `runLate` later than on time (a frame that came late, or a join whose
    // sync came long after the sender packed it): it has shaken `runLate`
    // already, and one over by then leaves its cell on this frame's shaking
    // step. A break whose cause came after the shake's end on the causes'
    // clocks finds it out of its cell, as on the causes' peer.
    void ShakeOnPast(double causePast, double runLate);
    // When a shake another peer caused ends, on this peer's clock read as the
    // causes' (none: infinity).
    double shakeEndsAt = std::numeric_limits<double>::infinity();

    // The object at (x, y, zOffset), the picture shaken sideways by xOffset.
    void SetPosition(float xOffset);
    void SetVerticalShakePosition(float yOffset);

    // A settle from the pusher waits this long (of its clock past the push) at most.
    static constexpr double kSettleWaitSeconds = 5.0;

  protected:
    // Breaks the block at once: its health down to the collapse point (so the
    // collapse is not taken for a disturbance), then a full collapse.
    void CollapseNow(float yI_);
    // What dropped boxes (crates, small cages) do to the units they fall on:
    // crush them, touch the heroes and then the others, and break on the first.
    void HitUnitsAndBreakOpen();
    // The splinters of a dropped box breaking: 7 of its shrapnel, 8 of its bits
    // and 8 of the third kind it names.
    void ShowSplinters(const std::string& thirdBits);
    // The frame of a falling block, after the block base's.
    void FallingUpdate();
    void RunShaking();
    // Returns false when the frame ended early (the very bouncy cases).
    bool RunFalling();
    void RunRoll();
    void SquareRotation();
    // A ray against the ground layers; its hit, or none.
    std::optional<MapRayHit> Ray(engine::Vector3 from, engine::Vector3 dir, float length) const;
};
