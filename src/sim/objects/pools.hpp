#pragma once
// Puddles lying on top of a block: blood, sewage, acid or oil. Pools side by
// side link up into one long pool. A pool ripples when something hits or
// pushes it, sprays its fluid when shot, never breaks, follows its block down
// when the block falls, and drains away through a side that is open (no pool
// and no block beside it, or a neighbour that has gone or is lower). An acid
// pool sends a bubble up through its surface every few seconds; a unit
// standing in an acid pool more than a fifth full is covered in acid.
//
// Every peer drains its pools alike from the same blocks and hits (the
// draining does not wait for the pool to come into view, so that an acid
// pool's level is the same everywhere); only the ripple, a look, waits for the
// view.

#include <optional>
#include <vector>

#include "core/random/randomf.hpp"
#include "objects/vegetation.hpp"
#include "units/unit_enums.hpp"

// The oil pool's template, placed as the hell decorations' variation 31.
inline constexpr const char* kOilPoolTemplate = "Oil Pool";
inline constexpr int kOilPoolVariation = 31;

enum class FluidType : int { Blood = 0, Sewerage = 1, Acid = 2, Oil = 3 };

BloodColor BloodColorOf(FluidType fluid);

class DoodadBloodPool : public JiggleDoodad {
    KAVOX_COMPONENT(DoodadBloodPool, JiggleDoodad)

  public:
    DoodadBloodPool();

    float createBloodBitTimer = 0.0f;
    float damageSoundCooldown = 0.0f;
    bool playDamageSound = true;
    engine::Ref<engine::GameObject> floatingObjects;
    float amplitudeTarget = 0.0f, amplitude = 0.0f, frequecy = 0.0f;
    float amplitudeM = 2.0f, frequecyM = 2.0f;
    float sinOffset = 0.0f, sinTimer = 0.0f;
    float damping = 1.0f;
    float fullness = 1.0f;
    float minFullness = 0.1f;
    engine::Ref<DoodadBloodPool> left, right;
    engine::Ref<Block> leftBlock, rightBlock;
    FluidType fluidType = FluidType::Blood;
    bool shouldCreateBlood = true;
    bool shouldAttachToBlock = true;
    float offset = 0.0f;
    bool disturbed = false;
    // The sprite's resting row (the surface of a full, calm pool).
    float spriteBaseY = 0.0f;
    // Sprays thrown (what the hits showed).
    int sprays = 0;

    // Every pool of this peer's world.
    static std::vector<engine::Ref<DoodadBloodPool>>& bloodDoodads();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetupFirstFrame() override;
    void AttachDownwards() override;
    bool Damage(DamageObject damage) override;
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;
    // Its own way with a hit decides whether it shows.
    std::optional<bool> ShotHitShows() const override { return std::nullopt; }
    void ApplyForce(float x, float y, float xI, float yI) override;
    void ApplyForce(float x, float y, float xI, float yI, float forceM) override;
    void ApplyForce(float xI, float yI, float force) override;
    using Doodad::ApplyForce;
    void TouchGrass(int) override {}
    void ShakeEffects(float, float) override {}
    void MakeEffectsDeath() override;
    // A pool hides no one: the map's acid query finds the pools that do not,
    // so that a whole acid pool burns whoever stands in it.
    bool SubMergesUnit() override { return false; }

    void Jiggle();
    void Drain(float dt);
    void RunRipple(float dt);
    bool IsFullLength() const { return !isDead && !isDamaged; }
    void LinkLeft();
    void LinkRight();
    void CreateBloodParticlesDamaged(float xi, float yi);
    // Whether a side lets the fluid out.
    bool LeftOpen() const;
    bool RightOpen() const;

  protected:
    void ShowSurface();
    bool SideOpen(const DoodadBloodPool* neighbour, const Block* block) const;
};

class DoodadAcidPool : public DoodadBloodPool {
    KAVOX_COMPONENT(DoodadAcidPool, DoodadBloodPool)

  public:
    DoodadAcidPool();

    engine::Ref<engine::GameObject> acidBubble;
    float timer = 0.0f;
    float minBubbleInterval = 2.0f, maxBubbleInterval = 3.0f;
    float defaultHeight = 16.0f;
    float speed = 3.0f, defaultSpeed = 3.0f;
    float yOffset = -8.0f;
    int bubbles = 0;

    void Awake() override;
    void Update() override;
    void RunBubble(float dt);
    // The rise: the share of the height reached at progress u (0 to 1).
    static float Curve(float u);

  private:
    Randomf& Stream();
    std::optional<Randomf> stream_;
};
