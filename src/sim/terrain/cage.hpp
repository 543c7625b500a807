#pragma once
// Cages: the blocks that hold heroes to rescue. A cage is a two-by-two big block
// with a caged hero inside; breaking it frees the hero. Cages stand on the
// ground, fall when the chain they hang from breaks, or come down under a
// parachute. A temporary cage stands at each player's spawn point in that
// player's colour. A one-cell falling cage holds a present or a unit instead.

#include "terrain/falling_block.hpp"
#include "terrain/simple_blocks.hpp"

class RescueVek;
class Parachute;
class Pickupable;

class Cage : public BigBlock {
    KAVOX_COMPONENT(Cage, BigBlock)

  public:
    bool hasPlacedBlocks = false;
    engine::Ref<class CageBar> bottomWall;
    bool falling = false;
    float maxFallSpeed = -1200.0f;
    engine::Ref<engine::Collider> groundCollider, cageCollider;
    bool hasChangedRescueVeksParent = false;
    bool hasParachuted = false;
    engine::Ref<RescueVek> rescueVek;
    engine::Ref<Parachute> parachute;
    bool isParachuteActive = false;
    float parachhuteFallSpeed = -110.0f;
    float halfHeight = 24.0f;
    // The player whose hero began to free the prisoner, or -1.
    int rescuingPlayer = -1;
    // The ground mask of the fall ("Ground" only once falling).
    int fallLayer = 0;

    bool IsParachuteActive() const override { return isParachuteActive; }
    void SetIsParachuteActive(bool active) override;
    void OnSpawned() override;
    void ShowBottomEdge() override;
    void Collapse(float xI, float yI, float chance) override;
    void DestroyBlockInternal(bool collapseBlocksAround_) override;
    void DelayedCollapseAbove() override {}
    bool ShouldEnable() const override { return true; }
    void Update() override;
    void StepOnBlockForced() override;
    void SetActive(bool active) override;
    // A cage is in the map's list of cages from its wake until it collapses.
    void Awake() override;
    void OnDestroy() override;
    virtual bool ClampToGround(float& move);

    void PlaceCageBlocks();
    // Loses its support (a broken chain, a forced step).
    void StartFalling();
    // The prisoner dies and the cage breaks (cages turned into crates).
    void CollapseAndDestroyVek();
    float GetExtraFallSpeed() const;

  protected:
    void CageUpdate();
    void RegisterWithMap();
};

// Wobbles when stepped on, shows an opened cage when broken, and throws the
// freed hero upwards.
class AlienCage : public Cage {
    KAVOX_COMPONENT(AlienCage, Cage)

  public:
    engine::Ref<engine::GameObject> openedAlienCage;
    float timer = 0.0f, amplitude = 0.0f, startAmplitude = 0.1f, decay = 0.1f, speed = 6.0f,
          scaleOffset = 0.0f;

    void SetCollapsedVisuals() override;
    void DestroyBlockInternal(bool collapseBlocksAround_) override;
    void Update() override;
    void StepOn(TestMarvadiAnim* unit) override;
    void StepOnBlock() override;
    void Jiggle();
};

// The kind placed under a hanging chain.
class CageHanging : public Cage {
    KAVOX_COMPONENT(CageHanging, Cage)
};

// The cage over a player's spawn point: the player's colour, unbreakable until
// play starts, the hero inside shown only when a partner is dead.
class CageTemporary : public Cage {
    KAVOX_COMPONENT(CageTemporary, Cage)

  public:
    CageTemporary() { invulnerableCage = true; }
    bool invulnerableCage = true;
    std::string textureCageBlue, textureCageRed, textureCageOrange, textureCagePurple;
    float checkDelay = 0.1f;
    float checkCounter = 0.0f;

    void Update() override;
    void Collapse(float xI, float yI, float chance) override;
    void SetPlayerColor(int playerNum);
    void SetColor(engine::Color colour);
};

// A part of a cage (its bottom wall) that passes damage and collapse to its cage.
class CageBar : public engine::Behaviour {
    KAVOX_COMPONENT(CageBar, engine::Behaviour)

  public:
    engine::Ref<Cage> cage;
    void Start() override;
    void Damage(DamageObject d);
    void Collapse(float xI, float yI, float chance);
    void CollapseMessage();
};

// The one-cell falling cage with a parachute, a present or an occupant.
class SmallCageBlock : public FallingBlock {
    KAVOX_COMPONENT(SmallCageBlock, FallingBlock)

  public:
    engine::Ref<Pickupable> pickup;
    engine::Ref<Parachute> parachute;
    bool isParachuteActive = false;
    float parachhuteFallSpeed = -110.0f;
    engine::Ref<TestMarvadiAnim> occupant;
    bool exploded = false;
    std::string shrapnelBitPrefab3;
    bool containsPresent = false;

    bool IsParachuteActive() const override { return isParachuteActive; }
    void SetIsParachuteActive(bool active) override;
    void RegisterBlockOnNetwork() override;
    void FirstFrame() override;
    void Weaken() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void ActuallyCollapse(float xI, float yI, bool collapseBlocksAround_) override;
    void HitUnits() override;
    void Bounce() override;
    void PlayHitSound() override;
    void PlayEffortSound() override;
    void Land() override;
    float GetExtraFallSpeed() override;
    virtual void MakeEffects();
};
