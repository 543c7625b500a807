#pragma once
// A cable between two zipline points that units ride. This much is the rider
// list: attaching and detaching. Carrying the riders along the cable comes with
// the zipline points.

#include <vector>

#include "engine/engine.hpp"

class Unit;

class ZipLine : public engine::Behaviour {
    KAVOX_COMPONENT(ZipLine, engine::Behaviour)

  public:
    struct Rider {
        engine::Ref<Unit> unit;
        float progress = 0.0f;
        int direction = 1;
    };
    bool isGuts = false;

    // Dead units are not taken on.
    void AttachUnit(Unit* unit);
    // Only a unit riding this line is let go; its attachment is cleared.
    void DetachUnit(Unit* unit);
    bool IsRiding(const Unit* unit) const;
    const std::vector<Rider>& Riders() const { return riders_; }

  private:
    std::vector<Rider> riders_;
};

// One end of a zipline's cable, placed by the level; the pairing finds the other.
class ZiplinePoint : public engine::Behaviour {
    KAVOX_COMPONENT(ZiplinePoint, engine::Behaviour)

  public:
    engine::Ref<ZiplinePoint> otherPoint;
};
