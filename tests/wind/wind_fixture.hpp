#pragma once
// A level map with an empty wind grid of the same size.

#include "../map/map_fixture.hpp"
#include "wind/wind_controller.hpp"

namespace wind_test {

class WindFixture : public map_test::MapFixture {
  protected:
    void MakeWindLevel(int w, int h) {
        MakeLevel(w, h);
        WindController::Setup(w, h);
    }
    // One step of every cell's clock (a cell without a custom speed steps once).
    static void Step() { WindController::RunWinds(WindObject::kStepTime); }
    static float VolumeAt(int c, int r) {
        WindObject* w = WindController::WindAt(c, r);
        return w ? w->volume : -99.0f;
    }
};

}  // namespace wind_test
