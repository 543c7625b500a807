#pragma once
// A level with a sandstorm: drawn as a character grid, holding one trigger with
// a sandstorm action (far from the heroes, so only the test starts the storm).

#include "../map/level_fixture.hpp"
#include "triggers/actions/environment_action_infos.hpp"
#include "wind/sandstorm.hpp"
#include "wind/wind_controller.hpp"

namespace wind_test {

inline std::shared_ptr<MapData> StormLevel(const std::vector<std::string>& rows) {
    auto record = level_test::Draw(rows);
    auto trigger = std::make_shared<TriggerInfo>();
    trigger->name = "storm";
    trigger->startEnabled = false;
    trigger->actions->push_back(std::make_shared<SandStormActionInfo>());
    record->TriggerList().push_back(trigger);
    return record;
}

// Flat ground two rows deep under ten open rows, `w` columns wide.
inline std::vector<std::string> FlatRows(int w) {
    std::vector<std::string> rows(10, std::string(w, '.'));
    rows.push_back(std::string(w, '#'));
    rows.push_back(std::string(w, '#'));
    return rows;
}

class StormFixture : public level_test::LevelFixture {
  protected:
    Sandstorm& LoadStorm(const std::vector<std::string>& rows) {
        Load(StormLevel(rows));
        engine_.Step();  // the storm sets up on its first frame
        Sandstorm* s = Sandstorm::Instance();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    void Run(float seconds, float frame = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-4f; t += frame) engine_.Step(frame);
    }
    static int CellsInColumn(int c) {
        int n = 0;
        for (int r = 0; r < WindController::Height(); ++r)
            n += WindController::PositionHasWind(c, r);
        return n;
    }
};

}  // namespace wind_test
