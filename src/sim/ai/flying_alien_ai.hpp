#pragma once
// The flying aliens' brains. Idle, the mosquito's brain is any soldier's brain
// and its body walks; suspicious or alerted it builds its own air cells round
// the body, tells it to take off after a short delay, wanders between those
// cells looking downward, and alerted it steers the body above its target and
// starts the dive. Flying brains never fire. The lost soul's brain keeps to the
// cells next to it and leaves the aiming to the soul's homing dive.
//
// The dive's start is the owner's choice: its brain alone decides it, halts
// the flyer where it chose and tells the others where it stands and what it
// dives at (`StartDiveRPC`, owner only); in network play every peer halts
// there and starts the dive a tenth of a second after the owner chose, on the
// owner's clock (offline at once), so the dive starts on one frame, from one
// place, on every peer.

#include "ai/decision_time.hpp"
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
    // The owner's word that the dive starts, from where its flyer halted,
    // toward `target` (the place of player `targetNum`, -1 for none).
    void StartDiveRPC(engine::Vector3 from, engine::Vector3 target, int targetNum);
    // Whether a dive the owner chose waits for its moment here.
    bool DiveWaiting() const { return dive_.waiting; }

  protected:
    // The owner chooses the dive now (a copy's brain leaves it to the owner).
    void DecideDive();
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

  private:
    // Starts the chosen dive once its moment has come.
    void StartDueDive();
    decision_time::Pending dive_;
    engine::Vector3 diveFrom_{}, diveTarget_{};
    int diveTargetNum_ = -1;
};

class LostSoulAI : public AlienMosquitoAI {
    KAVOX_COMPONENT(LostSoulAI, AlienMosquitoAI)

  public:
    GridPoint GetNewGridPoint() override;
    void SetupAvailableGridPoints() override;
    void PrepareToDive(bool& left, bool& right, bool& up, bool& down) override;
};
