#pragma once
// The flying aliens' brains. Idle, the mosquito's brain is any soldier's brain
// and its body walks; suspicious or alerted it builds its own air cells round
// the body, tells it to take off after a short delay, wanders between those
// cells looking downward, and alerted it steers the body above its target and
// starts the dive. Flying brains never fire. The lost soul's brain keeps to the
// cells next to it and leaves the aiming to the soul's homing dive.

#include "ai/polymorphic_ai.hpp"

class AlienMosquito;

class AlienMosquitoAI : public PolymorphicAI {
    KAVOX_COMPONENT(AlienMosquitoAI, PolymorphicAI)

  public:
    float divePositionCounter = 0.0f, maxDiveDelay = 3.0f;
    engine::Ref<AlienMosquito> mosquito;
    int lastFlyingRow = -1;
    float takeOffDelay = 0.333f;
    engine::Vector3 lastSeenPlayerPos{};
    int flyingSightYRange = 64;

    // Steering toward a dive position; ends in the body's dive.
    virtual void PrepareToDive(bool& left, bool& right, bool& up, bool& down);

    void Awake() override;
    void DoSuspiciousThink() override;
    void RunNormalAction(ActionObject& action) override;
    bool IsAtActionGridpoint(const ActionObject& action) const override;
    void GetInput(UnitBrainButtons& buttons) override;
    void RunMovementInput(bool& left, bool& right, bool& up, bool& down,
                          const ActionObject& action) override;
    GridPoint GetNewGridPoint() override;
    void SetupAvailableGridPoints() override;
    void FullyAlert(float x, float y, int playerNum) override;
    void SetMentalState(MentalState newMentalState) override;
    void LookForEnemy() override;
    // The other peers learn the target's place from the player the owner saw.
    void Synced() override;

  protected:
    bool Flying() const {
        return mentalState == MentalState::Suspicious || mentalState == MentalState::Alerted;
    }
    // Air cells over columns c - reach .. c + reach and the unit's row and the
    // one above.
    void BuildAirCells(int reach);
    // One of the air cells that is neither in the unit's column nor in the row
    // last flown to (and, with `near`, within one cell of the unit); none
    // found: false.
    bool PickAirCell(bool near, GridPoint& out);
};

class LostSoulAI : public AlienMosquitoAI {
    KAVOX_COMPONENT(LostSoulAI, AlienMosquitoAI)

  public:
    GridPoint GetNewGridPoint() override;
    void SetupAvailableGridPoints() override;
    void PrepareToDive(bool& left, bool& right, bool& up, bool& down) override;
};
