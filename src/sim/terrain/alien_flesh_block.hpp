#pragma once
// Living alien tissue. It wobbles like jelly when a unit bounces on it and
// passes the wobble on to the flesh beside it, weaker at each cell. It grows
// back: a destroyed flesh cell is re-grown by each live flesh neighbour after
// about a second, first as a growth creeping in from that neighbour's side,
// pushing and crushing units out of its way, then as a whole block again. A
// neighbour with slime on it waits until the slime is gone.
//
// The delays of the regrowth are drawn from the destroyed cell's seeded stream.
// In network play the host's copy decides when a cell grows back: every peer,
// the host too, starts the growth a tenth of a second after the host's word,
// on the host's clock, so the cell grows back on one frame from one side on
// every peer even where the peers destroyed it on frames of their own.

#include <vector>

#include "ai/decision_time.hpp"
#include "terrain/dirt_block.hpp"
#include "units/direction_enum.hpp"

class AlienFleshBlock : public DirtBlock {
    KAVOX_COMPONENT(AlienFleshBlock, DirtBlock)

  public:
    AlienFleshBlock();

    // ---- the wobble ----
    float bounceCounter = 0.0f;
    float bounceOccilationSpeedM = 6.0f;
    float currentBounceOccilationSpeedM = 6.0f;
    float bounceScale = 0.0f;
    float bounceScaleReduceSpeed = 4.0f;
    float startBounceScale = 1.6f;
    float bounceOccilationLerpDownM = 3.0f;
    float bouncePassDelay = 0.0f;
    engine::Vector3 originalLocalPos;

    // ---- the flesh around ----
    bool hasNeighbouringFleshAbove = false, hasNeighbouringFleshBelow = false,
         hasNeighbouringFleshLeft = false, hasNeighbouringFleshRight = false;
    engine::Ref<Block> topBlock, bottomBlock, leftBlock, rightBlock;
    bool hasFoundNeighbours = false, hasSetupBackground = false;

    // ---- regrowth ----
    std::vector<engine::Ref<AlienFleshBlock>> blocksToRegenerate;
    std::vector<float> regenerateDelays;
    bool regenerating = false;
    int regenerationFrame = 0;
    float regenerateAnimDelay = 0.0f;
    DirectionEnum regeningFrom = DirectionEnum::None;
    int regenSpriteRow = 0;
    // The growth picture, a child shown while the cell grows.
    engine::Ref<engine::GameObject> regenSprite;
    // The strips of the growth, one a side it grows from, in the generated
    // "alien_ground" sheet.
    static constexpr const char* kGrowthSheet = "alien_ground";

    void BounceOn() override;
    virtual void BouncePassed(float scale);
    void RequestDelayedRegeneration(AlienFleshBlock* block, float time);
    void StartRegenerating(DirectionEnum regenFromDirection);
    void FinishRegenerating();
    // The remote call (host only): the cell grows back from `side` (one of
    // the four sides), a tenth of a second after the host's word.
    void StartRegrowthRPC(int side);

    void FirstFrame() override;
    void Update() override;
    bool ShouldEnable() const override { return true; }
    void Damage(DamageObject damageObject) override;
    void DestroyBlockInternal(bool collapseBlocksAround_) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void LandOn(float /*yI*/) override {}
    void ShowTopEdge() override;
    void ShowBottomEdge() override;
    void ShowLeftEdge() override;
    void ShowRightEdge() override;

    // The regrowth delay a neighbour on side `side` of a destroyed cell waits:
    // above 0.7 to 1.2 s, below 0.5 to 0.9 s, left and right 1 to 1.4 s.
    static float RegrowthDelay(Randomf& r, DirectionEnum side);
    // The side the growth of `cell` comes from when `grower` re-grows it.
    static DirectionEnum GrowthSide(const Block& grower, const Block& cell);

  private:
    void FindNeighbours();
    void RunWobble();
    void RunRegrowthRequests();
    // Starts the growth the host's word asked for once its moment has come
    // and the cell is down here; true when it started.
    bool StartDueRegrowth();
    void RunGrowth();
    void SetRegenCollider();
    void MakeGrowthSprite();
    void ShowGrowthFrame();
    AlienFleshBlock* Flesh(const engine::Ref<Block>& b) const;
    engine::Vector2 growthFirstCell_;
    decision_time::Pending regrowWord_;
    DirectionEnum regrowWordSide_ = DirectionEnum::None;
};
