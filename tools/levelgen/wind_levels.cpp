// The wind's and the water's additions to the shipped levels: the bunker's
// storm shelter and the storm's end, the valley's spring and its drops.

#include <tuple>

#include "fluid/fluid_controller.hpp"
#include "level_drawing.hpp"
#include "triggers/actions/environment_action_infos.hpp"
#include "triggers/actions/spawn_action_infos.hpp"

namespace levelgen {

// The bunker: a shelter just inside the bunker's door. The soldier before the
// bunker runs into it as the storm blows up and comes back out when it has
// blown over, which it does some time after the deadly band has swept past.
void WindBunker(MapData& record) {
    record.DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(22, 4), DoodadType::SafeArea, 0));
    auto over = Trigger("sandstorm over", TriggerType::Area, 12, 4, 14, 8);
    auto stop = std::make_shared<SandStormActionInfo>();
    stop->startSandStorm = false;
    stop->stopSandStorm = true;
    stop->timeOffset = 26.0f;
    over->actions->push_back(stop);
    record.TriggerList().push_back(over);
}

}  // namespace levelgen

namespace levelgen {

// The valley: past the start a spring pours from the air into a hollow in the
// ground, earth behind it, which fills and levels.
void WindValley(MapData& record) {
    for (int c = 5; c <= 7; ++c) {
        (*record.foregroundBlocks)(c, 5) = TerrainType::Empty;
        (*record.backgroundBlocks)(c, 5) = TerrainType::BackgroundEarth;
    }
    auto spring = Trigger("spring", TriggerType::Area, 0, 0, 8, 31);
    auto source = std::make_shared<SpawnResourceActionInfo>();
    source->resourceName = std::string(kWaterSourceTemplate);
    source->targetPoint = GridPoint::New(6, 10);
    spring->actions->push_back(source);
    record.TriggerList().push_back(spring);

    // On the way to the mesa a crate of ammunition falls from the sky as the
    // heroes pass and soldiers drop in by parachute from above the view; past
    // the checkpoint a shell comes down on the hillside (quick-trigger doodads,
    // by variation: 1 air drop, 0 paradrop, 2 bombardment).
    for (auto [c, r, v] : {std::tuple{21, 8, 1}, {27, 8, 0}, {74, 6, 2}})
        record.DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(c, r), DoodadType::QuickTrigger, v));
    // Before the general an alarm wails, its flash flooding the hillside.
    record.DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(86, 7), DoodadType::Alarm, 0));
}

}  // namespace levelgen
