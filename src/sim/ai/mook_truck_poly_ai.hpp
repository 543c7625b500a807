#pragma once
// The troop truck's brain. The truck drives left from where it starts to the
// last column it can drive (a scan of the ground once, at its first frame),
// then unloads: it fires for ever, and each press of fire lets a soldier out
// of its back. A hero on its facing side while it drives stops it at once and
// it unloads there. It never hears sounds or gets attracted, and blinded it
// only unloads.

#include "ai/polymorphic_ai.hpp"

// Where a truck standing on the ground at the unit's place can drive to: the
// last drivable column of the 3rd to 16th to its left (floor below, no wall,
// room above for the body). Without ground under it, false and X - 32.
bool TruckDriveTarget(Unit& unit, int collumnLookAhead, float& xMin);

class MookTruckPolyAI : public PolymorphicAI {
    KAVOX_COMPONENT(MookTruckPolyAI, PolymorphicAI)

  public:
    // The x the truck drives to (from the scan).
    float xMin = 0.0f;
    // The scan is still to be made.
    bool checkBlocks = true;
    bool automaticallyFire = true;
    // Columns added before the scan.
    int collumnLookAhead = 0;

    void Update() override;
    void DoIdleThink() override;
    void DoAlertedThink() override;
    void LookForEnemy() override;
    void Attract(float, float) override {}
    void HearSound(float, float) override {}
    void Blind() override;
    void Blind(float time) override;
    int FacingDirection() const override;

    // While it drives: a hero ahead stops it and it unloads.
    virtual void StopForNearbyPlayer();
    // Where it drives to: the last drivable column to the left.
    virtual void CheckNearbyBlocks();

  protected:
    // Fire for ever (until the brain is told otherwise).
    void FireForever();
    // Its column differs from the column of xMin: it drives there.
    bool QueueDriveToXMin();
};
