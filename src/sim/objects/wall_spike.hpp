#pragma once
// Spikes that mount themselves on a neighbouring solid block when the level
// starts (the block above first, then below, left and right) and, mounted on a
// floor, impale a unit that drops onto them from just above.

#include "objects/impaler.hpp"
#include "units/direction_enum.hpp"

class WallSpike : public Impaler {
    KAVOX_COMPONENT(WallSpike, Impaler)

  public:
    // The side of the spike on which its mounting block lies.
    DirectionEnum attachSide = DirectionEnum::None;

    void Start() override;
    void Update() override;
    bool EvaluateImpalent(TestMarvadiAnim* unit) override;
    // Mounts on the first solid neighbour; none leaves it unmounted.
    void Mount();
};
