// "The night woods": a forest stretch that starts at night under a storm. The
// rain sets in as the start comes into view; lightning flashes the whole
// screen every few seconds, cracks thunder and, for an instant, lights the pines
// standing against the sky. Soldiers wait among the hills, a barrel by the
// first of them, a fence across the way and a prisoner caged on a rise; the
// general holds the far end.

#include <string>
#include <vector>

#include "level_drawing.hpp"
#include "triggers/actions/environment_action_infos.hpp"

namespace levelgen {

LevelDrawing TheNightWoods() {
    const int w = 56, h = 14;
    std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    // Rolling ground: a step up every eight columns and down again.
    auto ground = [](int c) { return 4 + (c / 8) % 3 - (c / 24) % 2; };
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < ground(c); ++r) at(c, r) = r < 2 ? 'S' : '#';
    at(2, ground(2)) = 'X';
    at(4, ground(4)) = 'X';
    at(14, ground(14)) = 'B';
    at(17, ground(17)) = 'M';
    at(29, ground(29)) = 'M';
    at(33, ground(33)) = 'M';
    // A prisoner caged on a rise of earth.
    for (int c = 38; c <= 41; ++c) at(c, ground(c)) = '#';
    at(40, ground(40) + 1) = 'C';
    at(46, ground(46)) = 'M';
    at(51, ground(51)) = 'P';
    at(53, ground(53)) = 'E';
    LevelDrawing level{"49_the_night_woods.bytes", "The night woods", LevelTheme::Forest, rows};
    level.extras.push_back({24, ground(24), DoodadType::Fence});
    level.triggers = [](MapData& record) {
        // Night from the start; the rain comes as the start is in view and
        // the level's own weather has set in.
        record.weatherType = WeatherType::Night;
        auto rain = Trigger("storm rain", TriggerType::OnScreen, 0, 0, 8, 8);
        auto change = std::make_shared<WeatherActionInfo>();
        change->weatherType = WeatherType::NoChange;
        change->rainType = RainType::Raining;
        change->timeOffset = 0.5f;
        rain->actions->push_back(change);
        record.TriggerList().push_back(rain);
    };
    return level;
}

}  // namespace levelgen
