#pragma once
// The ordinary tank's brain. Idle, it waits, looks and now and then drives to
// a patrol cell; alerted, it waits half its reaction time, fires a salvo and
// pauses (2.5 to 3.5 s, and 4.5 to 5.5 s after every fourth salvo), turning to
// a hero it sees behind it and forgetting one it has not seen for six thoughts.
// It never hears sounds or gets attracted. Its facing is the vehicle's
// (+1 right, -1 left), whose art faces the other way from a soldier's.

#include "ai/polymorphic_ai.hpp"

class Tank;

class TankPolyAI : public PolymorphicAI {
    KAVOX_COMPONENT(TankPolyAI, PolymorphicAI)

  public:
    engine::Ref<Tank> tank;
    bool useSpecialWhenEnemyClose = false;
    int thoughtsWithoutSeeingPlayer = 0;
    int salvosFired = 0;

    void InitialSetup() override;
    void DoIdleThink() override;
    void DoAlertedThink() override;
    void Attract(float, float) override {}
    void HearSound(float, float) override {}
    void FullyAlert(float x, float y, int playerNum) override;
    void GreetPlayer() override;
    void LookForEnemy() override;
    // The vehicle landed: its patrol cells are where it now stands.
    virtual void Land();
    // The vehicle and helicopters tell of a hit on the ground (nothing here).
    virtual void HitGround() {}
    bool IsPlayerThisWay(int direction);
    // +1 right, -1 left: the vehicle's facing.
    int Facing() const { return FacingDirection(); }
    int FacingDirection() const override;

  protected:
    void FindTank();
};
