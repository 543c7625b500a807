#pragma once
// A stream of wind that starts at one grid cell and runs across the level in
// one direction. It traces its path once over the block grid (straight through
// open cells, up or down a few rows at an obstacle when it may), keeps the
// path's corner points, and lays one wind cell on each straight segment: at the
// segment's first point, the segment's length as its volume. Its sideways cells
// spread only to their left. The owner refreshes, stops or ends its cells.

#include <optional>
#include <vector>

class WindObject;

namespace Wind {

// A cell of the block grid: column x, row y.
struct IntPoint {
    int x = 0, y = 0;
    bool operator==(const IntPoint&) const = default;
};

class Windflow {
  public:
    Windflow(IntPoint origin, int direction, int allowedPerturbation, int maxLength);

    IntPoint Origin() const { return _origin; }
    const std::optional<std::vector<IntPoint>>& WindPath() const { return _windPath; }
    void Simulate();
    void CreateWindObjects(int windForce);
    void UpdateWindObjects(float windForce);
    bool HasWindObjects() const { return !windObjects.empty(); }
    void ClearWindObjects();
    void StopWindSpreading();
    // The flow's cells that still run for it (one that ended and went on to
    // serve another source is no longer the flow's).
    std::vector<WindObject*> WindObjects() const;

  private:
    void AddToWindPath(IntPoint point);

    IntPoint _origin;
    int _direction;
    int _allowedPerturbation;
    int _maxLength;
    struct Held {
        WindObject* cell;
        unsigned generation;
        bool Valid() const;
    };
    std::vector<Held> windObjects;
    std::optional<std::vector<IntPoint>> _windPath;
};

}  // namespace Wind
