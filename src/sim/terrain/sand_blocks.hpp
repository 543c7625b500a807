#pragma once
// The desert's loose ground. Sand gives way under feet: a hero or an enemy
// stepping on it starts a short timer after which it pours away, and sand that
// goes makes the sand beside it pour away one cell after another, a wave that
// moves a cell every 0.3 s. Skulls are sand made of skulls and throw bones when
// they go. Quicksand only splashes under bullets and blades (an explosion
// destroys it like earth) and enters the level's quicksand register.

#include <string>
#include <vector>

#include "terrain/dirt_block.hpp"

class SandBlock : public DirtBlock {
    KAVOX_COMPONENT(SandBlock, DirtBlock)

  public:
    // Above 0 while the sand is about to pour away.
    float collapseDelay = 0.0f;
    bool greySand = false, colouredSand = false;

    // Seconds from a step to the sand pouring away; from a neighbour's request
    // (or the fast request from above); the destruction delay of sand.
    static constexpr float kStepDelay = 0.24f;
    static constexpr float kCrumbleDelay = 0.15f;
    static constexpr float kFastCrumbleDelay = 0.02f;
    static constexpr float kDestroyDelay = 0.05f;

    void CrumbleBridge(float chance) override;
    void FirstFrame() override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    void Collapse(float xI, float yI, float chance) override;
    bool ShouldEnable() const override;
    void Update() override;
    void RunCollapseLogic() override;
    void CrumbleBridges(float chance) override;
    void ResetBlock() override;
    void StepOn(TestMarvadiAnim* unit) override;
    // A remote call: the owner of the unit standing on the sand asks every peer.
    void StepOnBlock() override;

  protected:
    // The destruction delay this block runs on (its template's, until a
    // neighbour's request changes it).
    void SetDestroyDelay(float seconds);
    void ThrowSand(int count, float radius, float force, float yI) const;
};

class SkullsBlock : public SandBlock {
    KAVOX_COMPONENT(SkullsBlock, SandBlock)

  public:
    // The gib templates the skulls are drawn from.
    std::vector<std::string> skullsGibs;
    int ShrapnelThreshold1 = 0, ShrapnelThreshold2 = 0;  // take no part

    // How many skulls go, by the number of live shrapnel pieces and a draw in [0, 1).
    static int SkullCount(int activeShrapnel, float draw);

    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;

  private:
    void ThrowSkulls(float force, float xI, float yI) const;
};

class QuicksandBlock : public DirtBlock {
    KAVOX_COMPONENT(QuicksandBlock, DirtBlock)

  public:
    void CrumbleBridge(float chance) override;
    void FirstFrame() override;
    void SecondFrame() override;
    void ActuallyCollapse(float xI, float yI, bool collapseBlocksAround_) override;
    void CrumbleBridges(float chance) override;
    void Damage(DamageObject damageObject) override;
};
