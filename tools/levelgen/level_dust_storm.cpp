// The dust storm: a dry riverbed between sandstone cliffs. Just past the start
// a sandstorm blows up from the right and rages for over a minute. While it
// rages the storm hurls rocks and sand drums in from beyond the right edge of
// the view, each bouncing and spinning downwind until it breaks, and once a
// suicide soldier comes tumbling in on the wind. Sand drums stand on a ledge,
// ready to be knocked loose into the wind; heat shimmers off the riverbed, and
// two soldiers run to the overhang by the dry well when the storm comes. Gulls
// resting on the riverbed fly off as the storm starts, and the storm shakes the
// coconuts down from the palm by the well.

#include "level_drawing.hpp"
#include "triggers/actions/environment_action_infos.hpp"

namespace levelgen {

namespace {

// The shared effect spots the level uses, by variation.
constexpr int kHeatWave = 4;
constexpr int kRockSpawner = 6;
constexpr int kDrumSpawner = 7;
constexpr int kSuicideSpawner = 8;

void DustStormTriggers(MapData& record) {
    auto storm = Trigger("dust storm", TriggerType::Area, 5, 3, 7, 12);
    auto blow = std::make_shared<SandStormActionInfo>();
    blow->sandStormDelay = 1.5f;
    storm->actions->push_back(blow);
    auto over = std::make_shared<SandStormActionInfo>();
    over->startSandStorm = false;
    over->stopSandStorm = true;
    over->timeOffset = 80.0f;
    storm->actions->push_back(over);
    record.TriggerList().push_back(storm);
}

}  // namespace

LevelDrawing TheDustStorm() {
    const int w = 104, h = 16;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    // The riverbed: earth over a stone floor, sandstone cliffs at both ends.
    fill(0, w - 1, 0, 2, '#');
    fill(0, w - 1, 0, 0, 'S');
    fill(0, 0, 3, 12, 'S');
    fill(w - 1, w - 1, 3, 12, 'S');
    at(2, 3) = 'X';
    at(3, 3) = 'X';
    // The overhang by the dry well, where the soldiers shelter.
    fill(40, 46, 7, 7, 'S');
    fill(46, 46, 3, 6, 'S');
    at(34, 3) = 'M';
    at(52, 3) = 'M';
    // The ledge the sand drums stand on.
    fill(60, 64, 3, 5, 'S');
    at(58, 3) = 'P';
    // A low ridge to jump, and the soldiers beyond it.
    fill(76, 78, 3, 4, '#');
    at(84, 3) = 'M';
    at(98, 3) = 'E';

    LevelDrawing level{"47_the_dust_storm.bytes", "The dust storm", LevelTheme::Desert, rows};
    level.extras.push_back({43, 3, DoodadType::SafeArea, 0});
    // The palm by the well (the trees' first, with its coconuts) and the gulls
    // resting on the riverbed before it (each there one time in three).
    level.extras.push_back({37, 3, DoodadType::Tree, 0});
    for (int c : {18, 21, 24}) level.extras.push_back({c, 3, DoodadType::Animal, 2});
    for (int c : {61, 63}) level.extras.push_back({c, 6, DoodadType::Boulder, 2});
    for (int c : {14, 30, 50, 70, 90})
        level.extras.push_back({c, 3, DoodadType::Effects, kHeatWave});
    // The storm's throws, high up in the wind where the heroes come once it
    // rages: rocks, a drum and a soldier.
    for (int c : {40, 66, 90}) level.extras.push_back({c, 11, DoodadType::Effects, kRockSpawner});
    level.extras.push_back({54, 11, DoodadType::Effects, kDrumSpawner});
    level.extras.push_back({80, 9, DoodadType::Effects, kSuicideSpawner});
    level.triggers = DustStormTriggers;
    return level;
}

}  // namespace levelgen
