// The sandstorm: open desert under a blazing sky, heat shimmering off the sand.
// Past the start a sandstorm blows up from the right. Soldiers stand near three
// stone shelters and run inside as it comes, and come back out when it has
// blown over. Sand drums on a rock shelf, knocked loose in the storm, are
// carried off and bounce themselves to pieces. Later the deadly band of sand
// sweeps in, so the heroes had better be under a roof too; and out of the
// dunes beyond the last shelter face huggers leap at whoever comes near.

#include "level_drawing.hpp"
#include "triggers/actions/creature_action_infos.hpp"
#include "triggers/actions/environment_action_infos.hpp"

namespace levelgen {

namespace {

void SandstormTriggers(MapData& record) {
    auto storm = Trigger("sandstorm", TriggerType::Area, 10, 3, 12, 9);
    auto blow = std::make_shared<SandStormActionInfo>();
    blow->sandStormDelay = 2.0f;
    storm->actions->push_back(blow);
    auto band = std::make_shared<SandStormActionInfo>();
    band->startSandStorm = false;
    band->startDeadlySandStorm = true;
    band->timeOffset = 16.0f;
    storm->actions->push_back(band);
    auto over = std::make_shared<SandStormActionInfo>();
    over->startSandStorm = false;
    over->stopSandStorm = true;
    over->timeOffset = 30.0f;
    storm->actions->push_back(over);
    record.TriggerList().push_back(storm);

    // Beyond the last shelter face huggers come from the right, one every
    // second, and leap at the heroes.
    auto dunes = Trigger("face huggers", TriggerType::Area, 86, 3, 88, 9);
    auto aliens = std::make_shared<AlienSpawnActionInfo>();
    aliens->targetPoint = GridPoint::New(96, 3);
    aliens->spawnRate = 1.0f;
    aliens->spawnCount = 3;
    aliens->direction = DirectionEnum::Left;
    aliens->spawnOffScreen = true;
    dunes->actions->push_back(aliens);
    record.TriggerList().push_back(dunes);
}

}  // namespace

LevelDrawing TheSandstorm() {
    const int w = 112, h = 14;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    fill(0, w - 1, 0, 2, '#');
    fill(0, w - 1, 0, 0, 'S');
    at(2, 3) = 'X';
    at(3, 3) = 'X';
    // Three stone shelters, open on the side away from the storm, each with
    // its soldier outside. The heroes shoot their way on through the wall of
    // packed earth.
    for (int c0 : {22, 50, 76}) {
        fill(c0, c0 + 5, 7, 7, 'S');      // the roof
        fill(c0 + 5, c0 + 5, 3, 6, '#');  // the wall of packed earth facing the storm
        at(c0 - 3, 3) = 'M';
    }
    // The rock shelf the sand drums stand on.
    fill(36, 40, 3, 5, 'S');
    at(44, 3) = 'P';
    at(66, 3) = 'M';
    at(100, 3) = 'P';
    at(108, 3) = 'E';
    LevelDrawing level{"21_sandstorm.bytes", "The sandstorm", LevelTheme::Desert, rows};
    for (int c0 : {22, 50, 76}) level.extras.push_back({c0 + 2, 3, DoodadType::SafeArea, 0});
    // Sand drums (the desert's boulders, variation 2) on the shelf.
    for (int c : {37, 39}) level.extras.push_back({c, 6, DoodadType::Boulder, 2});
    // Heat rises off the open sand (effect spots, variation 4).
    for (int c : {16, 32, 44, 62, 70, 92}) level.extras.push_back({c, 3, DoodadType::Effects, 4});
    level.triggers = SandstormTriggers;
    return level;
}

}  // namespace levelgen
