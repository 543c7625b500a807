#pragma once
// The dump truck's brain: a troop truck's that drives once. Seeing a hero
// ahead (or low on its left) it becomes alert and drives up to 256 to the
// left, drilling through what is in the way; a hero behind it makes it stop
// and tip out its soldiers. Every later request to drive is dropped.

#include "ai/mook_truck_poly_ai.hpp"

class MookDumpTruckAI : public MookTruckPolyAI {
    KAVOX_COMPONENT(MookDumpTruckAI, MookTruckPolyAI)

  public:
    bool hasMovedPastPlayer = false;
    bool _hasMoved = false;
    float maxDistance = 256.0f;

    void DoAlertedThink() override;
    void AddAction(EnemyActionType type, GridPoint point) override;
    using PolymorphicAI::AddAction;
    void LookForEnemy() override;
    void StopForNearbyPlayer() override;
    void CheckNearbyBlocks() override;
};
