#pragma once
// A money crate that pays out as it is shot: as it loses health it spills part
// of the dollars it holds as cash, keeping all of them at full health and half
// at none, and wobbles and jiggles at each payout; when it breaks the rest
// spills. Every peer counts the same dollars from the same hits; the crate's
// owner (the host, for the level's crates) throws the cash, which reaches
// every peer as its own.

#include <optional>

#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/math/vector.hpp"
#include "units/damage_object.hpp"

class CrateBlock;
namespace engine {
class SpriteSM;
class BoxCollider;
}  // namespace engine

class CrateReactionToBeingShot : public engine::Behaviour {
    KAVOX_COMPONENT(CrateReactionToBeingShot, engine::Behaviour)

  public:
    CrateBlock* crate = nullptr;
    int initialCrateHealth = 0;
    int dollarsContainedWithin = 10;
    int dollarsLeft = 10;
    bool wobbleSize = true;
    float wobbleCounter = 0.0f, wobblingM = 0.0f, wobblingTime = 0.0f;
    engine::SpriteSM* sprite = nullptr;
    float spriteWidth = 64.0f, spriteHeight = 32.0f;
    engine::BoxCollider* boxCollider = nullptr;
    float colliderWidth = 32.0f, colliderHeight = 16.0f;
    int jiggleFrames = 6;
    bool jiggling = false;
    float jiggleCounter = 0.0f;
    int jigglingFrame = 0;
    engine::Vector2 startLowerLeft;
    float spritePixelWidth = 64.0f;

    void Start() override;
    void Update() override;
    // Every damage record the crate gets, before its health drops.
    void React(const DamageObject& damageObject);
    // The crate broke.
    void Death();
    void IncreaseJiggleFrame();
    // The dollars the crate keeps at this health.
    int Keep(int health) const;

  private:
    void Setup();
    void Spill(int dollars, const DamageObject& damage);
    void ApplySizes();
    // A value in [min, max) from the crate's own stream.
    float Draw(float min, float max);
    static constexpr std::uint64_t kStreamSalt = 0xc4a7e;
    std::optional<engine::SeededStream> stream_;
    bool started_ = false;
};
