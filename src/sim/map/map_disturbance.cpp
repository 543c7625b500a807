// The theme's leaf colour for leaf bursts. What blasts and effects stir in the
// level is in map_area_effects.cpp.

#include "map/map.hpp"
#include "map/theme_holder.hpp"

engine::Color Map::GetLeafColor() {
    Map* m = Instance();
    if (m && m->activeTheme) return m->activeTheme->leafColor;
    return {0, 1, 0, 1};
}
