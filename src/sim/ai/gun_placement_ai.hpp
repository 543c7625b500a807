#pragma once
// The fixed gun's brain. Idle, it waits, looks the way the gun faces (for a
// hero from the gunner's eyes, then for any other unit it may shoot at) and
// waits again; alerted, it pauses `delayBetweenFiring` and holds fire for
// `fireTime`, again and again. It hears no sounds and is never attracted;
// blinded, it fires blind (4 s, or for the time it is blinded).

#include "ai/tank_poly_ai.hpp"

class MookGunplacementAI : public TankPolyAI {
    KAVOX_COMPONENT(MookGunplacementAI, TankPolyAI)

  public:
    float fireTime = 2.0f;

    void InitialSetup() override;
    // Once the gunner has left the brain stays off, whatever wakes the unit.
    void Update() override;
    void DoIdleThink() override;
    void DoAlertedThink() override;
    void Attract(float, float) override {}
    void HearSound(float, float) override {}
    void Blind() override;
    void Blind(float time) override;
    void LookForEnemy() override;
    void FullyAlert(float x, float y, int playerNum) override;
    void GreetPlayer() override;
};
