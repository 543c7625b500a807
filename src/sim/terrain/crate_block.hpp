#pragma once
// The wooden crate: a falling block that breaks when it lands hard, bounces, or
// drops onto a unit, and that may hold contents (ammunition of the special
// weapons, money, a perk, a revive, a damage boost). A crate chooses its
// contents when it is spawned, drawing from a stream of the level's seed and
// the cell it starts in, so the draw is the same on every peer whatever else
// its block streams gave. What some save slot has unlocked widens the choice,
// and only the crate's owner (the host, for a level's crates) reads its saves:
// its choice travels to the other peers with the crate's state in the join
// sync, and a copy that chose otherwise takes the owner's contents and look.
// A crate keeps the pickup hidden inside, looks like its contents, and throws
// the pickup out when it breaks. A crate may hang from a parachute.

#include <optional>

#include "objects/pickup_type.hpp"
#include "terrain/falling_block.hpp"

class Pickupable;
class Parachute;

enum class PockettedSpecialAmmoType : int {
    None = 0,
    Standard = 1,
    Airstrike = 2,
    Timeslow = 3,
    RemoteControlCar = 4,
    MechDrop = 5,
    AlienPheromones = 6,
    Steroids = 7,
    Piggy = 8,
    Perk = 9,
    Dollars = 10,
    Revive = 11,
    Damage = 12,
};

class CrateBlock : public FallingBlock {
    KAVOX_COMPONENT(CrateBlock, FallingBlock)

  public:
    engine::Ref<Pickupable> pickup;
    engine::Ref<Parachute> parachute;
    bool isParachuteActive = false;
    float parachhuteFallSpeed = -110.0f;
    bool RegisterPickUpOnStartBecauseItTurnsOutBlocksAreDoodadsNow = false;
    // The crate's look per content: a tint of its sprite (white: unchanged).
    engine::Color ammoTintAirstrike{1, 0.5f, 0.3f, 1}, ammoTintPheromones{0.6f, 1, 0.4f, 1},
        ammoTintMechDrop{0.6f, 0.6f, 1, 1}, ammoTintSteroids{1, 0.4f, 1, 1},
        ammoTintRCCar{1, 1, 0.4f, 1}, ammoTintDaskove{0.4f, 1, 1, 1},
        ammoTintPiggy{1, 0.7f, 0.75f, 1}, ammoTintPerk{1, 0.9f, 0.2f, 1},
        ammoTintDollars{0.4f, 0.9f, 0.4f, 1}, ammoTintRevive{0.5f, 1, 0.5f, 1},
        ammoTintDamage{1, 0.45f, 0.45f, 1};
    bool collapseOnLand = true, collapseOnBounce = true;
    bool is2BlocksWide = false;
    bool exploded = false;
    std::string shrapnelBitPrefab3;
    bool containsPresent = false;
    PockettedSpecialAmmoType ammoType = PockettedSpecialAmmoType::Standard;

    bool IsParachuteActive() const override { return isParachuteActive; }
    void SetIsParachuteActive(bool active) override;
    void OnSpawned() override;
    void Weaken() override;
    // A money crate that pays out as it is shot hears of every hit first.
    void Damage(DamageObject damageObject) override;
    void EffectsCollapse(float xI, float yI) override;
    void EffectsDestroyed(float xI, float yI, float force) override;
    bool Push(float xINormalized) override;
    void ResetBlock() override;
    void HitUnits() override;
    void Bounce() override;
    void PlayHitSound() override;
    void PlayEffortSound() override;
    void Land() override;
    float GetExtraFallSpeed() override;
    virtual void MakeEffects();
    // The contents the crate holds (its kind, and the kind of the golden prize
    // when it holds one) go with the falling block's state.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

    // Chooses (from a standard crate) and creates the contents.
    void CreatePickupable();
    // The candidates of the level's rules, in order (before the equal-chance pick),
    // drawing the remote car's chance from `random`.
    std::vector<PockettedSpecialAmmoType> ContentCandidates(bool& remoteCarDrawn, Randomf& random);
    // The stream the next choice of contents draws from: the level's seed, the
    // cell the crate started in and how many times it chose before (a reset
    // crate chooses anew).
    Randomf ContentsRandom() const;

  private:
    // Makes the pickup of `ammoType` inside the crate and gives the crate its
    // look; a golden prize of `prize` (None: drawn from `random`).
    void MakeContents(PickupType prize, Randomf& random);
    // The owner's contents, which this copy did not choose: the held pickup is
    // made again.
    void TakeContents(PockettedSpecialAmmoType kind, PickupType prize);
    std::uint8_t contentChoices_ = 0;
    // The crate's own look, which contents that change nothing show.
    std::optional<engine::Color> plainTint_;
};
