// What blasts and effects stir in the level: units that hear them, alien eggs,
// tree foliage, decal doodads, and the theme's leaf colour for leaf bursts.

#include <cmath>

#include "map/map.hpp"
#include "map/theme_holder.hpp"
#include "units/unit.hpp"

void Map::DisturbWildLife(float x, float y, float range, int playerNum) {
    if (State().isEditing || playerNum < 0) return;
    auto& units = State().units;
    if (!units.Exists()) return;
    for (std::size_t i = 0; i < units.Count(); ++i) {
        Unit* u = units[i].get();
        if (!u || u->health <= 0 || !u->CanHear()) continue;
        if (u->playerNum() >= 0 && !u->CanHearFriendlies()) continue;
        if (std::abs(u->x - x) > u->hearingRangeX + range ||
            std::abs(u->y - y) > u->hearingRangeY + range)
            continue;
        u->Alert(x, y);
        u->HearSound(x, y);
    }
}

void Map::DisturbAlienEggs(float, float, int) {
    // Alien eggs come with the alien level objects; until then there is none to alert.
}

void Map::ShakeTrees(float, float, float, float, float) {
    // Tree foliage and jiggly doodads come with the level objects; until then
    // nothing in a level sways.
}

void Map::BloodyDoodads(float, float, float) {
    // Decal doodads come with the level objects.
}

engine::Color Map::GetLeafColor() {
    Map* m = Instance();
    if (m && m->activeTheme) return m->activeTheme->leafColor;
    return {0, 1, 0, 1};
}
