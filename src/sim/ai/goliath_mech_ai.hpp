#pragma once
// The walking mech's brain. It measures how far the mech may walk along the
// ground, wakes as soon as the mech comes on screen and then cycles through
// three attack patterns: a bombardment with the main weapon, stomps towards
// the hero on jet-assisted leaps, and a frontal assault with the chain guns.
// A hero beyond the end of its walking range gets a rain of four rockets; a
// hero standing on the mech gets the grenade hatch. Below half health it also
// shoots while it stomps, leaps twice as far and never makes the assault.

#include <string>

#include "ai/tank_poly_ai.hpp"

class Mech;

enum class MechAIPattern { None = 0, Stomping = 1, Bombardment = 2, FrontAssault = 3 };

class GoliathMechAI : public TankPolyAI {
    KAVOX_COMPONENT(GoliathMechAI, TankPolyAI)

  public:
    MechAIPattern patternType = MechAIPattern::None;
    int patternIndex = 0;
    float specialUseTime = 2.0f;
    bool landed = false;
    engine::Ref<Mech> mech;
    float originalGroundHeight = -200.0f;
    float minX = -1.0f, maxX = 100000.0f;
    int minCollumn = 0, maxCollumn = 10000;
    bool hasSetupXExtents = false;
    float startY = 0.0f;
    float lastGrenadeDropTime = 0.0f;
    std::string rocketBombardmentPrefab = "Rocket Bombardment";
    // The rockets of the rain this peer made (the tests read them).
    int rainRocketsMade = 0;

    void Awake() override;
    void Update() override;
    void InitialSetup() override;
    void DoIdleThink() override;
    void DoSuspiciousThink() override { DoIdleThink(); }
    void DoAlertedThink() override;
    void GetInput(UnitBrainButtons& buttons) override;
    void ForgetPlayer() override;
    void LookForEnemy() override;
    void Land() override;
    void StopStomping();
    void FullyAlert(float x, float y, int playerNum) override;

    bool IsPlayerOnTopOfMe() const;
    bool UnitIsAboveHalfHealth() const;
    bool CheckThinkTurnaround();
    void SetupXExtents();

  private:
    void BroadcastTarget();
    void StompStep();
    bool Probe(float px) const;
    void RocketRain(int collumn);
};
