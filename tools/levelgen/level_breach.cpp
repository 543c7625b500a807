// The breach: steps up from the start to a jungle plateau that ends in a sheer
// cliff over a long hollow. As the heroes near the edge face huggers swarm up the cliff face from
// below and go for them (an alien-attack doodad); in the hollow mosquitoes drop in from above,
// xenomorphs come in from beyond the right of the view, and past the checkpoint the dead rise
// through portals around the heroes (a rising undead doodad). The general waits at the far end.

#include <string>
#include <vector>

#include "level_drawing.hpp"
#include "triggers/actions/creature_action_infos.hpp"

namespace levelgen {

namespace {

void BreachTriggers(MapData& record) {
    // Mosquitoes (none of the other kinds chosen) drop in over the hollow's
    // first stretch, wary, one a second.
    auto swarm = Trigger("mosquitoes", TriggerType::Area, 54, 2, 56, 8);
    auto mosquitoes = std::make_shared<AlienSpawnActionInfo>();
    mosquitoes->targetPoint = GridPoint::New(62, 5);
    mosquitoes->faceHuggers = false;
    mosquitoes->spawnRate = 1.0f;
    mosquitoes->spawnCount = 3;
    mosquitoes->direction = DirectionEnum::Down;
    swarm->actions->push_back(mosquitoes);
    record.TriggerList().push_back(swarm);

    // Two xenomorphs come in from beyond the right edge of the view.
    auto lair = Trigger("xenomorphs", TriggerType::Area, 66, 2, 68, 8);
    auto xenomorphs = std::make_shared<AlienSpawnActionInfo>();
    xenomorphs->targetPoint = GridPoint::New(76, 2);
    xenomorphs->faceHuggers = false;
    xenomorphs->xenomorphs = true;
    xenomorphs->spawnRate = 2.0f;
    xenomorphs->spawnCount = 2;
    xenomorphs->direction = DirectionEnum::Left;
    xenomorphs->spawnOffScreen = true;
    lair->actions->push_back(xenomorphs);
    record.TriggerList().push_back(lair);
}

}  // namespace

LevelDrawing TheBreach() {
    const int w = 112, h = 26;
    std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    // The hollow's floor, then steps up from the start to the plateau, which
    // stands over the hollow to a cliff at column 47, ten cells high.
    fill(0, w - 1, 0, 1, '#');
    fill(0, 1, 2, 24, 'S');
    for (int step = 0; step < 9; ++step) fill(14 + 2 * step, 15 + 2 * step, 2, 2 + step, '#');
    fill(32, 47, 2, 11, '#');
    at(4, 2) = 'X';
    at(6, 2) = 'X';
    at(10, 2) = 'M';
    at(34, 12) = 'P';
    // The far side of the hollow, and the general beyond it.
    at(58, 2) = 'M';
    at(80, 2) = 'P';
    fill(96, 100, 2, 4, '#');
    at(104, 2) = 'M';
    at(108, 2) = 'E';
    LevelDrawing level{"40_the_breach.bytes", "The breach", LevelTheme::Jungle, rows};
    using D = DoodadType;
    // The quick-trigger doodads: an alien attack from under the view on the
    // plateau's edge (variation 4), the rising dead past the checkpoint below
    // (variation 3).
    level.extras.push_back({44, 12, D::QuickTrigger, 4});
    level.extras.push_back({88, 2, D::QuickTrigger, 3});
    level.triggers = BreachTriggers;
    return level;
}

}  // namespace levelgen
