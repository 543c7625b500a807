#pragma once
// A small flying unit that follows one hero and fights beside it: the gun drone
// fires when its hero fires; the saw-blade drone swings in front of its hero
// and saws what is there. Both take their hero's buttons as a zombie takes its
// reviver's, so every peer runs them alike from the hero's synced input. A
// destroyed drone falls trailing fire and explodes on the ground.
//
// The drone is made by its hero's owner over the network, and set up on every
// peer by that owner's SetupDrone; a call from any other peer is refused.

#include "units/character_controller.hpp"

class Shrapnel;
class VekBase;
namespace engine {
class ParticleSystem;
}

namespace drone_templates {
inline constexpr const char* kGunDrone = "Drone";
inline constexpr const char* kSawBladeDrone = "Drone Saw Blade";
inline constexpr const char* kDroneBullet = "Bullet Drone";
// The flames a jetpack's take-off spreads along the ground.
inline constexpr const char* kLiftOffFlameWall = "Lift Off Flame Wall";
// The drones, their shot and the take-off flames; puts them in the spawnable list.
void Register(engine::Engine& e);
}  // namespace drone_templates

class Drone : public TestMarvadiAnim {
    KAVOX_COMPONENT(Drone, TestMarvadiAnim)

  public:
    engine::Ref<engine::ParticleSystem> trailParticles;
    engine::Ref<Shrapnel> shrapnelSpark, bulletShell;
    // The place beside the hero: along its facing (negative: behind) and above.
    float xOffset = -14.0f, yOffset = 14.0f;

    // The hero's owner makes the drone `templateName` at (x, y) on every peer and
    // sets it up there (the map controller's networked drone spawn); null on
    // another peer or without the template.
    static Drone* SpawnNetworked(const char* templateName, VekBase* hero, float x, float y,
                                 float xI, float yI);
    // Every peer, from the peer that made the drone (its owner, the hero's owner):
    // the speed, the hero it follows, its side.
    void SetupDrone(float xI_, float yI_, TestMarvadiAnim* followVek);
    // The hero followed, while it is one.
    TestMarvadiAnim* Hero() const { return reviveSource.get(); }

    void Awake() override;
    void Update() override;
    void CalculateMovement() override;
    void CheckFacingDirection() override;
    void UseFire() override;
    void Death(float xI_, float yI_, const DamageObject* damage) override;
    void Gib(DamageType type, float xI_, float yI_) override;
    void RunDeadGravity() override;
    // It flies: no gravity while it follows a hero.
    void ApplyFallingGravity() override;
    void ApplyNormalGravity() override;
    void RunZombieEffects() override {}
    void SetGunPosition(float, float) override {}
    // A drone is never a player's unit to revive, kick or count.
    bool CanReduceLives() override { return false; }

  protected:
    // Speed towards the place beside the hero.
    void Follow();
};

class DroneSawBlade : public Drone {
    KAVOX_COMPONENT(DroneSawBlade, Drone)

  public:
    std::string hitSound = "drone_saw_hit";
    // How far the saw is pushed forward (0 to 3).
    float gunXOffset = 0.0f;

    // Where the saw cuts: 6 units ahead of the drone along its facing `f`.
    static engine::Vector2 SawCentre(float x, float y, float f) { return {x + f * 6.0f, y}; }

    void CalculateMovement() override;
    void UseFire() override;
    void StopFiring() override;
    void RunGun() override;
    void PlayHitSound();
    engine::Vector2 GetSwingAtGroundPosition(float x_, float y_) const;
    void DealDamageToGround(engine::Vector2 point, engine::Vector2 normal, engine::GameObject* hit);
    void MakeSawHitEffects(engine::Vector2 point, engine::Vector2 normal);
};
