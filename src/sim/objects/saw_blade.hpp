#pragma once
// A spinning saw blade: mounted, it grinds every unit that touches its rim and
// grows bloodier with each hit; once its hit points run out it comes loose,
// falls, bounces, rolls along the ground cutting terrain and units, and breaks
// after a limited distance or a few terrain hits. Every peer runs its own
// copy; the host decides when it comes loose and when it breaks, and each
// happens once, on one frame on every peer: a tenth of a second after the host
// decided, on the host's clock (offline at once). It comes loose where the host
// saw it stand.

#include "ai/decision_time.hpp"
#include "objects/doodad.hpp"
#include "units/unit_enums.hpp"

class SawBlade : public Doodad {
    KAVOX_COMPONENT(SawBlade, Doodad)

  public:
    float rotSpeed = 540.0f;
    int bloodLevel = 0;
    float t = 0.0f;
    float hitDelay = 0.03334f;
    float bloodCounter = 0.0f;
    bool hasDetached = false;
    int detachCol = 0, detachRow = 0;
    int maxTravelDistance = 24;
    int terrainHitsLeft = 4;
    bool hasBouncedOnGround = false;
    float detachDelay = 0.1f;
    float damageGroundDelay = 0.0f;
    float sparkDelay = 0.0f;
    bool hidden = false;
    int rotationDirection = 1;
    float invulnerabilityTime = 2.25f;
    engine::Vector2 lastTerrainHitPos{0.0f, 0.0f};
    BloodColor bloodColor = BloodColor::Red;
    std::string hitSound = "saw_grind", bounceSound = "saw_bounce", deathSound = "saw_break";

    static constexpr float kGravity = 1100.0f;

    void Start() override;
    void Update() override;
    bool Damage(DamageObject damage) override;
    // The map's optional doodad hits never harm a saw.
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;
    // The saw breaks, once.
    void Death() override;
    bool IsDetached() const { return hasDetached; }
    // The saw comes loose, once.
    void Detach();
    // Every peer but the host: the host decided the saw comes loose where it
    // stood at (x, y).
    void DetachRPC(float atX, float atY);
    // Every peer but the host: the host decided the loose saw breaks.
    void DeathRPC();
    void RunMovement();
    void PlayHitSound();
    void SwitchBloodColorTo(BloodColor color);
    void PossiblyIncreaseBladeBloodiness();
    void SetBloodinessFrame();

  private:
    // A unit's hit that came straight from this peer's copy of it, in network
    // play: the unit's owner tells it as its decided hit, and it lands with
    // the others' (true); another peer's copy deals none (false). None for any
    // other hit, which the saw takes as it comes.
    std::optional<bool> OwnersBump(const DamageObject& damage);
    void GrindingTick();
    void BreakHere();
    // The host's decisions, waiting for their moment, and where it comes loose.
    decision_time::Pending detach_, break_;
    float detachX_ = 0.0f, detachY_ = 0.0f;
    void RunDueDecisions();
};
