#pragma once
// A flat yard forty columns wide on two rows of ground, holding one level
// vehicle of the given cell among the level's vehicles in `column`.

#include <memory>

#include "../map/level_fixture.hpp"

namespace vehicles_test {

inline std::shared_ptr<MapData> VehicleYard(int variation, int column) {
    auto record = level_test::Draw({
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "########################################",
        "########################################",
    });
    auto d = std::make_shared<DoodadInfo>();
    d->type = DoodadType::Vehicle;
    d->variation = variation;
    d->position = GridPoint::New(column, 2);
    record->DoodadList().push_back(d);
    return record;
}

}  // namespace vehicles_test
