#pragma once
// The artillery truck: a truck with a folded gun on its bed. When its brain
// presses fire while it stands, the gun unfolds (once) and fires a volley of
// three arcing shells at the hero it was given, one every twelve steps. It
// turns like a tank and carries no soldiers.
//
// Its owner starts a volley on every peer with one call a press; the shells
// are the owner's, made over the network with speeds from the vehicle's own
// stream, so every peer sees the same shell fly.

#include <string>

#include "vehicles/mook_truck.hpp"

class MookArtilleryTruck : public MookTruck {
    KAVOX_COMPONENT(MookArtilleryTruck, MookTruck)

  public:
    MookArtilleryTruck();

    std::string shellPrefab = "Heavy Shell";
    bool firing = false;
    // 0 to 59: the gun is ready above 58.
    int unfoldFrame = 0;
    // The step of the current shot, 0 to 11.
    int firingFrame = 0;
    engine::Vector3 targetPosition{0.0f, 0.0f, 0.0f};
    int targetPlayerNum = -1;
    int fireCount = 0;
    // Shells this peer made (the tests read it).
    int shellsFired = 0;
    // The gun on the bed, shown unfolding and firing.
    engine::Ref<engine::GameObject> gun;

    void Start() override;
    void RunAI() override;
    void RunInput() override;
    void PlayTurningClip() override { PlayRollingClip(); }
    void FireWeapon() override;
    void AnimateIdle() override;
    void AnimateTurning() override;
    bool CanFire() const override;
    void SetSpriteTurn(int frame) override;
    void SetDeathFrame() override;
    bool TurnsToFace() const override { return true; }
    void SetTargetPlayerNum(int pN, engine::Vector3 targetPosition) override;
    // The shell's speed factor for a target at (tx, ty); `r1` stands in when
    // there is no target.
    float SpeedFactor(float tx, float ty, float r1) const;

  protected:
    void FireShell();
};
