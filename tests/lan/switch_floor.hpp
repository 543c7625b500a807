#pragma once
// A floor with two spawn points and a switch on it at column 20, made in the
// same order on every peer (the level's seed 77), for the switch's peer tests.

#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "net/networking.hpp"

namespace lan_test {

inline const std::vector<std::string> kSwitchFloor = {
    "................................",
    "................................",
    "..X.X...........................",
    "################################",
};

inline void LoadFloorWithSwitch(engine::Engine& e) {
    level_test::SetUpLevelEngine(e);
    players::RegisterTemplates(e);
    auto record = level_test::Draw(kSwitchFloor);
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
    record->DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(20, 1), DoodadType::Switch, 0));
    Networking::SetSeed(77);
    LevelSelectionController::LoadFromMapData(record);
    e.LoadScene(LevelSceneLayout::kName);
}

}  // namespace lan_test
