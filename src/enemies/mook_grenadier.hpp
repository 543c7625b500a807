#pragma once
// The grenadier: a soldier without a gun who lobs long-fuse grenades in an arc
// scaled to the distance of the player his brain tracks, standing still while
// he throws. Only his owner's peer makes the grenade, over the network.

#include "enemies/mook.hpp"
#include "enemies/mook_type.hpp"

class MookGrenadier : public Mook {
    KAVOX_COMPONENT(MookGrenadier, Mook)

  public:
    bool usingGrenade = false;
    engine::Ref<engine::GameObject> longFuseGrenade;
    float grenadeTossDistanceSpeedM = 0.008f, grenadeTossDistanceSpeedMinValue = 70.0f;
    float grenadeTossXRangeM = 0.6f, grenadeTossYRangeM = 0.4f, grenadeTossV = 0.3f;
    // Throws made (every peer counts the frame the grenade leaves the hand).
    int throws = 0;

    MookType GetMookType() override { return static_cast<MookType>(9); }
    void RunFiring() override;
    void UseFire() override;
    void RunMovement() override;
    void RunGun() override {}
    void PressSpecial() override {}
    void Update() override;
    // The toss speed for a player `xRange` away and `yRange` above (or the
    // default lob without one), from a random value in [0, 1).
    engine::Vector2 TossSpeed(bool tracked, float xRange, float yRange, float random) const;

  private:
    void Throw();
    float throwTime_ = 0.0f;
    int throwFrame_ = 0;
};
