#pragma once
// A chain hung in a vertical gap of the grid: it fills the gap from the block
// above to the block below with links, holds the block below up, and when it
// collapses its links swing loose one after the other, fall and shatter while
// the block it held drops. A block hanging on it that is disturbed pulls at its
// weakest link; the third pull tears it. The links are each peer's own looks:
// the chain's collapse is what the peers tell each other.

#include <vector>

#include "core/random/randomf.hpp"
#include "objects/doodad.hpp"

class ChainLink;

class DoodadChain : public Doodad {
    KAVOX_COMPONENT(DoodadChain, Doodad)

  public:
    DoodadChain();

    // The static doodad in the cell under the chain's bottom, found on its first frame.
    engine::Ref<Doodad> belowDoodad;
    // The highest and lowest rows the chain fills, -1 when it built nothing.
    int topRow = -1, botRow = -1;
    // The template each link is made from.
    std::string chainLinkPrefab = "Shaft Chain Link";
    // Every link, in the order made (bottom row: lower, main, upper; then each
    // row above: main, upper).
    std::vector<engine::Ref<ChainLink>> links;
    engine::Ref<ChainLink> weakestLink;
    std::string snapSound = "chain_snap";

    void Start() override;
    void Update() override;
    void FlipXRandom() override;
    void SetupFirstFrame() override;
    void AttachDoodadToGround() override;
    void Collapse() override;

    // A block hanging on the chain was disturbed: the weakest link takes a
    // hit, and the chain collapses once that link has none left.
    void PullChainFromBelow();
    // The chain that holds the block up, if it is one.
    static DoodadChain* Holding(const Block* block);

  private:
    void Build();
    ChainLink* MakeLink(engine::Vector3 at, bool upperCell);
    Randomf random_{0};
    struct PendingDisturb {
        engine::Ref<Block> block;
        float delay;
    };
    // Blocks told to shake loose a moment after the chain went.
    std::vector<PendingDisturb> pendingDisturbs_;
};

// One link of a shaft chain: still while the chain holds, then loose: it swings
// a little, drops off its joint and shatters (sooner once it lies on the
// ground). Three hits break it.
class ChainLink : public engine::Behaviour {
    KAVOX_COMPONENT(ChainLink, engine::Behaviour)

  public:
    // The link it hangs from (none on the top row) and whether it still does.
    engine::Ref<ChainLink> hingedTo;
    bool hinged = false;
    bool kinematic = true;
    engine::Vector2 velocity{0.0f, 0.0f};
    int health = 3;
    float lastDamageTime = 0.0f;
    // Countdown to breaking; not running while 0 or less.
    float destroyDelay = -1.0f;
    // The chain's stream: the kick each link gets when it comes loose.
    Randomf* random = nullptr;

    // One hit; ignored within 0.3 s of the last one taken.
    void Damage();
    void DelayedDestroy(float addedDelay) { destroyDelay = addedDelay + 2.0f; }
    void Update() override;
    // The look after one and after two hits (the sprite's cell).
    int LookCell() const;
};
