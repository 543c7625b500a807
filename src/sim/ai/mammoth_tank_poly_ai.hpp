#pragma once
// The giant tank's brain. Idle, it looks about every 0.3 s while roughly on
// screen, ahead (a wider range than the ordinary tank's) and then behind; its
// first sighting waits 6.7 s (the gun's cut-in), later ones 1.5 s ahead or 2 s
// behind. Alerted, a hero close by gets the grenades from its hatch; else,
// four times in five, it names its target to every peer, faces the hero and
// fires 3 s; else it drives two columns on without turning. It is never
// blinded and never panics.

#include "ai/tank_poly_ai.hpp"

class MammothTankPolyAI : public TankPolyAI {
    KAVOX_COMPONENT(MammothTankPolyAI, TankPolyAI)

  public:
    float targetX = 0.0f, targetY = 0.0f;
    bool firstSighting = true;

    void DoAlertedThink() override;
    void DoIdleThink() override;
    void GetInput(UnitBrainButtons& buttons) override;
    void Attract(float, float) override {}
    void HearSound(float, float) override {}
    void Blind() override {}
    bool Panic(int, bool) override { return false; }
    void LookForEnemy() override;
};
