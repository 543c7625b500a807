#pragma once
// The older brains of the enemy trucks, on the `TankAI` family. A truck waits
// until it comes near the screen (looking less often the farther off it is),
// drives left to the end of its patrol extent or until it meets a player, and
// then does its work: the troop truck (and the drill carrier) presses fire
// every 0.6 s while it unloads and is then done; the artillery truck hands the
// player it found to its weapon and fires up to three aimed shots a volley.
//
// A truck never turns. Its extent to the left is counted from the third step
// on, a step being open when it has floor, no wall and room for the truck's
// body above the next cell; to the right it is the tank's.

#include "ai/tank_ai.hpp"

// The common part of the trucks: the clock, the drive and the extent.
class TruckAIBase : public TankAI {
    KAVOX_COMPONENT(TruckAIBase, TankAI)

  public:
    bool moveAtStart = false;

    void Start() override;
    void Update() override;
    void ForgetPlayer() override;
    void TurnAround() override {}
    void Land() override { CheckNearbyBlocks(); }
    void CheckNearbyBlocks() override;
    void GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft, bool& fireRight,
                         bool& special) override;

  protected:
    // How many steps to the left the extent may count up to.
    virtual int LeftStepLimit() const { return 16; }
    // The start of every truck think; false when the think goes no further.
    bool BeginThink();
    // Whether the truck is near the screen; when it is not, the next think
    // waits by how far off it is.
    bool NearScreenOrWait();
    // Whether (x, y) lies in the view widened by the buffers; dx and dy give
    // how far outside it lies (0 inside).
    static bool SortOfVisible(float x, float y, float bufX, float bufY, float& dx, float& dy);
};

class MooktruckAI : public TruckAIBase {
    KAVOX_COMPONENT(MooktruckAI, TruckAIBase)

  public:
    float mookCounter = 0.0f;

    void Think() override;
    void GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft, bool& fireRight,
                         bool& special) override;
    void DepositMooks() { thinkState = EnemyActionState::Shooting; }
};

class DrillCarrierAI : public MooktruckAI {
    KAVOX_COMPONENT(DrillCarrierAI, MooktruckAI)

  public:
    void GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft, bool& fireRight,
                         bool& special) override {
        MooktruckAI::GetTankMovement(left, right, fire, fireLeft, fireRight, special);
    }
};

class MookArtilleryTruckAI : public TruckAIBase {
    KAVOX_COMPONENT(MookArtilleryTruckAI, TruckAIBase)

  public:
    float fireCounter = 0.0f;
    int fireCount = 0;
    bool hasAlreadyFired = false;

    void Think() override;
    void GetTankMovement(bool& left, bool& right, bool& fire, bool& fireLeft, bool& fireRight,
                         bool& special) override;
    void StartShooting();

  protected:
    int LeftStepLimit() const override { return 10; }
};
