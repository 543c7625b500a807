#pragma once
// The artillery truck's brain. It drives left to the last drivable column
// (or until it sees a hero ahead), then aims: it faces the hero it sees, waits
// its reaction time, fires one volley and pauses 3 s. A hero behind it is shot
// at without a new aim once it has fired at all. It never hears sounds, gets
// attracted or goes blind.

#include "ai/polymorphic_ai.hpp"

class MookArtilleryTruck;

class MookArtilleryTruckPolyAI : public PolymorphicAI {
    KAVOX_COMPONENT(MookArtilleryTruckPolyAI, PolymorphicAI)

  public:
    float xMin = 0.0f;
    bool checkBlocks = true;
    int cannotSeePlayerCount = 0;
    bool hasAlreadyFired = false;

    void Update() override;
    void DoIdleThink() override;
    void DoAlertedThink() override;
    void LookForEnemy() override;
    void Attract(float, float) override {}
    void HearSound(float, float) override {}
    void Blind() override {}
    int FacingDirection() const override;
    virtual void CheckNearbyBlocks();

  private:
    MookArtilleryTruck* Truck() const;
    void QueueShot(engine::Vector3 at);
};
