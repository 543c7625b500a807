#pragma once
// The helicopter tests' level: flat ground under open sky, 40 columns wide, so
// every way in and out is free.

#include "../map/level_fixture.hpp"

namespace vehicles_test {

inline std::shared_ptr<MapData> OpenSky() {
    return level_test::Draw({
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "########################################",
    });
}

}  // namespace vehicles_test
