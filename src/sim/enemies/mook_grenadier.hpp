#pragma once
// The grenadier: a soldier without a gun who lobs long-fuse grenades in an arc
// scaled to the distance of the player his brain tracks, standing still while
// he throws. Only his owner's peer makes the grenade, over the network. His
// body drops a grenade of its own when it is hit after death or bursts; a head
// shot can take his head off.

#include <memory>

#include "enemies/mook.hpp"
#include "enemies/mook_type.hpp"

namespace engine {
class Material;
}

class MookGrenadier : public Mook {
    KAVOX_COMPONENT(MookGrenadier, Mook)

  public:
    bool usingGrenade = false;
    engine::Ref<engine::GameObject> longFuseGrenade;
    float grenadeTossDistanceSpeedM = 0.008f, grenadeTossDistanceSpeedMinValue = 70.0f;
    float grenadeTossXRangeM = 0.6f, grenadeTossYRangeM = 0.4f, grenadeTossV = 0.3f;
    // Throws made (every peer counts the frame the grenade leaves the hand).
    int throws = 0;
    // The grenades his body dropped, and where and when the last one did.
    int deathGrenadeDropCount = 0;
    engine::Vector3 deathGrenadeDropPos{};
    float deathGrenadeDropTime = 0.0f;
    // The body's look once headless.
    std::shared_ptr<engine::Material> decapitatedMaterial;

    void Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                engine::Behaviour* damageSender, float hitX, float hitY) override;
    void HeadShot(int damage, DamageType type, float xI_, float yI_, int direction, float xHit,
                  float yHit, engine::Behaviour* sender) override;
    void CreateGibEffects(DamageType damageType, float xI_, float yI_) override;
    // The body's grenade: made by the owner over the network; counted by all.
    void DropDeathGrenade();

    MookType GetMookType() override { return MookType::Grenadier; }
    void RunFiring() override;
    void UseFire() override;
    void RunMovement() override;
    void RunGun() override {}
    void PressSpecial() override {}
    void Update() override;
    // A copy of another peer's grenadier that goes is kept in mind a while:
    // the grenade his owner's body dropped as it went is told of after.
    void OnDestroy() override;
    // The toss speed for a player `xRange` away and `yRange` above (or the
    // default lob without one), from a random value in [0, 1).
    engine::Vector2 TossSpeed(bool tracked, float xRange, float yRange, float random) const;

  private:
    void Throw();
    float throwTime_ = 0.0f;
    int throwFrame_ = 0;
};
