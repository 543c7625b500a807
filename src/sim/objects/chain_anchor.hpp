#pragma once
// An anchored chain: an object carrying a `ChainAnchor` hangs from the first
// block above it by a column of small chain links (`DoodadChainLink`). The
// links follow the object as it moves, one of them is the weak link that
// cracks on the second strain and snaps on the third, and a break anywhere
// runs down the chain link by link and lets the object go (or collapses it).
// Every link is made in the same order on every peer, so each carries the same
// id there and a collapse one peer reports reaches the same link on the others.

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"
#include "objects/doodad.hpp"

class DoodadChainLink;
class KavoxObject;

class ChainAnchor : public engine::Behaviour {
    KAVOX_COMPONENT(ChainAnchor, engine::Behaviour)

  public:
    // Where the bottom link starts, and the object's foot for the ground test.
    engine::Vector3 chainOffset{0.0f, 8.0f, 0.0f};
    engine::Vector3 bottomOffset{0.0f, 0.0f, 0.0f};
    engine::Ref<DoodadChainLink> link;
    // When the chain breaks: collapse the object instead of only disturbing it.
    bool collapseObject = false;
    // Every link from the bottom up.
    std::vector<engine::Ref<DoodadChainLink>> links;
    bool hasCollaped = false;
    engine::Vector3 initialPosition, previousPosition;
    engine::Ref<DoodadChainLink> weakLink;
    engine::Ref<KavoxObject> doodad;
    int strainCount = 0;
    // The link template every link of the chain is made from.
    std::string chainLinkTemplate = "Chain Link";
    std::string snapSound = "chain_snap";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One pull on the chain (a platform hung on it is stepped on): the second
    // cracks the weak link, the third snaps it; later ones do nothing.
    virtual void StrainChain();
    void Collapse();
    // A block lies just under the object's foot: it needs no chain.
    bool IsOnground() const;
    // The weak link's place from the bottom (0) for a draw r of 2..5 and a
    // chain of `count` links: 2r + 1 kept inside the chain, odd.
    static int WeakLinkIndex(int r, int count);

  private:
    int onDisturb_ = -1;
};

class DoodadChainLink : public Doodad {
    KAVOX_COMPONENT(DoodadChainLink, Doodad)

  public:
    DoodadChainLink();

    // The hung object (bottom link only).
    engine::Ref<engine::GameObject> anchorObject;
    engine::Ref<DoodadChainLink> linkAbove, linkBelow;
    // The block the top link hangs from.
    Block* aboveBock = nullptr;
    bool useSecondFrame = false;
    engine::Ref<ChainAnchor> anchorScript;
    bool collapseObject = false;
    // The displacement it has now while following the object.
    engine::Vector3 offset{0.0f, 0.0f, 0.0f};
    bool weakened = false;
    float gibForce = 2.0f;

    // The bottom link: hangs `anchor` and builds the chain upward.
    void SetUp(engine::GameObject& anchor, bool collapse, ChainAnchor& script);
    // A link above another: builds on upward.
    void SetUp(DoodadChainLink& below, ChainAnchor& script);
    void SetOffset(engine::Vector3 newOffset);
    void ShowWeakenedSprite();
    void SendMessageToAllComponents(const std::string& message);

    void Collapse() override;
    void DropGibs() override;
    bool Damage(DamageObject damage) override;
    // A link of one hit point breaks at any shot's hit, and a hit shows on it
    // always: in network play the shot's owner decides the hit and every peer
    // breaks the link on one frame (each peer's copy of the shot met it on its
    // own view of the owner, and the first peer's collapse left the others a
    // link only collapsed).
    std::optional<bool> ShotHitShows() const override { return true; }
    void OnDestroy() override;

  private:
    void Setup();
};
